/// <reference lib="webworker" />
import { mergeFolder } from "../domain/sync/folderMerge";
import type { SyncRecord } from "../domain/sync/records";

// Reads and merges a year of records off the page's thread: the window keeps drawing meanwhile.
self.onmessage = (event: MessageEvent<{ id: number; files: [string, string][]; own: SyncRecord[] }>) => {
  const { id, files, own } = event.data;
  self.postMessage({ id, result: mergeFolder(files, own) });
};
