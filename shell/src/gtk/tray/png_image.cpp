/*
 * Decodes a PNG from the compiled-in GResources with a GdkPixbufLoader and copies its pixels into
 * an RgbaImage as tightly packed 8-bit RGBA rows. Every failure along the way, from a missing
 * resource to an unexpected pixel layout, returns nothing.
 */
#include "gtk/tray/png_image.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gio/gio.h>

#include <cstddef>

namespace vorla {
namespace {

// A pixbuf's rows may be padded; the image's are not.
std::optional<RgbaImage> to_rgba(GdkPixbuf* decoded) {
    // Makes a new copy with four channels even when the PNG has none, so RGB and RGBA files come
    // out the same; the loader's pixbuf is left as it was.
    g_autoptr(GdkPixbuf) pixbuf = gdk_pixbuf_add_alpha(decoded, FALSE, 0, 0, 0);
    if (pixbuf == nullptr || gdk_pixbuf_get_bits_per_sample(pixbuf) != 8 ||
        gdk_pixbuf_get_n_channels(pixbuf) != 4) {
        return std::nullopt;
    }
    RgbaImage image;
    image.width = gdk_pixbuf_get_width(pixbuf);
    image.height = gdk_pixbuf_get_height(pixbuf);
    const auto row_bytes = static_cast<std::size_t>(image.width) * 4;
    const auto stride = static_cast<std::size_t>(gdk_pixbuf_get_rowstride(pixbuf));
    const guint8* pixels = gdk_pixbuf_read_pixels(pixbuf);
    image.pixels.reserve(row_bytes * static_cast<std::size_t>(image.height));
    for (int row = 0; row < image.height; ++row) {
        // With a width of 10 and a rowstride of 44, each row starts 44 bytes after the last but
        // only its first 40 bytes are copied.
        const guint8* start = pixels + static_cast<std::size_t>(row) * stride;
        image.pixels.insert(image.pixels.end(), start, start + row_bytes);
    }
    return image;
}

} // namespace

std::optional<RgbaImage> decode_png_resource(const char* path) {
    g_autoptr(GBytes) bytes = g_resources_lookup_data(path, G_RESOURCE_LOOKUP_FLAGS_NONE, nullptr);
    if (bytes == nullptr) return std::nullopt;
    // The loader is told the PNG type, so data of any other format fails to decode.
    g_autoptr(GdkPixbufLoader) loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    if (loader == nullptr) return std::nullopt;
    gsize size = 0;
    const auto* data = static_cast<const guchar*>(g_bytes_get_data(bytes, &size));
    const gboolean written = gdk_pixbuf_loader_write(loader, data, size, nullptr);
    // Closed even after a failed write, which GdkPixbufLoader requires.
    const gboolean closed = gdk_pixbuf_loader_close(loader, nullptr);
    if (!written || !closed) return std::nullopt;
    // The loader owns this pixbuf; to_rgba reads it and takes no reference.
    GdkPixbuf* decoded = gdk_pixbuf_loader_get_pixbuf(loader);
    if (decoded == nullptr) return std::nullopt;
    return to_rgba(decoded);
}

} // namespace vorla
