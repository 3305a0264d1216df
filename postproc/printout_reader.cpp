/*
 * Reads the solver's text printout in one forward pass and fills PostState with counts, node and
 * element tables, spring data, loads, temperatures and per-step results. ReadSolverPrintout calls
 * the section readers in a fixed order. Each reader finds its section with Printout::search, which
 * matches the first 17 characters of a line, then walks the section with fixed line skips and
 * column fields. Every search and skip consumes lines of the one LineReader, so a section is found
 * only when it comes after the previous one, and a missed search leaves the reader up to its limit
 * further on. The counts must be read before allocateModelTables sizes the tables that the later
 * readers fill.
 */
#include "printout_reader.h"

#include "fields.h"
#include "nodal_stresses.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace vestrin {

namespace {

// Wraps field text in double quotes for the conversion failure messages.
std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Reading operations over the printout, with the field conversions of its
// line layouts.
class Printout {
public:
    // Holds only a reference, so the LineReader must outlive this object; all reading state,
    // including the line number, stays in the reader.
    explicit Printout(LineReader& in) : in_(in) {}

    std::string_view line() { return in_.next(); }

    void skip(int n)
    {
        for (int i = 0; i < n; ++i)
            in_.next();
    }

    // Reads at most `limit` lines and stops on the first whose first 17 characters match `key`,
    // leaving the reader just after it; on a miss all `limit` lines are consumed, so the next
    // search starts that far on.
    bool search(std::string_view key, int limit)
    {
        TraceFrame frame("SearchKey");
        for (int i = 0; i < limit; ++i)
            if (lineMatchesKey(in_.next(), key))
                return true;
        return false;
    }

    // Parses the given columns as an integer; on a bad field the reader is told to fail, with the
    // columns and the quoted text. Many callers use this only to check a field's form and drop the
    // result.
    std::int32_t intField(std::string_view line, int from, int to)
    {
        std::int32_t v = 0;
        const std::string_view f = fieldColumns(line, from, to);
        if (!parseIntField(f, v))
            in_.fail(FailureCode::Conversion, columnsText(from, to) + " " + quoted(f) +
                                                       " is not an integer");
        return v;
    }

    double realField(std::string_view line, int from, int to, int decimals)
    {
        double v = 0.0;
        const std::string_view f = fieldColumns(line, from, to);
        if (!parseRealField(f, decimals, v))
            in_.fail(FailureCode::Conversion, columnsText(from, to) + " " + quoted(f) +
                                                       " is not a real number");
        return v;
    }

    // A real field the solver prints with `Printed` decimals in exponent form,
    // read by position; any other form goes through the general reading.
    template <int Printed>
    double exponentField(std::string_view line, int from, int to, int decimals)
    {
        double v = 0.0;
        if (parseExponentField<Printed>(fieldColumns(line, from, to), v))
            return v;
        return realField(line, from, to, decimals);
    }

    // A stress field, printed in exponent form with 4 decimals or as a plain
    // decimal with 3; any other form goes through the general reading.
    double stressField(std::string_view line, int from, int to)
    {
        double v = 0.0;
        const std::string_view f = fieldColumns(line, from, to);
        // The two fast readers are tried in this order; the general reading with 3 decimals runs
        // only when both reject the field, and only it can fail.
        if (parseExponentField<4>(f, v) || parseFixedPointField<3>(f, v))
            return v;
        return realField(line, from, to, 3);
    }

    // Count line: columns 61-65.
    std::int32_t countLine(std::int64_t* lineNo = nullptr)
    {
        // The line number is taken after the read, so it names the count line itself, which
        // requireAtLeastOne later cites.
        const std::string_view l = line();
        if (lineNo != nullptr)
            *lineNo = in_.lineNumber();
        return intField(l, 61, 65);
    }

    // A value read from the printout that indexes a table must lie in it.
    void checkIndex(const char* what, std::int32_t value, std::int32_t low, std::int32_t high)
    {
        // Inclusive range: low and high are both valid. Callers check before using the value as an
        // index, so an out-of-range number is reported before any table is written.
        if (value < low || value > high)
            in_.fail(FailureCode::IndexOutOfTable,
                     std::string(what) + " " + std::to_string(value) + " outside " +
                         std::to_string(low) + " to " + std::to_string(high));
    }

