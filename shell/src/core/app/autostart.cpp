/*
 * Builds the XDG autostart desktop entry for the running binary. The path on the Exec line is
 * quoted when it is empty or holds a reserved character. Inside the quotes, the quote-sensitive
 * characters are backslashed and every % is doubled. The result then gets the string-value
 * escaping that every key gets, and TryExec gets that escaping alone.
 */
#include "core/app/autostart.hpp"

#include "core/app/config.hpp"
#include "core/app/start_options.hpp"

namespace vorla {
namespace {

// Characters that make an Exec argument need quotes.
constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside those quotes.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

// A desktop entry's string values escape these themselves; applied after the
// Exec quoting, since readers undo it first.
std::string escape_string_value(std::string_view value) {
    // Backslashes added by the Exec quoting are doubled here too: the path a$b becomes "a\$b"
    // after quoting and "a\\$b" in the entry.
    std::string out;
    for (const char c : value) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out;
}

} // namespace

std::string running_binary_path(std::string_view proc_link) {
    constexpr std::string_view kDeleted = " (deleted)";
    // Only a trailing marker is removed, and only once; the marker anywhere else in the path
    // stays.
    if (proc_link.ends_with(kDeleted)) proc_link.remove_suffix(kDeleted.size());
    return std::string{proc_link};
}

std::string autostart_path(std::string_view config_dir, std::string_view application_id) {
    return std::string{config_dir} + "/autostart/" + std::string{application_id} + ".desktop";
}

std::string exec_argument(std::string_view argument) {
    // An empty argument is quoted, so it is written as "".
    const bool quoted =
        argument.empty() || argument.find_first_of(kReserved) != std::string_view::npos;
    std::string out = quoted ? "\"" : "";
    for (const char c : argument) {
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos) out += '\\';
        out += c;
        // A lone % would start a field code.
        if (c == '%') out += '%';
    }
    if (quoted) out += '"';
    return escape_string_value(out);
}

// The background option follows the quoted binary as a separate argument. TryExec holds the raw
// path with only the string-value escaping and no quotes.
std::string autostart_entry(std::string_view binary_path) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           std::string{kIdentity.product_name} +
           "\n"
           "Comment=Start Vorla in the tray when you log in\n"
           "Exec=" +
           exec_argument(binary_path) + " --" + std::string{kBackgroundOption} +
           "\n"
           "TryExec=" +
           escape_string_value(binary_path) +
           "\n"
           "Icon=" +
           std::string{kIdentity.application_id} +
           "\n"
           "Terminal=false\n"
           "StartupNotify=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

} // namespace vorla
