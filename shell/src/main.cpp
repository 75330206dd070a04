#include <cstdlib>
#include <memory>
#include <optional>

#include "app/config.hpp"
#include "commands/dispatcher.hpp"
#include "gtk/command_bridge.hpp"
#include "gtk/gio_files.hpp"
#include "gtk/png_image.hpp"
#include "gtk/shell_app.hpp"
#include "gtk/sni_trays.hpp"
#include "gtk/web_context.hpp"
#include "journal/journal_commands.hpp"
#include "tray/setup.hpp"

#ifdef VORLA_TEST_CONTROL
#include "dbus/journal_test_control.hpp"
#endif

int main() {
    vorla::SniTrays trays{std::string{vorla::kIdentity.package_name}};
    // Decoded once: the empty title restores it on every change of the task list.
    std::optional<vorla::RgbaImage> decoded_tray_image =
        vorla::decode_png_resource(vorla::kTrayImageResource);
    const auto tray_image = [&decoded_tray_image]() -> std::optional<vorla::RgbaImage> {
        return decoded_tray_image;
    };
    std::unique_ptr<vorla::CommandDispatcher> dispatcher;
    vorla::GioFiles files;
    vorla::JournalCommands journals{files, vorla::app_data_directory()};
    vorla::ShellApp app{
        [&](vorla::ShellServices& services) {
#ifdef VORLA_TEST_CONTROL
            vorla::register_journal_test_control(
                g_application_get_dbus_connection(g_application_get_default()), journals);
#endif
            return vorla::set_up_tray(
                vorla::TraySetupDeps{trays, services.windows, *dispatcher, tray_image});
        },
        [&dispatcher](std::string_view label, WebKitUserContentManager* m) {
            vorla::attach_command_bridge(m, label, *dispatcher);
        }};
    dispatcher = std::make_unique<vorla::CommandDispatcher>(
        vorla::CommandDeps{app.windows(), trays, app, tray_image, [&app, &trays](int code) {
                               trays.release();
                               app.shutdown();
                               std::exit(code);
                           }});
    journals.register_with(*dispatcher);
    return app.run();
}
