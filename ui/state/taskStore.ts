import { answerAway, AWAY_KEY, awayQuestion, type AwayAnswer, type AwayPeriod } from "../domain/away";
import { AliveKeeper } from "./aliveKeeper";
import { closedPeriod, type AwayAsking } from "../domain/aliveMark";
import { carryForward, type CarryOutcome } from "../domain/carry";
import { makeOccurrences, setRepeat } from "../domain/recurring";
import { AwaySlot } from "./awaySlot";
import { encodeTasks } from "../domain/codec";
import { todayKey } from "../domain/dates";
import type { NewId } from "../domain/ids";
import type { JournalPort } from "../platform/journal";
import { mergeUnsaved } from "../domain/mergeUnsaved";
import * as ops from "../domain/operations";
import type { OperationResult } from "../domain/operations";
import { TASKS_KEY } from "./persistence";
import {
  encodeRunningOn,
  parseRunningOn,
  RUNNING_ON_KEY,
  sameRunningOn,
  type RunningOn,
} from "../domain/sync/runningOn";
import { reconcilePendingOrder } from "../domain/reconcileOrder";
import type { KeyValueStorage } from "../platform/storage";
import { changes, dayLists, frozenClock, type TaskStoreState } from "./storeState";
import type { DateKey, Task, TaskList } from "../domain/task";
import { TaskSaver, type NewerCopy } from "./taskSaver";
import { TaskSource } from "./taskSource";
import { TickClock } from "./tickClock";
import { TitleSender } from "./titleSender";
import { StatusSender } from "./statusSender";
import type { TaskStatusReport } from "../domain/taskStatus";
import { goalTrayLine, type DailyGoal } from "../domain/dailyGoal";
import type { TrayTitle } from "../domain/trayTitle";
import { UndoSlot } from "./undoSlot";
import { PaceSlot } from "./paceSlot";
import { breakMinutes, cycleAt } from "../domain/focusCycle";
import { withLocalFields } from "../domain/sync/localFields";

export type { TaskStoreState } from "./storeState";
export type { UndoOffer } from "./undoSlot";
export { AWAY_TITLE_MARK } from "./titleSender";

export interface TaskStoreDeps {
  storage: KeyValueStorage;
  /** The wall clock, epoch milliseconds. */
  now: () => number;
  /** Sent on every change of the title; the shell steps its running time once a second. */
  sendTitle: (title: TrayTitle) => void;
  /** The main window's store keeps the shell's copy of the status: sent on every change of it. */
  sendStatus?: (status: TaskStatusReport) => void;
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

/** How `commit` keeps a change. */
interface CommitStep {
  /**
   * How a changed list is saved: a new revision (the default), the list
   * storage already holds written again, or not at all.
   */
  save?: "change" | "rewrite" | "none";
  /** The change read the wall clock into `currentTimeMs`: a clock that starts takes it as it is. */
  clockFresh?: boolean;
  /** Saves and re-arms even though nothing changed: the start, the window shown or hidden. */
  always?: boolean;
  /** The list merged from the sync folder: already recorded there, so it records nothing. */
  synced?: boolean;
}

/** Hears every change of the list made here (or in the other window), to record it for sync. */
export type ChangeRecorder = (before: TaskList, after: TaskList) => void;

/**
 * One window's task list: operations, write-through, reload on the other
 * window's writes, the one-second clock while a timer runs and the tray
 * title. Every change goes through `commit`. No React here; the provider
 * subscribes to it.
 */
export class TaskStore {
  private state: TaskStoreState;
  private readonly listeners = new Set<() => void>();
  private readonly gapListeners = new Set<(gap: AwayPeriod) => void>();
  private started = false;
  /** The window is hidden: ticks move the clock but re-draw no view. */
  private viewsHidden = false;
  private clockUnseen = false;
  private readonly source: TaskSource;
  private readonly saver: TaskSaver;
  private readonly away: AwaySlot;
  private readonly undoSlot = new UndoSlot();
  private readonly alive: AliveKeeper;
  private readonly clock: TickClock;
  private readonly title: TitleSender;
  private readonly status: StatusSender | null;
  private readonly pace: PaceSlot;
  private dailyGoal: DailyGoal = null;
  private recordChange: ChangeRecorder | null = null;

