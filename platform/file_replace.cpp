#include "file_replace.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The file that writing path in place would change: path itself, or the file
// its chain of symbolic links ends at (which need not exist yet). Returns 0 or
// the errno value; ELOOP for a chain that does not end.
int resolveWriteTarget(const std::string& path, std::string& target)
{
    namespace fs = std::filesystem;
    fs::path p = path;
    for (int hop = 0; hop < 40; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) {
            target = p.string();
            return 0;
        }
        const fs::path next = fs::read_symlink(p, ec);
        if (ec)
            return ec.value();
        p = next.is_absolute() ? next : p.parent_path() / next;
    }
    return ELOOP;
}

// Writing in place would fail on a file the user has made read-only; so does
// the replacement, even for a user whose rights would let a rename through.
int refuseReadOnly(const std::string& target)
{
    struct stat st{};
    if (::stat(target.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
        return 0;
    if ((st.st_mode & 0222) == 0)
        return EACCES;
    return ::access(target.c_str(), W_OK) == 0 ? 0 : errno;
}

// The content complete and on the disk under a fresh name beside target.
int writeTemporary(const std::string& target, std::string_view content, std::string& temp)
{
    temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        temp.clear();
        return errno;
    }
    struct stat old{};
    mode_t mode = 0644;
    if (::stat(target.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
    if (err == 0)
        err = WriteWholeAndSync(fd, content);
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        temp.clear();
    }
    return err;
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
void putBack(const std::string& target, const std::string& kept)
{
    if (!kept.empty() && ::rename(kept.c_str(), target.c_str()) == 0)
        ::unlink(kept.c_str());
}

} // namespace

int WriteWholeAndSync(int fd, std::string_view content)
{
    size_t done = 0;
    while (done < content.size()) {
        ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno != EINTR)
                return errno;
            continue;
        }
        done += static_cast<size_t>(n);
    }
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
    std::vector<std::string> targets(n), temps(n), kept(n);
    auto removeTemporaries = [&] {
        for (const std::string& t : temps)
            if (!t.empty())
                ::unlink(t.c_str());
    };

    for (size_t i = 0; i < n; ++i) {
        failed = i;
        int err = resolveWriteTarget(files[i].path, targets[i]);
        if (err == 0)
            err = refuseReadOnly(targets[i]);
        if (err == 0)
            err = writeTemporary(targets[i], files[i].content, temps[i]);
        if (err != 0) {
            removeTemporaries();
            return err;
        }
    }

    for (size_t i = 0; i < n; ++i) {
        failed = i;
        // The last rename needs no way back: nothing fails after it.
        int err = i + 1 < n ? keepEarlier(targets[i], kept[i]) : 0;
        if (err == 0 && ::rename(temps[i].c_str(), targets[i].c_str()) == 0) {
            temps[i].clear();
            continue;
        }
        if (err == 0)
            err = errno;
        // Put back what the renames before this one replaced, last first.
        putBack(targets[i], kept[i]);
        for (size_t j = i; j-- > 0;) {
            if (!kept[j].empty())
                putBack(targets[j], kept[j]);
            else
                ::unlink(targets[j].c_str());
        }
        removeTemporaries();
        return err;
    }
    for (const std::string& k : kept)
        if (!k.empty())
            ::unlink(k.c_str());
    return 0;
}

} // namespace platform
