#pragma once

#include <gio/gio.h>

#include <functional>

#include "core/app/color_scheme.hpp"
#include "glib/gobject_ptr.hpp"

namespace vorla {

// Follows the desktop's colour scheme as the settings portal publishes it
// (org.freedesktop.appearance color-scheme): reads it once, then reports
// every change. Without a portal nothing is reported.
class PortalColorScheme {
public:
    using Listener = std::function<void(ColorScheme)>;

    PortalColorScheme() = default;
    PortalColorScheme(const PortalColorScheme&) = delete;
    PortalColorScheme& operator=(const PortalColorScheme&) = delete;
    ~PortalColorScheme();

    void follow(GDBusConnection* session_bus, Listener on_scheme);

private:
    static void on_setting_changed(GDBusConnection*, const char*, const char*, const char*,
                                   const char*, GVariant* parameters, gpointer self);
    // ReadOne answers the bare value; older portals only have Read, which
    // wraps it once more.
    void read(const char* method, GAsyncReadyCallback done);
    static void on_read_one(GObject* source, GAsyncResult* result, gpointer self);
    static void on_read_legacy(GObject* source, GAsyncResult* result, gpointer self);
    void apply_reply(GVariant* reply) const;
    void apply(GVariant* value) const;

    GObjectPtr<GDBusConnection> bus_;
    GObjectPtr<GCancellable> cancellable_;
    guint subscription_ = 0;
    Listener on_scheme_;
};

} // namespace vorla
