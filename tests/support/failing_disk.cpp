/*
 * Puts its own write, pwrite64, pwrite, ftruncate64, ftruncate and fsync in front of the
 * library's, each issuing the system call directly after checks on file-scope state. FailingDisk
 * arms a byte budget for one file that write spends; KillAtCall sets a countdown of these calls.
 * Each destructor disarms its part.
 */
#include "failing_disk.h"

#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

bool gArmed = false;
dev_t gDevice = 0;
ino_t gInode = 0;
size_t gBudget = 0; // bytes the file still takes
int gError = EIO;

int gCallsToKill = 0; // 0: no KillAtCall lives

void killIfDue()
{
    // Counts only while positive: with n = 3, the third call raises SIGKILL before its own system
    // call runs.
    if (gCallsToKill > 0 && --gCallsToKill == 0)
        ::raise(SIGKILL);
}

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    killIfDue();
    if (gArmed) {
        struct stat st{};
        // Matches by device and inode, so a descriptor on the file counts whatever name it was
        // opened under.
        if (::fstat(fd, &st) == 0 && st.st_dev == gDevice && st.st_ino == gInode) {
            if (gBudget == 0) {
                if (gError == testsupport::kKilledThere)
                    ::raise(SIGKILL);
                errno = gError;
                return -1;
            }
            // A write longer than what is left is shortened: with 10 bytes left, a 25-byte write
            // writes 10 and returns 10, and the next write fails.
            if (size > gBudget)
                size = gBudget;
            const ssize_t n = ::syscall(SYS_write, fd, data, size);
            // Only bytes actually written are taken from the budget; a failed call leaves it as it
            // was.
            if (n > 0)
                gBudget -= static_cast<size_t>(n);
            return n;
        }
    }
    return ::syscall(SYS_write, fd, data, size);
}

extern "C" ssize_t pwrite64(int fd, const void* data, size_t size, off64_t at)
{
    killIfDue();
    return ::syscall(SYS_pwrite64, fd, data, size, at);
}

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t at)
{
    return pwrite64(fd, data, size, at);
}

extern "C" int ftruncate64(int fd, off64_t length)
{
    killIfDue();
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

extern "C" int ftruncate(int fd, off_t length) { return ftruncate64(fd, length); }

extern "C" int fsync(int fd)
{
    killIfDue();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace testsupport {

FailingDisk::FailingDisk(const std::string& path, size_t bytesBeforeFailing, int error)
{
    struct stat st{};
    // The file must already exist, since its device and inode are taken here.
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("no file to fail: " + path);
    gDevice = st.st_dev;
    gInode = st.st_ino;
    gBudget = bytesBeforeFailing;
    gError = error;
    gArmed = true;
}

FailingDisk::~FailingDisk() { gArmed = false; }

KillAtCall::KillAtCall(int n) { gCallsToKill = n; }

KillAtCall::~KillAtCall() { gCallsToKill = 0; }

} // namespace testsupport
