#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gtk/windows/gtk_windows.hpp"
#include "platform/file_dialogs.hpp"

namespace vorla {

inline constexpr const char* kExportDialogTitle = "Export tasks";
inline constexpr const char* kImportDialogTitle = "Import tasks";
inline constexpr const char* kSyncFolderDialogTitle = "Sync folder";

// The desktop's file dialogs (GtkFileChooserNative: the portal's dialog where
// a portal runs, GTK's own elsewhere), modal over the calling window.
class NativeDialogs final : public FileDialogs {
public:
    explicit NativeDialogs(GtkWindows& windows) : windows_{windows} {}

    void choose_save(std::string_view parent, const std::string& suggested_name,
                     std::string_view kind, Chosen chosen) override;
    void choose_open(std::string_view parent, Chosen chosen) override;
    void choose_folder(std::string_view parent, Chosen chosen) override;

private:
    void run(std::string_view parent, GtkFileChooserAction action, const char* title,
             const char* accept, Chosen chosen,
             const std::function<void(GtkFileChooser*)>& prepare);

    GtkWindows& windows_;
    // Where the last dialog was answered; the next one opens there.
    std::string folder_;
};

} // namespace vorla
