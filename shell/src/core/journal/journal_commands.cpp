/*
 * Owns one Journal per stored value and turns the page's write and read commands into calls on it.
 * Each command first resolves `name` through journal_named, which sends the error itself, so
 * callers only have to stop on null. A write also checks the revision and the text, and its reply
 * waits for the journal's acknowledgement. A read answers with the file's text or with null.
 */
#include "core/journal/journal_commands.hpp"

#include <array>
#include <cmath>
#include <optional>

namespace vorla {
namespace {

// These are the only names a journal is made for; any other `name` is refused.
constexpr std::array<std::string_view, 2> kNames{"tasks", "theme"};
// Revisions are whole numbers the page counts up; beyond 2^53 a JavaScript
// number no longer holds every whole number.
constexpr double kLargestRevision = 9007199254740992.0;

CommandReply argument_error(std::string_view argument, std::string_view command,
                            std::string_view expected) {
    return CommandReply::failure("invalid args `" + std::string{argument} + "` for command `" +
                                 std::string{command} + "`: expected " + std::string{expected});
}

// Accepts only a finite whole number from 0 to 2^53, so the cast loses nothing: 3.0 gives 3, while
// 3.5, -1 and NaN give nothing.
std::optional<Journal::Revision> revision_of(const CommandArguments& arguments) {
    const std::optional<double> value = arguments.number("revision");
    if (!value || !std::isfinite(*value) || *value < 0 || *value > kLargestRevision ||
        std::floor(*value) != *value) {
        return std::nullopt;
    }
    return static_cast<Journal::Revision>(*value);
}

} // namespace

JournalCommands::JournalCommands(Files& files, const std::string& directory) {
    for (const std::string_view name : kNames) {
        std::string path = directory;
        // With directory "/data", the tasks journal lives at "/data/tasks.json".
        path.append("/").append(name).append(".json");
        journals_.emplace(std::string{name}, std::make_unique<Journal>(files, std::move(path)));
    }
}

void JournalCommands::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("write_journal", [this](const CommandCall& call, const Respond& respond) {
        write(call.arguments, respond);
    });
    dispatcher.add("read_journal", [this](const CommandCall& call, const Respond& respond) {
        read(call.arguments, respond);
    });
}

const Journal* JournalCommands::find(std::string_view name) const {
    const auto found = journals_.find(name);
    return found == journals_.end() ? nullptr : found->second.get();
}

// Sends the `name` error through `respond` itself, so a null return means the reply has already
// gone out.
Journal* JournalCommands::journal_named(const CommandArguments& arguments, std::string_view command,
                                        const Respond& respond) {
    const std::optional<std::string> name = arguments.text("name");
    // A missing name falls through to the same error as an unknown one.
    const auto found = name ? journals_.find(*name) : journals_.end();
    if (found == journals_.end()) {
        respond(argument_error("name", command, "tasks or theme"));
        return nullptr;
    }
    return found->second.get();
}

void JournalCommands::write(const CommandArguments& arguments, const Respond& respond) {
    Journal* journal = journal_named(arguments, "write_journal", respond);
    if (journal == nullptr) return;
    const std::optional<Journal::Revision> revision = revision_of(arguments);
    if (!revision) {
        respond(argument_error("revision", "write_journal", "a whole number from 0"));
        return;
    }
    std::optional<std::string> text = arguments.text("text");
    if (!text) {
        respond(argument_error("text", "write_journal", "a string"));
        return;
    }
    // The reply waits for the journal's acknowledgement, which may report a newer revision's copy
    // reaching the disk.
    journal->write(*revision, std::move(*text),
                   [respond](bool on_disk) { respond(CommandReply::with(on_disk)); });
}

void JournalCommands::read(const CommandArguments& arguments, const Respond& respond) {
    Journal* journal = journal_named(arguments, "read_journal", respond);
    if (journal == nullptr) return;
    journal->read([respond](FileResult result) {
        // A failed read and a file with no content both answer null, so the page cannot tell them
        // apart.
        if (!result.ok() || !result.content) {
            respond(CommandReply::null());
            return;
        }
        respond(CommandReply::with(std::move(*result.content)));
    });
}

} // namespace vorla
