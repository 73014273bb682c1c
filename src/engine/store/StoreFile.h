#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace veil {

/// The file behind a store, kept so that a crash, a kill, a full disk or a damaged copy never
/// costs what was saved before. Beside it lie a backup of the last good contents, a temporary
/// file while saving, and, once one was found, the damaged copy that was set aside.
class StoreFile {
public:
    /// Whether contents can be used.
    using Check = std::function<bool(const std::string& contents)>;

    /// An empty path keeps everything in memory: nothing is read, saving always succeeds.
    explicit StoreFile(std::filesystem::path file, Check check);

    const std::filesystem::path& Path() const { return _file; }
    std::filesystem::path Backup() const { return Sibling(".bak"); }
    std::filesystem::path SetAside() const { return Sibling(".damaged"); }

    /// The newest good contents: the file's, or else the backup's when the file is damaged, in
    /// which case the file is moved aside with a warning. Nothing for a fresh start.
    std::optional<std::string> Load();
    /// Writes a temporary file, syncs it, reads it back, keeps the old file as the backup and
    /// renames the new one over it. A failure is logged, leaves the old file as it was and
    /// returns false.
    bool Save(const std::string& contents);

private:
    std::filesystem::path Sibling(const char* suffix) const;
    /// Nothing when the file is missing; else its contents, checked or not.
    std::optional<std::string> ReadChecked(const std::filesystem::path& file, bool& damaged) const;
    void Fail(const std::string& why);

    std::filesystem::path _file;
    Check _check;
    std::string _lastFailure;  ///< So that a folder that stays unwritable is reported once.
};

}  // namespace veil
