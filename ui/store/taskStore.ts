import {
  answerAway,
  AWAY_KEY,
  awayQuestion,
  encodeAwayQuestion,
  parseAwayQuestion,
  stillOpen,
  type AwayAnswer,
  type AwayPeriod,
  type AwayQuestion,
} from "./away";
import { ALIVE_EVERY_MS, ALIVE_KEY, closedPeriod, parseAliveMark, type AwayAsking } from "./aliveMark";
import { encodeTasks } from "./codec";
import { todayKey } from "./dates";
import { randomTaskId, type NewId } from "./ids";
import type { JournalPort } from "./journal";
import { mergeUnsaved } from "./mergeUnsaved";
import * as ops from "./operations";
import type { OperationResult } from "./operations";
import { TASKS_KEY, TaskPersistence } from "./persistence";
import { reconcilePendingOrder } from "./reconcileOrder";
import type { KeyValueStorage } from "./storage";
import type { DateKey, Task, TaskList } from "./task";
import { TaskSaver, type NewerCopy } from "./taskSaver";
import { titleKey, trayTitle, type TrayTitle } from "./trayTitle";
import { withUniqueIds } from "./uniqueIds";

export interface TaskStoreState {
  readonly tasks: TaskList;
  readonly pendingTasks: TaskList;
  readonly completedTasks: TaskList;
  readonly selectedDate: DateKey;
  readonly currentTimeMs: number;
  /**
   * True from a failed write (to storage or to the copy on disk) until a
   * write succeeds: changes are not being kept.
   */
  readonly saveFailed: boolean;
  /**
   * The time away waiting for an answer, about the stretch running now. While
   * it waits, `currentTimeMs` stands still at the moment the user left.
   */
  readonly awayQuestion: AwayQuestion | null;
  /** The last destructive change made in this window, while it can still be undone. */
  readonly undoOffer: UndoOffer | null;
}

/** What the window offers to undo: a message such as Deleted “Write report”. */
export interface UndoOffer {
  /** Tells one offer from the next, so a late dismissal cannot end a newer one. */
  readonly id: number;
  readonly message: string;
}

export interface TaskStoreDeps {
  storage: KeyValueStorage;
  /** The wall clock, epoch milliseconds. */
  now: () => number;
  /** Sent on every change of the title; the shell steps its running time once a second. */
  sendTitle: (title: TrayTitle) => void;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
  /** The shell's copy on disk; without one (a plain browser) storage alone keeps the list. */
  journal?: JournalPort;
  newId?: NewId;
  /**
   * The popup's store: while its window is hidden it runs no clock and sends
   * no title. The main window's store, which lives as long as the app, keeps
   * the tray title up to date; two senders would only double the messages.
   */
  quietWhenHidden?: boolean;
}

const TICK_MS = 1000;
/**
 * A hidden window's clock steps nothing anyone sees (the shell steps the tray
 * title): it only watches for ticks that come far too late, so it can tick
 * rarely.
 */
const HIDDEN_TICK_MS = 15_000;
/** A tick this late means the computer slept (or the page was frozen) meanwhile. */
const LATE_TICK_MS = 60_000;
/** Added to the tray title while the time away waits for an answer. */
export const AWAY_TITLE_MARK = " (away)";

function forDate(tasks: TaskList, date: DateKey, completed: boolean): TaskList {
  return tasks.filter((task) => task.date === date && task.completed === completed);
}

/**
 * One window's task list: operations, write-through, reload on the other
 * window's writes, the one-second clock while a timer runs and the tray
 * title. No React here; the provider subscribes to it.
 */
export class TaskStore {
  private state: TaskStoreState;
  private readonly listeners = new Set<() => void>();
  private timer: unknown = null;
  /** When the next tick is due: the clock's start plus whole steps. */
  private nextTickAt = 0;
  /** The clock's step: a second while the window shows, longer while it is hidden. */
  private tickMs = TICK_MS;
  private started = false;
  private readonly persistence: TaskPersistence;
  /** The stored text the list was loaded from, to notice a write made before we listened. */
  private loadedText: string | null;
  private readonly saver: TaskSaver;
  /** The window is hidden: ticks move the clock but re-draw no view. */
  private viewsHidden = false;
  private clockUnseen = false;
  /** The stored question as read, whether or not its stretch still runs. */
  private storedQuestion: AwayQuestion | null;
  private readonly gapListeners = new Set<(gap: AwayPeriod) => void>();
  /** The lists before and after the change on offer; any other change to the list ends the offer. */
  private undoable: { before: TaskList; after: TaskList } | null = null;
  private lastOfferId = 0;
  /** The title last sent, told apart by titleKey: the shell steps its clock, so ticks send nothing. */
  private sentTitle: string | null = null;
  /** The mark left by the last run, until the time since is asked about. */
  private lastAlive: number | null;
  private aliveWrittenAt = 0;

