#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

#include "core/commands/dispatcher.hpp"

namespace vorla {

// The page's `window.webkit.messageHandlers.vorla.postMessage({command, args})`
// reaches `dispatcher`; the returned promise resolves with the reply's value
// (null for most commands) or rejects with its error, also when the command
// answers later. One content manager per window, so each call knows
// which window's page sent it.
void attach_command_bridge(WebKitUserContentManager* manager, std::string_view label,
                           CommandDispatcher& dispatcher);

} // namespace vorla
