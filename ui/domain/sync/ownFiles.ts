import { NUMBERED_FILE } from "./files";

export interface OwnFileSizes {
  /** The newest snapshot's number (0: none) and the highest file number. */
  readonly snapshot: number;
  readonly lastSeq: number;
  readonly snapshotChars: number;
  /** The record files after the snapshot, together, and how many they are. */
  readonly laterChars: number;
  readonly laterFiles: number;
}

/** How big a device's snapshot and the record files after it are, from the listing alone. */
export function ownFileSizes(
  names: Iterable<string>,
  texts: ReadonlyMap<string, string>,
  device: string,
): OwnFileSizes {
  const files: { kind: string; seq: number; chars: number }[] = [];
  for (const path of names) {
    const [folder, name] = path.split("/");
    const numbered = folder === device && name ? NUMBERED_FILE.exec(name) : null;
    if (numbered) files.push({ kind: numbered[1]!, seq: Number(numbered[2]), chars: texts.get(path)?.length ?? 0 });
  }
  const snapshot = Math.max(0, ...files.filter((file) => file.kind === "snapshot").map((file) => file.seq));
  const later = files.filter((file) => file.kind === "records" && file.seq > snapshot);
  return {
    snapshot,
    lastSeq: Math.max(snapshot, ...later.map((file) => file.seq)),
    snapshotChars: files.find((file) => file.kind === "snapshot" && file.seq === snapshot)?.chars ?? 0,
    laterChars: later.reduce((sum, file) => sum + file.chars, 0),
    laterFiles: later.length,
  };
}