  /** Only reads the storage: the first write is start()'s. */
  constructor(private readonly deps: TaskStoreDeps) {
    const now = deps.now();
    this.source = new TaskSource(deps.storage, deps.newId);
    const tasks = this.source.load(new Date(now));
    this.saver = new TaskSaver(deps, this.source.persistence, tasks, () => this.state.tasks, this.failureChanged);
    this.away = new AwaySlot(deps.storage);
    // The main window's store, which lives as long as the app, keeps the mark; the popup's does not.
    this.alive = new AliveKeeper(deps.storage, deps.quietWhenHidden !== true);
    this.clock = new TickClock(deps, { tick: this.tick, phaseMoved: () => this.sendTitle() });
    this.title = new TitleSender(deps.sendTitle);
    this.status = deps.sendStatus ? new StatusSender(deps.sendStatus) : null;
    this.pace = new PaceSlot(deps.storage);
    const selectedDate = todayKey(new Date(now));
    const awayQuestion = this.away.openFor(tasks);
    this.state = frozenClock({
      tasks,
      ...dayLists(tasks, selectedDate),
      selectedDate,
      currentTimeMs: now,
      saveFailed: false,
      awayQuestion,
      undoOffer: null,
      runningOn: this.popup() ? this.storedRunningOn() : null,
      ...this.pace.paceAt(tasks, now, awayQuestion),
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
    const reload = this.source.changedSinceLoad();
    const tasks = reload ? this.source.load(new Date(this.deps.now())) : this.state.tasks;
    if (reload) this.saver.heard(tasks);
    // A list repaired while loading is a change of its own; the first start's
    // sample is not.
    const storedText = this.source.storedText();
    const asStored = storedText === null || storedText === encodeTasks(tasks);
    this.saver.start(this.takeNewerCopy);
    this.commit({ tasks }, { save: asStored ? "rewrite" : "change", always: true });
  }

  stop(): void {
    this.started = false;
    this.clock.stop();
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
      this.clock.stop();
      return;
    }
    if (changed) {
      // The clock takes its new step at once; shown again, it also takes the wall clock.
      this.clock.stop();
      this.commit({}, { save: "none", clockFresh: hidden, always: true });
    }
    if (hidden || !this.clockUnseen) return;
    this.clockUnseen = false;
    this.notify();
  };

  /** A storage change notice; `key` is null when the whole storage was cleared. */
  storageChanged = (key: string | null): void => {
    if (key === AWAY_KEY || key === null) this.questionChanged();
    if (PaceSlot.heeds(key)) this.paceChanged();
    if (this.popup() && (key === RUNNING_ON_KEY || key === null)) this.commit({ runningOn: this.storedRunningOn() });
    if (key !== TASKS_KEY) return;
    // Read what is stored now, not what the notice carried: the later write wins.
    // A read that fails tells nothing, so the list stays and nothing is written
    // over what the other window stored.
    const read = this.source.read(new Date(this.deps.now()));
    if (!read) return;
    const theirs = this.source.unique(read);
    // Changes that never reached storage were not seen by the other window:
    // they stay on top of its list instead of vanishing.
    const list = this.saver.unstored ? mergeUnsaved(this.state.tasks, theirs, this.saver.stored) : theirs;
    this.saver.heard(read);
    // The list the other window stored was saved by it: only storage is written again.
    this.commit({ tasks: list }, { save: list === read ? "rewrite" : "change" });
  };

  setSelectedDate = (date: DateKey): void => this.commit({ selectedDate: date });

  /**
   * Adds to `date`, by default the selected one; the selected date stays where
   * it is. With `repeatDays` the task starts its series at once, in the same write.
   */
  addTask = (
    name: string,
    date: DateKey = this.state.selectedDate,
    repeatDays: readonly number[] = [],
  ): OperationResult => {
    const outcome = ops.addTask(this.state.tasks, name, date);
    const added = outcome.result.success ? outcome.tasks.at(-1) : undefined;
    if (!added || repeatDays.length === 0) return this.applyOutcome(outcome);
    return this.applyOutcome({ ...outcome, tasks: setRepeat(outcome.tasks, added.id, repeatDays) });
  };

  renameTask = (id: string, name: string): OperationResult =>
    this.applyOutcome(ops.renameTask(this.state.tasks, id, name));

  /** The daily goal the window's views show; the tray's tooltip carries it too. */
  setDailyGoal = (goal: DailyGoal): void => {
    this.dailyGoal = goal;
    this.sendTitle();
  };

  setTaskEstimate = (id: string, seconds: number | null): void =>
    this.replaceTasks(ops.setTaskEstimate(this.state.tasks, id, seconds));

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

  /**
   * Brings unfinished tasks of earlier days to `today`, as one change the
   * undo offer takes back whole. Tasks whose name today already has stay.
   */
  moveToToday = (ids: readonly string[], today: DateKey): Omit<CarryOutcome, "tasks"> => {
    const { tasks, moved, clashes } = carryForward(this.state.tasks, ids, today, this.deps.newId);
    const only = moved === 1 ? tasks.at(-1) : undefined;
    this.replaceUndoably(tasks, only ? `Moved \u201C${only.name}\u201D to today` : `Moved ${moved} tasks to today`);
    return { moved, clashes };
  };

  /**
   * Gives `today` the occurrences of repeating tasks it is due, once the
   * store has started: at the first showing of a day and when the clock
   * passes midnight.
   */
  makeOccurrences = (today: DateKey): void => {
    if (this.started) this.replaceTasks(makeOccurrences(this.state.tasks, today));
  };

  /** The days of the week the task's series repeats on; none ends the repetition. */
  setRepeat = (id: string, days: readonly number[]): void => this.replaceTasks(setRepeat(this.state.tasks, id, days));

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
    const before = this.undoSlot.before(this.state.tasks);
    // Changing the list ends the offer.
    if (before) this.replaceTasks(before, this.deps.now());
  };

