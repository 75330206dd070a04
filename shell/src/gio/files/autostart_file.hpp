#pragma once

#include <string>

#include "platform/login_start.hpp"

namespace vorla {

// "Start at login" kept as the user's XDG autostart entry for this binary.
class AutostartFile final : public LoginStart {
public:
    AutostartFile(std::string path, std::string binary_path)
        : path_{std::move(path)}, binary_path_{std::move(binary_path)} {}

    // The entry under the user's configuration directory, starting the binary
    // this process runs.
    static AutostartFile for_this_program();

    [[nodiscard]] bool enabled() const override;
    bool set_enabled(bool enabled) override;

private:
    std::string path_;
    std::string binary_path_;
};

} // namespace vorla
