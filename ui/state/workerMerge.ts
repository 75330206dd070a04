import { mergeFolder, type FolderMerge } from "../domain/sync/folderMerge";
import type { SyncRecord } from "../domain/sync/records";

export type FolderMerger = (files: [string, string][], own: SyncRecord[]) => Promise<FolderMerge>;

/** On a task of its own: the page's thread, where no worker can run. */
export const mergeOnLaterTask: FolderMerger = (files, own) =>
  new Promise((resolve) => setTimeout(() => resolve(mergeFolder(files, own)), 0));

interface Request {
  files: [string, string][];
  own: SyncRecord[];
  resolve: (result: FolderMerge) => void;
}

/**
 * Reads and merges in a worker, so a big folder never holds a frame up;
 * where the web view starts no worker, on the page's thread instead.
 */
export function workerMerge(): FolderMerger {
  let worker: Worker | null = null;
  let failed = false;
  let lastId = 0;
  const waiting = new Map<number, Request>();
  const fallBack = () => {
    failed = true;
    worker?.terminate();
    for (const { files, own, resolve } of waiting.values()) void mergeOnLaterTask(files, own).then(resolve);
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
    worker.onmessage = (event: MessageEvent<{ id: number; result: FolderMerge }>) => {
      waiting.get(event.data.id)?.resolve(event.data.result);
      waiting.delete(event.data.id);
    };
    worker.onerror = fallBack;
    return worker;
  };
  return (files, own) => {
    const running = start();
    if (!running) return mergeOnLaterTask(files, own);
    return new Promise((resolve) => {
      const id = ++lastId;
      waiting.set(id, { files, own, resolve });
      running.postMessage({ id, files, own });
    });
  };
}
