/**
 * A 64-bit checksum of a text as 16 hex digits: two 32-bit FNV-1a lanes with
 * different seeds over its UTF-16 code units. It catches files a sync tool
 * has not finished writing; it is no defence against anyone forging them.
 */
export function checksum(text: string): string {
  let low = 0x811c9dc5;
  let high = 0x01000193 ^ 0x9e3779b9;
  for (let i = 0; i < text.length; i++) {
    const unit = text.charCodeAt(i);
    low = Math.imul(low ^ unit, 0x01000193);
    high = Math.imul(high ^ unit ^ (low >>> 16), 0x01000193);
  }
  const hex = (value: number) => (value >>> 0).toString(16).padStart(8, "0");
  return hex(high) + hex(low);
}
