// How both programs reach a file they open by its name: the rule for
// symbolic links that the system applies in a folder shared as /tmp is,
// held here whatever the machine's own setting of it. Plain POSIX, so that
// the post-processor can take this file alone.
#pragma once

#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

// The most symbolic links followed in a row, as many as the system follows
// when it opens a file.
inline constexpr int kMaxSymlinkHops = 40;

// The name a chain of links ends at, and what stood there when it was reached.
struct ReachedName {
    std::string path;    // the name given, or the one its links lead to
    bool exists = false; // false where nothing stands at path yet
    struct stat st{};    // by lstat, so never a link; where exists
};

// Walks path's chain of symbolic links as the system follows one, but by the
// rule: a link that stands in a folder that is sticky and writable by others
// is followed only where it is the user's own (the effective uid) or the
// folder owner's, since another user may have planted it to turn a write or
// a read onto the user's files. Links in the folder part of path are left to
// the system. Returns 0, EACCES for a link the rule refuses, ELOOP for a
// chain longer than kMaxSymlinkHops, or the errno value of a look at a name.
int ReachName(const std::string& path, ReachedName& reached);

// Opens path as open(2) would with flags and mode, reaching the final name by
// ReachName and opening it without following a link there. A name that has
// become a link since it was reached is walked on from there by the same
// rule. Returns the descriptor, or -1 with errno set (EACCES for a link the
// rule refuses).
int OpenByRule(const std::string& path, int flags, mode_t mode = 0);

} // namespace platform
