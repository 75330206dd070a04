#pragma once

#include <webkit2/webkit2.h>

namespace vorla {

// Serves the embedded page (compiled in with GResource) under vorla://app/.
void register_page_scheme(WebKitWebContext* context);

} // namespace vorla
