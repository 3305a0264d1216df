/*
 * Checks the plot writers byte for byte. WriteModelLoadPlot's model_load.dat is checked for its
 * header, its per-node coordinate, constraint, spring, load and temperature fields, and its zones.
 * WriteStepResults' model_stress_<step>.dat files are checked for displaced coordinates and
 * corner-averaged stresses. Small hand-built states pin single fields, widths and line counts,
 * while pathCaseState builds seeded random states whose whole output, to regular files and to
 * named pipes, must equal referenceModelPlot and referenceStressPlot. The last tests cut a file
 * short with a size limit, swap the file under the writer's read-back, and check the sizes,
 * zeroing and moves of Table.
 */
#include "fields.h"
#include "file_size_limit.h"
#include "nodal_stresses.h"
#include "open_seam.h"
#include "plot_files.h"
#include "regions.h"
#include "state_builder.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <tuple>

namespace vestrin {
namespace {

using testing::addElementStresses;
using testing::ElementStressInput;
using testing::makeState;
using testing::ReadFile;
using testing::ScratchDir;
using testing::SplitCrLf;
using Elements = std::vector<std::array<int, 8>>;

// Formats v as the writers do: formatRealField fills exactly kRealFieldWidth characters and the
// string is built from that count rather than from a terminator. The tests below treat the result
// as 20 characters, one field with no leading blank.
std::string real(double v)
{
    char out[kRealFieldWidth];
    formatRealField(v, out);
    return std::string(out, kRealFieldWidth);
}

// Eight consecutive node numbers from a. brick(a) and brick(a + 7) share exactly node a + 7, which
// is how these tests join elements into one region.
std::array<int, 8> brick(int a) { return {a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7}; }

TEST(ModelPlot, HeaderAndNodeLineOfAConstrainedNodeWithASpring)
{
    // makeState's defaults here give one load curve, as the single Load_ header line shows.
    PostState st = makeState(8, {brick(1)});
    st.nodeX(1) = 150.0;
    st.nodeY(1) = -12.5;
    st.nodeZ(1) = 0.0;
    // Code 4 sets the X and Y flags, written as " 1 1 0".
    st.NodeConstraint[0] = 4;
    st.gNumSprings = 1;
    st.SpringNode1.allocate("SpringNode1", {1});
    st.SpringNode2.allocate("SpringNode2", {1});
    st.SpringDirection.allocate("SpringDirection", {1});
    st.SpringNode1[0] = 1;
    st.SpringNode2[0] = 99;  // beyond the written nodes: the written end still shows it
    // Direction 3 sets only the Z spring flag.
    st.SpringDirection[0] = 3;
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // Five header lines, the zone title and size lines, eight node lines and one element line.
    ASSERT_EQ(lines.size(), 5u + 2 + 8 + 1);
    EXPECT_EQ(lines[0], "TITLE=\"Model\"");
    EXPECT_EQ(lines[1], "VARIABLES=\"X\",\"Y\",\"Z\",\"Constrain X\",\"Constrain Y\",\"Constrain Z\"");
    EXPECT_EQ(lines[2], "\"Spring X\",\"Spring Y\",\"Spring Z\"");
    EXPECT_EQ(lines[3], "\"Load_ 1 X\",\"Load_ 1 Y\",\"Load_ 1 Z\"");
    EXPECT_EQ(lines[4], "\"Temperature\"");
    // Lengths exclude the CR LF, which SplitCrLf removes.
    const std::size_t lengths[] = {13, 63, 32, 35, 13};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(lines[std::size_t(i)].size(), lengths[i]) << "line " << i + 1;
    EXPECT_EQ(lines[5], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[6], "N=    8,E=    1,F=FEPOINT,ET=BRICK");
    // Every field after the first is one blank and a real field.
    const std::string zero = "  0.0000000000000E+00";
    // Node 1: X, Y and Z, then constraint flags 1 1 0, spring flags 0 0 1, three zero load fields
    // and a zero temperature.
    EXPECT_EQ(lines[7], " 0.1500000000000E+03 -0.1250000000000E+02" + zero + " 1 1 0 0 0 1" + zero +
                            zero + zero + zero);
    // 62 characters of coordinates, 12 of flags and 21 of temperature make 95. Each load curve
    // adds three 21-character fields, 63.
    EXPECT_EQ(lines[7].size(), 95u + 63u);
    EXPECT_EQ(lines[8], real(0.0) + zero + zero + " 0 0 0 0 0 0" + zero + zero + zero + zero);
    // Element lines right-align each corner node in 8 characters, 64 in all.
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
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // No load curves: no load line, and the node line ends with the temperature.
    ASSERT_EQ(lines[3], "\"Temperature\"");
    // Codes 1 to 7 map in order to the patterns 100, 010, 001, 110, 011, 101, 111. Codes 0, 8 and
    // 9 set nothing.
    const char* constraintFlags[10] = {" 0 0 0", " 1 0 0", " 0 1 0", " 0 0 1", " 1 1 0",
                                       " 0 1 1", " 1 0 1", " 1 1 1", " 0 0 0", " 0 0 0"};
    // Spring flags are ORed over every spring touching the node at either end. Node 1 gets 1 0 0
    // from spring 1 and 0 0 1 from spring 2, giving 1 0 1. Spring 3's direction 9 sets no flag on
    // nodes 2 or 7.
    const char* springFlags[10] = {" 1 0 1", " 0 0 0", " 0 0 0", " 0 0 0", " 1 0 0",
                                   " 0 0 1", " 0 0 0", " 0 0 0", " 0 0 0", " 0 0 0"};
    for (int n = 1; n <= 10; ++n) {
        const std::string& l = lines[std::size_t(6 + n - 1)];
        ASSERT_EQ(l.size(), 95u) << "node " << n;
        // Flags follow the 62 coordinate characters: constraint flags at 62 to 67, spring flags at
        // 68 to 73.
        EXPECT_EQ(l.substr(62, 6), constraintFlags[n - 1]) << "node " << n;
        EXPECT_EQ(l.substr(68, 6), springFlags[n - 1]) << "node " << n;
    }
}

TEST(ModelPlot, LoadCurveNamesAndColumns)
{
    PostState st = makeState(8, {brick(1)}, 1, 10);
    // Columns are 3 * (curve - 1) + component, so curve 9's Z is column 27 and curve 10's X is
    // column 28.
    st.nodalLoad(2, 3 * (9 - 1) + 3) = 7.5;    // curve 9, z
    st.nodalLoad(2, 3 * (10 - 1) + 1) = -2.0;  // curve 10, x
    st.NodeTemperature[1] = 70.0;
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // Curve numbers are right-aligned in two characters, so 9 gets a blank and 10 none.
    EXPECT_EQ(lines[3 + 8], "\"Load_ 9 X\",\"Load_ 9 Y\",\"Load_ 9 Z\"");
    EXPECT_EQ(lines[3 + 9], "\"Load_10 X\",\"Load_10 Y\",\"Load_10 Z\"");
    EXPECT_EQ(lines[3 + 10], "\"Temperature\"");
    const std::string& node2 = lines[16 + 1];
    ASSERT_EQ(node2.size(), 95u + 63u * 10u);
    // Load field i starts after the 74 characters of coordinates and flags, at 21 characters per
    // field including its blank.
    auto field = [&](int i) { return node2.substr(74 + 21 * std::size_t(i - 1), 21); };  // load fields 1..30
    for (int i = 1; i <= 30; ++i) {
        const double expected = i == 27 ? 7.5 : i == 28 ? -2.0 : 0.0;
        const std::string sep = " ";
        EXPECT_EQ(field(i), sep + real(expected)) << "load field " << i;
    }
    // NodeTemperature is indexed from 0, so entry 1 is node 2's temperature, the line's last
    // field.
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
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // Each zone is its title, its size line, all 60 node lines and its two element lines.
    const std::size_t zone1 = 5, zone2 = zone1 + 2 + 60 + 2;
    ASSERT_EQ(lines.size(), zone2 + 2 + 60 + 2);
    EXPECT_EQ(lines[zone1], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[zone1 + 1], "N=   60,E=    2,F=FEPOINT,ET=BRICK");
    // Zone 1 lists elements 1 and 2, not its region's elements 1 and 3: zones take consecutive
    // runs of the element list, sized by the region counts.
    EXPECT_EQ(lines[zone1 + 62], "       1       2       3       4       5       6       7       8");
    EXPECT_EQ(lines[zone1 + 63], "      41      42      43      44      45      46      47      48");
    EXPECT_EQ(lines[zone2], "ZONE T=\"nn.2\"");
    EXPECT_EQ(lines[zone2 + 62], "       8       9      10      11      12      13      14      15");
    EXPECT_EQ(lines[zone2 + 63], "      48      49      50      51      52      53      54      55");
    // Every zone repeats the same node lines.
    for (std::size_t i = 0; i < 60; ++i)
        EXPECT_EQ(lines[zone1 + 2 + i], lines[zone2 + 2 + i]);
}

TEST(ModelPlot, ZoneSizeLineOf960ElementsOn4235Nodes)
{
    // 960 copies of one brick all share nodes, so they form one region.
    Elements el(960, std::array<int, 8>{1, 2, 3, 4, 5, 6, 7, 8});
    PostState st = makeState(4235, el);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // Both counts are right-aligned in five characters.
    EXPECT_EQ(lines[6], "N= 4235,E=  960,F=FEPOINT,ET=BRICK");
    EXPECT_EQ(lines[6].size(), 34u);
    // Five header lines, two zone lines, every node line and every element line.
    EXPECT_EQ(lines.size(), 7u + 4235u + 960u);
}

TEST(ModelPlot, RegionNumbersAboveNineAreWrittenWhole)
{
    Elements el;
    // Bricks 8 nodes apart starting at 1, 9, 17 and so on share no node, so each brick is its own
    // region.
    for (int r = 0; r < 12; ++r)
        el.push_back(brick(1 + 8 * r));
    PostState st = makeState(96, el);
    LabelElementRegions(st);
    ASSERT_EQ(st.NumRegions, 12);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_load.dat")));
    // Zone r starts at 5 + (r - 1) * 99. For example, zone 10 starts at 5 + 9 * 99 = 896.
    const std::size_t zoneLines = 2 + 96 + 1;
    EXPECT_EQ(lines[5 + 9 * zoneLines], "ZONE T=\"nn.10\"");
    EXPECT_EQ(lines[5 + 11 * zoneLines], "ZONE T=\"nn.12\"");
}

TEST(ModelPlot, NoRegionsLeaveOnlyTheHeader)
{
    // With no elements there is no region, so no zone of any kind follows the five header lines.
    PostState st = makeState(3, {});
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    EXPECT_EQ(SplitCrLf(ReadFile(dir.file("model_load.dat"))).size(), 5u);
}

TEST(ModelPlot, CountsBeyondFiveDigitsWidenTheirField)
{
    // 100000 needs six digits. The five-character field grows instead of cutting the number, and
    // the CR LF on both sides proves the line is whole.
    PostState st = makeState(100000, {brick(1)}, 1, 0);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteModelLoadPlot(dir.path(), st);
    const std::string text = ReadFile(dir.file("model_load.dat"));
    EXPECT_NE(text.find("\r\nN=100000,E=    1,F=FEPOINT,ET=BRICK\r\n"), std::string::npos);
}

TEST(ModelPlot, AnExistingLongerFileIsReplaced)
{
    PostState st = makeState(8, {brick(1)});
    LabelElementRegions(st);
    ScratchDir dir;
    // A file longer than the plot checks that the old content is truncated, not partly
    // overwritten.
    testing::writeFile(dir.file("model_load.dat"), std::string(100000, 'x'));
    WriteModelLoadPlot(dir.path(), st);
    const std::string text = ReadFile(dir.file("model_load.dat"));
    EXPECT_EQ(text.find('x'), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

// The plain corner extrapolation and node scan, element by element and
// corner by corner, to check the averages of the sums made while reading bit
// for bit.
std::vector<double> referenceNodalStresses(const PostState& st, const ElementStressInput& stresses,
                                           std::int32_t s)
{
    // Seven stress components per node, node-major: node n starts at (n - 1) * 7.
    std::vector<double> out(std::size_t(st.BrickNodeCount) * 7, 0.0);
    for (std::int32_t n = 1; n <= st.BrickNodeCount; ++n) {
        double sum[7];
        // The lambda gives the stress of point p, component c, element e for step s.
        // scanNodeCorners returns how many corners lie on node n and fills sum.
        const int count = testing::scanNodeCorners(
            st, n, [&](std::int32_t e, int c, int p) { return stresses.at(e, c, p, s); }, sum);
        for (int c = 0; c < 7; ++c)
            out[std::size_t(n - 1) * 7 + std::size_t(c)] = count == 0 ? 0.0 : sum[c] / count;
    }
    return out;
}

TEST(NodalStresses, AverageBitForBitAsTheElementScan)
{
    // A fixed seed makes every run see the same states.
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
        ElementStressInput stresses(st.gNumHexElements, 2);
        for (double& v : stresses.values())
            v = value(gen) / 3.0;
        addElementStresses(st, stresses);
        // Corner counts per node, each passed on to AverageNodalStresses for its node.
        const std::vector<std::uint32_t> corners = CountNodeCorners(st, st.BrickNodeCount);
        for (std::int32_t s = 1; s <= 2; ++s) {
            const std::vector<double> ref = referenceNodalStresses(st, stresses, s);
            for (std::int32_t n = 1; n <= nodes; ++n) {
                double nodal[7];
                AverageNodalStresses(st, corners[std::size_t(n - 1)], s, n, nodal);
                // memcmp compares bits, so a one-ulp difference, a different NaN or a signed zero
                // all fail where == might not.
                ASSERT_EQ(std::memcmp(nodal, &ref[std::size_t(n - 1) * 7], sizeof nodal), 0)
                    << "trial " << trial << " step " << s << " node " << n;
            }
        }
    }
}

TEST(NodalStresses, CornerValuesOfEqualPointsAreThatValue)
{
    double points[56];
    for (int p = 0; p < 8; ++p)
        for (int c = 0; c < 7; ++c)
            points[p * 7 + c] = 3.25 * (c + 1);
    for (int k = 0; k < 8; ++k) {
        double corner[7];
        ExtrapolateCorner(points, k, corner);
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(corner[c], 3.25 * (c + 1)) << "corner " << k + 1;
    }
}

// A state with one element whose corner 1 (node 1) has point 1 = 10 and point
// 7 = 8 in every component, ready for WriteStepResults.
PostState cornerExampleState(std::int32_t steps)
{
    // Nine nodes for a brick on nodes 1 to 8, so node 9 lies at no corner.
    PostState st = makeState(9, {brick(1)}, steps);
    ElementStressInput stresses(1, steps);
    for (std::int32_t s = 1; s <= steps; ++s)
        for (int c = 1; c <= 7; ++c) {
            stresses.at(1, c, 1, s) = 10.0;
            stresses.at(1, c, 7, s) = 8.0;
        }
    // The stresses are copied into st, where WriteStepResults finds them.
    addElementStresses(st, stresses);
    LabelElementRegions(st);
    return st;
}

TEST(StressPlot, CornerExampleAndRowLayout)
{
    PostState st = cornerExampleState(1);
    st.nodeX(1) = 150.0;
    st.nodeY(1) = -12.5;
    // Component 1 of nodalResult is the X displacement and component 4 the temperature, as the
    // rows below show.
    st.nodalResult(1, 1, 1) = 0.01;
    st.nodalResult(1, 4, 1) = 55.0;
    // Coordinates are written as scale * 100 * displacement + position: 2 * 100 * 0.01 + 150 =
    // 152.
    st.gDeformationScale = 2.0;
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_stress_1.dat")));
    // Two title lines, two zone lines, two lines for each of nine nodes, and one element line.
    ASSERT_EQ(lines.size(), 2u + 2u + 9u * 2u + 1u);
    EXPECT_EQ(lines[0], "TITLE=\"Model_STRESS\"");
    EXPECT_EQ(lines[0].size(), 20u);
    EXPECT_EQ(lines[1],
              "VARIABLES=\"X\",\"Y\",\"Z\",\"XX\",\"YY\",\"ZZ\",\"XY\",\"YZ\",\"ZX\",\"MISES\",\"TEMPERATURE\"");
    EXPECT_EQ(lines[1].size(), 73u);
    EXPECT_EQ(lines[2], "ZONE T=\"nn.1\"");
    EXPECT_EQ(lines[3], "N=    9,E=    1,F=FEPOINT,ET=BRICK");
    // All seven components have the same point values 10 and 8, so every component at node 1 is
    // this one extrapolated value.
    const std::string corner = "  0.1073205083866E+02";  // one blank, then the real field
    EXPECT_EQ(lines[4], real(2.0 * 100.0 * 0.01 + 150.0) + " " + real(-12.5) + " " + real(0.0) +
                            corner + corner + corner + corner + corner + corner);
    // 20 + 2 * 21 characters of coordinates plus six 21-character stresses make 188.
    EXPECT_EQ(lines[4].size(), 188u);
    // The seventh component, Mises, opens the node's second line with its blank, followed by the
    // temperature.
    EXPECT_EQ(lines[5], corner + " " + real(55.0));
    EXPECT_EQ(lines[5].size(), 42u);
    // Node 9 lies at no element corner: its stresses are written as zeros.
    const std::string zero = "  0.0000000000000E+00";
    EXPECT_EQ(lines[4 + 16], real(0.0) + zero + zero + zero + zero + zero + zero + zero + zero);
    EXPECT_EQ(lines[4 + 17], zero + zero);
    EXPECT_EQ(lines[22], "       1       2       3       4       5       6       7       8");
}

// A deformation factor and the X it must give for node 2.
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
    const auto lines = SplitCrLf(ReadFile(dir.file("model_stress_1.dat")));
    // Node 2's first line is lines[6]: four leading lines, then two lines per node.
    EXPECT_EQ(lines[6].substr(0, 20), real(GetParam().expectedX));
}

// 0.0 leaves X at 40. 1.0 adds 100 * 0.25 = 25, giving 65, and -1.0 subtracts it, giving 15. The
// 0.15 case is computed in the same order as referenceStressPlot, so rounding agrees.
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
        const auto lines = SplitCrLf(ReadFile(dir.file(name)));
        ASSERT_EQ(lines.size(), 23u) << name;
        // On node 1's second line, the first 21 characters are Mises and the rest is that step's
        // temperature.
        EXPECT_EQ(lines[5].substr(21), " " + real(10.0 * s)) << name;
    }
    // Only steps 1 to 10 have files, and their numbers carry no zero padding.
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_11.dat")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("model_stress_01.dat")));
}