  /** The offer's time is up (or the user closed it); a newer offer stays. */
  dismissUndo = (offerId: number): void => {
    if (this.state.undoOffer?.id !== offerId) return;
    this.undoSlot.dismiss();
    this.commit({ undoOffer: null });
  };

  /**
   * Asks about a period away from the running stretch, if it lasts at least
   * `minMs` once the time before the stretch began is left out. Only the
   * question is written, never the list, so any answer can still be given.
   */
  askAway = (period: AwayPeriod, minMs: number): void => {
    // Another device's timer: its user, not this one's absence, says what counts.
    if (this.state.runningOn !== null) return;
    const question = awayQuestion(this.state.tasks, period, minMs, this.state.awayQuestion);
    if (question === this.state.awayQuestion) return;
    this.away.set(question);
    this.away.write();
    this.commit({ awayQuestion: question });
  };

  /** Applies the user's answer to the pending question; the clock runs on from now. */
  answerAway = (answer: AwayAnswer): void => {
    const question = this.state.awayQuestion;
    if (!question) return;
    const now = this.deps.now();
    const tasks = answerAway(this.state.tasks, question, answer, now);
    this.away.set(null);
    // The list is written before the question is cleared: a quit in between
    // leaves a question about a stretch that no longer runs, which is ignored.
    this.commit({ tasks, awayQuestion: null, currentTimeMs: now }, { clockFresh: true });
    this.away.write();
  };

  /**
   * Once, at start: asks about the time Vorla was not running while the
   * stretch ran (a quit, a crash, a power cut), as about time away.
   */
  askAboutClosedTime = (asking: AwayAsking): void => {
    const period = closedPeriod(this.alive.takeLast(), this.deps.now(), asking);
    if (period) this.askAway(period, asking.thresholdMs);
  };

  /**
   * Takes the break the focus period ended for: stops the running timer now
   * and counts the break down from here.
   */
  takeBreak = (): void => {
    const now = this.deps.now();
    const running = this.state.tasks.find((task) => task.isRunning);
    if (!running || this.state.awayQuestion) return;
    const { done } = cycleAt(this.state.tasks, this.pace.cycles, now);
    const { minutes } = breakMinutes(this.pace.cycles, Math.max(1, done));
    this.replaceTasks(ops.toggleTaskRunning(this.state.tasks, running.id, now), now);
    this.pace.setBreak({ taskId: running.id, from: now, to: now + minutes * 60_000 });
    this.commit(this.pace.paceAt(this.state.tasks, now, null), { save: "none" });
  };

