// Replacing a file's content so that no reader ever sees it half written.
#pragma once

#include "link_rule.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A file that a failed replacement could not give its earlier content back,
// and the copy that holds that content.
struct KeptEarlier {
    std::string file;
    std::string copy;
};

// Replaces the content of the file that path names as writing it in place
// would: a symbolic link stays a link and its target gets the content, and
// the file keeps its owner, group, mode, the extended attributes the saving
// user can see (its access list among them) and every name it has. The
// trusted.* attributes, which only a privileged user can list, are lost
// where an ordinary user's save renames the new file in.
//
// Where the new file would be the same to the user (a new file, or one with a
// single name that is no mount point, in a folder that takes a temporary file
// which can take the earlier file's owner, group, mode and attributes) the
// content is written completely under a temporary name beside the file,
// flushed and renamed over it, and the folder is flushed. The temporary file
// is never readable by anyone the earlier file denies. A new file gets the
// mode that open with O_CREAT and mode 0666 gives any new file there: 0666
// less the umask, or what the folder's default access list grants.
//
// Otherwise (or where the rename reports EBUSY or EXDEV) the file is written
// in place and flushed. Before its first byte is written, its earlier bytes
// are copied to a new file that only the saving user may read, flushed with
// its folder: beside the file; else in /var/tmp, which the system keeps
// across a restart; else in the temporary folder (TMPDIR, else the
// system's), which may be held in memory and then does not outlive a power
// cut. Where none of these takes the copy, the file is not touched and the
// errno value of the copy is returned (ENOSPC where a folder was full). A
// failure of the write puts the earlier bytes back; the copy is removed once
// the file holds either content whole, and stays, named in kept, where
// putting them back fails too.
//
// Links are followed by ReachName's rule: one that stands in a folder that
// is sticky and writable by others (as /tmp) only where it is the saving
// user's own or the folder owner's, whatever the machine's own setting of
// that rule; any other link there is refused with EACCES before anything is
// written or made anywhere. The file at the end of the chain is looked at
// once, and only that file is written in place or lends the new file its
// look, through descriptors opened without following a link and checked to
// be that file: a name that has become a link or another file since is
// refused with EACCES before anything is written (a pipe or a device with
// ENOTSUP), and so is a rename over it.
//
// A file without write permission is refused with EACCES, an existing target
// that is neither a regular file nor a folder with ENOTSUP, before anything
// is written. Returns 0, or the errno value of the failing step; on failure
// no temporary file is left and an existing file is left as it was, except
// when only the folder's flush failed (the file holds the new content then)
// and for the files that kept lists.
int ReplaceFileContent(const std::string& path, std::string_view content,
                       std::vector<KeptEarlier>* kept = nullptr);

struct FileReplacement {
    std::string path;
    std::string_view content;
};

// Replaces several files as ReplaceFileContent does, all of them or none:
// every file's links are judged before anything is made; then every content
// bound for a rename is written under its temporary name, and every file
// bound for writing in place is opened, its earlier bytes read and their copy
// made, before the first file changes, so that a refused link or a copy no
// folder takes leaves every file untouched. A file whose rename reports EBUSY or
// EXDEV is the exception: it is opened and copied only then, when the files
// before it may have been replaced; where no folder takes that copy, it is
// left untouched and they are put back. When a later file fails, the files
// already replaced get their earlier content back (or are removed where there
// was none). failed gets the index of the file whose step failed. No
// temporary file is left behind; kept lists every file that could not be
// given its earlier content back, with the copy that holds it.
int ReplaceFilesTogether(const std::vector<FileReplacement>& files, size_t& failed,
                         std::vector<KeptEarlier>* kept = nullptr);

// The lines that tell the user where the earlier content of each kept file
// is, each file's after an empty line, to end a failure's message with;
// empty when kept is.
std::string KeptEarlierText(const std::vector<KeptEarlier>& kept);

// Gives the open file to every extended attribute of the open file from (its
// access list among them) at the same value, and removes those that from
// lacks; from may be opened with O_PATH. True when the two hold the same
// attributes in the end.
bool TakeAttributes(int from, int to);

// Reads the open file fd from where it stands to its end, handing each chunk
// to take until take returns false. Returns 0 or the errno value of a read.
int ReadChunks(int fd, const std::function<bool(std::string_view)>& take);

// Writes all of content to the open file fd and flushes it to the disk.
// Returns 0 or the errno value of the failing step.
int WriteWholeAndSync(int fd, std::string_view content);

} // namespace platform
