/*
 * Fills in the tray item's options, asks Trays to create it and turns a failure text into a
 * start-up error.
 */
#include "core/tray/setup.hpp"

#include <memory>
#include <utility>

#include "core/app/config.hpp"
#include "core/tray/click.hpp"
#include "core/tray/menu.hpp"

namespace vorla {

std::optional<std::string> set_up_tray(const TraySetupDeps& deps) {
    TrayItemOptions item;
    item.id = std::string{kTrayId};
    item.menu = tray_menu(deps.login);
    item.menu_on_left_click = false;
    // The shared_ptr is copied into both callbacks so the IconMemory lives as long as they do;
    // operations, windows and login are captured by reference and must outlive the item.
    const std::shared_ptr<IconMemory> memory = deps.memory;
    item.on_menu = [&operations = deps.operations, &windows = deps.windows, &login = deps.login,
                    memory](std::string_view item_id) {
        // The login choice is handled here because handle_menu_choice has no access to login.
        if (item_id == kLoginItem) {
            toggle_login_start(login);
        } else {
            handle_menu_choice(operations, windows, *memory, item_id);
        }
    };
    item.on_event = [&windows = deps.windows, memory](const TrayEvent& event) {
        handle_tray_event(windows, *memory, event);
    };
    // With no decoder set, no image is assigned.
    if (deps.tray_image) item.image = deps.tray_image();

    if (auto failure = deps.trays.create(std::move(item))) {
        return "creating the tray item failed: " + *failure;
    }
    return std::nullopt;
}

} // namespace vorla
