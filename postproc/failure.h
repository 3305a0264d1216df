// The one way the post-processor stops early: a failure report on standard error,
// all files closed with what was written, a non-zero status. Console events
// (Ctrl+C, break, hangup) stop the run the same way with their own status.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vestrin {

// Error numbers of the failure report.
enum class FailureCode : int {
    EndOfFile = 1,
    Conversion = 2,
    OpenFailed = 3,
    ReadFailed = 4,
    WriteFailed = 5,
    IndexOutOfTable = 6,
    CountTooSmall = 7,
    OutOfMemory = 8,
    SizeOverflow = 9,
};

const char* failureText(FailureCode code);

// Exit status of a run that ended with a failure report (1 and 2 belong to
// the break and hangup events).
constexpr int kFailureExitStatus = 3;

struct RunFailure {
    FailureCode code;
    int unit = 0;               // 0: no file involved
    std::string path;           // full path of the file, or a console stream name
    std::int64_t line = 0;      // line of the file involved, 0 when none
    std::string detail;         // what exactly went wrong
    std::vector<std::string> trace;  // innermost procedure first

    RunFailure(FailureCode c, int u, std::string p, std::int64_t l, std::string d);
    // The report as written to standard error: one line, then the traceback.
    std::string report() const;
};

// The procedures a failure has unwound through since it was raised, innermost
// first; called where the failure is caught.
std::vector<std::string> takeUnwoundFrames();

// Ctrl+C, break or hangup seen while running.
struct ConsoleStop {
    int signal;
    int exitStatus() const;
    std::string message() const;
};

// Records the procedure in the traceback of a failure that passes through it.
class TraceFrame {
public:
    explicit TraceFrame(const char* name) noexcept;
    ~TraceFrame();
    TraceFrame(const TraceFrame&) = delete;
    TraceFrame& operator=(const TraceFrame&) = delete;
private:
    const char* name_;
    int uncaught_;
};

// Console events: the handlers only note the event; the run notices it at its
// next line read or write, or at once while it waits at the prompt or for the
// console to take its output.
void installConsoleEventHandlers();
int pendingConsoleEvent();              // 0 when none
void checkConsoleEvent();               // throws ConsoleStop when one is pending
void clearConsoleEventForTesting();

}  // namespace vestrin