    // A table of n rows in pages of `page` rows, with `head` lines before
    // every page and `tail` lines after every full page.
    template <class Row>
    void paged(std::int32_t n, int page, int head, int tail, Row&& row)
    {
        TraceFrame frame("ReadPagedTable");
        // Example: n = 120, page = 50 gives 2 full pages, each head, 50 rows and tail, then a head
        // and the 20 remaining rows. With n = 100 this is 1, so the second 50 rows are read as the
        // last page and no tail follows them; n = 0 still skips one head.
        const std::int32_t fullPages = (n - 1) / page;
        std::int32_t index = 0;
        for (std::int32_t p = 1; p <= fullPages; ++p) {
            skip(head);
            for (int r = 0; r < page; ++r)
                row(++index, line());
            skip(tail);
        }
        skip(head);
        const std::int32_t rest = n - fullPages * page;
        for (std::int32_t r = 0; r < rest; ++r)
            row(++index, line());
    }

    LineReader& reader() { return in_; }

private:
    static std::string columnsText(int from, int to)
    {
        return "columns " + std::to_string(from) + "-" + std::to_string(to);
    }

    LineReader& in_;
};

// With a known count line the failure cites that line; with lineNo 0 the count was never read, so
// the message names the section key and the line the reader had reached.
void requireAtLeastOne(LineReader& in, const char* what, std::int32_t count, std::int64_t lineNo,
                       const char* where)
{
    if (count >= 1)
        return;
    std::string detail = std::string(what) + " is " + std::to_string(count) +
                         ", at least 1 is needed";
    if (lineNo > 0)
        throw RunFailure(FailureCode::CountTooSmall, in.unit(), in.fullPath(), lineNo, detail);
    detail += " (" + std::string(where) + " not found before line " +
              std::to_string(in.lineNumber() + 1) + ")";
    throw RunFailure(FailureCode::CountTooSmall, in.unit(), in.fullPath(), 0, detail);
}

void readControlCards(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadControlCards");
    // The skips are the fixed distances in the control card layout from the key line to each count
    // line; countLine consumes its own line, so each skip counts only the lines in between.
    if (pr.search(" CONTROL CARD # 2", 10000)) {
        pr.skip(7);
        st.gNumNodes = pr.countLine(&st.lineOfNumNodes);
        pr.skip(1);
        st.gNumHexElements = pr.countLine(&st.lineOfNumHexElements);
        pr.skip(7);
        st.gNumSlideSurfaces = pr.countLine();
        pr.skip(3);
        st.gDiscreteFlag = pr.countLine();
    }
    if (pr.search(" CONTROL CARD # 3", 10000)) {
        pr.skip(3);
        st.gNumSteps = pr.countLine(&st.lineOfNumSteps);
    }
    if (pr.search(" CONTROL CARD # 4", 10000)) {
        pr.skip(3);
        st.gNumLoadCurves = pr.countLine();
        pr.skip(3);
        st.gNumNodalLoads = pr.countLine();
    }
}

void allocateModelTables(LineReader& in, PostState& st)
{
    TraceFrame frame("AllocateTables");
    // Every table below is indexed by these counts; a printout without them
    // cannot be plotted.
    requireAtLeastOne(in, "number of nodes", st.gNumNodes, st.lineOfNumNodes, "CONTROL CARD # 2");
    requireAtLeastOne(in, "number of hexahedral elements", st.gNumHexElements,
                      st.lineOfNumHexElements, "CONTROL CARD # 2");
    requireAtLeastOne(in, "number of time steps", st.gNumSteps, st.lineOfNumSteps,
                      "CONTROL CARD # 3");
    const std::int64_t nn = st.gNumNodes, ne = st.gNumHexElements, ns = st.gNumSteps;
    st.ElementNodes.allocate("ElementNodes", {ne, 8});
    st.NodeConstraint.allocate("NodeConstraint", {nn});
    // NodalResults and NodalStressSums have a step extent, so they grow with nodes times steps;
    // the PostState accessors lay them out by step, then node, then value.
    st.NodalResults.allocate("NodalResults", {nn, 4, ns});
    st.NodeX.allocate("NodeX", {nn});
    st.NodeY.allocate("NodeY", {nn});
    st.NodeZ.allocate("NodeZ", {nn});
    st.NodalStressSums.allocate("NodalStressSums", {nn, 7, ns});
    // With no load curves the second extent is 0, so the table has size 0 and no memory;
    // readConcentratedLoads checks every curve against gNumLoadCurves before it writes.
    st.NodalLoads.allocate("NodalLoads", {nn, 3 * std::int64_t(st.gNumLoadCurves)});
    st.NodeTemperature.allocate("NodeTemperature", {nn});
    st.ElementRegion.allocate("ElementRegion", {ne});
    st.FillLevel.allocate("FillLevel", {ne});
}

void readNodeTable(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadNodeTable");
    // Pages of 50 node rows, 3 heading lines before each page and 6 after each full page. The node
    // number in columns 1-8 is parsed only to check it; rows are stored by their position.
    pr.paged(st.gNumNodes, 50, 3, 6, [&](std::int32_t i, std::string_view l) {
        pr.intField(l, 1, 8);
        st.NodeConstraint[i - 1] = pr.intField(l, 9, 16);
        st.nodeX(i) = pr.realField(l, 17, 33, 4);
        st.nodeY(i) = pr.realField(l, 34, 53, 4);
        st.nodeZ(i) = pr.realField(l, 54, 73, 4);
    });
}

void readElementTable(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadElementTable");
    // The first two fields are checked and dropped. Corner k is in columns 15 + 8(k-1) to 22 +
    // 8(k-1), so the eighth corner is in columns 71-78.
    pr.paged(st.gNumHexElements, 50, 3, 6, [&](std::int32_t e, std::string_view l) {
        pr.intField(l, 1, 7);
        pr.intField(l, 8, 14);
        for (int k = 1; k <= 8; ++k)
            st.elementNode(e, k) = pr.intField(l, 15 + 8 * (k - 1), 22 + 8 * (k - 1));
    });
}

void readDiscreteElements(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadDiscreteElements");
    // The counts are read at fixed offsets from wherever this search leaves the reader.
    pr.search(" DISCRETE ELEMENT", 1000);
    pr.skip(1);
    st.gNumSpringMaterials = pr.intField(pr.line(), 52, 58);
    pr.skip(1);
    {
        const std::string_view l = pr.line();
        st.lineOfNumSprings = pr.reader().lineNumber();
        st.gNumSprings = pr.intField(l, 52, 58);
    }
    // Only reached with the discrete flag set, so such a printout must list at least one spring.
    requireAtLeastOne(pr.reader(), "number of discrete elements", st.gNumSprings,
                      st.lineOfNumSprings, "DISCRETE ELEMENT");
    st.SpringNode1.allocate("SpringNode1", {st.gNumSprings});
    st.SpringNode2.allocate("SpringNode2", {st.gNumSprings});
    st.SpringMaterialDirection.allocate("SpringMaterialDirection", {st.gNumSpringMaterials});
    st.SpringDirection.allocate("SpringDirection", {st.gNumSprings});
    pr.search(" spring-damper ty", 1000);
    // Each material takes 7 lines: 2 skipped, one whose real value is only checked, one whose
    // columns 42-46 give the direction, and 3 skipped.
    for (std::int32_t m = 1; m <= st.gNumSpringMaterials; ++m) {
        pr.skip(2);
        pr.realField(pr.line(), 42, 53, 4);
        st.SpringMaterialDirection[m - 1] = pr.intField(pr.line(), 42, 46);
        pr.skip(3);
    }
    pr.paged(st.gNumSprings, 50, 4, 1, [&](std::int32_t j, std::string_view l) {
        pr.intField(l, 1, 13);
        st.SpringNode1[j - 1] = pr.intField(l, 14, 20);
        st.SpringNode2[j - 1] = pr.intField(l, 21, 27);
        const std::int32_t material = pr.intField(l, 28, 34);
        pr.realField(l, 35, 53, 6);
        // The material is checked before it indexes SpringMaterialDirection, which has
        // gNumSpringMaterials entries; each spring then takes its material's direction.
        pr.checkIndex("spring material", material, 1, st.gNumSpringMaterials);
        st.SpringDirection[j - 1] = st.SpringMaterialDirection[material - 1];
    });
    // Replaces the gNumNodes default that ReadSolverPrintout sets before calling here.
    st.BrickNodeCount = CountBrickNodes(st);
}

// Each row is a segment number and 4 node numbers in 9-column fields; all are parsed to check
// their form and then dropped, so these rows only move the reader on.
void readSegmentRows(Printout& pr, std::int32_t n)
{
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string_view l = pr.line();
        pr.intField(l, 1, 7);
        for (int k = 0; k < 4; ++k)
            pr.intField(l, 8 + 9 * k, 16 + 9 * k);
    }
}

