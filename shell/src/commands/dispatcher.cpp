#include "commands/dispatcher.hpp"

#include <string>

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

CommandReply CommandDispatcher::update_menu_bar_title(const CommandArguments& arguments) {
    const std::optional<std::string> title = arguments.text("title");
    if (!title) {
        return CommandReply::failure(
            "invalid args `title` for command `update_menu_bar_title`: "
            "expected a string");
    }
    TrayItem* tray = deps_.trays.find(kTrayId);
    if (tray == nullptr) return CommandReply::null();
    if (!title->empty()) {
        // The image stays while a title shows: on trays that draw no text, taking
        // it away would leave an item showing nothing at all.
        (void)tray->set_title(*title);
        return CommandReply::null();
    }
    (void)tray->set_title(std::nullopt);
    const std::optional<RgbaImage> image = deps_.tray_image ? deps_.tray_image() : std::nullopt;
    (void)tray->set_image(image ? &*image : nullptr);
    return CommandReply::null();
}

void CommandDispatcher::close_popup_window() { (void)deps_.windows.hide(kPopupLabel); }

} // namespace vorla
