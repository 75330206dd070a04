/*
 * Tests the dispatcher with the shell's commands registered. It covers unknown names, argument
 * checks and the self-advancing clock of update_menu_bar_title, the order of window steps, and
 * quitting. Harness adds fakes to SentCommands, so each test reads what was set from the tray log,
 * the window calls, the loop's exits and the terminate codes. A tray item is registered as
 * "main-tray", and the FakeClock starts at 1'700'000'000'000 ms. Tests move time with clock.pass
 * to see timer-driven title steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_harness.hpp"
#include "core/commands/shell_commands.hpp"
#include "fake_clock.hpp"
#include "fake_windows.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

struct Harness : SentCommands {
    FakeWindows windows;
    FakeTrays trays;
    FakeLoop loop;
    std::vector<std::string> tray_log;
    FakeTrayItem tray{tray_log};
    std::vector<int> terminated;
    FakeClock clock{1'700'000'000'000};
    // Records the exit codes passed when the process is ended without a running loop.
    ShellOperations operations{windows, loop, [this](int code) { terminated.push_back(code); }};
    ShellCommands shell{ShellCommandDeps{windows, trays, operations, clock}};

    Harness() {
        // The title command reaches the tray through this name; TitleWithoutTrayIsNull removes it.
        trays.items["main-tray"] = &tray;
        shell.register_with(dispatcher);
    }
};

FakeArguments with_title(std::string title) {
    FakeArguments arguments;
    arguments.strings["title"] = std::move(title);
    return arguments;
}

TEST(Dispatcher, UnknownNamesAreErrorsAndChangeNothing) {
    // Near misses of real names all fail: wrong case, a trailing space, an empty name and an extra
    // plural s.
    for (const char* name :
         {"quit", "Quit_App", "open_main_window ", "", "update_menu_bar_titles"}) {
        Harness h;
        const CommandReply reply = h.send(name);
        ASSERT_FALSE(reply.ok()) << name;
        // Each must fail with "not found" and touch no window, tray or loop.
        EXPECT_NE(reply.error->find("not found"), std::string::npos);
        EXPECT_TRUE(h.windows.calls.empty());
        EXPECT_TRUE(h.tray_log.empty());
        EXPECT_TRUE(h.loop.exits.empty());
    }
}

TEST(Dispatcher, TitleMustBeText) {
    FakeArguments number; // {title: 5}
    number.strings["title"] = "5";
    // The text "5" is marked as not a string, as a page sending a number would do.
    number.non_strings = {"title"};
    FakeArguments other_key;
    other_key.strings["name"] = "x";
    // A title of the wrong type and a missing title are both refused, with an error naming the
    // argument and the command.
    for (const FakeArguments* arguments : {&number, &other_key}) {
        Harness h;
        const CommandReply reply = h.send("update_menu_bar_title", *arguments);
        ASSERT_FALSE(reply.ok());
        EXPECT_NE(reply.error->find("title"), std::string::npos);
        EXPECT_NE(reply.error->find("update_menu_bar_title"), std::string::npos);
        EXPECT_TRUE(h.tray_log.empty());
    }
}

TEST(Dispatcher, TitleLeavesTheImageAlone) {
    Harness h;
    FakeArguments extra = with_title("● Write report · 00:00:07");
    extra.strings["ignored"] = "extra keys are fine";
    EXPECT_TRUE(h.send("update_menu_bar_title", extra).ok());
    // An empty title clears the tray title, which the fake logs as "title none".
    EXPECT_TRUE(h.send("update_menu_bar_title", with_title("")).ok());
    EXPECT_EQ(h.tray_log,
              (std::vector<std::string>{"title ● Write report · 00:00:07", "title none"}));
}

TEST(Dispatcher, TitleAnswersNullWhenTheTrayFails) {
    Harness h;
    h.tray.fail = true;
    // A tray failure still gives a successful null reply.
    EXPECT_TRUE(h.send("update_menu_bar_title", with_title("")).ok());
    EXPECT_EQ(h.tray_log, (std::vector<std::string>{"title none"}));
}

TEST(Dispatcher, TitleWithoutTrayIsNull) {
    Harness h;
    h.trays.items.clear();
    EXPECT_TRUE(h.send("update_menu_bar_title", with_title("x")).ok());
    EXPECT_TRUE(h.tray_log.empty());
}

FakeArguments with_clock(std::string title, double before, double started_at,
                         std::string prefix = "● A · ") {
    FakeArguments arguments = with_title(std::move(title));
    arguments.strings["clockPrefix"] = std::move(prefix);
    arguments.numbers["clockSecondsBefore"] = before;
    arguments.numbers["clockStartedAt"] = started_at;
    return arguments;
}

TEST(Dispatcher, ATitleWithItsClockStepsBySelfAndRepeatsSetNothing) {
    Harness h;
    // The clock started 400 ms before the FakeClock's now and had 5 s before that. Passing 600 ms
    // reaches the next whole second since the start, so the title steps once to 00:00:06.
    const double started = 1'700'000'000'000 - 400;
    EXPECT_TRUE(h.send("update_menu_bar_title", with_clock("● A · 00:00:05", 5, started)).ok());
    // An identical second send must not set the title again.
    EXPECT_TRUE(h.send("update_menu_bar_title", with_clock("● A · 00:00:05", 5, started)).ok());
    h.clock.pass(std::chrono::milliseconds{600}); // on the start's phase
    EXPECT_EQ(h.tray_log,
              (std::vector<std::string>{"title ● A · 00:00:05", "title ● A · 00:00:06"}));
}

TEST(Dispatcher, ATitleCountsDownToTheMomentSent) {
    Harness h;
    const double now = 1'700'000'000'000;
    FakeArguments arguments = with_clock("● A · 0:03 left", 5, now - 60'000);
    arguments.strings["clockSuffix"] = " left";
    // At send 2.5 s remain and the title shows 0:03. After one second 1.5 s remain and the tray
    // shows 0:02.
    arguments.numbers["clockCountdownTo"] = now + 2500;
    EXPECT_TRUE(h.send("update_menu_bar_title", arguments).ok());
    h.clock.pass(std::chrono::milliseconds{1000});
    EXPECT_EQ(h.tray_log,
              (std::vector<std::string>{"title ● A · 0:03 left", "title ● A · 0:02 left"}));
}

TEST(Dispatcher, ATitleStepsWhenThePageClockTicks) {
    Harness h;
    FakeArguments arguments = with_clock("● A · 00:00:05", 5, 1'700'000'000'000);
    arguments.numbers["clockPhase"] = 300; // the page's clock ticks at .300
    EXPECT_TRUE(h.send("update_menu_bar_title", arguments).ok());
    // Started exactly at now but ticking at .300, so nothing changes at +1000 ms, and the step
    // comes at +1300 ms.
    h.clock.pass(std::chrono::milliseconds{1000});
    EXPECT_EQ(h.tray_log.back(), "title ● A · 00:00:05");
    h.clock.pass(std::chrono::milliseconds{300});
    EXPECT_EQ(h.tray_log.back(), "title ● A · 00:00:06");
}

TEST(Dispatcher, AClockThatDoesNotFitTheTitleLeavesItFixed) {
    const double now = 1'700'000'000'000;
    // A prefix that is not the title's start, a negative count, a fractional start and an
    // out-of-range start each leave the title fixed through three seconds.
    const FakeArguments cases[] = {
        with_clock("● A · 00:00:05", 5, now, "● B · "), // not the title's start
        with_clock("● A · 00:00:05", -1, now),
        with_clock("● A · 00:00:05", 5, now + 0.5),
        with_clock("● A · 00:00:05", 5, 1e300),
    };
    for (const FakeArguments& arguments : cases) {
        Harness h;
        EXPECT_TRUE(h.send("update_menu_bar_title", arguments).ok());
        h.clock.pass(std::chrono::milliseconds{3000});
        EXPECT_EQ(h.tray_log, (std::vector<std::string>{"title ● A · 00:00:05"}));
    }
}

TEST(Dispatcher, WindowCommandsRunTheirStepsInOrderWhateverFails) {
    struct Case {
        const char* name;
        std::set<std::string, std::less<>> existing;
        std::set<std::string, std::less<>> failing;
        std::vector<std::string> calls;
    };
    // Every step is attempted in order and the reply is ok, even when the popup is missing or both
    // windows refuse.
    const Case cases[] = {
        {"close_popup_window", {"main", "popup"}, {}, {"hide popup"}},
        {"close_popup_window", {"main"}, {}, {"hide popup"}},
        {"open_main_window", {"main", "popup"}, {}, {"hide popup", "show main", "focus main"}},
        {"open_main_window", {"main"}, {}, {"hide popup", "show main", "focus main"}},
        {"open_main_window",
         {"main", "popup"},
         {"popup", "main"},
         {"hide popup", "show main", "focus main"}},
    };
    for (const auto& c : cases) {
        Harness h;
        h.windows.existing = c.existing;
        h.windows.failing = c.failing;
        EXPECT_TRUE(h.send(c.name).ok()) << c.name;
        EXPECT_EQ(h.windows.calls, c.calls) << c.name;
    }
}

TEST(Dispatcher, QuitEndsTheLoopOrTerminatesWhenNoLoopRuns) {
    Harness running;
    EXPECT_TRUE(running.send("quit_app").ok());
    // A running loop is ended with code 0, and nothing is terminated.
    EXPECT_EQ(running.loop.exits, std::vector<int>{0});
    EXPECT_TRUE(running.terminated.empty());

    Harness stopped;
    // With no loop running, quit_app ends the process through the terminate callback, with code 0.
    stopped.loop.running = false;
    EXPECT_TRUE(stopped.send("quit_app").ok());
    EXPECT_EQ(stopped.terminated, std::vector<int>{0});
}

TEST(Dispatcher, AddedCommandsAnswerBesideTheBuiltInOnes) {
    Harness h;
    std::vector<std::string> heard;
    // A command added after the built-in ones. Its failure reply's error reaches the sender
    // unchanged.
    h.dispatcher.add("set_away_watch", at_once([&heard](const CommandArguments& arguments) {
                         heard.push_back(arguments.text("probe").value_or("none"));
                         return CommandReply::failure("bad");
                     }));
    FakeArguments probe;
    probe.strings["probe"] = "x";
    EXPECT_EQ(h.send("set_away_watch", probe).error, "bad");
    EXPECT_EQ(heard, std::vector<std::string>{"x"});
    // Names must match exactly, so a trailing underscore is unknown.
    EXPECT_FALSE(h.send("set_away_watch_").ok());
    EXPECT_TRUE(h.send("close_popup_window").ok());
    // The built-in command answers without calling the added handler.
    EXPECT_EQ(heard.size(), 1U);
}

} // namespace
} // namespace vorla
