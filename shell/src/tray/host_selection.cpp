#include "tray/host_selection.hpp"

namespace vorla {

// A watcher known present gives StatusNotifier. XEmbed needs the watcher known absent, not merely
// unknown, and an embedded icon.
TrayHost choose_tray_host(const HostPresence& presence) {
    if (presence.watcher.value_or(false)) return TrayHost::StatusNotifier;
    if (wants_xembed_icon(presence) && presence.xembed_embedded) return TrayHost::XEmbed;
    return TrayHost::None;
}

bool wants_xembed_icon(const HostPresence& presence) { return presence.watcher == false; }

} // namespace vorla
