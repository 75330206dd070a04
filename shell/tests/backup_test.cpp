/*
 * Tests calendar-date parsing, the dated backup name pattern and its rotation, and the
 * BackupKeeper that copies the task list into a dated backup. The keeper tests drive FakeFiles by
 * hand. Each read or write waits in a queue until finish() completes it, so a test decides the
 * order in which steps complete and can fail any one of them. KeeperHarness points the keeper at
 * the list path and the backups folder, and gathers every reported problem.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/calendar_date.hpp"
#include "core/backup/backup_keeper.hpp"
#include "core/backup/backup_names.hpp"
#include "fake_files.hpp"
#include "fake_folder.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

// A case must parse exactly when it is valid. "1900-02-29" is refused because 1900 divides by 100
// but not by 400, while 2000 divides by 400.
TEST(CalendarDate, ReadsOnlyRealDaysWrittenInFull) {
    const struct {
        const char* text;
        bool valid;
    } cases[] = {
        {"2026-12-13", true},  {"2024-02-29", true},  {"2000-02-29", true},  {"1900-02-29", false},
        {"2026-02-29", false}, {"2026-04-31", false}, {"2026-13-01", false}, {"2026-00-10", false},
        {"2026-01-00", false}, {"0000-01-01", false}, {"2026-1-01", false},  {"2026-01-1 ", false},
        {"+026-01-01", false}, {"2026/01/01", false}, {"", false},           {"2026-01-011", false},
    };
    for (const auto& c : cases) {
        const auto date = parse_calendar_date(c.text);
        EXPECT_EQ(date.has_value(), c.valid) << c.text;
        // A parsed date must format back to its own text, so only the zero-padded year-month-day
        // form round-trips.
        if (date) EXPECT_EQ(format_calendar_date(*date), c.text);
    }
}

TEST(BackupNames, OnlyTheDatedPatternCountsAsABackup) {
    EXPECT_EQ(backup_name({2026, 3, 5}), "tasks-2026-03-05.json");
    EXPECT_EQ(backup_date("tasks-2026-03-05.json"), (CalendarDate{2026, 3, 5}));
    // Names that differ from the pattern by a suffix, a path prefix, an impossible day, letter
    // case or a leading character must all be refused.
    for (const char* other : {"tasks.json", "tasks-2026-03-05.json.tmp", "../tasks-2026-03-05.json",
                              "tasks-2026-02-30.json", "/etc/passwd", "tasks-2026-03-05.JSON",
                              "xtasks-2026-03-05.json"}) {
        EXPECT_FALSE(backup_date(other)) << other;
    }
}

TEST(BackupNames, RotationDeletesTheOldestBeyondTheKeptAndNothingElse) {
    std::vector<std::string> names{"tasks.json", "notes.txt", "tasks-2026-03-05.json.tmp"};
    // Fifteen days across a year end, listed in no particular order.
    for (int day : {3, 1, 2}) names.push_back(backup_name({2027, 1, day}));
    for (int day = 20; day <= 31; ++day) names.push_back(backup_name({2026, 12, day}));
    // With the default count the fifteen dated names lose only 2026-12-20, which matches keeping
    // fourteen. The three other names are never candidates.
    EXPECT_EQ(backups_to_delete(names), (std::vector<std::string>{"tasks-2026-12-20.json"}));
    // With 13 kept the two oldest go, newest of them first.
    EXPECT_EQ(backups_to_delete(names, 13),
              (std::vector<std::string>{"tasks-2026-12-21.json", "tasks-2026-12-20.json"}));
    EXPECT_TRUE(backups_to_delete({"tasks-2026-12-20.json"}).empty());
    // 2027-01-03 comes first although it was added before the December names, so the backups are
    // ordered by date, newest first, across the year end.
    EXPECT_EQ(backups_among(names).front().name, "tasks-2027-01-03.json");
}

struct KeeperHarness {
    FakeFiles files;
    FakeFolder folder{files};
    std::vector<std::string> problems;
    BackupKeeper keeper{files, folder, "/d/vorla/tasks.json", "/d/vorla/backups",
                        [this](const std::string& problem) { problems.push_back(problem); }};
    int done = 0;

    // Finishing one operation can queue the next step from its callback, so this loops until the
    // queue is empty.
    void finish_all() {
        while (!files.waiting.empty()) files.finish();
    }
};

TEST(BackupKeeper, CopiesTheListOncePerDayAndKeepsTheNewestFourteen) {
    KeeperHarness h;
    // With no list on disk the read finds nothing. Done still runs once, and nothing is written.
    h.keeper.keep_today({2026, 1, 1}, [&h] { ++h.done; }); // no list yet: nothing to copy
    h.finish_all();
    EXPECT_EQ(h.done, 1);
    EXPECT_TRUE(h.files.written.empty());

    h.files.disk["/d/vorla/tasks.json"] = R"({"revision":1,"tasks":[]})";
    for (int day = 1; day <= 15; ++day) {
        h.keeper.keep_today({2026, 1, day});
        // Fifteen days with two starts each must give exactly fifteen writes.
        h.keeper.keep_today({2026, 1, day}); // a second start that day copies nothing
        h.finish_all();
    }
    EXPECT_EQ(h.files.written.size(), 15U);
    EXPECT_EQ(h.folder.file_names("/d/vorla/backups").size(), 14U);
    // The fifteenth copy pushes out only the first day's backup.
    EXPECT_EQ(h.folder.removed,
              (std::vector<std::string>{"/d/vorla/backups/tasks-2026-01-01.json"}));
    EXPECT_EQ(h.files.disk["/d/vorla/backups/tasks-2026-01-15.json"],
              R"({"revision":1,"tasks":[]})");
    EXPECT_TRUE(h.problems.empty());
}

TEST(BackupKeeper, AtQuitCopiesOnlyAChangedList) {
    KeeperHarness h;
    h.files.disk["/d/vorla/tasks.json"] = "A";
    h.files.disk["/d/vorla/backups/tasks-2026-01-01.json"] = "A";
    // The only backup already holds the list's bytes "A", so no copy is made.
    h.keeper.keep_changes({2026, 1, 2}, [&h] { ++h.done; });
    h.finish_all();
    EXPECT_TRUE(h.files.written.empty());

    h.files.disk["/d/vorla/tasks.json"] = "B";
    // Once the list reads "B" it differs from the stored backup, so today's backup is written.
    h.keeper.keep_changes({2026, 1, 2}, [&h] { ++h.done; });
    h.finish_all();
    EXPECT_EQ(h.files.written, (std::vector<std::string>{"B"}));
    EXPECT_EQ(h.files.disk["/d/vorla/backups/tasks-2026-01-02.json"], "B");
    EXPECT_EQ(h.done, 2);
}

TEST(BackupKeeper, StepsRunOneAtATimeAndAFailedWriteIsReported) {
    KeeperHarness h;
    h.files.disk["/d/vorla/tasks.json"] = "A";
    h.keeper.keep_today({2026, 1, 1});
    h.keeper.keep_changes({2026, 1, 1}, [&h] { ++h.done; });
    ASSERT_EQ(h.files.waiting.size(), 1U); // the second waits for the first
    h.files.finish();                      // read the list
    // Fails the backup write that followed the read; its message becomes the one problem.
    h.files.finish("cannot create /d/vorla/backups/x.tmp: No space left on device");
    EXPECT_EQ(h.problems.size(), 1U);
    h.finish_all(); // the quit step finds no backup that matches, and copies
    EXPECT_EQ(h.done, 1);
    EXPECT_EQ(h.files.disk["/d/vorla/backups/tasks-2026-01-01.json"], "A");
}

} // namespace
} // namespace vorla