TEST(StressPlot, SharedNodeGetsTheMeanOfItsCorners)
{
    // Node 8 is corner 8 of element 1, corner 1 of element 2 and corner 4 of element 3.
    PostState st = makeState(22, {brick(1), brick(8), {20, 21, 22, 8, 19, 18, 17, 16}});
    // One XX value per element at all eight points, so every corner of element e extrapolates to
    // xx[e - 1].
    const double xx[3] = {3.0, 5.0, 11.0};
    ElementStressInput stresses(3, 1);
    for (int e = 1; e <= 3; ++e)
        for (int p = 1; p <= 8; ++p)
            stresses.at(e, 1, p, 1) = xx[e - 1];
    addElementStresses(st, stresses);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_stress_1.dat")));
    // Node 8's first line: four leading lines, then two per node for nodes 1 to 7.
    const std::string& row8 = lines[4 + 2 * 7];
    // XX starts at 62. The grouping (3 + 5) + 11 sums the corners in element order before dividing
    // by the count 3.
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
    ElementStressInput stresses(2, 1);
    stresses.at(1, 1, 1, 1) = 1.5e308;
    stresses.at(1, 1, 3, 1) = 1.5e308;
    stresses.at(2, 1, 1, 1) = -1.5e308;
    stresses.at(2, 2, 1, 1) = -1.5e308;
    addElementStresses(st, stresses);
    LabelElementRegions(st);
    ScratchDir dir;
    WriteStepResults(dir.path(), st);
    const auto lines = SplitCrLf(ReadFile(dir.file("model_stress_1.dat")));
    // Non-finite values are right-aligned in the 20-character field as NaN, -Infinity and
    // Infinity, keeping the line at 188 characters.
    EXPECT_EQ(lines[4].substr(62, 21), "                  NaN");
    EXPECT_EQ(lines[4].substr(83, 21), "            -Infinity");
    // lines[8] is node 3's first line.
    EXPECT_EQ(lines[8].substr(62, 21), "             Infinity");
    EXPECT_EQ(lines[8].size(), 188u);
}

