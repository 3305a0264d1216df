/*
 * Tests that LabelElementRegions puts elements sharing any corner node number into regions
 * numbered from 1, and checks the region counts. Fixed cases give the expected labels directly.
 * Random meshes are checked through expectSameAsFill against referenceFill, a slow level-by-level
 * flood over raw corner values.
 */
#include "regions.h"
#include "state_builder.h"

#include <gtest/gtest.h>

#include <random>

namespace vestrin {
namespace {

using testing::makeState;
using Elements = std::vector<std::array<int, 8>>;

// The level-by-level fill over the element list, scanning every corner of
// every element: the behaviour the fast labelling must reproduce.
struct FillResult {
    // Indexed by element: region number (1-based), final fill level, and element count per region
    // at index region-1.
    std::vector<std::int32_t> region, fill, counts;
};

FillResult referenceFill(const Elements& el)
{
    const int n = int(el.size());
    FillResult r;
    r.region.assign(std::size_t(n), 0);
    r.fill.assign(std::size_t(n), 0);
    // Seed 0 makes element 1 the start of region 1, so region numbers follow the lowest element
    // index in each group.
    int regionNo = 1, seed = 0;
    for (;;) {
        r.region[std::size_t(seed)] = regionNo;
        std::fill(r.fill.begin(), r.fill.end(), 0);
        // Levels per pass: 0 means not reached, 1 means expanded, and k means waiting to be
        // expanded at step k, starting from 2.
        r.fill[std::size_t(seed)] = 2;
        int k = 2;
        for (;;) {
            bool raised = false;
            for (int e = 0; e < n; ++e) {
                if (r.fill[std::size_t(e)] != k)
                    continue;
                for (int c = 0; c < 8; ++c)
                    for (int f = 0; f < n; ++f) {
                        // Finished elements are skipped. One still waiting at level k can be
                        // raised to k+1 here and is then expanded one step later.
                        if (f == e || r.fill[std::size_t(f)] == 1)
                            continue;
                        for (int d = 0; d < 8; ++d)
                            if (el[std::size_t(f)][std::size_t(d)] == el[std::size_t(e)][std::size_t(c)]) {
                                r.fill[std::size_t(f)] = k + 1;
                                r.region[std::size_t(f)] = regionNo;
                                raised = true;
                                break;
                            }
                    }
                r.fill[std::size_t(e)] = 1;
            }
            // No element was reached from this level, so the region is complete.
            if (!raised)
                break;
            ++k;
        }
        seed = -1;
        // The next seed is the lowest-indexed element still unlabelled.
        for (int e = 0; e < n; ++e)
            if (r.region[std::size_t(e)] == 0) {
                seed = e;
                break;
            }
        if (seed < 0)
            break;
        ++regionNo;
    }
    // regionNo now equals the number of regions, so its counts fit exactly.
    r.counts.assign(std::size_t(regionNo), 0);
    for (int e = 0; e < n; ++e)
        ++r.counts[std::size_t(r.region[std::size_t(e)] - 1)];
    return r;
}

// Fill is cleared at each new seed, so both sides end with 1 on the last region's elements and 0
// on all others.
void expectSameAsFill(const Elements& el, std::int32_t nodes)
{
    PostState st = makeState(nodes, el);
    LabelElementRegions(st);
    const FillResult ref = referenceFill(el);
    // Stop here on a count mismatch, before the per-region loop indexes past either vector.
    ASSERT_EQ(st.NumRegions, std::int32_t(ref.counts.size()));
    for (std::size_t e = 0; e < el.size(); ++e) {
        EXPECT_EQ(st.ElementRegion[e], ref.region[e]) << "element " << e + 1;
        EXPECT_EQ(st.FillLevel[e], ref.fill[e]) << "element " << e + 1;
    }
    for (std::size_t r = 0; r < ref.counts.size(); ++r)
        EXPECT_EQ(st.RegionElementCount[r], ref.counts[r]) << "region " << r + 1;
}

// Eight consecutive node numbers. For example, brick(1) and brick(5) share nodes 5 to 8, while
// brick(1) and brick(21) share none.
std::array<int, 8> brick(int a) { return {a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7}; }

// regions gives the expected label of each element in order, and counts gives the elements per
// region.
struct RegionCase {
    const char* name;
    Elements elements;
    std::int32_t nodes;
    std::vector<std::int32_t> regions;
    std::vector<std::int32_t> counts;
};

class RegionLabelling : public ::testing::TestWithParam<RegionCase> {};

TEST_P(RegionLabelling, GroupsConnectedElements)
{
    const RegionCase& c = GetParam();
    PostState st = makeState(c.nodes, c.elements);
    LabelElementRegions(st);
    ASSERT_EQ(st.NumRegions, std::int32_t(c.counts.size()));
    for (std::size_t e = 0; e < c.regions.size(); ++e)
        EXPECT_EQ(st.ElementRegion[e], c.regions[e]) << "element " << e + 1;
    for (std::size_t r = 0; r < c.counts.size(); ++r)
        EXPECT_EQ(st.RegionElementCount[r], c.counts[r]) << "region " << r + 1;
}

// In InterleavedRegions, brick(1) and brick(8) share node 8, and brick(41) and brick(48) share
// node 48, which gives labels 1,2,1,2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegionLabelling,
    ::testing::Values(
        RegionCase{"AllConnected", {brick(1), brick(5), brick(9)}, 16, {1, 1, 1}, {3}},
        RegionCase{"TwoBlocks", {brick(1), brick(5), brick(21), brick(25)}, 32, {1, 1, 2, 2}, {2, 2}},
        RegionCase{"SingleCornerTouch",
                   {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 9, 10, 11, 12, 13, 14, 15}},
                   15,
                   {1, 1},
                   {2}},
        RegionCase{"ChainThroughOthers", {brick(20), brick(1), brick(8), brick(15)}, 27, {1, 1, 1, 1}, {4}},
        RegionCase{"ElementOneAlone", {brick(100), brick(1), brick(5), brick(9)}, 107, {1, 2, 2, 2}, {1, 3}},
        RegionCase{"InterleavedRegions", {brick(1), brick(41), brick(8), brick(48)}, 60, {1, 2, 1, 2}, {2, 2}},
        RegionCase{"RepeatedCorners", {{1, 1, 1, 1, 2, 2, 2, 2}, {3, 3, 3, 3, 3, 3, 3, 3}, {2, 4, 4, 4, 4, 4, 4, 4}},
                   4,
                   {1, 2, 1},
                   {2, 1}},
        RegionCase{"NodeNumbersOutsideTheTable",
                   {{-5, 0, 200000, 7, 7, 7, 7, 7}, {1, 2, 3, 4, 5, 6, 8, 9}, {-5, 11, 11, 11, 11, 11, 11, 11}},
                   9,
                   {1, 2, 1},
                   {2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegionLabelling, MatchesTheLevelFillOnRandomMeshes)
{
    // A fixed seed repeats the same meshes on every run.
    std::mt19937 gen(2024);
    for (int trial = 0; trial < 60; ++trial) {
        // Node counts run from 20 to 197 and element counts from 1 to 25.
        const int nodes = 20 + trial * 3;
        const int count = 1 + trial % 25;
        std::uniform_int_distribution<int> pick(1, nodes + 2);  // a few numbers beyond the table
        Elements el;
        el.resize(std::size_t(count));
        for (auto& e : el)
            for (int& c : e)
                c = pick(gen);
        expectSameAsFill(el, nodes);
    }
}

TEST(RegionLabelling, NoElementsGiveNoRegions)
{
    // With no elements the labelling must report zero regions.
    PostState st = makeState(4, {});
    LabelElementRegions(st);
    EXPECT_EQ(st.NumRegions, 0);
}

}  // namespace
}  // namespace vestrin
