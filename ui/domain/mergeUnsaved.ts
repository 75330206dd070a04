import type { Task, TaskList } from "./task";

/**
 * The other window's list with this window's unsaved changes kept on top.
 * `base` is the list storage last held as far as this window knows; every
 * record of `mine` that differs from it (changed or added) replaces the other
 * window's record of that id or joins the end, and tasks deleted here since go.
 * Tasks only the other window has stay. Hands back `theirs` itself when
 * nothing here is unsaved.
 */
export function mergeUnsaved(mine: TaskList, theirs: TaskList, base: TaskList): TaskList {
  const baseById = new Map(base.map((task) => [task.id, task]));
  const mineIds = new Set(mine.map((task) => task.id));
  // Records are never changed in place, so a changed task is another object.
  const changed = new Map<string, Task>();
  for (const task of mine) {
    if (baseById.get(task.id) !== task) changed.set(task.id, task);
  }
  const deleted = new Set(base.filter((task) => !mineIds.has(task.id)).map((task) => task.id));
  if (changed.size === 0 && deleted.size === 0) return theirs;

  const theirIds = new Set(theirs.map((task) => task.id));
  const kept = theirs.filter((task) => !deleted.has(task.id)).map((task) => changed.get(task.id) ?? task);
  const added = [...changed.values()].filter((task) => !theirIds.has(task.id));
  return [...kept, ...added];
}
