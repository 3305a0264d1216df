/*
 * Production bindings for the outside-program ports: a stat-based file test, a detached Qt process
 * starter, and a mesh generator loaded with dlopen that keeps its handle and entry between calls.
 * RunMeshGenerator passes the job path through PadJobPath and reports a failed call in a critical
 * message box.
 */
#include "outside_programs.h"

#include "mesh_driver.h"

#include <QProcess>
#include <QString>

#include <dlfcn.h>
#include <sys/stat.h>

#include <vector>

namespace outside {

bool PosixFileProbe::exists(const std::string& path)
{
    struct stat st {};
    // Any path that stat succeeds on counts, whatever kind of file it is.
    return ::stat(path.c_str(), &st) == 0;
}

bool QtProcessStarter::startDetached(const std::string& program, std::string& error)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program));
    // On failure the reason comes from QProcess's error string.
    if (process.startDetached())
        return true;
    error = process.errorString().toStdString();
    return false;
}

SharedLibraryMeshGenerator::SharedLibraryMeshGenerator(std::string libraryPath, std::string entry)
    : path_(std::move(libraryPath)), entryName_(std::move(entry))
{
}

SharedLibraryMeshGenerator::~SharedLibraryMeshGenerator()
{
    if (handle_)
        ::dlclose(handle_);
}

bool SharedLibraryMeshGenerator::call(const std::string& argument, std::string& error)
{
    // Once the entry is resolved, later calls skip loading and lookup entirely.
    if (!entry_) {
        if (!handle_) {
            // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather
            // than mid-call; RTLD_LOCAL keeps the library's symbols out of later lookups.
            handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle_) {
                const char* why = ::dlerror();
                error = why ? why : "the library could not be loaded";
                return false;
            }
        }
        ::dlerror();
        // The dlerror call just before this clears any stale error, so the one read after dlsym
        // belongs to this lookup.
        void* symbol = ::dlsym(handle_, entryName_.c_str());
        if (!symbol) {
            const char* why = ::dlerror();
            // The + binds before ?:, so the whole entry message is the fallback when dlsym returns
            // null without reporting an error.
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
    // The terminator is appended because the entry takes a NUL-terminated string.
    copy.push_back('\0');
    entry_(copy.data());
    return true;
}

} // namespace outside

namespace modAutoMesh {

bool RunMeshGenerator(const std::string& jobPath, outside::MeshGenerator& generator,
                      platform::MessageBoxPort& box)
{
    std::string error;
    if (generator.call(PadJobPath(jobPath), error))
        return true;
    // The message uses \r\n line breaks and an empty title.
    box.show("The mesh generator could not be called:\r\n" + error +
                 "\r\n\r\nThe solver input deck will not be written.",
             platform::MsgButtons::OK, platform::MsgIcon::Critical, "");
    return false;
}

} // namespace modAutoMesh
