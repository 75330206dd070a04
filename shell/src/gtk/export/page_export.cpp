/*
 * Exports tasks by asking the web page to render them, then writing the result to disk.
 * export_from_page checks that the target folder exists, packs from, to and format into a vardict,
 * and calls the page's JavaScript asynchronously. An Export job, passed as raw user data, carries
 * the request, the file writer and the callback across that call. on_page_answered takes the job
 * back, reads "text" or "error" from the returned object, and hands the text to
 * Files::write_atomically, whose callback reports nothing or a sentence.
 */
#include "gtk/export/page_export.hpp"

#include <jsc/jsc.h>

#include <memory>
#include <utility>

#include "core/transfer/file_messages.hpp"
#include "glib/cancellable.hpp"

namespace vorla {
namespace {

// The hook may be installed a moment after the page has loaded; a hidden
// page's timers run only once a second, so the wait is by the clock.
constexpr const char* kAskPage = R"(
const end = Date.now() + 15000;
while (typeof window.vorlaExport !== 'function' && Date.now() < end) {
  await new Promise((resolve) => setTimeout(resolve, 50));
}
if (typeof window.vorlaExport !== 'function') return { error: 'This Vorla cannot export its tasks.' };
return await window.vorlaExport({ from: from || null, to: to || null, format });
)";

// Heap state for one export. It is released into GLib's user data and reclaimed by
// on_page_answered. Because files is a reference, the Files object must outlive the call.
struct Export {
    Export(ExportRequest asked, Files& to, ExportDone then)
        : request{std::move(asked)}, files{to}, done{std::move(then)} {}

    ExportRequest request;
    Files& files;
    ExportDone done;
};

// Gives the string only when object is an object whose key holds a string; any other shape gives
// nullopt, so callers can tell absent from empty. Reading through bytes keeps the length, so
// embedded NUL bytes survive.
std::optional<std::string> string_property(JSCValue* object, const char* key) {
    if (!jsc_value_is_object(object) || !jsc_value_object_has_property(object, key)) {
        return std::nullopt;
    }
    g_autoptr(JSCValue) value = jsc_value_object_get_property(object, key);
    if (!jsc_value_is_string(value)) return std::nullopt;
    g_autoptr(GBytes) bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    return data == nullptr ? std::string{} : std::string{data, size};
}

void on_page_answered(GObject* view, GAsyncResult* result, gpointer data) {
    // Ownership is taken back first so the job is freed on every return path, cancellation
    // included.
    const std::unique_ptr<Export> job{static_cast<Export*>(data)};
    g_autoptr(GError) error = nullptr;
    g_autoptr(JSCValue) value = webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &error);
    // Returns without calling done, as the header promises for a cancelled export.
    if (was_cancelled(error)) return;
    // A null value means the script threw or the call failed; error then carries the message.
    if (value == nullptr) {
        job->done("The export failed in the page: " + std::string{error->message});
        return;
    }
    std::optional<std::string> text = string_property(value, "text");
    if (!text) {
        // The page's own refusal, such as kAskPage's "cannot export" answer, reaches the user as
        // is; otherwise a generic sentence does.
        const std::optional<std::string> refusal = string_property(value, "error");
        job->done(refusal ? *refusal : std::string{"The page gave no export."});
        return;
    }
    // The path is copied because job, and its request with it, is destroyed when this function
    // returns, before the write ends.
    const std::string path = job->request.file;
    job->files.write_atomically(path, std::move(*text),
                                [path, done = std::move(job->done)](const FileResult& written) {
                                    if (!written.ok()) {
                                        done(could_not("write", path, *written.error));
                                        return;
                                    }
                                    done(std::nullopt);
                                });
}

} // namespace

void export_from_page(WebKitWebView* view, const ExportRequest& request, Files& files,
                      ExportDone done, GCancellable* cancellable) {
    // Writing makes missing folders, which suits Vorla's own data but would
    // turn a mistyped path into new folders.
    g_autofree char* folder = g_path_get_dirname(request.file.c_str());
    // For "/home/u/typo/tasks.csv", "/home/u/typo" must already exist; otherwise the user gets "No
    // such folder" and the page is never asked.
    if (!g_file_test(folder, G_FILE_TEST_IS_DIR)) {
        done(could_not("write", request.file, "No such folder"));
        return;
    }
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    const auto add = [&arguments](const char* key, const std::string& value) {
        g_variant_builder_add(&arguments, "{sv}", key, g_variant_new_string(value.c_str()));
    };
    // An absent date becomes an empty string, which the script's `from || null` turns into null.
    add("from", request.from ? format_calendar_date(*request.from) : "");
    add("to", request.to ? format_calendar_date(*request.to) : "");
    add("format", request.format);
    // The request is copied into the job because the caller's reference may not live until the
    // answer arrives.
    auto job = std::make_unique<Export>(request, files, std::move(done));
    // The vardict's keys become the script's variables from, to and format. job.release() hands
    // ownership to the callback data, and on_page_answered reclaims it.
    webkit_web_view_call_async_javascript_function(
        view, kAskPage, -1, g_variant_builder_end(&arguments), nullptr, nullptr, cancellable,
        on_page_answered, job.release());
}

} // namespace vorla
