import { coveredOwnFiles, deviceFile, nextSeq, readFolder, recordFile, snapshotFile } from "../domain/sync/files";
import type { FolderContents, SyncFile } from "../domain/sync/files";
import { ownFileSizes } from "../domain/sync/ownFiles";
import { changeRecords, emptyView, viewAfter, type SyncView } from "../domain/sync/listChanges";
import { rejoinedList } from "../domain/sync/rejoin";
import type { MergedList } from "../domain/sync/merge";
import type { RunningOn } from "../domain/sync/runningOn";
import { Recorder } from "../domain/sync/recorder";
import type { SyncRecord } from "../domain/sync/records";
import { compactOwn, recordsOfList, shouldCompact } from "../domain/sync/snapshot";
import { stampKey } from "../domain/sync/hlc";
import type { TaskList } from "../domain/task";
import type { KeyValueStorage } from "../platform/storage";
import { failureMessage } from "../platform/transferPort";
import type { SyncPort, SyncSettings } from "../platform/syncPort";
import { SyncLedger } from "./syncLedger";
import { mergeOnLaterTask, type FolderMerger } from "./workerMerge";
import type { ChangeRecorder } from "./taskStore";

export interface SyncStatus {
  readonly settings: SyncSettings | null;
  /** Why the folder cannot be synced now, for the user; null while it can. */
  readonly problem: string | null;
  readonly syncedAt: number | null;
  /** Devices with a folder there, this one included. */
  readonly devices: number;
  /** Another device's timer, which this device shows as running there. */
  readonly runningOn: RunningOn | null;
}

/** What the session needs of the window's task store. */
export interface SyncedStore {
  getState(): { tasks: TaskList };
  applySynced(tasks: TaskList): void;
  setChangeRecorder(recorder: ChangeRecorder | null): void;
  setRunningOn(runningOn: RunningOn | null): void;
}

export interface SyncSessionDeps {
  port: SyncPort;
  storage: KeyValueStorage;
  store: SyncedStore;
  now: () => number;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
  /** Reads and merges off the frame that draws; by default on a later task of its own. */
  merge?: FolderMerger;
}

/** Own records wait this long for more, so a burst of changes makes one file. */
export const WRITE_DELAY_MS = 1000;

interface Active {
  settings: SyncSettings & { deviceId: string; folder: string };
  recorder: Recorder;
  ledger: SyncLedger;
}

/**
 * The main window's sync with the folder the user chose: records every change
 * of the list at the store's commit, writes them as numbered files (one a
 * second at most), reads what the other devices wrote when the shell says the
 * folder changed, and makes the merged list the store's. The list stays
 * usable whatever the folder does: records wait in storage until it is back.
 */
export class SyncSession {
  private status: SyncStatus = { settings: null, problem: null, syncedAt: null, devices: 0, runningOn: null };
  private readonly listeners = new Set<() => void>();
  private active: Active | null = null;
  private view: SyncView = emptyView;
  /** Complete files read, by path: the shell sends each only once. */
  private texts = new Map<string, string>();
  private names: string[] = [];
  private contents: FolderContents | null = null;
  private queue: Promise<void> = Promise.resolve();
  private writeTimer: unknown = null;
  private unlisten: (() => void) | null = null;
  /** Counts own changes: a merge begun before the latest one is stale. */
  private changesSeen = 0;
  private readonly merge: FolderMerger;

  constructor(private readonly deps: SyncSessionDeps) {
    this.merge = deps.merge ?? mergeOnLaterTask;
  }

  getStatus = (): SyncStatus => this.status;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  start(): void {
    this.unlisten = this.deps.port.listen((reason) => (reason === "settings" ? this.reloadSettings() : this.sync()));
    this.reloadSettings();
  }

  stop(): void {
    this.unlisten?.();
    this.deps.store.setChangeRecorder(null);
    this.cancelWrite();
  }

  /** Whatever the queue runs next waits for the work before it; a failure ends only its own step. */
  private run(step: () => Promise<void>): Promise<void> {
    this.queue = this.queue.then(step).catch((error: unknown) => this.failed(error));
    return this.queue;
  }

  reloadSettings = (): Promise<void> => this.run(async () => this.use(await this.deps.port.settings()));

  chooseFolder = (): Promise<void> =>
    this.run(async () => {
      const settings = await this.deps.port.chooseFolder();
      if (settings) this.use(settings);
    });

  stopSyncing = (): Promise<void> => this.run(async () => this.use(await this.deps.port.stop()));

