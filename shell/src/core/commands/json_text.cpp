/*
 * Quotes text as a JSON string literal, escaping quotes, backslashes and control characters and
 * copying every other byte, UTF-8 included, as it is.
 */
#include "core/commands/json_text.hpp"

#include <array>
#include <cstdio>

namespace vorla {

std::string json_string(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    std::array<char, 8> escaped{};
                    std::snprintf(escaped.data(), escaped.size(), "\\u%04x",
                                  static_cast<unsigned>(c));
                    quoted += escaped.data();
                } else {
                    quoted += c;
                }
        }
    }
    quoted += '"';
    return quoted;
}

} // namespace vorla
