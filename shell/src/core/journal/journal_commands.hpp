#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/commands/dispatcher.hpp"
#include "core/journal/journal.hpp"
#include "platform/files.hpp"

namespace vorla {

// The page's copies on disk, one journal for each value it stores, and the
// two commands that reach them:
// - `write_journal` {name, revision, text} answers true once the copy (of this
//   revision or a newer one) is on disk, false when it could not be written;
// - `read_journal` {name} answers the copy's text, or null when there is none
//   or it cannot be read.
class JournalCommands {
public:
    // The copies live in `directory` as "<name>.json".
    JournalCommands(Files& files, const std::string& directory);

    void register_with(CommandDispatcher& dispatcher);
    [[nodiscard]] const Journal* find(std::string_view name) const;

private:
    Journal* journal_named(const CommandArguments& arguments, std::string_view command,
                           const Respond& respond);
    void write(const CommandArguments& arguments, const Respond& respond);
    void read(const CommandArguments& arguments, const Respond& respond);

    std::map<std::string, std::unique_ptr<Journal>, std::less<>> journals_;
};

} // namespace vorla
