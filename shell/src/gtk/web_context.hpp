#pragma once

#include <webkit2/webkit2.h>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// One context for both windows: they share one persistent data store, so
// both pages see the same local storage and each other's storage events.
GObjectPtr<WebKitWebContext> create_shared_web_context();

} // namespace vorla
