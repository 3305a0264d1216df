#include "fields.h"
#include "other_user.h"
#include "run.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vestrin {
namespace {

using solver_printout::PrintoutModel;
using testing::ReadFile;
using testing::runIn;
using testing::runPrintout;
using testing::ScratchDir;
using testing::SplitCrLf;
using testing::writeFile;

std::string expectedDialogue()
{
    return " *****************   Vestrin 1.5  ********************\n"
           " *                                                    *\n"
           " *    Korvel Finite Element Post-Processing Program   *\n"
           " *                                                    *\n"
           " *                                                    *\n"
           " * -------------------------------------------------- *\n"
           " *                                                    *\n"
           " * Input file:                    (Created by Korvel) *\n"
           " *              kvlhsp                                *\n"
           " *                                                    *\n"
           " * Output file:                   (Read by Tecplot)   *\n"
           " *              model_load.dat                        *\n"
           " *              model_stress_i.dat                    *\n"
           " *              where i is the time step number       *\n"
           " *                                                    *\n"
           " ******************************************************\n"
           " Please waiting ... \n"
           "\n"
           " Input the scale factor of presented deformation =\n";
}

// Two slabs side by side (two regions) with one spring across the gap and a
// step of results.
PrintoutModel twoSlabModel(int steps = 1)
{
    PrintoutModel m;
    solver_printout::appendBlock(m, 2, 2, 1, 0, 0, 0, 150, 150, 14);
    solver_printout::appendBlock(m, 2, 2, 1, 300.02, 0, 0, 150, 150, 14);
    m.discrete = true;
    m.springMaterialDirections = {3};
    m.springs = {{3, 19, 1}};
    m.loads = {{5, 3, 1, -25000.0}};
    m.steps = steps;
    m.nodalResult = [](int s, int n) { return std::array<double, 4>{0.001 * n, 0.0, -0.002 * s, 70.0}; };
    m.stress = [](int s, int e, int p) {
        std::array<double, 7> v{};
        for (int c = 0; c < 7; ++c)
            v[std::size_t(c)] = 10.0 * s + e + p + c;
        return v;
    };
    return m;
}

TEST(Banner, TitleLineAndBoxLines)
{
    const auto& lines = bannerLines();
    ASSERT_EQ(lines.size(), 16u);
    // 17 stars, 3 blanks, name and version, 2 blanks, 20 stars.
    EXPECT_EQ(lines[0], std::string(17, '*') + "   Vestrin 1.5  " + std::string(20, '*'));
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 54u) << lines[i];
}

