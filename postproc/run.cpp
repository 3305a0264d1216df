/*
 * Drives one post-processing run: a banner, the printout read into PostState, region labelling,
 * the model plot, the console prompt for the deformation scale, and the per-step stress plots.
 * RunPostProcessor sets the floating-point environment and console handlers, runs in the working
 * directory and exits with the status that RunPostProcessorIn returns. RunPostProcessorIn turns a
 * RunFailure, a ConsoleStop or an allocation failure into a report through the caller's function
 * and an exit status.
 */
#include "run.h"

#include "failure.h"
#include "plot_files.h"
#include "printout_reader.h"
#include "regions.h"

#include <cfenv>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <new>

namespace vestrin {

namespace {

constexpr int kConsoleInputUnit = 5;

std::string boxLine(std::string_view text)
{
    // Pads text to 52 characters between two asterisks, giving the 54-character width of the
    // banner's full rows; text must be at most 52 characters.
    return "*" + std::string(text) + std::string(52 - text.size(), ' ') + "*";
}

}  // namespace

const std::vector<std::string>& bannerLines()
{
    // Built once on the first call and shared by every later call.
    static const std::vector<std::string> lines = {
        "*****************   Vestrin 1.5  ********************",
        boxLine(""),
        "*    Korvel Finite Element Post-Processing Program   *",
        boxLine(""),
        boxLine(""),
        "* " + std::string(50, '-') + " *",
        boxLine(""),
        "* Input file:                    (Created by Korvel) *",
        boxLine("              kvlhsp"),
        boxLine(""),
        "* Output file:                   (Read by Tecplot)   *",
        boxLine("              model_load.dat"),
        boxLine("              model_stress_i.dat"),
        boxLine("              where i is the time step number"),
        boxLine(""),
        std::string(54, '*'),
    };
    return lines;
}

void PrintBanner(Console& console)
{
    for (const std::string& line : bannerLines())
        console.writeLine(" " + line);
}

std::optional<double> parseFreeFormatNumber(std::string_view token)
{
    // sign? (digits [. digits?] | . digits) ([EeDd] sign? digits)?
    std::string text;
    std::size_t i = 0;
    const std::size_t n = token.size();
    // A leading '+' is dropped and '-' kept, because the text is rebuilt for std::from_chars,
    // which takes no plus sign.
    if (i < n && (token[i] == '+' || token[i] == '-')) {
        if (token[i] == '-')
            text += '-';
        ++i;
    }
    bool digits = false;
    while (i < n && token[i] >= '0' && token[i] <= '9') {
        text += token[i++];
        digits = true;
    }
    if (i < n && token[i] == '.') {
        text += token[i++];
        while (i < n && token[i] >= '0' && token[i] <= '9') {
            text += token[i++];
            digits = true;
        }
    }
    // At least one mantissa digit is needed: '5.', '.5' and '5' pass, '.' alone does not.
    if (!digits)
        return std::nullopt;
    if (i < n && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
        // The 'D' or 'd' marker becomes 'e' for from_chars: '1.5D+03' becomes '1.5e+03', read as
        // 1500. A marker with no digits after it, as in '2E', is rejected.
        text += 'e';
        ++i;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            text += token[i++];
        bool expDigits = false;
        while (i < n && token[i] >= '0' && token[i] <= '9') {
            text += token[i++];
            expDigits = true;
        }
        if (!expDigits)
            return std::nullopt;
    }
    // Anything left after the number, such as a second sign, rejects the whole token.
    if (i != n)
        return std::nullopt;
    double v = 0.0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Masked overflow gives an infinity, underflow a zero.
        const std::size_t e = text.find('e');
        // A '-' after the 'e' is the exponent's sign, so a negative exponent means the value was
        // too small: '1e-400' gives 0, '-1e400' gives minus infinity.
        const bool tiny = e != std::string::npos && text.find('-', e) != std::string::npos;
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        if (text[0] == '-')
            v = -v;
    } else if (res.ec != std::errc() || res.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

double AskDeformationScale(Console& console)
{
    TraceFrame frame("AskDeformationScale");
    console.writeLine("");
    console.writeLine(" Input the scale factor of presented deformation =");
    std::string line;
    std::int64_t lineNo = 0;
    for (;;) {
        if (!console.readLine(line))
            throw RunFailure(FailureCode::EndOfFile, kConsoleInputUnit, "standard input", lineNo + 1,
                             "the scale factor was expected");
        ++lineNo;
        // Lines of only blanks and tabs are passed over, but lineNo still counts them, so a
        // failure cites the right input line.
        std::size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos)
            continue;  // blank or empty line
        // Only the first token is used: '2.5, 3' gives 2.5 and the rest of the line is ignored.
        std::size_t e = line.find_first_of(" \t,", b);
        if (e == std::string::npos)
            e = line.size();
        const std::string_view token = std::string_view(line).substr(b, e - b);
        const std::optional<double> v = parseFreeFormatNumber(token);
        if (!v)
            throw RunFailure(FailureCode::Conversion, kConsoleInputUnit, "standard input", lineNo,
                             "\"" + std::string(token) + "\" is not a number");
        return *v;
    }
}

void ProcessSolverPrintout(const std::string& folder, Console& console)
{
    TraceFrame frame("ProcessSolverPrintout");
    // The LineReader lives in its own block, so it is gone before labelling and writing start.
    PostState st;
    {
        LineReader in(filePathIn(folder, kPrintoutName), kPrintoutUnit);
        ReadSolverPrintout(in, st);
    }
    LabelElementRegions(st);
    WriteModelLoadPlot(folder, st);
    // The prompt comes after the model plot is written, and the scale is stored in the state
    // before WriteStepResults runs.
    st.gDeformationScale = AskDeformationScale(console);
    WriteStepResults(folder, st);
}

int RunPostProcessorIn(const std::string& folder, Console& console,
                       void (*reportError)(std::string_view))
{
    try {
        TraceFrame frame("RunPostProcessor");
        PrintBanner(console);
        console.writeLine(" Please waiting ... ");
        ProcessSolverPrintout(folder, console);
        return 0;
    } catch (RunFailure& f) {
        f.trace = takeUnwoundFrames();
        reportError(f.report());
        return kFailureExitStatus;
    } catch (const ConsoleStop& stop) {
        takeUnwoundFrames();
        reportError(stop.message());
        return stop.exitStatus();
    } catch (const std::bad_alloc&) {
        takeUnwoundFrames();
        reportError("Vestrin: severe error " + std::to_string(int(FailureCode::OutOfMemory)) + " (" +
                    failureText(FailureCode::OutOfMemory) + ")\n");
        return kFailureExitStatus;
    }
}

void RunPostProcessor()
{
    // Floating-point exceptions stay masked: overflows and invalid operations
    // reach the files as text.
    std::fesetenv(FE_DFL_ENV);
    installConsoleEventHandlers();
    StdConsole console;
    // An empty folder means the working directory; std::exit ends the process with the run's
    // status.
    const int status = RunPostProcessorIn("", console, &StdConsole::writeError);
    std::exit(status);
}

}  // namespace vestrin
