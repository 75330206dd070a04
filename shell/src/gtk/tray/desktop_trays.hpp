#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/tray/hosted_tray.hpp"
#include "gio/tray/sni_tray.hpp"
#include "gio/tray/tray_host.hpp"
#include "glib/source_id.hpp"
#include "gtk/tray/xembed_tray.hpp"
#include "platform/tray.hpp"

namespace vorla {

// The process's tray item on whatever tray the desktop has: the
// StatusNotifierItem while a watcher owns its bus name, else an XEmbed icon
// in the X screen's system tray, followed live as either comes and goes.
class DesktopTrays final : public Trays {
public:
    explicit DesktopTrays(std::string item_name) : sni_{std::move(item_name)} {}
    DesktopTrays(const DesktopTrays&) = delete;
    DesktopTrays& operator=(const DesktopTrays&) = delete;
    ~DesktopTrays() override;

    std::optional<std::string> create(TrayItemOptions options) override;
    TrayItem* find(std::string_view id) override;

    // Where the item shows now; None before it is created.
    [[nodiscard]] TrayHost host() const { return hosted_ ? hosted_->host() : TrayHost::None; }
    // Told when the item has had no host for a moment after having one; a
    // panel that only restarts comes back before that.
    void on_tray_lost(std::function<void()> listener) { on_tray_lost_ = std::move(listener); }
    // Told whether any tray shows the item's title, once known and at every change.
    void on_title_shown(std::function<void(bool)> listener) {
        on_title_shown_ = std::move(listener);
    }
    // Takes the item off every tray now, for an exit that skips destructors.
    void release();

private:
    static void on_watcher(GDBusConnection*, const char*, const char*, gpointer self);
    static void on_no_watcher(GDBusConnection*, const char*, gpointer self);
    static gboolean on_grace_over(gpointer self);
    void host_changed(TrayHost host);

    SniTray sni_;
    std::string id_;
    std::unique_ptr<XEmbedTrayIcon> xembed_;
    std::unique_ptr<HostedTray> hosted_;
    std::unique_ptr<StatusNotifierHostWatch> host_watch_;
    std::function<void(bool)> on_title_shown_;
    guint watch_ = 0;
    std::function<void()> on_tray_lost_;
    SourceId grace_;
};

} // namespace vorla
