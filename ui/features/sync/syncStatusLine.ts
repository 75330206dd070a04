import type { SyncStatus } from "../../state/syncSession";

const MINUTE = 60_000;

function ago(ms: number): string {
  if (ms < MINUTE) return "just now";
  const minutes = Math.floor(ms / MINUTE);
  if (minutes < 60) return minutes === 1 ? "a minute ago" : `${minutes} minutes ago`;
  const hours = Math.floor(minutes / 60);
  return hours === 1 ? "an hour ago" : `${hours} hours ago`;
}

/** The menu's line about the folder: "Synced just now · 3 devices", or why it cannot sync. */
export function syncStatusLine(status: SyncStatus, nowMs: number): string {
  if (status.problem) return status.problem;
  if (status.syncedAt === null) return "Syncing\u2026";
  const devices = status.devices === 1 ? "1 device" : `${status.devices} devices`;
  return `Synced ${ago(Math.max(0, nowMs - status.syncedAt))} \u00B7 ${devices}`;
}
