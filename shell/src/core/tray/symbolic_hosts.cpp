#include "core/tray/symbolic_hosts.hpp"

#include <array>

namespace vorla {
namespace {

// The desktops whose panels were seen to recolour Vorla's symbolic glyph.
constexpr std::array<std::string_view, 3> kRecolouring{"KDE", "GNOME", "XFCE"};

} // namespace

bool tray_recolours_symbolic_icons(std::string_view current_desktop) {
    while (!current_desktop.empty()) {
        const std::size_t colon = current_desktop.find(':');
        const std::string_view name = current_desktop.substr(0, colon);
        for (const std::string_view known : kRecolouring) {
            if (name == known) return true;
        }
        if (colon == std::string_view::npos) break;
        current_desktop.remove_prefix(colon + 1);
    }
    return false;
}

} // namespace vorla
