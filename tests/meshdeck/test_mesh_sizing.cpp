/*
 * Checks mesh sizing in two stages that must run in this order. InitMeshSizes fills a MeshState
 * with base sizes, constants and default zone boundaries from the slab dimensions.
 * ComputeMeshZones then takes the gear, the symmetry box, the slab state and that MeshState,
 * settles where the fine and transition zones end, and returns false when it does not settle.
 * Along the way it can change slab state (gear extents, wheel positions, the half-symmetry flag)
 * and the medium and coarse sizes, counting its size changes in sizeChanges. The Sized helper runs
 * the whole chain on a fixture Model, and RoundHalfEven and ComputeInterfaceParams are checked on
 * their own.
 */
#include "mesh_fixtures.h"
#include "mesh_sizing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace modAutoMesh;
using meshtest::GearData;
using meshtest::Model;

namespace {

// Each coarse size in the table is 300 divided by a whole number, from 300/30 at 75 ft to 300/6 at
// 12.5 ft. The pairs around each step pin where it falls: 50 ft already gives 20 while 50.1 ft
// still gives 12.5.
TEST(InitMeshSizes, SizeTableRowsByScaleFactor)
{
    // The dimension is a float so that values such as 50.1f are the ones the model stores. The
    // coarse size is worked out in double and cast to float only when compared, so 300.0 / 14 must
    // match the computed size to the last bit.
    struct Row {
        float dimensionFt;
        double coarse;
    };
    // Scale factors are dimension / 25 held in single precision.
    const std::vector<Row> rows = {
        {75, 10},           {60, 12.5},          {50.1f, 12.5},       {50, 20},
        {30.1f, 20},        {30, 300.0 / 14},    {27.6f, 300.0 / 14}, {27.5f, 300.0 / 13},
        {25.1f, 300.0 / 13}, {25, 25},            {22.9f, 300.0 / 11}, {20.9f, 300.0 / 11},
        {20.8f, 30},        {20, 30},            {18.75f, 300.0 / 9}, {16.7f, 300.0 / 9},
        {16.6f, 37.5},      {15, 37.5},          {14.5f, 300.0 / 7},  {13.7f, 300.0 / 7},
        {12.5, 50},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.dimensionFt);
        Model m;
        m.pm.XDimension = r.dimensionFt;
        m.pm.YDimension = r.dimensionFt;
        // The dimensions are set before prepare, the same order Sized keeps.
        m.prepare();
        MeshState ms;
        InitMeshSizes(m.pm, ms);
        EXPECT_EQ(ms.gCoarseX, static_cast<float>(r.coarse));
        EXPECT_EQ(ms.gCoarseY, static_cast<float>(r.coarse));
        // Medium and fine are compared exactly against the stored float coarse size divided by 3
        // and by 6, with no tolerance.
        EXPECT_EQ(ms.gMediumX, ms.gCoarseX / 3);
        EXPECT_EQ(ms.gFineX, ms.gCoarseX / 6);
        EXPECT_EQ(ms.gFineY, ms.gCoarseY / 6);
    }
}

// Uses a default Model only. The fine-beyond defaults are doubles compared exactly, so 360.02 and
// 190.02 must come out without passing through float.
TEST(InitMeshSizes, ConstantsAndDefaultBoundaries)
{
    Model m;
    MeshState ms;
    InitMeshSizes(m.pm, ms);
    EXPECT_EQ(ms.gSlabCount, 9);
    EXPECT_EQ(ms.gFoundationCutoff, 240.0f);
    EXPECT_EQ(ms.gFineBeyondX, 360.02);
    EXPECT_EQ(ms.gFineBeyondY, 190.02);
    EXPECT_EQ(ms.gSizeTable[1], 25.0f);
    EXPECT_EQ(ms.gSizeTable[7], 50.0f);
    EXPECT_EQ(ms.gSizeTable[12], 10.0f);
}

// Runs the full sizing chain on a Model built from the given gear: dimensions, then the optional
// adjust hook, then prepare, InitMeshSizes and ComputeMeshZones with the model's own symmetry box.
// settled keeps the result of ComputeMeshZones so each test can assert it before reading
// MeshState.
struct Sized {
    Model m;
    bool settled = false;
    explicit Sized(const GearData& data, float xdim = 25, float ydim = 25,
                   std::function<void(Model&)> adjust = {})
        : m(data)
    {
        m.pm.XDimension = xdim;
        m.pm.YDimension = ydim;
        // The hook runs before prepare so that changed offsets, angles or boxes are seen by every
        // later step.
        if (adjust)
            adjust(m);
        m.prepare();
        InitMeshSizes(m.pm, m.ms);
        settled = ComputeMeshZones(m.pm, m.gear, m.controls.ChkAllowSymmetry, m.slab, m.ms);
    }
};

