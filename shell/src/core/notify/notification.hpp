#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/commands/command.hpp"
#include "platform/notifier.hpp"

namespace vorla {

// What the page may notify about; one notification of each kind shows at a
// time, a new one replacing the last.
inline constexpr auto kNotificationKinds = std::to_array<std::string_view>(
    {"focus-end", "break-end", "not-tracking", "still-running", "goal-reached"});

// The page hears this action when the notification's body is clicked, so no
// button may take its id.
inline constexpr std::string_view kBodyAction = "default";

// Desktops show a few buttons at most; more would be cut without a word.
inline constexpr std::size_t kMaxNotificationActions = 3;

// Reads the `show_notification` arguments {kind, title, body, actions:
// [{id, label}]} into `notification`: the error the page's call rejects with,
// or nothing when they hold.
std::optional<std::string> read_notification(const CommandArguments& arguments,
                                             Notification& notification);

// Reads `kind` for `command` the same way.
std::optional<std::string> read_notification_kind(const CommandArguments& arguments,
                                                  std::string_view command, std::string& kind);

// `text` for a server that reads markup: what Pango would take for tags or
// entities escaped, so that it shows as typed.
std::string escape_markup(std::string_view text);

// A script that dispatches "vorla-notification" on the main page's window,
// with `detail` = {kind, action}: a button's id, or "default" for the body.
std::string notification_event_script(std::string_view kind, std::string_view action);

} // namespace vorla
