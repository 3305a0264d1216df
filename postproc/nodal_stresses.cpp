/*
 * Counts the hexahedral element corners at each node; nodal stress averages divide each node's
 * summed corner values by this count.
 */
#include "nodal_stresses.h"

namespace vestrin {

std::vector<std::uint32_t> CountNodeCorners(const PostState& st, std::int32_t nodes)
{
    std::vector<std::uint32_t> counts(std::size_t(nodes > 0 ? nodes : 0), 0);
    const std::size_t corners = std::size_t(st.gNumHexElements > 0 ? st.gNumHexElements : 0) * 8;
    for (std::size_t i = 0; i < corners; ++i) {
        const std::int32_t n = st.ElementNodes[i];
        // Corner node numbers outside 1 to nodes are not counted.
        if (n >= 1 && n <= nodes)
            ++counts[std::size_t(n - 1)];
    }
    return counts;
}

}  // namespace vestrin
