#include "core/tray/tray_text.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/app/safe_text.hpp"

namespace vorla {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
constexpr std::string_view kClockSeparator = " \xC2\xB7 ";

bool is_continuation(unsigned char byte) { return (byte & 0xC0U) == 0x80U; }

struct CodePoint {
    char32_t value;
    std::size_t offset; // of its first byte
};

// Decodes text that is known to be valid UTF-8.
std::vector<CodePoint> decode(std::string_view text) {
    std::vector<CodePoint> points;
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        std::uint32_t value = length == 1   ? lead
                              : length == 2 ? lead & 0x1FU
                              : length == 3 ? lead & 0x0FU
                                            : lead & 0x07U;
        for (int i = 1; i < length; ++i) {
            value = (value << 6U) |
                    (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3FU);
        }
        points.push_back({static_cast<char32_t>(value), at});
        at += static_cast<std::size_t>(length);
    }
    return points;
}

// Characters that belong to the one before them: combining marks, joiners,
// variation selectors, skin tones and emoji tags.
bool extends_previous(char32_t c) {
    return (c >= 0x300 && c <= 0x36F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE00 && c <= 0xFE0F) || c == 0x200D ||
           (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

bool is_regional_indicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }

// The number of characters to keep, moved back so no cluster is split.
std::size_t cluster_boundary(const std::vector<CodePoint>& points, std::size_t keep) {
    while (keep > 0 && keep < points.size() &&
           (extends_previous(points[keep].value) || points[keep - 1].value == 0x200D)) {
        --keep;
    }
    if (keep > 0 && keep < points.size() && is_regional_indicator(points[keep].value)) {
        std::size_t run = 0;
        while (run < keep && is_regional_indicator(points[keep - 1 - run].value)) ++run;
        if (run % 2 == 1) --keep; // a flag is a pair: do not keep half of one
    }
    return keep;
}

std::string cut(std::string_view text, std::size_t keep_points) {
    const std::vector<CodePoint> points = decode(text);
    if (keep_points >= points.size()) return std::string{text};
    const std::size_t keep = cluster_boundary(points, keep_points);
    std::string head{text.substr(0, points[keep].offset)};
    while (!head.empty() && head.back() == ' ') head.pop_back();
    return head;
}

std::size_t count_points(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if (!is_continuation(static_cast<unsigned char>(byte))) ++count;
    }
    return count;
}

// A short mark after the clock, such as " (away)": kept whole with it.
bool is_mark(std::string_view tail) {
    return tail.empty() || (tail.size() <= 16 && tail.starts_with(" (") && tail.ends_with(")") &&
                            tail.find(')') == tail.size() - 1);
}

// The running title's " · HH:MM:SS" ending with any mark after it, or an
// empty view.
std::string_view clock_suffix(std::string_view text) {
    const std::size_t at = text.rfind(kClockSeparator);
    if (at == std::string_view::npos) return {};
    const std::string_view clock = text.substr(at + kClockSeparator.size());
    const std::size_t clock_end = std::min(clock.find_first_not_of("0123456789:"), clock.size());
    if (clock_end == 0 || !is_mark(clock.substr(clock_end))) return {};
    return text.substr(at);
}

// The text with "&", "<" and ">" written as entities: literal in Pango
// markup and in Qt's rich text alike.
std::string escape_markup(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '&') {
            escaped += "&amp;";
        } else if (c == '<') {
            escaped += "&lt;";
        } else if (c == '>') {
            escaped += "&gt;";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

std::string shorten_for_tray(std::string_view text, std::size_t limit) {
    if (limit == 0) return {};
    if (count_points(text) <= limit) return std::string{text};
    const std::string_view suffix = clock_suffix(text);
    const std::size_t suffix_points = count_points(suffix);
    if (!suffix.empty() && suffix_points + 2 <= limit) {
        const std::string_view head = text.substr(0, text.size() - suffix.size());
        return cut(head, limit - suffix_points - 1) + std::string{kEllipsis} + std::string{suffix};
    }
    return cut(text, limit - 1) + std::string{kEllipsis};
}

std::string label_guide(std::string_view label) {
    std::string guide{label};
    for (char& c : guide) {
        if (c >= '0' && c <= '9') c = '0';
    }
    return guide;
}

TrayText tray_text(std::optional<std::string_view> title) {
    const std::string_view whole = title.value_or("");
    const std::size_t line_end = std::min(whole.find('\n'), whole.size());
    const std::string_view running = whole.substr(0, line_end);
    const std::string_view rest = whole.substr(std::min(line_end + 1, whole.size()));
    const std::string detail =
        shorten_for_tray(replace_unsafe_text(rest.substr(0, rest.find('\n'))));
    TrayText text;
    text.label = shorten_for_tray(replace_unsafe_text(running));
    text.title = text.label.empty() ? std::string{kIdleTrayTitle} : text.label;
    text.guide = label_guide(text.label);
    if (text.label.empty() && detail.empty()) return text;
    if (!detail.empty()) text.title += "\n" + detail;
    const std::string lines =
        text.label.empty() || detail.empty() ? text.label + detail : text.label + "\n" + detail;
    // Qt guesses whether a text is markup from its first tag: without one, KDE
    // would show "&amp;" as it stands. Pango and Qt both take a bare span.
    text.tooltip = "<span>" + escape_markup(lines) + "</span>";
    return text;
}

} // namespace vorla
