import { mergeRecords, type MergedList } from "../domain/sync/merge";
import type { SyncRecord } from "../domain/sync/records";

type Merge = (records: SyncRecord[]) => Promise<MergedList>;

/** On a task of its own: the page's thread, where no worker can run. */
const onLaterTask: Merge = (records) => new Promise((resolve) => setTimeout(() => resolve(mergeRecords(records)), 0));

/**
 * Merges in a worker, so a big merge never holds a frame up; where the web
 * view starts no worker, on the page's thread instead, as a task of its own.
 */
export function workerMerge(): Merge {
  let worker: Worker | null = null;
  let failed = false;
  let lastId = 0;
  const waiting = new Map<number, { records: SyncRecord[]; resolve: (merged: MergedList) => void }>();
  const fallBack = () => {
    failed = true;
    worker?.terminate();
    for (const { records, resolve } of waiting.values()) void onLaterTask(records).then(resolve);
    waiting.clear();
  };
  const start = (): Worker | null => {
    if (worker || failed) return worker;
    try {
      worker = new Worker(new URL("./mergeWorker.ts", import.meta.url), { type: "module", name: "merge" });
    } catch {
      fallBack();
      return null;
    }
    worker.onmessage = (event: MessageEvent<{ id: number; merged: MergedList }>) => {
      waiting.get(event.data.id)?.resolve(event.data.merged);
      waiting.delete(event.data.id);
    };
    worker.onerror = fallBack;
    return worker;
  };
  return (records) => {
    const running = start();
    if (!running) return onLaterTask(records);
    return new Promise((resolve) => {
      const id = ++lastId;
      waiting.set(id, { records, resolve });
      running.postMessage({ id, records });
    });
  };
}
