/*
 * These tests cover sizing tire footprints from the gear load and placing the gear's wheels on the
 * slab. The gearOf helper builds a MeshGearInput from wheel coordinates. ComputeFootprint writes
 * WhlWidth and WhlLength into the PavementModel. PositionGear reads those, together with the gear
 * angle, the centre point and the offsets, and fills the SlabGear's tire sizes, extents and wheel
 * positions. The fixture sets the footprint by hand, so the placement tests do not depend on
 * ComputeFootprint.
 */
#include "slab_placement.h"

#include "numtext.h"

#include <gtest/gtest.h>

#include <vector>

using platform::formatMask;

namespace {

// Wheels fill the arrays from index 1, so wheel i sits at index i+1 and index 0 is left untouched.
// The defaults are 100000 gross, 95% on the main gears, two main gears and 150 psi.
MeshGearInput gearOf(std::vector<std::pair<double, double>> wheels, double gross = 100000,
                     double pct = 95, double mainGears = 2, double pressure = 150)
{
    MeshGearInput g;
    g.gWheelCount = static_cast<int16_t>(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        g.gGearX[i + 1] = wheels[i].first;
        g.gGearY[i + 1] = wheels[i].second;
    }
    g.gGrossWeight = gross;
    g.gPctOnMain = pct;
    g.gMainGears = mainGears;
    g.gTirePressure = pressure;
    return g;
}

TEST(Footprint, PcaRectangleAndSquareOfATwoWheelGear)
{
    const MeshGearInput g = gearOf({{0, -13}, {0, 13}});
    PavementModel pm;
    pm.PCARectangle = true;
    pavement::ComputeFootprint(pm, g);
    // formatMask compares the values rounded to three decimals as text, which avoids exact float
    // equality on a computed size.
    EXPECT_EQ(formatMask(pm.WhlWidth, "0.000", platform::kPointDecimal), "10.443");
    EXPECT_EQ(formatMask(pm.WhlLength, "0.000", platform::kPointDecimal), "15.163");
    EXPECT_NEAR(pm.WhlWidth / 0.6, 17.404, 0.0005); // L

    // ComputeFootprint overwrites both fields on each call, so the square case does not see the
    // rectangle's values.
    pm.PCARectangle = false;
    pavement::ComputeFootprint(pm, g);
    EXPECT_EQ(formatMask(pm.WhlWidth, "0.000", platform::kPointDecimal), "12.583");
    EXPECT_EQ(pm.WhlLength, pm.WhlWidth);
    EXPECT_NEAR(pm.WhlWidth * pm.WhlLength, 158.33, 0.005); // A
}

// The footprint is set to 10 wide and 16 long, so each expected tire size and half-tire shift
// below is read straight from these two numbers.
class PositionGearTest : public ::testing::Test {
protected:
    PositionGearTest()
    {
        pm.WhlWidth = 10;
        pm.WhlLength = 16;
    }
    PavementModel pm;
    SlabGear slab;
};

// The wheel's x of 5 is half the 10 width, which puts the footprint's edge at slab x = 0. Its y of
// 0 keeps it on the centre line. A single wheel has no spread, so the extent is 0.
TEST_F(PositionGearTest, SingleWheelTouchesTheLoadedEdgeOnTheCentreLine)
{
    const MeshGearInput g = gearOf({{0, 0}});
    const pavement::GearPlacement placement = pavement::PositionGear(pm, g, slab);
    ASSERT_TRUE(placement.placed);
    EXPECT_EQ(slab.gTireSizeX, 10.0f);
    EXPECT_EQ(slab.gTireSizeY, 16.0f);
    EXPECT_EQ(slab.gWheelX[1], 5.0f);
    EXPECT_EQ(slab.gWheelY[1], 0.0f);
    EXPECT_EQ(slab.gGearExtentX, 0.0f);
    EXPECT_FALSE(placement.angleWarning);
}

// At 0 degrees the lateral Y goes along slab x. The spread is 15 - (-15) = 30, and wheel 1 at -15
// is moved to x = 0 and then shifted by 10/2, giving 5; wheel 2 is at 5 + 30 = 35. The
// longitudinal X is taken about Xcg = 25: 0 - 25 = -25 and 50 - 25 = 25. At 90 degrees the axes
// swap: the tire is 16 along x, wheel 1 is at 16/2 = 8, wheel 3 is at 8 + 50 = 58, and y is the
// lateral -15 about Ycg = 0.
TEST_F(PositionGearTest, AnglesZeroAndNinetySwapAxesAndFootprint)
{
    // Two tandem axles of duals: X longitudinal (0 and 50), Y lateral (-15, 15).
    const MeshGearInput g = gearOf({{0, -15}, {0, 15}, {50, -15}, {50, 15}});
    pm.Xcg = 25;
    pm.Ycg = 0;

    pm.GearAngle = 0;
    pm.GearParallel = true;
    const pavement::GearPlacement at0 = pavement::PositionGear(pm, g, slab);
    ASSERT_TRUE(at0.placed);
    EXPECT_EQ(slab.gTireSizeX, 10.0f);
    EXPECT_EQ(slab.gGearExtentX, 30.0f); // lateral spread along slab x
    EXPECT_EQ(slab.gGearExtentY, 50.0f);
    EXPECT_EQ(slab.gWheelX[1], 5.0f);   // -15 moved to the edge, plus half a tire
    EXPECT_EQ(slab.gWheelX[2], 35.0f);
    EXPECT_EQ(slab.gWheelY[1], -25.0f);
    EXPECT_EQ(slab.gWheelY[3], 25.0f);

    pm.GearAngle = 90;
    pm.GearParallel = false;
    const pavement::GearPlacement at90 = pavement::PositionGear(pm, g, slab);
    ASSERT_TRUE(at90.placed);
    EXPECT_EQ(slab.gTireSizeX, 16.0f);
    EXPECT_EQ(slab.gTireSizeY, 10.0f);
    EXPECT_EQ(slab.gGearExtentX, 50.0f);
    EXPECT_EQ(slab.gGearExtentY, 30.0f);
    EXPECT_EQ(slab.gWheelX[1], 8.0f);
    EXPECT_EQ(slab.gWheelX[3], 58.0f);
    EXPECT_EQ(slab.gWheelY[1], -15.0f);
    EXPECT_FALSE(at0.angleWarning);
    EXPECT_FALSE(at90.angleWarning);
}

// XCoord moves the wheel into the slab, 5 + 12 = 17. A positive YCoord moves it toward negative
// slab y: 0 - 20 = -20.
TEST_F(PositionGearTest, OffsetsMoveIntoTheSlabAndAwayFromTheCentreLine)
{
    const MeshGearInput g = gearOf({{0, 0}});
    pm.XCoord = 12;
    pm.YCoord = 20;
    ASSERT_TRUE(pavement::PositionGear(pm, g, slab).placed);
    EXPECT_EQ(slab.gWheelX[1], 17.0f);
    EXPECT_EQ(slab.gWheelY[1], -20.0f);
}

// With Modes on, 45 degrees warns and is placed exactly as at 90: the tire is 16 along x and the
// extent is 50.
TEST_F(PositionGearTest, OtherAnglesWarnAndPlaceAsForNinety)
{
    const MeshGearInput g = gearOf({{0, -15}, {0, 15}, {50, -15}, {50, 15}});
    pm.Xcg = 25;
    pm.GearAngle = 45;
    pm.GearParallel = false;
    const pavement::GearPlacement placement = pavement::PositionGear(pm, g, slab);
    ASSERT_TRUE(placement.placed);
    EXPECT_TRUE(placement.angleWarning);
    EXPECT_EQ(slab.gTireSizeX, 16.0f);
    EXPECT_EQ(slab.gGearExtentX, 50.0f);

    pm.Modes = false; // shell elements take any angle
    EXPECT_FALSE(pavement::PositionGear(pm, g, slab).angleWarning);
}

// With 21 wheels PositionGear reports not placed and leaves the slab untouched (index 20 keeps 7).
// With 20 wheels, wheel 20 at lateral 190 lands at 190 + 10/2 = 195.
TEST_F(PositionGearTest, MoreWheelsThanTheSlabHoldsAreNotPlaced)
{
    std::vector<std::pair<double, double>> wheels;
    for (int i = 0; i < 21; ++i)
        wheels.push_back({0, i * 10.0}); // lateral, along slab x
    slab.gWheelX[20] = 7;
    EXPECT_FALSE(pavement::PositionGear(pm, gearOf(wheels), slab).placed);
    EXPECT_EQ(slab.gWheelX[20], 7.0f);
    wheels.pop_back();
    EXPECT_TRUE(pavement::PositionGear(pm, gearOf(wheels), slab).placed);
    EXPECT_EQ(slab.gWheelX[20], 195.0f);
}

} // namespace