  /** Only reads the storage: the first write is start()'s. */
  constructor(private readonly deps: TaskStoreDeps) {
    const now = deps.now();
    this.persistence = new TaskPersistence(deps.storage);
    const tasks = this.loadUnique(new Date(now));
    this.loadedText = this.storedText();
    this.saver = new TaskSaver(deps, this.persistence, tasks, () => this.state.tasks, this.failureChanged);
    this.storedQuestion = this.readQuestion();
    // Read before the clock renews it.
    this.lastAlive = this.marksAlive() ? this.readAliveMark() : null;
    const selectedDate = todayKey(new Date(now));
    this.state = this.frozenClock({
      tasks,
      ...this.derive(tasks, selectedDate),
      selectedDate,
      currentTimeMs: now,
      saveFailed: false,
      undoOffer: null,
    });
  }

  getState = (): TaskStoreState => this.state;

  subscribe = (listener: () => void): (() => void) => {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  };

  /**
   * Writes the loaded list once, reads the copy on disk, starts the clock if a
   * task runs and sends the first title.
   */
  start(): void {
    if (this.started) return;
    this.started = true;
    // The list was loaded while the view was built, before the storage notices
    // were heard: a write the other window made meanwhile must not be lost.
    if (this.storedText() !== this.loadedText) {
      const tasks = this.loadUnique(new Date(this.deps.now()));
      this.saver.heard(tasks);
      this.publish({ ...this.state, tasks, ...this.derive(tasks, this.state.selectedDate) });
    }
    // A list repaired while loading is a change of its own; the first start's
    // sample is not.
    const storedText = this.storedText();
    if (storedText === null || storedText === encodeTasks(this.state.tasks)) this.saver.rewrite(this.state.tasks);
    else this.saver.change(this.state.tasks);
    this.saver.start(this.takeNewerCopy);
    this.syncClock(false);
    this.sendTitle();
  }

  stop(): void {
    this.started = false;
    this.stopClock();
    this.saver.stop();
  }

  /**
   * Whether the window is hidden. A hidden window's views skip the ticks (no
   * one sees them) and catch up with the clock the moment it is shown.
   */
  setViewsHidden = (hidden: boolean): void => {
    const changed = hidden !== this.viewsHidden;
    this.viewsHidden = hidden;
    if (this.quiet()) {
      this.stopClock();
      return;
    }
    if (changed) {
      // The clock takes its new step at once; shown again, it also takes the wall clock.
      this.stopClock();
      this.syncClock(hidden);
      this.sendTitle();
    }
    if (hidden || !this.clockUnseen) return;
    this.clockUnseen = false;
    this.notify();
  };

  /** A storage change notice; `key` is null when the whole storage was cleared. */
  storageChanged = (key: string | null): void => {
    if (key === AWAY_KEY || key === null) this.questionChanged();
    if (key !== TASKS_KEY) return;
    // Read what is stored now, not what the notice carried: the later write wins.
    // A read that fails tells nothing, so the list stays and nothing is written
    // over what the other window stored.
    const read = this.persistence.read(new Date(this.deps.now()));
    if (!read) return;
    const theirs = this.unique(read);
    // Changes that never reached storage were not seen by the other window:
    // they stay on top of its list instead of vanishing.
    const list = this.saver.unstored ? mergeUnsaved(this.state.tasks, theirs, this.saver.stored) : theirs;
    this.saver.heard(read);
    if (list === read) this.adoptStored(list);
    else this.replaceTasks(list);
  };

  setSelectedDate = (date: DateKey): void => {
    if (date === this.state.selectedDate) return;
    this.publish({ ...this.state, selectedDate: date, ...this.derive(this.state.tasks, date) });
  };

