/*
 * Keeps one directory monitor on the chosen folder, one on the Vorla folder inside it while that
 * is a directory, and one on each device folder, and calls changed_ on their events. Structural
 * events from the first two run follow, which adds and stops monitors to match what is on disk.
 * Device folder events only report the change. watch drops every monitor before starting over, and
 * the destructor uses it to stop them all.
 */
#include "gio/files/gio_sync_watch.hpp"

#include <set>
#include <utility>

#include "core/sync/sync_paths.hpp"
#include "glib/signal.hpp"

namespace vorla {
namespace {

std::string root_of(const std::string& folder) {
    return folder + "/" + std::string{kSyncFolderName};
}

bool is_directory(const std::string& path) {
    return g_file_test(path.c_str(), G_FILE_TEST_IS_DIR) &&
           !g_file_test(path.c_str(), G_FILE_TEST_IS_SYMLINK);
}

std::set<std::string> device_folders(const std::string& root) {
    std::set<std::string> found;
    g_autoptr(GDir) dir = g_dir_open(root.c_str(), 0, nullptr);
    if (dir == nullptr) return found;
    while (const char* name = g_dir_read_name(dir)) {
        // Leftovers get no monitor, and neither does anything that is not a real directory, a link
        // to one included.
        if (!is_sync_leftover(name) && is_directory(root + "/" + name)) found.emplace(name);
    }
    return found;
}

} // namespace

void GioSyncWatch::watch(const std::optional<std::string>& folder) {
    for (auto& [name, device] : devices_) stop(device);
    devices_.clear();
    stop(root_monitor_);
    stop(folder_monitor_);
    folder_ = folder.value_or("");
    // With no folder, every monitor stays stopped and folder_ stays empty.
    if (!folder) return;
    folder_monitor_ = monitor(folder_, true);
    follow();
}

std::size_t GioSyncWatch::monitor_count() const {
    return (folder_monitor_ ? 1 : 0) + (root_monitor_ ? 1 : 0) + devices_.size();
}

GioSyncWatch::Monitor GioSyncWatch::monitor(const std::string& path, bool structural) {
    g_autoptr(GFile) file = g_file_new_for_path(path.c_str());
    // A directory that cannot be watched yields an empty Monitor, which stop and monitor_count
    // treat as none, and which follow tries to make again next time.
    Monitor made{g_file_monitor_directory(file, G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr)};
    if (!made) return made;
    connect<void(GFileMonitor*, GFile*, GFile*, GFileMonitorEvent)>(
        made.get(), "changed",
        [this, structural](GFileMonitor*, GFile* changed, GFile*, GFileMonitorEvent) {
            on_event(changed, structural);
        });
    return made;
}

void GioSyncWatch::on_event(GFile* file, bool structural) {
    if (structural) {
        // The chosen folder holds the user's other files too: only the
        // folder itself and the Vorla folder in it matter.
        g_autofree char* path = g_file_get_path(file);
        const std::string changed = path != nullptr ? path : "";
        // Lets through the chosen folder, the Vorla folder, and paths whose last '/' sits at the
        // Vorla folder path's length, such as a device folder directly inside it. Other entries of
        // the chosen folder are ignored without calling changed_.
        if (changed != folder_ && changed != root_of(folder_) &&
            changed.rfind('/') != root_of(folder_).size()) {
            return;
        }
        follow();
    }
    changed_();
}

void GioSyncWatch::follow() {
    const std::string root = root_of(folder_);
    // The chosen folder's monitor is kept even when the folder is gone, so its return can bring
    // the rest back.
    if (!is_directory(folder_) || !is_directory(root)) {
        for (auto& [name, device] : devices_) stop(device);
        devices_.clear();
        stop(root_monitor_);
        return;
    }
    if (!root_monitor_) root_monitor_ = monitor(root, true);
    const std::set<std::string> present = device_folders(root);
    for (auto it = devices_.begin(); it != devices_.end();) {
        if (present.contains(it->first)) {
            ++it;
        } else {
            stop(it->second);
            it = devices_.erase(it);
        }
    }
    for (const std::string& name : present) {
        if (devices_.contains(name)) continue;
        std::string path = root;
        path.append("/").append(name);
        devices_.emplace(name, monitor(path, false));
    }
}

void GioSyncWatch::stop(Monitor& monitor) {
    if (!monitor) return;
    g_file_monitor_cancel(monitor.get());
    monitor.reset();
}

} // namespace vorla
