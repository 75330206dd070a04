/*
 * Picks where the tray item shows from what the desktop is known to offer: a StatusNotifierWatcher
 * when one answers, else an XEmbed icon that a tray manager has embedded. It also tells whether
 * the item's title is visible.
 */
#include "core/tray/host_selection.hpp"

namespace vorla {

TrayHost choose_tray_host(const HostPresence& presence) {
    if (presence.watcher.value_or(false)) return TrayHost::StatusNotifier;
    if (wants_xembed_icon(presence) && presence.xembed_embedded) return TrayHost::XEmbed;
    return TrayHost::None;
}

// An unknown watcher is not false, so no XEmbed icon is offered before the first answer.
bool wants_xembed_icon(const HostPresence& presence) { return presence.watcher == false; }

bool title_shown(const HostPresence& presence) {
    switch (choose_tray_host(presence)) {
        case TrayHost::StatusNotifier:
            return presence.status_notifier_host;
        case TrayHost::XEmbed:
            return true;
        case TrayHost::None:
            return false;
    }
    // Reached only by a value outside the three hosts.
    return false;
}

} // namespace vorla
