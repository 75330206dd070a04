/*
 * Answers folder questions with GLib's file calls on the calling thread: it lists a directory's
 * regular files, removes a path and reads a regular file's size. Each call works from the path
 * alone, and nothing is kept between calls.
 */
#include "gio/files/gio_folder.hpp"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>

namespace vorla {

std::vector<std::string> GioFolder::file_names(const std::string& directory) {
    std::vector<std::string> names;
    g_autoptr(GDir) dir = g_dir_open(directory.c_str(), 0, nullptr);
    if (dir == nullptr) return names;
    while (const char* name = g_dir_read_name(dir)) {
        g_autofree char* path = g_build_filename(directory.c_str(), name, nullptr);
        // g_file_test's regular-file test follows links, so this second test drops a link that
        // points at a regular file.
        if (g_file_test(path, G_FILE_TEST_IS_REGULAR) &&
            !g_file_test(path, G_FILE_TEST_IS_SYMLINK)) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::optional<std::string> GioFolder::remove(const std::string& path) {
    // A path that is already gone counts as removed.
    if (g_unlink(path.c_str()) != 0 && errno != ENOENT) {
        return "cannot remove " + path + ": " + g_strerror(errno);
    }
    return std::nullopt;
}

std::optional<std::uint64_t> GioFolder::size(const std::string& path) {
    GStatBuf status{};
    if (g_stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    return static_cast<std::uint64_t>(status.st_size);
}

} // namespace vorla
