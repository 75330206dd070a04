#pragma once

#include <functional>

namespace vorla {

// What a global shortcut asks of Vorla, whichever window has the keyboard.
enum class ShortcutAction { ToggleTimer, ShowToday };

// A way the desktop lets an app take keys everywhere: its portal, or a key
// grab on X11. `bind` takes every shortcut Vorla has; `activated` then hears
// each press until `release`. Either may be called again in any order.
class GlobalShortcuts {
public:
    using Activated = std::function<void(ShortcutAction)>;

    GlobalShortcuts() = default;
    GlobalShortcuts(const GlobalShortcuts&) = delete;
    GlobalShortcuts& operator=(const GlobalShortcuts&) = delete;
    virtual ~GlobalShortcuts() = default;

    virtual void bind(Activated activated) = 0;
    virtual void release() = 0;
};

} // namespace vorla
