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

// Values 1 to 7 at corner k (0 to 7) of an element, extrapolated from its
// integration points: `points` holds the 8 points' 7 values, point-major.
inline void ExtrapolateCorner(const double* points, int k, double corner[7])
{
    static constexpr int kOpposite[8] = {6, 7, 4, 5, 2, 3, 0, 1};  // opp(k) - 1
    for (int c = 0; c < 7; ++c) {
        const double a = points[k * 7 + c];
        const double b = points[kOpposite[k] * 7 + c];
        corner[c] = (a - b) * kCornerFactor + a;
    }
}

// The 7 averaged values of node n in step s: its corners are extrapolated and
// summed in the index's order, so that no table of corner values is needed.
// A node at no element corner gets zeros.
void AverageNodalStresses(const PostState& st, const NodeCornerIndex& index, std::int32_t s,
                          std::int32_t n, double stresses[7]);

// Writes one stress plot file per step in `folder`.
void WriteStepResults(const std::string& folder, const PostState& st);

}  // namespace vestrin
