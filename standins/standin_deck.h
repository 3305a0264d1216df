// The solver deck that our stand-in mesh generator writes and our stand-in
// solver reads. Its layout is ours alone: a title line, the mesh parameter
// file and the mesh deck, each as a counted block of lines.
#pragma once

#include <string>
#include <vector>

namespace standin {

inline const std::string kDeckTitle = "KORVELIN STAND-IN SOLVER DECK";
inline const std::string kParametersBlock = "PARAMETERS";
inline const std::string kMeshDeckBlock = "MESH DECK";
inline const std::string kDeckEnd = "END";

// Lines of a text file without their line ends (LF or CR LF); false when it
// cannot be read.
bool readLines(const std::string& path, std::vector<std::string>& lines);

} // namespace standin
