#include "regions.h"

#include <unordered_map>
#include <vector>

namespace vestrin {

namespace {

// parent[e - 1] is the parent of element e.
std::int32_t findRoot(std::int32_t* parent, std::int32_t x)
{
    while (parent[x - 1] != x) {
        parent[x - 1] = parent[parent[x - 1] - 1];
        x = parent[x - 1];
    }
    return x;
}

}  // namespace

void LabelElementRegions(PostState& st)
{
    TraceFrame frame("LabelElementRegions");
    const std::int32_t ne = st.gNumHexElements > 0 ? st.gNumHexElements : 0;
    // Union of elements over shared node numbers: each node number remembers
    // the first element that used it. Numbers are only compared, so those
    // outside the node table go through a map. The union's links live in the
    // fill's work table until its end state is set, so that the labelling
    // needs no per-element table of its own.
    std::int32_t* const parent = st.FillLevel.data();
    for (std::int32_t e = 1; e <= ne; ++e)
        parent[e - 1] = e;
    const std::int32_t nn = st.gNumNodes > 0 ? st.gNumNodes : 0;
    std::vector<std::int32_t> firstElement(std::size_t(nn) + 1, 0);
    std::unordered_map<std::int32_t, std::int32_t> firstElementOther;
    for (std::int32_t e = 1; e <= ne; ++e) {
        for (int k = 1; k <= 8; ++k) {
            const std::int32_t node = st.elementNode(e, k);
            std::int32_t* first;
            if (node >= 1 && node <= nn)
                first = &firstElement[std::size_t(node)];
            else
                first = &firstElementOther.try_emplace(node, 0).first->second;
            if (*first == 0) {
                *first = e;
                continue;
            }
            const std::int32_t a = findRoot(parent, *first);
            const std::int32_t b = findRoot(parent, e);
            // The lower element stays the root, so a root is its group's lowest.
            if (a < b)
                parent[b - 1] = a;
            else if (b < a)
                parent[a - 1] = b;
        }
    }
    // Number the groups in the order of their lowest element.
    std::int32_t regions = 0;
    std::vector<std::int32_t> counts;
    for (std::int32_t e = 1; e <= ne; ++e) {
        const std::int32_t root = findRoot(parent, e);
        std::int32_t r;
        if (root == e) {
            r = ++regions;
            counts.push_back(0);
        } else {
            r = st.ElementRegion[std::size_t(root - 1)];
        }
        st.ElementRegion[std::size_t(e - 1)] = r;
        ++counts[std::size_t(r - 1)];
    }
    // The fill leaves the last region's elements done and all others unreached.
    for (std::int32_t e = 1; e <= ne; ++e)
        st.FillLevel[std::size_t(e - 1)] = st.ElementRegion[std::size_t(e - 1)] == regions ? 1 : 0;
    st.NumRegions = regions;
    st.RegionElementCount.allocate("RegionElementCount", {regions});
    for (std::int32_t r = 0; r < regions; ++r)
        st.RegionElementCount[std::size_t(r)] = counts[std::size_t(r)];
}

}  // namespace vestrin
