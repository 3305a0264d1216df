// The plot files: the model with its loads, and one stress file per step.
#pragma once

#include "tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vestrin {

constexpr int kModelPlotUnit = 23;
constexpr const char* kModelPlotName = "model_load.dat";
constexpr double kCornerFactor = 0.3660254193280634;

inline int stressPlotUnit(std::int32_t step) { return 32 + step; }
std::string stressPlotName(std::int32_t step);

// Writes "model_load.dat" in `folder` (empty: the working directory).
void WriteModelLoadPlot(const std::string& folder, const PostState& st);

// Corners 1 to 8 of every element lie at the ends of the node lists in this
// index, in element order and corner order within an element: the order in
// which a scan of all elements would meet them.
struct NodeCornerIndex {
    std::int32_t nodes = 0;                  // nodes 1 to `nodes` are indexed
    std::vector<std::uint32_t> start;        // node n: entries start[n-1] to start[n]-1
    std::vector<std::uint32_t> corner;       // (element - 1) x 8 + (corner - 1)
};
NodeCornerIndex BuildNodeCornerIndex(const PostState& st, std::int32_t nodes);

// CornerStresses of step s: element, corner, 7 values (element-major).
void ExtrapolateStressesToNodes(const PostState& st, std::int32_t s, Table<double>& cornerStresses);

// NodalStresses: node, 7 values, for nodes 1 to BrickNodeCount. A node at no
// element corner gets zeros.
void AverageNodalStresses(const NodeCornerIndex& index, const Table<double>& cornerStresses,
                          Table<double>& nodalStresses);

// Writes one stress plot file per step in `folder`.
void WriteStepResults(const std::string& folder, const PostState& st);

}  // namespace vestrin
