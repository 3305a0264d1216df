#include "file_replace.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

// The file that writing path in place would change: path itself, or the file
// its chain of symbolic links ends at (which need not exist yet). Returns 0 or
// the errno value; ELOOP for a chain longer than the system follows.
int resolveWriteTarget(const std::string& path, std::string& target)
{
    fs::path p = path;
    for (int hop = 0;; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            target = p.string();
            return 0;
        }
        if (hop == kMaxSymlinkHops)
            return ELOOP;
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return ec.value();
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
}

int writeAll(int fd, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno != EINTR)
                return errno;
            continue;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

// The open file's whole content made bytes, on the disk.
int overwrite(int fd, std::string_view bytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    if (int err = writeAll(fd, bytes))
        return err;
    if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        return errno;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// How one file is replaced, decided before any file changes: by renaming
// temp over target, or by writing the open file fd in place.
struct Replacement {
    std::string target;
    std::string_view content;
    bool existed = false;
    std::string temp;    // the new content, complete, until it is renamed
    std::string kept;    // a second name of the earlier file while it can be put back
    int fd = -1;         // in place: the file, open for reading and writing
    std::string earlier; // in place: the bytes to put back on a failure
    std::string safetyCopy; // in place: the same bytes on the disk, against a power cut

    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement()
    {
        if (fd >= 0)
            ::close(fd);
        if (!temp.empty())
            ::unlink(temp.c_str());
        if (!safetyCopy.empty())
            ::unlink(safetyCopy.c_str());
    }
    bool inPlace() const { return fd >= 0; }
};

// The content complete and on the disk under a fresh name beside the target,
// with the earlier file's owner, group and mode. sameToUser turns false, with
// nothing left behind, where the folder takes no new file or the new file
// cannot take that owner and group: the file is then written in place.
int writeTemporary(Replacement& r, const struct stat* earlier, bool& sameToUser)
{
    sameToUser = true;
    std::string temp = r.target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        const int err = errno;
        if (earlier && (err == EACCES || err == EPERM)) {
            sameToUser = false;
            return 0;
        }
        return err;
    }
    r.temp = temp;
    int err = 0;
    if (earlier) {
        struct stat now{};
        if (::fstat(fd, &now) != 0) {
            err = errno;
        } else if ((now.st_uid != earlier->st_uid || now.st_gid != earlier->st_gid) &&
                   ::fchown(fd, earlier->st_uid, earlier->st_gid) != 0) {
            // Another user's file, or a group this user is not in.
            ::close(fd);
            ::unlink(r.temp.c_str());
            r.temp.clear();
            sameToUser = false;
            return 0;
        }
    }
    // After the owner: a change of owner clears the set-id bits.
    const mode_t mode = earlier ? earlier->st_mode & 07777 : 0644;
    if (err == 0 && ::fchmod(fd, mode) != 0)
        err = errno;
    if (err == 0)
        err = WriteWholeAndSync(fd, r.content);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    return err;
}

std::string folderOf(const std::string& target)
{
    const fs::path folder = fs::path(target).parent_path();
    return folder.empty() ? "." : folder.string();
}

// EINVAL: a folder that cannot be flushed, which is no failure.
int flushFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err == EINVAL ? 0 : err;
}

// The earlier bytes beside the file, readable by the saving user alone, where the
// folder takes a new file; a power cut while the file is written then leaves
// them on the disk. Without one the bytes in memory still serve a failure.
void writeSafetyCopy(Replacement& r)
{
    std::string name = r.target + ".earlier.XXXXXX";
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        return;
    r.safetyCopy = name;
    const int err = WriteWholeAndSync(fd, r.earlier);
    ::close(fd);
    if (err == 0 && flushFolder(folderOf(r.target)) == 0)
        return;
    ::unlink(name.c_str());
    r.safetyCopy.clear();
}

