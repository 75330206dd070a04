#pragma once

#include <gio/gio.h>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Keeps GTK's dark preference, which the web views turn into the pages'
// "prefers-color-scheme", in step with the desktop's colour scheme as the
// settings portal publishes it (org.freedesktop.appearance color-scheme).
// Without a portal, GTK's own settings stay as they are.
class DesktopColorScheme {
public:
    DesktopColorScheme() = default;
    DesktopColorScheme(const DesktopColorScheme&) = delete;
    DesktopColorScheme& operator=(const DesktopColorScheme&) = delete;
    ~DesktopColorScheme();

    void follow(GDBusConnection* session_bus);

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
    bool gtk_default_dark_ = false;
};

} // namespace vorla
