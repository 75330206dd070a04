#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gio/dbus/exported_object.hpp"
#include "glib/gobject_ptr.hpp"
#include "platform/tray.hpp"

namespace vorla {

// A flat, fixed menu served over com.canonical.dbusmenu, the protocol tray
// hosts use to draw an item's menu themselves. Item i of the list has the
// protocol id i + 1; id 0 is the root. The host's "clicked" event on an
// enabled item reaches `on_choose` with that item's own id. Check items are
// read again after every choice and when a host is about to show the menu; a
// changed mark is announced so that hosts draw it anew.
class DbusMenu {
public:
    DbusMenu(GDBusConnection* connection, std::string object_path, std::vector<TrayMenuItem> items,
             std::function<void(std::string_view item_id)> on_choose);
    DbusMenu(const DbusMenu&) = delete;
    DbusMenu& operator=(const DbusMenu&) = delete;

    // Puts the menu on the bus; the reason when it could not.
    std::optional<std::string> publish();

private:
    static void on_method_call(GDBusConnection*, const char*, const char*, const char*,
                               const char* method, GVariant* parameters,
                               GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*,
                                     const char* property, GError**, gpointer self);

    [[nodiscard]] bool known(int id) const;
    [[nodiscard]] GVariant* properties(int id, GVariant* names) const;
    [[nodiscard]] GVariant* layout(int id, int depth, GVariant* names) const;
    [[nodiscard]] GVariant* group_properties(GVariant* ids, GVariant* names) const;
    // Answers whether `id` was known; a click on an enabled item chooses it.
    bool handle_event(int id, std::string_view event);
    // Reads every check item again; announces and answers whether any changed.
    bool refresh_checks();
    void emit_checks_changed(const std::vector<int>& ids);
    void get_layout(GVariant* parameters, GDBusMethodInvocation* invocation) const;
    void get_property(GVariant* parameters, GDBusMethodInvocation* invocation) const;
    void event(GVariant* parameters, GDBusMethodInvocation* invocation);
    void event_group(GVariant* parameters, GDBusMethodInvocation* invocation);
    void about_to_show_group(GVariant* parameters, GDBusMethodInvocation* invocation);

    GObjectPtr<GDBusConnection> connection_;
    std::string object_path_;
    std::vector<TrayMenuItem> items_;
    std::function<void(std::string_view)> on_choose_;
    ExportedObject exported_;
    // The check marks as last announced, one per item (false for the others).
    std::vector<bool> checks_;
    // Raised whenever what GetLayout answers changes.
    guint32 revision_ = 1;
};

} // namespace vorla
