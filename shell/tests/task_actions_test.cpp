/*
 * Tests the task side of the shell: the text forms of a task status (status line, JSON, bar
 * template and next display step), the reading of command-line words into a command or a refusal,
 * and TaskActions, which sends actions to the page as scripts and takes statuses and answers back
 * through a CommandDispatcher. Time is always a clock value in milliseconds passed in. A running
 * task's seconds are its earlier seconds plus the whole seconds since its stretch began. The Page
 * harness stands in for the shell: it records each script TaskActions would run and each status
 * change it announces, and it sends page commands through the dispatcher.
 */
#include "core/actions/task_actions.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/actions/cli_command.hpp"
#include "core/actions/task_status.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using testing::FakeArguments;

// Start of the running stretch in epoch milliseconds; every test adds offsets to it instead of
// reading a clock.
constexpr EpochMs kStart = 1'765'700'000'000;

// Task t1 running: 600 seconds spent before kStart and a stretch starting at kStart, on a day with
// 3600 seconds done, 2 tasks pending and 1 completed. The task's own date can be moved off the
// status's today.
TaskStatus running_status(std::string date = "2026-12-14") {
    return TaskStatus{RunningTask{"t1", "Write \"the\" report", std::move(date), 600, kStart},
                      "2026-12-14", 3600, 2, 1};
}

TEST(TaskStatusText, LineJsonAndTemplateStepFromTheStretchStart) {
    const TaskStatus status = running_status();
    const EpochMs now = kStart + 65'999; // 65 whole seconds into the stretch
    // 665 seconds are shown: the 600 from before plus 65 whole seconds of the stretch, with the
    // leftover 999 ms dropped.
    EXPECT_EQ(status_line(status, now), "Write \"the\" report \u00B7 00:11:05");
    // The JSON escapes the name's quotes and adds the same 65 seconds to both the task and the
    // day's 3600.
    EXPECT_EQ(status_json(status, now),
              R"({"running":{"id":"t1","name":"Write \"the\" report","date":"2026-12-14",)"
              R"("seconds":665},"today":3665,"pending":2,"completed":1})");
    // Known placeholders are filled, a doubled brace stands for a literal one, and an unknown name
    // such as {other} is left as written; today is 3665 seconds, 01:01:05.
    EXPECT_EQ(status_from_template("{name}|{time}|{today}|{{x}}|{other}", status, now),
              "Write \"the\" report|00:11:05|01:01:05|{x}|{other}");
    // A clock read before the stretch began counts none of it.
    EXPECT_EQ(running_seconds_at(status, kStart - 5000), 600);
}

