#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vorla {

// Small, quick questions about the user's own folders, answered at once.
class Folder {
public:
    virtual ~Folder() = default;

    // The names of the plain files in `directory`; none when it is absent.
    [[nodiscard]] virtual std::vector<std::string> file_names(const std::string& directory) = 0;
    // Removes one file; the reason when it could not.
    virtual std::optional<std::string> remove(const std::string& path) = 0;
    // The size of a plain file; nothing when it is absent or not a plain file.
    [[nodiscard]] virtual std::optional<std::uint64_t> size(const std::string& path) = 0;
};

} // namespace vorla
