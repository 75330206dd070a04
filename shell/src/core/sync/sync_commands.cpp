/*
 * Serves the page's sync commands for the chosen folder, taking settings from `state_` and doing
 * file work through `folder_` and the folder dialog. The settings commands answer at once with the
 * settings JSON, while read, write and remove answer later through callbacks. Each file command
 * first needs a chosen folder. write and remove also pass the path through refuse_path before
 * touching the folder.
 */
#include "core/sync/sync_commands.hpp"

#include <set>
#include <utility>

#include "core/app/safe_text.hpp"
#include "core/commands/json_text.hpp"
#include "core/sync/sync_paths.hpp"

namespace vorla {
namespace {

// A failed call for write and remove, but only an {ok:false} reply for read.
constexpr std::string_view kSyncOff = "Sync is off: no sync folder is chosen";

CommandReply argument_error(std::string_view argument, std::string_view command,
                            std::string_view expected) {
    return CommandReply::failure("invalid args `" + std::string{argument} + "` for command `" +
                                 std::string{command} + "`: expected " + std::string{expected});
}

// A read that cannot happen is still a successful reply, {"ok":false,"reason":...}, so the page
// can tell it apart from a bad call.
CommandReply not_read(std::string_view reason) {
    return CommandReply::with(JsonValue{R"({"ok":false,"reason":)" + json_string(reason) + "}"});
}

// Every listed file, and the contents that are whole text: one cut short in
// the middle of a character is still being copied in, and comes next time.
CommandReply scan_reply(const SyncScan& scan) {
    std::string names;
    for (const SyncEntry& entry : scan.entries) {
        names += (names.empty() ? "" : ",") + json_string(entry.path);
    }
    std::string files;
    for (const auto& [path, bytes] : scan.contents) {
        // Content that replace_unsafe_text would alter is left out of `files`, though its name
        // stays in `names`.
        if (replace_unsafe_text(bytes) != bytes) continue;
        files += std::string{files.empty() ? "" : ","} + "{\"path\":" + json_string(path) +
                 ",\"text\":" + json_string(bytes) + "}";
    }
    return CommandReply::with(
        JsonValue{R"({"ok":true,"names":[)" + names + R"(],"files":[)" + files + "]}"});
}

// Turns the folder's completion into the page's reply: an error message fails the call, and
// success answers null.
SyncDone reply_when_done(Respond respond) {
    return [respond = std::move(respond)](std::optional<std::string> error) {
        respond(error ? CommandReply::failure(std::move(*error)) : CommandReply::null());
    };
}

} // namespace

void SyncCommands::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("sync_settings",
                   at_once([this](const CommandArguments&) { return settings(); }));
    dispatcher.add("sync_choose_folder", [this](const CommandCall& call, const Respond& respond) {
        choose_folder(call, respond);
    });
    dispatcher.add("sync_stop", at_once([this](const CommandArguments&) { return stop(); }));
    dispatcher.add("sync_set_device_name", at_once([this](const CommandArguments& arguments) {
                       return set_device_name(arguments);
                   }));
    dispatcher.add("sync_read", [this](const CommandCall& call, const Respond& respond) {
        read(call.arguments, respond);
    });
    dispatcher.add("sync_write", [this](const CommandCall& call, const Respond& respond) {
        write(call.arguments, respond);
    });
    dispatcher.add("sync_remove", [this](const CommandCall& call, const Respond& respond) {
        remove(call.arguments, respond);
    });
}

CommandReply SyncCommands::settings() const {
    return CommandReply::with(JsonValue{sync_settings_json(state_.settings())});
}

void SyncCommands::choose_folder(const CommandCall& call, const Respond& respond) {
    // A cancelled dialog answers null and leaves the settings as they were; a chosen folder
    // answers with the new settings.
    dialogs_.choose_folder(call.sender, [this, respond](std::optional<std::string> folder) {
        if (!folder) return respond(CommandReply::null());
        if (auto error = state_.set_folder(std::move(folder))) {
            return respond(CommandReply::failure(std::move(*error)));
        }
        respond(settings());
    });
}

CommandReply SyncCommands::stop() {
    // Stopping clears the folder through the same setter the dialog uses, then answers with the
    // new settings.
    if (auto error = state_.set_folder(std::nullopt)) {
        return CommandReply::failure(std::move(*error));
    }
    return settings();
}

CommandReply SyncCommands::set_device_name(const CommandArguments& arguments) {
    const std::optional<std::string> given = arguments.text("name");
    // device_name_from decides what a name may be; a missing name and a refused one give the same
    // error.
    const std::optional<std::string> name = given ? device_name_from(*given) : std::nullopt;
    if (!name) return argument_error("name", "sync_set_device_name", "1 to 64 characters");
    if (auto error = state_.set_device_name(*name)) {
        return CommandReply::failure(std::move(*error));
    }
    return settings();
}

void SyncCommands::read(const CommandArguments& arguments, const Respond& respond) {
    const std::optional<std::vector<std::string>> have = arguments.texts("have");
    if (!have) return respond(argument_error("have", "sync_read", "a list of paths"));
    const std::optional<std::string>& folder = state_.settings().folder;
    if (!folder) return respond(not_read(kSyncOff));
    // The paths the page already has, held in a set that wanted_for_reading checks each listed
    // entry against.
    std::set<std::string, std::less<>> known{have->begin(), have->end()};
    folder_.read(
        *folder,
        [known = std::move(known)](const SyncEntry& entry) {
            return wanted_for_reading(entry.path, entry.size, known);
        },
        [respond](const SyncScan& scan) {
            // A scan that failed answers {ok:false} with its reason, never a failed call.
            respond(scan.failure ? not_read(*scan.failure) : scan_reply(scan));
        });
}

// Returns the reply that refuses the call, or nothing once the path is present, a folder is set
// and own_path_refusal raises no objection.
std::optional<CommandReply> SyncCommands::refuse_path(const std::optional<std::string>& path,
                                                      std::string_view command) const {
    if (!path) return argument_error("path", command, "a string");
    const SyncSettings& settings = state_.settings();
    if (!settings.folder) return CommandReply::failure(std::string{kSyncOff});
    if (auto refusal = own_path_refusal(*path, settings.device_id.value_or(""))) {
        return CommandReply::failure(*refusal + ": " + *path);
    }
    return std::nullopt;
}

void SyncCommands::write(const CommandArguments& arguments, const Respond& respond) {
    std::optional<std::string> path = arguments.text("path");
    std::optional<std::string> text = arguments.text("text");
    // The path is checked before the text, so a call missing both reports the path.
    if (auto refusal = refuse_path(path, "sync_write")) return respond(std::move(*refusal));
    if (!text) return respond(argument_error("text", "sync_write", "a string"));
    // refuse_path has already proved the path and the folder present, so both are dereferenced
    // without further checks.
    folder_.write(*state_.settings().folder, std::move(*path), std::move(*text),
                  reply_when_done(respond));
}

void SyncCommands::remove(const CommandArguments& arguments, const Respond& respond) {
    std::optional<std::string> path = arguments.text("path");
    if (auto refusal = refuse_path(path, "sync_remove")) return respond(std::move(*refusal));
    folder_.remove(*state_.settings().folder, std::move(*path), reply_when_done(respond));
}

} // namespace vorla
