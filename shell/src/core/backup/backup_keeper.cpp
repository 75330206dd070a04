/*
 * Keeps dated backup copies of the task list, running each request as one queued step that ends by
 * calling its `next`. A step reads the list, writes it atomically under today's name, then removes
 * backups beyond the newest kept. Failures are reported and end the step rather than stopping the
 * queue.
 */
#include "core/backup/backup_keeper.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/backup/backup_names.hpp"

namespace vorla {

void BackupKeeper::keep_today(const CalendarDate& today, Done done) {
    enqueue([this, today, done = std::move(done)](const Done& next) {
        // Tells the caller first, then starts the next queued step; every path out of a step must
        // call this exactly once, or `running_` stays set and the queue stalls.
        const Done finish = [done, next] {
            if (done) done();
            next();
        };
        const std::vector<std::string> names = folder_.file_names(directory_);
        // Today already has a backup, so nothing is copied, but rotation still runs so that old
        // backups beyond the kept count go.
        if (std::ranges::find(names, backup_name(today)) != names.end()) {
            rotate();
            return finish();
        }
        with_list([this, today, finish](std::string text) { copy(today, std::move(text), finish); },
                  finish);
    });
}

void BackupKeeper::keep_changes(const CalendarDate& today, Done done) {
    enqueue([this, today, done = std::move(done)](const Done& next) {
        const Done finish = [done, next] {
            if (done) done();
            next();
        };
        with_list(
            [this, today, finish](std::string text) {
                const std::vector<Backup> backups = backups_among(folder_.file_names(directory_));
                // With no backup yet, the list is copied as the first one.
                if (backups.empty()) return copy(today, std::move(text), finish);
                files_.read(
                    directory_ + "/" + backups.front().name,
                    [this, today, text = std::move(text), finish](const FileResult& newest) {
                        // The list is unchanged since the newest backup, whatever that backup's
                        // date, so there is nothing to write.
                        if (newest.content == text) return finish();
                        copy(today, text, finish);
                    });
            },
            finish);
    });
}

void BackupKeeper::enqueue(Step step) {
    steps_.push_back(std::move(step));
    // Only an idle queue is started here; a running one reaches the new step through `next`.
    if (!running_) run_next();
}

void BackupKeeper::run_next() {
    if (steps_.empty()) {
        running_ = false;
        return;
    }
    // Set before the step runs, so that a step enqueued from inside it waits its turn.
    running_ = true;
    Step step = std::move(steps_.front());
    steps_.pop_front();
    step([this] { run_next(); });
}

void BackupKeeper::with_list(std::function<void(std::string)> use, const Done& next) {
    files_.read(tasks_path_, [this, use = std::move(use), next](FileResult result) {
        if (!result.ok() && report_) report_("cannot back up the task list: " + *result.error);
        // No list yet (a first start): nothing to keep.
        if (!result.content) return next();
        use(std::move(*result.content));
    });
}

void BackupKeeper::copy(const CalendarDate& today, std::string text, const Done& next) {
    files_.write_atomically(directory_ + "/" + backup_name(today), std::move(text),
                            [this, next](const FileResult& result) {
                                if (!result.ok() && report_) {
                                    report_("cannot write a backup: " + *result.error);
                                }
                                // Rotates even after a failed write, so pruning does not depend on
                                // the write succeeding.
                                rotate();
                                next();
                            });
}

void BackupKeeper::rotate() {
    for (const std::string& name : backups_to_delete(folder_.file_names(directory_))) {
        if (auto problem = folder_.remove(directory_ + "/" + name); problem && report_) {
            report_("cannot remove an old backup: " + *problem);
        }
    }
}

} // namespace vorla
