#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Where Vorla keeps the user's data: the web engine's storage and the copies.
std::string app_data_directory();

// One context for both windows: they share one persistent data store, so
// both pages see the same local storage and each other's storage events.
GObjectPtr<WebKitWebContext> create_shared_web_context();

} // namespace vorla
