// The post-processor run: banner, processing of the printout, the prompt for
// the deformation scale factor, and the failure report.
#pragma once

#include "tables.h"
#include "textio.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrin {

// The 16 banner lines, without their leading blank.
const std::vector<std::string>& bannerLines();
void PrintBanner(Console& console);

// A number in free format: an integer, a decimal or a number with an "E" or
// "D" exponent, with an optional sign. Empty when the token is not a number.
std::optional<double> parseFreeFormatNumber(std::string_view token);

// Writes the prompt and reads the factor: blanks and empty lines are skipped,
// the number ends at a blank, a comma or the line end. Fails on unit 5 at the
// end of input or when the token is not a number.
double AskDeformationScale(Console& console);

// Reads the printout, labels the regions, writes the model plot file, asks
// for the scale factor and writes the stress plot files, all in `folder`
// (empty: the working directory).
void ProcessSolverPrintout(const std::string& folder, Console& console);

// The whole run in `folder`; returns the exit status. Failures and console
// events are reported on standard error through `reportError`.
int RunPostProcessorIn(const std::string& folder, Console& console,
                       void (*reportError)(std::string_view));

// The program's entry: runs in the working directory and ends the process.
[[noreturn]] void RunPostProcessor();

}  // namespace vestrin
