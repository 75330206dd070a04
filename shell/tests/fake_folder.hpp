#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fake_files.hpp"
#include "platform/file_dialogs.hpp"
#include "platform/folder.hpp"

namespace vorla::testing {

// Folders over FakeFiles' disk: a file is in a folder when its path is the
// folder's path, a slash and its name.
class FakeFolder final : public Folder {
public:
    explicit FakeFolder(FakeFiles& files) : files_{files} {}

    [[nodiscard]] std::vector<std::string> file_names(const std::string& directory) override {
        std::vector<std::string> names;
        const std::string prefix = directory + "/";
        for (const auto& [path, bytes] : files_.disk) {
            if (path.starts_with(prefix) && path.find('/', prefix.size()) == std::string::npos) {
                names.push_back(path.substr(prefix.size()));
            }
        }
        return names;
    }
    std::optional<std::string> remove(const std::string& path) override {
        removed.push_back(path);
        files_.disk.erase(path);
        return std::nullopt;
    }
    [[nodiscard]] std::optional<std::uint64_t> size(const std::string& path) override {
        if (const auto found = sizes.find(path); found != sizes.end()) return found->second;
        const auto found = files_.disk.find(path);
        if (found == files_.disk.end()) return std::nullopt;
        return found->second.size();
    }

    std::vector<std::string> removed;
    std::map<std::string, std::uint64_t, std::less<>> sizes; // overrides, for huge files

private:
    FakeFiles& files_;
};

// Dialogs the test answers: each request waits in `asked` until answered.
class FakeDialogs final : public FileDialogs {
public:
    struct Request {
        std::string parent;
        std::string suggested_name; // empty for an open dialog
        std::string kind;           // "open" or "folder" for those dialogs
        Chosen chosen;
    };
    std::deque<Request> asked;

    void choose_save(std::string_view parent, const std::string& suggested_name,
                     std::string_view kind, Chosen chosen) override {
        asked.push_back(
            {std::string{parent}, suggested_name, std::string{kind}, std::move(chosen)});
    }
    void choose_open(std::string_view parent, Chosen chosen) override {
        asked.push_back({std::string{parent}, {}, "open", std::move(chosen)});
    }
    void choose_folder(std::string_view parent, Chosen chosen) override {
        asked.push_back({std::string{parent}, {}, "folder", std::move(chosen)});
    }
    void answer(std::optional<std::string> path) {
        Request request = std::move(asked.front());
        asked.pop_front();
        request.chosen(std::move(path));
    }
};

} // namespace vorla::testing
