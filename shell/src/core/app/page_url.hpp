#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vorla {

// "vorla://app/" + address.
std::string page_url(std::string_view page_address);

// True when a view may navigate to the url: only its own page, again (a reload),
// with at most a fragment added. Another file of the page would replace it.
bool is_own_page(std::string_view url, std::string_view page_address);

// The resource path ("/index.html") of a page address, or nothing for an
// address outside the page or one that tries to climb out of it.
std::optional<std::string> page_resource_path(std::string_view url);

// The content type the page's own files are served with.
std::string_view content_type_for(std::string_view resource_path);

} // namespace vorla
