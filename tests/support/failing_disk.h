// A failing region of the disk under one file: while a FailingDisk lives,
// the writes to that file take the first bytes of its budget and then every
// write to it fails with EIO, as a bad sector does. A test program that links
// failing_disk.cpp puts its own write() in front of the system's for this.
#pragma once

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace testsupport {

class FailingDisk {
public:
    FailingDisk(const std::string& path, size_t bytesBeforeFailing);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

} // namespace testsupport
