#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/global_shortcuts.hpp"

namespace vorla {

// One global shortcut: the id the desktop's portal knows it by, what its
// settings show, and the keys Vorla asks for (Super+Alt+letter: free on
// GNOME, KDE, XFCE and the tiling window managers' defaults).
struct ShortcutInfo {
    ShortcutAction action;
    std::string_view id;
    std::string_view description;
    // The letter after Super+Alt, as X11 and the portal's triggers name it.
    char key;
};

inline constexpr std::array<ShortcutInfo, 2> kShortcuts{{
    {ShortcutAction::ToggleTimer, "toggle-timer", "Start or stop the timer", 't'},
    {ShortcutAction::ShowToday, "show-today", "Show today's tasks", 'v'},
}};

// The shortcut the portal names by this id; nothing for an id Vorla never bound.
std::optional<ShortcutAction> shortcut_action(std::string_view id);

// The keys as the portal's preferred trigger reads them ("LOGO+ALT+t").
std::string portal_trigger(const ShortcutInfo& shortcut);
// The keys as the menu shows them ("Super+Alt+T").
std::string key_label(const ShortcutInfo& shortcut);

// Where global shortcuts come from: the portal wherever it offers them (it
// works on Wayland and X11 alike), else a key grab, which only an X11 session
// honours everywhere (under XWayland it sees only keys typed into X windows).
enum class ShortcutWay { Portal, KeyGrab, Unavailable };
ShortcutWay choose_shortcut_way(bool portal_offers_shortcuts, bool x11_session);

// The page's `read_shortcut_support` reply: {available, keys}, where `keys`
// names the keys when Vorla chose them and is null when the desktop asks the
// user (the portal) or nothing can be had.
std::string shortcut_support_json(ShortcutWay way);

// The menu's one switch: binds the way's shortcuts when turned on, releases
// them when turned off; a repeat of the current state changes nothing.
class ShortcutSwitch {
public:
    ShortcutSwitch(GlobalShortcuts* shortcuts, GlobalShortcuts::Activated activated)
        : shortcuts_{shortcuts}, activated_{std::move(activated)} {}

    void set_on(bool on);
    [[nodiscard]] bool on() const { return on_; }

private:
    GlobalShortcuts* shortcuts_;
    GlobalShortcuts::Activated activated_;
    bool on_ = false;
};

} // namespace vorla
