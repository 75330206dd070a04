#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorla {

// The path the user chose, or nothing when the dialog was cancelled.
using Chosen = std::function<void(std::optional<std::string> path)>;

// The desktop's own file dialogs, each over the window `parent` (a window label).
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // A save dialog that asks before replacing a file; `kind` ("csv" or
    // "json") picks the filter.
    virtual void choose_save(std::string_view parent, const std::string& suggested_name,
                             std::string_view kind, Chosen chosen) = 0;
    // An open dialog for JSON files, with all files one filter away.
    virtual void choose_open(std::string_view parent, Chosen chosen) = 0;
    // A folder dialog, for the folder that sync goes through.
    virtual void choose_folder(std::string_view parent, Chosen chosen) = 0;
};

} // namespace vorla
