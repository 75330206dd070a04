#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/files.hpp"

namespace vorla::testing {

// Holds every file operation until the test finishes it, as the worker
// threads would; a finished write lands in `disk` unless it is failed.
class FakeFiles final : public Files {
public:
    struct Operation {
        std::string path;
        std::optional<std::string> bytes; // nothing for a read
        FileDone done;
    };
    std::deque<Operation> waiting;
    std::map<std::string, std::string, std::less<>> disk;
    std::vector<std::string> written; // the bytes of every finished write, in order

    void write_atomically(std::string path, std::string bytes, FileDone done) override {
        waiting.push_back({std::move(path), std::move(bytes), std::move(done)});
    }
    void read(std::string path, FileDone done) override {
        waiting.push_back({std::move(path), std::nullopt, std::move(done)});
    }

    // Finishes the oldest waiting operation, with `error` if given.
    void finish(std::optional<std::string> error = std::nullopt) {
        Operation operation = std::move(waiting.front());
        waiting.pop_front();
        FileResult result{std::nullopt, error};
        if (!error && operation.bytes) {
            disk[operation.path] = *operation.bytes;
            written.push_back(*operation.bytes);
        } else if (!error) {
            const auto found = disk.find(operation.path);
            if (found != disk.end()) result.content = found->second;
        }
        operation.done(std::move(result));
    }
};

} // namespace vorla::testing
