// The one module that talks to the native shell. The shell registers a
// message handler with replies: postMessage returns a promise that resolves
// with the command's value or rejects with its error.

import type { JournalName } from "./journal";
import type { Notice, NoticeKind } from "../domain/notices";
import type { Backup } from "./transferPort";
import type { TaskStatusReport } from "../domain/taskStatus";
import type { SyncReadReply, SyncSettings } from "./syncPort";

type NoArgs = Record<string, never>;

/**
 * Every command the shell answers: its arguments and the value it resolves
 * with. The shell lists the same names (store/commands.test.ts holds the two
 * side by side), and argument errors reject with a message naming the key.
 */
export interface Commands {
  /** The tray title; the clock's parts, when sent, let the shell step the running time by itself. */
  update_menu_bar_title: {
    args: {
      title: string;
      clockPrefix?: string;
      clockSecondsBefore?: number;
      clockStartedAt?: number;
      clockPhase?: number;
      /** Text after the clock: " left" after a countdown, then the goal's line on a line of its own. */
      clockSuffix?: string;
      /** Counts down to this moment (epoch milliseconds) instead of counting up. */
      clockCountdownTo?: number;
    };
    reply: null;
  };
  close_popup_window: { args: NoArgs; reply: null };
  open_main_window: { args: NoArgs; reply: null };
  quit_app: { args: NoArgs; reply: null };
  /** Whether the copy of this revision (or a newer one) reached the disk. */
  write_journal: { args: { name: JournalName; revision: number; text: string }; reply: boolean };
  /** The copy's text, or null when there is none. */
  read_journal: { args: { name: JournalName }; reply: string | null };
  /** null when the user cancelled the save dialog. */
  save_export: { args: { suggestedName: string; text: string; kind: "csv" | "json" }; reply: { path: string } | null };
  /** null when the user cancelled the open dialog. */
  open_import: { args: NoArgs; reply: { name: string; text: string } | null };
  /** Newest first. */
  list_backups: { args: NoArgs; reply: Backup[] };
  read_backup: { args: { name: string }; reply: string };
  set_away_watch: { args: { watch: true; thresholdSeconds: number } | { watch: false }; reply: null };
  /** A desktop notification; a new one of a kind replaces the last of that kind. */
  show_notification: { args: Notice; reply: null };
  withdraw_notification: { args: { kind: NoticeKind }; reply: null };
  /** Tell the page ("vorla-activity") once the user has been active this many minutes; null stops it. */
  watch_activity: { args: { minutes: number | null }; reply: null };
  /** Whether the desktop reports how long the user has been inactive (sleep and lock are noticed anyway). */
  read_idle_support: { args: NoArgs; reply: boolean };
  /** The status the shell answers scripts and bars with; sent when it changes. */
  publish_status: { args: TaskStatusReport; reply: null };
  /** The outcome of a "vorla-action" the shell asked for with an id. */
  answer_action: { args: { id: number; ok: boolean; error?: string }; reply: null };
  /** The header menu's global shortcuts switch; off until the user turns it on. */
  set_global_shortcuts: { args: { on: boolean }; reply: null };
  /**
   * Whether the desktop lets Vorla have global shortcuts. `keys` names the keys where Vorla
   * chose them; it is null where the desktop lets the user pick them (or offers none).
   */
  read_shortcut_support: { args: NoArgs; reply: { available: boolean; keys: ShortcutKeys | null } };
  /** The sync folder, this device's id and its name. */
  sync_settings: { args: NoArgs; reply: SyncSettings };
  /** The native folder chooser; null when the user cancelled it. */
  sync_choose_folder: { args: NoArgs; reply: SyncSettings | null };
  /** Forgets the folder; its files stay where they are. */
  sync_stop: { args: NoArgs; reply: SyncSettings };
  sync_set_device_name: { args: { name: string }; reply: SyncSettings };
  /** Every file name under the folder's Vorla/, with the texts of those not in `have`. */
  sync_read: { args: { have: string[] }; reply: SyncReadReply };
  /** Writes a file of this device's own folder whole and atomically. */
  sync_write: { args: { path: string; text: string }; reply: null };
  /** Removes a file of this device's own folder. */
  sync_remove: { args: { path: string }; reply: null };
}

/** The keys of each global shortcut, as the menu shows them ("Super+Alt+T"). */
export interface ShortcutKeys {
  "toggle-timer": string;
  "show-today": string;
}

export type CommandName = keyof Commands;
export type CommandArgs<K extends CommandName> = Commands[K]["args"];
export type CommandReply<K extends CommandName> = Commands[K]["reply"];

interface NativeBridge {
  postMessage(message: { command: CommandName; args: object }): Promise<unknown>;
}

function bridge(): NativeBridge | undefined {
  const handlers = (window as { webkit?: { messageHandlers?: { vorla?: NativeBridge } } }).webkit?.messageHandlers;
  return handlers?.vorla;
}

/**
 * Sends a native command; rejects where there is no native side (a plain browser).
 * Commands without arguments may leave them out. The reply is what the shell
 * promises to send; callers still check what they rely on, as it crosses a process.
 */
export function invoke<K extends CommandName>(
  command: K,
  ...[args]: CommandArgs<K> extends NoArgs ? [args?: NoArgs] : [args: CommandArgs<K>]
): Promise<CommandReply<K>> {
  try {
    const target = bridge();
    if (!target) return Promise.reject(new Error("no native shell"));
    return Promise.resolve(target.postMessage({ command, args: args ?? {} })) as Promise<CommandReply<K>>;
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Whether a native shell answers commands here; a plain browser has none. */
export function hasNativeShell(): boolean {
  try {
    return bridge() !== undefined;
  } catch {
    return false;
  }
}
