/*
 * Replaces a file's contents in one step, keeping the previous contents beside it, and checks what
 * it reads back. Save writes and syncs a temporary sibling, compares it with what was meant, gives
 * the old file a second name as the backup, and then renames the temporary over the main path.
 * Load runs the owner's check on the main file and turns to the backup when that file is damaged.
 * Failures in Save go through Fail, which remembers the last message to avoid repeating it.
 */
#include "engine/store/StoreFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace veil {

namespace {

std::string LastError() { return std::strerror(errno); }

/// Writes the whole of `contents` to a new file and syncs it; the error's text on failure.
std::optional<std::string> WriteSynced(const std::filesystem::path& file,
                                       const std::string& contents) {
    ::unlink(file.c_str());
    // The unlink above clears what an interrupted save left behind, since O_EXCL refuses a name
    // that exists.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::size_t written = 0;
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // The text is taken before close, which may overwrite errno.
            const std::string why = n < 0 ? LastError() : "nothing was written";
            ::close(fd);
            return why;
        }
        // A write may take only part: of 10 bytes it may accept 4, and the next round offers the
        // remaining 6.
        written += std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        const std::string why = LastError();
        ::close(fd);
        return why;
    }
    if (::close(fd) != 0) return LastError();
    return std::nullopt;
}

/// Makes a rename inside the folder survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StoreFile::StoreFile(std::filesystem::path file, Check check)
    : _file(std::move(file)), _check(std::move(check)) {}

std::filesystem::path StoreFile::Sibling(const char* suffix) const {
    std::filesystem::path sibling = _file;
    // Appending keeps the whole name, so "prefs.json" becomes "prefs.json.tmp" in the same folder,
    // where a rename need not cross file systems.
    sibling += suffix;
    return sibling;
}

std::optional<std::string> StoreFile::ReadChecked(const std::filesystem::path& file,
                                                  bool& damaged) const {
    std::error_code error;
    damaged = false;
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    std::optional<std::string> contents = ReadFile(file);
    // A file that exists but cannot be read counts as damaged too; one that fails the check still
    // returns its contents, so callers must look at the flag.
    damaged = !contents || !_check(*contents);
    return contents;
}

std::optional<std::string> StoreFile::Load() {
    if (_file.empty()) return std::nullopt;
    bool damaged = false;
    std::optional<std::string> contents = ReadChecked(_file, damaged);
    if (!damaged) return contents;

    std::error_code error;
    // Once the damaged file has moved, the next Save finds nothing at the main path and so does
    // not replace the good backup with it.
    std::filesystem::rename(_file, SetAside(), error);
    bool backupDamaged = false;
    std::optional<std::string> backup = ReadChecked(Backup(), backupDamaged);
    const bool useBackup = backup && !backupDamaged;
    Log::Warning("{} is damaged and was moved to {}; {}", _file.string(), SetAside().string(),
                 useBackup ? "the last good copy is used" : "there is no good copy to use");
    return useBackup ? backup : std::nullopt;
}

bool StoreFile::Save(const std::string& contents) {
    if (_file.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(_file.parent_path(), error);
    if (error) {
        Fail(fmt::format("cannot make the folder {}: {}", _file.parent_path().string(),
                         error.message()));
        return false;
    }

    const std::filesystem::path temporary = Sibling(".tmp");
    if (const auto why = WriteSynced(temporary, contents)) {
        ::unlink(temporary.c_str());
        Fail(fmt::format("cannot write {}: {}", temporary.string(), *why));
        return false;
    }
    if (ReadFile(temporary) != contents) {
        ::unlink(temporary.c_str());
        Fail(fmt::format("{} did not read back as it was written", temporary.string()));
        return false;
    }

    // The backup is the file as it stood, so that a later damaged file still has a good copy.
    if (std::filesystem::exists(_file, error)) {
        const std::filesystem::path backup = Backup();
        // The old backup has to go first, because link fails on a name that exists. The link then
        // shares the old file's data, and the rename below repoints only the main name, leaving
        // the backup with the old contents. Where linking fails, a copy is made instead.
        std::filesystem::remove(backup, error);
        if (::link(_file.c_str(), backup.c_str()) != 0) {
            std::filesystem::copy_file(_file, backup,
                                       std::filesystem::copy_options::overwrite_existing, error);
        }
    }
    if (::rename(temporary.c_str(), _file.c_str()) != 0) {
        const std::string why = LastError();
        ::unlink(temporary.c_str());
        Fail(fmt::format("cannot replace {}: {}", _file.string(), why));
        return false;
    }
    SyncFolder(_file.parent_path());
    // Forgetting the failure lets the same message be logged again if saving breaks anew after
    // this success.
    _lastFailure.clear();
    return true;
}

void StoreFile::Fail(const std::string& why) {
    if (why == _lastFailure) return;
    _lastFailure = why;
    Log::Error("Could not save {}, the values stay in memory: {}", _file.filename().string(), why);
}

}  // namespace veil
