#pragma once

namespace vorla {

// Whether the session's Wayland compositor offers layer surfaces; false on
// X11 sessions and where no Wayland display answers. Opens and closes its own
// connection, so it can run before GTK picks its backend.
bool compositor_offers_layer_shell();

} // namespace vorla