  /** The break is over (its time is up, or the user went back to work). */
  endBreak = (): void => {
    if (!this.state.focusBreak) return;
    this.pace.setBreak(null);
    this.commit({ focusBreak: null }, { save: "none" });
  };

  /** Reads the settings and the focus period again: either window changed them, or the period's end came. */
  paceChanged = (): void => {
    this.pace.reload();
    const { tasks, awayQuestion } = this.state;
    this.commit(this.pace.paceAt(tasks, this.deps.now(), awayQuestion), { save: "none" });
  };

  /** While sync is on, every change of the list is recorded by `recorder`; null stops it. */
  setChangeRecorder = (recorder: ChangeRecorder | null): void => {
    this.recordChange = recorder;
  };

  /**
   * Another device's timer and its task (null: this device's, or none), as
   * the main window's sync merged it; stored for the popup to show too.
   */
  setRunningOn = (runningOn: RunningOn | null): void => {
    // Against what is stored, not this window's value: a run that ended with another device's timer left it there.
    try {
      const text = encodeRunningOn(runningOn);
      if (this.deps.storage.getItem(RUNNING_ON_KEY) !== text) this.deps.storage.setItem(RUNNING_ON_KEY, text);
    } catch {
      // The popup goes on without the device's name; this window shows it.
    }
    if (sameRunningOn(runningOn, this.state.runningOn)) return;
    // Asked before sync told whose timer it is (at start, about the time Vorla was closed).
    const question = runningOn !== null && this.state.awayQuestion;
    if (question) {
      this.away.set(null);
      this.away.write();
    }
    const thawed = question ? { awayQuestion: null, currentTimeMs: this.deps.now() } : {};
    this.commit({ runningOn, ...thawed }, { save: "none", clockFresh: Boolean(question) });
  };

  /**
   * Makes the list merged from every device's records the list: one change,
   * not one to undo, as it was not made here. Members sync does not carry
   * (estimates, repeats) stay as this window has them.
   */
  applySynced = (merged: TaskList): void => {
    this.commit({ tasks: withLocalFields(merged, this.state.tasks) }, { synced: true });
  };

  /** Hears of clock ticks that came far too late: the computer was asleep from `from` to `to`. */
  onClockGap = (listener: (gap: AwayPeriod) => void): (() => void) => {
    this.gapListeners.add(listener);
    return () => this.gapListeners.delete(listener);
  };

  /**
   * The one step every change takes: publishes it and, when the list changed,
   * saves the list and re-arms the clock; then resends the title if it moved.
   */
  private commit(next: Partial<TaskStoreState>, step: CommitStep = {}): void {
    const { save = "change", clockFresh = false, always = false, synced = false } = step;
    const before = this.state;
    const changed = changes(before, next);
    if (!changed && !always) return;
    if (next.tasks && next.tasks !== before.tasks && !synced) this.recordChange?.(before.tasks, next.tasks);
    if (changed) this.publish(this.derived({ ...before, ...next }));
    const tasks = next.tasks ?? before.tasks;
    if (tasks !== before.tasks || always) {
      if (save !== "none") this.saver[save](tasks);
      this.syncClock(clockFresh);
    }
    this.sendTitle();
  }

  /**
   * `next` with the selected date's lists and the open question, when the
   * list or the date moved, and the focus period when the list or the
   * question moved.
   */
  private derived(next: TaskStoreState): TaskStoreState {
    const tasksMoved = next.tasks !== this.state.tasks;
    if (tasksMoved || next.selectedDate !== this.state.selectedDate) {
      next = { ...next, ...dayLists(next.tasks, next.selectedDate), awayQuestion: this.away.openFor(next.tasks) };
    }
    if (!tasksMoved && next.awayQuestion === this.state.awayQuestion) return next;
    return { ...next, ...this.pace.paceAt(next.tasks, this.deps.now(), next.awayQuestion) };
  }

  /**
   * Makes `tasks` the list. `clockAt` is the moment an operation read the
   * wall clock; the clock takes it at once.
   */
  private replaceTasks(tasks: TaskList, clockAt?: number): void {
    if (clockAt === undefined) this.commit({ tasks });
    else this.commit({ tasks, currentTimeMs: clockAt }, { clockFresh: true });
  }

