/*
 * Checks the text writers of the solver deck: the header with its sliding interfaces and
 * materials, the trailer, the slab parts, the foundation parts, the parameter file, and the
 * parsing of the slab element divisions. Each test builds a Deck, which runs InitMeshSizes,
 * ComputeMeshZones and ComputeInterfaceParams on a Model in that order, then calls one writer into
 * a fresh string and splits it at CR LF, so lines can be checked by index, by prefix or by count.
 * The tables kVariants and kFoundationRows drive the half/full, overlay and layer-count
 * combinations, with fixed line counts as expectations.
 */
#include "deck_writers.h"
#include "mesh_fixtures.h"
#include "mesh_sizing.h"
#include "numtext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace modAutoMesh;
using meshtest::GearData;
using meshtest::Model;
using meshtest::SplitCrLf;

namespace {

// A model sized for writing: half model with a symmetric dual gear and the
// box ticked, full model otherwise.
struct Deck {
    // The model every writer reads; tests may change its fields after construction, since the
    // writers read them directly.
    Model m;
    // Half picks a dual gear with wheels at y = -13 and 13, which mirrors about the gear's axis;
    // the full model uses the single-wheel start gear with the box unticked.
    explicit Deck(bool half, bool overlay, int16_t layers = 4)
        : m(half ? GearData{{{0, -13}, {0, 13}}, 100000, 95, 2, 200} : meshtest::Swl50())
    {
        m.controls.ChkAllowSymmetry = half;
        m.pm.Overlay = overlay;
        m.pm.NumberOfLayers = layers;
        InitMeshSizes(m.pm, m.ms);
        // With an overlay one row is the overlay, so a subbase needs more than four rows; without,
        // more than three. Example: overlay with 5 layers gives true, no overlay with 3 gives
        // false.
        m.ms.gHasSubbase = overlay ? layers > 4 : layers > 3;
        // EXPECT rather than ASSERT inside a constructor, so a failed zone computation is reported
        // while the Deck is still built.
        EXPECT_TRUE(ComputeMeshZones(m.pm, m.gear, m.controls.ChkAllowSymmetry, m.slab, m.ms));
        // Guards the table rows: the dual gear with the box ticked must give the half model, the
        // start gear the full one.
        EXPECT_EQ(m.slab.gHalfSymmetry, half);
        ComputeInterfaceParams(m.pm, m.ms);
    }
    std::vector<std::string> header() const
    {
        std::string out;
        WriteMeshDeckHeader(out, m.layers, m.pm.Overlay, m.slab, m.ms);
        return SplitCrLf(out);
    }
    // Thirty divisions is the count the start model uses; the node-count tests pass others.
    std::vector<std::string> slabs(int32_t divisions = 30) const
    {
        std::string out;
        WriteEdgeHexSlabs(out, m.layers, m.pm.Overlay, divisions, m.slab, m.ms);
        return SplitCrLf(out);
    }
    std::vector<std::string> foundation() const
    {
        std::string out;
        WriteEdgeFoundation(out, m.layers, m.pm.NumberOfLayers, m.pm.Overlay, m.slab, m.ms);
        return SplitCrLf(out);
    }
};

// rfind at position 0 is a starts-with test, keeping the lines in order. "mate 1" also matches
// "mate 12", which the slab test subtracts out.
std::vector<std::string> matching(const std::vector<std::string>& lines, const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.rfind(prefix, 0) == 0)
            out.push_back(l);
    return out;
}

// Counts whole-line matches only, so trailing blanks in the expected text matter.
size_t count(const std::vector<std::string>& lines, const std::string& l)
{
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), l));
}

// Returns lines.size() when the line is absent, so callers bound the index before reading after
// it; from must not pass the end.
size_t indexOf(const std::vector<std::string>& lines, const std::string& l, size_t from = 0)
{
    auto it = std::find(lines.begin() + static_cast<long>(from), lines.end(), l);
    return static_cast<size_t>(it - lines.begin());
}

