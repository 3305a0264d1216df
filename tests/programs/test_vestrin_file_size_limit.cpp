// Vestrin itself, started as a child process under a file-size limit with the
// signal of that limit at its default: a write past the limit must end in a
// failure report, not in the signal's silent end of the process.
#include "solver_printout.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Outcome {
    bool exited = false;
    int status = 0; // exit status, or the signal that ended the process
    std::string standardError;
};

// Runs the program in folder with "1" on standard input and at most limit
// bytes in any one file it writes.
Outcome runUnderLimit(const TempFolder& folder, rlim_t limit)
{
    folder.write("answer", "1\n");
    // The consoles are no files, so the limit leaves them alone.
    int errPipe[2];
    if (::pipe(errPipe) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::chdir(folder.path().c_str()) != 0)
            ::_exit(126);
        const int in = ::open("answer", O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(errPipe[1], 2) < 0)
            ::_exit(126);
        ::close(errPipe[0]);
        std::signal(SIGXFSZ, SIG_DFL);
        const rlimit small{limit, limit};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0)
            ::_exit(126);
        ::execl(VESTRIN_PATH, "Vestrin", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(errPipe[1]);
    Outcome o;
    char buf[4096];
    for (ssize_t n; (n = ::read(errPipe[0], buf, sizeof buf)) > 0;)
        o.standardError.append(buf, static_cast<size_t>(n));
    ::close(errPipe[0]);
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    o.exited = WIFEXITED(wstatus);
    o.status = o.exited ? WEXITSTATUS(wstatus) : WTERMSIG(wstatus);
    return o;
}

solver_printout::PrintoutModel slabModel()
{
    solver_printout::PrintoutModel m;
    solver_printout::appendBlock(m, 4, 4, 2, 0, 0, 0, 75, 75, 7);
    m.loads = {{5, 3, 1, -25000.0}};
    m.nodalResult = [](int, int node) { return std::array<double, 4>{0, 0, -0.001 * node, 70}; };
    m.stress = [](int, int element, int point) {
        return std::array<double, 7>{double(element), double(point), 1, 2, 3, 4, 5};
    };
    return m;
}

TEST(VestrinUnderAFileSizeLimit, AWritePastTheLimitEndsInAFailureReport)
{
    TempFolder whole;
    whole.write("kvlhsp", solver_printout::printoutText(slabModel()));
    const Outcome done = runUnderLimit(whole, RLIM_INFINITY);
    ASSERT_TRUE(done.exited);
    ASSERT_EQ(done.status, 0) << done.standardError;
    const auto modelSize = std::filesystem::file_size(whole.file("model_load.dat"));
    ASSERT_GT(std::filesystem::file_size(whole.file("model_stress_1.dat")), modelSize);

    struct Row {
        const char* name;
        rlim_t limit;
        const char* file; // the file the report names
    };
    const Row rows[] = {
        {"model plot file", 100, "model_load.dat"},
        {"stress plot file", static_cast<rlim_t>(modelSize), "model_stress_1.dat"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        folder.write("kvlhsp", solver_printout::printoutText(slabModel()));
        const Outcome o = runUnderLimit(folder, r.limit);
        ASSERT_TRUE(o.exited) << "ended by signal " << o.status;
        EXPECT_EQ(o.status, 3);
        const std::string first = o.standardError.substr(0, o.standardError.find('\n'));
        EXPECT_EQ(first.rfind("Vestrin: severe error ", 0), 0u) << first;
        EXPECT_NE(first.find(", unit "), std::string::npos) << first;
        EXPECT_NE(first.find(", file " + folder.file(r.file)), std::string::npos) << first;
    }
}

} // namespace