TEST(Run, DialogueAndFilesOfASuccessfulRun)
{
    ScratchDir dir;
    const testing::RunResult r = runPrintout(dir, twoSlabModel(2), {"2"});
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(r.console, expectedDialogue());
    EXPECT_EQ(r.errors, "");
    const auto model = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // 5 header lines, two zones of all 36 nodes and 4 elements each.
    ASSERT_EQ(model.size(), 5u + 2u * (2u + 36u + 4u));
    EXPECT_EQ(model[5], "ZONE T=\"nn.1\"");
    EXPECT_EQ(model[6], "N=   36,E=    4,F=FEPOINT,ET=BRICK");
    EXPECT_EQ(model[47], "ZONE T=\"nn.2\"");
    for (int s = 1; s <= 2; ++s) {
        const auto stress = SplitCrLf(ReadFile(dir.file("model_stress_" + std::to_string(s) + ".dat")));
        // Every node row takes two lines.
        ASSERT_EQ(stress.size(), 2u + 2u * (2u + 2u * 36u + 4u)) << s;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_3.dat")));
}

TEST(Run, ScaleFactorAnswers)
{
    struct Case {
        std::vector<std::string> input;
        double factor;
    };
    const Case cases[] = {{{"2"}, 2.0},
                          {{"   1.5e-1, and more text"}, 0.15},
                          {{"", "   ", "-3"}, -3.0},
                          {{"0"}, 0.0},
                          {{"\t4.0D0 rest"}, 4.0},
                          {{"+.5"}, 0.5}};
    for (const Case& c : cases) {
        ScratchDir dir;
        const testing::RunResult r = runPrintout(dir, twoSlabModel(), c.input);
        ASSERT_EQ(r.status, 0) << r.errors;
        const auto stress = SplitCrLf(ReadFile(dir.file("model_stress_1.dat")));
        // Node 2: x = 150, x displacement 0.002.
        char expected[kRealFieldWidth];
        formatRealField(c.factor * 100.0 * 0.002 + 150.0, expected);
        EXPECT_EQ(stress[6].substr(0, 20), std::string(expected, kRealFieldWidth)) << c.input.back();
    }
}

TEST(Run, FreeFormatNumbers)
{
    EXPECT_EQ(parseFreeFormatNumber("2"), 2.0);
    EXPECT_EQ(parseFreeFormatNumber("-2.5"), -2.5);
    EXPECT_EQ(parseFreeFormatNumber("1.5e-1"), 0.15);
    EXPECT_EQ(parseFreeFormatNumber("1.5D+1"), 15.0);
    EXPECT_EQ(parseFreeFormatNumber("3."), 3.0);
    EXPECT_EQ(parseFreeFormatNumber(".25"), 0.25);
    for (const char* bad : {"abc", "1.2.3", "e5", "1e", "--1", "+", "", ".", "1x", "0x1"})
        EXPECT_FALSE(parseFreeFormatNumber(bad).has_value()) << bad;
}

TEST(Run, LettersAtThePromptAfterTheModelFile)
{
    ScratchDir dir;
    const testing::RunResult r = runPrintout(dir, twoSlabModel(), {"abc"});
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.console, expectedDialogue());
    EXPECT_NE(r.errors.find("severe error 2 (field does not convert to a number), unit 5"), std::string::npos)
        << r.errors;
    EXPECT_NE(r.errors.find("    in AskDeformationScale\n"), std::string::npos) << r.errors;
    EXPECT_EQ(SplitCrLf(ReadFile(dir.file("model_load.dat"))).size(), 5u + 2u * (2u + 36u + 4u));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_1.dat")));
}

TEST(Run, EndOfInputAtThePrompt)
{
    ScratchDir dir;
    const testing::RunResult r = runPrintout(dir, twoSlabModel(), {"", "  "});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("severe error 1 (end of file while a line was expected), unit 5"),
              std::string::npos)
        << r.errors;
    EXPECT_TRUE(std::filesystem::exists(dir.file("model_load.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_1.dat")));
}

TEST(Run, UnwritableStressFileFailsOnItsUnit)
{
    ScratchDir dir;
    std::filesystem::create_directory(dir.file("model_stress_2.dat"));  // a folder in its place
    const testing::RunResult r = runPrintout(dir, twoSlabModel(3), {"1"});
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.errors.find("severe error 3 (file cannot be opened), unit 34, file " +
                            std::filesystem::path(dir.file("model_stress_2.dat")).lexically_normal().string()),
              std::string::npos)
        << r.errors;
    // The earlier step's file is complete.
    EXPECT_EQ(SplitCrLf(ReadFile(dir.file("model_stress_1.dat"))).size(), 2u + 2u * (2u + 2u * 36u + 4u));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_3.dat")));
}

// ---- The program itself, as a user starts it.

struct ProcessResult {
    int status = -1;
    bool exited = false;
    std::string out, err;
};

std::string drain(int fd)
{
    std::string s;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0)
        s.append(buf, std::size_t(n));
    return s;
}

