/*
 * Finds a window's configuration by label: a pointer into the static kWindows array, or nullptr
 * for an unknown label.
 */
#include "core/app/config.hpp"

namespace vorla {

const WindowConfig* find_window_config(std::string_view label) {
    for (const auto& config : kWindows) {
        if (config.label == label) return &config;
    }
    return nullptr;
}

} // namespace vorla
