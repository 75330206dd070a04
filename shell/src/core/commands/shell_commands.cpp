#include "core/commands/shell_commands.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/app/config.hpp"

namespace vorla {
namespace {

// A whole number a double can hold exactly, or nothing.
std::optional<std::int64_t> whole_number(const CommandArguments& arguments, std::string_view key) {
    const std::optional<double> value = arguments.number(key);
    constexpr double kExact = 9007199254740992.0; // 2^53
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value ||
        std::fabs(*value) > kExact) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

// The running clock inside the title, when the page sent one that fits it;
// otherwise the title stays as sent.
std::optional<TitleClock> title_clock(const CommandArguments& arguments, const std::string& title) {
    std::optional<std::string> prefix = arguments.text("clockPrefix");
    // Text after the clock is optional: the page's titles end with it.
    std::string suffix = arguments.text("clockSuffix").value_or("");
    const std::optional<std::int64_t> before = whole_number(arguments, "clockSecondsBefore");
    const std::optional<std::int64_t> started = whole_number(arguments, "clockStartedAt");
    if (!prefix || !before || !started || *before < 0 || title.empty() ||
        prefix->size() + suffix.size() > title.size() || !title.starts_with(*prefix) ||
        !title.ends_with(suffix)) {
        return std::nullopt;
    }
    // Without the page's own tick phase, the title steps on the start's.
    const std::optional<std::int64_t> phase = whole_number(arguments, "clockPhase");
    const std::int64_t phase_ms = phase && *phase >= 0 && *phase < 1000 ? *phase : *started % 1000;
    // A countdown to a moment (a focus period's end) instead of the running time.
    const std::optional<std::int64_t> countdown_to = whole_number(arguments, "clockCountdownTo");
    return TitleClock{std::move(*prefix), std::move(suffix), *before,
                      *started,           phase_ms,          countdown_to};
}

// A command that answers null once `step` has run.
Command answers_null(std::function<void()> step) {
    return [step = std::move(step)](const CommandCall&, const Respond& respond) {
        step();
        respond(CommandReply::null());
    };
}

} // namespace

void ShellCommands::register_with(CommandDispatcher& dispatcher) {
    dispatcher.add("update_menu_bar_title", at_once([this](const CommandArguments& arguments) {
                       return update_menu_bar_title(arguments);
                   }));
    dispatcher.add("close_popup_window",
                   answers_null([this] { (void)deps_.windows.hide(kPopupLabel); }));
    dispatcher.add("open_main_window",
                   answers_null([this] { deps_.operations.open_main_window(); }));
    dispatcher.add("quit_app", answers_null([this] { deps_.operations.quit(); }));
}

CommandReply ShellCommands::update_menu_bar_title(const CommandArguments& arguments) {
    std::optional<std::string> title = arguments.text("title");
    if (!title) {
        return CommandReply::failure(
            "invalid args `title` for command `update_menu_bar_title`: "
            "expected a string");
    }
    std::optional<TitleClock> clock = title_clock(arguments, *title);
    TitleRequest request{std::move(*title), std::move(clock)};
    title_.request(request);
    // A tray item that steps the title by itself tells us to stop stepping it.
    if (TrayItem* tray = deps_.trays.find(kTrayId)) (void)tray->step_title(request, true);
    return CommandReply::null();
}

void ShellCommands::show_title(const std::string& title) {
    TrayItem* tray = deps_.trays.find(kTrayId);
    if (tray == nullptr) return;
    // The image stays whatever the title: on trays that draw no text, taking it
    // away would leave an item showing nothing at all.
    (void)tray->set_title(title.empty() ? std::nullopt : std::optional<std::string>{title});
}

} // namespace vorla
