#pragma once

#include <optional>

namespace vorla {

// Where the tray item shows: on a StatusNotifierItem host, as an XEmbed icon
// in an old-style system tray, or nowhere.
enum class TrayHost { StatusNotifier, XEmbed, None };

// What the desktop offers, as far as it is known.
struct HostPresence {
    // Whether a StatusNotifierWatcher owns its bus name; nothing until the
    // first answer, so an XEmbed icon does not flash up beside the item.
    std::optional<bool> watcher;
    // Whether the XEmbed icon sits in a tray manager's tray.
    bool xembed_embedded = false;
    // Whether the watcher says a host that shows items has registered with
    // it; a watcher that cannot tell counts as having one.
    bool status_notifier_host = true;

    friend bool operator==(const HostPresence&, const HostPresence&) = default;
};

// A watcher wins; a tray manager is the fallback.
TrayHost choose_tray_host(const HostPresence& presence);

// The XEmbed icon is offered to tray managers only while no watcher runs.
bool wants_xembed_icon(const HostPresence& presence);

// Whether anything shows the item's title: a watcher with a host, or a tray
// manager holding the XEmbed icon.
bool title_shown(const HostPresence& presence);

} // namespace vorla
