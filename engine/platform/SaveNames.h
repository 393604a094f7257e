// The names around a saved file: where a symbolic link at its path leads,
// the temporary files a save makes beside it (and removes when an earlier
// run left them), and new files made under the first free name of a series.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/FileOps.h"

namespace engine {

// The folder that holds `path`: what comes before its last separator.
std::string folderOf(const std::string& path);

// The file a save of `path` lands in: `path` itself, or where the symbolic
// links at it lead (a relative target counts from its link's folder), also
// when that file does not exist yet. Only the last part of the path is
// followed; linked folders need no care, a rename works through them.
std::string followLinks(const std::string& path);

// A temporary file's name for a save of `target`: "<target>.tmp-" and six
// letters or digits drawn at random.
std::string temporaryName(const std::string& target);

// Whether `name` (no folder) is one of the temporary files that saves of the
// file named `targetName` make: "<targetName>.tmp-" and six letters or
// digits, or "<targetName>.tmp", which earlier versions of the game used.
bool isTemporaryName(std::string_view name, std::string_view targetName);

// Removes the regular files beside `target` that carry its temporary names
// and were last written a minute ago or earlier: what a save cut short by a
// crash or a power loss left. Links and folders of those names are left
// alone, and so are fresh files, which may belong to a save still running.
void removeLeftoverTemporaries(const std::string& target, FileOps& ops);

struct NewFile {
    int fd = -1;       // -1 when no name was free or the file could not be made
    std::string path;  // the name it got
};

// Makes a new file under the first name of `candidate(0)`, `candidate(1)`,
// ... that is not taken, trying at most `attempts` names; errno tells why
// when it fails.
NewFile createUnderFreeName(FileOps& ops, const std::function<std::string(int)>& candidate,
                            int attempts);

}  // namespace engine
