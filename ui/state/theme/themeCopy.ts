import { CopyWriter } from "../copyWriter";
import { journalText, parseJournal, type JournalPort } from "../../platform/journal";
import { readRevision, THEME_REVISION_KEY, writeRevision } from "../revision";
import type { KeyValueStorage } from "../../platform/storage";
import { THEME_KEY, type ThemeChoice } from "./themeChoice";

function isChoice(value: unknown): value is ThemeChoice {
  return value === "light" || value === "dark" || value === "system";
}

function readWord(storage: KeyValueStorage): string | null {
  try {
    return storage.getItem(THEME_KEY);
  } catch {
    return null;
  }
}

/**
 * The theme choice kept in storage and, at once, in the shell's copy on disk,
 * so a choice survives the whole session being killed before the web engine
 * wrote its storage out.
 */
export class ThemeCopy {
  private readonly writer: CopyWriter;
  private off = false;

  constructor(
    private readonly storage: KeyValueStorage,
    private readonly journal: JournalPort,
  ) {
    // A choice that did not reach the disk is sent again with the next one.
    this.writer = new CopyWriter(journal, "theme", () => {});
  }

  /** Stores the choice under one revision more and sends its copy. */
  save(choice: ThemeChoice): void {
    const revision = readRevision(this.storage, THEME_REVISION_KEY) + 1;
    // The choice first, its revision only once it is stored (as for the task list).
    try {
      this.storage.setItem(THEME_KEY, choice);
      writeRevision(this.storage, THEME_REVISION_KEY, revision);
    } catch {
      // The copy still keeps it.
    }
    this.send(revision, choice);
  }

  /**
   * Reads the copy at start. When it is newer than storage, its choice is
   * stored again and answered; otherwise a stored choice the copy lacks is
   * sent to it and the answer is null.
   */
  async recover(): Promise<ThemeChoice | null> {
    let text: string | null;
    try {
      text = await this.journal.read("theme");
    } catch {
      this.off = true; // no shell here
      return null;
    }
    const copy = text === null ? null : parseJournal(text, "theme");
    const revision = readRevision(this.storage, THEME_REVISION_KEY);
    const stored = readWord(this.storage);
    if (copy && isChoice(copy.value) && copy.revision > revision) {
      try {
        this.storage.setItem(THEME_KEY, copy.value);
        writeRevision(this.storage, THEME_REVISION_KEY, copy.revision);
      } catch {
        // Shown all the same; storage may take it with the next choice.
      }
      return copy.value;
    }
    if (isChoice(stored) && (copy?.revision !== revision || copy.value !== stored)) this.send(revision, stored);
    return null;
  }

  private send(revision: number, choice: ThemeChoice): void {
    if (!this.off) this.writer.write(revision, journalText(revision, "theme", JSON.stringify(choice)));
  }
}