int openInPlace(Replacement& r)
{
    // Not blocking, should the file have become a pipe since it was looked at.
    r.fd = ::open(r.target.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (r.fd < 0)
        return errno;
    struct stat st{};
    if (::fstat(r.fd, &st) != 0)
        return errno;
    if (!S_ISREG(st.st_mode))
        return ENOTSUP;
    if (int err = ReadChunks(r.fd, [&](std::string_view chunk) {
            r.earlier.append(chunk);
            return true;
        }))
        return err;
    writeSafetyCopy(r);
    return 0;
}

int prepare(Replacement& r, const std::string& path)
{
    if (int err = resolveWriteTarget(path, r.target))
        return err;
    bool sameToUser = true;
    struct stat st{};
    if (::stat(r.target.c_str(), &st) != 0)
        return errno == ENOENT ? writeTemporary(r, nullptr, sameToUser) : errno;
    r.existed = true;
    if (S_ISDIR(st.st_mode))
        return writeTemporary(r, nullptr, sameToUser); // the rename over it fails, changing nothing
    if (!S_ISREG(st.st_mode))
        return ENOTSUP; // a pipe or a device would block or swallow the content
    // Writing in place would fail on a file the user has made read-only; so
    // does the replacement, even for a user whose rights would let a rename through.
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    if (::access(r.target.c_str(), W_OK) != 0)
        return errno;
    // A second name would keep the earlier content after a rename.
    if (st.st_nlink == 1) {
        if (int err = writeTemporary(r, &st, sameToUser))
            return err;
        if (sameToUser)
            return 0;
    }
    return openInPlace(r);
}

// A second name for target's earlier content, so that it can be put back
// after the rename over it. kept stays empty when there is no earlier file.
int keepEarlier(const std::string& target, std::string& kept)
{
    kept.clear();
    struct stat st{};
    if (::lstat(target.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (!S_ISREG(st.st_mode))
        return 0; // the rename over it fails, and nothing needs putting back
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target + ".XXXXXX";
        int fd = ::mkstemp(name.data());
        if (fd < 0)
            return errno;
        ::close(fd);
        ::unlink(name.c_str());
        if (::link(target.c_str(), name.c_str()) == 0) {
            kept = name;
            return 0;
        }
        if (errno == EEXIST)
            continue;
        // No hard links here: move the earlier file aside instead.
        if (::rename(target.c_str(), name.c_str()) == 0) {
            kept = name;
            return 0;
        }
        return errno == ENOENT ? 0 : errno;
    }
    return EEXIST;
}

// The earlier content back under target's name. A kept name that is a hard
// link of target itself is merely dropped (rename does nothing then); one
// that cannot be renamed back stays, as the only copy.
void putBack(const std::string& target, std::string& kept)
{
    if (!kept.empty() && ::rename(kept.c_str(), target.c_str()) == 0)
        ::unlink(kept.c_str());
    kept.clear();
}

int commit(Replacement& r, bool needWayBack)
{
    if (r.inPlace()) {
        const int err = overwrite(r.fd, r.content);
        if (err != 0)
            overwrite(r.fd, r.earlier);
        return err;
    }
    int err = needWayBack ? keepEarlier(r.target, r.kept) : 0;
    if (err == 0 && ::rename(r.temp.c_str(), r.target.c_str()) == 0) {
        r.temp.clear();
        return 0;
    }
    if (err == 0)
        err = errno;
    putBack(r.target, r.kept);
    return err;
}

void undo(Replacement& r)
{
    if (r.inPlace())
        overwrite(r.fd, r.earlier);
    else if (r.existed)
        putBack(r.target, r.kept);
    else
        ::unlink(r.target.c_str());
}

// A rename is on the disk only once its folder is.
int flushFolders(const std::vector<Replacement>& files)
{
    std::set<std::string> folders;
    for (const Replacement& r : files)
        if (!r.inPlace())
            folders.insert(folderOf(r.target));
    int result = 0;
    for (const std::string& folder : folders)
        if (int err = flushFolder(folder); err != 0 && result == 0)
            result = err;
    return result;
}

} // namespace

int ReadChunks(int fd, const std::function<bool(std::string_view)>& take)
{
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0 || !take(std::string_view(buf, static_cast<size_t>(n))))
            return 0;
    }
}

int WriteWholeAndSync(int fd, std::string_view content)
{
    if (int err = writeAll(fd, content))
        return err;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int ReplaceFileContent(const std::string& path, std::string_view content)
{
    size_t failed = 0;
    return ReplaceFilesTogether({{path, content}}, failed);
}

int ReplaceFilesTogether(const std::vector<FileReplacement>& files, size_t& failed)
{
    const size_t n = files.size();
    std::vector<Replacement> plans(n);
    for (size_t i = 0; i < n; ++i) {
        failed = i;
        plans[i].content = files[i].content;
        if (int err = prepare(plans[i], files[i].path))
            return err;
    }

    for (size_t i = 0; i < n; ++i) {
        failed = i;
        // The last file needs no way back for a rename: nothing fails after it.
        if (int err = commit(plans[i], i + 1 < n)) {
            for (size_t j = i; j-- > 0;)
                undo(plans[j]);
            flushFolders(plans);
            return err;
        }
    }
    for (Replacement& r : plans)
        if (!r.kept.empty())
            ::unlink(r.kept.c_str());
    failed = n ? n - 1 : 0;
    return flushFolders(plans);
}

} // namespace platform
