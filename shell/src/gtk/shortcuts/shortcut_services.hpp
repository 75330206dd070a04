#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/shortcuts/shortcuts.hpp"

namespace vorla {

// Global shortcuts in the running app: the way the desktop offers them, found
// once on first use, and the menu's switch over it. A press of "start or
// stop" goes to the main page; "today's tasks" shows them as the tray does.
class ShortcutServices {
public:
    struct Deps {
        std::function<void()> toggle_timer;
        std::function<void()> show_today;
    };

    explicit ShortcutServices(Deps deps) : deps_{std::move(deps)} {}
    ShortcutServices(const ShortcutServices&) = delete;
    ShortcutServices& operator=(const ShortcutServices&) = delete;
    ~ShortcutServices();

    void find_way(std::function<void(ShortcutWay)> found);
    // The page's switch; applied once the way is known.
    void set_on(bool on);

private:
    void start_probe();
    void settle(ShortcutWay way);
    void act(ShortcutAction action) const;

    Deps deps_;
    std::optional<ShortcutWay> way_;
    bool probing_ = false;
    bool wanted_ = false;
    std::vector<std::function<void(ShortcutWay)>> waiting_;
    std::unique_ptr<GlobalShortcuts> backend_;
    std::unique_ptr<ShortcutSwitch> switch_;
    // Ends with this object, so a late probe answer finds it gone.
    std::shared_ptr<ShortcutServices*> alive_ = std::make_shared<ShortcutServices*>(this);
};

} // namespace vorla
