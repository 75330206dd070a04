#pragma once

#include <optional>
#include <string>
#include <variant>

#include "core/app/calendar_date.hpp"

namespace vorla {

// What `vorla --export FILE [--from D] [--to D] [--format csv|json]` asks for.
struct ExportRequest {
    std::string file;
    std::optional<CalendarDate> from;
    std::optional<CalendarDate> to;
    std::string format; // "csv" or "json"
};

// The options as the command line gave them; absent ones are nothing.
struct ExportOptions {
    std::optional<std::string> file;
    std::optional<std::string> from;
    std::optional<std::string> to;
    std::optional<std::string> format;
};

// A sentence for the user when the options cannot be an export.
using ExportRefusal = std::string;

// Checks the options before anything starts: real days, from not after to, a
// known format (by default json for a ".json" file, else csv). Nothing when
// no export option was given at all.
std::optional<std::variant<ExportRequest, ExportRefusal>> read_export_options(
    const ExportOptions& options);

} // namespace vorla
