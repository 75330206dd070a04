/*
 * Checks the portal color-scheme mapping: 1 gives dark, 2 gives light, and 0 or a missing value
 * keep GTK's own default. An unknown 7 with a light default stays light.
 */
#include "core/app/color_scheme.hpp"

#include <gtest/gtest.h>

namespace vorla {
namespace {

TEST(ColorScheme, PortalValuesDecideAndNoPreferenceKeepsGtksOwn) {
    struct Case {
        std::optional<std::uint32_t> value;
        bool gtk_default_dark;
        bool dark;
    };
    const Case cases[] = {
        {1U, false, true},  {2U, true, false},          {0U, true, true},
        {0U, false, false}, {std::nullopt, true, true}, {7U, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(prefers_dark(color_scheme_from_portal(c.value), c.gtk_default_dark), c.dark);
    }
}

} // namespace
} // namespace vorla
