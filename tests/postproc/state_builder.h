// Builds a post-processor state by hand, as the printout reader would leave it.
#pragma once

#include "tables.h"

#include <array>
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
    st.ElementStresses.allocate("ElementStresses", {ne, 7, 8, steps});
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

}  // namespace vestrin::testing
