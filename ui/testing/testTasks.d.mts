import type { Task } from "../domain/task";

export function makeTask(changes: Partial<Task> & Pick<Task, "id">): Task;
export function frozen<T>(value: T): T;
