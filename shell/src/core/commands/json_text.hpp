#pragma once

#include <string>
#include <string_view>

namespace vorla {

// `text` (UTF-8) as a JSON string literal, quotes included.
std::string json_string(std::string_view text);

} // namespace vorla
