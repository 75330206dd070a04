/*
 * Registers Vorla's command-line options with GApplication and answers them in the
 * handle-local-options callback, before any start-up. `on_handle_local_options` receives the
 * StartRequest as user data, marks it parsed, then tries each case in a fixed order: command
 * words, options that need a command, sync folder, version, quit, export, display check,
 * background. A branch that finishes the work goes through `answer` and returns an exit status.
 * Returning -1 lets GApplication go on to start up, with `background` or `export_request` recorded
 * for it. The file also adds parameterless application actions that a running instance runs on
 * request.
 */
#include "gio/app/app_options.hpp"

#include <array>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

#include "core/actions/cli_command.hpp"
#include "core/app/config.hpp"
#include "core/app/start_options.hpp"
#include "gio/app/sync_folder_option.hpp"
#include "gio/instance/running_instance.hpp"
#include "gio/instance/tasks_client.hpp"
#include "glib/log.hpp"

namespace vorla {
namespace {

int quit_other_instance() {
    // Only a confirmed quit returns 0. Every other outcome prints its reason and falls through to
    // status 1.
    switch (quit_running_instance(std::string{kIdentity.application_id}, kQuitAction)) {
        case QuitOutcome::Quit:
            return 0;
        case QuitOutcome::NotRunning:
            std::fprintf(stderr, "Vorla is not running.\n");
            break;
        case QuitOutcome::Refused:
            std::fprintf(stderr, "The running Vorla refused to quit.\n");
            break;
        case QuitOutcome::StillRunning:
            std::fprintf(stderr, "The running Vorla was asked to quit but is still running.\n");
            break;
    }
    return 1;
}

// Filename options are read as "ay" bytestrings, which need not be UTF-8, and the others as "s". A
// missing option, or one of another type, gives nullopt.
std::optional<std::string> lookup_text(GVariantDict* options, std::string_view name,
                                       const char* type) {
    const std::string key{name};
    g_autoptr(GVariant) value =
        g_variant_dict_lookup_value(options, key.c_str(), G_VARIANT_TYPE(type));
    if (value == nullptr) return std::nullopt;
    if (g_variant_is_of_type(value, G_VARIANT_TYPE_BYTESTRING)) {
        return std::string{g_variant_get_bytestring(value)};
    }
    return std::string{g_variant_get_string(value, nullptr)};
}

// The export's options, checked; nothing when none was given.
std::optional<std::variant<ExportRequest, ExportRefusal>> export_options(GVariantDict* options) {
    // All four options go through one check, so a lone --from or --to is judged together with the
    // others. An empty result means none of them was given.
    auto read = read_export_options(ExportOptions{
        lookup_text(options, kExportOption, "ay"), lookup_text(options, kFromOption, "s"),
        lookup_text(options, kToOption, "s"), lookup_text(options, kFormatOption, "s")});
    // Only an accepted request is rewritten; a refusal passes through as it is. With no base
    // directory the path resolves against the current one, so "out.csv" run from /home/u becomes
    // "/home/u/out.csv".
    if (auto* request = read ? std::get_if<ExportRequest>(&*read) : nullptr) {
        // A running Vorla has another working folder: it gets the full path.
        g_autofree char* absolute = g_canonicalize_filename(request->file.c_str(), nullptr);
        request->file = absolute;
    }
    return read;
}

int export_in_running_instance(GApplication* app, const ExportRequest& request) {
    // Any error text from the running instance is reported and turns into status 1.
    if (auto error =
            ask_running_instance_to_export(g_application_get_dbus_connection(app),
                                           std::string{kIdentity.application_id}, request)) {
        report_problem(*error);
        return 1;
    }
    return 0;
}

// Marks that this process handled the command line itself, and passes `status` through so each
// branch can finish in one return.
gint answer(StartRequest& request, int status) {
    request.answered = true;
    return status;
}

// Whether this start can go on: it opens a display, or a Vorla already
// running takes it over, display or not. Without either, GTK would end the
// process at its start-up with a bare "cannot open display".
bool can_start(const StartRequest& request) {
    // A request with no `open_display` function is treated as able to start.
    if (!request.open_display || request.open_display()) return true;
    return instance_running(std::string{kIdentity.application_id});
}

gint no_display(StartRequest& request) {
    std::fprintf(stderr, "%s\n", std::string{kNoDisplayMessage}.c_str());
    return answer(request, 1);
}

// A Vorla of its own, in the background and cut off from this process's
// output, so that a script reading that output is not held open by it; its
// process id, or -1.
int start_in_background() {
    // The running executable's own path, so the child is the same build. If the link cannot be
    // read, the result is -1.
    g_autofree char* self = g_file_read_link("/proc/self/exe", nullptr);
    if (self == nullptr) return -1;
    const std::string background = "--" + std::string{kBackgroundOption};
    // The argument vector must end with a null pointer.
    std::array<char*, 3> argv{self, const_cast<char*>(background.c_str()), nullptr};
    GPid child = -1;
    // With DO_NOT_REAP_CHILD, GLib leaves the child to the caller, so the returned process id
    // stays that child's.
    const auto flags = static_cast<GSpawnFlags>(
        G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL | G_SPAWN_DO_NOT_REAP_CHILD);
    if (!g_spawn_async(nullptr, argv.data(), nullptr, flags, nullptr, nullptr, &child, nullptr))
        return -1;
    return child;
}

// `vorla start NAME` and the other actions on the running Vorla.
gint run_command_words(StartRequest& request, GVariantDict* options, bool exporting) {
    CliWords given;
    for (char** word = request.plain_arguments; *word != nullptr; ++word) {
        // The first word that is not valid UTF-8 refuses the whole command line before any of it
        // is interpreted.
        if (!g_utf8_validate(*word, -1, nullptr)) {
            report_problem(std::string{"\""} + *word + "\" is not UTF-8 text");
            return answer(request, refused_command_line());
        }
        given.words.emplace_back(*word);
    }
    given.date = lookup_text(options, kDateOption, "s");
    given.json = g_variant_dict_contains(options, std::string{kJsonOption}.c_str()) != FALSE;
    given.watch = g_variant_dict_contains(options, std::string{kWatchOption}.c_str()) != FALSE;
    given.format = lookup_text(options, kFormatOption, "s");
    const auto read = read_cli_command(given);
    // Export options are checked first, so export options placed beside command words are refused
    // even when the words themselves parse.
    if (exporting || std::holds_alternative<std::string>(read)) {
        const std::string refusal = exporting
                                        ? "--export, --from and --to take no command beside them"
                                        : std::get<std::string>(read);
        report_problem(refusal);
        return answer(request, refused_command_line());
    }
    // Given to `run_cli_command` as its way to start a Vorla. It returns -1 when there is neither
    // a display nor a running instance, and otherwise the background child's id or -1.
    const auto start = [&request] {
        if (!can_start(request)) {
            std::fprintf(stderr, "%s\n", std::string{kNoDisplayMessage}.c_str());
            return -1;
        }
        return start_in_background();
    };
    // The string alternative has already returned above, so `read` holds a CliCommand here.
    return answer(request, run_cli_command(std::get<CliCommand>(read),
                                           std::string{kIdentity.application_id}, start));
}

gint on_handle_local_options(GApplication* app, GVariantDict* options, gpointer data) {
    auto& request = *static_cast<StartRequest*>(data);
    request.parsed = true;
    auto has = [options](std::string_view name) {
        return g_variant_dict_contains(options, std::string{name}.c_str()) != FALSE;
    };
    // `plain_arguments` is filled by the G_OPTION_REMAINING entry. Any plain word switches this
    // start into command mode.
    if (request.plain_arguments != nullptr && request.plain_arguments[0] != nullptr) {
        const bool exporting = has(kExportOption) || has(kFromOption) || has(kToOption);
        return run_command_words(request, options, exporting);
    }
    // These three options only modify a command. Given alone, they are refused.
    for (const std::string_view option : {kDateOption, kJsonOption, kWatchOption}) {
        if (has(option)) {
            report_problem("--" + std::string{option} + " goes with a command");
            return answer(request, refused_command_line());
        }
    }
    // The sync folder is answered before --version and --quit, so it wins when several are given.
    if (auto folder = lookup_text(options, kSyncFolderOption, "ay")) {
        return answer(request, set_sync_folder(*folder));
    }
    if (has(kVersionOption)) {
        std::printf("%s\n", version_line(kIdentity).c_str());
        return answer(request, 0);
    }
    if (has(kQuitOption)) return answer(request, quit_other_instance());
    if (auto exported = export_options(options)) {
        if (const auto* refusal = std::get_if<ExportRefusal>(&*exported)) {
            report_problem(*refusal);
            return answer(request, refused_command_line());
        }
        auto& export_request = std::get<ExportRequest>(*exported);
        // Registering as the first Vorla starts it up, which needs the display.
        if (!can_start(request)) return no_display(request);
        // A failed registration ends with status 1. Otherwise, a remote registration means another
        // Vorla owns the id and is asked to export. If this process is the primary instance, the
        // request is kept and -1 lets start-up carry out the export.
        if (!g_application_register(app, nullptr, nullptr)) return answer(request, 1);
        if (g_application_get_is_remote(app)) {
            return answer(request, export_in_running_instance(app, export_request));
        }
        request.export_request = std::move(export_request);
        return -1;
    }
    if (!can_start(request)) return no_display(request);
    // If this process turns out to be primary, or registration fails, it goes on to start up with
    // `background` set.
    if (has(kBackgroundOption)) {
        request.background = true;
        // Left to itself, a second start would bring the running Vorla's
        // window forward; a background start has nothing to add to it.
        if (g_application_register(app, nullptr, nullptr) && g_application_get_is_remote(app)) {
            return answer(request, 0);
        }
    }
    // -1 tells GApplication to continue with its default command-line handling and start-up.
    return -1;
}

// GOption keeps pointers to the names and descriptions, so those live as
// long as the process.
std::vector<GOptionEntry> option_entries(StartRequest& request) {
    // Built once, on the first call, and never freed, because the entries point into these
    // strings. The strings are grouped in threes (name, description, argument name), which the
    // loop below walks with stride 3.
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> all;
        for (const auto& option : kCommandLineOptions) {
            all.emplace_back(option.name);
            all.emplace_back(option.description);
            all.emplace_back(option.argument);
        }
        return all;
    }();
    // GApplication copies the entries themselves.
    std::vector<GOptionEntry> entries;
    for (std::size_t i = 0; i < texts.size(); i += 3) {
        // An empty argument name marks an option that takes no value.
        const bool flag = texts[i + 2].empty();
        // These two are declared as filenames so their values arrive as "ay", which matches the
        // lookups in `lookup_text`'s callers.
        const bool path = texts[i] == kExportOption || texts[i] == kSyncFolderOption;
        const GOptionArg kind = flag   ? G_OPTION_ARG_NONE
                                : path ? G_OPTION_ARG_FILENAME
                                       : G_OPTION_ARG_STRING;
        entries.push_back(GOptionEntry{texts[i].c_str(), 0, G_OPTION_FLAG_NONE, kind, nullptr,
                                       texts[i + 1].c_str(),
                                       flag ? nullptr : texts[i + 2].c_str()});
    }
    // Collected so they can be refused with a clear message.
    entries.push_back(GOptionEntry{G_OPTION_REMAINING, 0, G_OPTION_FLAG_NONE,
                                   G_OPTION_ARG_FILENAME_ARRAY, &request.plain_arguments, nullptr,
                                   nullptr});
    // The all-zero entry ends the table, as GOption requires.
    entries.push_back(GOptionEntry{});
    return entries;
}

} // namespace

