#include "core/tray/tray_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/app/safe_text.hpp"

namespace vorla {
namespace {

const std::string kFffd = "\xEF\xBF\xBD";

TEST(TrayText, UnsafeTextBecomesReplacementCharacters) {
    using namespace std::string_literals;
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"● Write · 00:00:01", "● Write · 00:00:01"},
        {"a\0b"s, "a" + kFffd + "b"},
        {"\0\0"s, kFffd + kFffd},
        // A lone surrogate as a lenient encoder writes it: one character each.
        {"x\xED\xA0\x80y\xED\xBF\xBF", "x" + kFffd + "y" + kFffd},
        // A proper pair written that way is two lone halves.
        {"\xED\xA0\xBD\xED\xB8\x80", kFffd + kFffd},
        {"stray \x80 byte", "stray " + kFffd + " byte"},
        {"cut \xE2\x80", "cut " + kFffd},
        {"overlong \xC0\xAF", "overlong " + kFffd + kFffd},
        {"beyond \xF4\x90\x80\x80", "beyond " + kFffd + kFffd + kFffd + kFffd},
        {"emoji 😀 and ü stay", "emoji 😀 and ü stay"},
    };
    for (const auto& c : cases) EXPECT_EQ(replace_unsafe_text(c.in), c.out) << c.in;
}

TEST(TrayText, LongTitlesLoseTheEndOfTheNameAndKeepTheClock) {
    struct Case {
        std::string in;
        std::size_t limit;
        std::string out;
    };
    const Case cases[] = {
        {"● Short · 00:00:01", 40, "● Short · 00:00:01"},
        {"● Write the quarterly report · 01:02:03", 25, "● Write the q… · 01:02:03"},
        // The cut never keeps a trailing space before the ellipsis.
        {"● Write the quarterly report · 01:02:03", 24, "● Write the… · 01:02:03"},
        {"● ab cd ef gh ij kl mn op · 100:00:00", 20, "● ab cd… · 100:00:00"},
        // The away mark stays with the clock.
        {"● Write the quarterly report · 01:02:03 (away)", 40,
         "● Write the quarterly… · 01:02:03 (away)"},
        {"● Write the quarterly report · 01:02:03 (away)", 25, "● Writ… · 01:02:03 (away)"},
        // Only a short mark right after the clock counts as one.
        {"● Write · 01:02:03 and then some more words", 12, "● Write · 0…"},
        {"● Write · 01:02:03 (a) (b)", 12, "● Write · 0…"},
        // Not a running title: plain cut at the end.
        {"An arbitrary title from somewhere else", 12, "An arbitrar…"},
        {"● name · not a clock at all here", 12, "● name · no…"},
        // Combining marks, emoji sequences and flags stay whole.
        {"e\u0301e\u0301e\u0301e\u0301", 3, "e\u0301…"},
        {"ab👩‍💻cd", 4, "ab…"},
        {"ab👍🏽cd", 4, "ab…"},
        {"a🇮🇳🇩🇪b", 3, "a…"},
        {"a🇮🇳🇩🇪b", 4, "a🇮🇳…"},
    };
    for (const auto& c : cases) EXPECT_EQ(shorten_for_tray(c.in, c.limit), c.out) << c.in;
}

TEST(TrayText, IdleIsTheAppNameAndRunningIsTheShortenedTitle) {
    using namespace std::string_literals;
    EXPECT_EQ(tray_text(std::nullopt), (TrayText{"Vorla", "", "", ""}));
    EXPECT_EQ(tray_text(""), (TrayText{"Vorla", "", "", ""}));

    const TrayText running = tray_text("● Write · 01:02:39");
    EXPECT_EQ(running, (TrayText{"● Write · 01:02:39", "● Write · 01:02:39", "● Write · 00:00:00",
                                 "<span>● Write · 01:02:39</span>"}));
    // The guide stays put while the clock runs.
    EXPECT_EQ(tray_text("● Write · 07:59:58").guide, running.guide);

    const std::string name(100, 'n');
    const TrayText long_one = tray_text("● " + name + " · 00:00:01");
    EXPECT_EQ(long_one.title, long_one.label);
    EXPECT_EQ(long_one.label, "● " + std::string(26, 'n') + "… · 00:00:01");

    const TrayText broken = tray_text("● a\0b · 00:00:01"s);
    EXPECT_EQ(broken.title, "● a" + kFffd + "b · 00:00:01");
}

