/*
 * Reads idle notices from the compositor over a Wayland connection separate from GTK's.
 * available() connects once, collects the registry globals in one roundtrip, and binds the seat
 * and either ext-idle-notify or the KDE idle protocol. It then hands the display fd to the GLib
 * main loop. track_timeout() replaces the single outstanding notice request; idled and resumed
 * events feed IdleNotices, which query() reads, and the first resume after watch_activity() fires
 * its callback once. An error or hang-up on the socket tears everything down through disconnect().
 */
#include "wayland/wayland_idle.hpp"

#include <glib-unix.h>
#include <wayland-client.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ext-idle-notify-v1-client-protocol.h"
#include "idle-client-protocol.h"

namespace vorla {

namespace {

std::int64_t monotonic_ms() { return g_get_monotonic_time() / 1000; }

// One registry entry as advertised: the interface name, copied, and the numeric name that
// wl_registry_bind needs.
struct Global {
    std::string interface;
    std::uint32_t name;
};

// Appends every global to the vector given as listener data; the advertised version is ignored
// because every bind below asks for version 1.
void on_global(void* data, wl_registry*, std::uint32_t name, const char* interface, std::uint32_t) {
    static_cast<std::vector<Global>*>(data)->push_back({interface, name});
}

void on_global_remove(void*, wl_registry*, std::uint32_t) {}

constexpr wl_registry_listener kRegistryListener{on_global, on_global_remove};

} // namespace

// Our own connection to the compositor, with the seat and the chosen idle
// protocol bound, and at most one notice asked for.
struct WaylandIdle::Connection {
    wl_display* display;
    wl_registry* registry = nullptr;
    wl_seat* seat = nullptr;
    ext_idle_notifier_v1* ext_notifier = nullptr;
    org_kde_kwin_idle* kde_idle = nullptr;
    ext_idle_notification_v1* ext_notice = nullptr;
    org_kde_kwin_idle_timeout* kde_notice = nullptr;