// The plot files as the writers made them before they streamed: all node
// lines formatted into one block that every zone repeats, and the stresses
// averaged by the element scan.
std::string width(std::int64_t v, int w)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%*lld", w, static_cast<long long>(v));
    return buf;
}

// For each region, writes its title, its node and element counts, the same node block, then the
// next count elements. Zones therefore split the element list into consecutive runs in element
// order.
std::string referenceZones(const PostState& st, const std::string& nodeBlock)
{
    std::string text;
    std::int32_t first = 1;
    for (std::int32_t r = 1; r <= st.NumRegions; ++r) {
        const std::int32_t count = st.RegionElementCount[std::size_t(r - 1)];
        text += "ZONE T=\"nn." + std::to_string(r) + "\"\r\n";
        text += "N=" + width(st.BrickNodeCount, 5) + ",E=" + width(count, 5) + ",F=FEPOINT,ET=BRICK\r\n";
        text += nodeBlock;
        for (std::int32_t e = first; e < first + count; ++e) {
            for (int k = 1; k <= 8; ++k)
                text += width(st.elementNode(e, k), 8);
            text += "\r\n";
        }
        first += count;
    }
    return text;
}

std::string referenceModelPlot(const PostState& st)
{
    // The index is a constraint or direction code. Codes outside 1 to 7 give no flags.
    static const char* const flags[8] = {"000", "100", "010", "001", "110", "011", "101", "111"};
    auto flagsOf = [](std::int32_t code) { return std::string(code >= 1 && code <= 7 ? flags[code] : "000"); };
    std::string text = "TITLE=\"Model\"\r\n"
                       "VARIABLES=\"X\",\"Y\",\"Z\",\"Constrain X\",\"Constrain Y\",\"Constrain Z\"\r\n"
                       "\"Spring X\",\"Spring Y\",\"Spring Z\"\r\n";
    for (std::int32_t i = 1; i <= st.gNumLoadCurves; ++i)
        text += "\"Load_" + width(i, 2) + " X\",\"Load_" + width(i, 2) + " Y\",\"Load_" + width(i, 2) + " Z\"\r\n";
    text += "\"Temperature\"\r\n";
    std::string block;
    for (std::int32_t n = 1; n <= st.BrickNodeCount; ++n) {
        block += real(st.NodeX[std::size_t(n - 1)]) + " " + real(st.NodeY[std::size_t(n - 1)]) + " " + real(st.NodeZ[std::size_t(n - 1)]);
        std::string spring = "000";
        for (std::int32_t j = 0; j < st.gNumSprings; ++j)
            if (st.SpringNode1[std::size_t(j)] == n || st.SpringNode2[std::size_t(j)] == n)
                for (int d = 0; d < 3; ++d)
                    spring[std::size_t(d)] |= flagsOf(st.SpringDirection[std::size_t(j)])[std::size_t(d)];
        // Constraint flags, then spring flags, each digit preceded by a blank.
        for (const std::string& f : {flagsOf(st.NodeConstraint[std::size_t(n - 1)]), spring})
            for (const char c : f)
                block += std::string(" ") + c;
        for (int col = 1; col <= 3 * st.gNumLoadCurves; ++col)
            block += " " + real(st.nodalLoad(n, col));
        block += " " + real(st.NodeTemperature[std::size_t(n - 1)]) + "\r\n";
    }
    return text + referenceZones(st, block);
}

