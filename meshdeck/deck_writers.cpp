/*
 * Builds the text of the mesh parameter file and the mesh deck pieces, appending CR-LF lines to a
 * caller's string through the one line helper. Numbers are written either bare, through bareForm,
 * or through a point-decimal mask. Half symmetry cuts the model to slabs 1 to 6 and y from 0. An
 * overlay adds sliding interface 10, material 12 and an overlay part above each slab.
 * WriteMeshParameterFile is the one writer that changes MeshState: it stores the symmetry and
 * foundation codes that it also writes.
 */
#include "deck_writers.h"

#include "mesh_sizing.h"
#include "numtext.h"

#include <cassert>
#include <cmath>
#include <initializer_list>
#include <string_view>

namespace modAutoMesh {

using platform::bareForm;

namespace {

// One line of pieces written one after the other, then CR LF.
void line(std::string& out, std::initializer_list<std::string_view> pieces)
{
    // With no pieces this writes a bare CR LF, which is how blank lines are made.
    for (std::string_view p : pieces)
        out.append(p);
    out.append("\r\n");
}

std::string bare(const ZoneValue& z)
{
    // Casting to float first makes a single-precision value print with float digits rather than
    // double ones.
    return z.doublePrecision ? bareForm(z.value) : bareForm(static_cast<float>(z.value));
}

// The value is rounded with RoundHalfEven and written as a 32-bit integer, without a decimal part.
std::string bareCount(double v) { return bareForm(static_cast<int32_t>(RoundHalfEven(v))); }

std::string masked(float v, std::string_view mask)
{
    return platform::formatMask(v, mask, platform::kPointDecimal);
}

std::string masked(int v, std::string_view mask)
{
    return platform::formatMask(v, mask, platform::kPointDecimal);
}

} // namespace

std::optional<SlabDivisions> ParseDivisions(const std::string& text)
{
    std::optional<double> v = platform::parseFieldNumber(text);
    if (!v)
        return std::nullopt;
    // "30.5" gives d 30 and number 30.5. "0.4" rounds to 0 and is refused.
    const double d = std::nearbyint(*v); // halves to the even neighbour
    if (d < 1 || d > kMaxSlabDivisions)
        return std::nullopt;
    // number keeps the unrounded value, so the element size follows the text exactly.
    return SlabDivisions{static_cast<float>(*v), static_cast<int32_t>(d)};
}

void WriteMeshParameterFile(std::string& out, const PavementModel& pm, const MeshGearInput& gear,
                            const SlabDivisions& divisions, const SlabGear& slab, MeshState& ms)
{
    // number 30 gives elements of 10. A number of 30.5 gives about 9.836, stored as a float.
    const float elementSize = static_cast<float>(300.0 / divisions.number);
    line(out, {bareForm(gear.gWheelCount)});
    line(out, {bareForm(elementSize)});
    line(out, {bareForm(elementSize)});
    line(out, {bareForm(gear.gTirePressure)});
    // Wheels are read from index 1 through gWheelCount; index 0 is not written.
    for (size_t i = 1; i <= static_cast<size_t>(gear.gWheelCount); ++i)
        line(out, {masked(slab.gWheelX[i], "##0.000"), " ", masked(slab.gWheelY[i], "##0.000")});
    line(out, {masked(slab.gTireSizeX, "##0.000")});
    line(out, {masked(slab.gTireSizeY, "##0.000")});
    // Stored in ms as well as written, so later writers and callers see the same code.
    ms.gSymmetryCode = slab.gHalfSymmetry ? 1 : 0;
    line(out, {masked(ms.gSymmetryCode, "0")});
    line(out, {masked(pm.XScaleFactor, "0.000")});
    line(out, {masked(pm.YScaleFactor, "0.000")});
    line(out, {masked(ms.gSlabCount, "0")});
    line(out, {bareForm(ms.gIFPenalty), " ", bareForm(ms.gIFRatio)});
    line(out, {masked(pm.GearAngle, "#0.00")});
    line(out, {masked(pm.EqJStf, "######0.0")});
    line(out, {masked(1, "0")});
    // 2 with infinite elements, else 0.
    ms.gFoundationCode = pm.InfiniteElement ? 2 : 0;
    line(out, {masked(ms.gFoundationCode, "0")});
    line(out, {masked(0, "0")});
}

void WriteMeshDeckHeader(std::string& out, const MeshLayers& layers, bool overlay,
                         const SlabGear& slab, const MeshState& ms)
{
    line(out, {"Rigid Airport Pavement"});
    line(out, {});
    line(out, {"kvld"});
    line(out, {"anal stat"});
    line(out, {"prcd 1 2 0 1.0 1.0 1.0"});
    line(out, {"lcd 2 2 0 0 1.0 1.0"});
    // Each interface takes the penalty from ms.gIFPenalty, with friction 0.
    const auto slidingInterface = [&](int k) {
        line(out, {"si ", std::to_string(k), " ", "sv", " pnlt ", bareForm(ms.gIFPenalty), " fric ",
                   bareForm(0.0f), " nomerge;"});
    };
    // Interfaces 1 to 6 or 1 to 9 match the slab numbers written by WriteEdgeHexSlabs. Interface
    // 10 is the one its overlay parts and the slab tops share.
    const int lastSlab = slab.gHalfSymmetry ? 6 : 9;
    for (int k = 1; k <= lastSlab; ++k)
        slidingInterface(k);
    if (overlay)
        slidingInterface(10);
    line(out, {});

    struct Material {
        const char* header;
        int slot;
        const char* density;
    };
    // Materials 1 to 6 take E and Poisson's ratio from layer slots 1 to 6. Materials 7 to 11 reuse
    // slot 6 with other densities.
    static constexpr Material materials[] = {
        {"mat 1 1", 1, "ro 2.247e-4"},  {"mat 2 1", 2, "ro 1.872e-4"}, {"mat 3 1", 3, "ro 1.872e-4"},
        {"mat 4 1", 4, "ro 1.872e-4"},  {"mat 5 1", 5, "ro 1.872e-4"}, {"mat 6 1", 6, "ro 1.872e-4"},
        {"mat 7 56", 6, "ro 6.0"},      {"mat 8 56", 6, "ro 1.0"},     {"mat 9 56", 6, "ro 2.0"},
        {"mat 10 56", 6, "ro 4.0"},     {"mat 11 56", 6, "ro 5.0"},
    };
    // slot indexes gLayerE and gLayerPR directly. Material 12, for the overlay, uses slot 0.
    const auto block = [&](const char* header, int slot, const char* density) {
        const size_t s = static_cast<size_t>(slot);
        line(out, {header});
        line(out, {"e ", bareForm(layers.gLayerE[s])});
        line(out, {"pr ", bareForm(layers.gLayerPR[s])});
        line(out, {density});
        line(out, {});
    };
    for (const Material& m : materials)
        block(m.header, m.slot, m.density);
    if (overlay)
        block("mat 12 1", 0, "ro 2.247e-4");
    line(out, {"endmat"});
    line(out, {});
}

void WriteEdgeHexSlabs(std::string& out, const MeshLayers& layers, bool overlay, int32_t divisions,
                       const SlabGear& slab, const MeshState& ms)
{
    const bool half = slab.gHalfSymmetry;
    // For d = 30, N is 31 nodes across a slab and M is 16, which is used where the half model cuts
    // a slab along y = 0.
    const std::string N = bareForm(static_cast<int32_t>(divisions + 1));
    const std::string M = bareCount(divisions / 2.0 + 1);
    const double fineEndX = ms.gFineEndX;

    // Thicknesses are written negated. tk comes from slot 1 and tkol from slot 0, the one the
    // overlay parts use.
    line(out, {"parameter tk ", bareForm(-layers.gLayerThick[1])});
    line(out, {"tkol ", bareForm(-layers.gLayerThick[0])});
    line(out, {"cc ", bareForm(ms.gFineEndX)});
    line(out, {"ee ", bare(ms.gFineEndY)});
    line(out, {"c3 ", bareForm(ms.gFineBeyondY)});
    line(out, {"c7 ", bareForm(ms.gFineBeyondX)});
    // Counts are lengths over element sizes. For example, gFineEndX 60 with gFineX 5 gives NFX 12
    // and NFNX 6, and NCNX is (300 - 30) / gCoarseX.
    line(out, {"NFX ", bareCount(fineEndX / ms.gFineX)});
    line(out, {"NFY ", bareCount(ms.gFineEndY.value / ms.gFineY)});
    line(out, {"NFNX ", bareCount(fineEndX * 0.5 / ms.gFineX)});
    line(out, {"NCNX ", bareCount((300 - fineEndX * 0.5) / ms.gCoarseX), ";"});

    enum class Column { Middle, Left, Right };
    enum class Row { Middle, Upper, Lower };
    struct Slab {
        int number;
        Column column;
        Row row;
    };
    // Slabs 7 to 9 come last, so the half-symmetry break after slab 6 leaves exactly slabs 1 to 6.
    static constexpr Slab slabs[] = {
        {1, Column::Middle, Row::Middle}, {2, Column::Left, Row::Middle},
        {3, Column::Middle, Row::Upper},  {4, Column::Left, Row::Upper},
        {5, Column::Right, Row::Middle},  {6, Column::Right, Row::Upper},
        {7, Column::Middle, Row::Lower},  {8, Column::Left, Row::Lower},
        {9, Column::Right, Row::Lower},
    };

    // In the half model, slabs 1, 2 and 5 lie on y = 0 and get M in y. In the full model, slab 2
    // spreads its list over two lines. The blank after the first piece differs between the overlay
    // and slab calls, as written.
    const auto indexList = [&](int k, bool overlayPart) {
        const std::string_view first = overlayPart ? "1" : "1 ";
        if (half && (k == 1 || k == 2 || k == 5)) {
            // Slab 2's overlay part alone keeps its first piece without the blank.
            line(out, {k == 2 ? first : "1 ", N, "; 1 ", M, "; 1 2;"});
        } else if (!half && k == 2) {
            line(out, {first, N, "; "});
            line(out, {first, N, " ; 1 2;"});
        } else if (!half && k == 5) {
            line(out, {"1 ", N, "; ", "1 ", N, " ; 1 2;"});
        } else {
            line(out, {"1 ", N, "; 1 ", N, "; 1 2;"});
        }
    };
    // Columns span 0 to 300, -300 to -0.02, and 300.02 to 600, leaving 0.02 between neighbouring
    // slabs. The rows in yLine do the same in y.
    const auto xLine = [&](const Slab& s, bool overlayPart) {
        switch (s.column) {
        case Column::Middle:
            if (s.number == 1)
                line(out, {"0.0 300."});
            else
                line(out, {overlayPart ? "0 300.0" : "0. 300.0"});
            break;
        case Column::Left: line(out, {"-300.0 -0.02"}); break;
        case Column::Right: line(out, {"300.02 600.0"}); break;
        }
    };
    const auto yLine = [&](const Slab& s) {
        switch (s.row) {
        case Row::Middle: line(out, {half ? "0.0 150." : "-150. 150."}); break;
        case Row::Upper: line(out, {"150.02 450.0"}); break;
        case Row::Lower: line(out, {"-450.0 -150.02"}); break;
        }
    };

    for (const Slab& s : slabs) {
        if (half && s.number > 6)
            break;
        // An overlay part is written before its slab. Its bottom face joins interface 10, which
        // the slab's top face also joins below.
        if (overlay) {
            line(out, {"start"});
            indexList(s.number, true);
            xLine(s, true);
            yLine(s);
            line(out, {"[-%tk][-%tk - %tkol]"});
            line(out, {"si- 1 1 1 2 2 1 10 s 0 0 1"});
            line(out, {"mate 12"});
            line(out, {"end"});
        }
        line(out, {"start"});
        indexList(s.number, false);
        xLine(s, false);
        yLine(s);
        line(out, {"0 [-%tk]"});
        // The slab's bottom face joins the interface of its own number, declared in the header.
        line(out, {"si- 1 1 1 2 2 1 ", std::to_string(s.number), " s 0 0 1"});
        if (overlay)
            line(out, {"si+ 1 1 2 2 2 2 10 m 0 0 1"});
        line(out, {"mate 1"});
        line(out, {"end"});
    }
}

void WriteEdgeFoundation(std::string& out, const MeshLayers& layers, int16_t numberOfLayers,
                         bool overlay, const SlabGear& slab, const MeshState& ms)
{
    const bool half = slab.gHalfSymmetry;
    // The overlay is not counted in n. The range 3 to 6 keeps zLines[n - 3] and the mt switch in
    // bounds.
    const int n = numberOfLayers - (overlay ? 1 : 0); // slab, base, subbases, subgrade
    assert(n >= 3 && n <= 6);
    const auto& t = layers.gLayerThick;

    // Sums slots 3 to n - 1. With n = 3, or with no subbase, ts stays 0. With n = 5 it is -(t[3] +
    // t[4]).
    float ts = 0; // minus the total subbase thickness
    if (ms.gHasSubbase)
        for (int i = 3; i <= n - 1; ++i)
            ts -= t[static_cast<size_t>(i)];
    // Foundation height, summed wide and rounded once to single precision.
    const float D = overlay ? static_cast<float>(double(t[1]) + t[0] + t[2] - ts + 15)
                            : static_cast<float>(double(t[2]) + t[1] - ts + 15);
    const double f13 = overlay ? 2.0 * D - t[1] - t[0] : 2.0 * D - t[1];

    line(out, {"exch 1 2 3"});
    line(out, {"parameter tk ", bareForm(-t[2])});
    line(out, {"ts ", bareForm(ts)});
    line(out, {"t3 ", bareForm(-t[3])});
    line(out, {"t4 ", bareForm(-t[4])});
    // 11 when either transition end is below 1, else 6.
    line(out, {ms.gTransitionEndY < 1 || ms.gTransitionEndX < 1 ? "p3 11" : "p3 6"});
    line(out, {"p6 0.0"});
    line(out, {"p7 ", bareForm(-ms.gFoundationCutoff)});
    line(out, {"cr 7"});
    struct Factor {
        const char* name;
        int16_t value;
    };
    static constexpr Factor factors[] = {
        {"f1 ", 40}, {"f2 ", 4}, {"f3 ", 8},  {"f4 ", 120}, {"f5 ", 3},    {"f6 ", 150},
        {"f7 ", 5},  {"f8 ", 9}, {"f9 ", 2},  {"f10 ", 3},  {"f11U ", 5}, {"f11L ", 10},
        {"f12", 1},
    };
    for (const Factor& f : factors)
        line(out, {f.name, bareForm(f.value)});
    line(out, {"f13", bareForm(f13)});
    line(out, {"rs 1.00;"});
    line(out, {"gct 4; ryz; ry 180; mz [%ts + %tk]; rzx;"});
    line(out, {"lev 1 grep 0 1 ; ;"});
    line(out, {"lev 2 grep 2; ;"});
    line(out, {"lev 3 grep 3; ;"});
    line(out, {"lev 4 grep 0 4; ;"});

    // The base and subbase part.
    line(out, {"start"});
    // The part's x and y index ranges are fixed at 31 (16 for half y) whatever the slab divisions
    // are.
    line(out, {half ? "1 31; 1 16;" : "1 31; 1 31;"});
    // There is one z entry per level. For n = 5 with a subbase, that gives four, matching the four
    // values of zLines[2].
    if (ms.gHasSubbase)
        line(out, {"1 [1 + %f12] [1 + 2 * %f12]", n > 4 ? " [1 + 3 * %f12]" : "",
                   n > 5 ? " [1 + 4 * %f12]" : "", ";"});
    else
        line(out, {"1 [1 + %f12]", ";"});
    line(out, {"-300. 600."});
    line(out, {half ? "0. 450." : "-450. 450."});
    static constexpr const char* zLines[] = {
        "%tk %p6",
        "[%ts + %tk] %tk %p6",
        "[%ts + %tk] [%t3 + %tk] %tk %p6",
        "[%ts + %tk] [%t3 + %t4 + %tk] [%t3 + %tk] %tk %p6",
    };
    line(out, {zLines[n - 3]});
    // n - 1 is the top level, where the slab interfaces 1 to 6 or 1 to 9 attach from above.
    const std::string levels = std::to_string(n - 1);
    for (int k = 1; k <= (half ? 6 : 9); ++k)
        line(out, {"si+ 1 1 ", levels, " 2 2 ", levels, " ", std::to_string(k), " m 0 0 1"});
    // The last number of each mt line is a material: 3 and 2 for n = 4, and 4, 3, 2 for n = 5. The
    // top band thus always gets material 2.
    switch (n) {
    case 3: line(out, {"mate 2"}); break;
    case 4:
        line(out, {"mt 1 1 1 2 2 2 3"});
        line(out, {"mt 1 1 2 2 2 3 2"});
        break;
    case 5:
        line(out, {"mt 1 1 1 2 2 2 4"});
        line(out, {"mt 1 1 2 2 2 3 3"});
        line(out, {"mt 1 1 3 2 2 4 2"});
        break;
    default:
        line(out, {"mt 1 1 1 2 2 2 5"});
        line(out, {"mt 1 1 2 2 2 3 4"});
        line(out, {"mt 1 1 3 2 2 4 3"});
        line(out, {"mt 1 1 4 2 2 5 2"});
        break;
    }
    line(out, {"end"});

    const auto lines = [&](std::initializer_list<std::string_view> all) {
        for (std::string_view l : all)
            line(out, {l});
    };
    // The subgrade under the layers.
    lines({"start", half ? "1 31; 1 16; 1 %f10;" : "1 31; 1 31; 1 %f10;", "-300.0 600.0",
           half ? "0. 450.0" : "-450. 450.0", "[-15. + %tk + %ts] [%tk + %ts]", "mate 6", "end"});
    // Infinite elements below.
    lines({"start", half ? "1 31; 1 16; 1 %f9;" : "1 31; 1 31; 1 %f9;", "-300. 600.",
           half ? "0. 450." : "-450. 450.", "[-%f13] [-15.+%tk + %ts]", "mate 7", "edit",
           "phr 0. -20000. -20000. 20000. 20000. 0.", "x = x - (x /60.) * (z +15.-%tk - %ts)",
           "phr -20000. -20000. -20000. 0. 20000. 0.",
           "x = x - 2. * (x /60.) * (z +15.-%tk - %ts)",
           "phr -20000. -20000. -20000. 20000. 20000. 0.", "y = y - (y /60.) * (z +15.-%tk - %ts)",
           "end"});
    // Infinite elements beyond x = 600.
    lines({"start", half ? "1 2; 1 16; 1 %f10;" : "1 2; 1 31; 1 %f10;",
           "600.0 [600. + (600./60.)*(%f13 - 15. + (%tk + %ts))]", half ? "0. 450." : "-450. 450.",
           "[-15 + %tk + %ts] [%tk + %ts]", "mate 8", "edit",
           "phr 602. -20000. -20000. 20000. 20000. 0.", "z = z-(z-%tk-%ts)*(%f13-15.+%tk+%ts)/(-15)",
           "y = y - (y /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "end"});
    // Infinite elements beyond x = -300.
    lines({"start", half ? "1 2; 1 16; 1 %f10;" : "1 2; 1 31; 1 %f10;",
           "[-300. - (600./60.)*(%f13 -15.+(%tk + %ts))] [-300.0]", half ? "0.0 450." : "-450. 450.",
           "[-15 + %tk + %ts] [%tk + %ts]", "mate 10", "edit",
           "phr -20000. -20000. -20000. -302. 20000. 0.",
           "z = z-(z-%tk-%ts)*(%f13-15.+%tk+%ts)/(-15)",
           "y = y - (y /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "end"});
    // The subgrade beyond y = 450.
    lines({"start", "1 31; 1 2; 1 %f10;", "-300.0 600.",
           "450. [450. + (450./60.)*(%f13 -15.+%tk + %ts)]", "[-15 + %tk + %ts] [%tk + %ts]",
           "mate 6", "edit", "phr -20000. 452. -20000. 20000. 20000. 0.",
           "z = z-(z-%tk-%ts)*(%f13-15+%tk+%ts)/(-15)", "phr 0. 452. -20000. 20000. 20000. 0.",
           "x = x -(x /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "phr -20000. 452. -20000. 0. 20000. 0.",
           "x = x - 2. * (x /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "end"});
    // The half model starts at y = 0, so the part beyond y = -450 exists only in the full model.
    if (half)
        return;
    // The subgrade beyond y = -450.
    lines({"start", "1 31; 1 2; 1 %f10;", "-300 600.",
           "[-450. + (-450./60.)*(%f13 -15.+%tk + %ts)] -450 ", "[-15 + %tk + %ts][%tk + %ts]",
           "mate 6", "edit", "phr -20000. -20000. -20000. 20000. -452. 0.",
           "z = z-(z-%tk-%ts)*(%f13-15+%tk+%ts)/(-15)", "phr 0. -20000. -20000. 20000. -452. 0.",
           "x = x -(x /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "phr -20000. -20000. -20000. 0. -452. 0.",
           "x = x - 2. * (x /60.) * ((-1*%f13)-(-15.+%tk+%ts))", "end"});
}

void WriteMeshDeckTrailer(std::string& out)
{
    // The empty strings become blank lines.
    for (std::string_view l : {"tp 0.01", "", "end", "", "rz 40", "rx -45", "set tv display"})
        line(out, {l});
}

} // namespace modAutoMesh
