#include "core/app/page_url.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vorla {
namespace {

// A URL and the resource path it must map to, or nullopt when it must be refused.
struct ResourceCase {
    const char* url;
    std::optional<std::string> path;
};

// Only the host "app" under the vorla scheme is served. Query and fragment are dropped, and a bare
// "/" serves /index.html. Paths with "..", an encoded "%2e%2e", or a leading double slash are
// refused, as are other hosts and schemes.
TEST(PageUrl, MapsOnlyThePagesOwnAddressesToResources) {
    const ResourceCase cases[] = {
        {"vorla://app/index.html", "/index.html"},
        {"vorla://app/index.html?mode=popup", "/index.html"},
        {"vorla://app/index.html#top", "/index.html"},
        {"vorla://app/", "/index.html"},
        {"vorla://app/assets/index.js", "/assets/index.js"},
        {"vorla://app/../etc/passwd", std::nullopt},
        {"vorla://app/assets/%2e%2e/x", std::nullopt},
        {"vorla://app//etc/passwd", std::nullopt},
        {"vorla://other/index.html", std::nullopt},
        {"vorla://app.evil/index.html", std::nullopt},
        {"vorla://application/index.html", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"https://app/index.html", std::nullopt},
    };
    for (const auto& [url, path] : cases) {
        EXPECT_EQ(page_resource_path(url), path) << url;
    }
}

// The path and query must match the view's own page exactly, so index.html?mode=popup and
// index.html do not match each other. Only a fragment may differ.
TEST(PageUrl, AViewMayOnlyNavigateToItsOwnPage) {
    struct Case {
        const char* url;
        const char* own;
        bool allowed;
    };
    const Case cases[] = {
        {"vorla://app/index.html", "index.html", true},
        {"vorla://app/index.html#tasks", "index.html", true},
        {"vorla://app/index.html?mode=popup", "index.html?mode=popup", true},
        {"vorla://app/index.html?mode=popup", "index.html", false},
        {"vorla://app/index.html", "index.html?mode=popup", false},
        {"vorla://app/assets/style.css", "index.html", false},
        {"vorla://app/", "index.html", false},
        {"vorla://apps/index.html", "index.html", false},
        {"file:///home/user/notes.txt", "index.html", false},
        {"about:blank", "index.html", false},
    };
    for (const auto& [url, own, allowed] : cases) {
        EXPECT_EQ(is_own_page(url, own), allowed) << url << " from " << own;
    }
}

// The type is chosen by the file extension, and any unknown extension gets
// application/octet-stream.
TEST(PageUrl, ContentTypes) {
    EXPECT_EQ(content_type_for("/index.html"), "text/html");
    EXPECT_EQ(content_type_for("/assets/index.js"), "text/javascript");
    EXPECT_EQ(content_type_for("/assets/style.css"), "text/css");
    EXPECT_EQ(content_type_for("/assets/geist-latin-wght-normal.woff2"), "font/woff2");
    EXPECT_EQ(content_type_for("/assets/unknown.bin"), "application/octet-stream");
}

} // namespace
} // namespace vorla
