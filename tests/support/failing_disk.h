// A failing region of the disk under one file: while a FailingDisk lives,
// the writes to that file take the first bytes of its budget and then every
// write to it fails with error (EIO by default, as a bad sector gives). A test program that links
// failing_disk.cpp puts its own write() in front of the system's for this.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace testsupport {

class FailingDisk {
public:
    FailingDisk(const std::string& path, size_t bytesBeforeFailing, int error = EIO);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

} // namespace testsupport
