/*
 * Publishes a StatusNotifierItem object on a D-Bus connection and registers it with whichever
 * StatusNotifierWatcher owns the watcher name. publish parses the introspection XML, exports the
 * object with this as user data, and watches the watcher name so each new owner gets a
 * registration call. Properties are built on demand from the stored title, icon bytes and options,
 * and set_title and set_image emit their change signals only when a value differs. Every method
 * call gets an empty reply; only Activate is acted on, as a left-click TrayEvent.
 */
#include "gtk/status_notifier_item.hpp"

#include <utility>

#include "tray/icon_pixmap.hpp"

namespace vorla {
namespace {

constexpr const char* kItemPath = "/StatusNotifierItem";
constexpr const char* kItemInterface = "org.kde.StatusNotifierItem";
constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
constexpr const char* kWatcherPath = "/StatusNotifierWatcher";

constexpr const char* kIntrospection = R"xml(
<node>
  <interface name="org.kde.StatusNotifierItem">
    <method name="Activate"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="SecondaryActivate">
      <arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
    <method name="ContextMenu"><arg type="i" direction="in"/><arg type="i" direction="in"/></method>
    <method name="Scroll"><arg type="i" direction="in"/><arg type="s" direction="in"/></method>
    <method name="XAyatanaSecondaryActivate"><arg type="u" direction="in"/></method>
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="XAyatanaLabel" type="s" access="read"/>
    <property name="XAyatanaLabelGuide" type="s" access="read"/>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg type="s"/></signal>
    <signal name="XAyatanaNewLabel"><arg type="s"/><arg type="s"/></signal>
  </interface>
</node>)xml";

// An empty array of (width, height, bytes) entries, the shape hosts expect when there is no
// pixmap.
GVariant* no_pixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

void on_registered(GObject* connection, GAsyncResult* result, gpointer) {
    // A watcher that refuses or vanishes meanwhile is followed by the next owner.
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, nullptr);
}

} // namespace

// The connection gets its own reference here. registration_ is still 0, so set_image only fills
// the icon fields and its NewIcon emit is skipped.
StatusNotifierItem::StatusNotifierItem(GDBusConnection* connection, Options options)
    : connection_{G_DBUS_CONNECTION(g_object_ref(connection))}, options_{std::move(options)} {
    set_image(options_.image ? &*options_.image : nullptr);
}

StatusNotifierItem::~StatusNotifierItem() {
    // The watch goes first, so no registration is started for an object that is being
    // unregistered.
    if (watch_ != 0) g_bus_unwatch_name(watch_);
    if (registration_ != 0) g_dbus_connection_unregister_object(connection_.get(), registration_);
}

std::optional<std::string> StatusNotifierItem::publish() {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GDBusNodeInfo) info = g_dbus_node_info_new_for_xml(kIntrospection, &error);
    // A parse failure is returned as the error's message; nothing is exported and registration_
    // stays 0.
    if (info == nullptr) return std::string{error->message};
    // Static because GDBus keeps the table's address for as long as the object stays registered.
    static const GDBusInterfaceVTable kVTable{on_method_call, on_get_property, nullptr, {}};
    registration_ = g_dbus_connection_register_object(
        connection_.get(), kItemPath, info->interfaces[0], &kVTable, this, nullptr, &error);
    if (registration_ == 0) return std::string{error->message};
    // Called at once when a watcher runs, and again for every new owner.
    watch_ = g_bus_watch_name_on_connection(connection_.get(), kWatcherName,
                                            G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
                                            nullptr, this, nullptr);
    // The watch has no vanished handler: while no watcher runs, the item stays exported and waits
    // for the next owner.
    return std::nullopt;
}

void StatusNotifierItem::on_watcher_appeared(GDBusConnection* connection, const char*,
                                             const char* owner, gpointer) {
    // Addressed to the owner seen here, so a registration never lands on a
    // watcher that has already been replaced.
    g_dbus_connection_call(
        connection, owner, kWatcherPath, kWatcherName, "RegisterStatusNotifierItem",
        g_variant_new("(s)", g_dbus_connection_get_unique_name(connection)), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, nullptr, on_registered, nullptr);
}

bool StatusNotifierItem::set_title(std::optional<std::string_view> title) {
    // Both windows send each title; a repeat would only make every host read
    // the properties again for nothing.
    if (title.value_or(std::string_view{}) == title_) return true;
    // nullopt and an empty title both become "", so clearing twice emits nothing the second time.
    title_ = title ? std::string{*title} : std::string{};
    // Both signals are sent even when the first fails; the result is true only if both went out.
    const bool label = emit("XAyatanaNewLabel", g_variant_new("(ss)", title_.c_str(), ""));
    const bool named = emit("NewTitle", nullptr);
    return label && named;
}

