// Nodal stresses: element stresses extrapolated from the integration points to
// the corners and averaged at the nodes.
#pragma once

#include "tables.h"

#include <cstdint>
#include <vector>

namespace vestrin {

constexpr double kCornerFactor = 0.3660254193280634;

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

// Adds the 8 corner values of element e in step s, extrapolated from `points`
// (8 points of 7 values, point-major), to the sums of the corners' nodes.
// Called for the elements in ascending order, this makes every node's sum the
// one a scan of all elements and corners would make, addition for addition.
// Corners outside the node table add nothing.
inline void AddElementCorners(PostState& st, std::int32_t s, std::int32_t e, const double points[56])
{
    double* const sums = st.NodalStressSums.data() + st.nodalStressIndex(1, 1, s);
    const std::int32_t* const nodes = &st.elementNode(e, 1);
    for (int k = 0; k < 8; ++k) {
        const std::int32_t n = nodes[k];
        if (n < 1 || n > st.gNumNodes)
            continue;
        double corner[7];
        ExtrapolateCorner(points, k, corner);
        double* const sum = sums + std::size_t(n - 1) * 7;
        for (int c = 0; c < 7; ++c)
            sum[c] += corner[c];
    }
}

// Number of element corners at each of nodes 1 to `nodes` (entry n - 1).
std::vector<std::uint32_t> CountNodeCorners(const PostState& st, std::int32_t nodes);

// The 7 averaged values of node n in step s, from its sums and its corner
// count; a node at no element corner gets zeros.
inline void AverageNodalStresses(const PostState& st, std::uint32_t corners, std::int32_t s,
                                 std::int32_t n, double stresses[7])
{
    const double* const sum = &st.nodalStressSum(n, 1, s);
    for (int c = 0; c < 7; ++c)
        stresses[c] = corners == 0 ? 0.0 : sum[c] / double(corners);
}

}  // namespace vestrin