std::string referenceStressPlot(const PostState& st, const ElementStressInput& stresses, std::int32_t s)
{
    const std::vector<double> nodal = referenceNodalStresses(st, stresses, s);
    // Displacements are magnified by scale * 100 before being added to the position.
    const double f = st.gDeformationScale * 100.0;
    std::string block;
    for (std::int32_t n = 1; n <= st.BrickNodeCount; ++n) {
        block += real(f * st.nodalResult(n, 1, s) + st.NodeX[std::size_t(n - 1)]) + " " +
                 real(f * st.nodalResult(n, 2, s) + st.NodeY[std::size_t(n - 1)]) + " " +
                 real(f * st.nodalResult(n, 3, s) + st.NodeZ[std::size_t(n - 1)]);
        for (int c = 0; c < 7; ++c)
            block += (c == 6 ? "\r\n " : " ") + real(nodal[std::size_t(n - 1) * 7 + std::size_t(c)]);
        block += " " + real(st.nodalResult(n, 4, s)) + "\r\n";
    }
    return "TITLE=\"Model_STRESS\"\r\n"
           "VARIABLES=\"X\",\"Y\",\"Z\",\"XX\",\"YY\",\"ZZ\",\"XY\",\"YZ\",\"ZX\",\"MISES\",\"TEMPERATURE\"\r\n" +
           referenceZones(st, block);
}

