#pragma once

#include <gio/gio.h>

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Watches the Vorla folder inside the chosen one with the system's file
// monitors, never by polling: the chosen folder (for the Vorla folder coming
// and going, and the folder itself going away and coming back), the Vorla
// folder (for device folders) and each device folder (for their files;
// monitors do not reach into subfolders). Every change calls `changed`, which
// is expected to coalesce them.
class GioSyncWatch {
public:
    explicit GioSyncWatch(std::function<void()> changed) : changed_{std::move(changed)} {}
    GioSyncWatch(const GioSyncWatch&) = delete;
    GioSyncWatch& operator=(const GioSyncWatch&) = delete;
    ~GioSyncWatch() { watch(std::nullopt); }

    // Watches `folder` (the one the user chose) instead; none stops watching.
    void watch(const std::optional<std::string>& folder);
    // How many monitors run: the chosen folder's, the Vorla folder's and one a device.
    [[nodiscard]] std::size_t monitor_count() const;

private:
    using Monitor = GObjectPtr<GFileMonitor>;
    Monitor monitor(const std::string& path, bool structural);
    void on_event(GFile* file, bool structural);
    // Brings the monitors in line with the folders there now.
    void follow();
    static void stop(Monitor& monitor);

    std::function<void()> changed_;
    std::string folder_;
    Monitor folder_monitor_;
    Monitor root_monitor_;
    std::map<std::string, Monitor> devices_;
};

} // namespace vorla