// Wheels giving x extent ex (lateral spread) and y extent ey (longitudinal) at angle 0.
GearData extents(double ex, double ey)
{
    // Clearing drops the fixture's default wheels so only the grid built below is left.
    GearData g;
    g.wheels.clear();
    // A gear x coordinate spreads the wheels along the slab's y axis at angle 0, which is why xs
    // comes from ey. An extent of zero gives one coordinate, so extents(44, 58) makes four wheels
    // at (±29, ±22) and extents(0, 0) a single wheel.
    const std::vector<double> xs = ey == 0 ? std::vector<double>{0} : std::vector<double>{-ey / 2, ey / 2};
    const std::vector<double> ys = ex == 0 ? std::vector<double>{0} : std::vector<double>{-ex / 2, ex / 2};
    for (double x : xs)
        for (double y : ys)
            g.wheels.push_back({x, y});
    return g;
}

// On the default 25 ft slab coarse is 25 and medium 25/3, and the rows widen the gear to see where
// each zone ends. fineBeyondXMediums counts mediums past 300 for the fine-beyond boundary, so 6
// gives 6 × 25/3 + 300.02 = 350.02.
TEST(ComputeMeshZones, GearsOfGrowingExtentOnA25FootSlab)
{
    struct Row {
        const char* name;
        GearData gear;
        float fineEndX, transitionEndX;
        double fineEndY, transitionEndY;
        int fineBeyondXMediums; // 0: the default 360.02
    };
    const float medium = 25.0f / 3;
    const std::vector<Row> rows = {
        {"one wheel", meshtest::Swl50(), 50, 75, 50, 75, 0},
        {"x 44", extents(44, 0), 100, 125, 50, 75, 0},
        {"x 44 y 58", extents(44, 58), 100, 125, static_cast<float>(10.0 * medium), 100, 0},
        {"x 250 y 58", extents(250, 58), 300, 0, static_cast<float>(10.0 * medium), 100, 6},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Sized s(r.gear);
        ASSERT_TRUE(s.settled);
        const MeshState& ms = s.m.ms;
        EXPECT_EQ(ms.gFineEndX, r.fineEndX);
        EXPECT_EQ(ms.gTransitionEndX, r.transitionEndX);
        EXPECT_EQ(ms.gFineEndY.value, r.fineEndY);
        // None of these gears reaches y = 150; in the later tests doublePrecision is set only when
        // the fine end runs to 150.
        EXPECT_FALSE(ms.gFineEndY.doublePrecision);
        EXPECT_EQ(ms.gTransitionEndY, r.transitionEndY);
        EXPECT_EQ(ms.gFineBeyondY, 190.02);
        const double beyondX = r.fineBeyondXMediums == 0
                                   ? 360.02
                                   : r.fineBeyondXMediums * double(medium) + 300.02;
        EXPECT_EQ(ms.gFineBeyondX, beyondX);
        EXPECT_EQ(ms.sizeChanges, 0);
    }
}

