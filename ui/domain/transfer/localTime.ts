function pad(value: number, width = 2): string {
  return String(value).padStart(width, "0");
}

/**
 * A moment as local time in ISO 8601 with the zone's offset at that moment,
 * to the second, e.g. 2026-12-13T09:05:00+01:00. Spreadsheets and scripts
 * read it without guessing the zone.
 */
export function localIsoTime(ms: number): string {
  const date = new Date(Math.floor(ms / 1000) * 1000);
  const offset = -date.getTimezoneOffset();
  const sign = offset < 0 ? "-" : "+";
  const abs = Math.abs(offset);
  const day = `${pad(date.getFullYear(), 4)}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
  const time = `${pad(date.getHours())}:${pad(date.getMinutes())}:${pad(date.getSeconds())}`;
  return `${day}T${time}${sign}${pad(Math.floor(abs / 60))}:${pad(abs % 60)}`;
}
