/*
 * Opens the platform's native file choosers for export, import and the sync folder. Each one is
 * modal over the window with the given label and answers asynchronously through a Chosen callback,
 * with a path or with nothing. run creates the chooser, opens it in folder_, lets the caller's
 * prepare step add filters or options, and wraps the callback so an accepted file moves folder_ to
 * that file's folder. Because folder_ is shared by all three dialogs, the next one opens where the
 * last file was chosen; choose_folder puts folder_ back after its answer.
 */
#include "gtk/export/native_dialogs.hpp"

#include <memory>
#include <utility>

#include "glib/signal.hpp"

namespace vorla {
namespace {

// The filter matches by file pattern and, when a MIME type is given, by that type as well; a null
// type leaves only the pattern.
GtkFileFilter* filter(const char* name, const char* pattern, const char* mime_type) {
    GtkFileFilter* made = gtk_file_filter_new();
    gtk_file_filter_set_name(made, name);
    gtk_file_filter_add_pattern(made, pattern);
    if (mime_type != nullptr) gtk_file_filter_add_mime_type(made, mime_type);
    return made;
}

// Not the folder Vorla happened to be started in: the user's documents, or home.
std::string first_folder() {
    // The documents folder may be unset or may not exist; either way the home folder is used
    // instead.
    const char* documents = g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS);
    if (documents != nullptr && g_file_test(documents, G_FILE_TEST_IS_DIR)) return documents;
    return g_get_home_dir();
}

} // namespace

void NativeDialogs::choose_save(std::string_view parent, const std::string& suggested_name,
                                std::string_view kind, Chosen chosen) {
    // Any kind other than "json" gets the CSV filter.
    const bool json = kind == "json";
    run(parent, GTK_FILE_CHOOSER_ACTION_SAVE, kExportDialogTitle, "_Save", std::move(chosen),
        [&](GtkFileChooser* chooser) {
            gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
            gtk_file_chooser_set_current_name(chooser, suggested_name.c_str());
            gtk_file_chooser_add_filter(chooser,
                                        json ? filter("JSON files", "*.json", "application/json")
                                             : filter("CSV files", "*.csv", "text/csv"));
        });
}

void NativeDialogs::choose_open(std::string_view parent, Chosen chosen) {
    run(parent, GTK_FILE_CHOOSER_ACTION_OPEN, kImportDialogTitle, "_Open", std::move(chosen),
        [](GtkFileChooser* chooser) {
            gtk_file_chooser_add_filter(chooser,
                                        filter("JSON files", "*.json", "application/json"));
            // The second filter lets the user pick a file whose name does not end in .json.
            gtk_file_chooser_add_filter(chooser, filter("All files", "*", nullptr));
        });
}

void NativeDialogs::choose_folder(std::string_view parent, Chosen chosen) {
    // The folder itself is the answer; the next file dialog still opens where
    // the last file was.
    const std::string before = folder_;
    run(
        parent, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, kSyncFolderDialogTitle, "_Choose",
        [this, before, chosen = std::move(chosen)](std::optional<std::string> path) {
            folder_ = before;
            chosen(std::move(path));
        },
        [](GtkFileChooser* chooser) { gtk_file_chooser_set_create_folders(chooser, TRUE); });
}

void NativeDialogs::run(std::string_view parent, GtkFileChooserAction action, const char* title,
                        const char* accept, Chosen chosen,
                        const std::function<void(GtkFileChooser*)>& prepare) {
    // With an unknown label the window is null and the dialog opens with no parent.
    const AppWindow* window = windows_.find(parent);
    GtkFileChooserNative* dialog = gtk_file_chooser_native_new(
        title, window != nullptr ? window->window : nullptr, action, accept, "_Cancel");
    gtk_native_dialog_set_modal(GTK_NATIVE_DIALOG(dialog), TRUE);
    // Only the first dialog starts in documents or home; later dialogs start where the last file
    // was chosen.
    if (folder_.empty()) folder_ = first_folder();
    gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder_.c_str());
    prepare(GTK_FILE_CHOOSER(dialog));
    // Runs before the caller's callback; for example, /home/u/Documents/list.csv moves folder_ to
    // /home/u/Documents, while a cancel leaves folder_ as it was.
    chosen = [this, chosen = std::move(chosen)](std::optional<std::string> path) {
        if (path) {
            g_autofree char* folder = g_path_get_dirname(path->c_str());
            folder_ = folder;
        }
        chosen(std::move(path));
    };
    // The chooser's own reference is dropped with its answer, which also frees
    // this handler once its emission is over.
    connect<void(GtkNativeDialog*, gint)>(
        dialog, "response", [chosen = std::move(chosen)](GtkNativeDialog* answered, gint response) {
            std::optional<std::string> path;
            if (response == GTK_RESPONSE_ACCEPT) {
                g_autofree char* file = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(answered));
                if (file != nullptr) path = file;
            }
            // Copied before the unref because dropping the dialog can free this handler and the
            // callback it captured while the handler is still running.
            const Chosen answer = chosen;
            g_object_unref(answered);
            answer(std::move(path));
        });
    // Returns at once; the answer arrives later through the response handler.
    gtk_native_dialog_show(GTK_NATIVE_DIALOG(dialog));
}

} // namespace vorla
