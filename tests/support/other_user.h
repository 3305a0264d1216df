// Runs a step as another user, in a child process, so that a test can see
// what owners, groups and folder rights do to it. Needs root to change ids.
#pragma once

#include <functional>
#include <grp.h>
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

// step's result (0 to 254) as the user uid with primary group gid and the
// supplementary groups given; 255 when the ids could not be taken.
inline int AsUser(uid_t uid, gid_t gid, std::vector<gid_t> groups, const std::function<int()>& step)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(gid) != 0 ||
            ::setuid(uid) != 0)
            ::_exit(255);
        ::_exit(step() & 0xff);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return 255;
    return WEXITSTATUS(status);
}

} // namespace testsupport
