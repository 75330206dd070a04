#include "gio/files/gio_files.hpp"

#include <fcntl.h>
#include <gio/gio.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <utility>

#include "glib/thread_handoff.hpp"

namespace vorla {
namespace {

constexpr int kPrivateDirectory = 0700;
constexpr int kPrivateFile = 0600;

std::string failure(const char* what, const std::string& path, int error_number) {
    return std::string{what} + " " + path + ": " + g_strerror(error_number);
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The directory entry of a rename reaches the disk only when the directory
// itself is flushed.
std::optional<std::string> flush_directory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return failure("cannot open", directory, errno);
    const bool flushed = ::fsync(fd) == 0;
    const int error_number = errno;
    ::close(fd);
    if (!flushed) return failure("cannot flush", directory, error_number);
    return std::nullopt;
}

// Everything up to the rename works on the temporary file only, so any failure
// leaves the previous file as it was. The temporary file has a fixed name (writes
// to one path never overlap), so one left by a crash is simply replaced.
std::optional<std::string> write_beside(const std::string& path, const std::string& bytes,
                                        const std::string& temporary) {
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
        return failure("cannot remove", temporary, errno);
    }
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                          kPrivateFile);
    if (fd < 0) return failure("cannot create", temporary, errno);
    std::optional<std::string> error;
    if (!write_all(fd, bytes)) {
        error = failure("cannot write", temporary, errno);
    } else if (::fsync(fd) != 0) {
        error = failure("cannot flush", temporary, errno);
    }
    if (::close(fd) != 0 && !error) error = failure("cannot close", temporary, errno);
    if (!error && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = failure("cannot rename over", path, errno);
    }
    if (error) ::unlink(temporary.c_str());
    return error;
}

std::optional<std::string> write_file_atomically(const std::string& path,
                                                 const std::string& bytes) {
    g_autofree char* directory = g_path_get_dirname(path.c_str());
    if (g_mkdir_with_parents(directory, kPrivateDirectory) != 0) {
        return failure("cannot make", directory, errno);
    }
    return replace_file(path, bytes, path + ".tmp");
}

FileResult read_file(const std::string& path) {
    g_autofree char* contents = nullptr;
    gsize length = 0;
    g_autoptr(GError) error = nullptr;
    if (g_file_get_contents(path.c_str(), &contents, &length, &error)) {
        return FileResult{std::string{contents, length}, std::nullopt};
    }
    if (g_error_matches(error, G_FILE_ERROR, G_FILE_ERROR_NOENT)) return FileResult{};
    return FileResult{std::nullopt, std::string{error->message}};
}

// One file operation on a worker thread: its input, its result, and whom to tell.
struct Job {
    std::string path;
    std::string bytes;
    bool writes = false;
    FileDone done;
    FileResult result;
};

void run_job(GTask* task, gpointer, gpointer data, GCancellable*) {
    auto* job = static_cast<Job*>(data);
    take_over(job);
    if (job->writes) {
        job->result.error = write_file_atomically(job->path, job->bytes);
    } else {
        job->result = read_file(job->path);
    }
    hand_over(job);
    g_task_return_boolean(task, TRUE);
}

void on_job_done(GObject*, GAsyncResult* result, gpointer) {
    auto* job = static_cast<Job*>(g_task_get_task_data(G_TASK(result)));
    take_over(job);
    // The worker thread may drop the task's last reference after this returns.
    // The callback (and the page's pending reply it may hold) goes here, on the
    // main thread, not with the job.
    const FileDone done = std::exchange(job->done, nullptr);
    if (done) done(std::move(job->result));
    hand_over(job);
}

void start_job(std::unique_ptr<Job> job) {
    // The task owns the job: it is freed with the task, after the callback, on
    // whichever thread lets the task go last.
    g_autoptr(GTask) task = g_task_new(nullptr, nullptr, on_job_done, nullptr);
    g_task_set_task_data(task, job.release(), [](gpointer data) {
        take_over(data);
        const std::unique_ptr<Job> owned{static_cast<Job*>(data)};
    });
    hand_over(g_task_get_task_data(task));
    g_task_run_in_thread(task, run_job);
}

} // namespace

void GioFiles::write_atomically(std::string path, std::string bytes, FileDone done) {
    start_job(
        std::make_unique<Job>(Job{std::move(path), std::move(bytes), true, std::move(done), {}}));
}

void GioFiles::read(std::string path, FileDone done) {
    start_job(std::make_unique<Job>(Job{std::move(path), {}, false, std::move(done), {}}));
}

std::optional<std::string> replace_file(const std::string& path, const std::string& bytes,
                                        const std::string& temporary) {
    if (auto error = write_beside(path, bytes, temporary)) return error;
    g_autofree char* directory = g_path_get_dirname(path.c_str());
    return flush_directory(directory);
}

std::optional<std::string> make_private_directory(const std::string& path) {
    if (g_mkdir_with_parents(path.c_str(), kPrivateDirectory) != 0) {
        return failure("cannot make", path, errno);
    }
    GStatBuf status{};
    if (g_stat(path.c_str(), &status) != 0) return failure("cannot inspect", path, errno);
    if ((status.st_mode & 077) != 0 && g_chmod(path.c_str(), kPrivateDirectory) != 0) {
        return failure("cannot restrict", path, errno);
    }
    return std::nullopt;
}

} // namespace vorla