    explicit Connection(wl_display* wayland) : display{wayland} {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // Proxies are destroyed before the registry, and the display is disconnected last, since no
    // proxy may outlive its connection.
    ~Connection() {
        drop_notice();
        if (ext_notifier != nullptr) ext_idle_notifier_v1_destroy(ext_notifier);
        if (kde_idle != nullptr) org_kde_kwin_idle_destroy(kde_idle);
        if (seat != nullptr) wl_seat_destroy(seat);
        if (registry != nullptr) wl_registry_destroy(registry);
        wl_display_disconnect(display);
    }

    // Both pointers are cleared so a later drop or the destructor never frees a notice twice;
    // track_timeout sets at most one of them at a time.
    void drop_notice() {
        if (ext_notice != nullptr) ext_idle_notification_v1_destroy(ext_notice);
        if (kde_notice != nullptr) org_kde_kwin_idle_timeout_release(kde_notice);
        ext_notice = nullptr;
        kde_notice = nullptr;
    }
};

// The C listener tables need plain function pointers, so these trampolines recover the WaylandIdle
// from the listener's user data and ignore the notice argument.
template <typename Notice>
void WaylandIdle::idled_event(void* self, Notice*) {
    static_cast<WaylandIdle*>(self)->on_idled();
}

template <typename Notice>
void WaylandIdle::resumed_event(void* self, Notice*) {
    static_cast<WaylandIdle*>(self)->on_resumed();
}

WaylandIdle::WaylandIdle() = default;

WaylandIdle::~WaylandIdle() { disconnect(); }

// The first call does all the work; later calls only report whether a connection was kept, so a
// failed attempt is never retried. On any early return the half-built Connection is dropped, and
// its destructor disconnects the display.
bool WaylandIdle::available() {
    if (connection_ || tried_) return connection_ != nullptr;
    tried_ = true;
    const char* socket = std::getenv("WAYLAND_DISPLAY");
    // wl_display_connect(nullptr) would fall back to a default socket name, so the variable is
    // checked first and a session without it never connects.
    if (socket == nullptr || *socket == '\0') return false;
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return false;
    auto connection = std::make_unique<Connection>(display);
    std::vector<Global> globals;
    connection->registry = wl_display_get_registry(display);
    wl_registry_add_listener(connection->registry, &kRegistryListener, &globals);
    // This roundtrip makes the compositor announce every global, so `globals` is complete before a
    // protocol is chosen.
    if (wl_display_roundtrip(display) < 0) return false;
    std::vector<std::string_view> names;
    const Global* seat = nullptr;
    for (const Global& global : globals) {
        names.emplace_back(global.interface);
        if (seat == nullptr && global.interface == wl_seat_interface.name) seat = &global;
    }
    const std::optional<IdleProtocol> protocol = choose_idle_protocol(names);
    if (!protocol || seat == nullptr) return false;
    // Binds the first global with this interface name at version 1, or yields null if none has it.
    // The views in `names` point into `globals`, which is not changed here, so they stay valid.
    const auto bind = [&](std::string_view interface, const wl_interface* type) {
        for (const Global& global : globals) {
            if (global.interface == interface) {
                return wl_registry_bind(connection->registry, global.name, type, 1);
            }
        }
        return static_cast<void*>(nullptr);
    };
    connection->seat = static_cast<wl_seat*>(bind(wl_seat_interface.name, &wl_seat_interface));
    if (*protocol == IdleProtocol::ExtIdleNotify) {
        connection->ext_notifier = static_cast<ext_idle_notifier_v1*>(
            bind(ext_idle_notifier_v1_interface.name, &ext_idle_notifier_v1_interface));
    } else {
        connection->kde_idle = static_cast<org_kde_kwin_idle*>(
            bind(org_kde_kwin_idle_interface.name, &org_kde_kwin_idle_interface));
    }
    // A second roundtrip lets the compositor process the binds before the connection is kept.
    if (wl_display_roundtrip(display) < 0) return false;
    connection_ = std::move(connection);
    // The main loop watches the display fd, and on_readable dispatches incoming events to the
    // notice listeners.
    source_ =
        g_unix_fd_add(wl_display_get_fd(display),
                      static_cast<GIOCondition>(G_IO_IN | G_IO_ERR | G_IO_HUP), on_readable, this);
    return true;
}

void WaylandIdle::track(std::optional<std::chrono::milliseconds> threshold) {
    // A threshold is mapped to a notice timeout by idle_notice_timeout; no threshold withdraws any
    // notice.
    track_timeout(threshold ? std::optional{idle_notice_timeout(*threshold)} : std::nullopt);
}

void WaylandIdle::track_timeout(std::optional<std::chrono::milliseconds> timeout) {
    // Asking again for the same timeout, or withdrawing when nothing is asked for, returns early
    // and sends nothing to the compositor.
    if (notices_ && timeout && notices_->timeout() == *timeout) return;
    if (!timeout && !notices_) return;
    if (!available()) return;
    // The old notice and its IdleNotices go before a new one is made, so the new state never mixes
    // with events from the previous request.
    connection_->drop_notice();
    notices_.reset();
    if (timeout) {
        notices_.emplace(*timeout);
        // Both protocols take the timeout as 32-bit milliseconds, for example 600000 for ten
        // minutes.
        const auto ms = static_cast<std::uint32_t>(timeout->count());
        // The notifier bound in available() decides the protocol; only the one matching the chosen
        // protocol is set.
        if (connection_->ext_notifier != nullptr) {
            static constexpr ext_idle_notification_v1_listener kListener{
                idled_event<ext_idle_notification_v1>, resumed_event<ext_idle_notification_v1>};
            connection_->ext_notice = ext_idle_notifier_v1_get_idle_notification(
                connection_->ext_notifier, ms, connection_->seat);
            ext_idle_notification_v1_add_listener(connection_->ext_notice, &kListener, this);
        } else {
            static constexpr org_kde_kwin_idle_timeout_listener kListener{
                idled_event<org_kde_kwin_idle_timeout>, resumed_event<org_kde_kwin_idle_timeout>};
            connection_->kde_notice =
                org_kde_kwin_idle_get_idle_timeout(connection_->kde_idle, connection_->seat, ms);
            org_kde_kwin_idle_timeout_add_listener(connection_->kde_notice, &kListener, this);
        }
    }
    // The calls above only queue requests; the flush sends them now instead of waiting for the
    // next dispatch.
    wl_display_flush(connection_->display);
}

// Without notices asked for, the idle time is only known to be short or
// unknown: zero, which can never make up an absence.
void WaylandIdle::query(Answer answer) {
    if (!available()) {
        answer(std::nullopt);
        return;
    }
    // With a notice asked for, IdleNotices works out the idle time from the idled and resumed
    // events seen so far and the current monotonic time.
    answer(notices_ ? notices_->idle_time(monotonic_ms()) : std::chrono::milliseconds{0});
}

bool WaylandIdle::watch_activity(std::function<void()> active) {
    // Input shows up only as a resumed event, so watching needs an active notice request; without
    // one the caller has to keep polling.
    if (!connection_ || !notices_) return false;
    active_ = std::move(active);
    return true;
}

void WaylandIdle::cancel() { active_ = nullptr; }

void WaylandIdle::on_idled() {
    if (notices_) notices_->idled(monotonic_ms());
}

void WaylandIdle::on_resumed() {
    if (notices_) notices_->resumed();
    if (!active_) return;
    // The callback is moved out and cleared before it runs, so it fires once, and a call to
    // watch_activity from inside it is not erased afterwards.
    const std::function<void()> active = std::move(active_);
    active_ = nullptr;
    active();
}

// tried_ stays set, so after a disconnect available() returns false and never reconnects.
void WaylandIdle::disconnect() {
    active_ = nullptr;
    notices_.reset();
    g_clear_handle_id(&source_, g_source_remove);
    connection_.reset();
}

// source_ is zeroed before disconnect because returning G_SOURCE_REMOVE already removes the
// source, and disconnect would otherwise remove it again by a stale id.
gboolean WaylandIdle::on_readable(gint, GIOCondition condition, gpointer self) {
    auto* idle = static_cast<WaylandIdle*>(self);
    if ((condition & (G_IO_ERR | G_IO_HUP)) != 0 ||
        wl_display_dispatch(idle->connection_->display) < 0) {
        // The compositor went away: nothing more to tell.
        idle->source_ = 0;
        idle->disconnect();
        return G_SOURCE_REMOVE;
    }
    return G_SOURCE_CONTINUE;
}

} // namespace vorla
