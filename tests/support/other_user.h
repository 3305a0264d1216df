// Runs a step as another user, in a child process, so that a test can see
// what owners, groups and folder rights do to it. Needs root to change ids.
#pragma once

#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// Ids that no account of the machine is expected to use.
inline constexpr uid_t kUserA = 46101;
inline constexpr uid_t kUserB = 46102;
inline constexpr gid_t kGroupOfA = 46101;
inline constexpr gid_t kGroupOfB = 46102;
inline constexpr gid_t kSharedGroup = 46100;

inline bool CanChangeIds() { return ::geteuid() == 0; }

// step's result (0 to 253) in a child process once enter has succeeded
// there; 254 when enter failed, 255 when the child did not end normally.
inline int InChild(const std::function<bool()>& enter, const std::function<int()>& step)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(enter() ? step() & 0xff : 254);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 255;
    return WEXITSTATUS(status);
}

// step's result as the user uid with primary group gid and the
// supplementary groups given, in a child process, as InChild gives it.
inline int AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<int()>& step)
{
    return InChild(
        [&] {
            return ::setgroups(groups.size(), groups.data()) == 0 && ::setgid(gid) == 0 &&
                   ::setuid(uid) == 0;
        },
        step);
}

// Whether the user uid, with the groups given, may open path with flags.
inline bool MayOpenAs(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::string& path, int flags)
{
    return AsUser(uid, gid, std::move(groups), [&] {
               const int fd = ::open(path.c_str(), flags);
               return fd < 0 ? 1 : (::close(fd), 0);
           }) == 0;
}

// A symbolic link at link that holds to and belongs to uid and gid, as one
// that user made. Needs root.
inline bool LinkOf(uid_t uid, gid_t gid, const std::string& to, const std::string& link)
{
    return ::symlink(to.c_str(), link.c_str()) == 0 && ::lchown(link.c_str(), uid, gid) == 0;
}

// A new folder at path that belongs to uid and gid, of mode (01777 for one
// shared as /tmp is). Needs root for another user's.
inline bool FolderOf(uid_t uid, gid_t gid, mode_t mode, const std::string& path)
{
    return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), uid, gid) == 0 &&
           ::chmod(path.c_str(), mode) == 0;
}

} // namespace testsupport
