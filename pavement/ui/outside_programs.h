// The two outside programs: the mesh generator library and the solver, with
// the file test that Run Analysis waits on. Qt/POSIX implementations for the
// program, recording doubles for the tests.
#pragma once

#include "ports.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace outside {

// Names in the program folder.
inline constexpr std::string_view kMeshGeneratorLibrary = "libtolmec3.so";
inline constexpr std::string_view kMeshGeneratorEntry = "TOLMECMAIN";
inline constexpr std::string_view kSolverProgram = "Korvel";
inline constexpr std::string_view kSolverDeck = "korvelin";

class FileProbe {
public:
    virtual ~FileProbe() = default;
    virtual bool exists(const std::string& path) = 0;
};

// Starts a program as a separate process, no arguments, not waited for; the
// working directory is inherited.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // False, with the reason in error, when the program could not be started.
    virtual bool startDetached(const std::string& program, std::string& error) = 0;
};

// The mesh generator's entry, called with the padded job path. Returns only
// when the generator has finished.
class MeshGenerator {
public:
    virtual ~MeshGenerator() = default;
    // False, with the reason in error, when the entry could not be reached.
    virtual bool call(const std::string& argument, std::string& error) = 0;
};

class PosixFileProbe : public FileProbe {
public:
    bool exists(const std::string& path) override;
};

class QtProcessStarter : public ProcessStarter {
public:
    bool startDetached(const std::string& program, std::string& error) override;
};

// Loads the library at its first call, by its full path (never through the
// search path, so no other library of that name can be picked up), and keeps
// it loaded. A call that could not reach the entry keeps nothing, so the next
// call tries the file afresh. The entry takes one NUL-terminated 8-bit string.
class SharedLibraryMeshGenerator : public MeshGenerator {
public:
    explicit SharedLibraryMeshGenerator(std::string libraryPath,
                                        std::string entry = std::string(kMeshGeneratorEntry));
    ~SharedLibraryMeshGenerator() override;
    SharedLibraryMeshGenerator(const SharedLibraryMeshGenerator&) = delete;
    SharedLibraryMeshGenerator& operator=(const SharedLibraryMeshGenerator&) = delete;

    bool call(const std::string& argument, std::string& error) override;
    const std::string& libraryPath() const { return path_; }

private:
    using Entry = void (*)(const char*);
    std::string path_;
    std::string entryName_;
    void* handle_ = nullptr;
    Entry entry_ = nullptr;
};

// ---- test doubles ----

// Answers "missing" for the first missingAnswers questions, then "present".
class ScriptedFileProbe : public FileProbe {
public:
    int missingAnswers = 0;
    std::vector<std::string> asked;
    bool exists(const std::string& path) override
    {
        asked.push_back(path);
        if (missingAnswers > 0) {
            --missingAnswers;
            return false;
        }
        return true;
    }
};

class RecordingProcessStarter : public ProcessStarter {
public:
    std::vector<std::string> started;
    std::string failWith; // non-empty: refuse with this reason
    bool startDetached(const std::string& program, std::string& error) override
    {
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        started.push_back(program);
        return true;
    }
};

class RecordingMeshGenerator : public MeshGenerator {
public:
    std::vector<std::string> arguments;
    std::string failWith;
    std::function<void(const std::string&)> effect; // what the generator does
    bool call(const std::string& argument, std::string& error) override
    {
        if (!failWith.empty()) {
            error = failWith;
            return false;
        }
        arguments.push_back(argument);
        if (effect)
            effect(argument);
        return true;
    }
};

// An event pump that runs a hook on every pass (a user acting during a wait).
class HookedEventPump : public platform::EventPump {
public:
    int calls = 0;
    std::function<void(int call)> onPass;
    void processEvents() override
    {
        ++calls;
        if (onPass)
            onPass(calls);
    }
};

} // namespace outside

namespace modAutoMesh {

// Pads the job path with "#" to the generator's 72 characters and calls its
// entry. A generator that cannot be reached is reported in a message box and
// gives false.
bool RunMeshGenerator(const std::string& jobPath, outside::MeshGenerator& generator,
                      platform::MessageBoxPort& box);

} // namespace modAutoMesh
