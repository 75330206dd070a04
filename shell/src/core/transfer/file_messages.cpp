/*
 * Turns a file error into a sentence about the path the user chose.
 */
#include "core/transfer/file_messages.hpp"

namespace vorla {

std::string could_not(const std::string& verb, const std::string& path, const std::string& error) {
    // An error without ": " is used whole as the reason.
    const std::size_t colon = error.rfind(": ");
    const std::string reason = colon == std::string::npos ? error : error.substr(colon + 2);
    return "Could not " + verb + " " + path + ": " + reason;
}

} // namespace vorla