// Starts the program in `dir`, writes `input` to it, and when `signal` is set
// sends it once the prompt has appeared.
ProcessResult runProgram(const std::string& dir, const std::string& input, int signal = 0,
                         bool closeInput = true)
{
    int in[2], out[2], err[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0)
        std::abort();
    // A program that fails before it reads its input closes the pipe under
    // our write; that must not end the test.
    std::signal(SIGPIPE, SIG_IGN);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
            ::close(fd);
        for (int sig : {SIGINT, SIGQUIT, SIGHUP, SIGPIPE})
            std::signal(sig, SIG_DFL);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::execl(VESTRIN_EXE, "Vestrin", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    ProcessResult r;
    if (!input.empty() && ::write(in[1], input.data(), input.size()) < 0 && errno != EPIPE)
        std::abort();
    if (signal != 0) {
        // Wait for the prompt, then send the event while the program waits.
        const std::string prompt = " Input the scale factor of presented deformation =\n";
        char buf[4096];
        while (r.out.find(prompt) == std::string::npos) {
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0)
                break;
            r.out.append(buf, std::size_t(n));
        }
        ::kill(pid, signal);
    }
    if (closeInput || signal != 0)
        ::close(in[1]);
    r.out += drain(out[0]);
    r.err = drain(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    if (!closeInput && signal == 0)
        ::close(in[1]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.exited = WIFEXITED(status);
    r.status = r.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    return r;
}

TEST(Program, DialogueByteForByte)
{
    ScratchDir dir;
    writeFile(dir.file("kvlhsp"), solver_printout::printoutText(twoSlabModel()));
    const ProcessResult r = runProgram(dir.path(), "1.0\n");
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, expectedDialogue());
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(std::filesystem::exists(dir.file("model_stress_1.dat")));
}

TEST(Program, WithoutPrintoutAnEmptyOneIsCreatedAndTheRunFails)
{
    ScratchDir dir;
    const ProcessResult r = runProgram(dir.path(), "");
    EXPECT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_EQ(r.out, expectedDialogue().substr(0, expectedDialogue().find("\n\n") + 1));
    const std::string path = std::filesystem::path(dir.file("kvlhsp")).lexically_normal().string();
    EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
              "Vestrin: severe error 1 (end of file while a line was expected), unit 70, file " + path +
                  ", line 1");
    EXPECT_NE(r.err.find("    in RunPostProcessor\n"), std::string::npos) << r.err;
    struct stat created {};
    ASSERT_EQ(::stat(dir.file("kvlhsp").c_str(), &created), 0);
    EXPECT_TRUE(S_ISREG(created.st_mode));
    EXPECT_EQ(created.st_size, 0);
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(created.st_mode & 07777, 0666 & ~mask);
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_load.dat")));
}

struct EventCase {
    int signal;
    int status;
    const char* message;
};

class ConsoleEvents : public ::testing::TestWithParam<EventCase> {};

TEST_P(ConsoleEvents, AtThePromptEndTheRunWithTheirStatus)
{
    ScratchDir dir;
    writeFile(dir.file("kvlhsp"), solver_printout::printoutText(twoSlabModel()));
    const ProcessResult r = runProgram(dir.path(), "", GetParam().signal);
    EXPECT_TRUE(r.exited);
    EXPECT_EQ(r.status, GetParam().status);
    EXPECT_EQ(r.out, expectedDialogue());
    EXPECT_EQ(r.err, GetParam().message);
    EXPECT_EQ(SplitCrLf(ReadFile(dir.file("model_load.dat"))).size(), 5u + 2u * (2u + 36u + 4u));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_1.dat")));
}

INSTANTIATE_TEST_SUITE_P(
    Events, ConsoleEvents,
    ::testing::Values(EventCase{SIGINT, 0, "Vestrin: interrupted (Ctrl+C); files closed\n"},
                      EventCase{SIGQUIT, 1, "Vestrin: break (Ctrl+\\); files closed\n"},
                      EventCase{SIGHUP, 2, "Vestrin: console closed (hangup); files closed\n"}),
    [](const auto& info) { return std::to_string(info.param.status); });

// A field of /proc/<pid>/status without its name; empty when it is not there.
std::string procStatus(pid_t pid, const std::string& field)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0)
            return line.substr(field.size() + 1);
    return "";
}

// True once the process has its own handler for `signal` in place.
bool catchesSignal(pid_t pid, int signal)
{
    const std::string caught = procStatus(pid, "SigCgt");
    return !caught.empty() && (std::stoull(caught, nullptr, 16) >> (signal - 1)) & 1;
}

