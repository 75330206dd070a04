/** The two operations the app needs of the page's persistent key-value storage. */
export interface KeyValueStorage {
  /** The stored text, or null when the key is absent. May throw. */
  getItem(key: string): string | null;
  /** Stores the text; throws when storage is full or unavailable. */
  setItem(key: string, value: string): void;
}

// Reaching window.localStorage can itself throw (storage disabled or denied),
// so it is looked up on every call and the caller's try covers it.
function localStorageArea(): Storage {
  return window.localStorage;
}

/** The web view's localStorage. One shared object, so it can key per-storage state. */
export const browserStorage: KeyValueStorage = {
  getItem: (key) => localStorageArea().getItem(key),
  setItem: (key, value) => localStorageArea().setItem(key, value),
};