struct PathCase {
    // Shown as the case's name in test output, and hashed to seed its values.
    const char* name;
    int regions;            // chains of bricks that share no node with each other
    int elementsPerRegion;
    int loadCurves;
    bool interleaved;       // the regions' elements alternate in element order
    int springOnlyNodes;    // nodes after those of the elements, used by springs alone
};

// Keeps the element stresses beside the state so the reference can average them.
struct PathState {
    PostState st;
    ElementStressInput stresses;
};

// A state with random values: region r's chain of bricks uses nodes of its own,
// each brick sharing four with the next.
PathState pathCaseState(const PathCase& c)
{
    // Brick k of a chain starts at 4k + 1 within its region and shares its last four nodes with
    // brick k + 1. For example, 6 bricks use 4 * 6 + 4 = 28 nodes.
    const int regionNodes = 4 * c.elementsPerRegion + 4;
    Elements el;
    for (int i = 0; i < c.regions * c.elementsPerRegion; ++i) {
        // When interleaved, element i belongs to region i % regions as its (i / regions)-th brick.
        // Otherwise each region takes a consecutive run.
        const int r = c.interleaved ? i % c.regions : i / c.elementsPerRegion;
        const int k = c.interleaved ? i / c.regions : i % c.elementsPerRegion;
        const int a = r * regionNodes + 4 * k + 1;
        el.push_back({a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6, a + 7});
    }
    const int brickNodes = c.regions * regionNodes;
    // Two steps. The nodes past the bricks exist only for springs.
    PostState st = makeState(brickNodes + c.springOnlyNodes, el, 2, c.loadCurves);
    // Only brick nodes are plotted; the spring-only nodes stay counted in gNumNodes.
    st.BrickNodeCount = brickNodes;
    // Seeded from the case name, so each case repeats its values under a given standard library.
    std::mt19937_64 gen(std::hash<std::string>{}(c.name));
    std::uniform_real_distribution<double> value(-500.0, 500.0);
    // Codes 0 to 9 include values that set no flag. Node picks range over all nodes, spring-only
    // ones too.
    std::uniform_int_distribution<int> code(0, 9), node(1, st.gNumNodes);
    for (std::int32_t n = 1; n <= st.gNumNodes; ++n) {
        st.nodeX(n) = value(gen);
        st.nodeY(n) = value(gen);
        st.nodeZ(n) = value(gen) / 7.0;
        st.NodeConstraint[std::size_t(n - 1)] = code(gen);
        st.NodeTemperature[std::size_t(n - 1)] = 70.0 + value(gen) / 100.0;
        for (std::size_t col = 1; col <= st.loadColumns(); ++col)
            if (code(gen) == 0)
                st.nodalLoad(n, int(col)) = value(gen) * 10.0;
    }
    for (std::size_t i = 0; i < st.NodalResults.size(); ++i)
        st.NodalResults[i] = value(gen) * 1e-5;
    ElementStressInput stresses(st.gNumHexElements, 2);
    for (double& v : stresses.values())
        v = value(gen) / 3.0;
    addElementStresses(st, stresses);
    // Three springs on random nodes, plus one spring per spring-only node whose second end is that
    // node.
    st.gNumSprings = c.springOnlyNodes + 3;
    for (Table<std::int32_t>* t : {&st.SpringNode1, &st.SpringNode2, &st.SpringDirection})
        t->allocate("Spring", {st.gNumSprings});
    for (std::int32_t j = 0; j < st.gNumSprings; ++j) {
        st.SpringNode1[std::size_t(j)] = node(gen);
        st.SpringNode2[std::size_t(j)] = j < c.springOnlyNodes ? brickNodes + j + 1 : node(gen);
        st.SpringDirection[std::size_t(j)] = code(gen);
    }
    st.gDeformationScale = 0.37;
    LabelElementRegions(st);
    return {std::move(st), std::move(stresses)};
}

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.name; }

