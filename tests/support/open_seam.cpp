/*
 * Puts its own open in front of the library's so that a test can run a step once, just before the
 * first open whose path and flags match; the open then proceeds as a direct openat system call.
 */
#include "open_seam.h"

#include <cerrno>
#include <cstdarg>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testsupport {

namespace {

struct Seam {
    OpenSeam::Match match;
    std::function<void()> step;
    bool ran = false;
};

Seam* gSeam = nullptr;

void beforeOpen(const char* path, int flags)
{
    if (!gSeam || gSeam->ran || !gSeam->match(path, flags))
        return;
    gSeam->ran = true; // first, so that the step's own opens go through
    // errno is saved and restored so the step leaves no trace on what open's caller sees.
    const int err = errno;
    gSeam->step();
    errno = err;
}

} // namespace

OpenSeam::OpenSeam(Match match, std::function<void()> step)
{
    gSeam = new Seam{std::move(match), std::move(step)};
}

OpenSeam::~OpenSeam()
{
    delete gSeam;
    gSeam = nullptr;
}

bool OpenSeam::ran() const { return gSeam && gSeam->ran; }

} // namespace testsupport

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    // The mode argument is read only when these flags say one was passed.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list args;
        va_start(args, flags);
        mode = va_arg(args, mode_t);
        va_end(args);
    }
    testsupport::beforeOpen(path, flags);
    return static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
