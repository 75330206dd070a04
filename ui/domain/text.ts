// Unicode White_Space (no-break space and U+0085 included) plus the BOM,
// which String.prototype.trim also strips.
const SPACE = /[\p{White_Space}\uFEFF]/u;

/**
 * Strips leading and trailing white space and line breaks. A scan rather
 * than a /\s+$/ replace, which backtracks quadratically on long pasted runs
 * of spaces.
 */
export function trimName(name: string): string {
  let start = 0;
  let end = name.length;
  while (start < end && SPACE.test(name.charAt(start))) start += 1;
  while (end > start && SPACE.test(name.charAt(end - 1))) end -= 1;
  return name.slice(start, end);
}

/** Case-insensitive name equality with the locale-independent lower-case mapping. */
export function sameName(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}
