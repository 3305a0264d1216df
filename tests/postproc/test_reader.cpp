/*
 * Tests that a solver printout is read into PostState. Each helper turns a PrintoutModel into
 * printout text, writes that text to a scratch file and reads it back through LineReader and
 * ReadSolverPrintout. The resulting tables are then compared with closed-form expected values,
 * usually exactly or byte for byte. Errors come out as a RunFailure that carries a code, unit,
 * line and detail; the tests check these against the printout line they name. Parameterised suites
 * vary row counts against page sizes, the line limit of key searches, and rows that are out of
 * range. Separate LineReader tests cover line ends, chunk borders, the kept prefix of long lines
 * and bounded memory.
 */
#include "printout_reader.h"
#include "state_builder.h"
#include "other_user.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vestrin {
namespace {

using solver_printout::PrintoutModel;
using testing::ScratchDir;
using testing::writeFile;

// Reads printout text as the reader would see it on disk and returns the filled state by value.
// Any RunFailure passes straight through to the caller.
PostState readText(const std::string& text)
{
    ScratchDir dir;
    // The scratch file is written before the LineReader opens it, so the reader sees the full text
    // from its first line.
    writeFile(dir.file("kvlhsp"), text);
    LineReader in(dir.file("kvlhsp"), kPrintoutUnit);
    PostState st;
    ReadSolverPrintout(in, st);
    return st;
}

PostState readModel(const PrintoutModel& m) { return readText(solver_printout::printoutText(m)); }

// Returns the failure thrown while reading text, or nullopt when the text reads without error.
std::optional<RunFailure> failureOf(const std::string& text)
{
    try {
        readText(text);
    } catch (RunFailure& f) {
        // The frames from takeUnwoundFrames are stored in the failure's trace before the copy is
        // returned, because the tests read report() from that copy.
        f.trace = takeUnwoundFrames();
        return f;
    }
    return std::nullopt;
}

// 1-based number of the line that equals `row`, 0 when none does.
std::int64_t lineNumberOf(const std::string& text, const std::string& row)
{
    std::int64_t n = 0;
    std::size_t b = 0;
    while (b < text.size()) {
        // A last line without a line feed runs to the end of the text. A final line feed adds no
        // empty line, because b then equals the size and the loop stops.
        std::size_t e = text.find('\n', b);
        if (e == std::string::npos)
            e = text.size();
        ++n;
        // This is whole-line equality: the slice [b, e) must equal row exactly. For example, with
        // text "a\nbc\n" and row "bc", the result is 2.
        if (text.compare(b, e - b, row) == 0)
            return n;
        b = e + 1;
    }
    return 0;
}

// Formats into a 256-byte buffer, and snprintf cuts off longer output. The rows built here are at
// most 95 characters long.
std::string printf_(const char* format, auto... args)
{
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// These closed forms are used both to build the model and to check what was read, so the two sides
// agree bit for bit.
double expectedX(int i) { return i * 1.25; }
double expectedY(int i) { return -i * 0.5; }
double expectedZ(int i) { return (i % 7) * 0.0625; }
// The sign follows component c: odd is positive, even is negative. For step 1, element 1, point 1,
// components 1 to 3 give 101.5, -203 and 304.5.
double expectedStress(int s, int e, int p, int c) { return (c % 2 ? 1 : -1) * c * (s * 100 + e + p * 0.5); }
std::array<double, 4> expectedNodal(int s, int i) { return {i * 0.25, -i * 0.5, s * 1.0, 20.0 + s}; }

// The first node whose stress sums of step s are not, bit for bit, those of
// the plain element scan over the printed stresses; 0 when all are.
std::int32_t firstWrongStressSum(const PostState& st, std::int32_t s)
{
    // Node numbers are 1-based, from 1 to gNumNodes.
    for (std::int32_t n = 1; n <= st.gNumNodes; ++n) {
        double sum[7];
        // scanNodeCorners sums the expected stresses over every element corner at node n. memcmp
        // then compares the seven doubles that follow nodalStressSum(n, 1, s). Because the
        // comparison is bitwise, the reader's summation order must match the scan, and a -0.0
        // where 0.0 is expected counts as wrong.
        testing::scanNodeCorners(st, n, [&](std::int32_t e, int c, int p) { return expectedStress(s, e, p, c); }, sum);
        if (std::memcmp(sum, &st.nodalStressSum(n, 1, s), sizeof sum) != 0)
            return n;
    }
    return 0;
}

// n nodes, n elements, n springs, every table paged at its own page size.
PrintoutModel pagedModel(int n)
{
    PrintoutModel m;
    // The constraint code cycles through 0 to 7.
    for (int i = 1; i <= n; ++i)
        m.nodes.push_back({i % 8, expectedX(i), expectedY(i), expectedZ(i)});
    for (int e = 1; e <= n; ++e) {
        std::array<int, 8> c{};
        // The corners of element e are nodes e to e+7, wrapped modulo n. For example, with n = 8
        // and e = 3 the corners are 3,4,5,6,7,8,1,2. Every node is a corner of some element, and
        // when n < 8 an element repeats nodes.
        for (int k = 0; k < 8; ++k)
            c[std::size_t(k)] = (e - 1 + k) % n + 1;
        m.elements.push_back(c);
    }
    m.discrete = true;
    m.springMaterialDirections = {1, 3};
    for (int j = 1; j <= n; ++j)
        m.springs.push_back({j, j % n + 1, 1 + j % 2});
    m.slides = {{3, 2}, {0, 4}};
    m.loadCurves = 2;
    // The fields are node, direction, curve and value. The value lands in column
    // 3*(curve-1)+direction, so node n, direction 3, curve 2 fills column 6.
    m.loads = {{1, 1, 1, 100.0}, {n, 3, 2, -50.5}};
    m.temperatureProfile = true;
    for (int i = 1; i <= n; ++i)
        m.temperatures.push_back({i, i * 0.5, 0.25});
    m.steps = 2;
    m.nodalResult = [](int s, int i) { return expectedNodal(s, i); };
    m.stress = [](int s, int e, int p) {
        std::array<double, 7> v{};
        for (int c = 1; c <= 7; ++c)
            v[std::size_t(c - 1)] = expectedStress(s, e, p, c);
        return v;
    };
    // A page size of 7 puts page breaks inside every step of the element printout once n exceeds
    // 7.
    m.elementsPerPage = 7;
    return m;
}

// ASSERT_EQ inside this void helper returns only from the helper. The test goes on after a failed
// ASSERT_EQ, with the failure already recorded.
void expectPagedModel(const PostState& st, int n)
{
    ASSERT_EQ(st.gNumNodes, n);
    ASSERT_EQ(st.gNumHexElements, n);
    ASSERT_EQ(st.gNumSteps, 2);
    ASSERT_EQ(st.gNumSprings, n);
    ASSERT_EQ(st.gNumSpringMaterials, 2);
    ASSERT_EQ(st.gNumLoadCurves, 2);
    ASSERT_EQ(st.gNumNodalLoads, 2);
    ASSERT_EQ(st.gTemperatureFlag, 1);
    for (int i = 1; i <= n; ++i) {
        ASSERT_EQ(st.NodeConstraint[std::size_t(i - 1)], i % 8) << "node " << i;
        ASSERT_EQ(st.NodeX[std::size_t(i - 1)], expectedX(i)) << "node " << i;
        ASSERT_EQ(st.NodeY[std::size_t(i - 1)], expectedY(i)) << "node " << i;
        ASSERT_EQ(st.NodeZ[std::size_t(i - 1)], expectedZ(i)) << "node " << i;
        ASSERT_EQ(st.NodeTemperature[std::size_t(i - 1)], i * 0.5 + 0.25) << "node " << i;
        for (int s = 1; s <= 2; ++s)
            for (int v = 1; v <= 4; ++v)
                ASSERT_EQ(st.nodalResult(i, v, s), expectedNodal(s, i)[std::size_t(v - 1)])
                    << "node " << i << " step " << s;
    }
    for (int e = 1; e <= n; ++e)
        for (int k = 1; k <= 8; ++k)
            ASSERT_EQ(st.elementNode(e, k), (e - 1 + k - 1) % n + 1) << "element " << e;
    for (int s = 1; s <= 2; ++s)
        ASSERT_EQ(firstWrongStressSum(st, s), 0) << "step " << s;
    for (int j = 1; j <= n; ++j) {
        ASSERT_EQ(st.SpringNode1[std::size_t(j - 1)], j);
        ASSERT_EQ(st.SpringNode2[std::size_t(j - 1)], j % n + 1);
        // Odd springs use material 2 and so direction 3, as set up in pagedModel.
        ASSERT_EQ(st.SpringDirection[std::size_t(j - 1)], j % 2 ? 3 : 1) << "spring " << j;
    }
    EXPECT_EQ(st.nodalLoad(1, 1), 100.0);
    EXPECT_EQ(st.nodalLoad(n, 6), -50.5);
    // Every node is a corner of some element, so all n nodes count.
    EXPECT_EQ(st.BrickNodeCount, n);
    EXPECT_TRUE(st.pageHeaderFound);
    // Only the first 17 characters of the stored page header key are compared with the page title.
    EXPECT_EQ(std::string(st.gPageHeaderKey.data(), 17), solver_printout::kPageTitle.substr(0, 17));
}

// One paged-table case: the row count, and whether more printout follows the last page of a table.
struct PageCase {
    int rows;
    bool tailAfterLastPage;
};

class PagedTables : public ::testing::TestWithParam<PageCase> {};

TEST_P(PagedTables, ReadEveryRowOnce)
{
    PrintoutModel m = pagedModel(GetParam().rows);
    m.tailAfterLastPage = GetParam().tailAfterLastPage;
    const PostState st = readModel(m);
    expectPagedModel(st, GetParam().rows);
    EXPECT_EQ(st.gNumSlideSurfaces, 2);
}

// 50 rows are one page, 51 a full page and one row, 100 a full page and a
// last page of 50; 40 and 41 for the per-step discrete printout.
INSTANTIATE_TEST_SUITE_P(Rows, PagedTables,
                         ::testing::Values(PageCase{8, true}, PageCase{40, true}, PageCase{41, false},
                                           PageCase{50, true}, PageCase{50, false}, PageCase{51, true},
                                           PageCase{51, false}, PageCase{100, true},
                                           PageCase{100, false}, PageCase{101, false}),
                         [](const auto& info) {
                             // Case names such as "51WithTail" keep distinct names for the same
                             // row count.
                             return std::to_string(info.param.rows) +
                                    (info.param.tailAfterLastPage ? "WithTail" : "WithoutTail");
                         });

template <class T>
bool sameTable(const Table<T>& a, const Table<T>& b)
{
    // Sizes are compared first, so that memcmp never reads past the shorter table.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.bytes()) == 0;
}

TEST(SectionKeys, ShortKeyLinesArePaddedWithBlanks)
{
    PrintoutModel m = pagedModel(12);
    const PostState full = readModel(m);
    // trimmedKeys prints section key lines without their trailing blanks, as the check on " d i s
    // c r e t e" confirms.
    m.trimmedKeys = true;
    const std::string text = solver_printout::printoutText(m);
    ASSERT_NE(text.find("\n d i s c r e t e\n"), std::string::npos);
    const PostState trimmed = readText(text);
    expectPagedModel(trimmed, 12);
    // Trimmed keys must give the same tables byte for byte as the padded ones.
    EXPECT_TRUE(sameTable(full.NodalStressSums, trimmed.NodalStressSums));
    EXPECT_TRUE(sameTable(full.NodalResults, trimmed.NodalResults));
    EXPECT_TRUE(sameTable(full.SpringDirection, trimmed.SpringDirection));
}

TEST(SectionKeys, CaseCounts)
{
    // A key matches as a prefix of the line. The match is case-sensitive, and the leading blank is
    // part of the key.
    EXPECT_TRUE(lineMatchesKey(" CONTROL CARD # 2 and more", " CONTROL CARD # 2"));
    EXPECT_FALSE(lineMatchesKey(" control card # 2", " CONTROL CARD # 2"));
    EXPECT_FALSE(lineMatchesKey("CONTROL CARD # 2", " CONTROL CARD # 2"));
    // Trailing blanks in the key match a line that ends early, but not a line with a non-blank
    // character in those columns.
    EXPECT_TRUE(lineMatchesKey(" e l e m e n t", " e l e m e n t   "));
    EXPECT_FALSE(lineMatchesKey(" e l e m e n t  x", " e l e m e n t   "));
}

struct LimitCase {
    int filler;
    bool found;
};

class ControlCardLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(ControlCardLimit, KeyWithinItsLineLimitIsFound)
{
    PrintoutModel m = pagedModel(10);
    // This many filler lines are placed before control card 7, so the key falls inside or past the
    // search's line limit.
    m.fillerBefore[solver_printout::keys::kCard7] = GetParam().filler;
    const PostState st = readModel(m);
    // When card 7 is not found, the temperature flag stays 0 and every node temperature stays 0.0.
    EXPECT_EQ(st.gTemperatureFlag, GetParam().found ? 1 : 0);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(st.NodeTemperature[std::size_t(i - 1)], GetParam().found ? i * 0.5 + 0.25 : 0.0);
    // The sections after it are read all the same.
    EXPECT_EQ(st.NodeX[9], expectedX(10));
    // Step 2 stresses come last in the printout, so this checks that reading continued to the end.
    EXPECT_EQ(firstWrongStressSum(st, 2), 0);
}

// With 9999 lines before it the key is the search's 10000th line.
INSTANTIATE_TEST_SUITE_P(Lines, ControlCardLimit,
                         ::testing::Values(LimitCase{0, true}, LimitCase{9999, true},
                                           LimitCase{10000, false}, LimitCase{12000, false}));

TEST(Temperatures, RowsFillTheNodesTheyName)
{
    PrintoutModel m = pagedModel(60);
    m.temperatures.clear();
    // Reverse order; node 3 twice (the later row stands), node 5 not at all.
    for (int i = 60; i >= 1; --i)
        m.temperatures.push_back({i == 5 ? 3 : i, i * 1.0, 0.5});
    // Rows are placed by the node number they give, not by their order.
    const PostState st = readModel(m);
    for (int i = 1; i <= 60; ++i) {
        // Node 3 first gets 5.5 from the row written for i = 5, and then 3.5 from its own later
        // row.
        const double expected = i == 5 ? 0.0 : i == 3 ? 3.5 : i + 0.5;
        EXPECT_EQ(st.NodeTemperature[std::size_t(i - 1)], expected) << "node " << i;
    }
}

TEST(Loads, LaterRowForTheSameNodeDirectionAndCurveStands)
{
    PrintoutModel m = pagedModel(12);
    m.loadCurves = 3;
    // With three curves there are nine columns. The rows map to column 3 twice (7.5 replaces 5.0),
    // to column 4, and to column 9.
    m.loads = {{2, 3, 1, 5.0}, {4, 1, 2, -1.0}, {2, 3, 1, 7.5}, {2, 3, 3, 9.0}};
    const PostState st = readModel(m);
    for (int n = 1; n <= 12; ++n)
        for (int col = 1; col <= 9; ++col) {
            double expected = 0.0;
            if (n == 2 && col == 3)
                expected = 7.5;
            else if (n == 4 && col == 4)
                expected = -1.0;
            else if (n == 2 && col == 9)
                expected = 9.0;
            EXPECT_EQ(st.nodalLoad(n, col), expected) << "node " << n << " column " << col;
        }
}

TEST(BrickNodes, NodesUsedOnlyBySpringsAreNotCounted)
{
    PrintoutModel m;
    solver_printout::appendBlock(m, 1, 1, 1, 0, 0, 0, 1, 1, 1);  // nodes 1 to 8
    m.nodes.push_back({0, 5, 5, 5});
    m.nodes.push_back({0, 6, 6, 6});
    m.discrete = true;
    m.springMaterialDirections = {3};
    // Springs touch node 8, which is also a brick corner, and nodes 9 and 10, which belong to no
    // element.
    m.springs = {{8, 9, 1}, {9, 10, 1}};
    EXPECT_EQ(readModel(m).BrickNodeCount, 8);
    // Without discrete elements every node counts.
    m.discrete = false;
    EXPECT_EQ(readModel(m).BrickNodeCount, 10);
}

TEST(BrickNodes, CountIsOfDistinctUsedNodeNumbers)
{
    PostState st;
    st.gNumNodes = 12;
    st.gNumHexElements = 2;
    st.ElementNodes.allocate("ElementNodes", {2, 8});
    // Two elements of eight corners each, with repeats and with the values 40, -1 and 0, which lie
    // outside 1..12.
    const int corners[16] = {1, 2, 3, 3, 3, 12, 40, -1, 2, 2, 7, 7, 7, 7, 7, 0};
    for (int i = 0; i < 16; ++i)
        st.ElementNodes[std::size_t(i)] = corners[i];
    // Numbers outside 1..gNumNodes are not counted, and each repeated number counts once.
    EXPECT_EQ(CountBrickNodes(st), 5);  // 1, 2, 3, 7 and 12
}

TEST(ElementPrintout, PageBreaksInsideAStepAreSkipped)
{
    PrintoutModel m = pagedModel(11);
    // A page size of 1 breaks after every element. A size of 11 matches the element count. A size
    // of 0 prints no page breaks, as the next test relies on.
    for (int perPage : {1, 2, 10, 11, 0}) {
        m.elementsPerPage = perPage;
        const PostState st = readModel(m);
        for (int s = 1; s <= 2; ++s)
            EXPECT_EQ(firstWrongStressSum(st, s), 0) << "elements per page " << perPage << " step " << s;
    }
}

TEST(ElementPrintout, WithoutThePageTitlePageBreaksAreNotRecognised)
{
    PrintoutModel m = pagedModel(11);
    m.elementsPerPage = 4;
    // The title search then takes its 10000 lines, all before control card 2.
    m.pageTitleSection = false;
    m.fillerBefore[solver_printout::keys::kCard2] = 10000;
    const std::optional<RunFailure> f = failureOf(solver_printout::printoutText(m));
    ASSERT_TRUE(f);
    // The unrecognised page break lines are read as stress rows and fail to convert.
    EXPECT_EQ(f->code, FailureCode::Conversion);
    // Without page breaks the same printout reads.
    m.elementsPerPage = 0;
    EXPECT_EQ(firstWrongStressSum(readModel(m), 2), 0);
}

// The printout with every stress row's seven fields rewritten as plain
// decimals of 11 columns and 3 decimals.
std::string withPlainDecimalStresses(const std::string& text)
{
    std::string out;
    std::size_t b = 0;
    while (b < text.size()) {
        const std::size_t e = text.find('\n', b);
        std::string line = text.substr(b, e - b);
        // A stress row is recognised as a 95-character line with "   hex     " in columns 8 to 18.
        // After the 18-character prefix come seven fields of 11 columns each: 18 + 7*11 = 95.
        if (line.size() == 95 && line.compare(7, 11, "   hex     ") == 0) {
            std::string row = line.substr(0, 18);
            for (int c = 0; c < 7; ++c)
                row += printf_("%11.3f", std::strtod(line.substr(18 + 11 * std::size_t(c), 11).c_str(), nullptr));
            line = row;
        }
        out += line + "\n";
        b = e + 1;
    }
    return out;
}

TEST(ElementPrintout, PlainDecimalStressFieldsGiveTheSameSums)
{
    const PrintoutModel m = pagedModel(13);
    const std::string text = withPlainDecimalStresses(solver_printout::printoutText(m));
    // This is the stress example of expectedStress, written in the plain decimal layout.
    ASSERT_NE(text.find("   hex         101.500   -203.000    304.500"), std::string::npos);  // step 1, element 1, point 1
    const PostState st = readText(text);
    for (int s = 1; s <= 2; ++s)
        EXPECT_EQ(firstWrongStressSum(st, s), 0) << "step " << s;
}

TEST(SlidingInterfaces, BothListsAreReadInTheirOrder)
{
    PrintoutModel m = pagedModel(9);
    // A {0, 0} pair is still counted as a sliding interface.
    m.slides = {{5, 1}, {2, 6}, {0, 0}};
    const PostState st = readModel(m);
    EXPECT_EQ(st.gNumSlideSurfaces, 3);
    expectPagedModel(st, 9);
}

struct ViolationCase {
    const char* name;
    std::function<void(PrintoutModel&)> change;
    // The test finds the report's line by searching the whole printout for this exact text.
    std::function<std::string(const PrintoutModel&)> badRow;  // the line named in the report
    FailureCode code;
};

class Violations : public ::testing::TestWithParam<ViolationCase> {};

TEST_P(Violations, AreReportedOnThePrintoutLine)
{
    PrintoutModel m = pagedModel(12);
    GetParam().change(m);
    const std::string text = solver_printout::printoutText(m);
    // Each case must fail with its code, unit 70, and the line number of its bad row.
    const std::optional<RunFailure> f = failureOf(text);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, GetParam().code);
    EXPECT_EQ(f->unit, 70);
    const std::string row = GetParam().badRow(m);
    // The row must occur in the text; otherwise lineNumberOf returns 0, and comparing with that
    // would prove nothing.
    ASSERT_NE(lineNumberOf(text, row), 0) << row;
    EXPECT_EQ(f->line, lineNumberOf(text, row));
    EXPECT_NE(f->report().find("unit 70, file "), std::string::npos);
}

std::string loadRow(int node, int direction, int curve, double value)
{
    // This must match the printed load row byte for byte, so that lineNumberOf finds it.
    return printf_("%9d%11d%9d%17.4f", node, direction, curve, value);
}

std::string temperatureRow(int node) { return printf_("%9d%18.7f%18.7f", node, 1.0, 0.0); }

// The label is padded or cut to exactly 60 columns, and the count follows in 5 columns.
std::string countLine(const char* text, int count) { return printf_("%-60.60s%5d", text, count); }

// Appends one load row. On the 12-node model with two curves, node 0 or 13, direction 0 or 4, and
// curve 0 or 3 each fall outside the tables.
ViolationCase loadCase(const char* name, int node, int direction, int curve)
{
    return {name,
            [=](PrintoutModel& m) { m.loads.push_back({node, direction, curve, 1.0}); },
            [=](const PrintoutModel&) { return loadRow(node, direction, curve, 1.0); },
            FailureCode::IndexOutOfTable};
}

ViolationCase temperatureCase(const char* name, int node)
{
    // Replaces the fifth temperature row with one that names a node outside 1..12.
    return {name, [=](PrintoutModel& m) { m.temperatures[4] = {node, 1.0, 0.0}; },
            [=](const PrintoutModel&) { return temperatureRow(node); }, FailureCode::IndexOutOfTable};
}

ViolationCase springCase(const char* name, int material)
{
    // Spring 7 joins nodes 7 and 8. The model has two materials, so materials 0 and 3 are out of
    // range.
    return {name, [=](PrintoutModel& m) { m.springs[6].material = material; },
            [=](const PrintoutModel&) { return printf_("%13d%7d%7d%7d%19.6f", 7, 7, 8, material, 1.0); },
            FailureCode::IndexOutOfTable};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Violations,
    ::testing::Values(
        loadCase("LoadNodeZero", 0, 1, 1), loadCase("LoadNodeBeyond", 13, 1, 1),
        loadCase("LoadDirectionZero", 3, 0, 1), loadCase("LoadDirectionFour", 3, 4, 1),
        loadCase("LoadCurveZero", 3, 1, 0), loadCase("LoadCurveBeyond", 3, 1, 3),
        temperatureCase("TemperatureNodeZero", 0), temperatureCase("TemperatureNodeBeyond", 13),
        springCase("SpringMaterialZero", 0), springCase("SpringMaterialBeyond", 3),
        ViolationCase{"NoNodes", [](PrintoutModel& m) { m.printedNodes = 0; },
                      [](const PrintoutModel&) {
                          return countLine("     number of nodal points . . . . . . . . . . . . . .", 0);
                      },
                      FailureCode::CountTooSmall},
        ViolationCase{"NegativeElements", [](PrintoutModel& m) { m.printedElements = -3; },
                      [](const PrintoutModel&) {
                          return countLine("     number of hexahedral elements  . . . . . . . . . .", -3);
                      },
                      FailureCode::CountTooSmall},
        ViolationCase{"NoSteps", [](PrintoutModel& m) { m.printedSteps = 0; },
                      [](const PrintoutModel&) {
                          return countLine("     number of time steps . . . . . . . . . . . . . . .", 0);
                      },
                      FailureCode::CountTooSmall},
        ViolationCase{"NoSprings", [](PrintoutModel& m) { m.printedSprings = 0; },
                      [](const PrintoutModel&) {
                          // The discrete element count uses a 51-column label and a 7-column
                          // count, unlike the 60 and 5 of the other counts.
                          return printf_("%-51.51s%7d", "     number of discrete elements  . . . . . . . .", 0);
                      },
                      FailureCode::CountTooSmall}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Violations, MissingControlCardLeavesTheCountAtZero)
{
    PrintoutModel m = pagedModel(5);
    // 10000 filler lines put control card 3 beyond the search limit, so the step count is never
    // set.
    m.fillerBefore[solver_printout::keys::kCard3] = 10000;
    const std::optional<RunFailure> f = failureOf(solver_printout::printoutText(m));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, FailureCode::CountTooSmall);
    // The detail must give both the zero count and the card that was not found.
    EXPECT_NE(f->detail.find("number of time steps is 0"), std::string::npos) << f->detail;
    EXPECT_NE(f->detail.find("not found"), std::string::npos) << f->detail;
}

TEST(Failures, TruncatedPrintoutEndsWithEndOfFile)
{
    const std::string text = solver_printout::printoutText(pagedModel(20));
    for (double part : {0.0, 0.1, 0.5, 0.99}) {
        std::string cut = text.substr(0, std::size_t(double(text.size()) * part));
        // The cut is trimmed back to whole lines, so the reader meets the end of file on the line
        // after the last one.
        cut = cut.substr(0, cut.rfind('\n') + 1);
        const std::optional<RunFailure> f = failureOf(cut);
        ASSERT_TRUE(f) << part;
        EXPECT_EQ(f->code, FailureCode::EndOfFile) << part;
        EXPECT_EQ(f->unit, 70);
        EXPECT_EQ(f->line, std::count(cut.begin(), cut.end(), '\n') + 1) << part;
    }
}

TEST(Failures, MalformedFieldNamesLineAndColumns)
{
    PrintoutModel m = pagedModel(20);
    std::string text = solver_printout::printoutText(m);
    // In a node row the two 8-column integers are followed by the coordinates, so the x field
    // fills columns 17 to 33.
    const std::string row = printf_("%8d%8d%17.4f%20.4f%20.4f", 17, 1, expectedX(17), expectedY(17), expectedZ(17));
    const std::int64_t line = lineNumberOf(text, row);
    ASSERT_NE(line, 0);
    std::string bad = row;
    // Index 25 is column 26, which lies inside that field.
    bad[25] = 'x';  // inside the x coordinate, columns 17-33
    text.replace(text.find(row), row.size(), bad);
    const std::optional<RunFailure> f = failureOf(text);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, FailureCode::Conversion);
    EXPECT_EQ(f->line, line);
    EXPECT_NE(f->detail.find("columns 17-33"), std::string::npos) << f->detail;
    const std::string report = f->report();
    // The report gives the error number, its text and unit 70, and also names ReadNodeTable from
    // the trace.
    EXPECT_NE(report.find("severe error 2 (field does not convert to a number), unit 70"), std::string::npos)
        << report;
    EXPECT_NE(report.find("    in ReadNodeTable\n"), std::string::npos) << report;
}

