/*
 * Asks a page to perform a named action by dispatching the "vorla-action" DOM event; json_string
 * keeps quotes in the action inside the literal, and nothing awaits a result.
 */
#include "gtk/page_action.hpp"

#include <string>

#include "commands/json_text.hpp"

namespace vorla {

void send_page_action(WebKitWebView* view, std::string_view action) {
    if (view == nullptr) return;
    const std::string script =
        "window.dispatchEvent(new CustomEvent(\"vorla-action\", {detail: {action: " +
        json_string(action) + "}}));";
    webkit_web_view_evaluate_javascript(view, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

} // namespace vorla
