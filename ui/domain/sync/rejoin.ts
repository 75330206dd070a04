import type { FocusInterval, Task, TaskList } from "../task";

const FIELDS = ["name", "date", "completed"] as const;

const sameInterval = (a: FocusInterval, b: FocusInterval) => a.start === b.start && a.end === b.end;

const without = (list: readonly FocusInterval[], gone: readonly FocusInterval[]) =>
  list.filter((interval) => !gone.some((other) => sameInterval(other, interval)));

const sameTimer = (a: Task, b: Task) => a.isRunning === b.isRunning && a.startedAt === b.startedAt;

function editedHere(here: Task, base: Task): boolean {
  return (
    FIELDS.some((field) => here[field] !== base[field]) ||
    !sameTimer(here, base) ||
    here.focusIntervals.length !== base.focusIntervals.length ||
    without(here.focusIntervals, base.focusIntervals).length > 0
  );
}

/**
 * The folder's task with what was changed here since `base` laid over it:
 * stretches from both, less those removed or shortened here meanwhile.
 */
function overlay(folder: Task, here: Task, base: Task): Task {
  const task: { -readonly [K in keyof Task]: Task[K] } = { ...folder };
  for (const field of FIELDS) if (here[field] !== base[field]) Object.assign(task, { [field]: here[field] });
  if (!sameTimer(here, base)) Object.assign(task, { isRunning: here.isRunning, startedAt: here.startedAt });
  const onlyHere = without(here.focusIntervals, folder.focusIntervals);
  const removedHere = without(base.focusIntervals, here.focusIntervals);
  task.focusIntervals = [...without(folder.focusIntervals, removedHere), ...onlyHere];
  return task;
}

/** Whether the tasks both lists have stand in another order here than in `base`. */
function reorderedHere(here: TaskList, base: TaskList): boolean {
  const order = (list: TaskList, other: TaskList) => {
    const ids = new Set(other.map((task) => task.id));
    return list.filter((task) => ids.has(task.id)).map((task) => task.id);
  };
  const mine = order(here, base);
  return order(base, here).some((id, i) => id !== mine[i]);
}

/**
 * The list this device would show had sync stayed on while it was off: the
 * folder's merged list with the edits made here since `base` (this device's
 * list when it left the folder) laid over it. Recorded as changes from the merged
 * list, the edits here go in as new changes and what other devices did
 * meanwhile stays. Without a base, tasks both lists have are taken as
 * unchanged here; nothing only here is ever dropped. A list reordered here
 * keeps this device's order, as any other field changed here does.
 */
export function rejoinedList(folder: TaskList, here: TaskList, base: TaskList | null): TaskList {
  const inFolder = new Set(folder.map((task) => task.id));
  const mine = new Map(here.map((task) => [task.id, task]));
  const before = new Map((base ?? here.filter((task) => inFolder.has(task.id))).map((task) => [task.id, task]));
  const list: Task[] = [];
  for (const task of folder) {
    const own = mine.get(task.id);
    const was = before.get(task.id);
    // Gone here but known before: deleted here. Never known here: added elsewhere.
    if (own) list.push(was ? overlay(task, own, was) : task);
    else if (!was) list.push(task);
  }
  for (const own of here) {
    if (inFolder.has(own.id)) continue;
    const was = before.get(own.id);
    // Deleted elsewhere stays deleted unless it was changed here since.
    if (!was || editedHere(own, was)) list.push(own);
  }
  if (!base || !reorderedHere(here, base)) return list;
  const position = new Map(here.map((task, i) => [task.id, i]));
  const at = (task: Task) => position.get(task.id) ?? here.length;
  return list.toSorted((a, b) => at(a) - at(b));
}
