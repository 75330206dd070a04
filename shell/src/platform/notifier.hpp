#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorla {

struct NotificationAction {
    std::string id;
    std::string label;
    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// One desktop notification; `kind` says which one it replaces.
struct Notification {
    std::string kind;
    std::string title;
    std::string body;
    std::vector<NotificationAction> actions; // buttons, in order
    friend bool operator==(const Notification&, const Notification&) = default;
};

// The desktop's notifications, with Vorla's name and icon. A click on a
// button or on the body comes back through whoever set the notifier up.
class Notifier {
public:
    virtual ~Notifier() = default;

    // Shows it in place of the last one of its kind, if that still shows.
    virtual void show(const Notification& notification) = 0;
    // Takes the one of this kind away, if it shows.
    virtual void withdraw(std::string_view kind) = 0;
};

} // namespace vorla
