/*
 * Writes the model plot, and one stress plot per step, as text files of zones, one zone per
 * region. Each zone holds a two-line header, node lines for all BrickNodeCount nodes, and the
 * connectivity of the region's elements. Elements are taken consecutively from element 1 across
 * the regions. Node lines are formatted directly into the writer's buffer through reserve, then
 * committed at their actual length.
 */
#include "plot_files.h"

#include "fields.h"
#include "nodal_stresses.h"
#include "textio.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vestrin {

namespace {

// Flags X, Y, Z of a constraint or spring direction code.
constexpr unsigned char kDirectionFlags[8] = {0, 1, 2, 4, 3, 6, 5, 7};  // bit 0 x, 1 y, 2 z

// Codes outside 1 to 7 give no flags. Otherwise the table gives a bit mask, so code 4 gives 3, X
// and Y.
unsigned char directionFlags(std::int32_t code)
{
    return code >= 1 && code <= 7 ? kDirectionFlags[code] : 0;
}

inline char* putReal(char* p, double v)
{
    formatRealField(v, p);
    return p + kRealFieldWidth;
}

inline char* putBlankReal(char* p, double v)
{
    *p++ = ' ';
    return putReal(p, v);
}

// Each count is right-justified in 5 characters, and wider numbers are written whole. The longer
// line is at most 2 + 11 + 3 + 11 + 19 characters, which fits in 96.
void writeZoneHeader(TextWriter& out, std::int32_t region, std::int32_t nodes, std::int32_t elements)
{
    char line[96];
    char* p = line;
    std::memcpy(p, "ZONE T=\"nn.", 11);
    p += 11;
    p += formatInt(region, p);
    *p++ = '"';
    out.writeLine(std::string_view(line, std::size_t(p - line)));
    p = line;
    std::memcpy(p, "N=", 2);
    p += 2;
    p += formatIntField(nodes, 5, p);
    std::memcpy(p, ",E=", 3);
    p += 3;
    p += formatIntField(elements, 5, p);
    std::memcpy(p, ",F=FEPOINT,ET=BRICK", 19);
    p += 19;
    out.writeLine(std::string_view(line, std::size_t(p - line)));
}

void writeConnectivity(TextWriter& out, const PostState& st, std::int32_t first, std::int32_t count)
{
    for (std::int32_t e = first; e < first + count; ++e) {
        // Eight node numbers of at most 24 characters each, plus CR LF, bound the line.
        char* p = out.reserve(8 * 24 + 2);
        char* q = p;
        for (int k = 1; k <= 8; ++k)
            q += formatIntField(st.elementNode(e, k), 8, q);
        *q++ = '\r';
        *q++ = '\n';
        out.commit(std::size_t(q - p));
    }
}

// Every zone repeats the same node lines: they are written for the first zone
// and read back from the file for the others, so that they are never held in
// memory whole. Where the file cannot be read back they are formatted anew.
template <class NodeLines>
void writeZones(TextWriter& out, const PostState& st, NodeLines&& writeNodeLines)
{
    std::int32_t first = 1;
    std::uint64_t linesAt = 0, linesLength = 0;
    for (std::int32_t r = 1; r <= st.NumRegions; ++r) {
        const std::int32_t count = st.RegionElementCount[std::size_t(r - 1)];
        writeZoneHeader(out, r, st.BrickNodeCount, count);
        // For later regions, repeat copies the first zone's node block. If that fails the lines
        // are formatted again, and linesAt and linesLength then point at this new copy.
        if (r == 1 || !out.repeat(linesAt, linesLength)) {
            linesAt = out.offset();
            writeNodeLines();
            linesLength = out.offset() - linesAt;
        }
        // first carries the element numbering across regions, so region r's elements follow those
        // of region r - 1.
        writeConnectivity(out, st, first, count);
        first += count;
    }
}

// Load fields formatted per reservation of the writer's buffer: a node line
// of many load curves is streamed, not built whole.
constexpr std::size_t kLoadFieldsPerPiece = 64;

void writeModelNodeLine(TextWriter& out, const PostState& st, std::int32_t n, unsigned char springFlags)
{
    // Room for three reals with separating blanks and six " 0" or " 1" flags.
    char* const line = out.reserve(3 * (kRealFieldWidth + 1) + 12);
    char* p = line;
    p = putReal(p, st.NodeX[std::size_t(n - 1)]);
    p = putBlankReal(p, st.NodeY[std::size_t(n - 1)]);
    p = putBlankReal(p, st.NodeZ[std::size_t(n - 1)]);
    const unsigned char c = directionFlags(st.NodeConstraint[std::size_t(n - 1)]);
    // Constraint flags come first, then spring flags, each as X, Y, Z; flags 5 give " 1 0 1".
    for (const unsigned char flags : {c, springFlags})
        for (int bit = 0; bit < 3; ++bit) {
            *p++ = ' ';
            *p++ = (flags >> bit) & 1 ? '1' : '0';
        }
    out.commit(std::size_t(p - line));
    // Node n's loads are a row of loadColumns() values in NodalLoads. They are written 64 per
    // reservation, so the reserved size stays bounded however many load curves there are.
    const std::size_t columns = st.loadColumns();
    const double* loads = st.NodalLoads.data() + std::size_t(n - 1) * columns;
    for (std::size_t col = 0; col < columns; col += kLoadFieldsPerPiece) {
        const std::size_t end = std::min(columns, col + kLoadFieldsPerPiece);
        char* const piece = out.reserve((end - col) * (kRealFieldWidth + 1));
        p = piece;
        for (std::size_t i = col; i < end; ++i)
            p = putBlankReal(p, loads[i]);
        out.commit(std::size_t(p - piece));
    }
    char* const tail = out.reserve(kRealFieldWidth + 3);
    p = putBlankReal(tail, st.NodeTemperature[std::size_t(n - 1)]);
    *p++ = '\r';
    *p++ = '\n';
    out.commit(std::size_t(p - tail));
}

}  // namespace

