/*
 * Turns the command-line words and options into one command or a refusal message. Options are
 * first checked against the verb. Then `status`, `today` and a bare `add` become their own
 * commands. Every other verb becomes a task action that check_task_action vets, and its own
 * refusal is passed on only for a dated `add`.
 */
#include "core/actions/cli_command.hpp"

#include <string_view>

namespace vorla {
namespace {

// Gives nothing for fewer than two words; otherwise joins the words from the second on with single
// spaces, e.g. {"start", "deep", "work"} gives "deep work".
std::optional<std::string> joined(const std::vector<std::string>& words) {
    if (words.size() < 2) return std::nullopt;
    std::string name = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) name += " " + words[i];
    return name;
}

} // namespace

std::variant<CliCommand, std::string> read_cli_command(const CliWords& given) {
    const std::string verb = given.words.empty() ? std::string{} : given.words.front();
    const bool status = verb == "status";
    const bool names = verb == "start" || verb == "add";
    if (!status && (given.json || given.watch || given.format)) {
        return std::string{"--json, --watch and --format go with \"status\""};
    }
    if (given.date && verb != "add") return std::string{"--date goes with \"add\""};
    if (!names && given.words.size() > 1) {
        return "\"" + verb + "\" takes nothing after it, but got \"" + given.words[1] + "\"";
    }
    if (status) {
        if (given.json && given.format)
            return std::string{"--json and --format do not go together"};
        return StatusRequest{given.json, given.watch, given.format};
    }
    if (verb == "today") return CliCommand{std::string{kTodayAction}};
    if (verb == "add" && given.words.size() < 2) {
        if (given.date) return std::string{"--date needs a task name to add"};
        return CliCommand{std::string{kNewTaskAction}};
    }
    TaskAction action{verb, joined(given.words), given.date};
    // Only a dated add keeps the check's own sentence, such as a malformed date; every other
    // refusal, an unrecognised or empty verb included, reads as an unknown command.
    if (auto refusal = check_task_action(action)) {
        if (action.date && action.action == "add") return *refusal;
        return "unknown command \"" + verb + "\"";
    }
    return action;
}

} // namespace vorla
