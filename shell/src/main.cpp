#include <cstdlib>
#include <optional>

#include "app/config.hpp"
#include "app/shell_operations.hpp"
#include "commands/dispatcher.hpp"
#include "dbus/sni_tray.hpp"
#include "gtk/command_bridge.hpp"
#include "gtk/png_image.hpp"
#include "gtk/shell_app.hpp"
#include "tray/setup.hpp"

// Built in dependency order: each part exists before the parts that use it,
// and nothing runs until the application does.
int main() {
    vorla::SniTray tray{std::string{vorla::kIdentity.package_name}};
    // Decoded once: the empty title restores it on every change of the task list.
    std::optional<vorla::RgbaImage> decoded_tray_image =
        vorla::decode_png_resource(vorla::kTrayImageResource);
    const auto tray_image = [&decoded_tray_image]() -> std::optional<vorla::RgbaImage> {
        return decoded_tray_image;
    };

    vorla::ShellApp app;
    vorla::ShellOperations operations{app.windows(), app, [&app, &tray](int code) {
                                          tray.release();
                                          app.shutdown();
                                          std::exit(code);
                                      }};
    vorla::CommandDispatcher dispatcher{
        vorla::CommandDeps{app.windows(), tray, operations, tray_image}};

    return app.run(
        [&](vorla::ShellServices& services) {
            return vorla::set_up_tray(
                vorla::TraySetupDeps{tray, services.windows, operations, tray_image});
        },
        [&dispatcher](std::string_view label, WebKitUserContentManager* content) {
            vorla::attach_command_bridge(content, label, dispatcher);
        });
}
