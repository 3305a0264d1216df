#include "file_replace.h"

#include "link_rule.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

std::string folderOf(const std::string& target)
{
    const fs::path folder = fs::path(target).parent_path();
    return folder.empty() ? "." : folder.string();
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

// ---- Extended attributes ---------------------------------------------------

using Attributes = std::map<std::string, std::string>;

// Fills buf by call(data, size), growing it while the attribute or the list
// grows between the two calls. Returns 0 or the errno value.
template <class Call> int readSized(std::string& buf, Call call)
{
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return errno;
        buf.assign(static_cast<size_t>(size), '\0');
        const ssize_t n = call(buf.data(), buf.size());
        if (n >= 0) {
            buf.resize(static_cast<size_t>(n));
            return 0;
        }
        if (errno != ERANGE)
            return errno;
    }
}

// Every attribute that list and get give; a file system without attributes
// has none.
template <class List, class Get> int readAttributes(Attributes& out, List list, Get get)
{
    out.clear();
    std::string names;
    if (int err = readSized(names, list))
        return err == ENOTSUP ? 0 : err;
    for (size_t at = 0; at < names.size();) {
        size_t end = names.find('\0', at);
        if (end == std::string::npos)
            end = names.size();
        const std::string name = names.substr(at, end - at);
        at = end + 1;
        std::string value;
        const int err = readSized(value, [&](char* data, size_t size) { return get(name, data, size); });
        if (err == ENODATA)
            continue; // removed meanwhile
        if (err != 0)
            return err;
        out.emplace(name, std::move(value));
    }
    return 0;
}

int attributesAt(const std::string& path, Attributes& out)
{
    return readAttributes(
        out, [&](char* data, size_t size) { return ::listxattr(path.c_str(), data, size); },
        [&](const std::string& name, char* data, size_t size) {
            return ::getxattr(path.c_str(), name.c_str(), data, size);
        });
}

// A descriptor opened with O_PATH, which looks at a file without the right to
// read it, takes no f*xattr call: its attributes are read through the
// descriptor's own name in /proc, which is that file whatever its name is now.
int attributesOf(int fd, Attributes& out)
{
    const int err = readAttributes(
        out, [&](char* data, size_t size) { return ::flistxattr(fd, data, size); },
        [&](const std::string& name, char* data, size_t size) {
            return ::fgetxattr(fd, name.c_str(), data, size);
        });
    if (err != EBADF)
        return err;
    return attributesAt("/proc/self/fd/" + std::to_string(fd), out);
}

// ---- One file's replacement -------------------------------------------------

// How one file is replaced, decided before any file changes: by renaming
// temp over target, or by writing the open file fd in place.
struct Replacement {
    std::string target;  // the name its links lead to, never a link
    std::string_view content;
    bool existed = false;
    struct stat looked{}; // what stood at target when the save looked at it, where existed
    std::string temp;    // the new content, complete, until it is renamed
    std::string kept;    // a second name of the earlier file while it can be put back
    int fd = -1;         // in place: the file, open for reading and writing
    std::string earlier; // in place: the bytes to put back on a failure
    std::string safetyCopy; // in place: the same bytes on the disk, made before the first write

    Replacement() = default;
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    ~Replacement()
    {
        if (fd >= 0)
            ::close(fd);
        dropTemporary();
        if (!safetyCopy.empty())
            ::unlink(safetyCopy.c_str());
    }
    bool inPlace() const { return fd >= 0; }
    void dropTemporary()
    {
        if (!temp.empty())
            ::unlink(temp.c_str());
        temp.clear();
    }
};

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

