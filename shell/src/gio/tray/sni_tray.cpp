/*
 * Creates the process's single tray item: it gets the session bus, publishes a DbusMenu at
 * kMenuPath, then a StatusNotifierItem pointing at that path, and keeps both only when each
 * publish succeeded. find() returns the item only for the id given to create().
 */
#include "gio/tray/sni_tray.hpp"

#include <gio/gio.h>

#include <utility>

namespace vorla {
namespace {

constexpr const char* kMenuPath = "/MenuBar";

} // namespace

std::optional<std::string> SniTray::create(TrayItemOptions options) {
    if (item_) return "a tray item already exists";
    g_autoptr(GError) error = nullptr;
    // g_autoptr drops this reference on return; DbusMenu and the item each take their own.
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) return std::string{"no session bus: "} + error->message;

    auto menu = std::make_unique<DbusMenu>(bus, kMenuPath, std::move(options.menu),
                                           std::move(options.on_menu));
    // The menu is published first, so the item's Menu path is already served when hosts learn of
    // the item.
    if (auto failure = menu->publish()) return "the tray menu: " + *failure;
    auto item = std::make_unique<StatusNotifierItem>(
        bus, StatusNotifierItem::Options{.id = item_name_,
                                         .menu_path = kMenuPath,
                                         .item_is_menu = options.menu_on_left_click,
                                         .image = std::move(options.image),
                                         .on_event = std::move(options.on_event),
                                         .on_activation_token = take_token_,
                                         .icon_name = icon_name_,
                                         .icon_theme_path = icon_theme_path_});
    if (auto failure = item->publish()) return "the tray item: " + *failure;

    // Stored only now: after any failure item_ stays empty, so a later create() is not refused.
    id_ = std::move(options.id);
    menu_ = std::move(menu);
    item_ = std::move(item);
    return std::nullopt;
}

TrayItem* SniTray::find(std::string_view id) { return item_ && id == id_ ? item_.get() : nullptr; }

} // namespace vorla
