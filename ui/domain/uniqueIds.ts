import type { NewId } from "./ids";
import type { Task, TaskList } from "./task";

/**
 * The list with every later task that repeats an earlier task's id given a
 * fresh id, so that each row acts on its own task. Hands back the very list
 * when every id is already unique.
 */
export function withUniqueIds(tasks: TaskList, newId: NewId): TaskList {
  const seen = new Set<string>();
  let repaired: Task[] | null = null;
  tasks.forEach((task, index) => {
    if (!seen.has(task.id)) {
      seen.add(task.id);
      return;
    }
    repaired ??= tasks.slice();
    let id = newId();
    // A fresh id must not meet a later task's id either.
    while (seen.has(id) || tasks.some((other) => other.id === id)) id = newId();
    seen.add(id);
    repaired[index] = { ...task, id };
  });
  return repaired ?? tasks;
}
