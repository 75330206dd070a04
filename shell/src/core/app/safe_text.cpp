#include "core/app/safe_text.hpp"

namespace vorla {
namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence at `at`, or of its longest valid
// beginning as a negative number (at least -1) when it is broken.
int sequence_length(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead == 0) return -1;
    if (lead < 0x80) return 1;
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F; // above are the surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const std::size_t next = at + static_cast<std::size_t>(i);
        if (next >= text.size()) return -i;
        const auto byte = static_cast<unsigned char>(text[next]);
        const bool fits = i == 1 ? byte >= low && byte <= high : is_continuation(byte);
        if (!fits) return -i;
    }
    return length;
}

// A surrogate as a lenient encoder writes it (ED A0..BF xx): one character.
bool is_encoded_surrogate(std::string_view text, std::size_t at) {
    return at + 2 < text.size() && static_cast<unsigned char>(text[at]) == 0xED &&
           static_cast<unsigned char>(text[at + 1]) >= 0xA0 &&
           is_continuation(static_cast<unsigned char>(text[at + 1])) &&
           is_continuation(static_cast<unsigned char>(text[at + 2]));
}

} // namespace

std::string replace_unsafe_text(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_encoded_surrogate(text, at)) {
            safe += kReplacement;
            at += 3;
            continue;
        }
        const int length = sequence_length(text, at);
        if (length > 0) {
            safe.append(text.substr(at, static_cast<std::size_t>(length)));
            at += static_cast<std::size_t>(length);
        } else {
            safe += kReplacement;
            at += static_cast<std::size_t>(-length);
        }
    }
    return safe;
}

} // namespace vorla
