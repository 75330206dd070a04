/*
 * Checks the export options from the command line and turns them into an ExportRequest or a
 * sentence for the user. The checks run in order: file, each date, date order, format. The first
 * failure is the refusal, and a missing format is taken from the file name.
 */
#include "core/app/export_request.hpp"

#include <algorithm>
#include <string_view>

namespace vorla {
namespace {

// Parses `text` into `date` and gives the refusal text when it is not a real day; an absent option
// is no refusal and leaves `date` empty.
std::optional<std::string> date_refusal(const std::optional<std::string>& text,
                                        std::string_view option,
                                        std::optional<CalendarDate>& date) {
    if (!text) return std::nullopt;
    date = parse_calendar_date(*text);
    if (date) return std::nullopt;
    return "--" + std::string{option} + " \"" + *text +
           "\" is not a date: write it as YYYY-MM-DD, e.g. 2026-03-31";
}

std::string default_format(std::string_view file) {
    constexpr std::string_view kJson = ".json";
    // A case-insensitive suffix test: OR-ing with 0x20 lowercases ASCII letters, so "OUT.JSON"
    // gives json while "out.jsn" gives csv.
    const bool json = file.size() >= kJson.size() &&
                      std::equal(kJson.begin(), kJson.end(), file.end() - kJson.size(),
                                 [](char a, char b) { return a == (b | 0x20); });
    return json ? "json" : "csv";
}

} // namespace

std::optional<std::variant<ExportRequest, ExportRefusal>> read_export_options(
    const ExportOptions& options) {
    if (!options.file) {
        // Date or format options without a file are a mistake, not a plain start.
        if (options.from || options.to || options.format) {
            return ExportRefusal{"--from, --to and --format go with --export FILE"};
        }
        return std::nullopt;
    }
    if (options.file->empty()) return ExportRefusal{"--export needs a file name"};
    ExportRequest request{*options.file, std::nullopt, std::nullopt, {}};
    if (auto refusal = date_refusal(options.from, "from", request.from)) return *refusal;
    if (auto refusal = date_refusal(options.to, "to", request.to)) return *refusal;
    // Compared only when both dates parsed; the same day for both is allowed.
    if (request.from && request.to && *request.from > *request.to) {
        return ExportRefusal{"--from " + *options.from + " is after --to " + *options.to};
    }
    if (options.format && *options.format != "csv" && *options.format != "json") {
        return ExportRefusal{"--format \"" + *options.format + "\" is not csv or json"};
    }
    request.format = options.format ? *options.format : default_format(request.file);
    return request;
}

} // namespace vorla
