/*
 * Answers the page's export, import and backup commands. Export and import go through a dialog,
 * then through an asynchronous file write or read, so they respond from callbacks long after the
 * call returns; list_backups answers at once. Every read first checks size or presence through the
 * folder, then checks that the content is text, before answering. Argument errors use one fixed
 * wording, and file failures are turned into sentences by could_not.
 */
#include "core/transfer/transfer_commands.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/app/safe_text.hpp"
#include "core/backup/backup_names.hpp"
#include "core/commands/json_text.hpp"
#include "core/transfer/file_messages.hpp"

namespace vorla {
namespace {

// For example: invalid args `kind` for command `save_export`: expected csv or json.
CommandReply argument_error(std::string_view argument, std::string_view command,
                            std::string_view expected) {
    return CommandReply::failure("invalid args `" + std::string{argument} + "` for command `" +
                                 std::string{command} + "`: expected " + std::string{expected});
}

// A path without a slash is its own base name.
std::string base_name(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A suggested name is only a name: no folders, however the page spelled it.
std::string plain_name(std::string name) {
    // "a/b.csv" becomes "a-b.csv".
    std::ranges::replace(name, '/', '-');
    return name;
}

// Text counts as clean when replace_unsafe_text would leave it unchanged; a file that would be
// changed is refused as not text.
bool is_clean_text(const std::string& text) { return replace_unsafe_text(text) == text; }

} // namespace

void TransferCommands::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("save_export", [this](const CommandCall& call, const Respond& respond) {
        save_export(call, respond);
    });
    dispatcher.add("open_import", [this](const CommandCall& call, const Respond& respond) {
        open_import(call, respond);
    });
    // Only this command answers synchronously; the others respond later from dialog or file
    // callbacks.
    dispatcher.add("list_backups",
                   at_once([this](const CommandArguments&) { return list_backups(); }));
    dispatcher.add("read_backup", [this](const CommandCall& call, const Respond& respond) {
        read_backup(call.arguments, respond);
    });
}

void TransferCommands::save_export(const CommandCall& call, const Respond& respond) {
    const std::optional<std::string> name = call.arguments.text("suggestedName");
    std::optional<std::string> text = call.arguments.text("text");
    const std::optional<std::string> kind = call.arguments.text("kind");
    // Arguments are checked in order (name, text, kind), and only the first problem is reported.
    if (!name) return respond(argument_error("suggestedName", "save_export", "a string"));
    if (!text) return respond(argument_error("text", "save_export", "a string"));
    if (!kind || (*kind != "csv" && *kind != "json")) {
        return respond(argument_error("kind", "save_export", "csv or json"));
    }
    dialogs_.choose_save(
        call.sender, plain_name(*name), *kind,
        [this, text = std::move(*text), respond](std::optional<std::string> path) mutable {
            // On a cancelled dialog the answer is null and nothing is written.
            if (!path) return respond(CommandReply::null());
            files_.write_atomically(
                *path, std::move(text), [path = *path, respond](const FileResult& result) {
                    if (!result.ok()) {
                        // could_not names the chosen path rather than the temporary file in the
                        // error.
                        respond(CommandReply::failure(could_not("write", path, *result.error)));
                        return;
                    }
                    respond(CommandReply::with(JsonValue{"{\"path\":" + json_string(path) + "}"}));
                });
        });
}

void TransferCommands::open_import(const CommandCall& call, const Respond& respond) {
    dialogs_.choose_open(call.sender, [this, respond](std::optional<std::string> path) {
        if (!path) return respond(CommandReply::null());
        read_chosen(*path, respond);
    });
}

void TransferCommands::read_chosen(const std::string& path, const Respond& respond) {
    // The size is checked before reading, so a file over kLargestImport, or anything the folder
    // gives no size for, is never read.
    const std::optional<std::uint64_t> size = folder_.size(path);
    if (!size) return respond(CommandReply::failure("Could not read " + path + ": not a file"));
    if (*size > kLargestImport) {
        return respond(CommandReply::failure(
            "Could not read " + path + ": it is larger than 32 MiB, too large for an export"));
    }
    files_.read(path, [path, respond](FileResult result) {
        // A read that succeeds with no content means the file vanished after its size was taken.
        if (!result.ok() || !result.content) {
            return respond(CommandReply::failure(
                could_not("read", path, result.ok() ? "it no longer exists" : *result.error)));
        }
        if (!is_clean_text(*result.content)) {
            return respond(CommandReply::failure("Could not read " + path + ": it is not text"));
        }
        respond(CommandReply::with(JsonValue{"{\"name\":" + json_string(base_name(path)) +
                                             ",\"text\":" + json_string(*result.content) + "}"}));
    });
}

CommandReply TransferCommands::list_backups() {
    std::string json = "[";
    // Entries come in the order backups_among gives them. The size test puts a comma before every
    // entry but the first, since the text is just "[" until then.
    for (const Backup& backup : backups_among(folder_.file_names(backup_directory_))) {
        if (json.size() > 1) json += ',';
        json += "{\"name\":" + json_string(backup.name) +
                ",\"date\":" + json_string(format_calendar_date(backup.date)) + "}";
    }
    json += ']';
    return CommandReply::with(JsonValue{json});
}

void TransferCommands::read_backup(const CommandArguments& arguments, const Respond& respond) {
    const std::optional<std::string> name = arguments.text("name");
    // The name must have a backup's shape before the disk is touched.
    if (!name || !backup_date(*name)) {
        return respond(argument_error("name", "read_backup", "a backup's name"));
    }
    const std::vector<std::string> present = folder_.file_names(backup_directory_);
    // Only a name present in the directory's current listing is read.
    if (std::ranges::find(present, *name) == present.end()) {
        return respond(CommandReply::failure("There is no backup " + *name));
    }
    files_.read(backup_directory_ + "/" + *name, [name = *name, respond](FileResult result) {
        if (!result.ok() || !result.content) {
            return respond(CommandReply::failure(
                could_not("read", "the backup " + name,
                          result.ok() ? "it no longer exists" : *result.error)));
        }
        if (!is_clean_text(*result.content)) {
            return respond(
                CommandReply::failure("Could not read the backup " + name + ": it is not text"));
        }
        // The backup's content is the whole answer, not wrapped in {name, text} the way an import
        // is.
        respond(CommandReply::with(std::move(*result.content)));
    });
}

} // namespace vorla
