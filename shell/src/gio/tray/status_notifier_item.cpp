#include "gio/tray/status_notifier_item.hpp"

#include <string>
#include <utility>
#include <vector>

#include "core/tray/icon_pixmap.hpp"
#include "core/tray/registration_retry.hpp"
#include "gio/tray/host_points.hpp"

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
    <method name="ProvideXdgActivationToken"><arg type="s" direction="in"/></method>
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

// Every property the introspection declares, in its order.
const std::vector<std::string>& property_names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> found;
        g_autoptr(GDBusNodeInfo) node = g_dbus_node_info_new_for_xml(kIntrospection, nullptr);
        for (GDBusPropertyInfo** property = node->interfaces[0]->properties; *property != nullptr;
             ++property) {
            found.emplace_back((*property)->name);
        }
        return found;
    }();
    return names;
}

GVariant* no_pixmaps() { return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), nullptr, 0); }

// The image as an IconPixmap value: ARGB32 in network byte order.
GVariant* icon_pixmap(const RgbaImage* image) {
    if (image == nullptr) return no_pixmaps();
    const std::vector<std::uint8_t> argb = to_argb32_network_order(*image);
    if (argb.empty()) return no_pixmaps();
    GVariant* bytes = g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, argb.data(), argb.size(),
                                                sizeof(std::uint8_t));
    GVariant* pixmap = g_variant_new("(ii@ay)", image->width, image->height, bytes);
    return g_variant_new_array(G_VARIANT_TYPE("(iiay)"), &pixmap, 1);
}

} // namespace

StatusNotifierItem::StatusNotifierItem(GDBusConnection* connection, Options options)
    : connection_{G_DBUS_CONNECTION(g_object_ref(connection))},
      options_{std::move(options)},
      text_{tray_text(std::nullopt)},
      icon_pixmap_{g_variant_ref_sink(no_pixmaps())} {
    set_image(options_.image ? &*options_.image : nullptr);
}

StatusNotifierItem::~StatusNotifierItem() {
    {
        const std::unique_lock held = lock();
        stepping_.reset();
    }
    clock_.reset();
    if (watch_ != 0) g_bus_unwatch_name(watch_);
    stop_registering();
}

std::optional<std::string> StatusNotifierItem::publish() {
    static const GDBusInterfaceVTable kVTable{on_method_call, on_get_property, nullptr, {}};
    if (auto failure =
            exported_.publish(connection_.get(), kItemPath, kIntrospection, kVTable, this)) {
        return failure;
    }
    answers_ = std::make_unique<PropertyAnswers>(connection_.get(), kItemPath, kItemInterface);
    refresh_answers();
    // Without the bus thread's context, the steps run on the main thread.
    GMainContext* bus_thread = bus_thread_context(connection_.get());
    clock_ = std::make_unique<BusClock>(bus_thread);
    if (bus_thread != nullptr) g_main_context_unref(bus_thread);
    stepping_ = std::make_unique<SteppingTitle>(*clock_, [this](const std::string& title) {
        (void)show_title(title.empty() ? std::nullopt : std::optional<std::string_view>{title});
    });
    stepping_->set_shown(false);
    // Called at once when a watcher runs, and again for every new owner.
    watch_ = g_bus_watch_name_on_connection(connection_.get(), kWatcherName,
                                            G_BUS_NAME_WATCHER_FLAGS_NONE, on_watcher_appeared,
                                            on_watcher_vanished, this, nullptr);
    return std::nullopt;
}

void StatusNotifierItem::on_watcher_appeared(GDBusConnection*, const char*, const char* owner,
                                             gpointer self) {
    auto* item = static_cast<StatusNotifierItem*>(self);
    item->stop_registering();
    item->watcher_owner_ = owner;
    item->register_with_watcher();
}

void StatusNotifierItem::on_watcher_vanished(GDBusConnection*, const char*, gpointer self) {
    static_cast<StatusNotifierItem*>(self)->stop_registering();
}

void StatusNotifierItem::stop_registering() {
    if (registering_) g_cancellable_cancel(registering_.get());
    registering_.reset();
    if (retry_source_ != 0) g_source_remove(retry_source_);
    retry_source_ = 0;
    retries_ = 0;
    watcher_owner_.clear();
}

