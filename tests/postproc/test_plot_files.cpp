#include "fields.h"
#include "plot_files.h"
#include "regions.h"
#include "state_builder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace vestrin {
namespace {

using testing::crlfLines;
using testing::makeState;
using testing::readFile;
using testing::ScratchDir;
using Elements = std::vector<std::array<int, 8>>;

std::string real(double v)
{
    char out[kRealFieldWidth];
    formatRealField(v, out);
    return std::string(out, kRealFieldWidth);
}

std::array<int, 8> brick(int a) { return {a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7}; }

TEST(ModelPlot, HeaderAndNodeLineOfTheWorkedExample)
{
    PostState st = makeState(8, {brick(1)});
    st.nodeX(1) = 150.0;
    st.nodeY(1) = -12.5;
    st.nodeZ(1) = 0.0;
    st.NodeConstraint[0] = 4;
    st.gNumSprings = 1;
    st.SpringNode1.allocate("SpringNode1", {1});
    st.SpringNode2.allocate("SpringNode2", {1});
    st.SpringDirection.allocate("SpringDirection", {1});
    st.SpringNode1[0] = 1;
    st.SpringNode2[0] = 99;  // beyond the written nodes: the written end still shows it
    st.SpringDirection[0] = 3;
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    ASSERT_EQ(lines.size(), 5u + 2 + 8 + 1);
    EXPECT_EQ(lines[0], "TITLE=\"Model\"");
    EXPECT_EQ(lines[1], "VARIABLES=\"X\",\"Y\",\"Z\",\"Constrain X\",\"Constrain Y\",\"Constrain Z\"");
    EXPECT_EQ(lines[2], "\"Spring X\",\"Spring Y\",\"Spring Z\"");
    EXPECT_EQ(lines[3], "\"Load_ 1 X\",\"Load_ 1 Y\",\"Load_ 1 Z\"");
    EXPECT_EQ(lines[4], "\"Temperature\"");
    const std::size_t lengths[] = {13, 63, 32, 35, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[std::size_t(i)].size(), lengths[i]) << "line " << i + 1;
    EXPECT_EQ(lines[5], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[6], "N=    8,E=    1,F=FEPOINT,ET=BRICK");
    // Every field after the first is one blank and a real field.
    const std::string zero = "  0.0000000000000E+00";
    EXPECT_EQ(lines[7], " 0.1500000000000E+03 -0.1250000000000E+02" + zero + " 1 1 0 0 0 1" + zero +
                            zero + zero + zero);
    EXPECT_EQ(lines[7].size(), 95u + 63u);
    EXPECT_EQ(lines[8], real(0.0) + zero + zero + " 0 0 0 0 0 0" + zero + zero + zero + zero);
    EXPECT_EQ(lines[15], "       1       2       3       4       5       6       7       8");
    EXPECT_EQ(lines[15].size(), 64u);
}

TEST(ModelPlot, FlagsOfEveryDirectionCode)
{
    // Constraint codes 0 to 9 on nodes 1 to 10; springs of directions 1 and 3
    // at node 1, an unknown direction at node 2.
    PostState st = makeState(10, {{1, 2, 3, 4, 5, 6, 7, 8}, {8, 9, 10, 10, 10, 10, 10, 10}}, 1, 0);
    for (int n = 1; n <= 10; ++n)
        st.NodeConstraint[std::size_t(n - 1)] = n - 1;
    st.gNumSprings = 3;
    st.SpringNode1.allocate("SpringNode1", {3});
    st.SpringNode2.allocate("SpringNode2", {3});
    st.SpringDirection.allocate("SpringDirection", {3});
    const int springs[3][3] = {{1, 5, 1}, {6, 1, 3}, {2, 7, 9}};
    for (int s = 0; s < 3; ++s) {
        st.SpringNode1[std::size_t(s)] = springs[s][0];
        st.SpringNode2[std::size_t(s)] = springs[s][1];
        st.SpringDirection[std::size_t(s)] = springs[s][2];
    }
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    // No load curves: no load line, and the node line ends with the temperature.
    ASSERT_EQ(lines[3], "\"Temperature\"");
    const char* constraintFlags[10] = {" 0 0 0", " 1 0 0", " 0 1 0", " 0 0 1", " 1 1 0",
                                       " 0 1 1", " 1 0 1", " 1 1 1", " 0 0 0", " 0 0 0"};
    const char* springFlags[10] = {" 1 0 1", " 0 0 0", " 0 0 0", " 0 0 0", " 1 0 0",
                                   " 0 0 1", " 0 0 0", " 0 0 0", " 0 0 0", " 0 0 0"};
    for (int n = 1; n <= 10; ++n) {
        const std::string& l = lines[std::size_t(6 + n - 1)];
        ASSERT_EQ(l.size(), 95u) << "node " << n;
        EXPECT_EQ(l.substr(62, 6), constraintFlags[n - 1]) << "node " << n;
        EXPECT_EQ(l.substr(68, 6), springFlags[n - 1]) << "node " << n;
    }
}

TEST(ModelPlot, LoadCurveNamesAndColumns)
{
    PostState st = makeState(8, {brick(1)}, 1, 10);
    st.nodalLoad(2, 3 * (9 - 1) + 3) = 7.5;    // curve 9, z
    st.nodalLoad(2, 3 * (10 - 1) + 1) = -2.0;  // curve 10, x
    st.NodeTemperature[1] = 70.0;
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    EXPECT_EQ(lines[3 + 8], "\"Load_ 9 X\",\"Load_ 9 Y\",\"Load_ 9 Z\"");
    EXPECT_EQ(lines[3 + 9], "\"Load_10 X\",\"Load_10 Y\",\"Load_10 Z\"");
    EXPECT_EQ(lines[3 + 10], "\"Temperature\"");
    const std::string& node2 = lines[16 + 1];
    ASSERT_EQ(node2.size(), 95u + 63u * 10u);
    auto field = [&](int i) { return node2.substr(74 + 21 * std::size_t(i - 1), 21); };  // load fields 1..30
    for (int i = 1; i <= 30; ++i) {
        const double expected = i == 27 ? 7.5 : i == 28 ? -2.0 : 0.0;
        const std::string sep = " ";
        EXPECT_EQ(field(i), sep + real(expected)) << "load field " << i;
    }
    EXPECT_EQ(node2.substr(node2.size() - 21), " " + real(70.0));
}

TEST(ModelPlot, ZonesFollowTheRegionCountsInElementOrder)
{
    // Elements 1 and 3 against 2 and 4: counts (2, 2), zone 1 takes elements 1 and 2.
    PostState st = makeState(60, {brick(1), brick(41), brick(8), brick(48)});
    LabelElementRegions(st);
    ASSERT_EQ(st.NumRegions, 2);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    const std::size_t zone1 = 5, zone2 = zone1 + 2 + 60 + 2;
    ASSERT_EQ(lines.size(), zone2 + 2 + 60 + 2);
    EXPECT_EQ(lines[zone1], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[zone1 + 1], "N=   60,E=    2,F=FEPOINT,ET=BRICK");
    EXPECT_EQ(lines[zone1 + 62], "       1       2       3       4       5       6       7       8");
    EXPECT_EQ(lines[zone1 + 63], "      41      42      43      44      45      46      47      48");
    EXPECT_EQ(lines[zone2], "ZONE T=\"nn.2\"");
    EXPECT_EQ(lines[zone2 + 62], "       8       9      10      11      12      13      14      15");
    EXPECT_EQ(lines[zone2 + 63], "      48      49      50      51      52      53      54      55");
    // Every zone repeats the same node lines.
    for (std::size_t i = 0; i < 60; ++i)
        EXPECT_EQ(lines[zone1 + 2 + i], lines[zone2 + 2 + i]);
}

TEST(ModelPlot, ZoneSizeLineOfTheWorkedExample)
{
    Elements el(960, std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8});
    PostState st = makeState(4235, el);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    EXPECT_EQ(lines[6], "N= 4235,E=  960,F=FEPOINT,ET=BRICK");
    EXPECT_EQ(lines[6].size(), 34u);
    EXPECT_EQ(lines.size(), 7u + 4235u + 960u);
}

