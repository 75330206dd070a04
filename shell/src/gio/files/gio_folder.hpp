#pragma once

#include "platform/folder.hpp"

namespace vorla {

// Folder questions through GLib, answered on the calling thread: they touch
// only a directory's entries, never a file's content.
class GioFolder final : public Folder {
public:
    [[nodiscard]] std::vector<std::string> file_names(const std::string& directory) override;
    std::optional<std::string> remove(const std::string& path) override;
    [[nodiscard]] std::optional<std::uint64_t> size(const std::string& path) override;
};

} // namespace vorla
