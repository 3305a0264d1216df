/*
 * Tests AnalyzeGear, which derives the contact radius, centroid, mirror-pair counts and
 * calculation grid of the current gear, and the copies between a library record and CurrentGear by
 * LoadGearFromLibrary and StoreGearInLibrary. It also covers FindNearestWheel and the texts of
 * ShowGearParameters. GearFixture fills the gear's loads and its 1-based wheel arrays, then runs
 * the analysis with the centroid written to xc and yc. Expected grid counts follow from a spacing
 * of one third of the contact radius, traced with numbers in the tests below.
 */
#include "current_gear.h"

#include "numtext.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <vector>

namespace {

using Wheels = std::vector<std::pair<double, double>>; // (X, Y)

// Each test gets its own library, allocated here, and a gear of its own.
struct GearFixture : ::testing::Test {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    double xc = 0, yc = 0;

    // Wheels are stored from index 1, so wheel i of the list goes to slot i + 1; the wheel count
    // is the list's size.
    void setGear(double gross, double pct, double mainGears, double pressure, const Wheels& w)
    {
        gear.gGrossWeight = gross;
        gear.gPctOnMain = pct;
        gear.gMainGears = mainGears;
        gear.gTirePressure = pressure;
        gear.gWheelCount = static_cast<int16_t>(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            gear.gGearX[i + 1] = w[i].first;
            gear.gGearY[i + 1] = w[i].second;
        }
    }
    void analyze()
    {
        // The analysis reads the gear's own coordinate arrays and count and writes the centroid to
        // xc and yc.
        modWorld::AnalyzeGear(gear, *lib, gear.gGearX, gear.gGearY, gear.gWheelCount, xc, yc);
    }
};

// ---- Gear analysis -------------------------------------------------------

TEST_F(GearFixture, TwoWheelExample)
{
    // With these inputs the radius is sqrt(23750 / 200 / π) ≈ 6.148, so one grid spacing is 6.148
    // / 3 ≈ 2.0494.
    setGear(100000, 95, 2, 200, {{0, -13}, {0, 13}});
    analyze();
    EXPECT_NEAR(gear.gContactRadius, 6.148, 0.0005);
    EXPECT_EQ(xc, 0.0);
    EXPECT_EQ(yc, 0.0);
    EXPECT_EQ(gear.gMirrorPairsX, 2);
    EXPECT_EQ(gear.gMirrorPairsY, 2);
    EXPECT_EQ(gear.gGridXMin, 0.0);
    EXPECT_EQ(gear.gGridXMax, 0.0);
    EXPECT_EQ(gear.gGridNX, 3.0); // 0 raised to 3
    // Both mirror counts equal the wheel count of 2, so the lateral range runs from the lowest
    // wheel at -13 up to the axis at 0.
    EXPECT_EQ(gear.gGridYMin, -13.0);
    EXPECT_EQ(gear.gGridYMax, 0.0);
    EXPECT_EQ(gear.gGridNY, 6.0); // 13 / 2.0494 = 6.34
}

TEST_F(GearFixture, ContactRadiusUsesTheStatedPi)
{
    setGear(100000, 95, 2, 200, {{0, -13}, {0, 13}});
    analyze();
    // Compared exactly: the radius must come from this value of π and this order of division, not
    // merely a close value.
    EXPECT_EQ(gear.gContactRadius, std::sqrt(23750.0 / 200 / 3.14159265359));
}

TEST_F(GearFixture, SingleWheel)
{
    // One wheel is its own centroid and mirror, so each range is that point and each line count is
    // raised to the minimum of 3.
    setGear(50000, 100, 1, 180, {{7.5, -3.25}});
    analyze();
    EXPECT_EQ(xc, 7.5);
    EXPECT_EQ(yc, -3.25);
    EXPECT_EQ(gear.gMirrorPairsX, 1);
    EXPECT_EQ(gear.gMirrorPairsY, 1);
    EXPECT_EQ(gear.gGridXMin, 7.5);
    EXPECT_EQ(gear.gGridXMax, 7.5);
    EXPECT_EQ(gear.gGridYMin, -3.25);
    EXPECT_EQ(gear.gGridYMax, -3.25);
    EXPECT_EQ(gear.gGridNX, 3.0);
    EXPECT_EQ(gear.gGridNY, 3.0);
}

struct MirrorCase {
    const char* what;
    Wheels wheels;
    int16_t pairsX;
    int16_t pairsY;
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.what; }

class MirrorCounts : public GearFixture, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirrorCounts, CountsAboutTheCentroidAxes)
{
    // Every case uses the same loads, so only the wheel layout changes the counts.
    const auto& c = GetParam();
    setGear(100000, 95, 2, 200, c.wheels);
    analyze();
    EXPECT_EQ(gear.gMirrorPairsX, c.pairsX);
    EXPECT_EQ(gear.gMirrorPairsY, c.pairsY);
}

