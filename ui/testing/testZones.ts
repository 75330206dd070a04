import { afterAll, beforeAll } from "vitest";

/**
 * Zones the date logic is checked in: DST at 02:00/03:00 (Berlin, New York),
 * none (UTC), a half-hour offset (Kolkata), and Sao Paulo, whose DST used to
 * start at midnight so that some days had no 00:00.
 */
export const ZONES = [
  { zone: "Europe/Berlin", januaryOffset: -60 },
  { zone: "America/New_York", januaryOffset: 300 },
  { zone: "UTC", januaryOffset: 0 },
  { zone: "Asia/Kolkata", januaryOffset: -330 },
  { zone: "America/Sao_Paulo", januaryOffset: 180 },
];

/**
 * Switches the process's local time zone for the enclosing describe block.
 * Node applies a TZ change at once in a child process (vitest's default forks
 * pool) but not in a worker thread, so the switch is checked, never assumed.
 */
export function useZone({ zone, januaryOffset }: { zone: string; januaryOffset: number }): void {
  let previous: string | undefined;
  beforeAll(() => {
    previous = process.env.TZ;
    process.env.TZ = zone;
    const offset = new Date(2025, 0, 1).getTimezoneOffset();
    if (offset !== januaryOffset) {
      throw new Error(`Local time did not switch to ${zone} (offset ${offset}); run these tests in the forks pool`);
    }
  });
  afterAll(() => {
    if (previous === undefined) delete process.env.TZ;
    else process.env.TZ = previous;
  });
}

/** Every calendar day from the first to the last year, as [DateKey, year, monthIndex, day], computed without local time. */
export function calendarDays(firstYear: number, lastYear: number): Array<[string, number, number, number]> {
  const days: Array<[string, number, number, number]> = [];
  const end = Date.UTC(lastYear + 1, 0, 1);
  for (let t = Date.UTC(firstYear, 0, 1); t < end; t += 86_400_000) {
    const d = new Date(t);
    const key = `${d.getUTCFullYear()}-${String(d.getUTCMonth() + 1).padStart(2, "0")}-${String(d.getUTCDate()).padStart(2, "0")}`;
    days.push([key, d.getUTCFullYear(), d.getUTCMonth(), d.getUTCDate()]);
  }
  return days;
}
