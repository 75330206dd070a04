/*
 * Builds the shell's parts and runs the GTK application. Files, windows and shell operations come
 * first. Then come the commands, backups, dialogs, idle, sync and activity services,
 * notifications, task actions and global shortcuts, all registered with one dispatcher. The
 * application then takes three hooks. At startup it publishes the export and sync-folder services
 * on the bus. Once running it adds the quit shortcut, desktop actions, sync, backups, notification
 * answers and the tray. For each page's content manager it attaches a bridge to the dispatcher.
 * Every part is a local of main, so the lambdas capture them by reference.
 */
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/actions/cli_command.hpp"
#include "core/actions/task_actions.hpp"
#include "core/app/config.hpp"
#include "core/app/shell_operations.hpp"
#include "core/app/window_rules.hpp"
#include "core/backup/backup_keeper.hpp"
#include "core/commands/all_commands.hpp"
#include "core/commands/away_watch.hpp"
#include "core/commands/dispatcher.hpp"
#include "core/commands/shell_commands.hpp"
#include "core/commands/shortcut_commands.hpp"
#include "core/journal/journal_commands.hpp"
#include "core/notify/notification_commands.hpp"
#include "core/transfer/transfer_commands.hpp"
#include "core/tray/click.hpp"
#include "core/tray/menu.hpp"
#include "core/tray/setup.hpp"
#include "gio/app/app_options.hpp"
#include "gio/app/glib_clock.hpp"
#include "gio/dbus/exported_object.hpp"
#include "gio/files/autostart_file.hpp"
#include "gio/files/backup_schedule.hpp"
#include "gio/files/gio_files.hpp"
#include "gio/files/gio_folder.hpp"
#include "gio/instance/sync_folder_service.hpp"
#include "gio/instance/tasks_service.hpp"
#include "glib/log.hpp"
#include "gtk/away/activity_services.hpp"
#include "gtk/away/away_services.hpp"
#include "gtk/export/export_service.hpp"
#include "gtk/export/native_dialogs.hpp"
#include "gtk/notify/gio_notifier.hpp"
#include "gtk/shortcuts/shortcut_services.hpp"
#include "gtk/sync/sync_services.hpp"
#include "gtk/tray/desktop_trays.hpp"
#include "gtk/tray/png_image.hpp"
#include "gtk/windows/command_bridge.hpp"
#include "gtk/windows/main_page.hpp"
#include "gtk/windows/quit_shortcut.hpp"
#include "gtk/windows/shell_app.hpp"
#include "gtk/windows/web_context.hpp"

#ifdef VORLA_TEST_CONTROL
// The control channel the real-app tests drive, and the stand-ins it steers.
#include "testing/test_controls.hpp"
#else
namespace vorla {
// Release builds: the real dialogs and date, and no control channel.
class TestControls {
public:
    // Hands back the dialogs it was given, so the parts below reach the real native dialogs.
    TestControls(GtkWindows& /*windows*/, FileDialogs& dialogs) : dialogs_{dialogs} {}
    FileDialogs& dialogs() { return dialogs_; }
    // The backup schedule's date comes from the local calendar.
    static BackupSchedule::Today today() { return local_today; }
    void publish_windows(GDBusConnection* /*bus*/) {}
    void publish_parts(GDBusConnection* /*bus*/, const JournalCommands& /*journals*/,
                       AwayServices& /*away*/, BackupKeeper& /*keeper*/) {}

private:
    FileDialogs& dialogs_;
};
} // namespace vorla
#endif

