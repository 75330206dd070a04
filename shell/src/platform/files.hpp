#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vorla {

// What a file operation gave: for a read, the content or nothing when the file
// does not exist; `error` says why an operation failed.
struct FileResult {
    std::optional<std::string> content;
    std::optional<std::string> error;

    [[nodiscard]] bool ok() const { return !error.has_value(); }
};

using FileDone = std::function<void(FileResult)>;

// Files in the user's own directories. Work runs off the event loop's thread;
// `done` is called back on it. Writes to one path must not overlap: callers
// wait for one to finish before starting the next.
class Files {
public:
    virtual ~Files() = default;

    // Replaces `path` with `bytes` so that a crash or power cut leaves either
    // the old file or the whole new one: a user-only (0600) temporary file
    // beside it is written and flushed to the disk, renamed over `path`, and
    // the directory flushed. Missing directories are made user-only (0700).
    virtual void write_atomically(std::string path, std::string bytes, FileDone done) = 0;

    // The whole content of `path`; no content and no error when it is absent.
    virtual void read(std::string path, FileDone done) = 0;
};

} // namespace vorla
