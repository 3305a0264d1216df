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

} // namespace

extern "C" ssize_t write(int fd, const void* data, size_t size)
{
    if (gArmed) {
        struct stat st{};
        if (::fstat(fd, &st) == 0 && st.st_dev == gDevice && st.st_ino == gInode) {
            if (gBudget == 0) {
                if (gError == testsupport::kKilledThere)
                    ::raise(SIGKILL);
                errno = gError;
                return -1;
            }
            if (size > gBudget)
                size = gBudget;
            const ssize_t n = ::syscall(SYS_write, fd, data, size);
            if (n > 0)
                gBudget -= static_cast<size_t>(n);
            return n;
        }
    }
    return ::syscall(SYS_write, fd, data, size);
}

namespace testsupport {

FailingDisk::FailingDisk(const std::string& path, size_t bytesBeforeFailing, int error)
{
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0)
        throw std::runtime_error("no file to fail: " + path);
    gDevice = st.st_dev;
    gInode = st.st_ino;
    gBudget = bytesBeforeFailing;
    gError = error;
    gArmed = true;
}

FailingDisk::~FailingDisk() { gArmed = false; }

} // namespace testsupport