void add_app_options(GApplication* app, StartRequest& request) {
    const std::vector<GOptionEntry> entries = option_entries(request);
    g_application_add_main_option_entries(app, entries.data());
    g_application_set_option_context_summary(
        app, "A daily task list and focus timer that lives in the system tray.");
    g_application_set_option_context_parameter_string(app, std::string{kCommandsParameter}.c_str());
    g_application_set_option_context_description(app, std::string{kCommandsDescription}.c_str());
    // Only a pointer to `request` is kept, so it must outlive the application's option handling.
    g_signal_connect(app, "handle-local-options", G_CALLBACK(on_handle_local_options), &request);
}

int refused_command_line() {
    std::fprintf(stderr, "Run 'vorla --help' to see the options.\n");
    // The usage status is kept separate from status 1, which other failures use.
    return kUsageExitCode;
}

void add_quit_action(GApplication* app, const std::function<void()>& quit) {
    add_app_action(app, kQuitAction, quit);
}

void add_app_action(GApplication* app, const char* name, const std::function<void()>& run) {
    // The handler keeps a pointer to the caller's `run`, not a copy, which is why `run` must
    // outlive `app`. The action map takes its own reference, and the g_autoptr drops the local
    // one.
    g_autoptr(GSimpleAction) action = g_simple_action_new(name, nullptr);
    g_signal_connect(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer data) {
                         (*static_cast<const std::function<void()>*>(data))();
                     }),
                     const_cast<std::function<void()>*>(&run));
    g_action_map_add_action(G_ACTION_MAP(app), G_ACTION(action));
}

} // namespace vorla