TEST(ModelPlot, RegionNumbersAboveNineAreWrittenWhole)
{
    Elements el;
    for (int r = 0; r < 12; ++r)
        el.push_back(brick(1 + 8 * r));
    PostState st = makeState(96, el);
    LabelElementRegions(st);
    ASSERT_EQ(st.NumRegions, 12);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_load.dat")));
    const std::size_t zoneLines = 2 + 96 + 1;
    EXPECT_EQ(lines[5 + 9 * zoneLines], "ZONE T=\"nn.10\"");
    EXPECT_EQ(lines[5 + 11 * zoneLines], "ZONE T=\"nn.12\"");
}

TEST(ModelPlot, NoRegionsLeaveOnlyTheHeader)
{
    PostState st = makeState(3, {});
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    EXPECT_EQ(crlfLines(readFile(dir.file("model_load.dat"))).size(), 5u);
}

TEST(ModelPlot, CountsBeyondFiveDigitsWidenTheirField)
{
    PostState st = makeState(100000, {brick(1)}, 1, 0);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const std::string text = readFile(dir.file("model_load.dat"));
    EXPECT_NE(text.find("\r\nN=100000,E=    1,F=FEPOINT,ET=BRICK\r\n"), std::string::npos);
}

TEST(ModelPlot, AnExistingLongerFileIsReplaced)
{
    PostState st = makeState(8, {brick(1)});
    LabelElementRegions(st);
    ScratchDir dir;
    testing::writeFile(dir.file("model_load.dat"), std::string(100000, 'x'));
    WriteModelLoadPlot(dir.path(), st);
    const std::string text = readFile(dir.file("model_load.dat"));
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The plain corner extrapolation and node scan, element by element and
// corner by corner, to check the indexed averaging bit for bit.
std::vector<double> referenceNodalStresses(const PostState& st, std::int32_t s)
{
    static const int opp[8] = {7, 8, 5, 6, 3, 4, 1, 2};
    std::vector<double> out(std::size_t(st.BrickNodeCount) * 7, 0.0);
    for (std::int32_t n = 1; n <= st.BrickNodeCount; ++n) {
        double sum[7] = {};
        int count = 0;
        for (std::int32_t e = 1; e <= st.gNumHexElements; ++e)
            for (int k = 1; k <= 8; ++k)
                if (st.elementNode(e, k) == n) {
                    for (int c = 1; c <= 7; ++c) {
                        const double a = st.elementStress(e, c, k, s);
                        const double b = st.elementStress(e, c, opp[k - 1], s);
                        sum[c - 1] += (a - b) * 0.3660254193280634 + a;
                    }
                    ++count;
                }
        for (int c = 0; c < 7; ++c)
            out[std::size_t(n - 1) * 7 + std::size_t(c)] = count == 0 ? 0.0 : sum[c] / count;
    }
    return out;
}

TEST(NodalStresses, AverageBitForBitAsTheElementScan)
{
    std::mt19937_64 gen(99);
    std::uniform_real_distribution<double> value(-1e4, 1e4);
    for (int trial = 0; trial < 20; ++trial) {
        const int nodes = 30 + trial;
        std::uniform_int_distribution<int> pick(1, nodes + 3);  // some corners beyond the nodes
        Elements el(std::size_t(5 + 3 * trial));
        for (auto& e : el)
            for (int& c : e)
                c = pick(gen);
        PostState st = makeState(nodes, el, 2);
        for (std::size_t i = 0; i < st.ElementStresses.size(); ++i)
            st.ElementStresses[i] = value(gen) / 3.0;
        const NodeCornerIndex index = BuildNodeCornerIndex(st, st.BrickNodeCount);
        for (std::int32_t s = 1; s <= 2; ++s) {
            Table<double> corners, nodal;
            corners.allocate("CornerStresses", {st.gNumHexElements, 7, 8});
            nodal.allocate("NodalStresses", {nodes, 7});
            ExtrapolateStressesToNodes(st, s, corners);
            AverageNodalStresses(index, corners, nodal);
            const std::vector<double> ref = referenceNodalStresses(st, s);
            for (std::size_t i = 0; i < ref.size(); ++i)
                ASSERT_EQ(std::memcmp(&nodal[i], &ref[i], sizeof(double)), 0)
                    << "trial " << trial << " step " << s << " node " << i / 7 + 1;
        }
    }
}

TEST(NodalStresses, CornerValuesOfEqualPointsAreThatValue)
{
    PostState st = makeState(8, {brick(1)});
    for (int p = 1; p <= 8; ++p)
        for (int c = 1; c <= 7; ++c)
            st.elementStress(1, c, p, 1) = 3.25 * c;
    Table<double> corners;
    corners.allocate("CornerStresses", {1, 7, 8});
    ExtrapolateStressesToNodes(st, 1, corners);
    for (int k = 0; k < 8; ++k)
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(corners[std::size_t(k) * 7 + std::size_t(c)], 3.25 * (c + 1));
}

// A state with one element whose corner 1 (node 1) has point 1 = 10 and point
// 7 = 8 in every component, ready for WriteStepResults.
PostState cornerExampleState(std::int32_t steps)
{
    PostState st = makeState(9, {brick(1)}, steps);
    for (std::int32_t s = 1; s <= steps; ++s)
        for (int c = 1; c <= 7; ++c) {
            st.elementStress(1, c, 1, s) = 10.0;
            st.elementStress(1, c, 7, s) = 8.0;
        }
    LabelElementRegions(st);
    return st;
}

TEST(StressPlot, CornerExampleAndRowLayout)
{
    PostState st = cornerExampleState(1);
    st.nodeX(1) = 150.0;
    st.nodeY(1) = -12.5;
    st.nodalResult(1, 1, 1) = 0.01;
    st.nodalResult(1, 4, 1) = 55.0;
    st.gDeformationScale = 2.0;
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_stress_1.dat")));
    ASSERT_EQ(lines.size(), 2u + 2u + 9u * 2u + 1u);
    EXPECT_EQ(lines[0], "TITLE=\"Model_STRESS\"");
    EXPECT_EQ(lines[0].size(), 20u);
    EXPECT_EQ(lines[1],
              "VARIABLES=\"X\",\"Y\",\"Z\",\"XX\",\"YY\",\"ZZ\",\"XY\",\"YZ\",\"ZX\",\"MISES\",\"TEMPERATURE\"");
    EXPECT_EQ(lines[1].size(), 73u);
    EXPECT_EQ(lines[2], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[3], "N=    9,E=    1,F=FEPOINT,ET=BRICK");
    const std::string corner = "  0.1073205083866E+02";  // one blank, then the real field
    EXPECT_EQ(lines[4], real(2.0 * 100.0 * 0.01 + 150.0) + " " + real(-12.5) + " " + real(0.0) +
                            corner + corner + corner + corner + corner + corner);
    EXPECT_EQ(lines[4].size(), 188u);
    EXPECT_EQ(lines[5], corner + " " + real(55.0));
    EXPECT_EQ(lines[5].size(), 42u);
    // Node 9 lies at no element corner: its stresses are written as zeros.
    const std::string zero = "  0.0000000000000E+00";
    EXPECT_EQ(lines[4 + 16], real(0.0) + zero + zero + zero + zero + zero + zero + zero + zero);
    EXPECT_EQ(lines[4 + 17], zero + zero);
    EXPECT_EQ(lines[22], "       1       2       3       4       5       6       7       8");
}

struct ScaleCase {
    double scale;
    double expectedX;
};

class StressPlotScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(StressPlotScale, MagnifiesTheDisplacement)
{
    PostState st = cornerExampleState(1);
    st.nodeX(2) = 40.0;
    st.nodalResult(2, 1, 1) = 0.25;
    st.gDeformationScale = GetParam().scale;
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_stress_1.dat")));
    EXPECT_EQ(lines[6].substr(0, 20), real(GetParam().expectedX));
}

INSTANTIATE_TEST_SUITE_P(Factors, StressPlotScale,
                         ::testing::Values(ScaleCase{0.0, 40.0}, ScaleCase{1.0, 65.0},
                                           ScaleCase{-1.0, 15.0}, ScaleCase{0.15, 0.15 * 100.0 * 0.25 + 40.0}));

TEST(StressPlot, OneFilePerStepNamedByItsNumber)
{
    PostState st = cornerExampleState(10);
    for (std::int32_t s = 1; s <= 10; ++s)
        st.nodalResult(1, 4, s) = 10.0 * s;  // temperature of step s
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    for (std::int32_t s = 1; s <= 10; ++s) {
        const std::string name = s == 10 ? "model_stress_10.dat" : "model_stress_" + std::to_string(s) + ".dat";
        const auto lines = crlfLines(readFile(dir.file(name)));
        ASSERT_EQ(lines.size(), 23u) << name;
        EXPECT_EQ(lines[5].substr(21), " " + real(10.0 * s)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_11.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_01.dat")));
}

TEST(StressPlot, SharedNodeGetsTheMeanOfItsCorners)
{
    // Node 8 is corner 8 of element 1, corner 1 of element 2 and corner 4 of element 3.
    PostState st = makeState(22, {brick(1), brick(8), {20, 21, 22, 8, 19, 18, 17, 16}});
    const double xx[3] = {3.0, 5.0, 11.0};
    for (int e = 1; e <= 3; ++e)
        for (int p = 1; p <= 8; ++p)
            st.elementStress(e, 1, p, 1) = xx[e - 1];
    LabelElementRegions(st);
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_stress_1.dat")));
    const std::string& row8 = lines[4 + 2 * 7];
    EXPECT_EQ(row8.substr(62, 21), " " + real(((3.0 + 5.0) + 11.0) / 3.0));
    const std::string& row1 = lines[4];
    EXPECT_EQ(row1.substr(62, 21), " " + real(3.0));
}

TEST(StressPlot, NonFiniteValuesAreWrittenAsText)
{
    // Element 1's corner 1 overflows to +Infinity, element 2's corner 1 to
    // -Infinity; node 1 carries both, so its mean is NaN. Node 3 carries only
    // element 1's overflowing corner 3.
    PostState st = makeState(9, {brick(1), {1, 10, 11, 12, 13, 14, 15, 16}});
    st.elementStress(1, 1, 1, 1) = 1.5e308;
    st.elementStress(1, 1, 3, 1) = 1.5e308;
    st.elementStress(2, 1, 1, 1) = -1.5e308;
    st.elementStress(2, 2, 1, 1) = -1.5e308;
    LabelElementRegions(st);
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = crlfLines(readFile(dir.file("model_stress_1.dat")));
    EXPECT_EQ(lines[4].substr(62, 21), "                  NaN");
    EXPECT_EQ(lines[4].substr(83, 21), "            -Infinity");
    EXPECT_EQ(lines[8].substr(62, 21), "             Infinity");
    EXPECT_EQ(lines[8].size(), 188u);
}

}  // namespace
}  // namespace vestrin

namespace vestrin {
namespace {

TEST(Tables, SizesThatOverflowOrCannotBeHadAreReported)
{
    struct Case {
        std::initializer_list<std::int64_t> extents;
        FailureCode code;
    };
    const std::int64_t big = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {{{big, big, big}, FailureCode::SizeOverflow},
                          {{big, 7, 8, big}, FailureCode::SizeOverflow},
                          {{std::numeric_limits<std::int64_t>::max() / 4}, FailureCode::SizeOverflow},
                          // 512 TiB: more than the address space holds.
                          {{std::int64_t(1) << 23, std::int64_t(1) << 23}, FailureCode::OutOfMemory}};
    for (const Case& c : cases) {
        Table<double> t;
        try {
            t.allocate("ElementStresses", c.extents);
            ADD_FAILURE() << "allocated " << t.bytes() << " bytes";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.code, c.code);
            EXPECT_NE(f.report().find("table ElementStresses"), std::string::npos) << f.report();
        }
    }
    Table<double> negative;
    negative.allocate("NodeX", {-5});
    EXPECT_EQ(negative.size(), 0u);
}

}  // namespace
}  // namespace vestrin
