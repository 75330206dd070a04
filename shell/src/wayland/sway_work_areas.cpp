#include "wayland/sway_work_areas.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>
#include <jsc/jsc.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace vorla {
namespace {

constexpr std::array<char, 6> kMagic{'i', '3', '-', 'i', 'p', 'c'};
constexpr std::uint32_t kGetWorkspaces = 1;
constexpr std::size_t kHeader = kMagic.size() + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kLargestAnswer = 1U << 20U;

// One request on sway's socket, answered with its JSON text.
std::string ask_sway(const char* socket_path, std::uint32_t type) {
    g_autoptr(GSocketClient) client = g_socket_client_new();
    g_socket_client_set_timeout(client, 1);
    g_autoptr(GSocketAddress) address = g_unix_socket_address_new(socket_path);
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    if (connection == nullptr) return {};
    std::array<char, kHeader> header{};
    std::memcpy(header.data(), kMagic.data(), kMagic.size());
    const std::uint32_t empty = 0;
    std::memcpy(header.data() + kMagic.size(), &empty, sizeof empty);
    std::memcpy(header.data() + kMagic.size() + sizeof empty, &type, sizeof type);
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    if (g_output_stream_write_all(out, header.data(), header.size(), nullptr, nullptr, nullptr) ==
            FALSE ||
        g_input_stream_read_all(in, header.data(), header.size(), nullptr, nullptr, nullptr) ==
            FALSE) {
        return {};
    }
    std::uint32_t length = 0;
    std::memcpy(&length, header.data() + kMagic.size(), sizeof length);
    if (length > kLargestAnswer) return {};
    std::string text(length, '\0');
    gsize read = 0;
    if (g_input_stream_read_all(in, text.data(), length, &read, nullptr, nullptr) == FALSE ||
        read != length) {
        return {};
    }
    return text;
}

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
    const char* socket_path = g_getenv("SWAYSOCK");
    if (socket_path == nullptr) return {};
    const std::string text = ask_sway(socket_path, kGetWorkspaces);
    if (text.empty()) return {};
    g_autoptr(JSCContext) context = jsc_context_new();
    g_autoptr(JSCValue) workspaces = jsc_value_new_from_json(context, text.c_str());
    if (workspaces == nullptr || jsc_value_is_array(workspaces) == FALSE) return {};
    std::vector<MonitorArea> areas;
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
