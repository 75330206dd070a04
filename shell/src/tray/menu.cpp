/*
 * Builds the tray menu's items and runs the chosen item. The Today item places the popup at the
 * pointer, open and quit go to the shell operations, and login start is toggled separately through
 * toggle_login_start.
 */
#include "tray/menu.hpp"

#include <optional>
#include <string>

#include "app/config.hpp"
#include "tray/click.hpp"

namespace vorla {
namespace {

// The pointer is where the menu was opened from, so where a click landed.
void show_popup_at_pointer(Windows& windows) {
    const std::optional<PhysicalPoint> pointer = windows.pointer();
    // Without a pointer position, the popup is shown wherever it last was.
    if (!pointer) {
        (void)windows.show(kPopupLabel);
        (void)windows.focus(kPopupLabel);
        return;
    }
    // A zero-size physical rect at the pointer makes the icon's centre the pointer itself, so the
    // popup is placed under it.
    show_popup_under(windows, IconRect{static_cast<double>(pointer->x),
                                       static_cast<double>(pointer->y), 0, 0, RectUnits::Physical});
}

} // namespace

std::vector<TrayMenuItem> tray_menu(const LoginStart& login) {
    const TrayMenuItem separator{.kind = TrayMenuKind::Separator};
    // The check item's checked closure holds login by reference, so login must outlive the
    // returned items.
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

void handle_menu_choice(ShellOperations& operations, Windows& windows, std::string_view item_id) {
    if (item_id == kTodayItem) {
        show_popup_at_pointer(windows);
    } else if (item_id == kOpenItem) {
        operations.open_main_window();
    } else if (item_id == kQuitItem) {
        operations.quit();
    }
}

void toggle_login_start(LoginStart& login) { (void)login.set_enabled(!login.enabled()); }

} // namespace vorla
