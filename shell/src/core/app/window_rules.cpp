#include "core/app/window_rules.hpp"

#include "core/app/config.hpp"

namespace vorla {

CloseVerdict apply_window_rules(Windows& windows, std::string_view label, WindowEvent event,
                                bool tray_shown) {
    if (label == kMainLabel && event == WindowEvent::CloseRequested) {
        // Hide first so the window leaves the screen even though the close is refused;
        // a failed hide still refuses the close.
        if (tray_shown) {
            (void)windows.hide(kMainLabel);
        } else {
            (void)windows.minimize(kMainLabel);
        }
        return CloseVerdict::Refuse;
    }
    if (label == kPopupLabel && event == WindowEvent::CloseRequested) {
        (void)windows.hide(kPopupLabel);
        return CloseVerdict::Refuse;
    }
    if (label == kPopupLabel && event == WindowEvent::FocusLost) {
        (void)windows.hide(kPopupLabel);
    }
    return CloseVerdict::Default;
}

void keep_main_reachable(Windows& windows) {
    if (windows.exists(kMainLabel) && !windows.is_visible(kMainLabel)) {
        (void)windows.minimize(kMainLabel);
    }
}

} // namespace vorla
