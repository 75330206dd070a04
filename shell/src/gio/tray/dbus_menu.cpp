/*
 * Serves a fixed list of tray menu items to a host over the dbusmenu interface described below.
 * publish() exports the object with on_method_call and on_get_property as handlers; each call is
 * sent by name to a member that checks the id with known(), builds GVariant answers from
 * properties() and layout(), and replies. Clicks reach on_choose_ through handle_event(), after
 * which refresh_checks() compares every check item with checks_, raises revision_ and, once
 * published, emits ItemsPropertiesUpdated and LayoutUpdated. AboutToShow and AboutToShowGroup also
 * run refresh_checks(), so a mark changed elsewhere is seen before the menu opens.
 */
#include "gio/tray/dbus_menu.hpp"

#include <cstring>
#include <utility>

namespace vorla {
namespace {

// GDBus validates incoming calls against this description, so each argument type here must match
// the format string its handler below passes to g_variant_get.
constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="com.canonical.dbusmenu">
    <method name="GetLayout">
      <arg type="i" name="parentId" direction="in"/>
      <arg type="i" name="recursionDepth" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="u" name="revision" direction="out"/>
      <arg type="(ia{sv}av)" name="layout" direction="out"/>
    </method>
    <method name="GetGroupProperties">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="as" name="propertyNames" direction="in"/>
      <arg type="a(ia{sv})" name="properties" direction="out"/>
    </method>
    <method name="GetProperty">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="name" direction="in"/>
      <arg type="v" name="value" direction="out"/>
    </method>
    <method name="Event">
      <arg type="i" name="id" direction="in"/>
      <arg type="s" name="eventId" direction="in"/>
      <arg type="v" name="data" direction="in"/>
      <arg type="u" name="timestamp" direction="in"/>
    </method>
    <method name="EventGroup">
      <arg type="a(isvu)" name="events" direction="in"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <method name="AboutToShow">
      <arg type="i" name="id" direction="in"/>
      <arg type="b" name="needUpdate" direction="out"/>
    </method>
    <method name="AboutToShowGroup">
      <arg type="ai" name="ids" direction="in"/>
      <arg type="ai" name="updatesNeeded" direction="out"/>
      <arg type="ai" name="idErrors" direction="out"/>
    </method>
    <signal name="ItemsPropertiesUpdated">
      <arg type="a(ia{sv})" name="updatedProps"/>
      <arg type="a(ias)" name="removedProps"/>
    </signal>
    <signal name="LayoutUpdated">
      <arg type="u" name="revision"/>
      <arg type="i" name="parent"/>
    </signal>
    <signal name="ItemActivationRequested">
      <arg type="i" name="id"/>
      <arg type="u" name="timestamp"/>
    </signal>
    <property name="Version" type="u" access="read"/>
    <property name="TextDirection" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="IconThemePath" type="as" access="read"/>
  </interface>
</node>)xml";

// An empty or absent list of property names asks for every property.
bool wanted(GVariant* names, const char* key) {
    if (names == nullptr || g_variant_n_children(names) == 0) return true;
    GVariantIter iter;
    g_variant_iter_init(&iter, names);
    const char* name = nullptr;
    // "&s" borrows each name from the variant without copying it; the first match returns at once.
    while (g_variant_iter_next(&iter, "&s", &name)) {
        if (std::strcmp(name, key) == 0) return true;
    }
    return false;
}

// Used for an id outside 0..items_.size(); the invocation is answered here, so the caller must
// return right after.
void return_unknown_id(GDBusMethodInvocation* invocation, int id) {
    g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                          "no menu item with id %d", id);
}

} // namespace

DbusMenu::DbusMenu(GDBusConnection* connection, std::string object_path,
                   std::vector<TrayMenuItem> items,
                   std::function<void(std::string_view item_id)> on_choose)
    : connection_{G_DBUS_CONNECTION(g_object_ref(connection))},
      object_path_{std::move(object_path)},
      items_{std::move(items)},
      on_choose_{std::move(on_choose)},
      checks_(items_.size(), false) {
    // Seeds checks_ with each check item's current state, so the first refresh_checks() reports
    // only real changes. checks_ was sized from items_ after the move, which works because items_
    // is declared before checks_; items without a checked callback stay false.
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].kind == TrayMenuKind::Check && items_[i].checked) {
            checks_[i] = items_[i].checked();
        }
    }
}

std::optional<std::string> DbusMenu::publish() {
    // Static so the table outlives the export; `this` is the user data, so the menu must stay at
    // its address while it is exported.
    static const GDBusInterfaceVTable kVTable{on_method_call, on_get_property, nullptr, {}};
    return exported_.publish(connection_.get(), object_path_.c_str(), kIntrospection, kVTable,
                             this);
}