// Expected line counts of the header and the slab parts, and the sliding-interface numbers the
// header lists, for one half/overlay combination.
struct Variant {
    const char* name;
    bool half;
    bool overlay;
    size_t headerLines;
    size_t slabLines;
    std::vector<int> interfaces;
};

// The half model keeps interfaces 1 to 6 of the full model's 9; an overlay adds interface 10.
// Example: half with overlay lists 1 to 6 and 10.
const std::vector<Variant> kVariants = {
    {"full model, no overlay", false, false, 73, 83, {1, 2, 3, 4, 5, 6, 7, 8, 9}},
    {"full model, overlay", false, true, 79, 165, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    {"half model, no overlay", true, false, 70, 58, {1, 2, 3, 4, 5, 6}},
    {"half model, overlay", true, true, 76, 112, {1, 2, 3, 4, 5, 6, 10}},
};

// Overlay variants get 5 layers and the others 4, so each has the same layers under the overlay.
TEST(DeckHeader, LineCountsAndSlidingInterfaces)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const Deck d(v.half, v.overlay, v.overlay ? 5 : 4);
        const auto lines = d.header();
        EXPECT_EQ(lines.size(), v.headerLines);
        std::vector<std::string> expected;
        for (int k : v.interfaces)
            expected.push_back("si " + std::to_string(k) + " sv pnlt  10  fric  0  nomerge;");
        EXPECT_EQ(matching(lines, "si "), expected);
        ASSERT_GE(lines.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 6),
                  (std::vector<std::string>{"Rigid Airport Pavement", "", "kvld", "anal stat",
                                            "prcd 1 2 0 1.0 1.0 1.0", "lcd 2 2 0 0 1.0 1.0"}));
        // The blank line sits right after the interface lines: with 9 interfaces the six fixed
        // lines and 9 "si" lines put it at index 15.
        EXPECT_EQ(lines[6 + v.interfaces.size()], "");
        // The header ends with "endmat" and then an empty line.
        EXPECT_EQ(lines[lines.size() - 2], "endmat");
        EXPECT_EQ(lines.back(), "");
        // Material 12 appears only when there is an overlay.
        EXPECT_EQ(matching(lines, "mat 12 1").size(), v.overlay ? 1u : 0u);
    }
}

// Each material block is five lines: its "mat" line, e, pr, ro and a blank, so each value is found
// by its offset from the block's first line.
TEST(DeckHeader, MaterialBlocksOfTheStartValues)
{
    const Deck d(false, false);
    const auto lines = d.header();
    const size_t m1 = indexOf(lines, "mat 1 1");
    ASSERT_LT(m1 + 4, lines.size());
    // The trailing blank after e and pr values is part of the written format.
    EXPECT_EQ(lines[m1 + 1], "e  4000000 ");
    EXPECT_EQ(lines[m1 + 2], "pr  0.15 ");
    EXPECT_EQ(lines[m1 + 3], "ro 2.247e-4");
    EXPECT_EQ(lines[m1 + 4], "");
    const size_t m2 = indexOf(lines, "mat 2 1");
    EXPECT_EQ(lines[m2 + 2], "pr  0.2 ");
    const size_t m6 = indexOf(lines, "mat 6 1");
    EXPECT_EQ(lines[m6 + 1], "e  15000 ");
    EXPECT_EQ(lines[m6 + 2], "pr  0.4 ");
    // The infinite-element materials carry the subgrade and differ by density.
    const std::vector<std::pair<const char*, const char*>> infinite = {
        {"mat 7 56", "ro 6.0"}, {"mat 8 56", "ro 1.0"}, {"mat 9 56", "ro 2.0"},
        {"mat 10 56", "ro 4.0"}, {"mat 11 56", "ro 5.0"}};
    // The pr line at offset 2 is not checked; the modulus is the one material 6 carries.
    for (const auto& [header, density] : infinite) {
        const size_t i = indexOf(lines, header);
        ASSERT_LT(i + 3, lines.size()) << header;
        EXPECT_EQ(lines[i + 1], "e  15000 ");
        EXPECT_EQ(lines[i + 3], density);
    }
    // Without an overlay "endmat" follows the material 11 block and its empty line.
    EXPECT_EQ(indexOf(lines, "endmat"), indexOf(lines, "mat 11 56") + 5);
}

