#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/sync_folder.hpp"
#include "platform/text_file.hpp"

namespace vorla::testing {

// A settings file in memory; `refuse` makes saves fail.
class FakeTextFile final : public TextFile {
public:
    std::optional<std::string> text;
    std::optional<std::string> refuse;
    int saves = 0;

    [[nodiscard]] std::optional<std::string> load() override { return text; }
    std::optional<std::string> save(const std::string& saved) override {
        // The refusal message is the error, and text and the save count stay unchanged.
        if (refuse) return refuse;
        ++saves;
        text = saved;
        return std::nullopt;
    }
};

// The Vorla folders of chosen folders in memory ("<folder>" -> "<dir>/<name>"
// -> bytes). Operations wait until the test finishes them, as on worker threads.
class FakeSyncFolder final : public SyncFolder {
public:
    std::map<std::string, std::map<std::string, std::string>> folders;
    // Why a chosen folder cannot be read, when set.
    std::map<std::string, std::string> failures;
    std::deque<std::function<void()>> waiting;
    std::deque<std::string> log; // "write F P", "remove F P"

    void read(std::string folder, SyncWanted wanted, SyncScanDone done) override {
        // The scan is taken when the queued step runs, so it sees writes finished before it in the
        // queue.
        waiting.emplace_back([this, folder, wanted = std::move(wanted), done = std::move(done)] {
            SyncScan scan;
            if (const auto failed = failures.find(folder); failed != failures.end()) {
                scan.failure = failed->second;
                return done(std::move(scan));
            }
            // Indexing with [] creates an empty entry for an unknown folder, so that folder reads
            // as empty rather than failing.
            for (const auto& [path, bytes] : folders[folder]) {
                const SyncEntry entry{path, bytes.size()};
                scan.entries.push_back(entry);
                // Every file is listed with its size, but only files the caller wants carry their
                // bytes.
                if (wanted(entry)) scan.contents.emplace_back(path, bytes);
            }
            done(std::move(scan));
        });
    }
    void write(std::string folder, std::string path, std::string bytes, SyncDone done) override {
        // Logged at call time, so the log keeps request order even before any step runs.
        log.push_back("write " + folder + " " + path);
        waiting.emplace_back(
            [this, folder, path, bytes = std::move(bytes), done = std::move(done)] {
                folders[folder][path] = bytes;
                done(std::nullopt);
            });
    }
    void remove(std::string folder, std::string path, SyncDone done) override {
        log.push_back("remove " + folder + " " + path);
        waiting.emplace_back([this, folder, path, done = std::move(done)] {
            folders[folder].erase(path);
            done(std::nullopt);
        });
    }

    void finish_all() {
        while (!waiting.empty()) {
            // Each step is popped before it runs, so steps queued from a done callback run in this
            // same loop.
            auto next = std::move(waiting.front());
            waiting.pop_front();
            next();
        }
    }
};

} // namespace vorla::testing