// The goal's line reaches the tooltips only, with or without a running timer.
TEST(TrayText, ASecondLineGoesInTheTooltipsOnly) {
    struct Case {
        std::string title;
        TrayText text;
    };
    const std::string goal = "Today 1:10 of 6:00 goal";
    const Case cases[] = {
        {"\n" + goal, {"Vorla\n" + goal, "", "", "<span>" + goal + "</span>"}},
        {"● R&D · 00:00:01\n" + goal,
         {"● R&D · 00:00:01\n" + goal, "● R&D · 00:00:01", "● R&D · 00:00:00",
          "<span>● R&amp;D · 00:00:01\n" + goal + "</span>"}},
        {"● R · 00:00:01 (away)\n" + goal + "\nmore",
         {"● R · 00:00:01 (away)\n" + goal, "● R · 00:00:01 (away)", "● R · 00:00:00 (away)",
          "<span>● R · 00:00:01 (away)\n" + goal + "</span>"}},
        {"\n" + std::string(50, 'g'),
         {"Vorla\n" + std::string(39, 'g') + "…", "", "",
          "<span>" + std::string(39, 'g') + "…</span>"}},
        {"● R · 00:00:01\n",
         {"● R · 00:00:01", "● R · 00:00:01", "● R · 00:00:00", "<span>● R · 00:00:01</span>"}},
        {"\n", {"Vorla", "", "", ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(tray_text(c.title), c.text) << c.title;
}

// The label and the plain tooltip show the name as typed; the markup tooltip
// escapes it, after the shortening, so a cut never splits an entity.
TEST(TrayText, NamesWithMarkupCharactersStayLiteral) {
    struct Case {
        std::string title;
        std::string label;
        std::string tooltip;
    };
    const std::string fifty(50, 'n');
    const Case cases[] = {
        {"● R&D · 00:00:01", "● R&D · 00:00:01", "● R&amp;D · 00:00:01"},
        {"● a<b>c · 00:00:01", "● a<b>c · 00:00:01", "● a&lt;b&gt;c · 00:00:01"},
        {"● &amp; · 00:00:01", "● &amp; · 00:00:01", "● &amp;amp; · 00:00:01"},
        {"● \"Q\" & 'q' · 00:00:01", "● \"Q\" & 'q' · 00:00:01", "● \"Q\" &amp; 'q' · 00:00:01"},
        {"● Tom & Jerry · 00:00:01 (away)", "● Tom & Jerry · 00:00:01 (away)",
         "● Tom &amp; Jerry · 00:00:01 (away)"},
        {"● " + fifty + " & more · 00:00:01", "● " + std::string(26, 'n') + "… · 00:00:01",
         "● " + std::string(26, 'n') + "… · 00:00:01"},
        {"● " + std::string(20, '&') + fifty + " · 00:00:01 (away)",
         "● " + std::string(19, '&') + "… · 00:00:01 (away)",
         "● " +
             [] {
                 std::string amps;
                 for (int i = 0; i < 19; ++i) amps += "&amp;";
                 return amps;
             }() +
             "… · 00:00:01 (away)"},
    };
    for (const auto& c : cases) {
        const TrayText text = tray_text(c.title);
        EXPECT_EQ(text.label, c.label) << c.title;
        EXPECT_EQ(text.title, c.label) << c.title;
        EXPECT_EQ(text.tooltip, "<span>" + c.tooltip + "</span>") << c.title;
    }
}

} // namespace
} // namespace vorla