// Built in dependency order: each part exists before the parts that use it,
// and nothing runs until the application does.
int main(int argc, char** argv) {
    // Called before any of the parts below are built.
    vorla::use_system_allocator();
    vorla::AutostartFile login = vorla::AutostartFile::for_this_program();
    vorla::DesktopTrays tray{std::string{vorla::kIdentity.package_name}};
    // Decoded when the tray is set up, after the pages have started loading.
    const auto tray_image = [] { return vorla::decode_png_resource(vorla::kTrayImageResource); };

    vorla::GioFiles files;
    vorla::ShellApp app{files};
    // std::exit does not destroy main's locals, so the tray is released and the app shut down
    // explicitly before exiting with `code`.
    vorla::ShellOperations operations{app.windows(), app, [&app, &tray](int code) {
                                          tray.release();
                                          app.shutdown();
                                          std::exit(code);
                                      }};
    vorla::GlibClock title_clock;
    vorla::ShellCommands shell_commands{
        vorla::ShellCommandDeps{app.windows(), tray, operations, title_clock}};
    const std::string data_directory = vorla::app_data_directory();
    vorla::JournalCommands journals{files, data_directory};
    vorla::GioFolder folder;
    const std::string backups = data_directory + "/backups";
    // Backs up tasks.json from the data directory into `backups`; problems it meets are passed to
    // report_problem.
    vorla::BackupKeeper keeper{files, folder, data_directory + "/tasks.json", backups,
                               [](const std::string& problem) { vorla::report_problem(problem); }};
    vorla::NativeDialogs dialogs{app.windows()};
    vorla::TestControls controls{app.windows(), dialogs};
    // Takes its date through `controls`, like the dialogs that transfer and sync get below.
    vorla::BackupSchedule backup_schedule{keeper, controls.today()};
    vorla::TransferCommands transfer{controls.dialogs(), files, folder, backups};
    vorla::AwayServices away{app.windows()};
    vorla::SyncServices sync{app.windows(), controls.dialogs()};
    vorla::ActivityServices activity{app.windows()};
    // Shared between show_today and the tray setup, so both work from the same icon record.
    const auto icon_memory = std::make_shared<vorla::IconMemory>();
    // Today's tasks from outside the tray (a notification, a script, the launcher):
    // the popup beside the icon, or the main window without a tray.
    const std::function<void()> show_today = [&app, &tray, &operations, icon_memory] {
        // Whether any tray host is present picks between the popup beside the icon and the main
        // window.
        vorla::show_today(operations, app.windows(), *icon_memory,
                          tray.host() != vorla::TrayHost::None);
    };
    // Every action aimed at the page goes through this script runner on the main window.
    const auto tell_page = [&app](const std::string& script) {
        vorla::tell_main_page(app.windows(), script);
    };
    vorla::GioNotifier notifier;
    vorla::NotificationCommands notifications{
        vorla::NotificationDeps{notifier, show_today, tell_page}};
    // Scripts, the command line and the desktop act on the list through the main page.
    vorla::TaskActions actions{tell_page};
    vorla::TasksService tasks_service{actions};
    const std::function<void()> new_task = [&] {
        // The main window is opened before the add action is sent, so the page that handles it is
        // showing.
        operations.open_main_window();
        actions.tell(vorla::TaskAction{"add", std::nullopt, std::nullopt});
    };
    const std::function<void()> toggle = [&actions] {
        actions.tell(vorla::TaskAction{"toggle", std::nullopt, std::nullopt});
    };
    vorla::ShortcutServices shortcuts{vorla::ShortcutServices::Deps{toggle, show_today}};
    vorla::CommandDispatcher dispatcher;
    // Each watch and support command is a lambda that forwards to a local service. These captures
    // stay valid while run() lasts, because the services live until main returns.
    vorla::register_all_commands(
        dispatcher,
        vorla::CommandParts{
            shell_commands, journals, transfer,
            vorla::away_watch_command([&away](auto threshold) { away.watch(threshold); }),
            vorla::idle_support_command([&away](auto found) { away.find_idle_time(found); }),
            notifications,
            vorla::activity_watch_command([&activity](auto period) { activity.watch(period); }),
            actions,
            vorla::global_shortcuts_command([&shortcuts](bool on) { shortcuts.set_on(on); }),
            vorla::shortcut_support_command(
                [&shortcuts](auto found) { shortcuts.find_way(std::move(found)); }),
            sync.commands()});
    // Without a tray the main window minimises on close, and leaves none to
    // restore it from when the tray goes away.
    app.set_tray_shown([&tray] { return tray.host() != vorla::TrayHost::None; });
    // With no tray left to restore it from, the main window is kept within reach.
    tray.on_tray_lost([&app] { vorla::keep_main_reachable(app.windows()); });
    tray.on_title_shown([&shell_commands](bool shown) { shell_commands.set_title_shown(shown); });

    app.set_quit([&operations] { operations.quit(); });
    // Held in main so the published objects stay exported while the app runs; the startup hook
    // below fills them.
    vorla::ExportedObject export_service;
    vorla::ExportedObject sync_folder_service;
    app.set_startup([&](GDBusConnection* bus) {
        export_service = vorla::publish_export_service(bus, app.windows(), files);
        sync_folder_service =
            vorla::publish_sync_folder_service(bus, [&sync](std::optional<std::string> chosen) {
                return sync.set_folder(std::move(chosen));
            });
        controls.publish_windows(bus);
    });

    // The first hook gets the running services and returns the tray setup's result. The second
    // runs for each window label and content manager.
    const int status = app.run(
        argc, argv,
        [&](vorla::ShellServices& services) {
            vorla::add_quit_shortcut(app.windows(), [&operations] { operations.quit(); });
            GApplication* application = g_application_get_default();
            // Published on the application's own bus connection.
            tasks_service.publish(g_application_get_dbus_connection(application));
            vorla::add_app_action(application, vorla::kTodayAction, show_today);
            vorla::add_app_action(application, vorla::kNewTaskAction, new_task);
            vorla::add_app_action(application, vorla::kToggleAction, toggle);
            sync.start();
            controls.publish_parts(g_application_get_dbus_connection(application), journals, away,
                                   keeper);
            // Starts after `controls` has published the keeper, the journals and the away
            // services.
            backup_schedule.start();
            notifier.attach(g_application_get_default(),
                            [&notifications](std::string_view kind, std::string_view action) {
                                notifications.answer(kind, action);
                            });
            // The tray is set up last, after the actions and the notifier, so the tray image is
            // decoded only once the pages have started loading.
            return vorla::set_up_tray(vorla::TraySetupDeps{tray, services.windows, operations,
                                                           tray_image, login, icon_memory});
        },
        [&dispatcher](std::string_view label, WebKitUserContentManager* content) {
            // Calls from this window's page reach the shared dispatcher, tagged with the window's
            // label.
            vorla::attach_command_bridge(content, label, dispatcher);
        });
    // The last changes of the day are kept too.
    backup_schedule.finish_at_quit();
    // The status is the one app.run returned.
    return status;
}
