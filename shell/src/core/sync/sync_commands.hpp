#pragma once

#include "core/commands/dispatcher.hpp"
#include "core/sync/sync_state.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/sync_folder.hpp"

namespace vorla {

// The page's sync commands; the page does the syncing, the shell owns the folder:
// - `sync_settings` {} answers {folder, deviceId, deviceName};
// - `sync_choose_folder` {} asks for a folder (over the calling window), turns
//   sync on with it and answers the settings; null when cancelled;
// - `sync_stop` {} turns sync off (the files stay) and answers the settings;
// - `sync_set_device_name` {name} answers the settings;
// - `sync_read` {have} answers {ok: true, names, files} (the contents of the
//   listed files the page does not have yet) or {ok: false, reason};
// - `sync_write` {path, text} and `sync_remove` {path} act only on this
//   device's own folder, and answer null.
class SyncCommands {
public:
    SyncCommands(SyncState& state, SyncFolder& folder, FileDialogs& dialogs)
        : state_{state}, folder_{folder}, dialogs_{dialogs} {}

    void register_with(CommandDispatcher& dispatcher);

private:
    [[nodiscard]] CommandReply settings() const;
    void choose_folder(const CommandCall& call, const Respond& respond);
    [[nodiscard]] CommandReply stop();
    [[nodiscard]] CommandReply set_device_name(const CommandArguments& arguments);
    void read(const CommandArguments& arguments, const Respond& respond);
    void write(const CommandArguments& arguments, const Respond& respond);
    void remove(const CommandArguments& arguments, const Respond& respond);
    // The path of a write or remove, checked; the refusal otherwise.
    [[nodiscard]] std::optional<CommandReply> refuse_path(const std::optional<std::string>& path,
                                                          std::string_view command) const;

    SyncState& state_;
    SyncFolder& folder_;
    FileDialogs& dialogs_;
};

} // namespace vorla
