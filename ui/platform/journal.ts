import { invoke } from "./invoke";
import { isRevision } from "../domain/revision";

/** The values the shell keeps a copy of on disk. */
export type JournalName = "tasks" | "theme";

/**
 * The shell's copies on disk of what the page stores, each labelled with a
 * revision. Both calls reject where there is no shell (a plain browser).
 */
export interface JournalPort {
  /** The copy's text, or null when there is none. */
  read(name: JournalName): Promise<string | null>;
  /** Whether the copy of this revision (or a newer one) reached the disk. */
  write(name: JournalName, revision: number, text: string): Promise<boolean>;
}

export const nativeJournal: JournalPort = {
  read: (name) => invoke("read_journal", { name }).then((text) => (typeof text === "string" ? text : null)),
  write: (name, revision, text) => invoke("write_journal", { name, revision, text }).then((saved) => saved === true),
};

/** A copy's text: the revision, then the value under its member name. */
export function journalText(revision: number, member: string, valueJson: string): string {
  return `{"revision":${revision},${JSON.stringify(member)}:${valueJson}}`;
}

/** The revision and the value under `member`, or null for text that is no copy. */
export function parseJournal(text: string, member: string): { revision: number; value: unknown } | null {
  let data: unknown;
  try {
    data = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof data !== "object" || data === null) return null;
  const { revision } = data as Record<string, unknown>;
  if (!isRevision(revision) || !(member in data)) return null;
  return { revision, value: (data as Record<string, unknown>)[member] };
}
