#pragma once

#include <webkit2/webkit2.h>

#include <string_view>

namespace vorla {

// Asks a page to do what the user would do there ("toggle": start or stop
// the timer), as the DOM event "vorla-action" with `detail` = {action}.
// Nothing answers: the page's store applies it, and both windows and the
// tray follow as after a click.
void send_page_action(WebKitWebView* view, std::string_view action);

} // namespace vorla
