#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorla {

constexpr std::uint32_t kSwayRunCommand = 0;
constexpr std::uint32_t kSwayGetWorkspaces = 1;

// One request on sway's own socket ($SWAYSOCK), answered with its JSON text;
// empty outside sway or when it does not answer.
std::string ask_sway(std::uint32_t type, std::string_view payload = {});

} // namespace vorla
