/**
 * Milliseconds from `now` to the first moment of the next local calendar
 * day. Stepping the date rather than adding 24 hours keeps it right on days
 * that DST makes 23 or 25 hours long.
 */
export function msUntilNextDay(now: Date): number {
  const next = new Date(now.getTime());
  next.setHours(0, 0, 0, 0);
  next.setDate(next.getDate() + 1);
  // Where a DST change skips midnight, setHours lands on the first real moment.
  next.setHours(0, 0, 0, 0);
  return Math.max(0, next.getTime() - now.getTime());
}
