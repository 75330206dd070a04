import type { Task } from "./task";

/** A stopped, pending task with the given changes. */
export function makeTask(changes: Partial<Task> & Pick<Task, "id">): Task {
  return {
    name: `Task ${changes.id}`,
    date: "2025-01-05",
    completed: false,
    totalFocusTime: 0,
    isRunning: false,
    startedAt: null,
    focusIntervals: [],
    ...changes,
  };
}

/** Freezes fixtures deeply so that any change made in place throws. */
export function frozen<T>(value: T): T {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) frozen(member);
  }
  return value;
}
