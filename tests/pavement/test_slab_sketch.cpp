// The slab sketch's outline, axes and labels for the slab size, and the
// footprints of the gear placed on the slab, in the sketch's twips.
#include "slab_sketch.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using pavement::SketchBox;

namespace {

// One row of the outline table. It gives the slab size in feet and the expected edges, in twips,
// that SketchSlabOutline writes into SlabLeft, SlabTop, SlabRight and SlabBottom.
struct OutlineCase {
    const char* name;
    float x, y;                       // slab size, ft
    float left, top, right, bottom;   // twips
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

class SketchOutlineTable : public ::testing::TestWithParam<OutlineCase> {};

// The edges form a closed loop drawn bottom, right, top, left, each starting where the previous
// one ends. Both axes start from the left edge at y 1448, whatever the size. The x label sits 120
// right of the right edge at 1148, and the y label sits 120 right of the left edge and 300 above
// the top.
TEST_P(SketchOutlineTable, OutlineAxesAndLabels)
{
    const OutlineCase& c = GetParam();
    PavementModel pm;
    pm.XDimension = c.x;
    pm.YDimension = c.y;
    const pavement::SlabSketchFrame f = pavement::SketchSlabOutline(pm);
    EXPECT_EQ(pm.SlabLeft, c.left);
    EXPECT_EQ(pm.SlabTop, c.top);
    EXPECT_EQ(pm.SlabRight, c.right);
    EXPECT_EQ(pm.SlabBottom, c.bottom);

    // Widening the float edges to double is exact, so the vector comparison in same can use plain
    // equality.
    const double l = c.left, t = c.top, r = c.right, b = c.bottom;
    auto same = [](const pavement::SketchLine& a, std::vector<double> want) {
        return std::vector<double>{a.x1, a.y1, a.x2, a.y2} == want;
    };
    EXPECT_TRUE(same(f.edges[0], {l, b, r, b})); // bottom, left to right
    EXPECT_TRUE(same(f.edges[1], {r, b, r, t})); // right, upwards
    EXPECT_TRUE(same(f.edges[2], {r, t, l, t})); // top, right to left
    EXPECT_TRUE(same(f.edges[3], {l, t, l, b})); // left, downwards
    EXPECT_TRUE(same(f.axes[0], {l, 1448, 2895, 1448}));
    EXPECT_TRUE(same(f.axes[1], {l, 1448, l, 0}));
    EXPECT_EQ(f.xLabelLeft, c.right + 120);
    EXPECT_EQ(f.xLabelTop, 1148.0f);
    EXPECT_EQ(f.yLabelLeft, c.left + 120);
    EXPECT_EQ(f.yLabelTop, c.top - 300);
}

// The slab is centred on 1448, for example 448 + 2448 = 2 × 1448. A 25 ft side spans 2000 twips
// (80 per foot), so 28.5 ft spans 2280, from 1448 - 1140 = 308 to 2588. Once a side is 28.6 ft,
// the scale drops to 40 per foot: 28.6 × 40 = 1144, from 876 to 2020. At 75 ft × 40 = 3000, the
// edges fall at -52 and 2948, outside the picture.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SketchOutlineTable,
    ::testing::Values(OutlineCase{"25 x 25", 25, 25, 448, 448, 2448, 2448},
                      OutlineCase{"28.5 keeps 2000 twips for 25 ft", 28.5f, 25, 308, 448, 2588,
                                  2448},
                      OutlineCase{"28.6 x 25 halves the scale", 28.6f, 25, 876, 948, 2020, 1948},
                      OutlineCase{"a long y side halves the scale", 20, 30, 1048, 848, 1848, 2048},
                      OutlineCase{"75 ft reaches past the picture", 75, 75, -52, -52, 2948, 2948}),
    CaseName());

struct Wheel {
    double x, y; // gear X longitudinal, Y lateral (inches)
};

// The expected ScaleFactor, the footprint boxes (left, top, width, height in twips, one per wheel
// in wheel order) and whether the angle warning is raised.
struct FootprintCase {
    const char* name;
    std::vector<Wheel> wheels;
    double tirePressure; // psi; 100000 lbs on one main gear
    float xDimension;
    float angle;
    float xOffset, yOffset;
    float scale;
    std::vector<SketchBox> boxes;
    bool angleWarning;
};

void PrintTo(const FootprintCase& c, std::ostream* os) { *os << c.name; }

class SketchFootprintTable : public ::testing::TestWithParam<FootprintCase> {};

// The whole 100000 lbs rests on one main gear, so the tire pressure alone sets the footprint size.
// Xcg and Ycg are the mean wheel coordinates, and PCARectangle is false so each footprint is a
// square. GearParallel is set alongside the angle, as SetGearAngle would set it.
TEST_P(SketchFootprintTable, FootprintsInTwips)
{
    const FootprintCase& c = GetParam();
    MeshGearInput gear;
    gear.gWheelCount = int16_t(c.wheels.size());
    double sx = 0, sy = 0;
    for (size_t i = 0; i < c.wheels.size(); ++i) {
        gear.gGearX[i + 1] = c.wheels[i].x;
        gear.gGearY[i + 1] = c.wheels[i].y;
        sx += c.wheels[i].x;
        sy += c.wheels[i].y;
    }
    gear.gGrossWeight = 100000;
    gear.gPctOnMain = 100;
    gear.gMainGears = 1;
    gear.gTirePressure = c.tirePressure;

    PavementModel pm;
    pm.Xcg = sx / double(c.wheels.size());
    pm.Ycg = sy / double(c.wheels.size());
    pm.PCARectangle = false;
    pm.XDimension = c.xDimension;
    pm.GearAngle = c.angle;
    pm.GearParallel = c.angle == 0;
    pm.XCoord = c.xOffset;
    pm.YCoord = c.yOffset;
    // The outline is sketched first, so the model holds this size's slab edges and scale before
    // the footprints are placed.
    pavement::SketchSlabOutline(pm);
    SlabGear slab;
    // The flag is set to true here so that the check below shows SketchFootprints clears it.
    slab.gInteriorCase = true;

    const pavement::SketchFootprintsResult feet = pavement::SketchFootprints(pm, gear, slab);
    const std::vector<SketchBox>& boxes = feet.boxes;
    EXPECT_FALSE(slab.gInteriorCase);
    // The scale is twips per inch. At 25 ft it is 80 per foot / 12 = 6.67, so a 10 in tire is
    // drawn 66.7 twips wide; above 28.5 ft it is 40 / 12 = 3.33.
    EXPECT_EQ(pm.ScaleFactor, c.scale);
    EXPECT_EQ(feet.angleWarning, c.angleWarning);
    ASSERT_EQ(boxes.size(), c.boxes.size());
    for (size_t i = 0; i < boxes.size(); ++i) {
        // Expected boxes are written to one decimal place, and the 1e-3 tolerance in twips catches
        // any drift from them.
        EXPECT_NEAR(boxes[i].left, c.boxes[i].left, 1e-3) << "wheel " << i + 1;
        EXPECT_NEAR(boxes[i].top, c.boxes[i].top, 1e-3) << "wheel " << i + 1;
        EXPECT_NEAR(boxes[i].width, c.boxes[i].width, 1e-3) << "wheel " << i + 1;
        EXPECT_NEAR(boxes[i].height, c.boxes[i].height, 1e-3) << "wheel " << i + 1;
    }
}

// Two tandem duals, X longitudinal 0 and 50, Y lateral -15 and 15: at 250 psi
// each tire is a 10 in square.
const std::vector<Wheel> kTandem{{0, -15}, {0, 15}, {50, -15}, {50, 15}};

// Builds rows of four wheels 20 in apart along X, with the rows 30 in apart along Y, n wheels in
// all.
std::vector<Wheel> manyWheels(int n)
{
    std::vector<Wheel> w;
    for (int i = 0; i < n; ++i)
        w.push_back({double(i % 4) * 20, double(i / 4) * 30});
    return w;
}

// At 0 degrees with a 20 in offset, wheel 1's left edge is 448 + 20 × 6.67 = 581.4, and wheel 2 is
// 30 in further along at 781.5. The single wheel's left edge is the slab's left edge, 448. Its top
// is 1448 - 66.7 / 2 = 1414.65, which centres it on the centre line. Zero tire pressure, or 24
// wheels (more than the 20 that PositionGear places), gives no boxes.
INSTANTIATE_TEST_SUITE_P(
    Gears, SketchFootprintTable,
    ::testing::Values(
        FootprintCase{"angle 0, 25 ft: lateral axis along slab x, scale 6.67",
                      kTandem, 250, 25, 0, 20, -30, 6.67f,
                      {{581.4, 1448, 66.7, 66.7}, {781.5, 1448, 66.7, 66.7},
                       {581.4, 1781.5, 66.7, 66.7}, {781.5, 1781.5, 66.7, 66.7}},
                      false},
        FootprintCase{"angle 90, 40 ft: longitudinal axis along slab x, scale 3.33",
                      kTandem, 250, 40, 90, 20, -30, 3.33f,
                      {{714.6, 1481.3, 33.3, 33.3}, {714.6, 1581.2, 33.3, 33.3},
                       {881.1, 1481.3, 33.3, 33.3}, {881.1, 1581.2, 33.3, 33.3}},
                      false},
        FootprintCase{"angle 45 warns and draws as 90", kTandem, 250, 40, 45, 20, -30, 3.33f,
                      {{714.6, 1481.3, 33.3, 33.3}, {714.6, 1581.2, 33.3, 33.3},
                       {881.1, 1481.3, 33.3, 33.3}, {881.1, 1581.2, 33.3, 33.3}},
                      true},
        // 100000 lbs on one wheel at 1000 psi: a 10 in square at the loaded edge.
        FootprintCase{"a single wheel touches the loaded edge on the centre line",
                      {{0, 0}}, 1000, 25, 0, 0, 0, 6.67f, {{448, 1414.65, 66.7, 66.7}}, false},
        FootprintCase{"no tire pressure draws no footprint", {{0, 0}}, 0, 25, 0, 0, 0, 6.67f, {},
                      false},
        FootprintCase{"more wheels than the slab gear holds draw none", manyWheels(24), 250, 25,
                      0, 0, 0, 6.67f, {}, false}),
    CaseName());

} // namespace
