/*
 * Decides once, asynchronously, how global shortcuts arrive (portal, X11 key grab, or neither),
 * then drives a ShortcutSwitch over the chosen backend. find_way and set_on start the probe on
 * demand, and callers asking before the answer are queued until settle runs. alive_ is cleared in
 * the destructor, so a late probe answer can tell that this object is gone.
 */
#include "gtk/shortcuts/shortcut_services.hpp"

#include <string>
#include <utility>

#include "core/app/config.hpp"
#include "gio/portal/portal_shortcuts.hpp"
#include "gtk/shortcuts/x11_key_grab.hpp"

namespace vorla {

// Probe callbacks hold a copy of alive_; nulling it here makes them do nothing after destruction.
ShortcutServices::~ShortcutServices() { *alive_ = nullptr; }

void ShortcutServices::find_way(std::function<void(ShortcutWay)> found) {
    if (way_) {
        found(*way_);
        return;
    }
    waiting_.push_back(std::move(found));
    start_probe();
}

void ShortcutServices::set_on(bool on) {
    // The wish is stored so settle can apply it once the switch exists.
    wanted_ = on;
    if (switch_) {
        switch_->set_on(on);
    } else if (on) {
        start_probe();
    }
}

void ShortcutServices::start_probe() {
    // Only one probe runs at a time, and none runs once the way is decided.
    if (probing_ || way_) return;
    probing_ = true;
    GDBusConnection* bus = g_application_get_dbus_connection(g_application_get_default());
    if (bus == nullptr) {
        // Without a bus there is no portal, so only the X11 check decides.
        settle(choose_shortcut_way(false, X11KeyGrab::x11_session()));
        return;
    }
    PortalShortcuts::probe(bus, [alive = alive_](bool portal) {
        if (*alive != nullptr)
            (*alive)->settle(choose_shortcut_way(portal, X11KeyGrab::x11_session()));
    });
}

void ShortcutServices::settle(ShortcutWay way) {
    way_ = way;
    if (way == ShortcutWay::Portal) {
        backend_ = std::make_unique<PortalShortcuts>(
            g_application_get_dbus_connection(g_application_get_default()),
            std::string{kIdentity.application_id});
    } else if (way == ShortcutWay::KeyGrab) {
        backend_ = std::make_unique<X11KeyGrab>();
    }
    // For a way other than Portal or KeyGrab, backend_ is left as it was before the switch is
    // built.
    switch_ = std::make_unique<ShortcutSwitch>(backend_.get(),
                                               [this](ShortcutAction action) { act(action); });
    switch_->set_on(wanted_);
    // std::exchange empties the queue before the calls, so a callback that calls find_way again is
    // answered at once from way_.
    for (auto& found : std::exchange(waiting_, {})) found(way);
}

void ShortcutServices::act(ShortcutAction action) const {
    if (action == ShortcutAction::ToggleTimer) {
        deps_.toggle_timer();
    } else {
        deps_.show_today();
    }
}

} // namespace vorla
