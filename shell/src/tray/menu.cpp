#include "tray/menu.hpp"

#include <string>

namespace vorla {

std::vector<TrayMenuItem> tray_menu() {
    return {
        {.id = std::string{kOpenItem}, .label = "Open Vorla", .enabled = true},
        {.id = std::string{kQuitItem}, .label = "Quit", .enabled = true},
    };
}

void handle_menu_choice(ShellOperations& operations, std::string_view item_id) {
    if (item_id == kOpenItem) {
        operations.open_main_window();
    } else if (item_id == kQuitItem) {
        operations.quit();
    }
}

} // namespace vorla
