/*
 * Reads, writes and removes the files of the Vorla folder inside a folder the user chose, where
 * each device has a folder of its own and each file is named "device/name". Every entry point
 * first checks the chosen folder with folder_problem, so an absent or unusable folder gives a
 * reason for the user rather than a new Vorla folder on an empty mount point. GioSyncFolder moves
 * its arguments into a job for run_on_worker and hands the result to done; the free functions do
 * the same work on the calling thread.
 */
#include "gio/files/gio_sync_folder.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "core/sync/sync_paths.hpp"
#include "gio/files/gio_files.hpp"
#include "glib/worker.hpp"

namespace vorla {
namespace {

// Other devices of the same user read these folders.
constexpr mode_t kSyncDirectory = 0755;

std::string vorla_folder(const std::string& folder) {
    return folder + "/" + std::string{kSyncFolderName};
}

// Why the chosen folder itself cannot be used, in the user's words.
std::optional<std::string> folder_problem(const std::string& folder) {
    struct stat status {};
    // A stat that fails for want of permission is told apart from one that finds nothing; any
    // other errno counts as missing.
    if (::stat(folder.c_str(), &status) != 0) {
        if (errno == EACCES) return "No permission to read the sync folder";
        return "The sync folder is missing";
    }
    if (!S_ISDIR(status.st_mode)) return "The sync folder is not a folder";
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) {
        return "No permission to use the sync folder";
    }
    return std::nullopt;
}

// The entries of `directory` that are plain directories or plain files, by
// name; symbolic links count as neither.
template <typename Each>
bool each_entry(const std::string& directory, Each each) {
    DIR* dir = ::opendir(directory.c_str());
    if (dir == nullptr) return false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        // AT_SYMLINK_NOFOLLOW reports a link as a link, so the callers' S_ISDIR and S_ISREG tests
        // skip it; an entry that cannot be examined is skipped.
        if (::fstatat(::dirfd(dir), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) continue;
        each(std::string{name}, status);
    }
    ::closedir(dir);
    return true;
}

std::optional<std::string> read_whole(const std::string& path) {
    // O_NOFOLLOW makes the open fail when the last part of the path is a link, so that file is
    // left out of the scan.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string bytes;
    std::array<char, 65536> buffer{};
    ssize_t got = 0;
    while ((got = ::read(fd, buffer.data(), buffer.size())) != 0) {
        if (got < 0 && errno == EINTR) continue;
        // A read error, or a total already above kLargestSyncFile, drops the whole file rather
        // than keeping part of it.
        if (got < 0 || bytes.size() > kLargestSyncFile) {
            ::close(fd);
            return std::nullopt;
        }
        bytes.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);
    return bytes;
}

std::optional<std::string> make_folder(const std::string& path) {
    // An existing entry of that name counts as made; prepare_sync_folder checks afterwards that it
    // really is a directory.
    if (::mkdir(path.c_str(), kSyncDirectory) != 0 && errno != EEXIST) {
        return "Could not make " + path + ": " + g_strerror(errno);
    }
    return std::nullopt;
}

} // namespace

SyncScan scan_sync_folder(const std::string& folder, const SyncWanted& wanted) {
    SyncScan scan;
    // A failure here leaves the scan empty, with its reason.
    if ((scan.failure = folder_problem(folder))) return scan;
    const std::string root = vorla_folder(folder);
    const bool listed = each_entry(root, [&](const std::string& device, const struct stat& status) {
        if (!S_ISDIR(status.st_mode)) return;
        each_entry(root + "/" + device, [&](const std::string& name, const struct stat& file) {
            if (!S_ISREG(file.st_mode)) return;
            scan.entries.push_back({device + "/" + name, static_cast<std::uint64_t>(file.st_size)});
        });
    });
    // Only a refused listing is reported; a Vorla folder that is not there yet leaves an empty
    // scan with no failure.
    if (!listed && errno == EACCES) scan.failure = "No permission to read the sync folder";
    // Sorting by path makes the entries, and so the reads, come in the same order on every scan,
    // whatever order readdir gives.
    std::ranges::sort(scan.entries, {}, &SyncEntry::path);
    for (const SyncEntry& entry : scan.entries) {
        if (!wanted(entry)) continue;
        // Sizes come from the listing; a wanted file that cannot be read is left out of contents
        // but stays in entries.
        if (auto bytes = read_whole(root + "/" + entry.path)) {
            scan.contents.emplace_back(entry.path, std::move(*bytes));
        }
    }
    return scan;
}

std::optional<std::string> write_sync_file(const std::string& folder, const std::string& path,
                                           const std::string& bytes) {
    // Never the chosen folder itself: where it is unmounted, its mount point stays empty.
    if (auto problem = folder_problem(folder)) return problem;
    const std::string root = vorla_folder(folder);
    // The device is what comes before the first '/', so "pc/notes" gives "pc"; a path without '/'
    // takes the whole path as its folder name.
    const std::string device = root + "/" + path.substr(0, path.find('/'));
    if (auto error = make_folder(root)) return error;
    if (auto error = make_folder(device)) return error;
    return replace_file(root + "/" + path, bytes, root + "/" + temporary_sync_name(path));
}

std::optional<std::string> prepare_sync_folder(const std::string& folder) {
    if (auto problem = folder_problem(folder)) return problem;
    const std::string root = vorla_folder(folder);
    if (auto error = make_folder(root)) return error;
    struct stat status {};
    // mkdir's EEXIST also accepts a plain file of that name, so the kind is checked here.
    if (::stat(root.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        return root + " is not a folder";
    }
    // A read-only mount refuses even the superuser here.
    if (::access(root.c_str(), W_OK | X_OK) != 0) {
        return "Could not write in " + root + ": " + g_strerror(errno);
    }
    return std::nullopt;
}

std::optional<std::string> remove_sync_file(const std::string& folder, const std::string& path) {
    if (auto problem = folder_problem(folder)) return problem;
    const std::string file = vorla_folder(folder) + "/" + path;
    // A file that is already gone counts as removed.
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        return "Could not remove " + file + ": " + g_strerror(errno);
    }
    return std::nullopt;
}

void GioSyncFolder::read(std::string folder, SyncWanted wanted, SyncScanDone done) {
    // The folder and the filter are moved into the job, so it owns them wherever run_on_worker
    // runs it.
    run_on_worker<SyncScan>(
        [folder = std::move(folder), wanted = std::move(wanted)] {
            return scan_sync_folder(folder, wanted);
        },
        std::move(done));
}

void GioSyncFolder::write(std::string folder, std::string path, std::string bytes, SyncDone done) {
    run_on_worker<std::optional<std::string>>(
        [folder = std::move(folder), path = std::move(path), bytes = std::move(bytes)] {
            return write_sync_file(folder, path, bytes);
        },
        std::move(done));
}

void GioSyncFolder::remove(std::string folder, std::string path, SyncDone done) {
    run_on_worker<std::optional<std::string>>(
        [folder = std::move(folder), path = std::move(path)] {
            return remove_sync_file(folder, path);
        },
        std::move(done));
}

} // namespace vorla
