import type { AwayQuestion } from "../domain/away";
import { todayKey } from "../domain/dates";
import { breakMinutes, cycleAt, type FocusBreak, type FocusCycleSettings } from "../domain/focusCycle";
import * as notices from "../domain/notices";
import type { Notice, NoticeKind } from "../domain/notices";
import { goalDueAt, lastRunTask, stillRunningDueAt, type ReminderSettings } from "../domain/reminders";
import type { Task, TaskList } from "../domain/task";

/** What the reminders read: the store's state and the settings. */
export interface PaceInputs {
  tasks: TaskList;
  awayQuestion: AwayQuestion | null;
  focusBreak: FocusBreak | null;
  cycles: FocusCycleSettings;
  reminders: ReminderSettings;
  goal: { hours: number } | null;
}

export interface PacerDeps {
  now: () => number;
  setTimeout: (callback: () => void, ms: number) => unknown;
  clearTimeout: (handle: unknown) => void;
  show: (notice: Notice) => void;
  withdraw: (kind: NoticeKind) => void;
  /** Asks the shell to tell when the user has been active that long; null stops it. */
  watchActivity: (minutes: number | null) => void;
  /** The store's operations the notifications' actions take. */
  store: {
    takeBreak: () => void;
    endBreak: () => void;
    toggleTaskRunning: (id: string) => void;
    paceChanged: () => void;
  };
}

/** Longest wait a browser timer holds; a later moment is looked at again then. */
const MAX_WAIT_MS = 2 ** 31 - 1;

const runningTask = (tasks: TaskList): Task | undefined => tasks.find((task) => task.isRunning);

/**
 * Speaks up at the right moments: a focus period's end, a break's end, a
 * timer running long, the daily goal, and activity with no timer running.
 * One timer at a time, set for the next moment that matters, and none when
 * nothing is on. Nothing is said while the away question waits; what fell
 * due meanwhile is said once it is answered.
 */
export class Pacer {
  private inputs: PaceInputs | null = null;
  private timer: unknown = null;
  private watching: number | null = null;
  /** What was last told, so each moment is told once; what had passed before Vorla started is not told. */
  private toldFocusEnd: number | null = null;
  private toldStillRunning: number | null = null;
  private toldGoalDay: string | null = null;
  /** The task the last break was taken from, for "Back to". */
  private breakTask: string | null = null;

  constructor(private readonly deps: PacerDeps) {}

  update(inputs: PaceInputs): void {
    const first = this.inputs === null;
    const before = this.inputs;
    this.inputs = inputs;
    if (first) this.markPassed(inputs);
    const running = runningTask(inputs.tasks);
    if (before && Boolean(runningTask(before.tasks)) !== Boolean(running)) this.withdrawStale(Boolean(running));
    this.syncWatch(inputs, Boolean(running));
    this.check();
  }

  /** The user chose `action` on a notification of `kind`. */
  answer(kind: string, action: string): void {
    const inputs = this.inputs;
    if (!inputs) return;
    const running = runningTask(inputs.tasks);
    const { store } = this.deps;
    if (kind === "focus-end" && action === "take-break") store.takeBreak();
    else if (kind === "break-end" && action === "back" && !running && this.breakTask) {
      store.toggleTaskRunning(this.breakTask);
    } else if (kind === "not-tracking" && action === "start" && !running) {
      const last = lastRunTask(inputs.tasks);
      if (last) store.toggleTaskRunning(last.id);
    } else if (kind === "still-running" && action === "stop" && running) store.toggleTaskRunning(running.id);
  }

  /** The shell says the user has been active this long. */
  activity(activeMinutes: number): void {
    const inputs = this.inputs;
    if (!inputs?.reminders.notTracking || inputs.awayQuestion || runningTask(inputs.tasks)) return;
    this.deps.show(notices.notTrackingNotice(activeMinutes, lastRunTask(inputs.tasks)?.name ?? null));
  }

  stop(): void {
    this.clearTimer();
    if (this.watching !== null) this.deps.watchActivity(null);
    this.watching = null;
  }