std::string stressPlotName(std::int32_t step)
{
    return "model_stress_" + std::to_string(step) + ".dat";
}

void WriteModelLoadPlot(const std::string& folder, const PostState& st)
{
    TraceFrame frame("WriteModelLoadPlot");
    TextWriter out(filePathIn(folder, kModelPlotName), kModelPlotUnit);
    out.writeLine("TITLE=\"Model\"");
    out.writeLine("VARIABLES=\"X\",\"Y\",\"Z\",\"Constrain X\",\"Constrain Y\",\"Constrain Z\"");
    out.writeLine("\"Spring X\",\"Spring Y\",\"Spring Z\"");
    // Three variable names per load curve; curve 3 gives "Load_ 3 X","Load_ 3 Y","Load_ 3 Z".
    const std::int32_t nlc = st.gNumLoadCurves > 0 ? st.gNumLoadCurves : 0;
    for (std::int32_t i = 1; i <= nlc; ++i) {
        std::string line;
        for (const char axis : {'X', 'Y', 'Z'}) {
            char num[24];
            const std::size_t len = formatIntField(i, 2, num);
            if (axis != 'X')
                line += ',';
            line += "\"Load_";
            line.append(num, len);
            line += ' ';
            line += axis;
            line += '"';
        }
        out.writeLine(line);
    }
    out.writeLine("\"Temperature\"");

    // Spring flags per written node: the union over the springs at the node.
    const std::int32_t nodes = st.BrickNodeCount > 0 ? st.BrickNodeCount : 0;
    // Indexed by node number, with entry 0 unused. A spring end outside 1 to nodes flags nothing.
    std::vector<unsigned char> springFlags(std::size_t(nodes) + 1, 0);
    for (std::int32_t s = 0; s < st.gNumSprings; ++s) {
        const unsigned char f = directionFlags(st.SpringDirection[std::size_t(s)]);
        for (const std::int32_t n : {st.SpringNode1[std::size_t(s)], st.SpringNode2[std::size_t(s)]})
            if (n >= 1 && n <= nodes)
                springFlags[std::size_t(n)] |= f;
    }

    writeZones(out, st, [&] {
        for (std::int32_t n = 1; n <= nodes; ++n)
            writeModelNodeLine(out, st, n, springFlags[std::size_t(n)]);
    });
    out.close();
}

namespace {

void writeStressNodeRow(TextWriter& out, const PostState& st, std::uint32_t corners,
                        std::int32_t s, double f, std::int32_t n)
{
    double v[7];
    AverageNodalStresses(st, corners, s, n, v);
    // The first three results of node n in step s, scaled by f, displace its coordinates. The
    // fourth fills the TEMPERATURE column.
    const double* d = &st.nodalResult(n, 1, s);
    const double x = f * d[0] + st.NodeX[std::size_t(n - 1)];
    const double y = f * d[1] + st.NodeY[std::size_t(n - 1)];
    const double z = f * d[2] + st.NodeZ[std::size_t(n - 1)];
    // Nine reals with blanks (188 characters), CR LF, two more reals (42) and CR LF: each node's
    // eleven values span two text lines.
    char* const row = out.reserve(188 + 2 + 42 + 2);
    char* p = putReal(row, x);
    p = putBlankReal(p, y);
    p = putBlankReal(p, z);
    for (int c = 0; c < 6; ++c)
        p = putBlankReal(p, v[c]);
    *p++ = '\r';
    *p++ = '\n';
    p = putBlankReal(p, v[6]);
    p = putBlankReal(p, d[3]);
    *p++ = '\r';
    *p++ = '\n';
    out.commit(std::size_t(p - row));
}

}  // namespace

void WriteStepResults(const std::string& folder, const PostState& st)
{
    TraceFrame frame("WriteStepResults");
    const std::int32_t nodes = st.BrickNodeCount > 0 ? st.BrickNodeCount : 0;
    // Corner counts depend only on connectivity, so they are counted once for all steps.
    const std::vector<std::uint32_t> corners = CountNodeCorners(st, nodes);
    // Displacements are drawn at 100 times gDeformationScale.
    const double f = st.gDeformationScale * 100.0;
    for (std::int32_t s = 1; s <= st.gNumSteps; ++s) {
        // Each step gets its own file, model_stress_<s>.dat.
        TextWriter out(filePathIn(folder, stressPlotName(s)), stressPlotUnit(s));
        out.writeLine("TITLE=\"Model_STRESS\"");
        out.writeLine("VARIABLES=\"X\",\"Y\",\"Z\",\"XX\",\"YY\",\"ZZ\",\"XY\",\"YZ\",\"ZX\",\"MISES\","
                      "\"TEMPERATURE\"");
        writeZones(out, st, [&] {
            for (std::int32_t n = 1; n <= nodes; ++n)
                writeStressNodeRow(out, st, corners[std::size_t(n - 1)], s, f, n);
        });
        out.close();
    }
}

}  // namespace vestrin
