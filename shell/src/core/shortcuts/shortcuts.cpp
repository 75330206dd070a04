/*
 * Derives everything about the global shortcuts from kShortcuts: the action for a portal id, the
 * trigger and label strings, the way shortcuts are had and its JSON reply, and the switch that
 * binds or releases them.
 */
#include "core/shortcuts/shortcuts.hpp"

#include <cctype>

#include "core/commands/json_text.hpp"

namespace vorla {

std::optional<ShortcutAction> shortcut_action(std::string_view id) {
    for (const ShortcutInfo& shortcut : kShortcuts) {
        if (shortcut.id == id) return shortcut.action;
    }
    return std::nullopt;
}

std::string portal_trigger(const ShortcutInfo& shortcut) {
    return std::string{"LOGO+ALT+"} + shortcut.key;
}

std::string key_label(const ShortcutInfo& shortcut) {
    // The char is passed to toupper as unsigned char, because negative values are not allowed
    // there; 't' shows as "Super+Alt+T".
    return std::string{"Super+Alt+"} +
           static_cast<char>(std::toupper(static_cast<unsigned char>(shortcut.key)));
}

ShortcutWay choose_shortcut_way(bool portal_offers_shortcuts, bool x11_session) {
    if (portal_offers_shortcuts) return ShortcutWay::Portal;
    return x11_session ? ShortcutWay::KeyGrab : ShortcutWay::Unavailable;
}

std::string shortcut_support_json(ShortcutWay way) {
    if (way != ShortcutWay::KeyGrab) {
        return std::string{"{\"available\":"} + (way == ShortcutWay::Portal ? "true" : "false") +
               ",\"keys\":null}";
    }
    // For a key grab this yields
    // {"available":true,"keys":{"toggle-timer":"Super+Alt+T","show-today":"Super+Alt+V"}}, the
    // final "}}" closing both objects.
    std::string keys = "{";
    for (const ShortcutInfo& shortcut : kShortcuts) {
        if (keys.size() > 1) keys += ",";
        keys += json_string(shortcut.id) + ":" + json_string(key_label(shortcut));
    }
    return R"({"available":true,"keys":)" + keys + "}}";
}

void ShortcutSwitch::set_on(bool on) {
    // With no shortcuts the switch stays off and ignores every call.
    if (on == on_ || shortcuts_ == nullptr) return;
    on_ = on;
    if (on) {
        shortcuts_->bind(activated_);
    } else {
        shortcuts_->release();
    }
}

} // namespace vorla
