// Replacing a file's content so that no reader ever sees it half written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Replaces the content of the file that path names, as writing it in place
// would, but whole: content is written completely under a temporary name
// beside the file, flushed to the disk and renamed over it. A symbolic link
// stays a link and its target gets the content; a file without write
// permission is refused with EACCES. Returns 0, or the errno value of the
// failing step; on failure the temporary file is removed and an existing
// file is left as it was. A new file gets mode 0644, a replaced one keeps
// its mode.
int ReplaceFileContent(const std::string& path, std::string_view content);

struct FileReplacement {
    std::string path;
    std::string_view content;
};

// Replaces several files as ReplaceFileContent does, all of them or none:
// every content is written under its temporary name before the first rename,
// and when a later rename fails the files already renamed get their earlier
// content back (or are removed where there was none). failed gets the index
// of the file whose step failed. No temporary file is left behind.
int ReplaceFilesTogether(const std::vector<FileReplacement>& files, size_t& failed);

// Writes all of content to the open file fd and flushes it to the disk.
// Returns 0 or the errno value of the failing step.
int WriteWholeAndSync(int fd, std::string_view content);

} // namespace platform
