/** Another device's timer running a task here: which task, and the device's name. */
export interface RunningOn {
  readonly taskId: string;
  readonly deviceName: string;
}

/** Where the main window's sync tells the popup whose timer runs; "null" while it is this device's or none. */
export const RUNNING_ON_KEY = "vorla-sync-running-on";

export function encodeRunningOn(value: RunningOn | null): string {
  return JSON.stringify(value && { taskId: value.taskId, deviceName: value.deviceName });
}

/** The stored value, or null for anything else. */
export function parseRunningOn(text: string | null): RunningOn | null {
  try {
    const value: unknown = text === null ? null : JSON.parse(text);
    if (typeof value !== "object" || value === null) return null;
    const { taskId, deviceName } = value as Record<string, unknown>;
    return typeof taskId === "string" && typeof deviceName === "string" ? { taskId, deviceName } : null;
  } catch {
    return null;
  }
}

export const sameRunningOn = (a: RunningOn | null, b: RunningOn | null): boolean =>
  a === b || (a !== null && b !== null && a.taskId === b.taskId && a.deviceName === b.deviceName);