TEST(TaskStatusText, NothingRunningAndAnotherDaysTask) {
    TaskStatus idle = running_status();
    idle.running.reset();
    EXPECT_EQ(status_line(idle, kStart), "Nothing running");
    // With nothing running the JSON still carries the day's totals, with running set to null.
    EXPECT_EQ(status_json(idle, kStart),
              R"({"running":null,"today":3600,"pending":2,"completed":1})");
    // The template renders empty even though it names only the day's total, which exists without a
    // running task.
    EXPECT_EQ(status_from_template("{today}", idle, kStart), "") << "a bar hides the module";
    EXPECT_EQ(next_step_after(idle, kStart), std::nullopt) << "nothing to step: no wake-ups";

    // Yesterday's task running does not add to today's total.
    const TaskStatus yesterday = running_status("2026-12-13");
    // The task's date is not the status's today, so the 10 seconds of the stretch stay out of the
    // 3600 total, while the task itself shows 600 plus 10.
    EXPECT_EQ(today_seconds_at(yesterday, kStart + 10'000), 3600);
    EXPECT_EQ(running_seconds_at(yesterday, kStart + 10'000), 610);
}

TEST(TaskStatusText, StepsOnTheStretchsSecondBoundaries) {
    const TaskStatus status = running_status();
    // Each pair is a clock reading and the moment the shown seconds next change. Steps fall on
    // whole seconds counted from kStart, not from the epoch, so kStart + 999 steps at kStart +
    // 1000.
    const std::pair<EpochMs, EpochMs> cases[] = {
        {kStart, kStart + 1000},
        {kStart + 999, kStart + 1000},
        {kStart + 1000, kStart + 2000},
        {kStart - 300, kStart}, // a clock set back steps at the start
    };
    for (const auto& [now, next] : cases) EXPECT_EQ(next_step_after(status, now), next) << now;
}

// read_cli_command returns either a CliCommand or a refusal string; refusals are matched by a
// piece of their text.
TEST(CliCommand, ReadsTheWordsAndRefusesWhatDoesNotFit) {
    struct Case {
        CliWords given;
        CliCommand expected;
    };
    // A CliWords gives the words, then an optional date, then two flags and a template. Words
    // after start are joined with spaces into the name, and add with neither name nor date becomes
    // the new-task action instead of a TaskAction.
    const Case accepted[] = {
        {{{"start"}}, TaskAction{"start", std::nullopt, std::nullopt}},
        {{{"start", "Write", "report"}}, TaskAction{"start", "Write report", std::nullopt}},
        {{{"add", "Call Ana"}, "2026-02-28"}, TaskAction{"add", "Call Ana", "2026-02-28"}},
        {{{"add"}}, std::string{kNewTaskAction}},
        {{{"today"}}, std::string{kTodayAction}},
        {{{"toggle"}}, TaskAction{"toggle", std::nullopt, std::nullopt}},
        {{{"status"}, std::nullopt, false, true, "{name}"}, StatusRequest{false, true, "{name}"}},
    };
    for (const auto& [given, expected] : accepted) {
        const auto read = read_cli_command(given);
        // The streamed refusal is only built when the assertion fails, which is when the variant
        // holds the string.
        ASSERT_TRUE(std::holds_alternative<CliCommand>(read)) << std::get<std::string>(read);
        EXPECT_EQ(std::get<CliCommand>(read), expected) << given.words[0];
    }
    // A date is refused on any command but add, and on add without a name; the calendar check
    // rejects February 30. The first flag is refused outside status and alongside a template.
    const std::pair<CliWords, std::string> refused[] = {
        {{{"frob"}}, "unknown command \"frob\""},
        {{{"stop", "now"}}, "takes nothing after it"},
        {{{"add", "x"}, "2026-02-30"}, "is not a date"},
        {{{"add"}, "2026-02-28"}, "needs a task name"},
        {{{"start", "x"}, "2026-02-28"}, "--date goes with \"add\""},
        {{{"toggle"}, std::nullopt, true}, "go with \"status\""},
        {{{"status"}, std::nullopt, true, false, "{name}"}, "do not go together"},
    };
    for (const auto& [given, message] : refused) {
        const auto read = read_cli_command(given);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << message;
        EXPECT_NE(std::get<std::string>(read).find(message), std::string::npos)
            << std::get<std::string>(read);
    }
}

// The shell's side, with the page played by the test.
struct Page {
    // Every script TaskActions hands to the page, in order.
    std::vector<std::string> scripts;
    // Declared after scripts because the callback appends to it; the lambda keeps this, so a
    // copied Page would still write to the old one.
    TaskActions actions{[this](const std::string& script) { scripts.push_back(script); }};
    CommandDispatcher dispatcher;
    // Each status TaskActions announced as changed.
    std::vector<TaskStatus> changes;

    // Registers the page commands with the dispatcher and subscribes to changes before any test
    // step runs.
    Page() {
        actions.register_with(dispatcher);
        actions.on_status_changed([this](const TaskStatus& status) { changes.push_back(status); });
    }

    // Dispatches as the main window and returns the reply given during the call; a reply given
    // later would be lost and the default reply returned.
    CommandReply send(std::string_view command, const FakeArguments& arguments) {
        CommandReply reply;
        dispatcher.dispatch(CommandCall{command, arguments, "main"},
                            [&reply](CommandReply r) { reply = std::move(r); });
        return reply;
    }
};

// Arguments for publish_status with nothing running, nothing done today and the given pending
// count.
FakeArguments idle_status(double pending = 0) {
    FakeArguments a;
    a.booleans["running"] = false;
    a.strings["today"] = "2026-12-14";
    a.numbers = {{"todaySecondsBefore", 0}, {"pending", pending}, {"completed", 0}};
    return a;
}

// Arguments for answer_action: the action's id, whether it succeeded and an optional refusal text.
FakeArguments answer(double id, bool ok, std::optional<std::string> error = std::nullopt) {
    FakeArguments a;
    a.numbers["id"] = id;
    a.booleans["ok"] = ok;
    if (error) a.strings["error"] = *error;
    return a;
}

TEST(TaskActions, ActionsWaitForThePageAndAnswersReachTheirCallers) {
    Page page;
    std::vector<std::optional<std::string>> answers;
    const auto record = [&answers](std::optional<std::string> refusal) {
        answers.push_back(std::move(refusal));
    };
    // perform carries a callback for the page's answer and tell does not; both are held back until
    // the first status arrives.
    page.actions.perform({"add", "Call \"Ana\"", "2026-12-15"}, record);
    page.actions.tell({"add", std::nullopt, std::nullopt});
    EXPECT_TRUE(page.scripts.empty()) << "nothing listens before the page publishes";

    ASSERT_TRUE(page.send("publish_status", idle_status()).ok());
    // Publishing flushes both held actions in their order; the asked one gets id 1 and its name is
    // escaped once more for the script's string literal.
    ASSERT_EQ(page.scripts.size(), 2U);
    EXPECT_EQ(page.scripts[0],
              "window.dispatchEvent(new CustomEvent(\"vorla-action\", {detail: "
              "{action: \"add\", id: 1, name: \"Call \\\"Ana\\\"\", date: "
              "\"2026-12-15\"}}));");
    EXPECT_EQ(page.scripts[1].find("id:"), std::string::npos) << "told, not asked";

    page.actions.perform({"start", "x", std::nullopt}, record);
    // Answers are matched by id, not by order: id 2 answers the start first, then id 1 the add.
    EXPECT_TRUE(page.send("answer_action", answer(2, false, "Duplicate.")).ok());
    EXPECT_TRUE(page.send("answer_action", answer(1, true)).ok());
    // Id 1 was already answered, so this reply is still ok but reaches no callback.
    EXPECT_TRUE(page.send("answer_action", answer(1, false)).ok()) << "a second answer is ignored";
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{"Duplicate.", std::nullopt}));
    // An id that is not a whole number is refused.
    EXPECT_FALSE(page.send("answer_action", answer(0.5, true)).ok());
}

TEST(TaskActions, StatusIsCheckedKeptAndAnnouncedOnlyWhenItChanges) {
    Page page;
    // Built from the idle status: pending stays 1, the strings are replaced whole and the task's
    // two numbers are added.
    FakeArguments running = idle_status(1);
    running.booleans["running"] = true;
    running.strings = {
        {"today", "2026-12-14"}, {"id", "t1"}, {"name", "A"}, {"date", "2026-12-14"}};
    running.numbers.insert({{"secondsBefore", 60}, {"startedAt", double(kStart)}});
    ASSERT_TRUE(page.send("publish_status", running).ok());
    // The identical second status is kept but not announced, so only the first and the idle one
    // reach changes.
    ASSERT_TRUE(page.send("publish_status", running).ok());
    ASSERT_TRUE(page.send("publish_status", idle_status(1)).ok());
    ASSERT_EQ(page.changes.size(), 2U);
    EXPECT_EQ(page.changes[0].running, (RunningTask{"t1", "A", "2026-12-14", 60, kStart}));
    EXPECT_EQ(page.actions.status(), page.changes[1]);

    // Each entry spoils one field: a missing running flag, an impossible month, a negative count,
    // a fractional start time, a missing name. The error must name the field in backticks.
    const std::pair<std::string, std::function<void(FakeArguments&)>> broken[] = {
        {"running", [](FakeArguments& a) { a.booleans.clear(); }},
        {"today", [](FakeArguments& a) { a.strings["today"] = "2026-13-01"; }},
        {"pending", [](FakeArguments& a) { a.numbers["pending"] = -1; }},
        {"startedAt", [](FakeArguments& a) { a.numbers["startedAt"] = 1.5; }},
        {"name", [](FakeArguments& a) { a.strings.erase("name"); }},
    };
    for (const auto& [key, spoil] : broken) {
        FakeArguments arguments = running;
        spoil(arguments);
        const CommandReply reply = page.send("publish_status", arguments);
        ASSERT_FALSE(reply.ok()) << key;
        EXPECT_NE(reply.error->find("`" + key + "`"), std::string::npos) << *reply.error;
    }
    EXPECT_EQ(page.changes.size(), 2U) << "a refused status changes nothing";
}

} // namespace
} // namespace vorla
