#pragma once

#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include "core/tray/host_selection.hpp"
#include "platform/tray.hpp"

namespace vorla {

// The one tray item the shell's logic sees, shown on whichever host the
// desktop offers now: the StatusNotifierItem while a watcher runs, else the
// XEmbed icon. Both keep the current title and image, so a move between hosts
// loses nothing.
class HostedTray final : public TrayItem {
public:
    HostedTray(TrayItem& status_notifier, DockableTrayItem& xembed)
        : status_notifier_{status_notifier}, xembed_{xembed} {}

    // From the watch on the watcher's bus name.
    void watcher_changed(bool present);
    // From the XEmbed icon, as tray managers take it or drop it.
    void xembed_embedded_changed(bool embedded);
    // From the watcher, as panels' hosts register with it or go.
    void status_notifier_host_changed(bool registered);

    [[nodiscard]] TrayHost host() const { return choose_tray_host(presence_); }
    // Told every time the host changes.
    void on_host_changed(std::function<void(TrayHost)> listener) {
        listener_ = std::move(listener);
    }
    // Told whether the caller must step a running title: anything shows it
    // and the item does not step it by itself. Once the desktop's answer is
    // in, then at every change.
    void on_title_shown_changed(std::function<void(bool)> listener) {
        shown_listener_ = std::move(listener);
    }

    bool set_title(std::optional<std::string_view> title) override;
    bool set_image(const RgbaImage* image) override;
    // The StatusNotifierItem steps the title by itself while its host shows it.
    bool step_title(const std::optional<TitleRequest>& request, bool shown) override;

private:
    void update(HostPresence presence);
    // Hands the title's steps to the StatusNotifierItem while its host shows
    // it; whether it took them.
    bool hand_steps();

    TrayItem& status_notifier_;
    DockableTrayItem& xembed_;
    HostPresence presence_;
    std::function<void(TrayHost)> listener_;
    std::optional<bool> title_shown_;
    std::optional<TitleRequest> request_;
    bool item_steps_ = false;
    std::function<void(bool)> shown_listener_;
};

} // namespace vorla
