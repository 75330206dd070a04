#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/dispatcher.hpp"
#include "platform/notifier.hpp"

namespace vorla {

struct NotificationDeps {
    Notifier& notifier;
    // Today's tasks where the user looks for them: the popup beside the tray
    // icon, or the main window where no tray shows.
    std::function<void()> show_today;
    // Runs a script in the main window's page.
    std::function<void(const std::string& script)> tell_page;
};

// The page's `show_notification` {kind, title, body, actions} and
// `withdraw_notification` {kind}, both answering null (bad arguments answer
// an error and show nothing), and the user's answers to what they showed.
class NotificationCommands {
public:
    explicit NotificationCommands(NotificationDeps deps) : deps_{std::move(deps)} {}

    void register_with(CommandDispatcher& dispatcher);

    // The user chose `action` (kBodyAction for the body) on the notification of
    // `kind`: the page hears it as "vorla-notification", after a click on the
    // body has shown today's tasks. Anything but what the showing notification
    // offered is ignored: any program on the session bus may send this.
    void answer(std::string_view kind, std::string_view action);

private:
    CommandReply show(const CommandArguments& arguments);
    CommandReply withdraw(const CommandArguments& arguments);

    NotificationDeps deps_;
    // The button ids of each kind that shows.
    std::map<std::string, std::vector<std::string>, std::less<>> showing_;
};

} // namespace vorla
