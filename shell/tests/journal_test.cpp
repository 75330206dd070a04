/*
 * Tests Journal, which writes text to one file through FakeFiles, and JournalCommands, which puts
 * write_journal and read_journal on the command dispatcher beside the shell's own commands.
 * FakeFiles holds each write in `waiting` until the test calls finish, so a test can choose when a
 * write lands and whether it fails. The Journal tests send bursts of revisions while a write is
 * still pending, then check which texts reached `written` and in what order each caller was
 * answered. The command tests check argument errors, file paths, and replies that come only after
 * the disk answers.
 */
#include "core/journal/journal.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "command_harness.hpp"
#include "core/commands/dispatcher.hpp"
#include "core/commands/shell_commands.hpp"
#include "core/journal/journal_commands.hpp"
#include "fake_clock.hpp"
#include "fake_files.hpp"
#include "fake_windows.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

// Records each write's answer as "<label> <true|false>", so a test can check the order of answers
// and what each one said.
struct JournalHarness {
    FakeFiles files;
    Journal journal{files, "/data/tasks.json"};
    std::vector<std::string> acks; // "<label> <true|false>" in the order they came

    // `label` is copied into the callback because the callback runs later, during a files.finish
    // call, after this call has returned.
    void write(Journal::Revision revision, const std::string& text, const std::string& label) {
        journal.write(revision, text, [this, label](bool on_disk) {
            acks.push_back(label + (on_disk ? " true" : " false"));
        });
    }
};

// While "one" is still pending, revisions 2 to 4 wait and only the newest text, "four", is written
// next. That one write answers b, c and d together, so a burst costs two writes, not four.
TEST(Journal, ABurstBecomesOneMoreWriteOfTheNewestText) {
    JournalHarness h;
    h.write(1, "one", "a");
    h.write(2, "two", "b");
    h.write(3, "three", "c");
    h.write(4, "four", "d");
    // A single write is in flight at a time; the next one starts only after finish.
    ASSERT_EQ(h.files.waiting.size(), 1U);
    h.files.finish();
    EXPECT_EQ(h.acks, (std::vector<std::string>{"a true"}));
    ASSERT_EQ(h.files.waiting.size(), 1U);
    h.files.finish();
    EXPECT_EQ(h.files.written, (std::vector<std::string>{"one", "four"}));
    EXPECT_EQ(h.acks, (std::vector<std::string>{"a true", "b true", "c true", "d true"}));
    EXPECT_EQ(h.journal.on_disk(), 4);
    EXPECT_EQ(h.files.disk["/data/tasks.json"], "four");
}

// Revision 3 arrives while 5 is pending and is answered true once 5 lands, without being written.
// Revision 6 arrives while 7 waits and is dropped the same way. Revision 4 arrives after 7 is on
// disk, so it is answered true at once and starts no write.
TEST(Journal, AnOlderRevisionNeverReplacesANewerOne) {
    JournalHarness h;
    h.write(5, "five", "a");
    h.write(3, "three", "late"); // while five is on its way
    h.write(7, "seven", "b");
    h.write(6, "six", "later"); // while seven waits
    h.files.finish();
    h.files.finish();
    h.write(4, "four", "stale"); // after seven is on disk
    EXPECT_TRUE(h.files.waiting.empty());
    EXPECT_EQ(h.files.written, (std::vector<std::string>{"five", "seven"}));
    EXPECT_EQ(h.acks, (std::vector<std::string>{"a true", "late true", "b true", "later true",
                                                "stale true"}));
}

// A repeat of revision 2 with the same text adds no write. Two texts for revision 3 leave only the
// later one, "theirs", to be written, and "mine" never reaches the disk.
TEST(Journal, TheSameRevisionIsWrittenAgainOnlyWithOtherText) {
    JournalHarness h;
    h.write(2, "list", "main");
    h.write(2, "list", "popup"); // both windows save what they loaded
    h.write(3, "mine", "main");
    h.write(3, "theirs", "popup"); // both counted 3 at once: the later one is stored
    h.files.finish();
    h.files.finish();
    EXPECT_EQ(h.files.written, (std::vector<std::string>{"list", "theirs"}));
}

// A failed write is answered false and on_disk stays at the last revision that landed (1). A stale
// write that follows takes that newest outcome, false, and resending revision 2 writes it again.
TEST(Journal, AFailureIsReportedAndTheNextWriteTriesAgain) {
    JournalHarness h;
    h.write(1, "one", "a");
    h.files.finish();
    h.write(2, "two", "b");
    h.files.finish("No space left on device");
    EXPECT_EQ(h.journal.on_disk(), 1);
    h.write(0, "zero", "stale"); // answered by the newest outcome: not saved
    h.write(2, "two", "retry");
    h.files.finish();
    EXPECT_EQ(h.acks, (std::vector<std::string>{"a true", "b false", "stale false", "retry true"}));
    EXPECT_EQ(h.journal.on_disk(), 2);
}

// One dispatcher carries both the shell's commands and the journal commands, so the tests can
// check that both sets answer through the same entry.
struct CommandHarness : SentCommands {
    FakeWindows windows;
    FakeTrays trays;
    FakeLoop loop;
    FakeFiles files;
    ShellOperations operations{windows, loop, [](int) {}};
    FakeClock clock{0};
    ShellCommands shell{ShellCommandDeps{windows, trays, operations, clock}};
    JournalCommands journals{files, "/home/u/.local/share/vorla"};