TEST(Failures, CrLfLinesReadTheSame)
{
    const std::string text = solver_printout::printoutText(pagedModel(7));
    std::string crlf;
    // Every line feed is preceded by a CR, so the CRs must be dropped before the fields are read.
    for (char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    expectPagedModel(readText(crlf), 7);
}

TEST(Failures, MissingPrintoutIsCreatedEmpty)
{
    ScratchDir dir;
    bool failed = false;
    try {
        LineReader in(dir.file("kvlhsp"), kPrintoutUnit);
        PostState st;
        ReadSolverPrintout(in, st);
    } catch (const RunFailure& f) {
        failed = true;
        EXPECT_EQ(f.code, FailureCode::EndOfFile);
        EXPECT_EQ(f.line, 1);
    }
    EXPECT_TRUE(failed);
    ASSERT_TRUE(std::filesystem::exists(dir.file("kvlhsp")));
    EXPECT_EQ(std::filesystem::file_size(dir.file("kvlhsp")), 0u);
}

// The printout is only read: one that may not be written is read all the same,
// and one missing where it cannot be created is reported as missing.
TEST(Failures, PrintoutInAFolderThatMayNotBeWritten)
{
    // AsUser must switch to another user's ids, so the test runs only when CanChangeIds allows it.
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to take another user's ids";
    enum Outcome { FirstLineRead = 1, ReportedMissing, Other };
    struct Case {
        const char* name;
        bool present;
        Outcome outcome;
    };
    // A read-only printout is read. A missing printout cannot be created in a directory that may
    // not be written, and is reported as missing.
    const Case cases[] = {{"read-only printout", true, FirstLineRead},
                          {"missing printout", false, ReportedMissing}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        if (c.present) {
            writeFile(dir.file("kvlhsp"), "first line\n");
            ASSERT_EQ(::chmod(dir.file("kvlhsp").c_str(), 0444), 0);
        }
        // The directory is made read-only last, after the optional file has been written and made
        // read-only.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        const std::string path = dir.file("kvlhsp");
        const int outcome = testsupport::AsUser(testsupport::kUserA, testsupport::kGroupOfA, {}, [&] {
            try {
                LineReader in(path, kPrintoutUnit);
                return in.next() == "first line" ? FirstLineRead : Other;
            } catch (const RunFailure& f) {
                // Only OpenFailed with the ENOENT text counts as reported missing; any other
                // failure counts as Other.
                const bool missing = f.code == FailureCode::OpenFailed && f.detail == std::strerror(ENOENT);
                return missing ? ReportedMissing : Other;
            }
        });
        EXPECT_EQ(outcome, c.outcome);
        // Neither case may create or remove the file.
        EXPECT_EQ(std::filesystem::exists(path), c.present);
    }
}

// Every line of a file, read to its end; the end of file must come right after
// the last line.
std::vector<std::string> allLines(const std::string& path, std::int64_t& eofLine)
{
    // Reads until the first RunFailure. A different exception type passes through to the caller.
    LineReader in(path, kPrintoutUnit);
    std::vector<std::string> lines;
    try {
        for (;;)
            lines.emplace_back(in.next());
    } catch (const RunFailure& f) {
        EXPECT_EQ(f.code, FailureCode::EndOfFile);
        EXPECT_EQ(f.unit, 70);
        eofLine = f.line;
    }
    // lineNumber must count exactly the lines returned and not the failed read.
    EXPECT_EQ(in.lineNumber(), std::int64_t(lines.size()));
    return lines;
}

// Short lines of exactly n bytes in all.
std::string fillerBytes(std::size_t n)
{
    // Each line holds at most 64 bytes including its line feed. For example, n = 130 gives lines
    // of 63, 63 and 1 'f' characters, and n = 0 gives an empty string.
    std::string s;
    while (n > 0) {
        const std::size_t len = std::min<std::size_t>(n, 64);
        s.append(len - 1, 'f');
        s += '\n';
        n -= len;
    }
    return s;
}

TEST(LineEnds, CarriageReturnGoesOnlyJustBeforeALineFeed)
{
    constexpr std::size_t kept = LineReader::kKeptLine;
    constexpr std::size_t chunk = LineReader::kChunk;
    // Keeps a long kept-prefix line, plus a few bytes, inside a single chunk.
    static_assert(kept + 8 < chunk);
    const std::string x(kept, 'x');
    // The filler ends 5 bytes before the chunk end. "tail" then fills bytes chunk-5 to chunk-2,
    // the CR is the last byte of the first chunk, and the LF is the first byte of the next.
    const std::string filler = fillerBytes(chunk - 5);
    const std::int64_t fillerLines = std::int64_t(std::count(filler.begin(), filler.end(), '\n'));
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> last;  // the last lines read
        std::int64_t lines;
    };
    // A CR is dropped only when an LF follows it. Lines longer than kKeptLine keep only their
    // first kKeptLine characters, and a CR inside that prefix stays.
    const Case cases[] = {
        {"CR LF at the end", "a\r\nb\r\n", {"a", "b"}, 2},
        {"CR without LF at the end", "a\r\nb\r", {"a", "b\r"}, 2},
        {"lone CR inside a line", "a\rb\r\n", {"a\rb"}, 1},
        {"blank line of a CR alone at the end", "a\n\r", {"a", "\r"}, 2},
        {"CR LF split by the first chunk", filler + "tail\r\nnext\n", {"tail", "next"}, fillerLines + 2},
        {"CR ending the first chunk and the file", filler + "tail\r", {"tail\r"}, fillerLines + 1},
        {"kept prefix ends in a CR", x.substr(1) + "\ryz\nnext\n", {x.substr(1) + "\r", "next"}, 2},
        {"CR LF just past the kept prefix", x + "\r\nnext\r\n", {x, "next"}, 2},
        {"kept prefix ends in a CR, no LF", x.substr(1) + "\r" + x, {x.substr(1) + "\r"}, 1},
        {"kept prefix ends in a CR, LF begins the next chunk",
         x.substr(1) + "\r" + std::string(chunk - kept, 'y') + "\nnext\n", {x.substr(1) + "\r", "next"}, 2},
        {"overlong line over several chunks", std::string(3 * chunk + 7, 'x') + "\r\nnext", {x, "next"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        writeFile(dir.file("kvlhsp"), c.text);
        std::int64_t eofLine = 0;
        const std::vector<std::string> lines = allLines(dir.file("kvlhsp"), eofLine);
        ASSERT_EQ(std::int64_t(lines.size()), c.lines);
        // The end of file is reported on the line after the last line read.
        EXPECT_EQ(eofLine, c.lines + 1);
        ASSERT_GE(lines.size(), c.last.size());
        for (std::size_t i = 0; i < c.last.size(); ++i)
            EXPECT_TRUE(lines[lines.size() - c.last.size() + i] == c.last[i])
                << "line " << i << " of the last ones has " << lines[lines.size() - c.last.size() + i].size()
                << " characters";
    }
}

// The printout cut after the last line read, a discrete result row, whose last
// field is narrowed by one column so that what follows the row falls inside it.
TEST(LineEnds, CarriageReturnWithoutLineFeedIsPartOfTheLastField)
{
    PrintoutModel m = pagedModel(8);
    m.tailAfterLastPage = false;
    std::string text = solver_printout::printoutText(m);
    // The last discrete result row of step 2, for node 8, with its last field in columns 53 to 69.
    const std::string lastRow = printf_("%11d%8d%17.5E%16.5E%17.5E", 8, 1, 0.0, 0.0, 0.0);
    ASSERT_EQ(lastRow.size(), 69u);  // fields end at column 69
    const std::size_t lastBegin = text.rfind("\n" + lastRow + "\n") + 1;
    ASSERT_NE(lastBegin, 0u);
    text.resize(lastBegin + lastRow.size());
    ASSERT_EQ(text[lastBegin + 52], ' ');
    // Removing the blank at column 53 shifts the last field left by one. Anything that follows the
    // row then falls into column 69 of that field.
    text.erase(lastBegin + 52, 1);
    // The cut text has no final line feed, so the last line's number is the line feed count plus
    // 1.
    const std::int64_t lastLine = std::count(text.begin(), text.end(), '\n') + 1;

    for (const char* end : {"", "\n", "\r\n"}) {
        SCOPED_TRACE(std::string("ending ") + (*end == '\r' ? "CR LF" : *end ? "LF" : "none"));
        expectPagedModel(readText(text + end), 8);
    }
    // A lone CR stays part of the line, lands in the last field, and makes that field fail to
    // convert.
    const std::optional<RunFailure> f = failureOf(text + "\r");
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, FailureCode::Conversion);
    EXPECT_EQ(f->line, lastLine);
    EXPECT_NE(f->detail.find("columns 53-69"), std::string::npos) << f->detail;
    EXPECT_NE(f->report().find("severe error 2 (field does not convert to a number), unit 70"), std::string::npos)
        << f->report();
}

std::size_t addressSpaceInUse()
{
    // VmSize is given in kB and converted to bytes here. The result is 0 when the line is missing.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// A line of 256 MiB of NUL bytes, read in a child process that may map only
// 64 MiB more than it holds: the reader keeps a bounded prefix of it.
TEST(LongLines, HugeLineOfNulBytesIsReadInBoundedMemory)
{
    constexpr off_t huge = off_t(256) << 20;
    for (const char* after : {"\nnext\n", ""}) {
        SCOPED_TRACE(*after ? "followed by a line" : "at the end of the file");
        ScratchDir dir;
        const std::string path = dir.file("kvlhsp");
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ASSERT_GE(fd, 0);
        // Extending the empty file leaves a hole of 256 MiB of NUL bytes. The trailing text is
        // then written at offset huge, right after the hole.
        ASSERT_EQ(::ftruncate(fd, huge), 0);  // a hole: NUL bytes without disk blocks
        const std::size_t n = std::strlen(after);
        ASSERT_EQ(::pwrite(fd, after, n, huge), ssize_t(n));
        ::close(fd);

        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child's address space is capped at its current size plus 64 MiB, far less than
            // the 256 MiB line. A reader that buffered the whole line would fail, either through
            // bad_alloc (15) or by being killed.
            const rlim_t limit = addressSpaceInUse() + (std::size_t(64) << 20);
            const rlimit as{limit, limit};
            if (::setrlimit(RLIMIT_AS, &as) != 0)
                ::_exit(10);
            try {
                LineReader in(path, kPrintoutUnit);
                const std::string_view first = in.next();
                // The first line must be exactly kKeptLine bytes, all of them NUL.
                if (first.size() != LineReader::kKeptLine ||
                    first.find_first_not_of('\0') != std::string_view::npos)
                    ::_exit(11);
                if (*after && in.next() != "next")
                    ::_exit(12);
                const std::int64_t lines = in.lineNumber();
                try {
                    in.next();
                } catch (const RunFailure& f) {
                    ::_exit(f.code == FailureCode::EndOfFile && f.line == lines + 1 ? 0 : 13);
                }
                ::_exit(14);
            } catch (const std::bad_alloc&) {
                ::_exit(15);
            } catch (...) {
                ::_exit(16);
            }
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child killed by a signal fails here, before its exit code is checked.
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
        // 11 wrong first line, 12 wrong next line, 13/14 wrong end, 15 out of memory
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace vestrin
