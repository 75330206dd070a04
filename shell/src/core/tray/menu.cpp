/*
 * Builds the tray menu and routes its choices. handle_menu_choice covers today, open and quit, and
 * toggle_login_start covers the login check. show_today picks the popup or the main window.
 */
#include "core/tray/menu.hpp"

#include <string>

#include "core/app/config.hpp"
#include "core/tray/click.hpp"

namespace vorla {

// The Check item's lambda keeps a reference to login and reads it on each call, so login must
// outlive the returned items.
std::vector<TrayMenuItem> tray_menu(const LoginStart& login) {
    const TrayMenuItem separator{.kind = TrayMenuKind::Separator};
    return {
        {.id = std::string{kTodayItem}, .label = "Today's Tasks", .enabled = true},
        {.id = std::string{kOpenItem}, .label = "Open Vorla", .enabled = true},
        separator,
        {.id = std::string{kLoginItem},
         .label = "Start at login",
         .enabled = true,
         .kind = TrayMenuKind::Check,
         .checked = [&login] { return login.enabled(); }},
        separator,
        {.id = std::string{kQuitItem}, .label = "Quit", .enabled = true},
    };
}

void handle_menu_choice(ShellOperations& operations, Windows& windows, const IconMemory& memory,
                        std::string_view item_id) {
    // kLoginItem matches no branch here, so passing it does nothing, just like an unknown id.
    if (item_id == kTodayItem) {
        show_popup_from_menu(windows, memory);
    } else if (item_id == kOpenItem) {
        operations.open_main_window();
    } else if (item_id == kQuitItem) {
        operations.quit();
    }
}

void show_today(ShellOperations& operations, Windows& windows, const IconMemory& memory,
                bool tray_shown) {
    if (tray_shown) {
        show_popup_at_icon(windows, memory);
    } else {
        operations.open_main_window();
    }
}

// The result of set_enabled is thrown away, so a failed switch goes unreported.
void toggle_login_start(LoginStart& login) { (void)login.set_enabled(!login.enabled()); }

} // namespace vorla
