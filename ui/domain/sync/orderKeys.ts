/**
 * Order keys: strings that sort in ASCII order, with room for a new key
 * between any two, so a reorder changes one task's key and never the others'.
 * Keys never end in the lowest digit, which keeps room below every key.
 */
const DIGITS = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
const BASE = DIGITS.length;

function digitAt(key: string | null, index: number, past: number): number {
  if (key === null || index >= key.length) return past;
  const digit = DIGITS.indexOf(key.charAt(index));
  return digit < 0 ? past : digit;
}

/**
 * A key sorting after `before` and before `after`; null stands for either end.
 * Neighbours out of order (two devices gave tasks the same key) give a key
 * just after `before`.
 */
export function keyBetween(before: string | null, after: string | null): string {
  if (before !== null && after !== null && before >= after) return keyBetween(before, null);
  let prefix = "";
  let upper = after;
  for (let i = 0; ; i++) {
    const low = digitAt(before, i, 0);
    const high = digitAt(upper, i, BASE);
    if (high - low > 1) return prefix + DIGITS.charAt(Math.floor((low + high) / 2));
    prefix += DIGITS.charAt(low);
    // From here on anything above `before` stays below `upper`.
    if (high - low === 1) upper = null;
  }
}

/** `count` keys in ascending order, evenly spread and all of one short length. */
export function spreadKeys(count: number): string[] {
  let width = 1;
  while (BASE ** width <= count + 1) width++;
  const step = Math.floor(BASE ** width / (count + 1));
  const keys: string[] = [];
  for (let i = 1; i <= count; i++) {
    let value = i * step;
    let key = "";
    for (let d = 0; d < width; d++) {
      key = DIGITS.charAt(value % BASE) + key;
      value = Math.floor(value / BASE);
    }
    keys.push(key.replace(/0+$/, "") || DIGITS.charAt(1));
  }
  return keys;
}
