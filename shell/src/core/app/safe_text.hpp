#pragma once

#include <string>
#include <string_view>

namespace vorla {

// The text as valid UTF-8 without NUL, which D-Bus, GTK and C strings insist
// on: every NUL, every lone surrogate and every other broken sequence becomes
// one U+FFFD.
std::string replace_unsafe_text(std::string_view text);

} // namespace vorla