void readSlidingInterfaces(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadSlidingInterfaces");
    if (!pr.search(" d e f i n i t i ", 10000))
        return;
    for (std::int32_t i = 1; i <= st.gNumSlideSurfaces; ++i) {
        pr.skip(2);
        // The first count line goes into c2 and the next into c1, and the c1 rows come first; each
        // block of rows follows 3 heading lines.
        const std::int32_t c2 = pr.intField(pr.line(), 47, 54);
        const std::int32_t c1 = pr.intField(pr.line(), 47, 54);
        pr.skip(1);
        pr.skip(3);
        readSegmentRows(pr, c1);
        pr.skip(3);
        readSegmentRows(pr, c2);
        pr.skip(6);
    }
}

void readConcentratedLoads(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadConcentratedLoads");
    if (!pr.search(" CONCENTRATED NOD", 50000))
        return;
    pr.skip(2);
    for (std::int32_t r = 0; r < st.gNumNodalLoads; ++r) {
        const std::string_view l = pr.line();
        const std::int32_t node = pr.intField(l, 1, 9);
        const std::int32_t direction = pr.intField(l, 10, 20);
        const std::int32_t curve = pr.intField(l, 21, 29);
        const double value = pr.realField(l, 30, 46, 4);
        pr.checkIndex("load node", node, 1, st.gNumNodes);
        pr.checkIndex("load direction", direction, 1, 3);
        pr.checkIndex("load curve", curve, 1, st.gNumLoadCurves);
        // One curve takes 3 adjacent columns, one per direction: curve 2, direction 3 gives column
        // 3 * 1 + 3 = 6. A repeated node, direction and curve overwrites the earlier value.
        st.nodalLoad(node, 3 * (curve - 1) + direction) = value;
    }
}