// Slot zero of the copied layers feeds material 12; the header reads m.layers directly, so
// changing it after construction needs no new sizing.
TEST(DeckHeader, OverlayMaterialComesFromSlotZero)
{
    Deck d(false, true, 5);
    d.m.layers.gLayerE[0] = 3500000;
    d.m.layers.gLayerPR[0] = 0.2f;
    const auto lines = d.header();
    const size_t m12 = indexOf(lines, "mat 12 1");
    ASSERT_LT(m12 + 4, lines.size());
    EXPECT_EQ(lines[m12 + 1], "e  3500000 ");
    EXPECT_EQ(lines[m12 + 2], "pr  0.2 ");
    EXPECT_EQ(lines[m12 + 3], "ro 2.247e-4");
    // Offset 5 after material 12's five-line block is "endmat", so material 12 is the last block.
    EXPECT_EQ(lines[m12 + 5], "endmat");
}

// The trailer's last line also ends with CR LF.
TEST(DeckTrailer, SevenLinesTwoEmpty)
{
    std::string out;
    WriteMeshDeckTrailer(out);
    EXPECT_EQ(SplitCrLf(out), (std::vector<std::string>{"tp 0.01", "", "end", "", "rz 40", "rx -45",
                                                        "set tv display"}));
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n");
}

// Full models have 9 slab parts and half models 6; each overlay part repeats the count with "mate
// 12".
TEST(SlabParts, LineCountsAndParts)
{
    for (const Variant& v : kVariants) {
        SCOPED_TRACE(v.name);
        const Deck d(v.half, v.overlay, v.overlay ? 5 : 4);
        const auto lines = d.slabs();
        EXPECT_EQ(lines.size(), v.slabLines);
        const size_t slabCount = v.half ? 6 : 9;
        // Subtracting removes the "mate 12" lines that the "mate 1" prefix also catches, leaving
        // one "mate 1" per slab.
        EXPECT_EQ(matching(lines, "mate 1").size() - matching(lines, "mate 12").size(), slabCount);
        EXPECT_EQ(matching(lines, "mate 12").size(), v.overlay ? slabCount : 0u);
        EXPECT_EQ(matching(lines, "si+ 1 1 2 2 2 2 10 m 0 0 1").size(), v.overlay ? slabCount : 0u);
        // Each slab part k has exactly one "si-" line naming interface k.
        for (size_t k = 1; k <= slabCount; ++k)
            EXPECT_EQ(matching(lines, "si- 1 1 1 2 2 1 " + std::to_string(k) + " s").size(), 1u);
        if (v.overlay) {
            // Every slab part has its overlay interface just before "mate 1".
            for (size_t i = 1; i < lines.size(); ++i) {
                if (lines[i] == "mate 1") {
                    EXPECT_EQ(lines[i - 1], "si+ 1 1 2 2 2 2 10 m 0 0 1");
                }
            }
        }
        // Lines starting with "0.0 150." appear only in half models and "-450.0 -150.02" only in
        // full ones; three slabs carry each, and the overlay parts double them to six.
        EXPECT_EQ(matching(lines, "0.0 150.").size(), v.half ? (v.overlay ? 6u : 3u) : 0u);
        EXPECT_EQ(matching(lines, "-450.0 -150.02").size(), v.half ? 0u : (v.overlay ? 6u : 3u));
    }
}

