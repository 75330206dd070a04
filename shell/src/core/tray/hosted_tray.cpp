/*
 * Merges three presence signals (the watcher's bus name, XEmbed embedding and registered
 * StatusNotifier hosts) into one HostPresence and sends each title and image to both underlying
 * items. Every signal and every title request goes through update. update docks or undocks the
 * XEmbed icon, reports host changes, and hands the stored title request to the StatusNotifierItem
 * again.
 */
#include "core/tray/hosted_tray.hpp"

namespace vorla {

void HostedTray::watcher_changed(bool present) {
    // Each signal copies the current presence and flips one flag, so update can compare old and
    // new.
    HostPresence next = presence_;
    next.watcher = present;
    update(next);
}

void HostedTray::xembed_embedded_changed(bool embedded) {
    HostPresence next = presence_;
    next.xembed_embedded = embedded;
    update(next);
}

void HostedTray::status_notifier_host_changed(bool registered) {
    HostPresence next = presence_;
    next.status_notifier_host = registered;
    update(next);
}

void HostedTray::update(HostPresence presence) {
    const TrayHost before = host();
    const bool docked_before = wants_xembed_icon(presence_);
    presence_ = presence;
    if (wants_xembed_icon(presence_) != docked_before) {
        xembed_.set_docked(wants_xembed_icon(presence_));
    }
    if (host() != before && listener_) listener_(host());
    item_steps_ = hand_steps();
    const bool caller_steps = title_shown(presence_) && !item_steps_;
    // title_shown_ starts empty, so the first report goes out even when it is false; nothing is
    // reported while no watcher is present.
    if (!presence_.watcher || title_shown_ == caller_steps) return;
    title_shown_ = caller_steps;
    if (shown_listener_) shown_listener_(*title_shown_);
}

bool HostedTray::hand_steps() {
    const bool shown = host() == TrayHost::StatusNotifier && presence_.status_notifier_host;
    return status_notifier_.step_title(request_, shown);
}

bool HostedTray::step_title(const std::optional<TitleRequest>& request, bool shown) {
    // The flag is ignored: whether the title shows is worked out from presence in hand_steps.
    static_cast<void>(shown);
    request_ = request;
    update(presence_);
    return item_steps_;
}

bool HostedTray::set_title(std::optional<std::string_view> title) {
    const bool shown = status_notifier_.set_title(title);
    // Both items are always called, since `&& shown` comes after the call, and the answer is true
    // only when both succeeded.
    return xembed_.set_title(title) && shown;
}

bool HostedTray::set_image(const RgbaImage* image) {
    const bool shown = status_notifier_.set_image(image);
    return xembed_.set_image(image) && shown;
}

} // namespace vorla
