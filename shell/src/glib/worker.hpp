#pragma once

#include <gio/gio.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "glib/thread_handoff.hpp"

namespace vorla {

// Runs `work` on one of GLib's worker threads and hands its result to `done`
// on the main context. `work` must own everything it touches.
template <typename Result>
void run_on_worker(std::function<Result()> work, std::function<void(Result)> done) {
    struct Job {
        std::function<Result()> work;
        std::function<void(Result)> done;
        std::optional<Result> result;
    };
    g_autoptr(GTask) task = g_task_new(
        nullptr, nullptr,
        [](GObject*, GAsyncResult* finished, gpointer) {
            auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(finished)));
            take_over(job);
            // The worker may drop the task's last reference after this returns:
            // the callback runs and goes here, on the main thread.
            auto callback = std::exchange(job->done, nullptr);
            if (callback) callback(std::move(*job->result));
            hand_over(job);
        },
        nullptr);
    auto owned = std::make_unique<Job>(Job{std::move(work), std::move(done), std::nullopt});
    g_task_set_task_data(task, owned.release(), [](gpointer data) {
        take_over(data);
        const std::unique_ptr<Job> freed{static_cast<Job*>(data)};
    });
    hand_over(g_task_get_task_data(task));
    g_task_run_in_thread(task, [](GTask* running, gpointer, gpointer data, GCancellable*) {
        auto* job = static_cast<Job*>(data);
        take_over(job);
        job->result = job->work();
        hand_over(job);
        g_task_return_boolean(running, TRUE);
    });
}

} // namespace vorla
