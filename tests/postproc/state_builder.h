// Builds a post-processor state by hand, as the printout reader would leave it.
#pragma once

#include "nodal_stresses.h"
#include "tables.h"

#include <array>
#include <cstddef>
#include <vector>

namespace vestrin::testing {

inline PostState makeState(std::int32_t nodes, const std::vector<std::array<int, 8>>& elements,
                           std::int32_t steps = 1, std::int32_t loadCurves = 1)
{
    PostState st;
    st.gNumNodes = nodes;
    st.gNumHexElements = std::int32_t(elements.size());
    st.gNumSteps = steps;
    st.gNumLoadCurves = loadCurves;
    const std::int64_t ne = st.gNumHexElements;
    st.ElementNodes.allocate("ElementNodes", {ne, 8});
    st.NodeConstraint.allocate("NodeConstraint", {nodes});
    st.NodalResults.allocate("NodalResults", {nodes, 4, steps});
    st.NodeX.allocate("NodeX", {nodes});
    st.NodeY.allocate("NodeY", {nodes});
    st.NodeZ.allocate("NodeZ", {nodes});
    st.NodalStressSums.allocate("NodalStressSums", {nodes, 7, steps});
    st.NodalLoads.allocate("NodalLoads", {nodes, 3 * std::int64_t(loadCurves)});
    st.NodeTemperature.allocate("NodeTemperature", {nodes});
    st.ElementRegion.allocate("ElementRegion", {ne});
    st.FillLevel.allocate("FillLevel", {ne});
    for (std::int32_t e = 1; e <= st.gNumHexElements; ++e)
        for (int k = 1; k <= 8; ++k)
            st.elementNode(e, k) = elements[std::size_t(e - 1)][std::size_t(k - 1)];
    st.BrickNodeCount = nodes;
    return st;
}

// Element stresses as the steps' element printouts give them: value c (1 to 7)
// at integration point p (1 to 8) of element e in step s.
class ElementStressInput {
public:
    ElementStressInput(std::int32_t elements, std::int32_t steps)
        : elements_(elements), steps_(steps), values_(std::size_t(elements) * 56 * std::size_t(steps), 0.0)
    {
    }
    double& at(std::int32_t e, int c, int p, std::int32_t s) { return values_[index(e, c, p, s)]; }
    double at(std::int32_t e, int c, int p, std::int32_t s) const { return values_[index(e, c, p, s)]; }
    const double* element(std::int32_t e, std::int32_t s) const { return &values_[index(e, 1, 1, s)]; }
    std::vector<double>& values() { return values_; }
    std::int32_t elements() const { return elements_; }
    std::int32_t steps() const { return steps_; }

private:
    std::size_t index(std::int32_t e, int c, int p, std::int32_t s) const
    {
        return ((std::size_t(s - 1) * std::size_t(elements_) + std::size_t(e - 1)) * 8 + std::size_t(p - 1)) * 7 +
               std::size_t(c - 1);
    }
    std::int32_t elements_, steps_;
    std::vector<double> values_;
};

// Sums the stresses into the state's nodal sums as the reader does, element
// by element in ascending order.
inline void addElementStresses(PostState& st, const ElementStressInput& in)
{
    for (std::int32_t s = 1; s <= in.steps(); ++s)
        for (std::int32_t e = 1; e <= in.elements(); ++e)
            AddElementCorners(st, s, e, in.element(e, s));
}

// The plain scan of node n in step s: every element in ascending order, every
// corner ascending within it, adding the corner values extrapolated from
// `stress(e, c, p)` where the corner is node n. Returns the number of corners.
template <class Stress>
int scanNodeCorners(const PostState& st, std::int32_t n, Stress&& stress, double sum[7])
{
    static const int opp[8] = {7, 8, 5, 6, 3, 4, 1, 2};
    for (int c = 0; c < 7; ++c)
        sum[c] = 0.0;
    int count = 0;
    for (std::int32_t e = 1; e <= st.gNumHexElements; ++e)
        for (int k = 1; k <= 8; ++k)
            if (st.elementNode(e, k) == n) {
                for (int c = 1; c <= 7; ++c) {
                    const double a = stress(e, c, k);
                    const double b = stress(e, c, opp[k - 1]);
                    sum[c - 1] += (a - b) * 0.3660254193280634 + a;
                }
                ++count;
            }
    return count;
}

}  // namespace vestrin::testing
