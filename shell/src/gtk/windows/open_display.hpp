#pragma once

namespace vorla {

// Opens GTK's display: the one --display names, or else the environment's.
// The web engine's processes find theirs in the environment, so it is written
// there too: a display named only on the command line reaches them as well.
// False when there is no display to open.
bool open_display();

} // namespace vorla
