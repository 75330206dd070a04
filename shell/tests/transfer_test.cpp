/*
 * Tests the export and transfer commands: reading export options into a request or a refusal, JSON
 * string escaping, and TransferCommands, which answers save_export, open_import, list_backups and
 * read_backup through a dispatcher. The harness pairs fake dialogs, files and a folder listing.
 * Dialog answers and file completions are driven by hand, so a test can see that no reply is sent
 * before the file work ends. Backups are looked up only in the folder given to TransferCommands.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "command_harness.hpp"
#include "core/app/export_request.hpp"
#include "core/commands/dispatcher.hpp"
#include "core/commands/json_text.hpp"
#include "core/transfer/transfer_commands.hpp"
#include "fake_files.hpp"
#include "fake_folder.hpp"
#include "fakes.hpp"

namespace vorla {
namespace {

using namespace vorla::testing;

// read_export_options returns nothing when no export was asked for, otherwise a request or a
// refusal. An explicit format wins over the extension, the extension is matched regardless of
// case, and report, with no extension, takes its format from the option.
TEST(ExportOptions, AreCheckedBeforeAnythingStarts) {
    const struct {
        ExportOptions options;
        const char* refusal; // a piece of the message, or null when accepted
        const char* format;
    } cases[] = {
        {{"out.csv", "2026-01-01", "2026-01-31", std::nullopt}, nullptr, "csv"},
        {{"out.JSON", std::nullopt, std::nullopt, std::nullopt}, nullptr, "json"},
        {{"report", "2026-02-01", "2026-02-01", "json"}, nullptr, "json"},
        {{"out.json", std::nullopt, std::nullopt, "csv"}, nullptr, "csv"},
        {{"out.csv", "2026-02-01", "2026-01-31", std::nullopt}, "is after --to", nullptr},
        {{"out.csv", "2026-02-30", std::nullopt, std::nullopt},
         "--from \"2026-02-30\" is not a date",
         nullptr},
        {{"out.csv", std::nullopt, "yesterday", std::nullopt}, "--to \"yesterday\"", nullptr},
        {{"out.csv", std::nullopt, std::nullopt, "xlsx"}, "not csv or json", nullptr},
        {{"", std::nullopt, std::nullopt, std::nullopt}, "needs a file name", nullptr},
        {{std::nullopt, "2026-01-01", std::nullopt, std::nullopt}, "go with --export", nullptr},
    };
    for (const auto& c : cases) {
        const auto read = read_export_options(c.options);
        ASSERT_TRUE(read.has_value());
        if (c.refusal != nullptr) {
            const auto* refusal = std::get_if<ExportRefusal>(&*read);
            ASSERT_NE(refusal, nullptr) << c.refusal;
            EXPECT_NE(refusal->find(c.refusal), std::string::npos) << *refusal;
        } else {
            const auto* request = std::get_if<ExportRequest>(&*read);
            // The file is read only for the message, and every accepted case has one.
            ASSERT_NE(request, nullptr) << *c.options.file;
            EXPECT_EQ(request->format, c.format) << *c.options.file;
        }
    }
    EXPECT_FALSE(read_export_options({}).has_value()); // no export asked for
}

TEST(JsonString, EscapesWhatJsonRequires) {
    EXPECT_EQ(json_string("a\"b\\c\nd\x01 é"), "\"a\\\"b\\\\c\\nd\\u0001 é\"");
}

// Adds the transfer fakes to the dispatcher and replies that SentCommands provides; files is
// declared before folder because the folder is built on it.
struct TransferHarness : SentCommands {
    FakeFiles files;
    FakeFolder folder{files};
    FakeDialogs dialogs;
    TransferCommands transfer{dialogs, files, folder, "/d/vorla/backups"};

    TransferHarness() { transfer.register_with(dispatcher); }
    // Text of reply i when it is JSON, else a marker that makes any comparison fail visibly.
    [[nodiscard]] std::string json(std::size_t i) const {
        const auto* value = std::get_if<JsonValue>(&replies.at(i).value);
        return value == nullptr ? "<not json>" : value->text;
    }
};

// Arguments for save_export: the name offered in the dialog, the text to write and its kind.
FakeArguments save_args(std::string name, std::string text, std::string kind) {
    FakeArguments arguments;
    arguments.strings["suggestedName"] = std::move(name);
    arguments.strings["text"] = std::move(text);
    arguments.strings["kind"] = std::move(kind);
    return arguments;
}

TEST(TransferCommands, SaveExportAsksOverTheCallingWindowThenWrites) {
    TransferHarness h;
    h.send("save_export", save_args("../vorla.csv", "a,b\r\n", "csv"), "popup");
    ASSERT_EQ(h.dialogs.asked.size(), 1U);
    EXPECT_EQ(h.dialogs.asked[0].parent, "popup");
    // The slash in ../vorla.csv becomes a dash, leaving a plain file name.
    EXPECT_EQ(h.dialogs.asked[0].suggested_name, "..-vorla.csv");
    EXPECT_EQ(h.dialogs.asked[0].kind, "csv");
    h.dialogs.answer("/home/u/out.csv");
    EXPECT_TRUE(h.replies.empty()); // answered once written
    // Completing the write sends the reply holding the chosen path.
    h.files.finish();
    EXPECT_EQ(h.files.disk["/home/u/out.csv"], "a,b\r\n");
    EXPECT_EQ(h.json(0), R"({"path":"/home/u/out.csv"})");

    h.send("save_export", save_args("v.json", "{}", "json"));
    // A cancelled dialog gives an ok reply with no value, not an error.
    h.dialogs.answer(std::nullopt); // cancelled
    EXPECT_TRUE(std::holds_alternative<std::monostate>(h.replies.at(1).value));
    EXPECT_TRUE(h.replies.at(1).ok());

    h.send("save_export", save_args("v.json", "{}", "json"));
    h.dialogs.answer("/ro/v.json");
    // The write goes through a .tmp file, yet the reply names the chosen path and keeps only the
    // reason from the file error.
    h.files.finish("cannot create /ro/v.json.tmp: Permission denied");
    EXPECT_EQ(h.replies.at(2).error, "Could not write /ro/v.json: Permission denied");

    h.send("save_export", save_args("v.xlsx", "{}", "xlsx"));
    // An unknown kind is refused before any dialog opens.
    EXPECT_NE(h.replies.at(3).error->find("`kind`"), std::string::npos);
    EXPECT_TRUE(h.dialogs.asked.empty());
}

TEST(TransferCommands, OpenImportAnswersTheFileOrASentence) {
    TransferHarness h;
    // Valid UTF-8, answered as text; photo.png holds a NUL and bytes that are not UTF-8.
    h.files.disk["/home/u/old.json"] = "[{\"a\":\"\xc3\xa9\"}]";
    h.files.disk["/home/u/photo.png"] = std::string{"\x89PNG\0\xff", 6};
    // huge.json has only a size and no content, so the size check must come before any read.
    h.folder.sizes["/home/u/huge.json"] = kLargestImport + 1;
    for (const char* path :
         {"/home/u/old.json", "/home/u/photo.png", "/home/u/huge.json", "/home/u/gone.json"}) {
        // Each import has its dialog answered and its file work drained before the next, so
        // replies come in the order of the paths.
        h.send("open_import", FakeArguments{});
        h.dialogs.answer(path);
        while (!h.files.waiting.empty()) h.files.finish();
    }
    h.send("open_import", FakeArguments{});
    h.dialogs.answer(std::nullopt);
    // Four paths plus the cancelled dialog.
    ASSERT_EQ(h.replies.size(), 5U);
    // A read answers the file's base name together with its text.
    EXPECT_EQ(h.json(0), R"({"name":"old.json","text":"[{\"a\":\"é\"}]"})");
    EXPECT_EQ(h.replies[1].error, "Could not read /home/u/photo.png: it is not text");
    EXPECT_NE(h.replies[2].error->find("larger than 32 MiB"), std::string::npos);
    EXPECT_EQ(h.replies[3].error, "Could not read /home/u/gone.json: not a file");
    EXPECT_TRUE(h.replies[4].ok());
    EXPECT_TRUE(std::holds_alternative<std::monostate>(h.replies[4].value));
}

TEST(TransferCommands, BackupsAreListedNewestFirstAndOnlyListedNamesAreRead) {
    TransferHarness h;
    // The .tmp copy and the file outside the backups folder stay off the list, and the two dated
    // backups come newest first.
    h.files.disk["/d/vorla/backups/tasks-2026-12-01.json"] = "one";
    h.files.disk["/d/vorla/backups/tasks-2026-12-13.json"] = "two";
    h.files.disk["/d/vorla/backups/tasks-2026-12-13.json.tmp"] = "half";
    h.files.disk["/d/vorla/tasks.json"] = "list";
    h.send("list_backups", FakeArguments{});
    EXPECT_EQ(h.json(0), R"([{"name":"tasks-2026-12-13.json","date":"2026-12-13"},)"
                         R"({"name":"tasks-2026-12-01.json","date":"2026-12-01"}])");

    // A listed name, a name that climbs out of the folder, and a well-formed name with no file
    // behind it.
    for (const char* name : {"tasks-2026-12-01.json", "../tasks.json", "tasks-2026-12-02.json"}) {
        FakeArguments arguments;
        arguments.strings["name"] = name;
        h.send("read_backup", arguments);
        while (!h.files.waiting.empty()) h.files.finish();
    }
    // Reply 0 is the list; the three reads follow.
    ASSERT_EQ(h.replies.size(), 4U);
    EXPECT_EQ(h.replies[1].value, ReplyValue{std::string{"one"}});
    // The climbing name is refused as a bad argument instead of being looked up.
    EXPECT_NE(h.replies[2].error->find("`name`"), std::string::npos);
    EXPECT_EQ(h.replies[3].error, "There is no backup tasks-2026-12-02.json");
}

} // namespace
} // namespace vorla
