// The plot files: the model with its loads, and one stress file per step.
#pragma once

#include "tables.h"

#include <cstdint>
#include <string>

namespace vestrin {

constexpr int kModelPlotUnit = 23;
constexpr const char* kModelPlotName = "model_load.dat";

inline int stressPlotUnit(std::int32_t step) { return 32 + step; }
std::string stressPlotName(std::int32_t step);

// Writes "model_load.dat" in `folder` (empty: the working directory).
void WriteModelLoadPlot(const std::string& folder, const PostState& st);

// Writes one stress plot file per step in `folder`.
void WriteStepResults(const std::string& folder, const PostState& st);

}  // namespace vestrin