// The first ten lines of the slab output are the parameter block of the start model; the last ends
// with ";".
TEST(SlabParts, ParameterBlockOfTheStartValues)
{
    const Deck d(false, false);
    const auto lines = d.slabs();
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10),
              (std::vector<std::string>{"parameter tk -14 ", "tkol -12 ", "cc  50 ", "ee  50 ",
                                        "c3  190.02 ", "c7  360.02 ", "NFX  12 ", "NFY  12 ",
                                        "NFNX  6 ", "NCNX  11 ;"}));
}

// Thirty divisions give 31 nodes along each side of a slab.
TEST(SlabParts, IndexListsOfThirtyDivisions)
{
    const Deck full(false, true, 5);
    const auto f = full.slabs();
    // Slab 1's overlay part follows the parameter block.
    EXPECT_EQ(f[10], "start");
    // The index lists give node counts in x and y, then two nodes through the thickness.
    EXPECT_EQ(f[11], "1  31 ; 1  31 ; 1 2;");
    EXPECT_EQ(f[12], "0.0 300.");
    EXPECT_EQ(f[13], "-150. 150.");
    EXPECT_EQ(f[14], "[-%tk][-%tk - %tkol]");
    // Slab 2: overlay list on two lines without the blank, slab list with it.
    const std::vector<std::string> overlay2 = {"1 31 ; ", "1 31  ; 1 2;"};
    // std::search finds the two lines as consecutive lines, showing slab 2's overlay list is split
    // over two lines.
    EXPECT_NE(std::search(f.begin(), f.end(), overlay2.begin(), overlay2.end()), f.end());
    EXPECT_EQ(count(f, "1 31 ; "), 1u);
    const std::vector<std::string> slab2 = {"1  31 ; ", "1  31  ; 1 2;"};
    EXPECT_NE(std::search(f.begin(), f.end(), slab2.begin(), slab2.end()), f.end());
    EXPECT_EQ(count(f, "1  31 ; 1  31  ; 1 2;"), 2u); // slab 5, both parts
    EXPECT_EQ(count(f, "1  31 ; 1  31 ; 1 2;"), 14u); // slabs 1, 3, 4, 6, 7, 8, 9, both parts
    EXPECT_EQ(count(f, "0 300.0"), 2u);                // overlays of slabs 3 and 7
    EXPECT_EQ(count(f, "0. 300.0"), 2u);

    const Deck half(true, true, 5);
    const auto h = half.slabs();
    // In the half model the 30 divisions across give 16 nodes on the slabs cut by the symmetry
    // line.
    EXPECT_EQ(count(h, "1  31 ; 1  16 ; 1 2;"), 5u); // slabs 1, 5 (both), 2's slab part
    EXPECT_EQ(count(h, "1 31 ; 1  16 ; 1 2;"), 1u);  // 2's overlay part
    EXPECT_EQ(count(h, "1  31 ; 1  31 ; 1 2;"), 6u); // slabs 3, 4, 6
}

// Full-model lines carry d + 1 nodes both ways; the half-model lines carry 14, 8 and 21 nodes
// across for d = 25, 15 and 40.
TEST(SlabParts, NodeCountsOfOtherDivisions)
{
    struct Row {
        int32_t d;
        const char* full;
        const char* half;
    };
    const std::vector<Row> rows = {
        {25, "1  26 ; 1  26 ; 1 2;", "1  26 ; 1  14 ; 1 2;"},
        {15, "1  16 ; 1  16 ; 1 2;", "1  16 ; 1  8 ; 1 2;"},
        {40, "1  41 ; 1  41 ; 1 2;", "1  41 ; 1  21 ; 1 2;"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.d);
        EXPECT_EQ(count(Deck(false, false).slabs(r.d), r.full), 7u); // 1, 3, 4, 6, 7, 8, 9
        EXPECT_EQ(count(Deck(true, false).slabs(r.d), r.half), 3u);  // 1, 2, 5
    }
}

// One foundation case: the row count, the full model's line count, and the ts line, index list, z
// line and "mt" lines expected for it.
struct FoundationRow {
    const char* name;
    int16_t rows;
    bool overlay;
    size_t fullLines;
    const char* ts;
    const char* indexList;
    const char* zLine;
    std::vector<std::string> materials;
};