bool StatusNotifierItem::set_image(const RgbaImage* image) {
    std::vector<std::uint8_t> argb =
        image != nullptr ? to_argb32_network_order(*image) : std::vector<std::uint8_t>{};
    // The size is 0 by 0 whenever there are no bytes, so a missing image and one that converts to
    // nothing compare equal.
    const int width = argb.empty() ? 0 : image->width;
    const int height = argb.empty() ? 0 : image->height;
    // Both windows clear the title on every change of their list; the hosts
    // need to fetch the image again only when it really changed.
    if (argb == icon_argb_ && width == icon_width_ && height == icon_height_) return true;
    icon_argb_ = std::move(argb);
    icon_width_ = width;
    icon_height_ = height;
    return emit("NewIcon", nullptr);
}

bool StatusNotifierItem::emit(const char* signal, GVariant* parameters) {
    if (registration_ == 0) {
        // A floating variant that is never sent would leak; sinking and then dropping it frees it.
        if (parameters != nullptr) g_variant_unref(g_variant_ref_sink(parameters));
        return true; // not on the bus yet: hosts read the properties when they come
    }
    // A null destination broadcasts the signal to every listener on the bus.
    return g_dbus_connection_emit_signal(connection_.get(), nullptr, kItemPath, kItemInterface,
                                         signal, parameters, nullptr) != FALSE;
}

GVariant* StatusNotifierItem::icon_pixmap() const {
    if (icon_argb_.empty()) return no_pixmaps();
    // The bytes are copied into the variant, so later changes to icon_argb_ do not touch a reply
    // already built.
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, icon_argb_.data(),
                                                icon_argb_.size(), sizeof(std::uint8_t));
    GVariant* pixmap = g_variant_new("(ii@ay)", icon_width_, icon_height_, bytes);
    // One pixmap at the image's own size; hosts scale it as they need.
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), &pixmap, 1);
}

GVariant* StatusNotifierItem::property(std::string_view name) const {
    // Each branch returns a new floating variant, which GDBus takes over as the property's value.
    if (name == "Category") return g_variant_new_string("ApplicationStatus");
    if (name == "Id") return g_variant_new_string(options_.id.c_str());
    if (name == "Title" || name == "XAyatanaLabel") return g_variant_new_string(title_.c_str());
    if (name == "Status") return g_variant_new_string("Active");
    if (name == "WindowId") return g_variant_new_int32(0);
    if (name == "IconPixmap") return icon_pixmap();
    if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return no_pixmaps();
    // The tooltip is empty: no icon name, no pixmaps, no title and no text.
    if (name == "ToolTip") return g_variant_new("(s@a(iiay)ss)", "", no_pixmaps(), "", "");
    if (name == "ItemIsMenu") return g_variant_new_boolean(options_.item_is_menu);
    if (name == "Menu") return g_variant_new_object_path(options_.menu_path.c_str());
    // The icon names, the movie and the label guide: none.
    return g_variant_new_string("");
}

GVariant* StatusNotifierItem::on_get_property(GDBusConnection*, const char*, const char*,
                                              const char*, const char* property, GError**,
                                              gpointer self) {
    // self is the pointer given to g_dbus_connection_register_object in publish.
    return static_cast<const StatusNotifierItem*>(self)->property(property);
}

void StatusNotifierItem::on_method_call(GDBusConnection*, const char*, const char*, const char*,
                                        const char* method, GVariant* parameters,
                                        GDBusMethodInvocation* invocation, gpointer self) {
    auto* item = static_cast<StatusNotifierItem*>(self);
    const std::string_view name{method};
    // The reply goes out first, so the caller is answered before on_event runs and whatever it
    // starts.
    g_dbus_method_invocation_return_value(invocation, nullptr);
    // No host reports where the icon is: Activate carries a screen point (the
    // pointer, mostly), taken as an icon of no size there. The other buttons
    // are the host's: it opens the menu on its own.
    if (name == "Activate" && item->options_.on_event) {
        gint32 x = 0;
        gint32 y = 0;
        // Activate's signature is (ii), so both values are read as 32-bit ints.
        g_variant_get(parameters, "(ii)", &x, &y);
        item->options_.on_event(TrayEvent{
            .kind = TrayEventKind::Click,
            .button = MouseButton::Left,
            .state = ButtonState::Up,
            .icon = {static_cast<double>(x), static_cast<double>(y), 0, 0, RectUnits::Physical}});
    }
}

} // namespace vorla