  renameDevice = (name: string): Promise<void> =>
    this.run(async () => {
      this.use(await this.deps.port.setDeviceName(name));
      await this.writeDeviceName();
    });

  /** Reads the folder and merges it in, after whatever runs now. */
  sync = (): Promise<void> => this.run(() => this.readAndMerge());

  private use(settings: SyncSettings): void {
    const { folder, deviceId } = settings;
    const was = this.active;
    if (folder === null || deviceId === null) {
      this.active = null;
      this.deps.store.setChangeRecorder(null);
      this.deps.store.setRunningOn(null);
      this.cancelWrite();
      this.publish({ settings, problem: null, syncedAt: null, devices: 0, runningOn: null });
      const device = was?.settings.deviceId ?? deviceId;
      if (device !== null) this.leave(device);
      return;
    }
    const same = was && was.settings.folder === folder && was.settings.deviceId === deviceId;
    if (same) {
      was.settings = { ...settings, folder, deviceId };
      this.publish({ settings });
      return;
    }
    // Another folder: this one is joined as any folder is, whole or with what changed since.
    if (was) this.leave(was.settings.deviceId);
    const ledger = new SyncLedger(this.deps.storage, deviceId);
    const latest = ledger.pending.at(-1)?.stamp;
    this.active = { settings: { ...settings, folder, deviceId }, recorder: new Recorder(deviceId, latest), ledger };
    this.view = emptyView;
    this.texts = new Map();
    this.names = [];
    this.contents = null;
    this.deps.store.setChangeRecorder(this.recordChange);
    this.publish({ settings, problem: null, syncedAt: null, devices: 0, runningOn: null });
    void this.sync();
  }

  private recordChange: ChangeRecorder = (before, after) => {
    const active = this.active;
    if (!active) return;
    const records = changeRecords(active.recorder, before, after, this.deps.now(), this.view);
    if (records.length === 0) return;
    this.view = viewAfter(this.view, records);
    active.ledger.add(records);
    this.changesSeen += 1;
    this.scheduleWrite();
  };

  private scheduleWrite(): void {
    if (this.writeTimer !== null) return;
    this.writeTimer = this.deps.setTimeout(() => {
      this.writeTimer = null;
      void this.run(() => this.writePending());
    }, WRITE_DELAY_MS);
  }

  private cancelWrite(): void {
    if (this.writeTimer !== null) this.deps.clearTimeout(this.writeTimer);
    this.writeTimer = null;
  }

  private async readAndMerge(): Promise<void> {
    const active = this.active;
    if (!active) return;
    const reply = await this.deps.port.read([...this.texts.keys()]);
    if (!reply.ok) {
      this.publish({ problem: reply.reason });
      return;
    }
    this.takeListing(reply.names, reply.files);
    if (!active.ledger.joined) {
      if (this.ownPaths(active).length > 0) await this.rejoin(active);
      else active.ledger.markJoined(recordsOfList(active.recorder, this.deps.store.getState().tasks, this.deps.now()));
    }
    await this.mergeIn(active);
    await this.writePending();
  }

  /** From here on, what changes is told from the list as it is now when the device joins again. */
  private leave(device: string): void {
    SyncLedger.leave(this.deps.storage, device, this.deps.store.getState().tasks);
  }

  /** Back in a folder with this device's files: what was done here meanwhile goes in as new changes. */
  private async rejoin(active: Active): Promise<void> {
    const { contents, merged } = await this.merge([...this.texts], active.ledger.pending);
    const now = this.deps.now();
    if (merged.latest) active.recorder.see(merged.latest, now);
    const here = rejoinedList(merged.tasks, this.deps.store.getState().tasks, active.ledger.base);
    const records = () => [...contents.records, ...active.ledger.pending];
    const view = { keys: merged.orderKeys, running: merged.running, records };
    active.ledger.markJoined(changeRecords(active.recorder, merged.tasks, here, now, view));
  }

  private takeListing(names: string[], files: { path: string; text: string }[]): void {
    this.names = names;
    const listed = new Set(names);
    for (const path of [...this.texts.keys()]) if (!listed.has(path)) this.texts.delete(path);
    for (const { path, text } of files) this.texts.set(path, text);
  }

