#pragma once

#include <string>

#include "core/sync/sync_state.hpp"
#include "platform/text_file.hpp"

namespace vorla {

// A small settings file read and replaced atomically through GLib.
class GioTextFile final : public TextFile {
public:
    explicit GioTextFile(std::string path) : path_{std::move(path)} {}

    [[nodiscard]] std::optional<std::string> load() override;
    std::optional<std::string> save(const std::string& text) override;

private:
    std::string path_;
};

// "$XDG_CONFIG_HOME/vorla/sync.ini": where the sync settings are kept.
std::string sync_settings_path();

// What the sync settings need of this computer, over their file: its host
// name and random ids (32 hex digits).
SyncStateDeps this_device(TextFile& file);

} // namespace vorla
