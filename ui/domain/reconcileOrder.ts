import type { Task, TaskList } from "./task";

/**
 * A new order for `pending` as a view asked for it, made safe against a
 * list that changed meanwhile (the other window added, renamed or checked
 * off a task during a drag): the current records are used, tasks no longer
 * pending are left out, and pending tasks the view did not know of keep
 * their place at the end instead of being dropped.
 */
export function reconcilePendingOrder(pending: TaskList, newOrder: readonly Task[]): Task[] {
  const current = new Map(pending.map((task) => [task.id, task]));
  const ordered: Task[] = [];
  for (const task of newOrder) {
    const record = current.get(task.id);
    if (record) {
      ordered.push(record);
      current.delete(task.id);
    }
  }
  return [...ordered, ...current.values()];
}