bool DbusMenu::known(int id) const {
    // Valid ids run from 0 (the root) to items_.size(), the last item's id: with three items, 3
    // passes while 4 and -1 fail.
    return id >= 0 && static_cast<std::size_t>(id) <= items_.size();
}

GVariant* DbusMenu::properties(int id, GVariant* names) const {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a{sv}"));
    // The root has no label of its own; it only says that its children form a submenu.
    if (id == 0) {
        if (wanted(names, "children-display")) {
            g_variant_builder_add(&builder, "{sv}", "children-display",
                                  g_variant_new_string("submenu"));
        }
        return g_variant_builder_end(&builder);
    }
    // Precondition: id has passed known() and is not 0, so id 1 maps to items_[0].
    const auto index = static_cast<std::size_t>(id) - 1;
    const TrayMenuItem& item = items_[index];
    // A separator answers only type and visible, and none of the label properties below.
    if (item.kind == TrayMenuKind::Separator) {
        if (wanted(names, "type")) {
            g_variant_builder_add(&builder, "{sv}", "type", g_variant_new_string("separator"));
        }
        if (wanted(names, "visible")) {
            g_variant_builder_add(&builder, "{sv}", "visible", g_variant_new_boolean(TRUE));
        }
        return g_variant_builder_end(&builder);
    }
    // Check items add their toggle properties and then fall through to the common label, enabled
    // and visible. The state comes from checks_, the value last announced, not from a fresh
    // checked() call, so answers agree with what was last signalled.
    if (item.kind == TrayMenuKind::Check) {
        if (wanted(names, "toggle-type")) {
            g_variant_builder_add(&builder, "{sv}", "toggle-type",
                                  g_variant_new_string("checkmark"));
        }
        if (wanted(names, "toggle-state")) {
            g_variant_builder_add(&builder, "{sv}", "toggle-state",
                                  g_variant_new_int32(checks_[index] ? 1 : 0));
        }
    }
    if (wanted(names, "label")) {
        g_variant_builder_add(&builder, "{sv}", "label", g_variant_new_string(item.label.c_str()));
    }
    if (wanted(names, "enabled")) {
        g_variant_builder_add(&builder, "{sv}", "enabled", g_variant_new_boolean(item.enabled));
    }
    if (wanted(names, "visible")) {
        g_variant_builder_add(&builder, "{sv}", "visible", g_variant_new_boolean(TRUE));
    }
    return g_variant_builder_end(&builder);
}

GVariant* DbusMenu::layout(int id, int depth, GVariant* names) const {
    GVariantBuilder children;
    g_variant_builder_init(&children, G_VARIANT_TYPE("av"));
    // A negative depth asks for the whole tree; only the root has children.
    if (id == 0 && depth != 0) {
        // Children are built with depth - 1 but, having nonzero ids, never recurse further. With
        // two items and depth -1, the result is the root with two children, ids 1 and 2, each with
        // an empty child list; depth 0 gives the root alone.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            g_variant_builder_add(&children, "v",
                                  layout(static_cast<int>(i) + 1, depth - 1, names));
        }
    }
    // "@" takes the floating values from properties() and the ended builder whole, so nothing here
    // needs freeing.
    return g_variant_new("(i@a{sv}@av)", id, properties(id, names),
                         g_variant_builder_end(&children));
}

GVariant* DbusMenu::group_properties(GVariant* ids, GVariant* names) const {
    GVariantBuilder builder;
    g_variant_builder_init(&builder, G_VARIANT_TYPE("a(ia{sv})"));
    // An empty id list answers the root and every item, items_.size() + 1 entries in id order.
    if (g_variant_n_children(ids) == 0) {
        for (std::size_t id = 0; id <= items_.size(); ++id) {
            g_variant_builder_add(&builder, "(i@a{sv})", static_cast<int>(id),
                                  properties(static_cast<int>(id), names));
        }
        return g_variant_builder_end(&builder);
    }
    GVariantIter iter;
    g_variant_iter_init(&iter, ids);
    gint32 id = 0;
    while (g_variant_iter_next(&iter, "i", &id)) {
        // Unknown ids are dropped silently, while GetLayout and GetProperty answer them with an
        // error.
        if (known(id)) g_variant_builder_add(&builder, "(i@a{sv})", id, properties(id, names));
    }
    return g_variant_builder_end(&builder);
}

bool DbusMenu::handle_event(int id, std::string_view event) {
    if (!known(id)) return false;
    // Only a click on a real item acts; other events and clicks on the root are accepted and
    // ignored.
    if (id > 0 && event == "clicked") {
        const TrayMenuItem& item = items_[static_cast<std::size_t>(id) - 1];
        // Disabled items and separators are ignored even when a host sends a click for them.
        if (item.enabled && item.kind != TrayMenuKind::Separator && on_choose_) {
            on_choose_(item.id);
            // Runs after the choice, which may have flipped a check item's state, so the host
            // hears the new mark at once.
            refresh_checks();
        }
    }
    return true;
}