const PathCase kPathCases[] = {
    {"one_region", 1, 6, 1, false, 0},
    {"three_regions_and_spring_nodes", 3, 5, 2, false, 4},
    {"interleaved_regions", 2, 4, 1, true, 0},
    {"forty_load_curves", 2, 3, 40, false, 0},
    {"no_load_curves", 2, 3, 0, false, 2},
    {"no_elements", 0, 0, 1, false, 5},
};

// The model plot and the two step files of these two-step states, in the order of the expected
// texts.
const char* const kPlotFiles[] = {"model_load.dat", "model_stress_1.dat", "model_stress_2.dat"};

// Runs `write` with the plot files as named pipes, which cannot be read back,
// and returns what came through them. The pipes are opened for reading first
// and made large enough for the files, so nothing needs to read alongside.
std::vector<std::string> writeToPipes(const ScratchDir& dir, const std::function<void()>& write)
{
    std::vector<int> fds;
    for (const char* name : kPlotFiles) {
        EXPECT_EQ(::mkfifo(dir.file(name).c_str(), 0600), 0) << name;
        // The read end is opened without blocking before any writer exists. That lets the writer's
        // open find a reader, and this open does not wait for a writer.
        const int fd = ::open(dir.file(name).c_str(), O_RDONLY | O_NONBLOCK);
        // F_SETPIPE_SZ asks for 1 MiB of pipe buffer, enough for these files, so the writer never
        // blocks on a full pipe.
        EXPECT_GE(::fcntl(fd, F_SETPIPE_SZ, 1 << 20), 1 << 20) << name;
        fds.push_back(fd);
    }
    auto closeAll = [&] {
        for (const int fd : fds)
            ::close(fd);
    };
    // On a throw the read ends are closed before the exception passes on.
    try {
        write();
    } catch (...) {
        closeAll();
        throw;
    }
    std::vector<std::string> texts;
    for (const int fd : fds) {
        std::string text;
        char chunk[65536];
        ssize_t got;
        // Reads until the end, which read reports as 0 once the writer has closed, or until an
        // error.
        while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
            text.append(chunk, std::size_t(got));
        texts.push_back(text);
    }
    closeAll();
    return texts;
}