  private async mergeIn(active: Active): Promise<void> {
    const seen = this.changesSeen;
    const own = active.ledger.pending;
    const { contents, merged } = await this.merge([...this.texts], own);
    this.contents = contents;
    // A file still being copied is read again once it is complete.
    for (const { path, reason } of contents.skipped) if (reason === "incomplete") this.texts.delete(path);
    const records = [...contents.records, ...own];
    // A change made while merging is merged with the next read; this result would undo it.
    if (seen !== this.changesSeen || this.active !== active) {
      void this.sync();
      return;
    }
    const now = this.deps.now();
    if (merged.latest) active.recorder.see(merged.latest, now);
    this.closeTakenOver(active, merged, records, now);
    this.view = { keys: merged.orderKeys, running: merged.running, records: () => this.knownRecords(active) };
    const devices = this.contents!.devices;
    const running = merged.running && merged.running.device !== active.settings.deviceId ? merged.running : null;
    const name = running && (devices.find((device) => device.id === running.device)?.name ?? "another device");
    const runningOn = running && { taskId: running.taskId, deviceName: name! };
    // Named first, so the title never shows another device's timer as this one's.
    this.deps.store.setRunningOn(runningOn);
    this.deps.store.applySynced(merged.tasks);
    this.publish({
      problem: null,
      syncedAt: now,
      devices: devices.length + (devices.some((device) => device.id === active.settings.deviceId) ? 0 : 1),
      runningOn,
    });
  }

  /**
   * Another device's later start ended this device's running stretch: a stop
   * at that moment keeps it closed there, even if that task goes later.
   */
  private closeTakenOver(active: Active, merged: MergedList, records: SyncRecord[], now: number): void {
    const mine = this.view.running;
    if (!mine || mine.device !== active.settings.deviceId) return;
    const key = stampKey(mine.start);
    if (merged.running && stampKey(merged.running.start) === key) return;
    if (records.some((record) => record.kind === "stop" && stampKey(record.start) === key)) return;
    const task = merged.tasks.find((candidate) => candidate.id === mine.taskId);
    const stretch = task?.focusIntervals.find((interval) => interval.start === mine.startedAt);
    if (!stretch) return;
    active.ledger.add([active.recorder.stop(now, mine.taskId, mine.start, stretch.end)]);
  }

  /** The folder's records as last read and this device's not written yet. */
  private knownRecords(active: Active): SyncRecord[] {
    return [...(this.contents?.records ?? []), ...active.ledger.pending];
  }

  private ownPaths(active: Active): string[] {
    return this.names.filter((path) => path.startsWith(`${active.settings.deviceId}/`));
  }

  private async writeFile(file: SyncFile): Promise<void> {
    await this.deps.port.write(file.path, file.text);
    if (!this.names.includes(file.path)) this.names = [...this.names, file.path];
    this.texts.set(file.path, file.text);
  }

  private async writeDeviceName(): Promise<void> {
    const active = this.active;
    if (!active || this.contents === null) return;
    const file = deviceFile(active.settings.deviceId, active.settings.deviceName);
    if (this.texts.get(file.path) !== file.text) await this.writeFile(file);
  }

  /** Writes the waiting records as the device's next file; the first is its snapshot. */
  private async writePending(): Promise<void> {
    const active = this.active;
    // Until the folder was read, the next file's number is unknown.
    if (!active || this.contents === null) return;
    await this.writeDeviceName();
    const pending = active.ledger.pending;
    if (pending.length === 0) return;
    const device = active.settings.deviceId;
    const seq = nextSeq(this.names, device);
    const first = !this.ownPaths(active).some((path) => !path.endsWith("/device.json"));
    await this.writeFile((first ? snapshotFile : recordFile)(device, seq, pending));
    active.ledger.written(pending.length);
    this.publish({ problem: null, syncedAt: this.deps.now() });
    await this.compact(active);
  }

  /** Folds the device's record files into a snapshot once they grow large or many. */
  private async compact(active: Active): Promise<void> {
    const device = active.settings.deviceId;
    const own = ownFileSizes(this.names, this.texts, device);
    if (!shouldCompact(own.snapshotChars, own.laterChars, own.laterFiles)) return;
    const ownFiles = [...this.texts].filter(([path]) => path.startsWith(`${device}/`));
    const ownRecords = readFolder(ownFiles).records;
    const all = [...this.contents!.records.filter((record) => record.stamp.device !== device), ...ownRecords];
    await this.writeFile(snapshotFile(device, own.lastSeq, compactOwn(ownRecords, all, this.deps.now())));
    for (const path of coveredOwnFiles(this.names, device, own.lastSeq)) {
      await this.deps.port.remove(path);
      this.names = this.names.filter((name) => name !== path);
      this.texts.delete(path);
    }
  }

  private failed(error: unknown): void {
    this.publish({ problem: failureMessage(error) });
  }

  private publish(next: Partial<SyncStatus>): void {
    this.status = { ...this.status, ...next };
    for (const listener of this.listeners) listener();
  }
}
