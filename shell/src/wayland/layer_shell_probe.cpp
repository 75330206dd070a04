/*
 * Probes for the zwlr_layer_shell_v1 global on a private connection. One roundtrip makes the
 * server announce its globals, and on_global sets the flag on a name match. The registry and
 * connection are torn down before the answer returns.
 */
#include "wayland/layer_shell_probe.hpp"

#include <wayland-client.h>

#include <cstring>

namespace vorla {
namespace {

void on_global(void* found, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0) *static_cast<bool*>(found) = true;
}

void on_global_remove(void*, wl_registry*, uint32_t) {}

} // namespace

bool compositor_offers_layer_shell() {
    wl_display* display = wl_display_connect(nullptr);
    if (display == nullptr) return false;
    bool found = false;
    static const wl_registry_listener listener{on_global, on_global_remove};
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &found);
    wl_display_roundtrip(display);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return found;
}

} // namespace vorla