class PlotPaths : public ::testing::TestWithParam<std::tuple<PathCase, bool>> {};

// Zones after the first are read back from the file; a named pipe cannot be
// read back, so there every zone is formatted anew. Both give the former files.
TEST_P(PlotPaths, FilesAreThoseOfTheWholeBlockWriters)
{
    const auto& [c, pipe] = GetParam();
    const PathState state = pathCaseState(c);
    const PostState& st = state.st;
    ASSERT_EQ(st.NumRegions, c.regions);
    const std::string expected[3] = {referenceModelPlot(st), referenceStressPlot(st, state.stresses, 1),
                                     referenceStressPlot(st, state.stresses, 2)};
    ScratchDir dir;
    // Both writers in one run, as the three expected texts assume.
    auto write = [&] {
        WriteModelLoadPlot(dir.path(), st);
        WriteStepResults(dir.path(), st);
    };
    std::vector<std::string> texts;
    if (pipe) {
        texts = writeToPipes(dir, write);
    } else {
        write();
        for (const char* name : kPlotFiles)
            texts.push_back(ReadFile(dir.file(name)));
    }
    ASSERT_EQ(texts.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const std::string& got = texts[std::size_t(i)];
        const std::string& want = expected[i];
        // Used only to report the first differing position; the test itself compares with ==.
        const auto diff = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
        EXPECT_TRUE(got == want) << kPlotFiles[i] << ": " << got.size() << " against " << want.size()
                                 << " characters, first difference at " << diff.first - got.begin();
    }
}

