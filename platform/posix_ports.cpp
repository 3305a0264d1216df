#include "posix_ports.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

namespace platform {

bool PosixFileProbe::exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

SharedLibraryEntry::SharedLibraryEntry(std::string libraryPath, std::string entry)
    : path_(std::move(libraryPath)), entryName_(std::move(entry))
{
}

SharedLibraryEntry::~SharedLibraryEntry()
{
    if (handle_)
        ::dlclose(handle_);
}

bool SharedLibraryEntry::call(const std::string& argument, std::string& error)
{
    if (!entry_) {
        if (!handle_) {
            handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = ::dlerror();
                error = why ? why : "the library could not be loaded";
                return false;
            }
        }
        ::dlerror();
        void* symbol = ::dlsym(handle_, entryName_.c_str());
        if (!symbol) {
            const char* why = ::dlerror();
            error = why ? why : "the entry " + entryName_ + " was not found";
            // Unloaded, so that a library put in its place is loaded afresh.
            ::dlclose(handle_);
            handle_ = nullptr;
            return false;
        }
        entry_ = reinterpret_cast<Entry>(symbol);
    }
    // The callee gets a copy of its own; what it does to it does not come back.
    std::vector<char> copy(argument.begin(), argument.end());
    copy.push_back('\0');
    entry_(copy.data());
    return true;
}

} // namespace platform
