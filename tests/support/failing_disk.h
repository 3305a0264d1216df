// A failing region of the disk under one file: while a FailingDisk lives,
// the writes to that file take the first bytes of its budget and then every
// write to it fails with error (EIO by default, as a bad sector gives). A test
// program that links failing_disk.cpp puts its own write(), pwrite64(),
// ftruncate() and fsync() in front of the system's for this and for
// KillAtCall.
#pragma once

#include <cerrno>
#include <cstddef>
#include <string>
#include <sys/types.h>

namespace testsupport {

// As a FailingDisk's error: the process is killed at the first write beyond
// the budget, as a kill or a power cut may come in the middle of a save.
inline constexpr int kKilledThere = -1;

class FailingDisk {
public:
    FailingDisk(const std::string& path, size_t bytesBeforeFailing, int error = EIO);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;
};

// While a KillAtCall lives, the process is killed at its n-th call (from 1)
// of write, pwrite64, ftruncate or fsync, on any file, before the call takes
// effect: a kill or a power cut at any step of a save.
class KillAtCall {
public:
    explicit KillAtCall(int n);
    ~KillAtCall();
    KillAtCall(const KillAtCall&) = delete;
    KillAtCall& operator=(const KillAtCall&) = delete;
};

} // namespace testsupport