  /** Adds to `date`, by default the selected one; the selected date stays where it is. */
  addTask = (name: string, date: DateKey = this.state.selectedDate): OperationResult =>
    this.applyOutcome(ops.addTask(this.state.tasks, name, date));

  renameTask = (id: string, name: string): OperationResult =>
    this.applyOutcome(ops.renameTask(this.state.tasks, id, name));

  toggleTaskRunning = (id: string): void => {
    const now = this.deps.now();
    this.replaceTasks(ops.toggleTaskRunning(this.state.tasks, id, now), now);
  };

  toggleTaskCompleted = (id: string): void =>
    this.replaceTasks(ops.toggleTaskCompleted(this.state.tasks, id, this.deps.now()));

  deleteTask = (id: string): void => {
    const task = this.state.tasks.find((candidate) => candidate.id === id);
    this.replaceUndoably(ops.deleteTask(this.state.tasks, id), `Deleted \u201C${task?.name ?? ""}\u201D`);
  };

  reorderPendingTasks = (newOrder: readonly Task[]): void => {
    const order = reconcilePendingOrder(this.state.pendingTasks, newOrder);
    // The same order again changes nothing and needs no write.
    if (order.every((task, index) => task === this.state.pendingTasks[index])) return;
    this.replaceTasks(ops.reorderPendingTasks(this.state.tasks, this.state.selectedDate, order));
  };

  /** Replaces every task with the sample; tasks that were there can be had back from the undo offer. */
  loadSampleData = (): void => {
    const sample = ops.loadSampleData(new Date(this.deps.now()));
    if (this.state.tasks.length === 0) this.replaceTasks(sample);
    else this.replaceUndoably(sample, "Replaced your tasks with the sample");
  };

  clearAllTasks = (): void => this.replaceUndoably(ops.clearAllTasks(), "Cleared all tasks");

  /** Makes `tasks` the list (an import or a restore), offering to undo it with `message`. */
  replaceAll = (tasks: TaskList, message: string): void => this.replaceUndoably(tasks, message);

  /** Puts back the list as it was before the change on offer, if nothing changed the list since. */
  undo = (): void => {
    const undoable = this.undoable;
    if (!undoable || this.state.tasks !== undoable.after) return;
    // Changing the list ends the offer.
    this.replaceTasks(undoable.before, this.deps.now());
  };

  /** The offer's time is up (or the user closed it); a newer offer stays. */
  dismissUndo = (offerId: number): void => {
    if (this.state.undoOffer?.id !== offerId) return;
    this.undoable = null;
    this.publish({ ...this.state, undoOffer: null });
  };

  /**
   * Asks about a period away from the running stretch, if it lasts at least
   * `minMs` once the time before the stretch began is left out. Only the
   * question is written, never the list, so any answer can still be given.
   */
  askAway = (period: AwayPeriod, minMs: number): void => {
    const question = awayQuestion(this.state.tasks, period, minMs, this.state.awayQuestion);
    if (question === this.state.awayQuestion) return;
    this.storedQuestion = question;
    this.writeQuestion();
    this.publish({ ...this.state, awayQuestion: question });
    this.sendTitle();
  };

  /** Applies the user's answer to the pending question; the clock runs on from now. */
  answerAway = (answer: AwayAnswer): void => {
    const question = this.state.awayQuestion;
    if (!question) return;
    const now = this.deps.now();
    const tasks = answerAway(this.state.tasks, question, answer, now);
    this.storedQuestion = null;
    this.publish({ ...this.state, awayQuestion: null, currentTimeMs: now });
    // The list is written before the question is cleared: a quit in between
    // leaves a question about a stretch that no longer runs, which is ignored.
    if (tasks !== this.state.tasks) this.replaceTasks(tasks, now);
    else this.sendTitle();
    this.writeQuestion();
  };

  /**
   * Once, at start: asks about the time Vorla was not running while the
   * stretch ran (a quit, a crash, a power cut), as about time away.
   */
  askAboutClosedTime = (asking: AwayAsking): void => {
    const period = closedPeriod(this.lastAlive, this.deps.now(), asking);
    this.lastAlive = null;
    if (period) this.askAway(period, asking.thresholdMs);
  };

