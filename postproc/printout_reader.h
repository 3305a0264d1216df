// Reader of the solver printout: finds each section by its 17-character key
// and fills the counts and tables.
#pragma once

#include "tables.h"
#include "textio.h"

#include <string_view>

namespace vestrin {

constexpr int kPrintoutUnit = 70;
constexpr const char* kPrintoutName = "kvlhsp";

// True when the line's first 17 characters, padded with blanks, equal the key.
bool lineMatchesKey(std::string_view line, std::string_view key17);

// Reads the whole printout, section by section, into the state.
void ReadSolverPrintout(LineReader& in, PostState& st);

// Number of node numbers from 1 to gNumNodes used by some element corner.
std::int32_t CountBrickNodes(const PostState& st);

}  // namespace vestrin
