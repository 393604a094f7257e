// Where the game's files come from: the resource root, the search paths, the
// resource archive and the writable folder.
//
// Resolving a name:
//   1. A name that is an absolute path is used as it is (a loose file only).
//   2. Otherwise the search paths are tried in order. The resource root itself
//      is always the first one (empty prefix); the paths given to
//      addSearchPath() follow in the order they were added.
//   3. For each search path, first the loose file
//        <resource root>/<search path>/<name>
//      then the archive entry
//        <search path>/<name>
//      (just <name> for the root). A search path that is absolute is looked up
//      on disk only.
//   4. The first match wins; a name found nowhere resolves to nothing.
// So a loose file overrides an archive entry of the same search path, while
// an earlier search path beats both sources of a later one.
//
// A missing archive, a wrong password or a damaged archive leave the loose
// files working; each such problem is reported once on stderr. The archive's
// entries are read ahead on a worker thread (ArchiveReadAhead.h).
//
// Loose files and the archive are opened and read through SDL's file streams
// (SDL_RWFromFile), so that a relative resource root names the app package's
// assets on Android, as it names a folder below the working folder on the
// desktop and the preloaded folder in the browser. A loose file is a regular
// file, or a link to one; a folder, a FIFO or a device is not. Where the file
// system knows a path (the desktop, the browser) it says so, and an unreadable
// regular file resolves all the same and reads as nothing; a relative path it
// does not know is a file when SDL's stream opens it (an Android asset). The
// writable folder's files (the progress file, the settings store) are not
// resources: they are real files everywhere and use the POSIX calls
// (AtomicFileWriter.h).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class ArchiveReadAhead;
class ResourceArchive;

// Where a resolved name was found.
struct ResolvedFile {
    enum class Source { Loose, Archive };
    Source source = Source::Loose;
    std::string path;  // the file on disk, or the entry name in the archive
};

class FileUtils {
  public:
    static FileUtils& instance();
    // Drops the instance so that the next instance() starts afresh (tests).
    static void resetInstance();

    FileUtils();
    ~FileUtils();
    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // The folder that relative search paths start from ("" = working folder).
    void setResourceRoot(std::string folder);
    const std::string& resourceRoot() const { return root_; }

    // Appends a search path after those already present ("Data", "Data/EN").
    void addSearchPath(std::string path);
    // The search paths in look-up order, the root's empty prefix first.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Opens the archive `name` (resolved among the loose files) with the
    // password as a further source, replacing any previous one. Returns
    // whether it could be used.
    bool setArchive(const std::string& name, const std::string& password);
    bool hasArchive() const { return archive_ != nullptr; }

    // The folder for the player's files; always ends in a separator.
    void setWritablePath(std::string folder);
    const std::string& writablePath() const { return writable_; }

    std::optional<ResolvedFile> resolve(const std::string& name) const;
    // The loose file's path or the archive entry's name; "" when not found.
    std::string fullPathForName(const std::string& name) const;
    bool exists(const std::string& name) const { return resolve(name).has_value(); }

    // The whole file, loose or from the archive; nothing when it is found
    // nowhere or cannot be read.
    std::optional<std::vector<unsigned char>> readBytes(const std::string& name) const;

  private:
    std::string loosePath(const std::string& searchPath, const std::string& name) const;
    void reportArchiveProblem(const std::string& what) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    std::string writable_;
    std::unique_ptr<ResourceArchive> archive_;
    std::unique_ptr<ArchiveReadAhead> readAhead_;  // of archive_
    mutable bool archiveProblemReported_ = false;
};

}  // namespace engine