  /** Hears of clock ticks that came far too late: the computer was asleep from `from` to `to`. */
  onClockGap = (listener: (gap: AwayPeriod) => void): (() => void) => {
    this.gapListeners.add(listener);
    return () => this.gapListeners.delete(listener);
  };

  private loadUnique(now: Date): TaskList {
    return this.unique(this.persistence.read(now) ?? []);
  }

  private unique(tasks: TaskList): TaskList {
    return withUniqueIds(tasks, this.deps.newId ?? randomTaskId);
  }

  private storedText(): string | null {
    return this.persistence.storedText();
  }

  private replaceUndoably(tasks: TaskList, message: string): void {
    const before = this.state.tasks;
    if (tasks === before) return;
    this.replaceTasks(tasks);
    this.undoable = { before, after: tasks };
    this.lastOfferId += 1;
    this.publish({ ...this.state, undoOffer: { id: this.lastOfferId, message } });
  }

  private applyOutcome(outcome: ops.OperationOutcome): OperationResult {
    this.replaceTasks(outcome.tasks);
    return outcome.result;
  }

  private derive(tasks: TaskList, date: DateKey) {
    return {
      pendingTasks: forDate(tasks, date, false),
      completedTasks: forDate(tasks, date, true),
      awayQuestion: stillOpen(tasks, this.storedQuestion),
    };
  }

  private readQuestion(): AwayQuestion | null {
    try {
      return parseAwayQuestion(this.deps.storage.getItem(AWAY_KEY));
    } catch {
      return null;
    }
  }

  private readAliveMark(): number | null {
    try {
      return parseAliveMark(this.deps.storage.getItem(ALIVE_KEY));
    } catch {
      return null;
    }
  }

  /** Renews the mark, at most every ALIVE_EVERY_MS: the clock's first start always does. */
  private markAlive(now: number): void {
    if (!this.marksAlive() || now - this.aliveWrittenAt < ALIVE_EVERY_MS) return;
    try {
      this.deps.storage.setItem(ALIVE_KEY, String(now));
      this.aliveWrittenAt = now;
    } catch {
      // Storage refused: the next tick tries again.
    }
  }

  /** The main window's store, which lives as long as the app, keeps the mark; the popup's does not. */
  private marksAlive(): boolean {
    return this.deps.quietWhenHidden !== true;
  }

  private writeQuestion(): void {
    try {
      this.deps.storage.setItem(AWAY_KEY, encodeAwayQuestion(this.storedQuestion));
    } catch {
      // The question still waits in this window; only the other one will not freeze.
    }
  }

  /** The other window asked or answered: freeze or thaw the clock with it. */
  private questionChanged(): void {
    this.storedQuestion = this.readQuestion();
    const question = stillOpen(this.state.tasks, this.storedQuestion);
    if (question === this.state.awayQuestion) return;
    const running = this.timer !== null;
    this.publish({
      ...this.state,
      awayQuestion: question,
      currentTimeMs: running ? this.deps.now() : this.state.currentTimeMs,
    });
    this.sendTitle();
  }

  /** While a question waits, the shown time stands at the moment the user left. */
  private frozenClock(state: TaskStoreState): TaskStoreState {
    const question = state.awayQuestion;
    return question && state.currentTimeMs > question.from ? { ...state, currentTimeMs: question.from } : state;
  }

  /**
   * Makes `tasks` the list (write-through, clock, title). `clockAt` is the
   * moment an operation read the wall clock; the clock takes it at once.
   */
  private replaceTasks(tasks: TaskList, clockAt?: number): void {
    const listChanged = tasks !== this.state.tasks;
    const clockChanged = clockAt !== undefined && clockAt !== this.state.currentTimeMs;
    if (!listChanged && !clockChanged) return;
    this.publish({
      ...this.state,
      ...(listChanged && { tasks, ...this.derive(tasks, this.state.selectedDate) }),
      currentTimeMs: clockAt ?? this.state.currentTimeMs,
    });
    if (listChanged) {
      this.saver.change(tasks);
      this.syncClock(clockAt !== undefined);
    }
    this.sendTitle();
  }

