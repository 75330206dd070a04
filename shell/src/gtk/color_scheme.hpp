#pragma once

#include <gio/gio.h>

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
    void read(const char* method);
    static void on_read_one(GObject* source, GAsyncResult* result, gpointer self);
    static void on_read(GObject* source, GAsyncResult* result, gpointer self);
    void apply_reply(GVariant* reply);
    void apply(GVariant* value);

    GDBusConnection* bus_ = nullptr;
    guint subscription_ = 0;
    GCancellable* cancellable_ = nullptr;
    bool gtk_default_dark_ = false;
};

} // namespace vorla
