#include "core/tray/hosted_tray.hpp"

namespace vorla {

void HostedTray::watcher_changed(bool present) {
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
    if (!presence_.watcher || title_shown_ == title_shown(presence_)) return;
    title_shown_ = title_shown(presence_);
    if (shown_listener_) shown_listener_(*title_shown_);
}

bool HostedTray::set_title(std::optional<std::string_view> title) {
    const bool shown = status_notifier_.set_title(title);
    return xembed_.set_title(title) && shown;
}

bool HostedTray::set_image(const RgbaImage* image) {
    const bool shown = status_notifier_.set_image(image);
    return xembed_.set_image(image) && shown;
}

} // namespace vorla
