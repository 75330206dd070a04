import { useCallback, useEffect, useState } from "react";
import type { KeyValueStorage } from "../platform/storage";

/**
 * Calls `heard` when the other window writes `key`, with the text it wrote,
 * or with null when it removed the key or cleared the whole storage.
 */
export function useStorageNotice(key: string, heard: (text: string | null) => void): void {
  useEffect(() => {
    const onStorage = (event: StorageEvent) => {
      if (event.key === null) heard(null);
      else if (event.key === key) heard(event.newValue);
    };
    window.addEventListener("storage", onStorage);
    return () => window.removeEventListener("storage", onStorage);
  }, [key, heard]);
}

/**
 * A value this window keeps in storage under `key`: read at first, and read
 * again whenever the other window changes it (and, with `onFocus`, whenever
 * this window gains focus). A storage that cannot be read gives `fallback`.
 * The setter changes this window's value only; storing it is the caller's.
 */
export function useStoredValue<T>(
  storage: KeyValueStorage,
  key: string,
  parse: (text: string | null) => T,
  fallback: T,
  { onFocus = false } = {},
): [T, (value: T) => void] {
  const read = useCallback(() => {
    try {
      return parse(storage.getItem(key));
    } catch {
      return fallback;
    }
  }, [storage, key, parse, fallback]);
  const [value, setValue] = useState(read);
  const reread = useCallback(() => setValue(read()), [read]);
  useStorageNotice(key, reread);

  useEffect(() => {
    if (!onFocus) return;
    window.addEventListener("focus", reread);
    return () => window.removeEventListener("focus", reread);
  }, [onFocus, reread]);

  return [value, setValue];
}
