import { taskStatus, type TaskStatusReport } from "../domain/taskStatus";
import type { DateKey, TaskList } from "../domain/task";

/** Publishes the status to the shell when it changes, and only then. */
export class StatusSender {
  private sentKey: string | null = null;

  constructor(private readonly send: (status: TaskStatusReport) => void) {}

  update(tasks: TaskList, today: DateKey): void {
    const status = taskStatus(tasks, today);
    const key = JSON.stringify(status);
    if (key === this.sentKey) return;
    this.sentKey = key;
    this.send(status);
  }
}
