#pragma once

#include <gtk/gtk.h>

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "glib/gobject_ptr.hpp"
#include "glib/signal.hpp"
#include "platform/tray.hpp"

namespace vorla {

// Whether the X screen has a system tray manager to dock an XEmbed icon in;
// false off X11.
bool xembed_tray_present();

// The tray item as an XEmbed icon, for system trays that know no
// StatusNotifierItem (trayer, stalonetray, i3bar and the like): a left-button
// release reports the icon's real place on screen, the right button opens the
// same menu as a GTK menu, and the title is the tooltip.
class XEmbedTrayIcon final : public DockableTrayItem {
public:
    struct Options {
        std::vector<TrayMenuItem> menu;
        std::function<void(std::string_view item_id)> on_menu;
        std::function<void(const TrayEvent&)> on_event;
        std::optional<RgbaImage> image;
        // Told when a tray manager takes the icon in or lets it go.
        std::function<void(bool embedded)> on_embedded;
    };

    explicit XEmbedTrayIcon(Options options);
    XEmbedTrayIcon(const XEmbedTrayIcon&) = delete;
    XEmbedTrayIcon& operator=(const XEmbedTrayIcon&) = delete;
    ~XEmbedTrayIcon() override;

    bool set_title(std::optional<std::string_view> title) override;
    bool set_image(const RgbaImage* image) override;
    // Offered to the screen's tray manager (and to the next one, should it
    // restart) while docked; taken back otherwise.
    void set_docked(bool docked) override;

private:
    static gboolean on_button_release(GtkStatusIcon* icon, GdkEventButton* event, gpointer self);
    static void on_popup_menu(GtkStatusIcon* icon, guint button, guint time, gpointer self);
    static void on_embedded_changed(GObject* icon, GParamSpec*, gpointer self);
    static void on_item_activated(GtkMenuItem* item, gpointer self);
    void build_menu();

    Options options_;
    GObjectPtr<GtkStatusIcon> icon_;
    GObjectPtr<GtkWidget> menu_;
    std::array<Connection, 3> icon_signals_;
    std::string tooltip_;
};

} // namespace vorla
