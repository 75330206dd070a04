/*
 * Tests NotificationCommands: show_notification checks its arguments and passes a Notification to
 * FakeNotifier, withdraw_notification takes it back, and answer forwards a button press to the
 * page. The Commands harness routes both callbacks into one log: one for showing today's tasks and
 * one for running a script. This lets a test check which ones ran and in what order. The tests
 * also pin down escape_markup and the JavaScript text that notification_event_script builds.
 */
#include "core/notify/notification.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/commands/dispatcher.hpp"
#include "core/notify/notification_commands.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;
using Actions = std::vector<std::map<std::string, std::string, std::less<>>>;

// Valid show_notification arguments with two buttons. Passing `actions` replaces the buttons, and
// `{}` gives none.
FakeArguments focus_end(Actions actions = {{{"id", "break"}, {"label", "Take a break"}},
                                           {{"id", "keep"}, {"label", "Keep going"}}}) {
    FakeArguments arguments;
    arguments.strings = {{"kind", "focus-end"}, {"title", "Focus time is up"}, {"body", "R&D"}};
    arguments.lists["actions"] = std::move(actions);
    return arguments;
}

// Both dependency callbacks append to `log`. "today" therefore stands for showing today's tasks,
// and any other entry is a script that was run.
struct Commands {
    FakeNotifier notifier;
    std::vector<std::string> log; // today shown, scripts run, in order
    NotificationCommands commands{
        NotificationDeps{notifier, [this] { log.push_back("today"); },
                         [this](const std::string& script) { log.push_back(script); }}};
    CommandDispatcher dispatcher;
    Commands() { commands.register_with(dispatcher); }

    // The reply starts as a failure, so a command that never calls back within dispatch is seen as
    // failed rather than as a default success.
    CommandReply call(std::string_view name, const FakeArguments& arguments) {
        CommandReply reply = CommandReply::failure("no reply");
        dispatcher.dispatch(CommandCall{name, arguments, "main"},
                            [&reply](CommandReply r) { reply = std::move(r); });
        return reply;
    }
};

// The fields arrive unchanged, with the "R&D" body not escaped at this stage. An empty body and an
// empty button list are both accepted.
TEST(ShowNotification, SendsTheNotificationAsGiven) {
    Commands c;
    ASSERT_TRUE(c.call("show_notification", focus_end()).ok());
    ASSERT_EQ(c.notifier.shown.size(), 1U);
    EXPECT_EQ(c.notifier.shown[0],
              (Notification{"focus-end",
                            "Focus time is up",
                            "R&D",
                            {{"break", "Take a break"}, {"keep", "Keep going"}}}));
    FakeArguments no_buttons = focus_end({});
    no_buttons.strings["body"] = "";
    EXPECT_TRUE(c.call("show_notification", no_buttons).ok());
    EXPECT_TRUE(c.notifier.shown[1].actions.empty());
}

// Each case breaks one rule: an unknown kind, an empty or 1001-character title, a missing key, an
// action id of "default", duplicate ids, an action missing its id or label, or four actions. Each
// must fail with the key named in backticks.
TEST(ShowNotification, BadArgumentsAreErrorsAndShowNothing) {
    const auto with = [](const char* key, const char* value) {
        FakeArguments arguments = focus_end();
        arguments.strings[key] = value;
        return arguments;
    };
    // Erases the key from both strings and lists, so the same helper also removes `actions`.
    const auto missing = [](const char* key) {
        FakeArguments arguments = focus_end();
        arguments.strings.erase(key);
        arguments.lists.erase(key);
        return arguments;
    };
    const std::string long_text(1001, 'x');
    const std::vector<std::pair<const char*, FakeArguments>> cases{
        {"kind", with("kind", "lunch")},
        {"kind", missing("kind")},
        {"title", with("title", "")},
        {"title", with("title", long_text.c_str())},
        {"title", missing("title")},
        {"body", missing("body")},
        {"actions", missing("actions")},
        {"actions", focus_end({{{"id", "default"}, {"label", "Open"}}})},
        {"actions", focus_end({{{"id", "a"}, {"label", "A"}}, {{"id", "a"}, {"label", "B"}}})},
        {"actions", focus_end({{{"id", "a"}}})},
        {"actions", focus_end({{{"label", "A"}}})},
        {"actions", focus_end({{{"id", "a"}, {"label", "A"}},
                               {{"id", "b"}, {"label", "B"}},
                               {{"id", "c"}, {"label", "C"}},
                               {{"id", "d"}, {"label", "D"}}})},
    };
    Commands c;
    for (const auto& [key, arguments] : cases) {
        const CommandReply reply = c.call("show_notification", arguments);
        ASSERT_FALSE(reply.ok()) << key;
        EXPECT_NE(reply.error->find(std::string{"`"} + key + "`"), std::string::npos)
            << *reply.error;
    }
    // withdraw_notification without a kind fails. The empty notifier log shows that no case showed
    // or withdrew anything.
    EXPECT_FALSE(c.call("withdraw_notification", FakeArguments{}).ok());
    EXPECT_TRUE(c.notifier.log.empty());
}