  private replaceUndoably(tasks: TaskList, message: string): void {
    const before = this.state.tasks;
    if (tasks === before) return;
    this.commit({ tasks, undoOffer: this.undoSlot.offer(before, tasks, message) });
  }

  private applyOutcome(outcome: ops.OperationOutcome): OperationResult {
    this.replaceTasks(outcome.tasks);
    return outcome.result;
  }

  /** The other window asked or answered: freeze or thaw the clock with it. */
  private questionChanged(): void {
    this.away.reload();
    const question = this.away.openFor(this.state.tasks);
    if (question === this.state.awayQuestion) return;
    const currentTimeMs = this.clock.running ? this.deps.now() : this.state.currentTimeMs;
    this.commit({ awayQuestion: question, currentTimeMs });
  }

  /** A copy newer than storage becomes the list, with any change made here since loading kept on top. */
  private takeNewerCopy = ({ tasks, before }: NewerCopy): void => {
    if (!this.started) return;
    this.replaceTasks(mergeUnsaved(this.state.tasks, this.source.unique(tasks), before));
  };

  private failureChanged = (failed: boolean): void => {
    if (failed !== this.state.saveFailed) this.publish({ ...this.state, saveFailed: failed });
  };

  /** Runs the one-second clock exactly while some task runs. */
  private syncClock(clockIsFresh: boolean): void {
    const running = this.state.tasks.some((task) => task.isRunning);
    if (!running || this.quiet()) {
      this.clock.stop();
      return;
    }
    if (this.clock.running || !this.started) return;
    if (!clockIsFresh) this.publish({ ...this.state, currentTimeMs: this.deps.now() });
    this.alive.renew(this.deps.now(), this.viewsHidden);
    this.clock.start(this.state.currentTimeMs, this.viewsHidden);
  }

  private tick = (now: number, gap: AwayPeriod | null): void => {
    if (gap) for (const listener of this.gapListeners) listener(gap);
    this.alive.renew(now, this.viewsHidden);
    const { focusEndsAt } = this.state;
    // A focus period ended: the next one counts down from here, in the title too.
    if (focusEndsAt !== null && now >= focusEndsAt) {
      this.commit(
        { ...this.pace.paceAt(this.state.tasks, now, this.state.awayQuestion), currentTimeMs: now },
        { save: "none" },
      );
      return;
    }
    if (this.viewsHidden) {
      this.state = frozenClock({ ...this.state, currentTimeMs: now });
      this.clockUnseen = true;
    } else {
      this.publish({ ...this.state, currentTimeMs: now });
    }
    // The goal's line counts today's time, which moves with the clock: the
    // sender passes it on only when its minute moved.
    if (this.dailyGoal !== null) this.sendTitle();
  };

  /** The popup's store: it hears whose timer runs from the main window's. */
  private popup(): boolean {
    return this.deps.quietWhenHidden === true;
  }

  private storedRunningOn(): RunningOn | null {
    try {
      return parseRunningOn(this.deps.storage.getItem(RUNNING_ON_KEY));
    } catch {
      return null;
    }
  }

  private quiet(): boolean {
    return this.viewsHidden && this.deps.quietWhenHidden === true;
  }

  private sendTitle(): void {
    if (!this.started || this.quiet()) return;
    const { tasks, currentTimeMs, awayQuestion, focusEndsAt, focusBreak } = this.state;
    const phaseMs = this.clock.running ? this.clock.phaseMs() : null;
    const detail = goalTrayLine(tasks, currentTimeMs, this.dailyGoal);
    this.title.update(tasks, currentTimeMs, awayQuestion, phaseMs, {
      countdown: { focusEndsAt, focusBreak },
      detail,
      runningOn: this.state.runningOn?.deviceName ?? null,
    });
    this.status?.update(tasks, todayKey(new Date(this.deps.now())));
  }

  private publish(next: TaskStoreState): void {
    if (this.undoSlot.endedBy(next.tasks)) next = { ...next, undoOffer: null };
    this.state = frozenClock(next);
    this.clockUnseen = false;
    this.notify();
  }

  private notify(): void {
    for (const listener of this.listeners) listener();
  }
}
