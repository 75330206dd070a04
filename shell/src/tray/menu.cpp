#include "tray/menu.hpp"

#include <string>

namespace vorla {

std::vector<TrayMenuItem> tray_menu() {
    return {
        {.id = std::string{kOpenItem}, .label = "Open Vorla", .enabled = true},
        {.id = std::string{kQuitItem}, .label = "Quit", .enabled = true},
    };
}

void handle_menu_choice(CommandDispatcher& commands, std::string_view item_id) {
    if (item_id == kOpenItem) {
        commands.open_main_window();
    } else if (item_id == kQuitItem) {
        commands.quit_app();
    }
}

} // namespace vorla
