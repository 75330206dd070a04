#pragma once

#include <cstdint>
#include <string>

#include "core/commands/dispatcher.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/files.hpp"
#include "platform/folder.hpp"

namespace vorla {

// A file larger than this is no export of a task list.
inline constexpr std::uint64_t kLargestImport = std::uint64_t{32} * 1024 * 1024;

// The commands that move the task list in and out of files:
// - `save_export` {suggestedName, text, kind} asks where to save (a save dialog
//   over the calling window), writes the text atomically there and answers
//   {path}; null when the user cancelled;
// - `open_import` {} asks for a file and answers {name, text}; null when cancelled;
// - `list_backups` {} answers [{name, date}], newest first;
// - `read_backup` {name} answers the text of one listed backup.
// Failures answer a short sentence the page can show.
class TransferCommands {
public:
    TransferCommands(FileDialogs& dialogs, Files& files, Folder& folder,
                     std::string backup_directory)
        : dialogs_{dialogs},
          files_{files},
          folder_{folder},
          backup_directory_{std::move(backup_directory)} {}

    void register_with(CommandDispatcher& dispatcher);

private:
    void save_export(const CommandCall& call, const Respond& respond);
    void open_import(const CommandCall& call, const Respond& respond);
    void read_chosen(const std::string& path, const Respond& respond);
    [[nodiscard]] CommandReply list_backups();
    void read_backup(const CommandArguments& arguments, const Respond& respond);

    FileDialogs& dialogs_;
    Files& files_;
    Folder& folder_;
    std::string backup_directory_;
};

} // namespace vorla
