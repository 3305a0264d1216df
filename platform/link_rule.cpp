#include "link_rule.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// Whether the link at path, whose owner is linkOwner, may be followed: in a
// folder that anyone may write to but only a name's owner may remove a name
// from (sticky, as /tmp), only the user's own links and the folder owner's.
// Returns 0, EACCES, or the errno value of looking at the folder.
int mayFollow(const fs::path& path, uid_t linkOwner)
{
    if (linkOwner == ::geteuid())
        return 0;
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    struct stat st{};
    if (::stat(folder.c_str(), &st) != 0)
        return errno;
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    if ((st.st_mode & kShared) != kShared || st.st_uid == linkOwner)
        return 0;
    return EACCES;
}

// ReachName from path, hops links having been followed on the way already.
int walk(const std::string& path, int& hops, ReachedName& reached)
{
    fs::path p = path;
    for (;;) {
        struct stat st{};
        if (::lstat(p.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return errno;
            reached = {p.string(), false, {}};
            return 0;
        }
        if (!S_ISLNK(st.st_mode)) {
            reached = {p.string(), true, st};
            return 0;
        }
        if (hops == kMaxSymlinkHops)
            return ELOOP;
        ++hops;
        if (int err = mayFollow(p, st.st_uid))
            return err;
        std::error_code ec;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return ec.value();
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
}

} // namespace

int ReachName(const std::string& path, ReachedName& reached)
{
    int hops = 0;
    return walk(path, hops, reached);
}

int OpenByRule(const std::string& path, int flags, mode_t mode)
{
    std::string name = path;
    int hops = 0;
    for (;;) {
        ReachedName reached;
        if (int err = walk(name, hops, reached)) {
            errno = err;
            return -1;
        }
        const int fd = ::open(reached.path.c_str(), flags | O_NOFOLLOW, mode);
        if (fd >= 0 || errno != ELOOP)
            return fd;
        // A link put at the name since the walk looked at it: judged as any
        // other, and counted, so that a name that keeps changing ends too.
        struct stat st{};
        if (::lstat(reached.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode) || hops == kMaxSymlinkHops) {
            errno = ELOOP;
            return -1;
        }
        ++hops;
        name = reached.path;
    }
}

} // namespace platform