void readTemperatures(Printout& pr, PostState& st)
{
    TraceFrame frame("ReadTemperatures");
    if (!pr.search(" TEMPERATURE PROF", 30000))
        return;
    // Rows are stored by the node number in columns 1-9, not by their position, so the row index
    // is unused. A node's temperature is the sum of its two printed values, and a node listed
    // twice keeps the last sum.
    pr.paged(st.gNumNodes, 50, 4, 6, [&](std::int32_t, std::string_view l) {
        const std::int32_t node = pr.intField(l, 1, 9);
        const double t1 = pr.realField(l, 10, 27, 7);
        const double t2 = pr.realField(l, 28, 45, 7);
        pr.checkIndex("temperature node", node, 1, st.gNumNodes);
        st.NodeTemperature[node - 1] = t1 + t2;
    });
}

void readElementPrintout(Printout& pr, PostState& st, std::int32_t s)
{
    TraceFrame frame("ReadElementPrintout");
    pr.skip(4);
    // The page-title key saved by ReadSolverPrintout; a line matching it marks a page break inside
    // the element rows.
    const std::string_view key(st.gPageHeaderKey.data(), st.gPageHeaderKey.size());
    for (std::int32_t e = 1; e <= st.gNumHexElements; ++e) {
        // Eight lines per element, one per corner, each with 7 stresses in 11-column fields from
        // column 19 (the seventh is in columns 85-95), stored corner by corner: points[7 * corner
        // + component].
        double points[56];
        double* out = points;
        for (int p = 0; p < 8; ++p) {
            const std::string_view l = pr.line();
            pr.intField(l, 1, 7);
            for (int c = 0; c < 7; ++c)
                *out++ = pr.stressField(l, 19 + 11 * c, 29 + 11 * c);
        }
        // The corner stresses of this element and step are handed over and not kept here; by the
        // PostState note they are summed into NodalStressSums, so the element order sets the order
        // of the sums.
        AddElementCorners(st, s, e, points);
        pr.skip(1);
        // After each element one line is skipped and the next read. For the last element the loop
        // stops with that line consumed. Otherwise, if it matches the page title, the 9 further
        // heading lines are skipped; if not, it counts as a separator and the next element starts
        // after it.
        const std::string_view candidate = pr.line();
        if (e == st.gNumHexElements)
            break;
        if (st.pageHeaderFound && lineMatchesKey(candidate, key))
            pr.skip(9);
    }
}