// Each extra layer adds a line (117 to 120), lowers ts by 12 (0, -12, -24, -36), and adds one
// index term and one "mt" line; six rows with an overlay write the same lines as five rows
// without.
const std::vector<FoundationRow> kFoundationRows = {
    {"three layers", 3, false, 117, "ts  0 ", "1 [1 + %f12];", "%tk %p6", {"mate 2"}},
    {"four layers", 4, false, 118, "ts -12 ", "1 [1 + %f12] [1 + 2 * %f12];", "[%ts + %tk] %tk %p6",
     {"mt 1 1 1 2 2 2 3", "mt 1 1 2 2 2 3 2"}},
    {"five layers", 5, false, 119, "ts -24 ", "1 [1 + %f12] [1 + 2 * %f12] [1 + 3 * %f12];",
     "[%ts + %tk] [%t3 + %tk] %tk %p6", {"mt 1 1 1 2 2 2 4", "mt 1 1 2 2 2 3 3", "mt 1 1 3 2 2 4 2"}},
    {"six layers", 6, false, 120, "ts -36 ",
     "1 [1 + %f12] [1 + 2 * %f12] [1 + 3 * %f12] [1 + 4 * %f12];",
     "[%ts + %tk] [%t3 + %t4 + %tk] [%t3 + %tk] %tk %p6",
     {"mt 1 1 1 2 2 2 5", "mt 1 1 2 2 2 3 4", "mt 1 1 3 2 2 4 3", "mt 1 1 4 2 2 5 2"}},
    {"six rows with overlay", 6, true, 119, "ts -24 ", "1 [1 + %f12] [1 + 2 * %f12] [1 + 3 * %f12];",
     "[%ts + %tk] [%t3 + %tk] %tk %p6", {"mt 1 1 1 2 2 2 4", "mt 1 1 2 2 2 3 3", "mt 1 1 3 2 2 4 2"}},
};

TEST(FoundationParts, LayerCountsFromThreeToSix)
{
    for (const FoundationRow& r : kFoundationRows) {
        for (bool half : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (half ? ", half" : ", full"));
            const Deck d(half, r.overlay, r.rows);
            const auto lines = d.foundation();
            // The half model's foundation is 17 lines shorter than the full one.
            EXPECT_EQ(lines.size(), half ? r.fullLines - 17 : r.fullLines);
            EXPECT_EQ(lines[2], r.ts);
            ASSERT_GT(lines.size(), 40u);
            EXPECT_EQ(lines[29], "start");
            EXPECT_EQ(lines[30], half ? "1 31; 1 16;" : "1 31; 1 31;");
            EXPECT_EQ(lines[31], r.indexList);
            EXPECT_EQ(lines[32], "-300. 600.");
            EXPECT_EQ(lines[33], half ? "0. 450." : "-450. 450.");
            EXPECT_EQ(lines[34], r.zLine);
            // n counts the foundation rows without the overlay; the interface lines use n - 1.
            // Example: four layers with no overlay give K = 3, "si+ 1 1 3 2 2 3 1 m 0 0 1" and so
            // on.
            const int n = r.rows - (r.overlay ? 1 : 0);
            const size_t interfaces = half ? 6 : 9;
            for (size_t k = 1; k <= interfaces; ++k) {
                const std::string K = std::to_string(n - 1);
                EXPECT_EQ(lines[34 + k], "si+ 1 1 " + K + " 2 2 " + K + " " + std::to_string(k) + " m 0 0 1");
            }
            // The material lines follow the interface lines directly, then "end" closes the part.
            const auto first = lines.begin() + static_cast<long>(35 + interfaces);
            EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(r.materials.size())),
                      r.materials);
            EXPECT_EQ(*(first + static_cast<long>(r.materials.size())), "end");
            // Material 6 appears three times in full models and twice in half ones; the line with
            // -15 appears only in full ones.
            EXPECT_EQ(matching(lines, "mate 6").size(), half ? 2u : 3u);
            EXPECT_EQ(matching(lines, "[-15 + %tk + %ts][%tk + %ts]").size(), half ? 0u : 1u);
            EXPECT_EQ(lines.back(), "end");
        }
    }
}

