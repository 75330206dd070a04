// Test tasks for the unit tests and the page tests alike. Plain JavaScript, so
// that the page tests (run by Node without a TypeScript step) can load it too;
// the types are in testTasks.d.mts.

/** A stopped, pending task with the given changes. */
export function makeTask(changes) {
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
export function frozen(value) {
  if (typeof value === "object" && value !== null && !Object.isFrozen(value)) {
    Object.freeze(value);
    for (const member of Object.values(value)) frozen(member);
  }
  return value;
}
