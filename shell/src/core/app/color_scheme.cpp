/*
 * Turns the portal's colour-scheme number into a ColorScheme, and that into a dark-or-light
 * choice.
 */
#include "core/app/color_scheme.hpp"

namespace vorla {

ColorScheme color_scheme_from_portal(std::optional<std::uint32_t> value) {
    // An empty optional compares unequal to any number, so a missing value, like 0 or 3, ends at
    // NoPreference.
    if (value == 1U) return ColorScheme::PreferDark;
    if (value == 2U) return ColorScheme::PreferLight;
    return ColorScheme::NoPreference;
}

bool prefers_dark(ColorScheme scheme, bool gtk_default_dark) {
    switch (scheme) {
        case ColorScheme::PreferDark:
            return true;
        case ColorScheme::PreferLight:
            return false;
        case ColorScheme::NoPreference:
            break;
    }
    return gtk_default_dark;
}

} // namespace vorla
