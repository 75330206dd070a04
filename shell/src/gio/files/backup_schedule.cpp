#include "gio/files/backup_schedule.hpp"

#include <utility>

#include "gio/files/gio_files.hpp"

namespace vorla {
namespace {

constexpr guint kQuitWaitSeconds = 10;

CalendarDate date_of(GDateTime* time) {
    return CalendarDate{g_date_time_get_year(time), g_date_time_get_month(time),
                        g_date_time_get_day_of_month(time)};
}

// Seconds to the next local midnight, and one more so the date has changed
// by the time the timer fires.
guint seconds_to_midnight() {
    g_autoptr(GDateTime) now = g_date_time_new_now_local();
    g_autoptr(GDateTime) tomorrow = g_date_time_add_days(now, 1);
    g_autoptr(GDateTime) midnight =
        g_date_time_new_local(g_date_time_get_year(tomorrow), g_date_time_get_month(tomorrow),
                              g_date_time_get_day_of_month(tomorrow), 0, 0, 0);
    const GTimeSpan wait = g_date_time_difference(midnight, now);
    return static_cast<guint>(wait > 0 ? wait / G_TIME_SPAN_SECOND : 0) + 1;
}

} // namespace

CalendarDate local_today() {
    g_autoptr(GDateTime) now = g_date_time_new_now_local();
    return date_of(now);
}

BackupSchedule::BackupSchedule(BackupKeeper& keeper, Today today)
    : keeper_{keeper}, today_{std::move(today)} {}

BackupSchedule::~BackupSchedule() {
    sleep_.stop();
    timer_.reset();
}

void BackupSchedule::start() {
    started_ = true;
    // The folder may exist from before with looser rights.
    (void)make_private_directory(keeper_.directory());
    keeper_.keep_today(today());
    arm();
    sleep_.start([this](SessionEvent event) {
        if (event == SessionEvent::Woke) on_new_day();
    });
}

void BackupSchedule::arm() {
    // Whole seconds let GLib fold this wake-up in with others.
    timer_.reset(g_timeout_add_seconds(
        seconds_to_midnight(),
        [](gpointer self) {
            auto* schedule = static_cast<BackupSchedule*>(self);
            schedule->timer_.forget();
            schedule->on_new_day();
            return G_SOURCE_REMOVE;
        },
        this));
}

void BackupSchedule::on_new_day() {
    timer_.reset();
    keeper_.keep_today(today());
    arm();
}

void BackupSchedule::finish_at_quit() {
    if (!started_) return;
    sleep_.stop();
    timer_.reset();
    // The file work answers on a context of its own, so nothing else of the
    // app, whose windows are gone by now, runs meanwhile. A backup still on its
    // way from before is not waited for beyond a few seconds.
    g_autoptr(GMainContext) context = g_main_context_new();
    g_main_context_push_thread_default(context);
    bool done = false;
    g_autoptr(GSource) limit = g_timeout_source_new_seconds(kQuitWaitSeconds);
    g_source_set_callback(
        limit,
        [](gpointer flag) {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &done, nullptr);
    g_source_attach(limit, context);
    keeper_.keep_changes(today(), [&done] { done = true; });
    while (!done) g_main_context_iteration(context, TRUE);
    g_source_destroy(limit);
    g_main_context_pop_thread_default(context);
}

} // namespace vorla