  private markPassed(inputs: PaceInputs): void {
    const now = this.deps.now();
    this.toldFocusEnd = cycleAt(inputs.tasks, inputs.cycles, now).endedAt;
    const due = stillRunningDueAt(inputs.tasks, inputs.reminders.stillRunningHours);
    if (due !== null && due <= now) this.toldStillRunning = runningTask(inputs.tasks)?.startedAt ?? null;
    const goal = inputs.goal && goalDueAt(inputs.tasks, todayKey(new Date(now)), inputs.goal.hours, now);
    if (goal !== null && goal !== undefined && goal <= now) this.toldGoalDay = todayKey(new Date(now));
  }

  /** A timer started: the nudges to start one are done; stopped: those about it are. */
  private withdrawStale(running: boolean): void {
    const kinds: NoticeKind[] = running ? ["not-tracking", "break-end"] : ["focus-end", "still-running"];
    for (const kind of kinds) this.deps.withdraw(kind);
  }

  private syncWatch(inputs: PaceInputs, running: boolean): void {
    const want =
      inputs.reminders.notTracking && !running && !inputs.awayQuestion ? inputs.reminders.notTrackingMinutes : null;
    if (want === this.watching) return;
    this.watching = want;
    this.deps.watchActivity(want);
  }

  /** Tells what is due now and waits for the next moment that matters. */
  private check = (): void => {
    this.clearTimer();
    const inputs = this.inputs;
    if (!inputs || inputs.awayQuestion) return;
    const now = this.deps.now();
    const next = [
      this.checkFocus(inputs, now),
      this.checkBreak(inputs, now),
      this.checkStillRunning(inputs, now),
      this.checkGoal(inputs, now),
    ]
      .filter((moment): moment is number => moment !== null)
      .reduce((earliest, moment) => Math.min(earliest, moment), Infinity);
    // Telling may have changed the store, which looked again meanwhile: one timer stays.
    this.clearTimer();
    if (next === Infinity) return;
    this.timer = this.deps.setTimeout(
      () => {
        this.timer = null;
        // The store moves to the next period (and its title) on the dot, even while its clock ticks rarely.
        this.deps.store.paceChanged();
        this.check();
      },
      Math.min(MAX_WAIT_MS, Math.max(0, next - now)),
    );
  };

  private checkFocus(inputs: PaceInputs, now: number): number | null {
    const running = runningTask(inputs.tasks);
    if (!inputs.cycles.enabled || !running) return null;
    const { done, endedAt, endsAt } = cycleAt(inputs.tasks, inputs.cycles, now);
    if (endedAt !== null && endedAt !== this.toldFocusEnd) {
      this.toldFocusEnd = endedAt;
      const { minutes, long } = breakMinutes(inputs.cycles, done);
      this.deps.show(notices.focusEndNotice(running.name, inputs.cycles.focusMinutes, minutes, long));
    }
    return endsAt;
  }

  private checkBreak({ focusBreak, tasks }: PaceInputs, now: number): number | null {
    if (!focusBreak) return null;
    this.breakTask = focusBreak.taskId;
    if (now < focusBreak.to) return focusBreak.to;
    const task = tasks.find((candidate) => candidate.id === focusBreak.taskId);
    if (task) this.deps.show(notices.breakEndNotice(task.name));
    this.deps.store.endBreak();
    return null;
  }

  private checkStillRunning({ tasks, reminders }: PaceInputs, now: number): number | null {
    const running = runningTask(tasks);
    if (!reminders.stillRunning || !running) return null;
    const due = stillRunningDueAt(tasks, reminders.stillRunningHours);
    if (due === null || running.startedAt === this.toldStillRunning) return null;
    if (now < due) return due;
    this.toldStillRunning = running.startedAt;
    this.deps.show(notices.stillRunningNotice(running.name, reminders.stillRunningHours));
    return null;
  }

  private checkGoal({ tasks, reminders, goal }: PaceInputs, now: number): number | null {
    const today = todayKey(new Date(now));
    if (!reminders.goalReached || !goal || this.toldGoalDay === today) return null;
    const due = goalDueAt(tasks, today, goal.hours, now);
    if (due === null || now < due) return due;
    this.toldGoalDay = today;
    this.deps.show(notices.goalReachedNotice(goal.hours));
    return null;
  }

  private clearTimer(): void {
    if (this.timer === null) return;
    this.deps.clearTimeout(this.timer);
    this.timer = null;
  }
}
