// Replacing a file's content so that no reader ever sees it half written.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The most symbolic links that a replacement follows in a row, as many as the
// system follows when it opens a file.
inline constexpr int kMaxSymlinkHops = 40;

// Replaces the content of the file that path names as writing it in place
// would: a symbolic link stays a link and its target gets the content, and
// the file keeps its owner, group, mode and every name it has.
//
// Where the new file would be the same to the user (a new file, or one with a
// single name whose owner and group the new file can take, in a folder that
// takes a temporary file) the content is written completely under a
// temporary name beside the file, flushed and renamed over it, and the
// folder is flushed. Otherwise the file is written in place and flushed; its
// earlier bytes are kept in memory, and in a flushed copy beside it where the
// folder takes one, until the write is done, and a failure writes them back.
//
// A file without write permission is refused with EACCES, an existing target
// that is neither a regular file nor a folder with ENOTSUP, before anything
// is written. Returns 0, or the errno value of the failing step; on failure
// no temporary file is left and an existing file is left as it was, except
// when only the folder's flush failed: the file holds the new content then.
int ReplaceFileContent(const std::string& path, std::string_view content);

struct FileReplacement {
    std::string path;
    std::string_view content;
};

// Replaces several files as ReplaceFileContent does, all of them or none:
// every content bound for a rename is written under its temporary name, and
// every file bound for writing in place is opened and its earlier bytes
// read, before the first file changes; when a later file fails, the files
// already replaced get their earlier content back (or are removed where there
// was none). failed gets the index of the file whose step failed. No
// temporary file is left behind.
int ReplaceFilesTogether(const std::vector<FileReplacement>& files, size_t& failed);

// Reads the open file fd from where it stands to its end, handing each chunk
// to take until take returns false. Returns 0 or the errno value of a read.
int ReadChunks(int fd, const std::function<bool(std::string_view)>& take);

// Writes all of content to the open file fd and flushes it to the disk.
// Returns 0 or the errno value of the failing step.
int WriteWholeAndSync(int fd, std::string_view content);

} // namespace platform
