/*
 * Connects the page's show and withdraw commands to the notifier. `showing_` keeps the button ids
 * of each kind on screen, so answer can tell offered choices from stray ones. A show replaces a
 * kind's ids; a withdraw or an accepted answer erases them.
 */
#include "core/notify/notification_commands.hpp"

#include <algorithm>

#include "core/notify/notification.hpp"

namespace vorla {

void NotificationCommands::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("show_notification",
                   at_once([this](const CommandArguments& arguments) { return show(arguments); }));
    dispatcher.add("withdraw_notification", at_once([this](const CommandArguments& arguments) {
                       return withdraw(arguments);
                   }));
}

CommandReply NotificationCommands::show(const CommandArguments& arguments) {
    Notification notification;
    if (auto error = read_notification(arguments, notification)) {
        return CommandReply::failure(std::move(*error));
    }
    // operator[] creates the kind's entry if it is absent. The old ids are cleared because the new
    // notification replaces the last one.
    std::vector<std::string>& ids = showing_[notification.kind];
    ids.clear();
    for (const NotificationAction& action : notification.actions) ids.push_back(action.id);
    deps_.notifier.show(notification);
    return CommandReply::null();
}

CommandReply NotificationCommands::withdraw(const CommandArguments& arguments) {
    std::string kind;
    if (auto error = read_notification_kind(arguments, "withdraw_notification", kind)) {
        return CommandReply::failure(std::move(*error));
    }
    showing_.erase(kind);
    deps_.notifier.withdraw(kind);
    return CommandReply::null();
}

void NotificationCommands::answer(std::string_view kind, std::string_view action) {
    const auto found = showing_.find(kind);
    if (found == showing_.end()) return;
    const bool body = action == kBodyAction;
    // The body is always accepted for a kind that is showing, but a button id must be one that
    // notification offered.
    if (!body && std::ranges::find(found->second, action) == found->second.end()) return;
    // A notification answered is gone from the desktop.
    const std::string script = notification_event_script(kind, action);
    showing_.erase(found);
    // Today's tasks are shown before the page hears the click, and an empty callback is skipped.
    if (body && deps_.show_today) deps_.show_today();
    if (deps_.tell_page) deps_.tell_page(script);
}

} // namespace vorla
