/*
 * Builds the failure report and exit status of an early stop, and catches console events. A
 * RunFailure's constructor empties the thread's list of unwound frames. Each TraceFrame destroyed
 * by that unwinding appends its name, innermost first because inner frames die first.
 * takeUnwoundFrames hands the list over where the failure is caught. Signal handlers only store
 * the signal number, and checkConsoleEvent turns it into a ConsoleStop exception at a point where
 * throwing is allowed.
 */
#include "failure.h"

#include <csignal>
#include <exception>
#include <utility>

namespace vestrin {

namespace {
// Frames collect here while a failure unwinds; a new failure starts afresh.
thread_local std::vector<std::string> tUnwoundFrames;
// volatile sig_atomic_t is the type a signal handler may portably write.
volatile std::sig_atomic_t gPendingSignal = 0;

extern "C" void noteConsoleEvent(int sig) { gPendingSignal = sig; }
}  // namespace

const char* failureText(FailureCode code)
{
    switch (code) {
    case FailureCode::EndOfFile: return "end of file while a line was expected";
    case FailureCode::Conversion: return "field does not convert to a number";
    case FailureCode::OpenFailed: return "file cannot be opened";
    case FailureCode::ReadFailed: return "read error";
    case FailureCode::WriteFailed: return "write error";
    case FailureCode::IndexOutOfTable: return "index outside its table";
    case FailureCode::CountTooSmall: return "count below 1";
    case FailureCode::OutOfMemory: return "not enough memory";
    case FailureCode::SizeOverflow: return "array size overflows";
    }
    // Reached only for a value outside the enumerators, such as a cast integer.
    return "unknown error";
}

RunFailure::RunFailure(FailureCode c, int u, std::string p, std::int64_t l, std::string d)
    : code(c), unit(u), path(std::move(p)), line(l), detail(std::move(d))
{
    // The failure is built at the throw, before any frame unwinds, so the list then holds only
    // this failure's frames.
    tUnwoundFrames.clear();
}

std::string RunFailure::report() const
{
    std::string s = "Vestrin: severe error " + std::to_string(static_cast<int>(code)) + " (" +
                    failureText(code) + ")";
    if (unit != 0)
        s += ", unit " + std::to_string(unit);
    if (!path.empty())
        s += ", file " + path;
    if (line > 0)
        s += ", line " + std::to_string(line);
    if (!detail.empty())
        s += ": " + detail;
    s += '\n';
    for (const std::string& f : trace)
        s += "    in " + f + '\n';
    return s;
}

std::vector<std::string> takeUnwoundFrames()
{
    std::vector<std::string> frames;
    // The swap leaves the thread's list empty.
    frames.swap(tUnwoundFrames);
    return frames;
}

int ConsoleStop::exitStatus() const
{
    // Ctrl+C exits with 0; signals other than the three console events use the failure status 3.
    switch (signal) {
    case SIGINT: return 0;
    case SIGQUIT: return 1;
    case SIGHUP: return 2;
    default: return kFailureExitStatus;
    }
}

std::string ConsoleStop::message() const
{
    switch (signal) {
    case SIGINT: return "Vestrin: interrupted (Ctrl+C); files closed\n";
    case SIGQUIT: return "Vestrin: break (Ctrl+\\); files closed\n";
    case SIGHUP: return "Vestrin: console closed (hangup); files closed\n";
    default: return "Vestrin: stopped by signal " + std::to_string(signal) + "; files closed\n";
    }
}

TraceFrame::TraceFrame(const char* name) noexcept
    : name_(name), uncaught_(std::uncaught_exceptions())
{
}

TraceFrame::~TraceFrame()
{
    // Comparing counts records a frame only when a new exception unwinds through it, even if it
    // was built while another was already in flight.
    if (std::uncaught_exceptions() > uncaught_) {
        // Throwing here during unwinding would call std::terminate, so a name that cannot be
        // stored is dropped.
        try {
            tUnwoundFrames.emplace_back(name_);
        } catch (...) {
        }
    }
}

void installConsoleEventHandlers()
{
    for (int sig : {SIGINT, SIGQUIT, SIGHUP}) {
        struct sigaction old {};
        sigaction(sig, nullptr, &old);
        if (old.sa_handler == SIG_IGN)
            continue;  // started with the event ignored (nohup, background job)
        struct sigaction sa {};
        sa.sa_handler = noteConsoleEvent;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = 0;  // no restart: a wait at the prompt must end at once
        sigaction(sig, &sa, nullptr);
    }
    // A closed output pipe is reported as a write failure, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
}

int pendingConsoleEvent() { return gPendingSignal; }

// The pending signal is not cleared, so every later check throws again.
void checkConsoleEvent()
{
    if (gPendingSignal != 0)
        throw ConsoleStop{gPendingSignal};
}

void clearConsoleEventForTesting() { gPendingSignal = 0; }

}  // namespace vestrin