// The 29-line parameter block of the start model, from "exch" to the level lines.
TEST(FoundationParts, ParameterBlockOfTheStartValues)
{
    const Deck d(false, false);
    const auto lines = d.foundation();
    ASSERT_GE(lines.size(), 29u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 29),
              (std::vector<std::string>{
                  "exch 1 2 3", "parameter tk -8 ", "ts -12 ", "t3 -12 ", "t4 -12 ", "p3 6", "p6 0.0",
                  "p7 -240 ", "cr 7", "f1  40 ", "f2  4 ", "f3  8 ", "f4  120 ", "f5  3 ", "f6  150 ",
                  "f7  5 ", "f8  9 ", "f9  2 ", "f10  3 ", "f11U  5 ", "f11L  10 ", "f12 1 ", "f13 84 ",
                  "rs 1.00;", "gct 4; ryz; ry 180; mz [%ts + %tk]; rzx;", "lev 1 grep 0 1 ; ;",
                  "lev 2 grep 2; ;", "lev 3 grep 3; ;", "lev 4 grep 0 4; ;"}));
}

TEST(FoundationParts, HeightAndF13WithAnOverlay)
{
    // Six rows with the overlay: ts = -(12 + 12); D = 14 + 12 + 8 + 24 + 15 = 73;
    // f13 = 2 x 73 - 14 - 12 = 120.
    const Deck d(false, true, 6);
    const auto lines = d.foundation();
    EXPECT_EQ(lines[2], "ts -24 ");
    // Index 22 of the block is the f13 line listed in the previous test.
    EXPECT_EQ(lines[22], "f13 120 ");
}

// Only p3, the sixth line of the block, is checked; it is 6 when both transition ends are 75 and
// 11 when either is 0.
TEST(FoundationParts, P3SixOnlyWhenBothTransitionEndsReachOne)
{
    struct Row {
        float endX;
        double endY;
        const char* p3;
    };
    for (const Row& r : std::vector<Row>{{75, 75, "p3 6"}, {0, 75, "p3 11"}, {75, 0, "p3 11"},
                                         {0, 0, "p3 11"}}) {
        Deck d(false, false);
        // The foundation writer reads the transition ends from ms, so setting them after
        // construction takes effect.
        d.m.ms.gTransitionEndX = r.endX;
        d.m.ms.gTransitionEndY = r.endY;
        EXPECT_EQ(d.foundation()[5], r.p3) << r.endX << " " << r.endY;
    }
}

