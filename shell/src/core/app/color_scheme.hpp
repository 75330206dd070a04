#pragma once

#include <cstdint>
#include <optional>

namespace vorla {

// The desktop's colour-scheme preference (org.freedesktop.appearance).
enum class ColorScheme { NoPreference, PreferDark, PreferLight };

// The portal's number; a missing or unknown value is no preference.
ColorScheme color_scheme_from_portal(std::optional<std::uint32_t> value);

// Whether the pages should see a dark system; with no preference the GTK
// setting the app started with decides.
bool prefers_dark(ColorScheme scheme, bool gtk_default_dark);

} // namespace vorla
