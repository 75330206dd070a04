#include "gtk/tray/xembed_tray.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <string>
#include <utility>

#include "core/tray/tray_text.hpp"

// GtkStatusIcon is GTK 3's XEmbed tray icon; deprecated in favour of
// StatusNotifierItem, which is exactly the host this icon stands in for.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

namespace vorla {
namespace {

constexpr const char* kItemIndex = "vorla-menu-index";

GObjectPtr<GdkPixbuf> to_pixbuf(const RgbaImage& image) {
    const auto size = static_cast<gsize>(image.width) * static_cast<gsize>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.pixels.size() != size) return nullptr;
    g_autoptr(GBytes) bytes = g_bytes_new(image.pixels.data(), size);
    return GObjectPtr<GdkPixbuf>{gdk_pixbuf_new_from_bytes(
        bytes, GDK_COLORSPACE_RGB, TRUE, 8, image.width, image.height, image.width * 4)};
}

bool on_x11() {
    GdkDisplay* display = gdk_display_get_default();
    return display != nullptr && GDK_IS_X11_DISPLAY(display);
}

} // namespace

bool xembed_tray_present() {
    if (!on_x11()) return false;
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    // The system tray protocol: the manager of screen N owns _NET_SYSTEM_TRAY_SN.
    const std::string name = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(xdisplay));
    const Atom selection = XInternAtom(xdisplay, name.c_str(), False);
    return XGetSelectionOwner(xdisplay, selection) != None;
}

XEmbedTrayIcon::XEmbedTrayIcon(Options options) : options_{std::move(options)} {
    // XEmbed trays are X11's: elsewhere there is none to dock in, and a
    // GtkStatusIcon only complains that it has nothing to draw on.
    if (!on_x11()) return;
    // Created off the tray: only the host selection offers it to one.
    icon_.reset(GTK_STATUS_ICON(g_object_new(GTK_TYPE_STATUS_ICON, "visible", FALSE, nullptr)));
    gtk_status_icon_set_name(icon_.get(), "vorla");
    gtk_status_icon_set_title(icon_.get(), std::string{kIdleTrayTitle}.c_str());
    set_title(std::nullopt);
    set_image(options_.image ? &*options_.image : nullptr);
    build_menu();
    icon_signals_ = {
        Connection{icon_.get(), g_signal_connect(icon_.get(), "button-release-event",
                                                 G_CALLBACK(on_button_release), this)},
        Connection{icon_.get(),
                   g_signal_connect(icon_.get(), "popup-menu", G_CALLBACK(on_popup_menu), this)},
        Connection{icon_.get(), g_signal_connect(icon_.get(), "notify::embedded",
                                                 G_CALLBACK(on_embedded_changed), this)}};
}

XEmbedTrayIcon::~XEmbedTrayIcon() {
    if (!icon_) return;
    for (Connection& signal : icon_signals_) signal.disconnect();
    gtk_status_icon_set_visible(icon_.get(), FALSE);
    gtk_widget_destroy(menu_.get());
}

void XEmbedTrayIcon::build_menu() {
    menu_.reset(GTK_WIDGET(g_object_ref_sink(gtk_menu_new())));
    for (std::size_t i = 0; i < options_.menu.size(); ++i) {
        const TrayMenuItem& entry = options_.menu[i];
        GtkWidget* item = gtk_menu_item_new_with_label(entry.label.c_str());
        gtk_widget_set_sensitive(item, entry.enabled);
        g_object_set_data(G_OBJECT(item), kItemIndex, GSIZE_TO_POINTER(i));
        // The menu dies in the destructor, before this object.
        g_signal_connect(item, "activate", G_CALLBACK(on_item_activated), this);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu_.get()), item);
    }
    gtk_widget_show_all(menu_.get());
}

bool XEmbedTrayIcon::set_title(std::optional<std::string_view> title) {
    std::string tooltip = tray_text(title).title;
    if (!icon_ || tooltip == tooltip_) return true;
    tooltip_ = std::move(tooltip);
    gtk_status_icon_set_tooltip_text(icon_.get(), tooltip_.c_str());
    return true;
}

bool XEmbedTrayIcon::set_image(const RgbaImage* image) {
    if (!icon_) return true;
    GObjectPtr<GdkPixbuf> pixbuf = image != nullptr ? to_pixbuf(*image) : nullptr;
    if (!pixbuf) {
        gtk_status_icon_set_from_pixbuf(icon_.get(), nullptr);
        return image == nullptr;
    }
    gtk_status_icon_set_from_pixbuf(icon_.get(), pixbuf.get());
    return true;
}

void XEmbedTrayIcon::set_docked(bool docked) {
    if (icon_) gtk_status_icon_set_visible(icon_.get(), docked);
}

gboolean XEmbedTrayIcon::on_button_release(GtkStatusIcon* icon, GdkEventButton* event,
                                           gpointer self) {
    auto* tray = static_cast<XEmbedTrayIcon*>(self);
    if (event->button != GDK_BUTTON_PRIMARY || !tray->options_.on_event) return FALSE;
    // The icon's own rectangle, so the popup centres under the icon rather
    // than under wherever on it the click landed.
    GdkRectangle area{static_cast<int>(event->x_root), static_cast<int>(event->y_root), 0, 0};
    gtk_status_icon_get_geometry(icon, nullptr, &area, nullptr);
    tray->options_.on_event(
        TrayEvent{.kind = TrayEventKind::Click,
                  .button = MouseButton::Left,
                  .state = ButtonState::Up,
                  .icon = {static_cast<double>(area.x), static_cast<double>(area.y),
                           static_cast<double>(area.width), static_cast<double>(area.height),
                           RectUnits::Logical}});
    return TRUE;
}

void XEmbedTrayIcon::on_popup_menu(GtkStatusIcon*, guint, guint, gpointer self) {
    auto* tray = static_cast<XEmbedTrayIcon*>(self);
    gtk_menu_popup_at_pointer(GTK_MENU(tray->menu_.get()), nullptr);
}

void XEmbedTrayIcon::on_embedded_changed(GObject* icon, GParamSpec*, gpointer self) {
    auto* tray = static_cast<XEmbedTrayIcon*>(self);
    if (tray->options_.on_embedded) {
        tray->options_.on_embedded(gtk_status_icon_is_embedded(GTK_STATUS_ICON(icon)) != FALSE);
    }
}

void XEmbedTrayIcon::on_item_activated(GtkMenuItem* item, gpointer self) {
    auto* tray = static_cast<XEmbedTrayIcon*>(self);
    const auto index = GPOINTER_TO_SIZE(g_object_get_data(G_OBJECT(item), kItemIndex));
    if (index < tray->options_.menu.size() && tray->options_.on_menu) {
        // Copied: the chosen action may end the process and this object with it.
        const std::string id = tray->options_.menu[index].id;
        tray->options_.on_menu(id);
    }
}

} // namespace vorla

G_GNUC_END_IGNORE_DEPRECATIONS
