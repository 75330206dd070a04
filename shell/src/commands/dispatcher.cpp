#include "commands/dispatcher.hpp"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/config.hpp"

namespace vorla {

CommandReply CommandDispatcher::dispatch(const CommandCall& call) {
    if (call.name == "update_menu_bar_title") return update_menu_bar_title(call.arguments);
    if (call.name == "close_popup_window") {
        close_popup_window();
    } else if (call.name == "open_main_window") {
        deps_.operations.open_main_window();
    } else if (call.name == "quit_app") {
        deps_.operations.quit();
    } else {
        return CommandReply::failure("command " + std::string{call.name} + " not found");
    }
    return CommandReply::null();
}

void CommandDispatcher::add(std::string name, LaterCommand command) {
    add_from_window(std::move(name),
                    [command = std::move(command)](const CommandCall& call, Respond respond) {
                        command(call.arguments, std::move(respond));
                    });
}

void CommandDispatcher::add_from_window(std::string name, WindowCommand command) {
    added_.insert_or_assign(std::move(name), std::move(command));
}

void CommandDispatcher::add_now(std::string name, CommandHandler handler) {
    add(std::move(name),
        [handler = std::move(handler)](const CommandArguments& arguments, const Respond& respond) {
            respond(handler(arguments));
        });
}

void CommandDispatcher::dispatch(const CommandCall& call, const Respond& respond) {
    if (const auto found = added_.find(call.name); found != added_.end()) {
        found->second(call, respond);
        return;
    }
    respond(dispatch(call));
}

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
    return TitleClock{std::move(*prefix), std::move(suffix), *before, *started, phase_ms};
}

} // namespace

CommandReply CommandDispatcher::update_menu_bar_title(const CommandArguments& arguments) {
    std::optional<std::string> title = arguments.text("title");
    if (!title) {
        return CommandReply::failure(
            "invalid args `title` for command `update_menu_bar_title`: "
            "expected a string");
    }
    std::optional<TitleClock> clock = title_clock(arguments, *title);
    title_.request(TitleRequest{std::move(*title), std::move(clock)});
    return CommandReply::null();
}

void CommandDispatcher::show_title(const std::string& title) {
    TrayItem* tray = deps_.trays.find(kTrayId);
    if (tray == nullptr) return;
    if (!title.empty()) {
        // The image stays while a title shows: on trays that draw no text, taking
        // it away would leave an item showing nothing at all.
        (void)tray->set_title(title);
        return;
    }
    (void)tray->set_title(std::nullopt);
    const std::optional<RgbaImage> image = deps_.tray_image ? deps_.tray_image() : std::nullopt;
    (void)tray->set_image(image ? &*image : nullptr);
}

void CommandDispatcher::close_popup_window() { (void)deps_.windows.hide(kPopupLabel); }

} // namespace vorla
