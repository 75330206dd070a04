#pragma once

#include <gio/gio.h>

#include <functional>
#include <string_view>

#include "glib/cancellable.hpp"
#include "glib/signal.hpp"
#include "platform/notifier.hpp"

namespace vorla {

// Notifications through GApplication's: the desktop's notification server,
// GNOME Shell's own service, or the portal when sandboxed, whichever GLib
// finds. The kind is the notification's id, so the server replaces the last
// one of a kind. Buttons and the body activate the application's action
// "notification" with (kind, action id), which works with every window hidden
// and reaches `answer`.
class GioNotifier final : public Notifier {
public:
    using Answer = std::function<void(std::string_view kind, std::string_view action)>;

    GioNotifier() = default;
    GioNotifier(const GioNotifier&) = delete;
    GioNotifier& operator=(const GioNotifier&) = delete;
    ~GioNotifier() override;

    // Adds the action to the running application.
    void attach(GApplication* app, Answer answer);

    void show(const Notification& notification) override;
    void withdraw(std::string_view kind) override;

private:
    void follow_servers(GDBusConnection* bus);
    void read_capabilities(GDBusConnection* bus);

    GApplication* app_ = nullptr;
    Answer answer_;
    // GLib hands notifications to the desktop's server only when neither
    // GNOME Shell's own service nor the portal takes them; that server may
    // read the body as markup, where a task named "R&D" must stay text.
    bool server_reads_markup_ = false;
    bool gnome_service_ = false;
    guint server_watch_ = 0;
    guint gnome_watch_ = 0;
    Cancellable cancellable_;
    // The action lives in the application's map, which may outlast this.
    Connection activated_;
};

} // namespace vorla
