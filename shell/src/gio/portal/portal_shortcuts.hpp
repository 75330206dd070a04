#pragma once

#include <gio/gio.h>

#include <functional>
#include <string>

#include "glib/gobject_ptr.hpp"
#include "platform/global_shortcuts.hpp"

namespace vorla {

// Global shortcuts through the desktop's portal
// (org.freedesktop.portal.GlobalShortcuts, KDE Plasma and GNOME 48 on): a
// session under Vorla's application id, its shortcuts bound with the keys
// Vorla prefers, which the desktop may let the user change. Each press
// arrives as the portal's Activated signal.
class PortalShortcuts final : public GlobalShortcuts {
public:
    PortalShortcuts(GDBusConnection* session_bus, std::string application_id);
    ~PortalShortcuts() override;

    // Whether the portal offers global shortcuts: `found` hears it once.
    static void probe(GDBusConnection* session_bus, std::function<void(bool)> found);

    void bind(Activated activated) override;
    void release() override;

private:
    using Answer = void (PortalShortcuts::*)(GVariant* results);

    void register_application();
    // Calls a portal method that answers through a Request object's Response
    // signal, which is listened to before the call so it cannot be missed.
    void request(const char* method, const std::string& token, GVariant* parameters, Answer answer);
    void stop_request();
    void on_session(GVariant* results);
    void on_bound(GVariant* results);
    static void on_response(GDBusConnection*, const char*, const char*, const char*, const char*,
                            GVariant* parameters, gpointer data);
    static void on_activated(GDBusConnection*, const char*, const char*, const char*, const char*,
                             GVariant* parameters, gpointer data);
    static void on_call_done(GObject* source, GAsyncResult* result, gpointer data);

    GObjectPtr<GDBusConnection> bus_;
    std::string application_id_;
    GObjectPtr<GCancellable> cancellable_;
    Activated activated_;
    std::string session_;
    Answer answer_ = nullptr;
    guint response_subscription_ = 0;
    guint activated_subscription_ = 0;
    unsigned tokens_ = 0;
    bool registered_ = false;
    bool wanted_ = false;
};

} // namespace vorla
