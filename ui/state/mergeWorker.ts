/// <reference lib="webworker" />
import { mergeRecords } from "../domain/sync/merge";
import type { SyncRecord } from "../domain/sync/records";

// Merges a year of records off the page's thread: the window keeps drawing meanwhile.
self.onmessage = (event: MessageEvent<{ id: number; records: SyncRecord[] }>) => {
  const { id, records } = event.data;
  self.postMessage({ id, merged: mergeRecords(records) });
};
