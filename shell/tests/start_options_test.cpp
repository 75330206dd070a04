/*
 * Checks main_window_shown_at_start: of the four combinations of a background start and a tray,
 * only both together keep the window hidden.
 */
#include "core/app/start_options.hpp"

#include <gtest/gtest.h>

namespace vorla {
namespace {

TEST(StartOptions, MainWindowHidesOnlyForABackgroundStartWithATray) {
    EXPECT_TRUE(main_window_shown_at_start(false, true));
    EXPECT_TRUE(main_window_shown_at_start(false, false));
    EXPECT_FALSE(main_window_shown_at_start(true, true));
    EXPECT_TRUE(main_window_shown_at_start(true, false))
        << "no tray: the window is the only way in";
}

} // namespace
} // namespace vorla