INSTANTIATE_TEST_SUITE_P(
    Gears, MirrorCounts,
    ::testing::Values(
        // Offsets of +-0.9 truncate to 0: the wheels lie on the axis x = xc.
        MirrorCase{"PointNineOnTheAxis", {{0.9, 5}, {-0.9, -5}}, 2, 2},
        // On both axes at once: partners of each other and on the axis.
        MirrorCase{"PointNineBothWays", {{0.9, 0.9}, {-0.9, -0.9}}, 4, 4},
        // Offsets 10.9 and -10.9 truncate to 10 and -10: mirror images.
        MirrorCase{"TruncatedToWholeInches", {{0, -10.9}, {0, 10.9}}, 2, 2},
        MirrorCase{"DualTandem", {{0, -10}, {0, 10}, {45, -10}, {45, 10}}, 4, 4},
        // Lateral offsets -40 and 0 and +41 do not mirror about the centroid.
        MirrorCase{"Asymmetric", {{0, -40.5}, {0, 0}, {11.5, 42.5}}, 1, 0},
        // Two wheels on one spot: each finds the other and itself on the axis.
        MirrorCase{"TwoWheelsOnOneSpot", {{0, 0}, {0, 0}}, 4, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GearFixture, AsymmetricGearGetsItsFullRange)
{
    // Six wheels with no common mirror axis: both counts stay below 6, so the grid spans every
    // wheel's full X and Y range.
    setGear(585000, 95, 2, 138, {{0, -40.5}, {0, 0}, {11.5, 42.5}, {97, -42}, {97, -1.5},
                                 {108.5, 41}});
    analyze();
    EXPECT_LT(gear.gMirrorPairsX, 6);
    EXPECT_LT(gear.gMirrorPairsY, 6);
    EXPECT_DOUBLE_EQ(gear.gGridXMin, 0.0);
    EXPECT_DOUBLE_EQ(gear.gGridXMax, 108.5);
    EXPECT_DOUBLE_EQ(gear.gGridYMin, -42.0);
    EXPECT_DOUBLE_EQ(gear.gGridYMax, 42.5);
    EXPECT_EQ(gear.gGridNX, 31.0); // 108.5 / 3.4452
    EXPECT_EQ(gear.gGridNY, 25.0); // 84.5 / 3.4452
}

TEST_F(GearFixture, HalfRangeOnTheLowSideOfTheSymmetryAxis)
{
    // Symmetric about y = 0 only: the lateral range stops at the axis.
    setGear(100000, 95, 2, 200, {{0, -10}, {0, 10}, {30, -10}, {30, 10}, {50, -10}, {50, 10}});
    analyze();
    ASSERT_EQ(gear.gMirrorPairsX, 6);
    ASSERT_LT(gear.gMirrorPairsY, 6);
    // The centroid x is (0 + 0 + 30 + 30 + 50 + 50) / 6 = 80 / 3; the bounds are written as
    // centroid plus offset and compared within a few ulps.
    const double xbar = 80.0 / 3;
    EXPECT_DOUBLE_EQ(gear.gGridXMin, xbar + (0 - xbar));
    EXPECT_DOUBLE_EQ(gear.gGridXMax, xbar + (50 - xbar));
    // The X count equals the 6 wheels, so the lateral range runs from -10 only up to the axis at
    // 0.
    EXPECT_EQ(gear.gGridYMin, -10.0);
    EXPECT_EQ(gear.gGridYMax, 0.0);
}

TEST_F(GearFixture, MirrorCountAboveWheelCountStillGivesAGrid)
{
    // The counts 4 exceed the 2 wheels; the grid spans the full range.
    setGear(100000, 95, 2, 200, {{0, 0}, {0, 0}});
    analyze();
    ASSERT_GT(gear.gMirrorPairsX, gear.gWheelCount);
    EXPECT_EQ(gear.gGridXMin, 0.0);
    EXPECT_EQ(gear.gGridXMax, 0.0);
    EXPECT_EQ(gear.gGridYMin, 0.0);
    EXPECT_EQ(gear.gGridYMax, 0.0);
    EXPECT_EQ(gear.gGridNX, 3.0);
    EXPECT_EQ(gear.gGridNY, 3.0);
}

TEST_F(GearFixture, GridLineCountsRoundAndClamp)
{
    // Radius r and a lateral half range of k * r / 3 give k lines.
    setGear(100000, 95, 2, 200, {{0, -13}, {0, 13}});
    analyze();
    // One grid spacing: a half range of k spacings gives k rounded, never fewer than 3 nor more
    // than 35, as 6.3 → 6, 6.7 → 7, 2.4 → 3, 34.6 → 35 and 40 → 35 show.
    const double s = gear.gContactRadius / 3;
    struct {
        double halfSpan;
        double lines;
    } cases[] = {{6.3 * s, 6}, {6.7 * s, 7}, {2.4 * s, 3}, {34.6 * s, 35}, {40 * s, 35}};
    for (const auto& c : cases) {
        setGear(100000, 95, 2, 200, {{0, -c.halfSpan}, {0, c.halfSpan}});
        analyze();
        EXPECT_EQ(gear.gGridNY, c.lines) << c.halfSpan / s;
    }
}

TEST_F(GearFixture, StoredGridIsKept)
{
    // The current aircraft's record holds nonzero grid counts, so the analysis keeps the gear's
    // own grid bounds and counts.
    lib->gCurrentAircraft = 169;
    lib->gACGridNX[169] = 5;
    lib->gACGridNY[169] = 7;
    setGear(100000, 95, 2, 200, {{0, -13}, {0, 13}});
    gear.gGridXMin = -1;
    gear.gGridXMax = 2;
    gear.gGridNX = 5;
    gear.gGridYMin = -3;
    gear.gGridYMax = 4;
    gear.gGridNY = 7;
    analyze();
    EXPECT_EQ(gear.gGridXMin, -1.0);
    EXPECT_EQ(gear.gGridXMax, 2.0);
    EXPECT_EQ(gear.gGridNX, 5.0);
    EXPECT_EQ(gear.gGridYMin, -3.0);
    EXPECT_EQ(gear.gGridNY, 7.0);
    EXPECT_EQ(gear.gMirrorPairsX, 2); // the counts are recomputed all the same

    lib->gACGridNY[169] = 0; // one count 0: computed again
    analyze();
    // -13 and 6 are the values computed for these two wheels, as in the two-wheel example.
    EXPECT_EQ(gear.gGridYMin, -13.0);
    EXPECT_EQ(gear.gGridNY, 6.0);
}

// ---- Copies between a record and the current gear -------------------------

TEST_F(GearFixture, LoadWidensExactlyAndSetsRigidCutoff)
{
    // Record 5 holds single-precision values; loading widens each to double unchanged, and only
    // the first WheelCount wheel slots are copied.
    lib->gACName[5] = "Test";
    lib->gACGrossWeight[5] = 315040.6f;
    lib->gACMainGears[5] = 2;
    lib->gACPctOnMain[5] = 66.399994f;
    lib->gACWheelCount[5] = 2;
    lib->gACWheelX[5][1] = 0.1f;
    lib->gACWheelY[5][2] = -18.25f;
    lib->gACTirePressure[5] = 185.65f;
    lib->gACCoverages[5] = 12345.5;
    lib->gACGridYMax[5] = 9.125;
    lib->gACGridNY[5] = 4;
    gear.gGearX[3] = 77; // above the count: kept
    modGearEdit::LoadGearFromLibrary(*lib, gear, 5);
    EXPECT_EQ(gear.gAircraftName, "Test");
    EXPECT_EQ(gear.gGrossWeight, static_cast<double>(315040.6f));
    EXPECT_EQ(gear.gPctOnMain, static_cast<double>(66.399994f));
    EXPECT_EQ(gear.gGearX[1], static_cast<double>(0.1f));
    EXPECT_EQ(gear.gGearY[2], -18.25);
    EXPECT_EQ(gear.gGearX[3], 77.0);
    EXPECT_EQ(gear.gTirePressure, static_cast<double>(185.65f));
    EXPECT_EQ(gear.gCoverages, 12345.5);
    EXPECT_EQ(gear.gGridYMax, 9.125);
    EXPECT_EQ(gear.gGridNY, 4.0);
    // Loading sets the rigid cutoff to 3.
    EXPECT_EQ(gear.gRigidCutoff, 3.0);
}

TEST_F(GearFixture, StoreRoundsToSingleAndKeepsAComputedGridComputed)
{
    // Values with more digits than a float holds show that storing rounds each one to single
    // precision.
    setGear(100000.3, 95.123456789, 2, 200.1, {{0.1, -13}, {45, 13}});
    gear.gAircraftName = "Stored";
    gear.gCoverages = 5000.25;
    gear.gGridXMin = -1.5;
    gear.gGridNX = 6;
    gear.gGridNY = 7;
    ASSERT_TRUE(modGearEdit::StoreGearInLibrary(*lib, gear, 170));
    EXPECT_EQ(lib->gACName[170], "Stored");
    EXPECT_EQ(lib->gACGrossWeight[170], 100000.3f);
    EXPECT_EQ(lib->gACPctOnMain[170], 95.123456789f);
    EXPECT_EQ(lib->gACWheelX[170][1], 0.1f);
    EXPECT_EQ(lib->gACTirePressure[170], 200.1f);
    EXPECT_EQ(lib->gACCoverages[170], 5000.25);
    EXPECT_EQ(lib->gACGridXMin[170], -1.5);
    EXPECT_EQ(lib->gACGridNX[170], 0.0) << "no stored grid before: stays computed";
    EXPECT_EQ(lib->gACGridNY[170], 0.0);
}

TEST_F(GearFixture, StoreIntoAStoredGridRoundsCountsHalfToEven)
{
    struct {
        double nx, ny, storedNX, storedNY;
    } cases[] = {{6.5, 7.5, 6, 8}, {2.5, 3.4999, 2, 3}, {12, 40000, 12, 32767}};
    for (const auto& c : cases) {
        // The stored counts are reset to 1 each pass, so the record counts as holding a stored
        // grid.
        lib->gACGridNX[171] = 1;
        lib->gACGridNY[171] = 1;
        setGear(1000, 95, 2, 100, {{0, 0}});
        gear.gGridNX = c.nx;
        gear.gGridNY = c.ny;
        ASSERT_TRUE(modGearEdit::StoreGearInLibrary(*lib, gear, 171));
        EXPECT_EQ(lib->gACGridNX[171], c.storedNX) << c.nx;
        EXPECT_EQ(lib->gACGridNY[171], c.storedNY) << c.ny;
    }
}

TEST_F(GearFixture, GearOfMoreThan24WheelsIsNotStored)
{
    // Twenty-five wheels make the store fail and leave record 172 as it was, name and wheel count
    // included.
    Wheels w(25, {1.0, 2.0});
    setGear(1000, 95, 2, 100, w);
    lib->gACName[172] = "Before";
    EXPECT_FALSE(modGearEdit::StoreGearInLibrary(*lib, gear, 172));
    EXPECT_EQ(lib->gACName[172], "Before");
    EXPECT_EQ(lib->gACWheelCount[172], 0);
}

// ---- Nearest wheel and wheel selection ------------------------------------

TEST_F(GearFixture, NearestWheel)
{
    // Distances are Euclidean: from (23, 14) to wheel 3 at (20, 10) is sqrt(9 + 16) = 5; on a tie
    // the lower wheel number wins.
    setGear(1000, 95, 2, 100, {{0, -10}, {0, 10}, {20, 10}});
    struct {
        double px, py;
        int16_t wheel;
        double distance;
    } cases[] = {{0, -9, 1, 1},
                 {0, 0, 1, 10}, // tie of wheels 1 and 2: the lower number
                 {10, 10, 2, 10}, // tie of wheels 2 and 3
                 {23, 14, 3, 5}};
    for (const auto& c : cases) {
        double d = -1;
        int16_t w = -1;
        modGearEdit::FindNearestWheel(gear.gGearX, gear.gGearY, gear.gWheelCount, c.px, c.py, d,
                                      w);
        EXPECT_EQ(w, c.wheel) << c.px << "," << c.py;
        EXPECT_EQ(d, c.distance) << c.px << "," << c.py;
    }
}

TEST_F(GearFixture, NearestWheelOfNoWheelsLeavesTheWheelAlone)
{
    // With no wheels the distance comes back as 1e20 and the wheel number is not touched.
    double d = 0;
    int16_t w = 42;
    modGearEdit::FindNearestWheel(gear.gGearX, gear.gGearY, 0, 1, 1, d, w);
    EXPECT_EQ(d, 1e20);
    EXPECT_EQ(w, 42);
}

// ---- Grid values --------------------------------------------------------

TEST(GearParameters, GridTextsByRow)
{
    // The number settings are process-wide, so they are saved here and restored at the end; the
    // pair is the decimal sign, then the thousands separator.
    platform::NumberSettings saved = platform::numberSettings();
    platform::numberSettings() = {".", ","};
    CurrentGear gear;
    // Gross weight is shown grouped with no decimals, percent with two decimals, main gears
    // rounded (2.5 to 3) and tire pressure with one decimal (185.65 to 185.7).
    gear.gGrossWeight = 1234567.4;
    gear.gPctOnMain = 95;
    gear.gMainGears = 2.5;
    gear.gWheelCount = 12;
    gear.gTirePressure = 185.65;
    auto texts = modGearEdit::ShowGearParameters(gear);
    EXPECT_EQ(texts[modGearEdit::gRowGrossWeight], "1,234,567");
    EXPECT_EQ(texts[modGearEdit::gRowPctOnMain], "95.00");
    EXPECT_EQ(texts[modGearEdit::gRowMainGears], "3");
    EXPECT_EQ(texts[modGearEdit::gRowWheels], "12");
    EXPECT_EQ(texts[modGearEdit::gRowTirePressure], "185.7");

    platform::numberSettings() = {",", "."};
    texts = modGearEdit::ShowGearParameters(gear);
    EXPECT_EQ(texts[modGearEdit::gRowGrossWeight], "1.234.567");
    EXPECT_EQ(texts[modGearEdit::gRowTirePressure], "185,7");
    platform::numberSettings() = saved;
}

} // namespace