// An answer reaches the page only when its kind is the one showing and its id is one that
// notification offered, and only once.
TEST(NotificationAnswer, ReachesThePageOnlyForWhatTheShowingOneOffered) {
    Commands c;
    ASSERT_TRUE(c.call("show_notification", focus_end()).ok());
    c.commands.answer("focus-end", "stop-the-world"); // never offered
    c.commands.answer("break-end", "keep");           // not showing
    c.commands.answer("focus-end", "keep");
    c.commands.answer("focus-end", "keep"); // answered already: gone
    // Of the four answers, only the first "keep" runs a script. The repeat finds the notification
    // already gone.
    EXPECT_EQ(c.log, std::vector<std::string>{notification_event_script("focus-end", "keep")});

    // The body shows today's tasks first; a newer notification offers its own buttons.
    c.log.clear();
    ASSERT_TRUE(c.call("show_notification", focus_end()).ok());
    ASSERT_TRUE(
        c.call("show_notification", focus_end({{{"id", "start"}, {"label", "Start Write report"}}}))
            .ok());
    // The newer notification offers only "start", so "break" is ignored. "default" shows today's
    // tasks and then runs the event script, in that order.
    c.commands.answer("focus-end", "break");
    c.commands.answer("focus-end", "default");
    EXPECT_EQ(c.log, (std::vector<std::string>{"today",
                                               notification_event_script("focus-end", "default")}));

    // A withdrawn one answers nothing.
    c.log.clear();
    ASSERT_TRUE(c.call("show_notification", focus_end()).ok());
    FakeArguments kind;
    kind.strings["kind"] = "focus-end";
    // After a withdraw, the notifier records "withdraw focus-end" and a later "default" answer
    // does nothing.
    ASSERT_TRUE(c.call("withdraw_notification", kind).ok());
    c.commands.answer("focus-end", "default");
    EXPECT_TRUE(c.log.empty());
    EXPECT_EQ(c.notifier.log.back(), "withdraw focus-end");
}

// `&`, `<`, `>`, `"` and `'` become entities. An entity already present is escaped again, so it
// shows as typed, and non-ASCII text passes unchanged.
TEST(EscapeMarkup, TagsAndEntitiesShowAsTyped) {
    EXPECT_EQ(escape_markup("R&D <b>\"fix\"</b> it's &amp;"),
              "R&amp;D &lt;b&gt;&quot;fix&quot;&lt;/b&gt; it&apos;s &amp;amp;");
    EXPECT_EQ(escape_markup("Café ● 25:00"), "Café ● 25:00");
}

// Kind and action are written as JSON strings, so a quote becomes \" and a newline becomes \n
// inside the script.
TEST(NotificationEvent, ScriptCarriesKindAndActionAsJsonText) {
    EXPECT_EQ(notification_event_script("not-tracking", "start \"a\"\n"),
              "window.dispatchEvent(new CustomEvent(\"vorla-notification\", {detail: {kind: "
              "\"not-tracking\", action: \"start \\\"a\\\"\\n\"}}));");
}

} // namespace
} // namespace vorla
