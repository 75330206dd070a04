#include "core/app/page_url.hpp"

#include <array>

#include "core/app/config.hpp"

namespace vorla {
namespace {

std::string page_prefix() {
    std::string prefix{kPageScheme};
    prefix += "://";
    prefix += kPageHost;
    prefix += '/';
    return prefix;
}

bool is_page_url(std::string_view url) { return url.starts_with(page_prefix()); }

} // namespace

std::string page_url(std::string_view page_address) {
    return page_prefix() + std::string{page_address};
}

bool is_own_page(std::string_view url, std::string_view page_address) {
    return url.substr(0, url.find('#')) == page_url(page_address);
}

std::optional<std::string> page_resource_path(std::string_view url) {
    if (!is_page_url(url)) return std::nullopt;
    std::string_view path = url.substr(page_prefix().size() - 1);
    path = path.substr(0, path.find_first_of("?#"));
    if (path == "/") return std::string{"/index.html"};
    // Resource names are plain; anything that could step outside the page is refused.
    if (path.find("..") != std::string_view::npos || path.find("//") != std::string_view::npos ||
        path.find('%') != std::string_view::npos || path.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string{path};
}

std::string_view content_type_for(std::string_view resource_path) {
    struct Entry {
        std::string_view extension;
        std::string_view type;
    };
    static constexpr std::array<Entry, 6> kTypes{{
        {".html", "text/html"},
        {".js", "text/javascript"},
        {".css", "text/css"},
        {".woff2", "font/woff2"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
    }};
    for (const auto& entry : kTypes) {
        // The first matching suffix wins; other extensions fall back to a generic byte type.
        if (resource_path.ends_with(entry.extension)) return entry.type;
    }
    return "application/octet-stream";
}

} // namespace vorla
