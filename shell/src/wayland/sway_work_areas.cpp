/*
 * Asks sway for its workspace list, parses the JSON reply in a throwaway JavaScriptCore context,
 * and turns the rect of each visible workspace into a MonitorArea. No reply, unparsable JSON or a
 * non-array answer all give an empty list.
 */
#include "wayland/sway_work_areas.hpp"

#include <jsc/jsc.h>

#include <string>

#include "wayland/sway_ipc.hpp"

namespace vorla {
namespace {

// A missing or non-numeric property reads as 0, so a rect without "width" gives a zero-width area
// rather than an error.
double number(JSCValue* object, const char* name) {
    g_autoptr(JSCValue) value = jsc_value_object_get_property(object, name);
    return jsc_value_is_number(value) != FALSE ? jsc_value_to_double(value) : 0.0;
}

bool visible(JSCValue* workspace) {
    g_autoptr(JSCValue) value = jsc_value_object_get_property(workspace, "visible");
    return jsc_value_to_boolean(value) != FALSE;
}

} // namespace

std::vector<MonitorArea> sway_work_areas() {
    const std::string text = ask_sway(kSwayGetWorkspaces);
    if (text.empty()) return {};
    g_autoptr(JSCContext) context = jsc_context_new();
    g_autoptr(JSCValue) workspaces = jsc_value_new_from_json(context, text.c_str());
    if (workspaces == nullptr || jsc_value_is_array(workspaces) == FALSE) return {};
    std::vector<MonitorArea> areas;
    // The array's own "length" bounds the loop; if it is not a number it reads as 0 and no areas
    // are produced.
    const auto count = static_cast<guint>(number(workspaces, "length"));
    for (guint i = 0; i < count; ++i) {
        g_autoptr(JSCValue) workspace = jsc_value_object_get_property_at_index(workspaces, i);
        if (!visible(workspace)) continue;
        g_autoptr(JSCValue) rect = jsc_value_object_get_property(workspace, "rect");
        areas.push_back(
            {number(rect, "x"), number(rect, "y"), number(rect, "width"), number(rect, "height")});
    }
    return areas;
}

} // namespace vorla
