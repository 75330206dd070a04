/*
 * Keeps one tray item shown through either tray kind: an SniTray item for StatusNotifier hosts and
 * an XEmbedTrayIcon for X system trays, joined in a HostedTray that decides where the item shows.
 * Watching the watcher bus name and the host registrations feeds that choice. When no host
 * remains, a grace timer runs, and only if the item is still unhosted when it fires is
 * on_tray_lost told.
 */
#include "gtk/tray/desktop_trays.hpp"

#include <utility>

#include "core/tray/symbolic_hosts.hpp"
#include "gtk/tray/symbolic_icon.hpp"
#include "gtk/windows/activation_token.hpp"

namespace vorla {
namespace {

constexpr const char* kWatcherName = "org.kde.StatusNotifierWatcher";
// Long enough for a panel restart or a move to the other kind of tray.
constexpr guint kTrayLostGraceMs = 3000;

} // namespace

DesktopTrays::~DesktopTrays() { release(); }

std::optional<std::string> DesktopTrays::create(TrayItemOptions options) {
    if (hosted_) return "a tray item already exists";
    const char* desktop = g_getenv("XDG_CURRENT_DESKTOP");
    // A themed icon is set only on desktops whose tray recolours symbolic icons; elsewhere the
    // hosts use the image.
    if (tray_recolours_symbolic_icons(desktop != nullptr ? desktop : "")) {
        if (const auto icon = find_symbolic_tray_icon()) {
            sni_.set_themed_icon(icon->name, icon->theme_path);
        }
    }
    sni_.on_activation_token(accept_activation_token);
    // The XEmbed options are copied out before options is moved into the SNI tray below.
    XEmbedTrayIcon::Options icon{.menu = options.menu,
                                 .on_menu = options.on_menu,
                                 .on_event = options.on_event,
                                 .image = options.image,
                                 .on_embedded = [this](bool embedded) {
                                     if (hosted_) hosted_->xembed_embedded_changed(embedded);
                                 }};
    // Kept by value for the same reason: options is moved on the next line.
    const std::string id = options.id;
    if (auto failure = sni_.create(std::move(options))) return failure;
    TrayItem* item = sni_.find(id);
    if (item == nullptr) return "the tray item vanished";

    id_ = id;
    xembed_ = std::make_unique<XEmbedTrayIcon>(std::move(icon));
    hosted_ = std::make_unique<HostedTray>(*item, *xembed_);
    hosted_->on_host_changed([this](TrayHost host) { host_changed(host); });
    hosted_->on_title_shown_changed([this](bool shown) {
        if (on_title_shown_) on_title_shown_(shown);
    });
    // Without a session bus there is no host watch; the watcher name watch below is still started.
    g_autoptr(GDBusConnection) bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (bus != nullptr) {
        host_watch_ = std::make_unique<StatusNotifierHostWatch>(bus, [this](bool registered) {
            if (hosted_) hosted_->status_notifier_host_changed(registered);
        });
    }
    // Answers at once with whether a watcher runs, then follows it.
    watch_ = g_bus_watch_name(G_BUS_TYPE_SESSION, kWatcherName, G_BUS_NAME_WATCHER_FLAGS_NONE,
                              on_watcher, on_no_watcher, this, nullptr);
    return std::nullopt;
}

TrayItem* DesktopTrays::find(std::string_view id) {
    return hosted_ && id == id_ ? hosted_.get() : nullptr;
}

void DesktopTrays::host_changed(TrayHost host) {
    // None starts a 3000 ms timer, and any other host clears it, so a panel that returns within
    // that time is never reported as lost.
    grace_.reset(host == TrayHost::None ? g_timeout_add(kTrayLostGraceMs, on_grace_over, this) : 0);
}

gboolean DesktopTrays::on_grace_over(gpointer self) {
    auto* trays = static_cast<DesktopTrays*>(self);
    // The source ends by returning G_SOURCE_REMOVE, so the id is forgotten, not removed a second
    // time.
    trays->grace_.forget();
    // Checked again, since the host may have come back in the same iteration without a host change
    // reaching here.
    if (trays->host() == TrayHost::None && trays->on_tray_lost_) trays->on_tray_lost_();
    return G_SOURCE_REMOVE;
}

void DesktopTrays::release() {
    // Callbacks stop first, then the parts go in dependency order: HostedTray refers to the XEmbed
    // icon and to an SNI item, so it is reset before both.
    if (watch_ != 0) g_bus_unwatch_name(watch_);
    watch_ = 0;
    grace_.reset();
    host_watch_.reset();
    hosted_.reset();
    xembed_.reset();
    sni_.release();
}

void DesktopTrays::on_watcher(GDBusConnection*, const char*, const char*, gpointer self) {
    auto* trays = static_cast<DesktopTrays*>(self);
    // A new watcher may not know the hosts yet, so the host registration state is asked for again.
    if (trays->host_watch_) trays->host_watch_->ask();
    if (trays->hosted_) trays->hosted_->watcher_changed(true);
}

void DesktopTrays::on_no_watcher(GDBusConnection*, const char*, gpointer self) {
    auto* trays = static_cast<DesktopTrays*>(self);
    if (trays->hosted_) trays->hosted_->watcher_changed(false);
}

} // namespace vorla