void StatusNotifierItem::register_with_watcher() {
    registering_.reset(g_cancellable_new());
    // Addressed to the owner seen, so a registration never lands on a watcher
    // that has already been replaced.
    g_dbus_connection_call(
        connection_.get(), watcher_owner_.c_str(), kWatcherPath, kWatcherName,
        "RegisterStatusNotifierItem",
        g_variant_new("(s)", g_dbus_connection_get_unique_name(connection_.get())), nullptr,
        G_DBUS_CALL_FLAGS_NO_AUTO_START, -1, registering_.get(), on_registered, this);
}

void StatusNotifierItem::on_registered(GObject* connection, GAsyncResult* result, gpointer self) {
    g_autoptr(GError) error = nullptr;
    g_autoptr(GVariant) reply =
        g_dbus_connection_call_finish(G_DBUS_CONNECTION(connection), result, &error);
    // Cancelled: the item is gone or the watcher changed hands; `self` may be
    // gone with it, so it is not touched.
    if (reply != nullptr || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED)) return;
    auto* item = static_cast<StatusNotifierItem*>(self);
    const auto delay = registration_retry_delay(++item->retries_);
    if (!delay) return; // given up on this watcher; its successor starts afresh
    item->retry_source_ = g_timeout_add(static_cast<guint>(delay->count()), on_retry, item);
}

gboolean StatusNotifierItem::on_retry(gpointer self) {
    auto* item = static_cast<StatusNotifierItem*>(self);
    item->retry_source_ = 0;
    item->register_with_watcher();
    return G_SOURCE_REMOVE;
}

std::unique_lock<std::mutex> StatusNotifierItem::lock() const {
    return clock_ ? std::unique_lock{clock_->mutex()} : std::unique_lock<std::mutex>{};
}

bool StatusNotifierItem::set_title(std::optional<std::string_view> title) {
    const std::unique_lock held = lock();
    return show_title(title);
}

bool StatusNotifierItem::step_title(const std::optional<TitleRequest>& request, bool shown) {
    if (!stepping_) return false;
    const std::unique_lock held = lock();
    const bool steps = shown && request && request->clock;
    // The request first: a step it makes while not shown only shows it once.
    if (request) stepping_->request(*request);
    stepping_->set_shown(steps);
    return steps;
}

bool StatusNotifierItem::show_title(std::optional<std::string_view> title) {
    TrayText text = tray_text(title);
    // Both windows send the running title every second: hosts hear only changes.
    const bool label_changed = text.label != text_.label || text.guide != text_.guide;
    const bool tooltip_changed = text.tooltip != text_.tooltip;
    text_ = std::move(text);
    if (label_changed || tooltip_changed) refresh_answers();
    bool sent = true;
    if (label_changed) {
        sent = emit("XAyatanaNewLabel",
                    g_variant_new("(ss)", text_.label.c_str(), text_.guide.c_str()));
    }
    if (tooltip_changed) sent = emit("NewToolTip", nullptr) && sent;
    return sent;
}

bool StatusNotifierItem::set_image(const RgbaImage* image) {
    const std::unique_lock held = lock();
    GVariantPtr pixmap = own_variant(icon_pixmap(image));
    // Both windows clear the title on every change of their list; the hosts
    // need to fetch the image again only when it really changed.
    if (g_variant_equal(pixmap.get(), icon_pixmap_.get()) != FALSE) return true;
    icon_pixmap_ = std::move(pixmap);
    refresh_answers();
    return emit("NewIcon", nullptr);
}

bool StatusNotifierItem::emit(const char* signal, GVariant* parameters) {
    if (!exported_.published()) {
        if (parameters != nullptr) g_variant_unref(g_variant_ref_sink(parameters));
        return true; // not on the bus yet: hosts read the properties when they come
    }
    return g_dbus_connection_emit_signal(connection_.get(), nullptr, kItemPath, kItemInterface,
                                         signal, parameters, nullptr) != FALSE;
}

