// The gear plot's geometry: the scale that keeps the gear's aspect, the tire
// boxes, the grid lines with their 16-bit cut-off, the centroid symbol and
// the selected wheel's cross. Expected values are worked out by hand.
#include "gear_plot.h"

#include "case_name.h"
#include "mod_world.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <utility>
#include <vector>

namespace modGearEdit {
void PrintTo(const PlotBox& b, std::ostream* os)
{
    *os << "[" << b.h1 << "," << b.v1 << " " << b.h2 << "," << b.v2 << "]";
}
} // namespace modGearEdit

namespace {

using modGearEdit::GearPlotPlan;
using modGearEdit::GearPlotScale;
using modGearEdit::PlotBox;
using modGearEdit::PlotLine;
using Wheels = std::vector<std::pair<double, double>>; // X, Y from wheel 1

CurrentGear gearWith(const Wheels& wheels, double contactRadius)
{
    CurrentGear g;
    g.gWheelCount = int16_t(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        g.gGearX[i + 1] = wheels[i].first;
        g.gGearY[i + 1] = wheels[i].second;
    }
    g.gContactRadius = contactRadius;
    return g;
}

// ---- Scale ----------------------------------------------------------------

struct ScaleCase {
    const char* name;
    Wheels wheels;
    double r;
    double aspect;
    GearPlotScale expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class PlotScale : public ::testing::TestWithParam<ScaleCase> {};

// The wheels' box widened by r has half ranges 1.5 x its X half-length and
// 1.2 x its Y half-width; the one that fills the picture at its aspect sets
// the other.
TEST_P(PlotScale, KeepsTheGearsAspect)
{
    const ScaleCase& c = GetParam();
    const GearPlotScale s = modGearEdit::ComputeGearPlotScale(gearWith(c.wheels, c.r), c.r, c.aspect);
    EXPECT_NEAR(s.left, c.expected.left, 1e-5);
    EXPECT_NEAR(s.right, c.expected.right, 1e-5);
    EXPECT_NEAR(s.top, c.expected.top, 1e-5);
    EXPECT_NEAR(s.bottom, c.expected.bottom, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Gears, PlotScale,
    ::testing::Values(
        // Box X -5..5, Y -18..18: half ranges 7.5 and 21.6; 7.5 / 21.6 is below
        // 0.75, so the Y half range fills the width and X gets 21.6 x 0.75.
        ScaleCase{"wide gear fills the width", {{0, -13}, {0, 13}}, 5, 0.75, {-21.6, 21.6, 16.2, -16.2}},
        // One wheel: half ranges 12 and 9.6, ratio 1.25 above 0.75: X fills the
        // height and Y gets 12 / 0.75.
        ScaleCase{"one wheel fills the height", {{0, 0}}, 8, 0.75, {-16, 16, 12, -12}},
        // Centred on the wheel at X 100, Y 50: half ranges 15 and 12.
        ScaleCase{"off the origin", {{100, 50}}, 10, 1.0, {35, 65, 115, 85}},
        // Box X -20..30 (centre 5), Y -4..4: half ranges 37.5 and 4.8.
        ScaleCase{"long gear", {{-16, 0}, {26, 0}}, 4, 0.5, {-75, 75, 42.5, -32.5}}),
    CaseName());

TEST(PlotScale, TwoWheelGearAfterItsAnalysis)
{
    // 95 % of 100000 lbs on 2 main gears of 2 wheels at 200 psi: a contact
    // area of 118.75 sq in, r = sqrt(118.75 / pi) = 6.1481. Box X -r..r, Y
    // -13 - r..13 + r: half ranges 1.5 r = 9.222 and 1.2 (13 + r) = 22.978; at
    // the picture's 5655 / 6975, X gets 22.978 x 0.81075 = 18.629.
    CurrentGear g = gearWith({{0, -13}, {0, 13}}, 0);
    g.gGrossWeight = 100000;
    g.gPctOnMain = 95;
    g.gMainGears = 2;
    g.gTirePressure = 200;
    const auto lib = std::make_unique<AircraftLibrary>();
    double xc = 0, yc = 0;
    modWorld::AnalyzeGear(g, *lib, g.gGearX, g.gGearY, g.gWheelCount, xc, yc);
    const double r = g.gContactRadius;
    EXPECT_NEAR(r, 6.148, 0.001);
    const GearPlotScale s = modGearEdit::ComputeGearPlotScale(g, r, 5655.0 / 6975.0);
    EXPECT_NEAR(s.left, -22.978, 0.001);
    EXPECT_NEAR(s.right, 22.978, 0.001);
    EXPECT_NEAR(s.top, 18.629, 0.001);
    EXPECT_NEAR(s.bottom, -18.629, 0.001);
}

// ---- Plan -----------------------------------------------------------------

// Lines compared end by end, to well below a pixel.
void expectLines(const std::vector<PlotLine>& actual, const std::vector<PlotLine>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].h1, expected[i].h1, 1e-9) << "line " << i;
        EXPECT_NEAR(actual[i].v1, expected[i].v1, 1e-9) << "line " << i;
        EXPECT_NEAR(actual[i].h2, expected[i].h2, 1e-9) << "line " << i;
        EXPECT_NEAR(actual[i].v2, expected[i].v2, 1e-9) << "line " << i;
    }
}

struct Grid {
    double xMin, xMax, nx, yMin, yMax, ny;
};

