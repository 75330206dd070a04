#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vorla {

// One plain file two levels deep in the Vorla folder: "<dir>/<name>".
struct SyncEntry {
    std::string path;
    std::uint64_t size = 0;
};

// What a read of the Vorla folder found: every plain file, the contents of
// the ones asked for, or why the chosen folder cannot be read (a sentence
// for the user). A chosen folder without a Vorla folder yet is empty.
struct SyncScan {
    std::optional<std::string> failure;
    std::vector<SyncEntry> entries;
    std::vector<std::pair<std::string, std::string>> contents; // path, bytes
};

using SyncScanDone = std::function<void(SyncScan)>;
// Nothing on success; a sentence for the user otherwise.
using SyncDone = std::function<void(std::optional<std::string> error)>;
// Asked off the event loop's thread: it must only read what it owns.
using SyncWanted = std::function<bool(const SyncEntry&)>;

// The Vorla folder inside the folder the user chose (`folder`). Paths are
// relative to the Vorla folder; the work runs off the event loop's thread and
// `done` is called back on it. Symbolic links are never followed.
class SyncFolder {
public:
    virtual ~SyncFolder() = default;

    virtual void read(std::string folder, SyncWanted wanted, SyncScanDone done) = 0;
    // Writes the whole file under a hidden temporary name beside it, flushes it
    // to the disk and renames it over `path`; makes the Vorla and device
    // folders but never the chosen folder itself.
    virtual void write(std::string folder, std::string path, std::string bytes, SyncDone done) = 0;
    // Removes one file; one already gone is no error.
    virtual void remove(std::string folder, std::string path, SyncDone done) = 0;
};

} // namespace vorla
