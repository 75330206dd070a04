import { hasNativeShell, invoke } from "./invoke";

/** What the shell keeps about syncing: the folder chosen, this device's id and its name. */
export interface SyncSettings {
  readonly folder: string | null;
  readonly deviceId: string | null;
  readonly deviceName: string;
}

export type SyncReadReply =
  | { readonly ok: true; readonly names: string[]; readonly files: { path: string; text: string }[] }
  | { readonly ok: false; readonly reason: string };

/** Why the shell called: files under the folder changed, or its settings did. */
export type SyncEventReason = "changed" | "settings";

/**
 * The shell's side of syncing: it owns the folder (choosing it, reading,
 * writing atomically, watching); the page owns what the files mean. Paths are
 * relative to the folder's `Vorla/`. Failures reject with a message for the user.
 */
export interface SyncPort {
  readonly available: boolean;
  settings(): Promise<SyncSettings>;
  /** null when the user cancelled the chooser. */
  chooseFolder(): Promise<SyncSettings | null>;
  stop(): Promise<SyncSettings>;
  setDeviceName(name: string): Promise<SyncSettings>;
  /** Every name, with the texts of those not in `have`. */
  read(have: readonly string[]): Promise<SyncReadReply>;
  write(path: string, text: string): Promise<void>;
  remove(path: string): Promise<void>;
  /** Hears the shell's "vorla-sync" events; returns the way to stop. */
  listen(listener: (reason: SyncEventReason) => void): () => void;
}

export const SYNC_EVENT = "vorla-sync";

function isObject(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null;
}

function asSettings(value: unknown): SyncSettings {
  if (!isObject(value) || typeof value.deviceName !== "string") throw new Error("The sync settings could not be read.");
  const text = (key: string) => (typeof value[key] === "string" ? (value[key] as string) : null);
  return { folder: text("folder"), deviceId: text("deviceId"), deviceName: value.deviceName };
}

function asReadReply(value: unknown): SyncReadReply {
  if (isObject(value) && value.ok === false) {
    return { ok: false, reason: typeof value.reason === "string" ? value.reason : "The sync folder cannot be read" };
  }
  if (!isObject(value) || !Array.isArray(value.names) || !Array.isArray(value.files)) {
    throw new Error("The sync folder's listing could not be read.");
  }
  const names = value.names.filter((name): name is string => typeof name === "string");
  const files = value.files.filter(
    (file): file is { path: string; text: string } =>
      isObject(file) && typeof file.path === "string" && typeof file.text === "string",
  );
  return { ok: true, names, files };
}

export const nativeSync: SyncPort = {
  get available() {
    return hasNativeShell();
  },
  settings: () => invoke("sync_settings").then(asSettings),
  chooseFolder: () => invoke("sync_choose_folder").then((value) => (value === null ? null : asSettings(value))),
  stop: () => invoke("sync_stop").then(asSettings),
  setDeviceName: (name) => invoke("sync_set_device_name", { name }).then(asSettings),
  read: (have) => invoke("sync_read", { have: [...have] }).then(asReadReply),
  write: (path, text) => invoke("sync_write", { path, text }).then(() => undefined),
  remove: (path) => invoke("sync_remove", { path }).then(() => undefined),
  listen(listener) {
    const onEvent = (event: Event) => {
      const reason = (event as CustomEvent<{ reason?: unknown }>).detail?.reason;
      if (reason === "changed" || reason === "settings") listener(reason);
    };
    window.addEventListener(SYNC_EVENT, onEvent);
    return () => window.removeEventListener(SYNC_EVENT, onEvent);
  },
};