// Each path case runs once to regular files and once to pipes, named after the case and the
// target.
INSTANTIATE_TEST_SUITE_P(Cases, PlotPaths, ::testing::Combine(::testing::ValuesIn(kPathCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<PathCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_to_a_pipe" : "_to_a_file");
                         });

// A file that cannot grow beyond a size fails the run there, in a zone written
// afresh or in one read back, and keeps all that was written before.
TEST(PlotPaths, AFileCutShortKeepsWhatWasWritten)
{
    // Case three_regions_and_spring_nodes, with three zones.
    const PostState st = pathCaseState(kPathCases[1]).st;
    const std::string expected = referenceModelPlot(st);
    const std::size_t zone2 = expected.find("ZONE T=\"nn.2\"");
    const std::size_t zone3 = expected.find("ZONE T=\"nn.3\"");
    ASSERT_NE(zone3, std::string::npos);
    // Cuts fall 300 bytes into zone 1, 500 into zone 2, 1000 into zone 3 and 10 bytes before the
    // end.
    const std::size_t limits[] = {expected.find("ZONE T=\"nn.1\"") + 300, zone2 + 500, zone3 + 1000,
                                  expected.size() - 10};
    for (const std::size_t limit : limits) {
        ScratchDir dir;
        std::optional<RunFailure> failure;
        {
            // The limit lives in this block, so it is lifted before the file is read.
            testsupport::FileSizeLimit cut(limit);
            try {
                WriteModelLoadPlot(dir.path(), st);
            } catch (const RunFailure& f) {
                failure = f;
            }
        }
        ASSERT_TRUE(failure.has_value()) << "limit " << limit;
        EXPECT_EQ(failure->code, FailureCode::WriteFailed);
        EXPECT_EQ(failure->unit, kModelPlotUnit);
        // The file must hold exactly the first limit bytes of the full text: nothing lost before
        // the cut.
        EXPECT_TRUE(ReadFile(dir.file("model_load.dat")) == expected.substr(0, limit)) << "limit " << limit;
    }
}

// The node lines of later zones are read back only from the file being
// written: another file renamed over its name before the read-back lends it
// nothing, and is left as it was.
TEST(PlotPaths, AFileRenamedOverThePlotFileLendsNothingToTheReadBack)
{
    const PostState st = pathCaseState(kPathCases[1]).st;
    ScratchDir dir;
    const std::string name = dir.file("model_load.dat");
    const std::string kept = dir.file("written"), other = dir.file("other");
    const std::string otherText(1 << 20, 'x'); // longer than any read-back
    // The seam fires on a read-only open of the plot file's path, which is the read-back, and runs
    // the swap then.
    testsupport::OpenSeam seam(
        [&](const std::string& path, int flags) { return path == name && (flags & O_ACCMODE) == O_RDONLY; },
        [&] {
            // A hard link keeps the written file reachable after the rename replaces its name.
            ASSERT_EQ(::link(name.c_str(), kept.c_str()), 0); // keeps the file written in sight
            testing::writeFile(other, otherText);
            ASSERT_EQ(::rename(other.c_str(), name.c_str()), 0);
        });
    WriteModelLoadPlot(dir.path(), st);
    // Confirms the read-back open took place, so the swap was exercised.
    ASSERT_TRUE(seam.ran());
    EXPECT_TRUE(ReadFile(kept) == referenceModelPlot(st)) << "the file written is that of a run without the swap";
    EXPECT_TRUE(ReadFile(name) == otherText);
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
    // INT32_MAX cubed, and INT32_MAX squared times 7 * 8, overflow the entry count. INT64_MAX / 4
    // entries of 8 bytes overflow the byte count.
    const Case cases[] = {{{big, big, big}, FailureCode::SizeOverflow},
                          {{big, 7, 8, big}, FailureCode::SizeOverflow},
                          {{std::numeric_limits<std::int64_t>::max() / 4}, FailureCode::SizeOverflow},
                          // 512 TiB: more than the address space holds.
                          {{std::int64_t(1) << 23, std::int64_t(1) << 23}, FailureCode::OutOfMemory}};
    for (const Case& c : cases) {
        Table<double> t;
        try {
            t.allocate("ElementStresses", c.extents);
            // Reached only if allocate returned instead of throwing.
            ADD_FAILURE() << "allocated " << t.bytes() << " bytes";
        } catch (const RunFailure& f) {
            EXPECT_EQ(f.code, c.code);
            // The report must name the table.
            EXPECT_NE(f.report().find("table ElementStresses"), std::string::npos) << f.report();
        }
    }
    Table<double> negative;
    // A negative extent gives an empty table instead of a failure.
    negative.allocate("NodeX", {-5});
    EXPECT_EQ(negative.size(), 0u);
}

// Tables from 2 MiB on are mapped on their own: below, at and above that
// size every entry starts at zero and can be written, also after a move.
TEST(Tables, LargeTablesAreZeroedAndWholeAlsoAfterAMove)
{
    // 2^18 doubles of 8 bytes each make 2 MiB.
    const std::int64_t hugePage = std::int64_t(1) << 18;  // doubles in 2 MiB
    // Sizes just below, exactly at, between and at a multiple of 2 MiB.
    for (const std::int64_t n : {hugePage - 1, hugePage, 5 * hugePage / 2 + 1, 4 * hugePage}) {
        Table<double> t;
        t.allocate("NodalStressSums", {n});
        ASSERT_EQ(t.size(), std::size_t(n));
        EXPECT_EQ(std::count(t.data(), t.data() + n, 0.0), n) << n << " entries";
        // Writing every entry touches every page of the table.
        for (std::int64_t i = 0; i < n; ++i)
            t[std::size_t(i)] = double(i);
        Table<double> moved(std::move(t));
        // The moved-from table is left empty.
        EXPECT_EQ(t.size(), 0u);
        EXPECT_EQ(moved[std::size_t(n - 1)], double(n - 1));
        // Allocating again over written data must give zeros again, not the old values.
        moved.allocate("NodalStressSums", {n});  // a new table in place of the old one
        EXPECT_EQ(moved[std::size_t(n - 1)], 0.0) << n << " entries";
    }
}

}  // namespace
}  // namespace vestrin
