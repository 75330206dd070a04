import { readFileSync } from "node:fs";
import { expect, it } from "vitest";
import type { CommandName } from "./invoke";

// Each name of the page's command map, exactly once: the type check fails on a
// name missing here or one the map does not hold.
const pageNames = Object.keys({
  update_menu_bar_title: true,
  close_popup_window: true,
  open_main_window: true,
  quit_app: true,
  write_journal: true,
  read_journal: true,
  save_export: true,
  open_import: true,
  list_backups: true,
  read_backup: true,
  set_away_watch: true,
  read_idle_support: true,
  show_notification: true,
  withdraw_notification: true,
  watch_activity: true,
  publish_status: true,
  answer_action: true,
  set_global_shortcuts: true,
  read_shortcut_support: true,
  sync_settings: true,
  sync_choose_folder: true,
  sync_stop: true,
  sync_set_device_name: true,
  sync_read: true,
  sync_write: true,
  sync_remove: true,
} satisfies Record<CommandName, true>);

/** The shell's list of command names; it registers no command under any other. */
function shellNames(): string[] {
  const source = readFileSync(new URL("../../shell/src/core/commands/command_names.hpp", import.meta.url), "utf8");
  const list = /kCommandNames\b[^{]*\{([^}]*)\}/.exec(source);
  if (!list) throw new Error("kCommandNames not found in command_names.hpp");
  return [...list[1].matchAll(/"([^"]*)"/g)].map((match) => match[1]);
}

it("the page sends exactly the commands the shell registers", () => {
  const shell = shellNames();
  expect(shell.length).toBeGreaterThan(0);
  expect(new Set(shell).size).toBe(shell.length);
  expect([...pageNames].sort()).toEqual([...shell].sort());
});