struct PlanCase {
    const char* name;
    Wheels wheels;
    Grid grid;
    int16_t selected;
    std::vector<PlotBox> tires;
    std::vector<PlotLine> gridLines;
    bool outline;
    std::vector<PlotLine> selectedCross;
};

void PrintTo(const PlanCase& c, std::ostream* os) { *os << c.name; }

class PlotPlan : public ::testing::TestWithParam<PlanCase> {};

// Contact radius 6: the symbol's radius is 2 and the selected wheel's cross
// reaches 3.6 each way. Tires 8 wide (along Y) and 12 long (along X); the
// centroid is given at X 1, Y 2.
TEST_P(PlotPlan, TiresGridSymbolAndCross)
{
    const PlanCase& c = GetParam();
    CurrentGear g = gearWith(c.wheels, 6);
    g.gGridXMin = c.grid.xMin;
    g.gGridXMax = c.grid.xMax;
    g.gGridNX = c.grid.nx;
    g.gGridYMin = c.grid.yMin;
    g.gGridYMax = c.grid.yMax;
    g.gGridNY = c.grid.ny;
    const GearPlotPlan plan = modGearEdit::PlanGearPlot(g, 1, 2, {8, 12}, 0.75, c.selected);

    EXPECT_EQ(plan.tires, c.tires);
    expectLines(plan.gridLines, c.gridLines);
    EXPECT_EQ(plan.centroidH, 2);
    EXPECT_EQ(plan.centroidV, 1);
    EXPECT_EQ(plan.centroidRadius, 2);
    expectLines({plan.centroidCross.begin(), plan.centroidCross.end()}, {{0, 1, 4, 1}, {2, -1, 2, 3}});
    EXPECT_EQ(plan.centroidOutline, c.outline);
    expectLines(plan.selectedCross, c.selectedCross);
    const GearPlotScale s = modGearEdit::ComputeGearPlotScale(g, 6, 0.75);
    EXPECT_EQ(plan.scale.left, s.left);
    EXPECT_EQ(plan.scale.top, s.top);
}

const Wheels kTwo{{0, -13}, {10, 13}};
const std::vector<PlotBox> kTwoTires{{-17, -6, -9, 6}, {9, 4, 17, 16}};
const Grid kNoGrid{0, 0, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Gears, PlotPlan,
    ::testing::Values(
        PlanCase{"two wheels without a grid or a selection", kTwo, kNoGrid, 0, kTwoTires, {}, false, {}},
        // X lines at -10, 0, 10 across Y -20..20; Y lines at -20, 0, 20 across X -10..10.
        PlanCase{"grid of three lines each way",
                 kTwo,
                 {-10, 10, 3, -20, 20, 3},
                 0,
                 kTwoTires,
                 {{-20, -10, 20, -10}, {-20, 0, 20, 0}, {-20, 10, 20, 10},
                  {-20, -10, -20, 10}, {0, -10, 0, 10}, {20, -10, 20, 10}},
                 false,
                 {}},
        // A count of 1 or less gives no lines that way.
        PlanCase{"one line is none",
                 kTwo,
                 {-10, 10, 1, -20, 20, 2},
                 0,
                 kTwoTires,
                 {{-20, -10, -20, 10}, {20, -10, 20, 10}},
                 false,
                 {}},
        // 2.5 lines over 30 in: spacing 30 / 1.5 = 20, and two lines drawn.
        PlanCase{"a fractional count is cut to whole lines",
                 kTwo,
                 {-10, 20, 2.5, -20, 20, 0},
                 0,
                 kTwoTires,
                 {{-20, -10, 20, -10}, {-20, 10, 20, 10}},
                 false,
                 {}},
        // Wheel 2 at X 10, Y 13: its cross from Y 9.4 to 16.6 and X 6.4 to 13.6.
        PlanCase{"the selected wheel gets a cross",
                 kTwo,
                 kNoGrid,
                 2,
                 kTwoTires,
                 {},
                 false,
                 {{9.4, 10, 16.6, 10}, {13, 6.4, 13, 13.6}}},
        // One wheel lies under the symbol: it is ringed, and never crossed.
        PlanCase{"one wheel is ringed and not crossed",
                 {{1, 2}},
                 kNoGrid,
                 1,
                 {{-2, -5, 6, 7}},
                 {},
                 true,
                 {}}),
    CaseName());

TEST(PlotPlan, StoredGridOfAnyCountStopsAt32767Lines)
{
    CurrentGear g = gearWith({{0, 0}, {0, 10}}, 6);
    g.gGridXMin = 0;
    g.gGridXMax = 1e9 - 1;
    g.gGridNX = 1e9; // lines 1 apart
    g.gGridYMin = -5;
    g.gGridYMax = 5;
    g.gGridNY = 40000;
    const GearPlotPlan plan = modGearEdit::PlanGearPlot(g, 0, 5, {8, 12}, 0.75, 0);
    ASSERT_EQ(plan.gridLines.size(), size_t(2 * 32767));
    const std::vector<PlotLine> ends{plan.gridLines[0], plan.gridLines[32766], plan.gridLines[32767],
                                     plan.gridLines.back()};
    // The lines across X are 1 apart; those across Y start at its low edge,
    // 10 / 39999 = 0.00025001 apart, and stop at -5 + 327660 / 39999 = 3.19170479262.
    expectLines(ends, {{-5, 0, 5, 0}, {-5, 32766, 5, 32766}, {-5, 0, -5, 1e9 - 1},
                       {3.19170479262, 0, 3.19170479262, 1e9 - 1}});
}

} // namespace