bool DbusMenu::refresh_checks() {
    std::vector<int> changed;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const TrayMenuItem& item = items_[i];
        // Items with no checked callback are skipped, so their checks_ entry stays false.
        if (item.kind != TrayMenuKind::Check || !item.checked) continue;
        const bool now = item.checked();
        if (now == checks_[i]) continue;
        checks_[i] = now;
        // Stored as protocol ids: index 2 becomes id 3.
        changed.push_back(static_cast<int>(i) + 1);
    }
    if (changed.empty()) return false;
    ++revision_;
    // checks_ and revision_ change even before publish(), but signals go out only once exported; a
    // host that comes later reads the marks through GetLayout.
    if (exported_.published()) emit_checks_changed(changed);
    return true;
}

// Hosts differ in which signal makes them draw again, so both go out: the
// changed properties, then the new layout revision that carries them.
void DbusMenu::emit_checks_changed(const std::vector<int>& ids) {
    GVariantBuilder updated;
    g_variant_builder_init(&updated, G_VARIANT_TYPE("a(ia{sv})"));
    for (const int id : ids) {
        GVariantBuilder props;
        g_variant_builder_init(&props, G_VARIANT_TYPE("a{sv}"));
        // Ids here are protocol ids, so id - 1 indexes checks_; only toggle-state is sent, as
        // nothing else of an item changes.
        g_variant_builder_add(
            &props, "{sv}", "toggle-state",
            g_variant_new_int32(checks_[static_cast<std::size_t>(id) - 1] ? 1 : 0));
        g_variant_builder_add(&updated, "(i@a{sv})", id, g_variant_builder_end(&props));
    }
    const char* interface = "com.canonical.dbusmenu";
    g_dbus_connection_emit_signal(
        connection_.get(), nullptr, object_path_.c_str(), interface, "ItemsPropertiesUpdated",
        g_variant_new("(@a(ia{sv})@a(ias))", g_variant_builder_end(&updated),
                      g_variant_new_array(G_VARIANT_TYPE("(ias)"), nullptr, 0)),
        nullptr);
    // Parent 0 tells hosts to fetch the whole menu under the root again at the new revision_.
    g_dbus_connection_emit_signal(connection_.get(), nullptr, object_path_.c_str(), interface,
                                  "LayoutUpdated", g_variant_new("(ui)", revision_, 0), nullptr);
}

void DbusMenu::get_layout(GVariant* parameters, GDBusMethodInvocation* invocation) const {
    gint32 parent = 0;
    gint32 depth = 0;
    g_autoptr(GVariant) names = nullptr;
    // "@as" hands back a new reference to the names, which g_autoptr releases on every path.
    g_variant_get(parameters, "(ii@as)", &parent, &depth, &names);
    // Besides answering the host, this check keeps layout() and properties() from indexing items_
    // out of range.
    if (!known(parent)) {
        return_unknown_id(invocation, parent);
        return;
    }
    g_dbus_method_invocation_return_value(
        invocation, g_variant_new("(u@(ia{sv}av))", revision_, layout(parent, depth, names)));
}

void DbusMenu::get_property(GVariant* parameters, GDBusMethodInvocation* invocation) const {
    gint32 id = 0;
    const char* name = nullptr;
    // "&s" borrows the name from parameters, which stay alive until the invocation is answered.
    g_variant_get(parameters, "(i&s)", &id, &name);
    if (!known(id)) {
        return_unknown_id(invocation, id);
        return;
    }
    // properties() returns a floating value; ref_sink lets g_autoptr own it. Asking for every
    // property and then looking one up means a property the item lacks, such as toggle-state on a
    // plain item, ends in the error below.
    g_autoptr(GVariant) all = g_variant_ref_sink(properties(id, nullptr));
    g_autoptr(GVariant) value = g_variant_lookup_value(all, name, nullptr);
    if (value == nullptr) {
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                              "menu item %d has no property %s", id, name);
        return;
    }
    // "(v)" wraps the found value once more, as GetProperty's out signature requires.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(v)", value));
}

void DbusMenu::event(GVariant* parameters, GDBusMethodInvocation* invocation) {
    gint32 id = 0;
    const char* event_id = nullptr;
    g_autoptr(GVariant) data = nullptr;
    guint32 timestamp = 0;
    // data and timestamp are read only to match the signature; "@v" gives a reference that
    // g_autoptr releases.
    g_variant_get(parameters, "(i&s@vu)", &id, &event_id, &data, &timestamp);
    if (!known(id)) {
        return_unknown_id(invocation, id);
        return;
    }
    // Answered first: the chosen action may end the process.
    const std::string event_name{event_id};
    // event_id points into parameters, which belong to the invocation; answering hands the
    // invocation over, so the name is copied into event_name before this line.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    handle_event(id, event_name);
}