TEST(ComputeMeshZones, OneWheelOnOtherSlabSizes)
{
    // 50 ft: coarse 20, medium 20/3. Fine end 30 in / 2 = 15 units, 2.25 mediums,
    // rounded 2, even count above 4: 4 mediums; transition (round(6/3) + 1) x 20 = 40
    // along both axes.
    // 12.5 ft: coarse 50, medium 50/3. x: 60 units, 3.6 -> 4 -> 6 mediums = 100,
    // transition 3 x 50 = 150. y: the transition reaches the joint at y = 150, so
    // the medium y size goes 150/11, 150/13, 150/15 (11.8 -> 12 -> 14 mediums,
    // 173.08 coarse end), then 150/18 because 15 is odd (161.54 units are 19.4
    // mediums -> 22 = 183.33); 18 is a multiple of 6, so the zone runs across:
    // fine end 150, transition 0, beyond 183.33 + 0.02.
    struct Row {
        const char* name;
        float dim;
        float fineEndX, transitionEndX;
        double fineEndY;
        bool fineEndYDouble;
        double transitionEndY;
        float mediumY;
        double fineBeyondY;
        int sizeChanges;
    };
    const float m20 = 20.0f / 3, m50 = 50.0f / 3, m18 = static_cast<float>(150.0 / 18);
    // The 12.5 ft fine-beyond value is a float product with 0.02 added in double, matching 183.33
    // + 0.02 as it is held.
    const std::vector<Row> rows = {
        {"50 ft", 50, static_cast<float>(4.0 * m20), 40, static_cast<float>(4.0 * m20), false, 40,
         m20, 190.02, 0},
        {"12.5 ft", 12.5f, static_cast<float>(6.0 * m50), 150, 150, true, 0, m18,
         double(static_cast<float>(22.0 * m18)) + 0.02, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Sized s(meshtest::Swl50(), r.dim, r.dim);
        ASSERT_TRUE(s.settled);
        const MeshState& ms = s.m.ms;
        EXPECT_EQ(ms.gFineEndX, r.fineEndX);
        EXPECT_EQ(ms.gTransitionEndX, r.transitionEndX);
        EXPECT_EQ(ms.gFineEndY.value, r.fineEndY);
        EXPECT_EQ(ms.gFineEndY.doublePrecision, r.fineEndYDouble);
        EXPECT_EQ(ms.gTransitionEndY, r.transitionEndY);
        EXPECT_EQ(ms.gMediumY, r.mediumY);
        // After the y resizing coarse stays three mediums, so the 12.5 ft row ends with a y coarse
        // size of 3 × 150/18 = 25.
        EXPECT_EQ(ms.gCoarseY, static_cast<float>(3.0 * r.mediumY));
        EXPECT_EQ(ms.gFineBeyondY, r.fineBeyondY);
        EXPECT_EQ(ms.gFineBeyondX, 360.02);
        EXPECT_EQ(ms.sizeChanges, r.sizeChanges);
    }
}

// A single wheel has no gear extent, so only the tire size and the x offset place it: half a tire
// width plus the offset, 13.832 / 2 + 7 = 13.916.
TEST(ComputeMeshZones, OneWheelSitsHalfATireFromTheEdge)
{
    Sized s(meshtest::Swl50(), 25, 25, [](Model& m) {
        m.pm.XCoord = 7;
        m.pm.LogicalXOffset = true;
    });
    EXPECT_EQ(s.m.slab.gGearExtentX, 0.0f);
    EXPECT_EQ(s.m.slab.gGearExtentY, 0.0f);
    // 50000 lbs at 180 psi: A = 277.78 sq in, L = sqrt(A / 0.5227) = 23.053,
    // tire width 0.6 L = 13.832 across the slab.
    EXPECT_NEAR(s.m.slab.gTireSizeX, 13.832, 0.001);
    EXPECT_NEAR(s.m.slab.gWheelX[1], 13.832 / 2 + 7, 0.001);
    EXPECT_EQ(s.m.slab.gWheelY[1], 0.0f);
}

// Uses the same two-wheel gear at 0 and 90 degrees. The 60 spacing moves from the y extent to the
// x extent, and the tire's length and width change axes with it.
TEST(ComputeMeshZones, NinetyDegreesUsesTheGearXAxisAndSwapsTheTire)
{
    const GearData tandem{{{0, 0}, {60, 0}}, 100000, 95, 2, 200};
    Sized at0(tandem);
    Sized at90(tandem, 25, 25, [](Model& m) {
        m.pm.GearAngle = 90;
        m.pm.GearParallel = false;
    });
    EXPECT_EQ(at0.m.slab.gGearExtentX, 0.0f);
    EXPECT_EQ(at0.m.slab.gGearExtentY, 60.0f);
    EXPECT_EQ(at90.m.slab.gGearExtentX, 60.0f);
    EXPECT_EQ(at90.m.slab.gGearExtentY, 0.0f);
    EXPECT_EQ(at0.m.slab.gTireSizeX, static_cast<float>(at0.m.pm.WhlWidth));
    EXPECT_EQ(at90.m.slab.gTireSizeX, static_cast<float>(at90.m.pm.WhlLength));
    EXPECT_EQ(at90.m.slab.gTireSizeY, static_cast<float>(at90.m.pm.WhlWidth));
}

// At 45 degrees ComputeMeshZones works from slab values set by hand, without prepare. The tire
// size, extents and y positions stay as set, and half symmetry is turned off even though both the
// box and the flag start true.
TEST(ComputeMeshZones, OtherAnglesKeepTheSketchPlacement)
{
    Model m(GearData{{{0, -13}, {0, 13}}, 100000, 95, 2, 200});
    m.pm.GearAngle = 45;
    m.pm.GearParallel = false;
    m.controls.ChkAllowSymmetry = true;
    m.slab.gHalfSymmetry = true;
    m.slab.gWheelX[1] = 40;
    m.slab.gWheelY[1] = -5;
    m.slab.gWheelX[2] = 40;
    m.slab.gWheelY[2] = 21;
    m.slab.gTireSizeX = 9;
    m.slab.gGearExtentX = 0;
    m.slab.gGearExtentY = 26;
    m.pm.XCoord = 3;
    InitMeshSizes(m.pm, m.ms);
    ASSERT_TRUE(ComputeMeshZones(m.pm, m.gear, true, m.slab, m.ms));
    EXPECT_FALSE(m.slab.gHalfSymmetry);
    EXPECT_EQ(m.slab.gTireSizeX, 9.0f);
    EXPECT_EQ(m.slab.gWheelX[1], 43.0f); // the offset is added once more
    EXPECT_EQ(m.slab.gWheelY[2], 21.0f);
    EXPECT_EQ(m.slab.gGearExtentY, 26.0f);
}

// Half symmetry needs all three: the box ticked, no logical offset on either axis, and a mirrored
// gear. The lopsided gear's wheel at (40, 13) has no partner at (40, −13).
TEST(ComputeMeshZones, HalfModelOnlyWithTheBoxTickedAndNoOffsets)
{
    struct Row {
        const char* name;
        GearData gear;
        bool allow;
        bool xOffset;
        bool yOffset;
        bool half;
    };
    const GearData dual{{{0, -13}, {0, 13}}, 100000, 95, 2, 200};
    const GearData lopsided{{{0, -13}, {0, 13}, {40, 13}}, 100000, 95, 2, 200};
    const std::vector<Row> rows = {
        {"symmetric, ticked", dual, true, false, false, true},
        {"symmetric, not ticked", dual, false, false, false, false},
        {"symmetric, ticked, x offset", dual, true, true, false, false},
        {"symmetric, ticked, y offset", dual, true, false, true, false},
        {"not symmetric, ticked", lopsided, true, false, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Sized s(r.gear, 25, 25, [&](Model& m) {
            m.controls.ChkAllowSymmetry = r.allow;
            // Each offset is set together with its logical flag, with a zero coordinate when off.
            m.pm.XCoord = r.xOffset ? 10.0f : 0.0f;
            m.pm.LogicalXOffset = r.xOffset;
            m.pm.YCoord = r.yOffset ? 10.0f : 0.0f;
            m.pm.LogicalYOffset = r.yOffset;
        });
        EXPECT_EQ(s.m.slab.gHalfSymmetry, r.half);
    }
}

// Even a 0.01 offset, a negative one or one on the joint itself makes the fine zone run to y = 150
// with no transition. The medium size is then chosen so that 150 holds a whole count of mediums
// that is a multiple of six.
TEST(ComputeMeshZones, AnyYOffsetRunsTheFineZoneAcrossTheJoint)
{
    for (float y : {0.01f, 10.0f, -40.0f, 150.0f}) {
        SCOPED_TRACE(y);
        Sized s(meshtest::Swl50(), 25, 25, [&](Model& m) {
            m.pm.YCoord = y;
            m.pm.LogicalYOffset = true;
        });
        ASSERT_TRUE(s.settled);
        EXPECT_EQ(s.m.ms.gFineEndY.value, 150.0);
        EXPECT_TRUE(s.m.ms.gFineEndY.doublePrecision);
        EXPECT_EQ(s.m.ms.gTransitionEndY, 0.0);
        EXPECT_GT(s.m.ms.gFineBeyondY, 150.0);
        const double count = 150.0 / s.m.ms.gMediumY;
        // gMediumY is a float, so the count is only near a whole number.
        EXPECT_NEAR(count, std::round(count), 1e-4);
        EXPECT_EQ(static_cast<long>(std::round(count)) % 6, 0);
    }
}

TEST(ComputeMeshZones, CoarseZoneEndingOnTheJointWidensTheGearBySteps)
{
    // A y extent of 190 ends the coarse-rounded fine zone at 150 until the
    // extent has grown to 240.
    Sized s(extents(0, 190));
    ASSERT_TRUE(s.settled);
    EXPECT_EQ(s.m.slab.gGearExtentY, 240.0f);
    EXPECT_EQ(s.m.ms.gFineEndY.value, 150.0);
    EXPECT_EQ(s.m.ms.gTransitionEndY, 0.0);
    // Fine beyond is 20 mediums of 25/3, that is 166.67, plus 0.02.
    EXPECT_EQ(s.m.ms.gFineBeyondY, static_cast<float>(20.0 * (25.0f / 3)) + 0.02);
}

// Needs six size changes before the count fits: 150 / 24 gives 6.25 exactly, and 24 is four sixes.
TEST(ComputeMeshZones, SizeChangesRunPastFourUntilTheJointFitsSixes)
{
    // Dual wheels 30 in apart at 90 degrees on a 13.7 ft y dimension.
    const GearData dualWhl150{{{0, -15}, {0, 15}}, 150000, 95, 2, 160};
    Sized s(dualWhl150, 25, 13.7f, [](Model& m) {
        m.pm.GearAngle = 90;
        m.pm.GearParallel = false;
    });
    ASSERT_TRUE(s.settled);
    EXPECT_EQ(s.m.ms.sizeChanges, 6);
    EXPECT_EQ(s.m.ms.gMediumY, 6.25f); // 150 / 24
    const double count = 150.0 / s.m.ms.gMediumY;
    EXPECT_NEAR(count, std::round(count), 1e-4);
    EXPECT_EQ(static_cast<long>(std::round(count)) % 6, 0);
    EXPECT_EQ(s.m.ms.gFineEndY.value, 150.0);
    EXPECT_EQ(s.m.ms.gCoarseY, static_cast<float>(3.0 * s.m.ms.gMediumY));
    // Fine y stays half a medium, a sixth of coarse, after the changes.
    EXPECT_EQ(s.m.ms.gFineY, s.m.ms.gMediumY / 2);
}

TEST(ComputeMeshZones, JointAtThreeHundredTakesAWholeEvenCountOfSixes)
{
    // A 30 ft slab: coarse 300 / 14, so 300 / medium = 42 is a multiple of 6;
    // a 27 ft slab: 300 / 13, 39 is odd and becomes 42.
    for (float xdim : {30.0f, 27.0f}) {
        SCOPED_TRACE(xdim);
        Sized s(extents(290, 0), xdim, 25);
        ASSERT_TRUE(s.settled);
        EXPECT_EQ(s.m.ms.gTransitionEndX, 0.0f);
        const double count = 300.0 / s.m.ms.gMediumX;
        // 300 over a float medium is only near 42, hence the 1e-3 tolerance.
        EXPECT_NEAR(count, 42.0, 1e-3);
        EXPECT_GT(s.m.ms.gFineBeyondX, 300.02);
    }
}

// The sixth argument is a safety bound; at 4 this gear cannot finish and false comes back. A fresh
// Model keeps the default run from starting on what the first call left behind.
TEST(ComputeMeshZones, SafetyBoundRefusesAnUnfinishedSizing)
{
    Model m(extents(0, 190)); // needs several returns to widen the extent
    InitMeshSizes(m.pm, m.ms);
    EXPECT_FALSE(ComputeMeshZones(m.pm, m.gear, false, m.slab, m.ms, 4));
    Model again(extents(0, 190));
    InitMeshSizes(again.pm, again.ms);
    EXPECT_TRUE(ComputeMeshZones(again.pm, again.gear, false, again.slab, again.ms));
}

// A default Model falls below the coefficient floor, so the fixed ratio 0.001 and penalty 10 come
// back.
TEST(ComputeInterfaceParams, CoefficientBelowTheFloorGivesTheFixedValues)
{
    Model m;
    ComputeInterfaceParams(m.pm, m.ms);
    EXPECT_EQ(m.ms.gIFRatio, 0.001f);
    EXPECT_EQ(m.ms.gIFPenalty, 10.0f);
}

// Only exact halves go to the even neighbour: 13.5 gives 14 but 8.5 gives 8 and −2.5 gives −2,
// while 2.4999 rounds down as usual.
TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour)
{
    const std::vector<std::pair<double, long>> cases = {
        {13.5, 14}, {8.5, 8}, {2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4999, 2}, {16.0, 16}};
    for (const auto& [v, r] : cases)
        EXPECT_EQ(RoundHalfEven(v), r) << v;
}

} // namespace
