// Exports go to spreadsheets: a cell that starts like a formula would run as
// one there. These are the leading characters spreadsheets treat as formulas
// (and the tab and carriage return that hide one).
const FORMULA_START = /^[=+\-@\t\r]/;

/** The cell's text with a leading apostrophe when it would open as a formula. */
export function neutralise(value: string): string {
  return FORMULA_START.test(value) ? `'${value}` : value;
}

/** One cell as RFC 4180 writes it: quoted (quotes doubled) when it holds a comma, quote or line break. */
export function quoteCell(value: string): string {
  return /[",\r\n]/.test(value) ? `"${value.replaceAll('"', '""')}"` : value;
}

/** A whole CSV text: a header and rows, every cell neutralised and quoted, lines ended by CRLF. */
export function csvText(header: readonly string[], rows: ReadonlyArray<readonly string[]>): string {
  return [header, ...rows].map((row) => row.map((cell) => quoteCell(neutralise(cell))).join(",") + "\r\n").join("");
}
