#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.hpp"

namespace vorla {

// A copy on disk of one value the page stores, each copy labelled with the
// page's revision. At most one write is on its way to the disk; what arrives
// meanwhile is folded into one next write that carries only the newest text,
// so a burst of changes costs two writes, not one per change. A revision older
// than one already written or queued is never written over it.
class Journal {
public:
    using Revision = std::int64_t;
    // Told whether the copy of this revision, or of a newer one, reached the disk.
    using Ack = std::function<void(bool on_disk)>;

    Journal(Files& files, std::string path) : files_{files}, path_{std::move(path)} {}
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;
    Journal(Journal&&) = delete;
    Journal& operator=(Journal&&) = delete;
    ~Journal() = default;

    void write(Revision revision, std::string text, Ack ack);
    void read(FileDone done) { files_.read(path_, std::move(done)); }

    // The newest revision known to be on disk, if any was written since start.
    [[nodiscard]] std::optional<Revision> on_disk() const { return on_disk_; }
    [[nodiscard]] const std::string& path() const { return path_; }

private:
    struct Batch {
        Revision revision = 0;
        std::string text;
        std::vector<Ack> acks;
    };

    // Whether a text of `revision` replaces what `batch` would write.
    static bool supersedes(Revision revision, const std::string& text, const Batch& batch);
    void start(Batch batch);
    void finished(bool ok);

    Files& files_;
    std::string path_;
    std::optional<Batch> writing_;
    std::optional<Batch> next_;
    std::optional<Revision> on_disk_;
    bool last_ok_ = true;
};

} // namespace vorla