// Starts the program in `dir` with input from the file `in`, the given output
// and error streams, the console events at their defaults and at most
// `addressSpace` bytes mapped.
pid_t startProgram(const std::string& dir, int out, int err, rlim_t addressSpace = RLIM_INFINITY,
                   const char* in = "/dev/null")
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int input = ::open(in, O_RDONLY);
        ::dup2(input, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        for (int fd = 3; fd < 1024; ++fd)
            ::close(fd);
        for (int sig : {SIGINT, SIGQUIT, SIGHUP})
            std::signal(sig, SIG_DFL);
        const rlimit space{addressSpace, addressSpace};
        if (addressSpace != RLIM_INFINITY && ::setrlimit(RLIMIT_AS, &space) != 0)
            ::_exit(127);
        if (::chdir(dir.c_str()) != 0)
            ::_exit(127);
        ::execl(VESTRIN_EXE, "Vestrin", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

// Waits until the process has its Ctrl+C handler; false when it ended first.
bool waitForHandler(pid_t pid)
{
    while (!catchesSignal(pid, SIGINT)) {
        int st = 0;
        if (::waitpid(pid, &st, WNOHANG) == pid)
            return false;
        ::usleep(1000);
    }
    return true;
}

// Waits for the process to end; one still running after `limit` is killed.
bool endsWithin(pid_t pid, std::chrono::milliseconds limit, int& status)
{
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return true;
        ::usleep(2000);
    } while (std::chrono::steady_clock::now() < until);
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return false;
}

// An event ends the run also while it cannot write to its console: standard
// output is a pipe that is full and that nobody reads.
TEST(Program, InterruptWhileTheConsoleIsBlocked)
{
    ScratchDir dir;
    writeFile(dir.file("kvlhsp"), solver_printout::printoutText(twoSlabModel()));
    int out[2], err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    ::fcntl(out[1], F_SETFL, O_NONBLOCK);
    const std::string fill(4096, '#');
    while (::write(out[1], fill.data(), fill.size()) > 0) {
    }
    ::fcntl(out[1], F_SETFL, 0);
    const pid_t pid = startProgram(dir.path(), out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    if (!waitForHandler(pid))
        FAIL() << "ended before the event";
    ::kill(pid, SIGINT);
    // A program still stuck in its write after a generous wait has missed the event.
    int status = 0;
    const bool ended = endsWithin(pid, std::chrono::seconds(10), status);
    const std::string errors = drain(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    ASSERT_TRUE(ended) << "still writing after the interrupt";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(errors, "Vestrin: interrupted (Ctrl+C); files closed\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_load.dat")));
}

// A printout whose first line never ends, or an answer at the prompt that
// never ends: the program reads on in little memory and stops at once on
// Ctrl+C. The address-space limit turns growth without bound into a quick
// failure instead of the machine's memory.
TEST(Program, InterruptWhileReadingALineWithoutEnd)
{
    for (bool atThePrompt : {false, true}) {
        SCOPED_TRACE(atThePrompt ? "standard input" : "printout");
        ScratchDir dir;
        if (atThePrompt)
            writeFile(dir.file("kvlhsp"), solver_printout::printoutText(twoSlabModel()));
        else
            std::filesystem::create_symlink("/dev/zero", dir.file("kvlhsp"));
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const int null = ::open("/dev/null", O_WRONLY);
        ASSERT_GE(null, 0);
        const pid_t pid = startProgram(dir.path(), null, err[1], rlim_t(512) << 20,
                                       atThePrompt ? "/dev/zero" : "/dev/null");
        ::close(null);
        ::close(err[1]);
        int status = 0;
        bool early = !waitForHandler(pid);
        if (!early) {
            ::usleep(300000);  // time to read hundreds of MB of the line
            early = ::waitpid(pid, &status, WNOHANG) == pid;
        }
        if (early) {
            ADD_FAILURE() << "ended before the event: " << drain(err[0]);
            ::close(err[0]);
            continue;
        }
        // Input at a few MB a second already shows here: the peak stays where it was.
        const std::string firstPeak = procStatus(pid, "VmHWM");
        ::usleep(300000);
        const std::string peak = procStatus(pid, "VmHWM");
        ::kill(pid, SIGINT);
        const bool ended = endsWithin(pid, std::chrono::milliseconds(500), status);
        const std::string errors = drain(err[0]);
        ::close(err[0]);
        ASSERT_TRUE(ended) << "still reading half a second after the interrupt";
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(errors, "Vestrin: interrupted (Ctrl+C); files closed\n");
        ASSERT_FALSE(firstPeak.empty());
        ASSERT_FALSE(peak.empty());
        EXPECT_LT(std::stol(peak), 16 * 1024) << "kB resident at the peak";
        EXPECT_LT(std::stol(peak) - std::stol(firstPeak), 1024) << "kB more in 0.3 s of reading";
    }
}

TEST(Program, TruncatedPrintoutFailsOnUnit70)
{
    ScratchDir dir;
    const std::string text = solver_printout::printoutText(twoSlabModel());
    writeFile(dir.file("kvlhsp"), text.substr(0, text.size() / 2));
    const ProcessResult r = runProgram(dir.path(), "1\n");
    EXPECT_TRUE(r.exited);
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("end of file while a line was expected), unit 70"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_load.dat")));
}

// The state letter of a process, as /proc shows it; 0 when it is gone.
char processState(pid_t pid)
{
    const std::string state = procStatus(pid, "State");
    const std::size_t at = state.find_first_not_of(" \t");
    return at == std::string::npos ? '\0' : state[at];
}

// Until the solver opens the printout, a FIFO in its place holds the run in
// the open; a console event ends that wait at once, as it does everywhere.
TEST_P(ConsoleEvents, WhileWaitingForTheWriterOfAFifoEndTheRunWithTheirStatus)
{
    ScratchDir dir;
    ASSERT_EQ(::mkfifo(dir.file("kvlhsp").c_str(), 0600), 0);
    int out[2], err[2];
    ASSERT_EQ(::pipe(out), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t pid = startProgram(dir.path(), out[1], err[1]);
    ::close(out[1]);
    ::close(err[1]);
    // After the waiting line the next sleep is the wait for the writer.
    std::string shown;
    char buf[4096];
    for (ssize_t n; shown.find(" Please waiting ... \n") == std::string::npos &&
                    (n = ::read(out[0], buf, sizeof buf)) > 0;)
        shown.append(buf, std::size_t(n));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (processState(pid) == 'R' && std::chrono::steady_clock::now() < until)
        ::usleep(1000);
    int status = 0;
    const bool early = ::waitpid(pid, &status, WNOHANG) == pid;
    if (!early)
        ::kill(pid, GetParam().signal);
    const bool ended = early || endsWithin(pid, std::chrono::seconds(2), status);
    const std::string errors = drain(err[0]);
    ::close(out[0]);
    ::close(err[0]);
    ASSERT_FALSE(early) << "ended before the event: " << errors;
    ASSERT_TRUE(ended) << "still waiting for a writer after the event";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
    EXPECT_EQ(errors, GetParam().message);
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_load.dat")));
}

struct RunOutcome {
    bool ended = false;
    int status = -1;  // exit status, or minus the signal
    std::string errors;
    std::optional<std::string> model, stress;  // the plot files, when written
};

std::optional<std::string> fileIfThere(const std::string& path)
{
    if (!std::filesystem::exists(path))
        return std::nullopt;
    return ReadFile(path);
}

enum class Source { PlainFile, Fifo, FifoOpenedFirst };

// Plays the solver on the writing end of a FIFO: opens it once the program
// reads it, unless `fd` is open on it already, writes `text` in two parts with
// a silent pause between and closes. False when the program does not take it
// in time.
bool writeThroughFifo(const std::string& fifo, int fd, const std::string& text,
                      std::chrono::steady_clock::time_point until)
{
    ::usleep(100000);  // the program is left waiting for its writer, or its first line
    while (fd < 0 && (fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
        if (errno != ENXIO || std::chrono::steady_clock::now() > until)
            return false;
        ::usleep(2000);
    }
    std::size_t done = 0;
    bool inTime = true;
    for (const std::size_t end : {text.size() / 2, text.size()}) {
        while (inTime && done < end) {
            const ssize_t put = ::write(fd, text.data() + done, end - done);
            if (put > 0) {
                done += std::size_t(put);
            } else if (put < 0 && errno == EPIPE) {
                done = text.size();  // it has read what it needs and closed
            } else if (put < 0 && errno == EAGAIN) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    until - std::chrono::steady_clock::now());
                struct pollfd pfd {fd, POLLOUT, 0};
                inTime = left.count() > 0 && ::poll(&pfd, 1, int(left.count())) > 0;
            } else {
                inTime = false;
            }
        }
        ::usleep(100000);
    }
    ::close(fd);
    return inTime;
}

// Runs the program in `dir` on the printout `text` from `source`, with "1" at
// the prompt; one still running after ten seconds is killed. A FIFO opened
// first has its writer there, silent, before the program starts.
RunOutcome runOnPrintout(const ScratchDir& dir, const std::string& text, Source source)
{
    for (const char* name : {"kvlhsp", "model_load.dat", "model_stress_1.dat"})
        std::filesystem::remove(dir.file(name));
    writeFile(dir.file("answer"), "1\n");
    int writer = -1;
    if (source == Source::PlainFile) {
        writeFile(dir.file("kvlhsp"), text);
    } else if (::mkfifo(dir.file("kvlhsp").c_str(), 0600) != 0) {
        return {};
    } else if (source == Source::FifoOpenedFirst) {
        // Read and write, so that the open needs no reader.
        writer = ::open(dir.file("kvlhsp").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (writer < 0)
            return {};
    }
    int err[2];
    if (::pipe(err) != 0)
        return {};
    const int null = ::open("/dev/null", O_WRONLY);
    const pid_t pid = startProgram(dir.path(), null, err[1], RLIM_INFINITY, dir.file("answer").c_str());
    ::close(null);
    ::close(err[1]);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool written = true;
    if (source != Source::PlainFile) {
        std::signal(SIGPIPE, SIG_IGN);
        written = writeThroughFifo(dir.file("kvlhsp"), writer, text, until);
    }
    RunOutcome o;
    int status = 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        until - std::chrono::steady_clock::now());
    o.ended = endsWithin(pid, std::max(left, std::chrono::milliseconds(1)), status) && written;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    o.errors = drain(err[0]);
    ::close(err[0]);
    o.model = fileIfThere(dir.file("model_load.dat"));
    o.stress = fileIfThere(dir.file("model_stress_1.dat"));
    return o;
}

// Through a FIFO the printout ends when its writer closes it, whole or cut
// short: the run ends as it does on the same text in a plain file.
TEST(Program, PrintoutThroughAFifoEndsAsFromAPlainFile)
{
    struct Case {
        const char* name;
        double part;  // of the printout, cut after a whole line
        int status;
    };
    const Case cases[] = {{"nothing written", 0.0, 3}, {"cut off", 0.5, 3}, {"whole", 1.0, 0}};
    const std::string text = solver_printout::printoutText(twoSlabModel());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string sent = text.substr(0, std::size_t(double(text.size()) * c.part));
        sent.resize(sent.rfind('\n') + 1);
        ScratchDir dir;
        const RunOutcome plain = runOnPrintout(dir, sent, Source::PlainFile);
        ASSERT_TRUE(plain.ended);
        ASSERT_EQ(plain.status, c.status) << plain.errors;
        for (const Source source : {Source::Fifo, Source::FifoOpenedFirst}) {
            SCOPED_TRACE(source == Source::Fifo ? "program first" : "writer first");
            const RunOutcome piped = runOnPrintout(dir, sent, source);
            ASSERT_TRUE(piped.ended) << "still reading after the writer closed";
            EXPECT_EQ(piped.status, c.status);
            EXPECT_EQ(piped.errors, plain.errors);
            EXPECT_EQ(piped.model, plain.model);
            EXPECT_EQ(piped.stress, plain.stress);
            if (c.status != 0) {
                const std::string path = std::filesystem::path(dir.file("kvlhsp")).lexically_normal().string();
                EXPECT_EQ(piped.errors.substr(0, piped.errors.find('\n')),
                          "Vestrin: severe error 1 (end of file while a line was expected), unit 70, file " +
                              path + ", line " + std::to_string(std::count(sent.begin(), sent.end(), '\n') + 1));
            }
        }
    }
}

// ---- Links in a folder shared as /tmp is.

// runIn with "1" at the prompt as user A, in a child process; the errors come
// back through a pipe, whose buffer holds a report whole, so the child never
// waits on it. Status 254 when the ids could not be taken.
testing::RunResult runAsUserA(const std::string& dir)
{
    int errors[2];
    if (::pipe(errors) != 0)
        return {};
    testing::RunResult r;
    r.status = testsupport::AsUser(testsupport::kUserA, testsupport::kGroupOfA, {}, [&] {
        const testing::RunResult run = runIn(dir, {"1"});
        const ssize_t sent = ::write(errors[1], run.errors.data(), run.errors.size());
        return sent == ssize_t(run.errors.size()) ? run.status : 253;
    });
    ::close(errors[1]);
    r.errors = drain(errors[0]);
    ::close(errors[0]);
    return r;
}

// A runs Vestrin in the solver's folder, shared as /tmp is (root's, 01777,
// unless a row says otherwise), and keeps a printout and notes in a home of
// A's own. B's link there must not turn the run onto A's files, neither the
// printout it reads nor a plot file it writes; A's own links still work.
TEST(Run, AnotherUsersLinkInAStickyFolderIsNotFollowed)
{
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    using testsupport::kUserA;
    using testsupport::kUserB;
    struct Row {
        const char* name;
        mode_t folderMode;
        const char* link;  // the name in the solver's folder that is a link
        uid_t linkOwner;
        const char* to;    // the link's target, in A's home
        int unit;          // of the refused file; 0 where the run succeeds
        std::vector<std::string> written;  // plot files the run leaves in the solver's folder
        bool modelInHome;  // the model reaches A's notes through A's own link
    };
    const std::vector<Row> rows = {
        {"B's link as the printout", 01777, "kvlhsp", kUserB, "printout", 70, {}, false},
        {"B's link as the model file", 01777, "model_load.dat", kUserB, "notes.dat", 23, {}, false},
        {"B's dangling link as the model file", 01777, "model_load.dat", kUserB, "new.dat", 23, {}, false},
        {"B's link as the stress file", 01777, "model_stress_1.dat", kUserB, "notes.dat", 33, {"model_load.dat"},
         false},
        {"A's own link as the printout", 01777, "kvlhsp", kUserA, "printout", 0,
         {"model_load.dat", "model_stress_1.dat"}, false},
        {"B's link as the printout in a folder writable by all but not sticky", 0777, "kvlhsp", kUserB,
         "printout", 0, {"model_load.dat", "model_stress_1.dat"}, false},
        {"A's own link as the model file", 01777, "model_load.dat", kUserA, "notes.dat", 0,
         {"model_stress_1.dat"}, true},
    };
    const std::string printout = solver_printout::printoutText(twoSlabModel());
    const std::string notes = "A's own notes\n";
    // The plot files of the same printout in a folder without links.
    ScratchDir plain;
    ASSERT_EQ(runPrintout(plain, twoSlabModel()).status, 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScratchDir solver, home;
        ASSERT_EQ(::chmod(solver.path().c_str(), r.folderMode), 0);
        writeFile(home.file("printout"), printout);
        writeFile(home.file("notes.dat"), notes);
        for (const std::string& path : {home.path(), home.file("printout"), home.file("notes.dat")})
            ASSERT_EQ(::chown(path.c_str(), kUserA, testsupport::kGroupOfA), 0);
        ASSERT_TRUE(testsupport::LinkOf(r.linkOwner, testsupport::GroupOf(r.linkOwner), home.file(r.to),
                                        solver.file(r.link)));
        std::vector<std::string> expectedInSolver = r.written;
        expectedInSolver.push_back(r.link);
        if (std::string(r.link) != "kvlhsp") {
            writeFile(solver.file("kvlhsp"), printout);
            expectedInSolver.push_back("kvlhsp");
        }
        std::sort(expectedInSolver.begin(), expectedInSolver.end());

        const testing::RunResult run = runAsUserA(solver.path());

        if (r.unit != 0) {
            EXPECT_EQ(run.status, kFailureExitStatus) << run.errors;
            const std::string path = std::filesystem::path(solver.file(r.link)).lexically_normal().string();
            EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
                      "Vestrin: severe error 3 (file cannot be opened), unit " + std::to_string(r.unit) +
                          ", file " + path + ": Permission denied");
        } else {
            EXPECT_EQ(run.status, 0) << run.errors;
            EXPECT_EQ(run.errors, "");
        }
        EXPECT_EQ(NamesIn(home.path()), (std::vector<std::string>{"notes.dat", "printout"}));
        // Whole files are compared without printing them: a plot file is long.
        EXPECT_TRUE(home.read("printout") == printout) << "A's printout changed";
        if (r.modelInHome)
            EXPECT_TRUE(home.read("notes.dat") == plain.read("model_load.dat")) << "no model in A's notes";
        else
            EXPECT_TRUE(home.read("notes.dat") == notes) << "A's notes changed";
        EXPECT_EQ(NamesIn(solver.path()), expectedInSolver) << "nothing written after the refused file";
        EXPECT_TRUE(std::filesystem::is_symlink(solver.file(r.link))) << "the link stays";
        for (const std::string& name : r.written)
            EXPECT_TRUE(solver.read(name) == plain.read(name)) << name << " differs from a run without links";
    }
}

}  // namespace
}  // namespace vestrin