// Three wheels at 90 degrees, not parallel, with a 30 Y dimension; prepare() runs again so the
// footprint and scale factors follow the changed model.
TEST(ParameterFile, LinesOfAGearWithNegativeAndWideCoordinates)
{
    Model m(GearData{{{0, -20}, {0, 20}, {1200, -20}}, 100000, 95, 2, 200});
    m.pm.GearAngle = 90;
    m.pm.GearParallel = false;
    m.pm.YDimension = 30;
    m.prepare();
    InitMeshSizes(m.pm, m.ms);
    ASSERT_TRUE(ComputeMeshZones(m.pm, m.gear, false, m.slab, m.ms));
    ComputeInterfaceParams(m.pm, m.ms);
    std::string out;
    // The divisions pair gives the number and the rounded count; the element size is 300 divided
    // by the number, 300 / 40 = 7.5.
    WriteMeshParameterFile(out, m.pm, m.gear, {40, 40}, m.slab, m.ms);
    const auto lines = SplitCrLf(out);
    // One line per wheel plus 16 others.
    ASSERT_EQ(lines.size(), 3u + 16u);
    EXPECT_EQ(lines[0], " 3 ");
    EXPECT_EQ(lines[1], " 7.5 ");
    EXPECT_EQ(lines[2], " 7.5 ");
    EXPECT_EQ(lines[3], " 200 ");
    // Centroid (400, -6.667): y = -20 + 6.667 = -13.333. At 90 degrees the
    // tire's length lies across the slab: A = 79.167 sq in a tire, 0.8712 x
    // sqrt(A / 0.5227) = 10.722; x from the edge is half of it.
    EXPECT_EQ(lines[4], "5.361 -13.333");
    // 1200 in from the first axle, moved to the edge: all integer digits kept.
    EXPECT_EQ(lines[6], "1205.361 -13.333");
    EXPECT_EQ(lines[9], "0");     // full model
    EXPECT_EQ(lines[10], "1.000");
    EXPECT_EQ(lines[11], "1.200");
    EXPECT_EQ(lines[12], "9");
    EXPECT_EQ(lines[13], " 10   0.001 ");
    EXPECT_EQ(lines[14], "90.00");
    EXPECT_EQ(lines[15], "100000.0");
    EXPECT_EQ(lines[16], "1");
    EXPECT_EQ(lines[17], "2");
    EXPECT_EQ(lines[18], "0");
    EXPECT_EQ(m.ms.gFoundationCode, 2);
}

// The decimal separator is set to a comma only while the Deck is built and the file written;
// restoring it before any check leaves it unchanged even if a check fails.
TEST(ParameterFile, SymmetryCodeAndSeparatorsIgnoreTheUserSettings)
{
    platform::NumberSettings saved = platform::numberSettings();
    platform::numberSettings() = platform::NumberSettings{",", "."};
    Deck d(true, false);
    std::string out;
    WriteMeshParameterFile(out, d.m.pm, d.m.gear, {30, 30}, d.m.slab, d.m.ms);
    platform::numberSettings() = saved;
    const auto lines = SplitCrLf(out);
    ASSERT_EQ(lines.size(), 2u + 16u);
    EXPECT_EQ(lines[8], "1"); // half model
    EXPECT_EQ(d.m.ms.gSymmetryCode, 1);
    EXPECT_EQ(lines[9], "1.000");
    EXPECT_EQ(lines[12], " 10   0.001 ");
    EXPECT_EQ(lines[13], "0.00");
    EXPECT_EQ(lines[14], "100000.0");
    // A wheel line written under the comma setting still holds no comma.
    EXPECT_EQ(lines[4].find(','), std::string::npos);
}

// The number is kept as typed; the count is the nearest integer with ties to even: 25.5 to 26,
// 24.5 to 24, 32766.5 to 32766.
TEST(ParseDivisions, NumberForTheElementSizeAndNearestEvenIntegerForTheCounts)
{
    struct Row {
        const char* text;
        float number;
        int32_t d;
    };
    const std::vector<Row> accepted = {
        {"30", 30, 30},         {"15", 15, 15},       {" 40 ", 40, 40},    {"1", 1, 1},
        {"32766", 32766, 32766}, {"30.0", 30, 30},    {"25.5", 25.5f, 26}, {"24.5", 24.5f, 24},
        {"30.5", 30.5f, 30},    {"0.6", 0.6f, 1},     {"32766.4", 32766.4f, 32766},
        {"32766.5", 32766.5f, 32766},
    };
    for (const Row& r : accepted) {
        SCOPED_TRACE(r.text);
        const std::optional<SlabDivisions> got = ParseDivisions(r.text);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->number, r.number);
        EXPECT_EQ(got->d, r.d);
    }
    // Rejected inputs include counts that round below 1 ("0.5") or above 32766 ("32766.6"), and a
    // comma as decimal separator.
    for (const char* text : {"", "abc", "0", "0.5", "-5", "32767", "32766.6", "32767.5", "32768", "1e300", ".", "3,0"})
        EXPECT_FALSE(ParseDivisions(text).has_value()) << '"' << text << '"';
}

} // namespace
