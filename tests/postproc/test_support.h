// Helpers of the post-processor tests: scratch folders, files, a scripted
// console and an in-process run.
#pragma once

#include "solver_printout.h"
#include "run.h"
#include "textio.h"
#include "file_text.h"
#include "temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vestrin::testing {

using ScratchDir = ::TempFolder;

using ::ReadFile;
using ::SplitCrLf;

// Opens in binary mode so the text lands byte for byte, with no line-end translation; an existing
// file is truncated.
inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// Hands the scripted lines to readLine one at a time in order, and collects every written line in
// output with a '\n' after each.
class ScriptedConsole : public Console {
public:
    explicit ScriptedConsole(std::vector<std::string> input) : input_(std::move(input)) {}
    void writeLine(std::string_view text) override
    {
        output += text;
        output += '\n';
    }
    bool readLine(std::string& line) override
    {
        // Once every scripted line is used, readLine returns false, as an exhausted input would.
        if (next_ >= input_.size())
            return false;
        line = input_[next_++];
        return true;
    }
    std::string output;

private:
    std::vector<std::string> input_;
    std::size_t next_ = 0;
};

struct RunResult {
    int status = -1;
    std::string console;
    std::string errors;
};

// A function-local static, so that captureError, passed as a plain function pointer with no state
// of its own, can reach one shared buffer.
inline std::string& capturedErrors()
{
    static std::string text;
    return text;
}

inline void captureError(std::string_view text) { capturedErrors() += text; }

// Runs the post-processor in `dir` with the given answer lines.
inline RunResult runIn(const std::string& dir, std::vector<std::string> input)
{
    // Cleared first so that a run's errors hold nothing left over from an earlier run.
    capturedErrors().clear();
    ScriptedConsole console(std::move(input));
    RunResult r;
    r.status = RunPostProcessorIn(dir, console, &captureError);
    r.console = console.output;
    r.errors = capturedErrors();
    return r;
}

inline RunResult runPrintout(const ScratchDir& dir, const solver_printout::PrintoutModel& model,
                             std::vector<std::string> input = {"1"})
{
    // Writes the printout as kvlhsp in the folder before the run; input defaults to the single
    // answer "1".
    writeFile(dir.file("kvlhsp"), solver_printout::printoutText(model));
    return runIn(dir.path(), std::move(input));
}

}  // namespace vestrin::testing