  /** The list the other window stored becomes this one's; it saved it, so only storage is written again. */
  private adoptStored(tasks: TaskList): void {
    if (tasks === this.state.tasks) return;
    this.publish({ ...this.state, tasks, ...this.derive(tasks, this.state.selectedDate) });
    this.saver.rewrite(tasks);
    this.syncClock(false);
    this.sendTitle();
  }

  /** A copy newer than storage becomes the list, with any change made here since loading kept on top. */
  private takeNewerCopy = ({ tasks, before }: NewerCopy): void => {
    if (!this.started) return;
    this.replaceTasks(mergeUnsaved(this.state.tasks, this.unique(tasks), before));
  };

  private failureChanged = (failed: boolean): void => {
    if (failed !== this.state.saveFailed) this.publish({ ...this.state, saveFailed: failed });
  };

  /** Runs the one-second clock exactly while some task runs. */
  private syncClock(clockIsFresh: boolean): void {
    const running = this.state.tasks.some((task) => task.isRunning);
    if (!running || this.quiet()) {
      this.stopClock();
      return;
    }
    if (this.timer !== null || !this.started) return;
    if (!clockIsFresh) this.publish({ ...this.state, currentTimeMs: this.deps.now() });
    this.tickMs = this.viewsHidden ? HIDDEN_TICK_MS : TICK_MS;
    this.nextTickAt = this.state.currentTimeMs;
    this.markAlive(this.deps.now());
    this.scheduleTick();
  }

  /**
   * Ticks aim at fixed whole seconds from the start rather than repeating a
   * 1 s interval: a hidden page's timers are held back to the next second
   * boundary, and a repeating timer would then tick only every other second.
   */
  private scheduleTick(): void {
    const now = this.deps.now();
    const step = this.tickMs;
    this.nextTickAt += step;
    if (this.nextTickAt <= now) {
      // Back from a sleep: skip the missed steps, keeping the same phase.
      this.nextTickAt += Math.ceil((now - this.nextTickAt + 1) / step) * step;
    } else if (this.nextTickAt - now > step) {
      // The wall clock was set back: count from now.
      this.nextTickAt = now + step;
    }
    this.timer = this.deps.setTimeout(this.tick, this.nextTickAt - now);
  }

  private stopClock(): void {
    if (this.timer === null) return;
    this.deps.clearTimeout(this.timer);
    this.timer = null;
  }

  private tick = (): void => {
    const now = this.deps.now();
    if (now - this.nextTickAt >= LATE_TICK_MS) {
      const gap = { from: this.nextTickAt - this.tickMs, to: now };
      for (const listener of this.gapListeners) listener(gap);
    }
    this.markAlive(now);
    if (this.viewsHidden) {
      this.state = this.frozenClock({ ...this.state, currentTimeMs: now });
      this.clockUnseen = true;
    } else {
      this.publish({ ...this.state, currentTimeMs: now });
    }
    const phase = this.phaseMs();
    this.scheduleTick();
    // The shell steps the title on the clock's phase: it moves only when the wall clock was set back.
    if (this.phaseMs() !== phase) this.sendTitle();
  };

  /** The milliseconds of the wall clock at which the clock ticks. */
  private phaseMs(): number {
    return ((this.nextTickAt % TICK_MS) + TICK_MS) % TICK_MS;
  }

  private quiet(): boolean {
    return this.viewsHidden && this.deps.quietWhenHidden === true;
  }

  private sendTitle(): void {
    if (!this.started || this.quiet()) return;
    const running = trayTitle(this.state.tasks, this.state.currentTimeMs);
    if (running.clock && this.timer !== null) {
      running.clock.phaseMs = this.phaseMs();
    }
    // An open away question holds the clock at the moment the user left: the title waits with it.
    const title = this.state.awayQuestion && running.title ? { title: running.title + AWAY_TITLE_MARK } : running;
    const key = titleKey(title);
    if (key === this.sentTitle) return;
    this.sentTitle = key;
    this.deps.sendTitle(title);
  }

  private publish(next: TaskStoreState): void {
    if (this.undoable && next.tasks !== this.undoable.after) {
      this.undoable = null;
      next = { ...next, undoOffer: null };
    }
    this.state = this.frozenClock(next);
    this.clockUnseen = false;
    this.notify();
  }

  private notify(): void {
    for (const listener of this.listeners) listener();
  }
}
