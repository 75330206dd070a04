/*
 * Sends one i3-ipc message to sway over the socket named in SWAYSOCK and returns the reply's
 * payload, or an empty string on any failure. A message is a 14-byte header followed by the
 * payload. The header holds the six magic bytes, then the payload length and the message type,
 * both 32-bit in host byte order. The reply header is read back into the same buffer.
 */
#include "wayland/sway_ipc.hpp"

#include <gio/gio.h>
#include <gio/gunixsocketaddress.h>

#include <array>
#include <cstring>

namespace vorla {
namespace {

constexpr std::array<char, 6> kMagic{'i', '3', '-', 'i', 'p', 'c'};
constexpr std::size_t kHeader = kMagic.size() + 2 * sizeof(std::uint32_t);
constexpr std::uint32_t kLargestAnswer = 1U << 20U;

} // namespace

std::string ask_sway(std::uint32_t type, std::string_view payload) {
    const char* socket_path = g_getenv("SWAYSOCK");
    if (socket_path == nullptr || payload.size() > kLargestAnswer) return {};
    g_autoptr(GSocketClient) client = g_socket_client_new();
    // Waits on the socket are bounded to one second.
    g_socket_client_set_timeout(client, 1);
    g_autoptr(GSocketAddress) address = g_unix_socket_address_new(socket_path);
    g_autoptr(GSocketConnection) connection =
        g_socket_client_connect(client, G_SOCKET_CONNECTABLE(address), nullptr, nullptr);
    if (connection == nullptr) return {};
    std::array<char, kHeader> header{};
    std::memcpy(header.data(), kMagic.data(), kMagic.size());
    const auto length_out = static_cast<std::uint32_t>(payload.size());
    std::memcpy(header.data() + kMagic.size(), &length_out, sizeof length_out);
    std::memcpy(header.data() + kMagic.size() + sizeof length_out, &type, sizeof type);
    GOutputStream* out = g_io_stream_get_output_stream(G_IO_STREAM(connection));
    GInputStream* in = g_io_stream_get_input_stream(G_IO_STREAM(connection));
    if (g_output_stream_write_all(out, header.data(), header.size(), nullptr, nullptr, nullptr) ==
            FALSE ||
        g_output_stream_write_all(out, payload.data(), payload.size(), nullptr, nullptr, nullptr) ==
            FALSE ||
        g_input_stream_read_all(in, header.data(), header.size(), nullptr, nullptr, nullptr) ==
            FALSE) {
        return {};
    }
    std::uint32_t length = 0;
    std::memcpy(&length, header.data() + kMagic.size(), sizeof length);
    // The length comes from the socket, so anything over 1 << 20 bytes is refused before the
    // buffer is sized.
    if (length > kLargestAnswer) return {};
    std::string text(length, '\0');
    gsize read = 0;
    // read_all can stop short at the end of the stream, so the count is checked as well.
    if (g_input_stream_read_all(in, text.data(), length, &read, nullptr, nullptr) == FALSE ||
        read != length) {
        return {};
    }
    return text;
}

} // namespace vorla
