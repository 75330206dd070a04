import { decodeTaskArray, encodeTasks } from "../domain/codec";
import { CopyWriter } from "./copyWriter";
import { journalText, parseJournal, type JournalPort } from "../platform/journal";
import type { TaskPersistence } from "./persistence";
import { readRevision, TASKS_REVISION_KEY, writeRevision } from "./revision";
import type { KeyValueStorage } from "../platform/storage";
import type { TaskList } from "../domain/task";

/** While saving fails, how often the failed part is tried again by itself. */
export const SAVE_RETRY_MS = 3000;

export interface TaskSaverDeps {
  storage: KeyValueStorage;
  /** The shell's copy on disk; without one (a plain browser) storage alone keeps the list. */
  journal?: JournalPort;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
}

/** What the copy on disk held at start, when it is newer than what storage gave. */
export interface NewerCopy {
  tasks: TaskList;
  /** The list storage gave, to tell the changes made here since. */
  before: TaskList;
}

/** Where the copy on disk stands: being read at start, in use, or absent. */
type CopyState = "reading" | "ready" | "off";

/**
 * Where one window's list is kept: in storage, labelled with a revision, and
 * at once in the shell's copy on disk, which the engine's storage lags behind
 * by about half a second. Tells whether saving fails, and while it does tries
 * the failed part again now and then.
 */
export class TaskSaver {
  /** The newest revision this window wrote or read; each change counts one more. */
  private revision: number;
  /** The list storage holds as far as this window knows: what it loaded, read or wrote last. */
  private storedList: TaskList;
  /** The list and revision the copy on disk is compared with when it has been read. */
  private beforeCopy: { tasks: TaskList; revision: number };
  private storageFailed = false;
  private copyFailed = false;
  private copyState: CopyState;
  private readonly copy: CopyWriter | null;
  private copyAsked = false;
  private retryTimer: unknown = null;
  private active = false;

  /**
   * `current` answers the window's list of the moment, which a retry writes;
   * `onFailure` hears every change of whether saving fails.
   */
  constructor(
    private readonly deps: TaskSaverDeps,
    private readonly persistence: TaskPersistence,
    loaded: TaskList,
    private readonly current: () => TaskList,
    private readonly onFailure: (failed: boolean) => void,
  ) {
    this.revision = readRevision(deps.storage, TASKS_REVISION_KEY);
    this.storedList = loaded;
    this.beforeCopy = { tasks: loaded, revision: this.revision };
    this.copy = deps.journal ? new CopyWriter(deps.journal, "tasks", this.copyOutcome) : null;
    this.copyState = deps.journal ? "reading" : "off";
  }

  get failed(): boolean {
    return this.storageFailed || this.copyFailed;
  }

  /** True while the list of this window's last write is not in storage: the other window has not seen it. */
  get unstored(): boolean {
    return this.storageFailed;
  }

  /** The list storage holds as far as this window knows. */
  get stored(): TaskList {
    return this.storedList;
  }

  /**
   * Starts retrying when needed and reads the copy on disk once; `onNewerCopy`
   * hears of a copy newer than storage (the engine lost its last writes when
   * the whole session was killed).
   */
  start(onNewerCopy: (copy: NewerCopy) => void): void {
    this.active = true;
    this.settle();
    if (!this.deps.journal || this.copyAsked) return;
    this.copyAsked = true;
    this.deps.journal.read("tasks").then(
      (text) => this.copyRead(text, onNewerCopy),
      () => {
        this.copyState = "off"; // no shell here
      },
    );
  }

  stop(): void {
    this.active = false;
    if (this.retryTimer !== null) this.deps.clearTimeout(this.retryTimer);
    this.retryTimer = null;
  }

  /** A change: one revision more, written to storage and to the copy on disk. */
  change(tasks: TaskList): void {
    this.revision = Math.max(this.revision, readRevision(this.deps.storage, TASKS_REVISION_KEY)) + 1;
    this.writeStorage(tasks);
    this.writeCopy(tasks);
    this.settle();
  }

  /** The list storage already holds (as loaded, or as the other window stored it) is written again. */
  rewrite(tasks: TaskList): void {
    this.writeStorage(tasks);
    this.settle();
  }

  /** The other window stored `read`; it saves its own changes, so nothing is sent here. */
  heard(read: TaskList): void {
    this.revision = Math.max(this.revision, readRevision(this.deps.storage, TASKS_REVISION_KEY));
    this.storedList = read;
    if (this.copyState === "reading") this.beforeCopy = { tasks: read, revision: this.revision };
  }

  // The list goes first and its revision only after it was stored: the engine
  // writes both out in this order, so a crash between them leaves a list
  // labelled older than it is, never newer, and the copy then wins.
  private writeStorage(tasks: TaskList): void {
    const saved = this.persistence.save(tasks);
    const counted = saved && writeRevision(this.deps.storage, TASKS_REVISION_KEY, this.revision);
    this.storageFailed = !counted;
    if (saved) this.storedList = tasks;
  }

  private writeCopy(tasks: TaskList): void {
    if (this.copyState !== "ready") return; // written once the copy has been read
    this.copy?.write(this.revision, copyText(this.revision, tasks));
  }

  private copyOutcome = (saved: boolean): void => {
    this.copyFailed = !saved;
    this.settle();
  };

  private copyRead(text: string | null, onNewerCopy: (copy: NewerCopy) => void): void {
    if (!this.active || this.copyState !== "reading") return;
    this.copyState = "ready";
    const copy = text === null ? null : parseJournal(text, "tasks");
    const { tasks: before, revision } = this.beforeCopy;
    // At the same revision storage wins: its list is at least as new (something
    // that does not count revisions may have written it).
    if (copy === null || copy.revision <= revision) {
      this.writeCopy(this.current());
      return;
    }
    this.revision = Math.max(this.revision, copy.revision);
    onNewerCopy({ tasks: decodeTaskArray(copy.value).tasks, before });
  }

  private settle(): void {
    this.onFailure(this.failed);
    if (this.failed && this.retryTimer === null && this.active) {
      this.retryTimer = this.deps.setTimeout(this.retry, SAVE_RETRY_MS);
    }
  }

  private retry = (): void => {
    this.retryTimer = null;
    if (!this.active) return;
    if (this.storageFailed) this.writeStorage(this.current());
    if (this.copyFailed) this.writeCopy(this.current());
    this.settle();
  };
}

function copyText(revision: number, tasks: TaskList): string {
  return journalText(revision, "tasks", encodeTasks(tasks));
}
