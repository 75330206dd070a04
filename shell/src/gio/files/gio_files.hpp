#pragma once

#include <optional>
#include <string>

#include "platform/files.hpp"

namespace vorla {

// Files through GLib: the work runs on GLib's worker threads and the results
// come back on the main context.
class GioFiles final : public Files {
public:
    void write_atomically(std::string path, std::string bytes, FileDone done) override;
    void read(std::string path, FileDone done) override;
};

// Replaces `path` with `bytes` through `temporary`, a file in the same
// directory (which must exist): written, flushed, renamed over `path`, and the
// directory flushed. Runs on the calling thread; why it failed, if it did.
std::optional<std::string> replace_file(const std::string& path, const std::string& bytes,
                                        const std::string& temporary);

// Makes `path` (and any missing parent) a directory only its user may enter,
// tightening an existing one to 0700. Answers why it failed, if it did.
std::optional<std::string> make_private_directory(const std::string& path);

} // namespace vorla
