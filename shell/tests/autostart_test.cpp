#include "core/app/autostart.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorla {
namespace {

// The Exec line as a session runs it: the key file's own escapes undone,
// "%%" read as "%", then split the way GLib splits desktop entry commands.
std::vector<std::string> exec_as_run(const std::string& entry) {
    g_autoptr(GKeyFile) file = g_key_file_new();
    EXPECT_TRUE(
        g_key_file_load_from_data(file, entry.c_str(), entry.size(), G_KEY_FILE_NONE, nullptr));
    g_autofree char* exec = g_key_file_get_string(file, "Desktop Entry", "Exec", nullptr);
    std::string line;
    for (const char* c = exec; c != nullptr && *c != '\0'; ++c) {
        line += *c;
        if (*c == '%' && c[1] == '%') ++c;
    }
    g_auto(GStrv) argv = nullptr;
    EXPECT_TRUE(g_shell_parse_argv(line.c_str(), nullptr, &argv, nullptr)) << line;
    std::vector<std::string> words;
    for (char** word = argv; word != nullptr && *word != nullptr; ++word) words.emplace_back(*word);
    return words;
}

TEST(Autostart, EntryStartsThisBinaryInTheBackgroundWhateverItsPath) {
    for (const std::string path :
         {"/usr/bin/vorla", "/opt/My Apps/vorla", "/tmp/100%/vorla", "/home/a\"b/$HOME/`x`/v",
          "/srv/back\\slash/it's/vorla", "/tmp/tab\there/vorla"}) {
        const std::string entry = autostart_entry(path);
        EXPECT_EQ(exec_as_run(entry), (std::vector<std::string>{path, "--background"})) << entry;

        g_autoptr(GKeyFile) file = g_key_file_new();
        ASSERT_TRUE(
            g_key_file_load_from_data(file, entry.c_str(), entry.size(), G_KEY_FILE_NONE, nullptr));
        g_autofree char* try_exec =
            g_key_file_get_string(file, "Desktop Entry", "TryExec", nullptr);
        EXPECT_STREQ(try_exec, path.c_str());
        // Launched through D-Bus activation instead, it would lose --background.
        EXPECT_FALSE(g_key_file_has_key(file, "Desktop Entry", "DBusActivatable", nullptr));
    }
}

TEST(Autostart, PathAndRunningBinary) {
    EXPECT_EQ(autostart_path("/home/u/.config", "dev.vorla.app"),
              "/home/u/.config/autostart/dev.vorla.app.desktop");
    EXPECT_EQ(running_binary_path("/usr/bin/vorla"), "/usr/bin/vorla");
    // Replaced by a package upgrade while running: the new binary is at the same path.
    EXPECT_EQ(running_binary_path("/usr/bin/vorla (deleted)"), "/usr/bin/vorla");
}

} // namespace
} // namespace vorla