    CommandHarness() {
        shell.register_with(dispatcher);
        journals.register_with(dispatcher);
    }
};

// Builds write_journal arguments. A test then removes or clears a key to get a missing-argument
// case.
FakeArguments write_args(std::string name, double revision, std::string text) {
    FakeArguments arguments;
    arguments.strings["name"] = std::move(name);
    arguments.numbers["revision"] = revision;
    arguments.strings["text"] = std::move(text);
    return arguments;
}

// Each case is a wrong name, a revision that is negative, fractional, NaN, infinite or too large,
// or a missing key. Each must give exactly one error that names the argument in backticks and the
// command, and start no file write.
TEST(JournalCommands, BadArgumentsAreErrorsNamingTheArgumentAndWriteNothing) {
    struct Case {
        FakeArguments arguments;
        const char* argument;
    };
    FakeArguments no_text = write_args("tasks", 1, "");
    no_text.strings.erase("text");
    FakeArguments no_revision = write_args("tasks", 1, "[]");
    no_revision.numbers.clear();
    const std::vector<Case> cases{
        {write_args("settings", 1, "[]"), "name"},
        {write_args("../tasks", 1, "[]"), "name"},
        {write_args("tasks", -1, "[]"), "revision"},
        {write_args("tasks", 1.5, "[]"), "revision"},
        {write_args("tasks", std::nan(""), "[]"), "revision"},
        {write_args("tasks", std::numeric_limits<double>::infinity(), "[]"), "revision"},
        {write_args("tasks", 1e300, "[]"), "revision"},
        {no_revision, "revision"},
        {no_text, "text"},
    };
    // A fresh harness for each case, so replies or waiting writes from one case cannot hide a
    // fault in the next.
    for (const Case& c : cases) {
        CommandHarness h;
        h.send("write_journal", c.arguments);
        ASSERT_EQ(h.replies.size(), 1U) << c.argument;
        ASSERT_FALSE(h.replies[0].ok()) << c.argument;
        EXPECT_NE(h.replies[0].error->find(std::string{"`"} + c.argument + "`"), std::string::npos)
            << *h.replies[0].error;
        EXPECT_NE(h.replies[0].error->find("write_journal"), std::string::npos);
        EXPECT_TRUE(h.files.waiting.empty());
    }
}

// The file path is the journal directory plus the name and ".json". A write that fails is still an
// ok reply, with the value false.
TEST(JournalCommands, WriteAnswersWhetherTheCopyReachedTheDisk) {
    CommandHarness h;
    h.send("write_journal", write_args("tasks", 0, R"({"revision":0,"tasks":[]})"));
    h.send("write_journal", write_args("theme", 3, R"({"revision":3,"theme":"dark"})"));
    EXPECT_TRUE(h.replies.empty()); // answered only once the write is done
    ASSERT_EQ(h.files.waiting.size(), 2U);
    EXPECT_EQ(h.files.waiting[0].path, "/home/u/.local/share/vorla/tasks.json");
    EXPECT_EQ(h.files.waiting[1].path, "/home/u/.local/share/vorla/theme.json");
    h.files.finish();
    h.files.finish("Read-only file system");
    ASSERT_EQ(h.replies.size(), 2U);
    EXPECT_EQ(h.replies[0].value, ReplyValue{true});
    EXPECT_EQ(h.replies[1].value, ReplyValue{false});
    EXPECT_TRUE(h.replies[1].ok());
    // Revision 0 on disk is told apart from nothing on disk, as the theme journal shows after its
    // failed write.
    EXPECT_EQ(h.journals.find("tasks")->on_disk(), 0);
    EXPECT_FALSE(h.journals.find("theme")->on_disk());
}

// A file that does not exist and a read that fails both answer null without an error. Only a
// successful read answers the text.
TEST(JournalCommands, ReadAnswersTheCopyOrNull) {
    CommandHarness h;
    FakeArguments tasks;
    tasks.strings["name"] = "tasks";
    h.send("read_journal", tasks); // none yet
    h.files.finish();
    h.files.disk["/home/u/.local/share/vorla/tasks.json"] = "copy";
    h.send("read_journal", tasks);
    h.files.finish();
    h.send("read_journal", tasks);
    h.files.finish("Permission denied");
    ASSERT_EQ(h.replies.size(), 3U);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(h.replies[0].value));
    EXPECT_EQ(h.replies[1].value, ReplyValue{std::string{"copy"}});
    EXPECT_TRUE(h.replies[2].ok());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(h.replies[2].value));
}

// Shell commands still answer synchronously, before any finish call, and an unknown name gets an
// error reply.
TEST(JournalCommands, TheFourCommandsStillAnswerAtOnceThroughTheSameEntry) {
    CommandHarness h;
    h.send("close_popup_window", FakeArguments{});
    h.send("no_such_command", FakeArguments{});
    ASSERT_EQ(h.replies.size(), 2U);
    EXPECT_TRUE(h.replies[0].ok());
    EXPECT_FALSE(h.replies[1].ok());
    EXPECT_EQ(h.windows.calls, (std::vector<std::string>{"hide popup"}));
}

} // namespace
} // namespace vorla
