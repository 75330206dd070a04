/*
 * Checks the page's notification arguments into a Notification and builds the strings passed to
 * the desktop or back to the page. read_notification checks kind, title, body and actions in that
 * order and returns the first error message. escape_markup prepares text for a server that reads
 * markup. notification_event_script tells the page which action was chosen.
 */
#include "core/notify/notification.hpp"

#include <algorithm>

#include "core/commands/json_text.hpp"

namespace vorla {
namespace {

// Longer texts than any of the page's, and far shorter than what would choke a desktop's server.
constexpr std::size_t kMaxText = 1000;

std::string invalid(std::string_view key, std::string_view command, std::string_view expected) {
    return "invalid args `" + std::string{key} + "` for command `" + std::string{command} +
           "`: expected " + std::string{expected};
}

// Rejects a missing text and one over 1000 bytes. `may_be_empty` decides whether "" passes, so a
// title needs at least one byte while a body may be empty.
bool short_text(const std::optional<std::string>& text, bool may_be_empty) {
    return text && text->size() <= kMaxText && (may_be_empty || !text->empty());
}

std::optional<std::string> read_actions(const CommandArguments& arguments,
                                        std::vector<NotificationAction>& actions) {
    constexpr std::string_view kCommand = "show_notification";
    bool fits = true;
    // Each element's verdict is kept in `fits`, so a failing element is caught even when `each`
    // itself reports a list.
    const bool list = arguments.each("actions", [&](const CommandArguments& element) {
        std::optional<std::string> id = element.text("id");
        std::optional<std::string> label = element.text("label");
        // Short-circuiting reads `*id` only after short_text has proved it present. An element
        // fits only while fewer than 3 are kept, its texts hold 1 to 1000 bytes, and its id is
        // neither "default" nor a repeat.
        fits = actions.size() < kMaxNotificationActions && short_text(id, false) &&
               short_text(label, false) && *id != kBodyAction &&
               std::ranges::none_of(actions, [&](const auto& a) { return a.id == *id; });
        if (fits) actions.push_back({std::move(*id), std::move(*label)});
        return fits;
    });
    if (list && fits) return std::nullopt;
    return invalid("actions", kCommand,
                   "a list of at most 3 {id, label} with texts, each id once and not \"default\"");
}

} // namespace

std::optional<std::string> read_notification_kind(const CommandArguments& arguments,
                                                  std::string_view command, std::string& kind) {
    std::optional<std::string> text = arguments.text("kind");
    if (!text || std::ranges::find(kNotificationKinds, *text) == kNotificationKinds.end()) {
        return invalid("kind", command,
                       "one of focus-end, break-end, not-tracking, still-running, goal-reached");
    }
    kind = std::move(*text);
    return std::nullopt;
}

std::optional<std::string> read_notification(const CommandArguments& arguments,
                                             Notification& notification) {
    constexpr std::string_view kCommand = "show_notification";
    // Fills a local copy and moves it out only at the end, so a rejected call leaves the caller's
    // value untouched.
    Notification read;
    if (auto error = read_notification_kind(arguments, kCommand, read.kind)) return error;
    std::optional<std::string> title = arguments.text("title");
    if (!short_text(title, false)) return invalid("title", kCommand, "a text of 1 to 1000 bytes");
    std::optional<std::string> body = arguments.text("body");
    if (!short_text(body, true)) return invalid("body", kCommand, "a text of up to 1000 bytes");
    if (auto error = read_actions(arguments, read.actions)) return error;
    read.title = std::move(*title);
    read.body = std::move(*body);
    notification = std::move(read);
    return std::nullopt;
}

// Each of the five characters becomes its entity and every other byte is copied as is: "a<b & c"
// becomes "a&lt;b &amp; c".
std::string escape_markup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

// Both values go through json_string, so quotes inside them cannot end the script's string
// literals.
std::string notification_event_script(std::string_view kind, std::string_view action) {
    return "window.dispatchEvent(new CustomEvent(\"vorla-notification\", {detail: {kind: " +
           json_string(kind) + ", action: " + json_string(action) + "}}));";
}

} // namespace vorla
