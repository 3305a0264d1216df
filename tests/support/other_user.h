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

// Each user's own group; root's is 0.
inline gid_t GroupOf(uid_t uid) { return uid == kUserA ? kGroupOfA : uid == kUserB ? kGroupOfB : 0; }

// A link of the scene below: its name in the program folder, its owner, and
// what it holds, where "@" stands for the scene's root folder.
struct PlantedLink {
    const char* name;
    uid_t owner;
    const char* to;
};

// In the folder root (made readable by all): a program folder "program",
// folderOwner's, of folderMode (01777 for one shared by every engineer of a
// lab as /tmp is); user A's private "home" with A's "thesis.txt" ("thesis");
// and the links in the program folder, each with its owner's group. Needs
// root. False where a step failed.
inline bool MakeSharedFolderScene(const std::string& root, uid_t folderOwner, mode_t folderMode,
                                  const std::vector<PlantedLink>& links)
{
    const std::string program = root + "/program", home = root + "/home", thesis = home + "/thesis.txt";
    if (::chmod(root.c_str(), 0755) != 0 || !FolderOf(folderOwner, GroupOf(folderOwner), folderMode, program) ||
        !FolderOf(kUserA, kGroupOfA, 0700, home))
        return false;
    const int fd = ::open(thesis.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, "thesis", 6) == 6;
    if (fd >= 0)
        ::close(fd);
    if (!written || ::chown(thesis.c_str(), kUserA, kGroupOfA) != 0)
        return false;
    for (const PlantedLink& l : links) {
        std::string to = l.to;
        if (to[0] == '@')
            to = root + to.substr(1);
        if (!LinkOf(l.owner, GroupOf(l.owner), to, program + "/" + l.name))
            return false;
    }
    return true;
}

} // namespace testsupport