// A file mounted over its name (one file bound into a container, say) takes
// no rename, though it can be written.
bool isMountPoint(const std::string& target, const struct stat& st)
{
    struct statx sx{};
    if (::statx(AT_FDCWD, target.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &sx) == 0 &&
        (sx.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0)
        return (sx.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
    struct stat folder{};
    return ::stat(folderOf(target).c_str(), &folder) == 0 && folder.st_dev != st.st_dev;
}

// Gives the new file the earlier file's owner, group, mode and attributes;
// false where the system does not let it take every one of them. The
// attributes come before the mode: until the access list is on it, the new
// file is its maker's alone, as the mode's group bits without the list may
// grant more than the list does.
bool takeLookOf(int earlierFd, const struct stat& earlier, int fd)
{
    struct stat now{};
    if (::fstat(fd, &now) != 0)
        return false;
    if ((now.st_uid != earlier.st_uid || now.st_gid != earlier.st_gid) &&
        ::fchown(fd, earlier.st_uid, earlier.st_gid) != 0)
        return false; // another user's file, or a group this user is not in
    if (!TakeAttributes(earlierFd, fd))
        return false;
    // After the owner and the content, both of which clear the set-id bits.
    if (::fchmod(fd, earlier.st_mode & 07777) != 0)
        return false;
    return ::fstat(fd, &now) == 0 && now.st_uid == earlier.st_uid && now.st_gid == earlier.st_gid &&
           (now.st_mode & 07777) == (earlier.st_mode & 07777);
}

// size random bytes at out, or false with errno set. A read that a signal
// cut short is tried again; one that gives fewer bytes fails with an errno
// of its own, so that no earlier step's errno is reported in its place.
bool randomBytes(unsigned char* out, size_t size)
{
    for (;;) {
        const ssize_t n = ::getrandom(out, size, 0);
        if (n == static_cast<ssize_t>(size))
            return true;
        if (n < 0 && errno == EINTR)
            continue;
        if (n >= 0)
            errno = ENODATA;
        return false;
    }
}

// A fresh file beside target, named target + "." + six random characters.
// Beside an earlier file it is made by mkstemp, readable by the saver alone
// until it takes that file's look. A new file is made as any program makes
// one, so that the umask, or the folder's default access list, sets its mode;
// the umask cannot be read without changing it for every thread. Returns the
// descriptor, or -1 with errno set.
int createTemporary(const std::string& target, bool besideEarlier, std::string& name)
{
    if (besideEarlier) {
        name = target + ".XXXXXX";
        return ::mkstemp(name.data());
    }
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        unsigned char random[6];
        if (!randomBytes(random, sizeof random))
            return -1;
        name = target + ".";
        for (unsigned char byte : random)
            name += kChars[byte % (sizeof kChars - 1)];
        const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file the save looked at, opened with flags: EACCES, with nothing open,
// where its name has become a link or another file since, so that no other
// file is written or lends its look; ENOTSUP, as for any, where it has become
// a pipe or a device.
int openLookedAt(const Replacement& r, int flags, int& fd)
{
    fd = ::open(r.target.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP ? EACCES : errno;
    struct stat st{};
    int err = ::fstat(fd, &st) != 0 ? errno : 0;
    if (err == 0 && !S_ISREG(st.st_mode))
        err = S_ISLNK(st.st_mode) ? EACCES : ENOTSUP; // with O_PATH a link is opened itself
    else if (err == 0 && (st.st_dev != r.looked.st_dev || st.st_ino != r.looked.st_ino))
        err = EACCES;
    if (err != 0) {
        ::close(fd);
        fd = -1;
    }
    return err;
}

// The content complete and on the disk under a fresh name beside the target,
// looking to the user as the earlier file did, where there is one. sameToUser
// turns false, with nothing left behind, where the folder takes no new file
// or the new file cannot look the same: the file is then written in place.
int writeTemporary(Replacement& r, bool& sameToUser)
{
    sameToUser = true;
    // The earlier file lends its look through a descriptor, never by its name.
    int earlierFd = -1;
    if (r.existed && S_ISREG(r.looked.st_mode))
        if (int err = openLookedAt(r, O_PATH, earlierFd))
            return err;
    const bool besideEarlier = earlierFd >= 0;
    std::string temp;
    int fd = createTemporary(r.target, besideEarlier, temp);
    if (fd < 0) {
        const int err = errno;
        if (besideEarlier)
            ::close(earlierFd);
        if (besideEarlier && (err == EACCES || err == EPERM || err == EROFS)) {
            sameToUser = false;
            return 0;
        }
        return err;
    }
    r.temp = temp;
    int err = writeAll(fd, r.content);
    if (err == 0 && besideEarlier)
        sameToUser = takeLookOf(earlierFd, r.looked, fd);
    if (besideEarlier)
        ::close(earlierFd);
    if (err == 0 && sameToUser && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (!sameToUser)
        r.dropTemporary();
    return err;
}

// A new file made from pattern (ending in XXXXXX), readable by the saving
// user alone, holding bytes on the disk, its name flushed too; made is its
// name. Returns 0 or the errno value, leaving nothing behind then.
int writeCopy(std::string pattern, std::string_view bytes, std::string& made)
{
    int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return errno;
    int err = WriteWholeAndSync(fd, bytes);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err == 0)
        err = flushFolder(folderOf(pattern));
    if (err != 0) {
        ::unlink(pattern.c_str());
        return err;
    }
    made = pattern;
    return 0;
}

// Where the earlier bytes of a file written in place may wait, in the order
// they are tried: beside the file, then /var/tmp, which the system keeps
// across a restart, then the temporary folder (TMPDIR, else the system's),
// which may be held in memory only.
std::vector<std::string> safetyCopyFolders(const std::string& target)
{
    std::vector<std::string> folders = {folderOf(target), "/var/tmp"};
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp)
        folders.emplace_back(tmp);
    folders.emplace_back(P_tmpdir);
    return folders;
}

// The earlier bytes on the disk before the file is written, so that a kill
// then loses nothing, nor a power cut where the copy is on a disk that
// outlives one. Where no folder takes the copy, the errno value says why: a
// full disk where one was full, as room can be made there; else what the
// last folder said.
int writeSafetyCopy(Replacement& r)
{
    const std::string name = fs::path(r.target).filename().string() + ".earlier.XXXXXX";
    int result = 0;
    std::set<fs::path> tried;
    for (const std::string& folder : safetyCopyFolders(r.target)) {
        std::error_code ec;
        const fs::path where = fs::absolute(folder, ec).lexically_normal(); // the box names it
        if (!ec && !tried.insert(where).second)
            continue;
        // A folder without a full name counts as one that took no copy, so
        // that a save without one always fails.
        const int err = ec ? ec.value() : writeCopy((where / name).string(), r.earlier, r.safetyCopy);
        if (err == 0)
            return 0;
        if (result != ENOSPC && result != EDQUOT)
            result = err;
    }
    return result;
}

int openInPlace(Replacement& r)
{
    // Not blocking, should a pipe have been put at the name meanwhile.
    if (int err = openLookedAt(r, O_RDWR | O_NONBLOCK, r.fd))
        return err;
    if (int err = ReadChunks(r.fd, [&](std::string_view chunk) {
            r.earlier.append(chunk);
            return true;
        }))
        return err;
    return writeSafetyCopy(r);
}

// Where writing the earlier bytes back fails as well, the file holds neither
// content whole: their copy stays, and kept names it.
void restoreInPlace(Replacement& r, std::vector<KeptEarlier>* kept)
{
    if (overwrite(r.fd, r.earlier) == 0)
        return;
    if (kept)
        kept->push_back({r.target, r.safetyCopy});
    r.safetyCopy.clear();
}

// r.target and what stood there looked at already.
int prepare(Replacement& r)
{
    bool sameToUser = true;
    const struct stat& st = r.looked;
    if (!r.existed || S_ISDIR(st.st_mode))
        return writeTemporary(r, sameToUser); // over a folder the rename fails, changing nothing
    if (!S_ISREG(st.st_mode))
        return ENOTSUP; // a pipe or a device would block or swallow the content
    // Writing in place would fail on a file the user has made read-only; so
    // does the replacement, even for a user whose rights would let a rename through.
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    if (::access(r.target.c_str(), W_OK) != 0)
        return errno;
    // A second name would keep the earlier content after a rename.
    if (st.st_nlink == 1 && !isMountPoint(r.target, st)) {
        if (int err = writeTemporary(r, sameToUser))
            return err;
        if (sameToUser)
            return 0;
    }
    return openInPlace(r);
}

// Whether target's name still holds what the save looked at there: the
// same file, or nothing. EACCES where it does not, so that the rename takes
// the place of no other file.
int stillAsLooked(const Replacement& r)
{
    struct stat st{};
    if (::lstat(r.target.c_str(), &st) != 0)
        return errno != ENOENT ? errno : r.existed ? EACCES : 0;
    return r.existed && st.st_dev == r.looked.st_dev && st.st_ino == r.looked.st_ino ? 0 : EACCES;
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
// that cannot be renamed back stays, as the only copy, and kept names it.
void putBack(const std::string& target, std::string& keptName, std::vector<KeptEarlier>* kept)
{
    if (keptName.empty())
        return;
    if (::rename(keptName.c_str(), target.c_str()) == 0)
        ::unlink(keptName.c_str());
    else if (kept)
        kept->push_back({target, keptName});
    keptName.clear();
}

int renameOver(Replacement& r, bool needWayBack, std::vector<KeptEarlier>* kept)
{
    if (int err = stillAsLooked(r))
        return err;
    int err = needWayBack ? keepEarlier(r.target, r.kept) : 0;
    if (err == 0 && ::rename(r.temp.c_str(), r.target.c_str()) == 0) {
        r.temp.clear();
        return 0;
    }
    if (err == 0)
        err = errno;
    putBack(r.target, r.kept, kept);
    return err;
}

int commit(Replacement& r, bool needWayBack, std::vector<KeptEarlier>* kept)
{
    if (!r.inPlace()) {
        const int err = renameOver(r, needWayBack, kept);
        // A mount point that was not told apart as one: write it in place.
        if (!r.existed || (err != EBUSY && err != EXDEV))
            return err;
        r.dropTemporary();
        if (int openErr = openInPlace(r))
            return openErr;
    }
    const int err = overwrite(r.fd, r.content);
    if (err != 0)
        restoreInPlace(r, kept);
    return err;
}

void undo(Replacement& r, std::vector<KeptEarlier>* kept)
{
    if (r.inPlace())
        restoreInPlace(r, kept);
    else if (r.existed)
        putBack(r.target, r.kept, kept);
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

bool TakeAttributes(int from, int to)
{
    Attributes wanted, held;
    if (attributesOf(from, wanted) != 0 || attributesOf(to, held) != 0)
        return false;
    for (const auto& [name, value] : wanted) {
        const auto it = held.find(name);
        if (it == held.end() || it->second != value)
            ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0);
    }
    for (const auto& [name, value] : held)
        if (wanted.find(name) == wanted.end())
            ::fremovexattr(to, name.c_str());
    return attributesOf(to, held) == 0 && held == wanted;
}

std::string KeptEarlierText(const std::vector<KeptEarlier>& kept)
{
    std::string text;
    for (const KeptEarlier& k : kept) {
        text += "\r\n\r\nThe earlier content of\r\n" + k.file + "\r\nis kept in\r\n" + k.copy + ".";
    }
    return text;
}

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

int ReplaceFileContent(const std::string& path, std::string_view content,
                       std::vector<KeptEarlier>* kept)
{
    size_t failed = 0;
    return ReplaceFilesTogether({{path, content}}, failed, kept);
}

int ReplaceFilesTogether(const std::vector<FileReplacement>& files, size_t& failed,
                         std::vector<KeptEarlier>* kept)
{
    const size_t n = files.size();
    std::vector<Replacement> plans(n);
    // Every link is judged before any file is made, so that a refused one
    // leaves nothing anywhere.
    for (size_t i = 0; i < n; ++i) {
        failed = i;
        plans[i].content = files[i].content;
        ReachedName reached;
        if (int err = ReachName(files[i].path, reached))
            return err;
        plans[i].target = reached.path;
        plans[i].existed = reached.exists;
        plans[i].looked = reached.st;
    }
    for (size_t i = 0; i < n; ++i) {
        failed = i;
        if (int err = prepare(plans[i]))
            return err;
    }

    for (size_t i = 0; i < n; ++i) {
        failed = i;
        // The last file needs no way back for a rename: nothing fails after it.
        if (int err = commit(plans[i], i + 1 < n, kept)) {
            for (size_t j = i; j-- > 0;)
                undo(plans[j], kept);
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
