#pragma once

#include "platform/sync_folder.hpp"

namespace vorla {

// The Vorla folder through the system's file calls on GLib's worker threads.
class GioSyncFolder final : public SyncFolder {
public:
    void read(std::string folder, SyncWanted wanted, SyncScanDone done) override;
    void write(std::string folder, std::string path, std::string bytes, SyncDone done) override;
    void remove(std::string folder, std::string path, SyncDone done) override;
};

// The same work on the calling thread, for the worker and for tests.
SyncScan scan_sync_folder(const std::string& folder, const SyncWanted& wanted);
std::optional<std::string> write_sync_file(const std::string& folder, const std::string& path,
                                           const std::string& bytes);
std::optional<std::string> remove_sync_file(const std::string& folder, const std::string& path);
// Makes the Vorla folder inside the chosen `folder` if it is not there, and
// says why Vorla could not write there if so: a folder is taken only then.
std::optional<std::string> prepare_sync_folder(const std::string& folder);

} // namespace vorla
