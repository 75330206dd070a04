#pragma once

#include <gio/gio.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/tray/tray_text.hpp"
#include "gio/dbus/exported_object.hpp"
#include "gio/dbus/property_answers.hpp"
#include "gio/tray/bus_clock.hpp"
#include "glib/gobject_ptr.hpp"
#include "glib/variant_ptr.hpp"
#include "platform/tray.hpp"

namespace vorla {

// The tray item as a StatusNotifierItem on the session bus at
// /StatusNotifierItem, registered with the StatusNotifierWatcher and again
// whenever the watcher's name gets a new owner (a panel restart). A refused
// registration is tried again a few times with a growing wait. A running
// title is stepped on the bus's own thread, which writes the signals and
// answers the hosts' reads anyway: the main thread sleeps through the steps.
class StatusNotifierItem final : public TrayItem {
public:
    struct Options {
        std::string id;        // the item's Id, how hosts tell items apart
        std::string menu_path; // where its com.canonical.dbusmenu menu is served
        bool item_is_menu = false;
        std::optional<RgbaImage> image;
        std::function<void(const TrayEvent&)> on_event;
        // The host's permission to take the focus (Wayland), for the next activation.
        std::function<void(std::string_view)> on_activation_token;
        // A symbolic themed icon hosts recolour to suit their panel, and the
        // folder holding its theme; empty when it is not installed.
        std::string icon_name;
        std::string icon_theme_path;
    };

    StatusNotifierItem(GDBusConnection* connection, Options options);
    StatusNotifierItem(const StatusNotifierItem&) = delete;
    StatusNotifierItem& operator=(const StatusNotifierItem&) = delete;
    ~StatusNotifierItem() override;

    // Puts the item on the bus and starts following the watcher; the reason
    // when it could not. No watcher yet is no failure: it is registered with
    // the first one that appears.
    std::optional<std::string> publish();

    bool set_title(std::optional<std::string_view> title) override;
    bool set_image(const RgbaImage* image) override;
    bool step_title(const std::optional<TitleRequest>& request, bool shown) override;

private:
    static void on_method_call(GDBusConnection*, const char*, const char*, const char*,
                               const char* method, GVariant* parameters,
                               GDBusMethodInvocation* invocation, gpointer self);
    static GVariant* on_get_property(GDBusConnection*, const char*, const char*, const char*,
                                     const char* property, GError**, gpointer self);
    static void on_watcher_appeared(GDBusConnection* connection, const char* name,
                                    const char* owner, gpointer self);
    static void on_watcher_vanished(GDBusConnection* connection, const char* name, gpointer self);
    static void on_registered(GObject* connection, GAsyncResult* result, gpointer self);
    static gboolean on_retry(gpointer self);
    void register_with_watcher();
    void stop_registering();

    [[nodiscard]] GVariant* property(std::string_view name) const;
    void refresh_answers();
    bool emit(const char* signal, GVariant* parameters);
    bool show_title(std::optional<std::string_view> title);
    // Held around the texts, the image and the steps once the bus thread steps.
    [[nodiscard]] std::unique_lock<std::mutex> lock() const;

    GObjectPtr<GDBusConnection> connection_;
    Options options_;
    TrayText text_;
    // The IconPixmap value, built once per image: the properties are copied
    // for the bus thread on every title step.
    GVariantPtr icon_pixmap_;
    guint watch_ = 0;
    ExportedObject exported_;
    std::unique_ptr<PropertyAnswers> answers_;
    // The title's steps on the bus thread; the clock's mutex guards them.
    std::unique_ptr<BusClock> clock_;
    std::unique_ptr<SteppingTitle> stepping_;
    // The watcher being registered with, the retries it has cost, the
    // pending retry and the call in flight (cancelled with a new owner).
    std::string watcher_owner_;
    int retries_ = 0;
    guint retry_source_ = 0;
    GObjectPtr<GCancellable> registering_;
};

} // namespace vorla