GVariant* StatusNotifierItem::property(std::string_view name) const {
    if (name == "Category") return g_variant_new_string("ApplicationStatus");
    if (name == "Id") return g_variant_new_string(options_.id.c_str());
    // The Title is the app's name, never the running title: hosts read it as
    // plain text (KDE, XFCE) or as Pango markup (waybar), and no text with an
    // "&" or a "<" reads the same both ways. The running title goes in the
    // tooltip's body, which every host that shows it reads as markup.
    if (name == "Title") return g_variant_new_string(std::string{kIdleTrayTitle}.c_str());
    if (name == "XAyatanaLabel") return g_variant_new_string(text_.label.c_str());
    if (name == "XAyatanaLabelGuide") return g_variant_new_string(text_.guide.c_str());
    if (name == "IconName") return g_variant_new_string(options_.icon_name.c_str());
    if (name == "IconThemePath") return g_variant_new_string(options_.icon_theme_path.c_str());
    if (name == "Status") return g_variant_new_string("Active");
    if (name == "WindowId") return g_variant_new_int32(0);
    if (name == "IconPixmap") return g_variant_ref(icon_pixmap_.get());
    if (name == "OverlayIconPixmap" || name == "AttentionIconPixmap") return no_pixmaps();
    // Never empty: waybar keeps its last tooltip when it reads an empty one.
    if (name == "ToolTip") {
        return g_variant_new("(s@a(iiay)ss)", "", no_pixmaps(), std::string{kIdleTrayTitle}.c_str(),
                             text_.tooltip.c_str());
    }
    if (name == "ItemIsMenu") return g_variant_new_boolean(options_.item_is_menu);
    if (name == "Menu") return g_variant_new_object_path(options_.menu_path.c_str());
    // The other icon names and the movie: none.
    return g_variant_new_string("");
}

// Before any signal: a host reads the properties again as soon as it hears one.
void StatusNotifierItem::refresh_answers() {
    if (!answers_) return;
    GVariantBuilder all;
    g_variant_builder_init(&all, G_VARIANT_TYPE_VARDICT);
    for (const std::string& name : property_names()) {
        // Owned here whether floating or not (the kept image is not): the builder takes its own.
        GVariant* value = g_variant_take_ref(property(name));
        g_variant_builder_add(&all, "{sv}", name.c_str(), value);
        g_variant_unref(value);
    }
    answers_->set(g_variant_builder_end(&all));
}

GVariant* StatusNotifierItem::on_get_property(GDBusConnection*, const char*, const char*,
                                              const char*, const char* property, GError**,
                                              gpointer self) {
    const auto* item = static_cast<const StatusNotifierItem*>(self);
    const std::unique_lock held = item->lock();
    return item->property(property);
}

void StatusNotifierItem::on_method_call(GDBusConnection* connection, const char* sender,
                                        const char*, const char*, const char* method,
                                        GVariant* parameters, GDBusMethodInvocation* invocation,
                                        gpointer self) {
    auto* item = static_cast<StatusNotifierItem*>(self);
    const std::string_view name{method};
    // No host reports where the icon is: Activate carries a screen point (the
    // pointer, mostly, or one inside the host's icon widget), taken as an icon
    // of no size there. The other buttons are the host's: it opens the menu on
    // its own. The host is asked about before the reply, while it still waits.
    const bool activate = name == "Activate" && item->options_.on_event;
    const bool screen_point = !activate || !host_sends_widget_points(connection, sender);
    gint32 x = 0;
    gint32 y = 0;
    if (activate) g_variant_get(parameters, "(ii)", &x, &y);
    // A host that may let us take the focus says so before the click it belongs to.
    if (name == "ProvideXdgActivationToken" && item->options_.on_activation_token) {
        const char* token = nullptr;
        g_variant_get(parameters, "(&s)", &token);
        item->options_.on_activation_token(token);
    }
    g_dbus_method_invocation_return_value(invocation, nullptr);
    if (activate) {
        item->options_.on_event(TrayEvent{
            .kind = TrayEventKind::Click,
            .button = MouseButton::Left,
            .state = ButtonState::Up,
            .icon = {static_cast<double>(x), static_cast<double>(y), 0, 0, RectUnits::Physical},
            .screen_point = screen_point});
    }
}

} // namespace vorla
