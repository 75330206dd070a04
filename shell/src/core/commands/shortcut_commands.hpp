#pragma once

#include <functional>

#include "core/commands/dispatcher.hpp"
#include "core/shortcuts/shortcuts.hpp"

namespace vorla {

// The page's `set_global_shortcuts` command: `{on: true|false}`, the header
// menu's switch. Bad arguments answer an error and change nothing.
CommandHandler global_shortcuts_command(std::function<void(bool on)> set_on);

// The page's `read_shortcut_support` command: how the desktop lets Vorla have
// global shortcuts (see shortcut_support_json), once `find` has asked it.
Command shortcut_support_command(std::function<void(std::function<void(ShortcutWay)>)> find);

} // namespace vorla
