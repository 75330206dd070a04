#pragma once

#include <gtk/gtk.h>

#include "platform/geometry.hpp"

namespace vorla {

// Where the compositor offers layer surfaces (wlroots desktops, KDE Plasma), a
// window can be held to output edges, the only way a Wayland client decides
// where its window sits. Makes `window` such a surface, above normal windows
// and taking the keyboard when shown; elsewhere leaves it as it is. Must run
// before the window is realised.
void make_layer_popup(GtkWindow* window);

// Whether a layer window takes the keyboard when shown (on demand) or never.
void set_layer_keyboard(GtkWindow* window, bool takes);

[[nodiscard]] bool edge_anchored(GtkWindow* window);

// Holds a layer window to `monitor` at `anchor`'s edges and margins.
bool anchor_to_edges(GtkWindow* window, GdkMonitor* monitor, const EdgeAnchor& anchor);

} // namespace vorla
