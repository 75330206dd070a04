import { readFolder, type FolderContents } from "./files";
import { mergeRecords, type MergedList } from "./merge";
import type { SyncRecord } from "./records";

export interface FolderMerge {
  readonly contents: FolderContents;
  readonly merged: MergedList;
}

/** Reads the folder's files and merges them with the device's own records not written yet. */
export function mergeFolder(files: Iterable<readonly [string, string]>, own: readonly SyncRecord[]): FolderMerge {
  const contents = readFolder(files);
  return { contents, merged: mergeRecords([...contents.records, ...own]) };
}
