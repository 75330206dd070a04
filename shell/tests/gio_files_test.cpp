/*
 * Checks that GioFiles calls each read or atomic-write callback on the main thread and also frees
 * it there. The fixture makes a fresh temporary folder for each test. The test first writes one
 * file. It then runs hundreds of reads, reads of a missing file, and writes, one after another.
 * For each callback, a ThreadProbe counts whether it was destroyed on another thread.
 */
#include "gio/files/gio_files.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "main_loop.hpp"

namespace vorla {
namespace {

using testing::spin_until;

// Rides in a completion callback and notes, when the callback's state is
// freed, whether that happened on the main thread: what the page's callbacks
// hold (a pending reply to a web view) may only be released there.
struct ThreadProbe {
    ThreadProbe(std::atomic<int>& released_count, std::atomic<int>& off_main_count)
        : released{released_count}, off_main{off_main_count} {}
    ThreadProbe(const ThreadProbe&) = delete;
    ThreadProbe& operator=(const ThreadProbe&) = delete;
    // The thread is compared with the one that built the probe, and the test builds every probe on
    // the main thread.
    ~ThreadProbe() {
        if (std::this_thread::get_id() != main) ++off_main;
        ++released;
    }

    std::thread::id main = std::this_thread::get_id();
    std::atomic<int>& released;
    std::atomic<int>& off_main;
};

class GioFilesTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string path(const std::string& name) const { return folder_ + "/" + name; }

    // Runs `count` operations one after another, as the page makes them, each
    // with a probe in its callback; answers how many callbacks were freed off
    // the main thread.
    static int off_main_after(int count, const std::function<void(int index, FileDone done)>& start,
                              const std::function<void(const FileResult&)>& check) {
        std::atomic<int> released{0};
        std::atomic<int> off_main{0};
        for (int i = 0; i < count; ++i) {
            bool called = false;
            auto probe = std::make_shared<ThreadProbe>(released, off_main);
            start(i, [probe, &called, &check](FileResult result) {
                EXPECT_EQ(std::this_thread::get_id(), probe->main)
                    << "called back off the main thread";
                check(result);
                called = true;
            });
            // Dropping the local reference leaves the callback's copy as the only owner, so the
            // destructor runs wherever GioFiles frees the callback.
            probe.reset();
            EXPECT_TRUE(spin_until([&] { return called; })) << "no answer to operation " << i;
        }
        // A callback may be freed some time after it is called, so the release count is awaited
        // before off_main is read.
        EXPECT_TRUE(spin_until([&] { return released == count; }))
            << released << " of " << count << " callbacks freed";
        return off_main;
    }

    GioFiles files_;
    // g_dir_make_tmp creates the folder at once under a unique name; g_autofree frees its buffer
    // after the copy into the string.
    std::string folder_ = [] {
        g_autofree char* made = g_dir_make_tmp("vorla-gio-files-XXXXXX", nullptr);
        return std::string{made};
    }();
};

TEST_F(GioFilesTest, CallbacksAreCalledAndFreedOnTheMainThread) {
    constexpr int kReads = 200;
    constexpr int kWrites = 40;
    // A value here would be an error text; the folder already exists from the fixture, so this
    // must succeed on an existing folder.
    ASSERT_FALSE(make_private_directory(folder_).has_value());
    {
        FileResult written;
        bool done = false;
        // The reads below expect this content, so it is written and confirmed before they start.
        files_.write_atomically(path("tasks.json"), "[1]", [&](FileResult result) {
            written = std::move(result);
            done = true;
        });
        ASSERT_TRUE(spin_until([&] { return done; }));
        ASSERT_TRUE(written.ok()) << *written.error;
    }

    struct Case {
        const char* what;
        int count;
        std::function<void(int, FileDone)> start;
        std::function<void(const FileResult&)> check;
    };
    // A missing file counts as success with no content, not as an error. Each write uses its own
    // index as the file name, so each creates a new file.
    const Case cases[] = {
        {"read", kReads,
         [&](int, FileDone done) { files_.read(path("tasks.json"), std::move(done)); },
         [](const FileResult& r) { EXPECT_EQ(r.content, "[1]"); }},
        {"read of an absent file", kReads,
         [&](int, FileDone done) { files_.read(path("absent.json"), std::move(done)); },
         [](const FileResult& r) { EXPECT_TRUE(r.ok() && !r.content); }},
        {"write", kWrites,
         [&](int i, FileDone done) {
             files_.write_atomically(path(std::to_string(i) + ".json"), "{}", std::move(done));
         },
         [](const FileResult& r) { EXPECT_TRUE(r.ok()) << *r.error; }},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE labels any failure inside off_main_after with the case's name.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(off_main_after(c.count, c.start, c.check), 0) << "of " << c.count;
    }
}

} // namespace
} // namespace vorla
