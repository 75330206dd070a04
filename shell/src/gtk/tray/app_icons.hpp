#pragma once

namespace vorla {

// Gives every window the application icon in all its compiled-in sizes, so
// the window manager and task switcher pick the one that fits.
void install_window_icons();

} // namespace vorla
