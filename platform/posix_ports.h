// POSIX implementations of the ports that need no window system.
#pragma once

#include "ports.h"

#include <string>

namespace platform {

class PosixFileProbe : public FileProbe {
public:
    bool exists(const std::string& path) override;
};

// Loads the library at its first call, by its full path (never through the
// search path, so no other library of that name can be picked up), and keeps
// it loaded. A call that could not reach the entry keeps nothing, so the next
// call tries the file afresh.
class SharedLibraryEntry : public LibraryEntry {
public:
    SharedLibraryEntry(std::string libraryPath, std::string entry);
    ~SharedLibraryEntry() override;
    SharedLibraryEntry(const SharedLibraryEntry&) = delete;
    SharedLibraryEntry& operator=(const SharedLibraryEntry&) = delete;

    bool call(const std::string& argument, std::string& error) override;
    const std::string& libraryPath() const { return path_; }

private:
    using Entry = void (*)(const char*);
    std::string path_;
    std::string entryName_;
    void* handle_ = nullptr;
    Entry entry_ = nullptr;
};

} // namespace platform