void readTimeStep(Printout& pr, PostState& st, std::int32_t s)
{
    TraceFrame frame("ReadTimeStep");
    // Four values per node, written through one pointer because the accessor keeps a node's values
    // adjacent within a step.
    if (pr.search(" n o d a l   p r ", 30000)) {
        pr.paged(st.gNumNodes, 50, 2, 6, [&](std::int32_t i, std::string_view l) {
            pr.intField(l, 1, 6);
            double* out = &st.nodalResult(i, 1, s);
            out[0] = pr.exponentField<5>(l, 7, 20, 5);
            out[1] = pr.exponentField<5>(l, 21, 33, 5);
            out[2] = pr.exponentField<5>(l, 34, 46, 5);
            out[3] = pr.exponentField<5>(l, 47, 59, 5);
        });
    }
    if (pr.search(" e l e m e n t   ", 30000))
        readElementPrintout(pr, st, s);
    // The spring results are parsed only to check them and pass over their 40-row pages; nothing
    // from them is stored.
    if (st.gDiscreteFlag != 0) {
        pr.search(" d i s c r e t e ", 1000);
        pr.paged(st.gNumSprings, 40, 4, 6, [&](std::int32_t, std::string_view l) {
            pr.intField(l, 1, 11);
            pr.intField(l, 12, 19);
            pr.realField(l, 20, 36, 5);
            pr.realField(l, 37, 52, 5);
            pr.realField(l, 53, 69, 5);
        });
    }
}

}  // namespace

// A shorter line counts as padded with blanks, and anything after its 17th character is ignored.
// The key must hold at least 17 characters, since all 17 are read from it.
bool lineMatchesKey(std::string_view line, std::string_view key17)
{
    for (std::size_t i = 0; i < 17; ++i) {
        const char ch = i < line.size() ? line[i] : ' ';
        if (ch != key17[i])
            return false;
    }
    return true;
}

std::int32_t CountBrickNodes(const PostState& st)
{
    if (st.gNumNodes <= 0)
        return 0;
    // Node numbers index `used` directly, hence gNumNodes + 1 entries. Numbers outside 1 to
    // gNumNodes are ignored and each number counts once: two elements sharing a face of 4 corners
    // give 8 + 8 - 4 = 12.
    std::vector<unsigned char> used(std::size_t(st.gNumNodes) + 1, 0);
    std::int32_t count = 0;
    const std::size_t corners = std::size_t(st.gNumHexElements > 0 ? st.gNumHexElements : 0) * 8;
    for (std::size_t i = 0; i < corners; ++i) {
        const std::int32_t n = st.ElementNodes[i];
        if (n >= 1 && n <= st.gNumNodes && !used[std::size_t(n)]) {
            used[std::size_t(n)] = 1;
            ++count;
        }
    }
    return count;
}

void ReadSolverPrintout(LineReader& in, PostState& st)
{
    TraceFrame frame("ReadSolverPrintout");
    Printout pr(in);

    // The title is read 3 lines after the key line. Its first 17 characters, blank-padded, become
    // the key that readElementPrintout uses to spot page breaks.
    if (pr.search(" *      The incom", 10000)) {
        pr.skip(2);
        const std::string_view title = pr.line();
        for (std::size_t i = 0; i < 17; ++i)
            st.gPageHeaderKey[i] = i < title.size() ? title[i] : ' ';
        st.pageHeaderFound = true;
    }
    readControlCards(pr, st);
    // Tables are sized after control cards 2 to 4 and before any table is read; control card 7
    // only sets a flag, so it is read afterwards.
    allocateModelTables(in, st);
    if (pr.search(" CONTROL CARD # 7", 10000)) {
        pr.skip(17);
        st.gTemperatureFlag = pr.countLine();
    }
    if (pr.search(" NODAL POINT data", 10000))
        readNodeTable(pr, st);
    if (pr.search(" HEXAHEDERON ELEM", 10000))
        readElementTable(pr, st);

    // Default brick node count; readDiscreteElements replaces it with the number of node numbers
    // used by element corners.
    st.BrickNodeCount = st.gNumNodes;
    if (st.gDiscreteFlag != 0)
        readDiscreteElements(pr, st);
    if (st.gNumSlideSurfaces != 0)
        readSlidingInterfaces(pr, st);
    // The load and temperature tables start zeroed.
    if (st.gNumNodalLoads != 0)
        readConcentratedLoads(pr, st);
    if (st.gTemperatureFlag != 0)
        readTemperatures(pr, st);
    // Each step's node, element and spring sections follow those of the step before it in the
    // printout.
    for (std::int32_t s = 1; s <= st.gNumSteps; ++s)
        readTimeStep(pr, st, s);
    in.close();
}

}  // namespace vestrin
