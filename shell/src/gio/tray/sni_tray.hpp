#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "gio/tray/dbus_menu.hpp"
#include "gio/tray/status_notifier_item.hpp"
#include "platform/tray.hpp"

namespace vorla {

// The process's tray item on the session bus: a StatusNotifierItem with its
// menu. A desktop shows one item per process, so only one can be created.
class SniTray final : public Trays {
public:
    // `item_name` is the Id hosts know the item by.
    explicit SniTray(std::string item_name) : item_name_{std::move(item_name)} {}

    // The symbolic icon offered beside the image; set before create().
    void set_themed_icon(std::string name, std::string theme_path) {
        icon_name_ = std::move(name);
        icon_theme_path_ = std::move(theme_path);
    }

    // Where the host's activation tokens go; set before create().
    void on_activation_token(std::function<void(std::string_view)> take) {
        take_token_ = std::move(take);
    }

    std::optional<std::string> create(TrayItemOptions options) override;
    TrayItem* find(std::string_view id) override;
    // Takes the item off the bus now, for an exit that skips destructors.
    void release() {
        item_.reset();
        menu_.reset();
    }

private:
    std::string item_name_;
    std::string icon_name_;
    std::string icon_theme_path_;
    std::string id_;
    std::function<void(std::string_view)> take_token_;
    // Declared in this order so the item goes first and its menu after it.
    std::unique_ptr<DbusMenu> menu_;
    std::unique_ptr<StatusNotifierItem> item_;
};

} // namespace vorla
