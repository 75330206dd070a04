/*
 * Builds the two shortcut commands as closures over the callbacks they are given. One checks `on`,
 * passes it through and answers at once; the other answers only when `find` reports the way.
 */
#include "core/commands/shortcut_commands.hpp"

#include <optional>
#include <utility>

namespace vorla {

CommandHandler global_shortcuts_command(std::function<void(bool on)> set_on) {
    return [set_on = std::move(set_on)](const CommandArguments& arguments) {
        const std::optional<bool> on = arguments.boolean("on");
        if (!on) {
            return CommandReply::failure(
                "invalid args `on` for command `set_global_shortcuts`: expected true or false");
        }
        set_on(*on);
        return CommandReply::null();
    };
}

Command shortcut_support_command(std::function<void(std::function<void(ShortcutWay)>)> find) {
    return [find = std::move(find)](const CommandCall&, const Respond& respond) {
        // `respond` is captured by value, so the reply can still be sent after this call has
        // returned.
        find([respond](ShortcutWay way) {
            respond(CommandReply::with(JsonValue{shortcut_support_json(way)}));
        });
    };
}

} // namespace vorla
