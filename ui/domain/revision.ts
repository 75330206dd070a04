/** A count of writes, as the task list's and the theme's stored copies carry it. */
export function isRevision(value: unknown): value is number {
  return typeof value === "number" && Number.isSafeInteger(value) && value >= 0;
}
