#pragma once

#include <webkit2/webkit2.h>

#include <string>

#include "glib/gobject_ptr.hpp"

namespace vorla {

// Where Vorla keeps the user's data: the web engine's storage and the copies.
std::string app_data_directory();

// The engine's processes allocate with the system's allocator: the engine's
// own returns freed memory to the system from a thread that wakes ten times a
// second for a while after every burst of work, which a hidden page's rare
// clock tick starts again and again. Set in the environment, which the web
// processes inherit, so it is called first in main; a value the user set is kept.
void use_system_allocator();

// One context for both windows: they share one persistent data store, so
// both pages see the same local storage and each other's storage events.
GObjectPtr<WebKitWebContext> create_shared_web_context();

} // namespace vorla
