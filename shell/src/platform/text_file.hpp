#pragma once

#include <optional>
#include <string>

namespace vorla {

// One small file of the shell's own (its settings), read and written at once
// on the calling thread.
class TextFile {
public:
    virtual ~TextFile() = default;

    // The text; nothing when the file is absent or cannot be read.
    [[nodiscard]] virtual std::optional<std::string> load() = 0;
    // Replaces the file whole; why it could not, if it could not.
    virtual std::optional<std::string> save(const std::string& text) = 0;
};

} // namespace vorla