void DbusMenu::event_group(GVariant* parameters, GDBusMethodInvocation* invocation) {
    g_autoptr(GVariant) events = g_variant_get_child_value(parameters, 0);
    std::vector<std::pair<int, std::string>> accepted;
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    GVariantIter iter;
    g_variant_iter_init(&iter, events);
    gint32 id = 0;
    const char* event_id = nullptr;
    // Null pointers skip the data and timestamp; events are only sorted here, and none acts before
    // the reply.
    while (g_variant_iter_next(&iter, "(i&svu)", &id, &event_id, nullptr, nullptr)) {
        if (known(id)) {
            accepted.emplace_back(id, event_id);
        } else {
            g_variant_builder_add(&errors, "i", id);
        }
    }
    // The call fails only when every id is unknown; an empty list falls through and answers an
    // empty idErrors.
    if (accepted.empty() && g_variant_n_children(events) > 0) {
        // The builder is never ended on this path, so it must be cleared to free what it holds.
        g_variant_builder_clear(&errors);
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_INVALID_ARGS,
                                              "no menu item with any of these ids");
        return;
    }
    // Passing &errors ends the builder inside g_variant_new.
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(ai)", &errors));
    // Events run after the reply, in the host's order, for the same reason as in event(): a choice
    // may end the process.
    for (const auto& [item, name] : accepted) handle_event(item, name);
}

void DbusMenu::about_to_show_group(GVariant* parameters, GDBusMethodInvocation* invocation) {
    g_autoptr(GVariant) ids = g_variant_get_child_value(parameters, 0);
    // Checks are refreshed once for the whole group, not once per id.
    const bool changed = refresh_checks();
    GVariantBuilder updates;
    g_variant_builder_init(&updates, G_VARIANT_TYPE("ai"));
    GVariantBuilder errors;
    g_variant_builder_init(&errors, G_VARIANT_TYPE("ai"));
    GVariantIter iter;
    g_variant_iter_init(&iter, ids);
    gint32 id = 0;
    while (g_variant_iter_next(&iter, "i", &id)) {
        if (!known(id)) {
            g_variant_builder_add(&errors, "i", id);
        } else if (changed && id == 0) {
            g_variant_builder_add(&updates, "i", id);
        }
    }
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(aiai)", &updates, &errors));
}

void DbusMenu::on_method_call(GDBusConnection*, const char*, const char*, const char*,
                              const char* method, GVariant* parameters,
                              GDBusMethodInvocation* invocation, gpointer self) {
    auto* menu = static_cast<DbusMenu*>(self);
    const std::string_view name{method};
    if (name == "GetLayout") {
        menu->get_layout(parameters, invocation);
    } else if (name == "GetGroupProperties") {
        // Both children are handed to group_properties, which never fails, so this method has no
        // error path.
        g_autoptr(GVariant) ids = g_variant_get_child_value(parameters, 0);
        g_autoptr(GVariant) names = g_variant_get_child_value(parameters, 1);
        g_dbus_method_invocation_return_value(
            invocation, g_variant_new("(@a(ia{sv}))", menu->group_properties(ids, names)));
    } else if (name == "GetProperty") {
        menu->get_property(parameters, invocation);
    } else if (name == "Event") {
        menu->event(parameters, invocation);
    } else if (name == "EventGroup") {
        menu->event_group(parameters, invocation);
    } else if (name == "AboutToShow") {
        // The menu is fixed; only a check mark may have changed meanwhile.
        gint32 id = 0;
        g_variant_get(parameters, "(i)", &id);
        // refresh_checks() runs before the id test, so marks are refreshed whatever id the host
        // asks about; true is answered only for the root.
        const gboolean update = menu->refresh_checks() && id == 0;
        g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", update));
    } else if (name == "AboutToShowGroup") {
        menu->about_to_show_group(parameters, invocation);
    } else {
        // GDBus checks calls against the introspection, so this is a method
        // added there and not here.
        g_dbus_method_invocation_return_error(invocation, G_DBUS_ERROR, G_DBUS_ERROR_UNKNOWN_METHOD,
                                              "no method %s", method);
    }
}

GVariant* DbusMenu::on_get_property(GDBusConnection*, const char*, const char*, const char*,
                                    const char* property, GError**, gpointer) {
    const std::string_view name{property};
    if (name == "Version") return g_variant_new_uint32(3);
    if (name == "TextDirection") return g_variant_new_string("ltr");
    if (name == "Status") return g_variant_new_string("normal");
    // Any other name reaching here is IconThemePath, the only remaining property declared above,
    // answered with an empty list.
    return g_variant_new_strv(nullptr, 0);
}

} // namespace vorla
