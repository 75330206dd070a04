/*
 * Builds the page's away and activity commands: each checks its arguments and answers an error
 * without calling its callback when they are bad. Otherwise it hands a threshold, a period or
 * nothing to the callback and answers null. The idle support command answers later, once `find`
 * reports.
 */
#include "core/commands/away_watch.hpp"

#include <cmath>
#include <string>

namespace vorla {
namespace {

// One day, the largest threshold accepted.
constexpr double kMaxThresholdSeconds = 24.0 * 60 * 60;

CommandReply invalid(const char* key, const char* expected) {
    return CommandReply::failure(std::string{"invalid args `"} + key +
                                 "` for command `set_away_watch`: expected " + expected);
}

} // namespace

CommandHandler away_watch_command(
    std::function<void(std::optional<std::chrono::milliseconds> threshold)> watch) {
    return [watch = std::move(watch)](const CommandArguments& arguments) {
        const std::optional<bool> on = arguments.boolean("watch");
        if (!on) return invalid("watch", "true or false");
        if (!*on) {
            watch(std::nullopt);
            return CommandReply::null();
        }
        const std::optional<double> seconds = arguments.number("thresholdSeconds");
        // Without the finiteness check a NaN would pass, since both comparisons with NaN are
        // false.
        if (!seconds || !std::isfinite(*seconds) || *seconds < 1 ||
            *seconds > kMaxThresholdSeconds) {
            return invalid("thresholdSeconds", "a number of seconds from 1 to 86400");
        }
        // Rounded to whole milliseconds, so 90.0004 s becomes 90000 ms.
        watch(std::chrono::milliseconds{std::llround(*seconds * 1000)});
        return CommandReply::null();
    };
}

CommandHandler activity_watch_command(
    std::function<void(std::optional<std::chrono::minutes> period)> watch) {
    return [watch = std::move(watch)](const CommandArguments& arguments) {
        // Null is checked first, since `number` gives nothing for a null and the call would fail.
        if (arguments.null("minutes")) {
            watch(std::nullopt);
            return CommandReply::null();
        }
        const std::optional<double> minutes = arguments.number("minutes");
        // The negated range test also rejects NaN; 7.5 fails the whole-number test, while 5 and 60
        // pass.
        if (!minutes || !(*minutes >= 5 && *minutes <= 60) || std::trunc(*minutes) != *minutes) {
            return CommandReply::failure(
                "invalid args `minutes` for command `watch_activity`: expected a whole number "
                "of minutes from 5 to 60, or null");
        }
        watch(std::chrono::minutes{static_cast<int>(*minutes)});
        return CommandReply::null();
    };
}

Command idle_support_command(std::function<void(std::function<void(bool)> found)> find) {
    return [find = std::move(find)](const CommandCall&, const Respond& respond) {
        find([respond](bool found) { respond(CommandReply::with(found)); });
    };
}

} // namespace vorla
