/*
 * Checks the library that BuildAircraftLibrary fills: 168 built-in aircraft in six groups plus an
 * external group, each record's gear layout and default fields, values held in single precision,
 * and loading from an external file. Built runs one build into a temporary folder, with or without
 * an external file. library() keeps a single build for every test that only reads the built-in
 * part. The record tests check that CopyAircraftRecord, SetRecord and RecordAt move all of an
 * index's field arrays together.
 */
#include "aircraft_library.h"
#include "temp_folder.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {

// Members are built before the constructor body runs, so the folder exists and the external file
// is written before the build reads the folder.
struct Built {
    std::unique_ptr<AircraftLibrary> lib = std::make_unique<AircraftLibrary>();
    CurrentGear gear;
    modWorld::WorldState world;
    platform::ScriptedMessageBox box;
    TempFolder folder;

    // A null externalFile leaves AircraftLibrary.Ext absent, which is the missing-file case.
    explicit Built(const std::string* externalFile)
    {
        if (externalFile)
            folder.write("AircraftLibrary.Ext", *externalFile);
        modGearEdit::BuildAircraftLibrary(*lib, gear, world, box, folder.path());
    }

    // Searches indices 1 to gAircraftCount in order. It returns 0 when the name is not found,
    // since index 0 holds the empty record.
    int indexOf(const std::string& name) const
    {
        for (int i = 1; i <= lib->gAircraftCount; ++i)
            if (lib->gACName[i] == name)
                return i;
        return 0;
    }
};

// Built once: the built-in part never changes and the tests only read it.
const Built& library()
{
    // Holds only the format line, so no external aircraft are added and no box is shown. The
    // static local is built on first use.
    static const std::string formatOnly = "Format1\r\n";
    static const Built built(&formatOnly);
    return built;
}

TEST(BuiltInLibrary, CountsWithoutExternalAircraft)
{
    const auto& b = library();
    // The external group starts at 169, one past the built-in aircraft, so with none loaded its
    // range 169..168 is empty.
    EXPECT_EQ(b.lib->gAircraftCount, 168);
    EXPECT_EQ(b.lib->gGroupCount, 7);
    EXPECT_EQ(b.lib->gExternalGroup, 7);
    EXPECT_TRUE(b.box.shown.empty());
    EXPECT_EQ(b.lib->gGroupName[7], "External Library");
    EXPECT_EQ(b.lib->gGroupStart[7], 169);
    EXPECT_GT(b.lib->gGroupStart[7], b.lib->gAircraftCount) << "external group lists nothing";
}

struct GroupCase {
    int group;
    const char* name;
    int first;
    const char* firstName;
    int last;
    const char* lastName;
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class GroupBounds : public ::testing::TestWithParam<GroupCase> {};

TEST_P(GroupBounds, StartNameAndEnds)
{
    const auto& c = GetParam();
    const auto& lib = *library().lib;
    EXPECT_EQ(lib.gGroupName[c.group], c.name);
    EXPECT_EQ(lib.gGroupStart[c.group], c.first);
    // A group ends one before the next group's start. Group 6 uses gGroupStart[7] = 169 and so
    // ends at 168.
    EXPECT_EQ(lib.gGroupStart[c.group + 1] - 1, c.last);
    EXPECT_EQ(lib.gACName[c.first], c.firstName);
    EXPECT_EQ(lib.gACName[c.last], c.lastName);
}

INSTANTIATE_TEST_SUITE_P(
    SixGroups, GroupBounds,
    ::testing::Values(GroupCase{1, "Generic", 1, "SWL-50", 26, "Dual Tan-400"},
                      GroupCase{2, "Airbus", 27, "A300-B2 SB", 58, "A340-600 opt"},
                      GroupCase{3, "Boeing", 59, "B707-320C", 87, "B787-8 (Preliminary)"},
                      GroupCase{4, "Other Commercial", 88, "BAe 146", 105, "TU134A"},
                      GroupCase{5, "General Aviation", 106, "Aztec-D", 158, "SuperKingAir-B200"},
                      GroupCase{6, "Military", 159, "C-5", 168, "P-3"}),
    [](const auto& info) { return "Group" + std::to_string(info.param.group); });

struct GearCase {
    const char* name;
    const char* code;
    float mainGears;
    float pctOnMain;
    std::vector<std::pair<float, float>> wheels; // (X, Y) in wheel order
};

// CTest lists a case by its name, not by its bytes.
void PrintTo(const GearCase& c, std::ostream* os) { *os << c.name; }

class GearCodes : public ::testing::TestWithParam<GearCase> {};

TEST_P(GearCodes, LayoutFromCode)
{
    const auto& c = GetParam();
    const auto& b = library();
    int i = b.indexOf(c.name);
    ASSERT_NE(i, 0);
    const auto& lib = *b.lib;
    EXPECT_EQ(lib.gACGearCode[i], c.code);
    EXPECT_EQ(lib.gACMainGears[i], c.mainGears);
    EXPECT_EQ(lib.gACPctOnMain[i], c.pctOnMain);
    // Wheel arrays are indexed from 1, so the case's j-th wheel sits at j + 1. The count is
    // asserted first so the loop stops on a mismatch.
    ASSERT_EQ(lib.gACWheelCount[i], static_cast<int16_t>(c.wheels.size()));
    for (size_t j = 0; j < c.wheels.size(); ++j) {
        EXPECT_EQ(lib.gACWheelX[i][j + 1], c.wheels[j].first) << "wheel " << j + 1;
        EXPECT_EQ(lib.gACWheelY[i][j + 1], c.wheels[j].second) << "wheel " << j + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(
    OnePerCode, GearCodes,
    ::testing::Values(
        GearCase{"SWL-50", "A", 1, 100, {{0, 0}}},
        GearCase{"Sngl Whl-3", "B", 2, 95, {{0, 0}}},
        GearCase{"Dual Whl-10", "D", 2, 95, {{0, -6}, {0, 6}}},
        GearCase{"Dual Tan-100", "F", 2, 95, {{0, -10}, {0, 10}, {45, -10}, {45, 10}}},
        GearCase{"A340-200 std", "H", 2, 78, {{0, -27.5f}, {0, 27.5f}, {78, -27.5f}, {78, 27.5f}}},
        GearCase{"B777-200 Baseline",
                 "N",
                 2,
                 95,
                 {{-57, -27.5f}, {-57, 27.5f}, {0, -27.5f}, {0, 27.5f}, {57, -27.5f}, {57, 27.5f}}},
        GearCase{"C-5",
                 "K",
                 2,
                 95,
                 {{0, -60.5f}, {0, -26.5f}, {0, 26.5f}, {0, 60.5f}, {65, -24}, {65, 24},
                  {220, -60.5f}, {220, -26.5f}, {220, 26.5f}, {220, 60.5f}, {285, -24}, {285, 24}}},
        GearCase{"C-17A",
                 "M",
                 2,
                 95,
                 {{0, -40.5f}, {0, 0}, {11.5f, 42.5f}, {97, -42}, {97, -1.5f}, {108.5f, 41}}},
        GearCase{"C-130", "E", 2, 95, {{0, 0}, {60, 0}}},
        // Spacings of seven significant digits halve exactly in single precision.
        GearCase{"DC4", "D", 2, 95, {{0, -29.13386f / 2}, {0, 29.13386f / 2}}},
        GearCase{"IL86",
                 "H",
                 2,
                 63.333332f,
                 {{0, -24.6063f}, {0, 24.6063f}, {58.66142f, -24.6063f}, {58.66142f, 24.6063f}}}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so "Dual Whl-10" becomes
        // "Dual_Whl_10". The unsigned char cast keeps isalnum defined for negative chars.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(BuiltInLibrary, FirstAircraftCarriesItsTableValues)
{
    const auto& lib = *library().lib;
    EXPECT_EQ(lib.gACGrossWeight[1], 50000.0f);
    EXPECT_EQ(lib.gACTirePressure[1], 180.0f);
}

TEST(BuiltInLibrary, PercentOnMainGearsHeldInSinglePrecision)
{
    const auto& b = library();
    const std::pair<const char*, float> cases[] = {{"IL86", 63.333332f},
                                                   {"A340-500 opt", 66.399994f},
                                                   {"A340-600 opt", 66.399994f},
                                                   {"A340-500 std", 65.8f},
                                                   {"A340-600 std", 65.6f},
                                                   {"A340-200 std", 78.0f}};
    // Each expected value is the exact float the library stores. A value rounded through a
    // different path would fail the comparison.
    for (const auto& [name, pct] : cases) {
        int i = b.indexOf(name);
        ASSERT_NE(i, 0) << name;
        EXPECT_EQ(b.lib->gACPctOnMain[i], pct) << name;
    }
    // The product of the single-precision 0.332 by 200, not the float nearest 66.4.
    EXPECT_NE(b.lib->gACPctOnMain[b.indexOf("A340-500 opt")], 66.4f);
}

TEST(BuiltInLibrary, EveryRecordHasDefaultsAndAWheelCountOfItsCode)
{
    const auto& lib = *library().lib;
    // A record's wheel count must match its gear code. SCOPED_TRACE names the aircraft on failure.
    const std::map<std::string, int> wheelsByCode = {{"A", 1}, {"B", 1}, {"D", 2}, {"E", 2},
                                                     {"F", 4}, {"H", 4}, {"K", 12}, {"M", 6},
                                                     {"N", 6}};
    const std::set<float> percents = {100, 95, 78, 65.8f, 66.399994f, 65.6f, 63.333332f};
    for (int i = 1; i <= 168; ++i) {
        SCOPED_TRACE(lib.gACName[i]);
        ASSERT_TRUE(wheelsByCode.count(lib.gACGearCode[i]));
        EXPECT_EQ(lib.gACWheelCount[i], wheelsByCode.at(lib.gACGearCode[i]));
        EXPECT_TRUE(percents.count(lib.gACPctOnMain[i]));
        // Code A is the only layout with a single main gear; all other codes have two.
        EXPECT_EQ(lib.gACMainGears[i], lib.gACGearCode[i] == "A" ? 1.0f : 2.0f);
        // Fields that the table leaves out carry defaults: alpha and the grid values are 0, and
        // coverages are 10000.
        EXPECT_EQ(lib.gACAlpha[i], 0.0);
        EXPECT_EQ(lib.gACCoverages[i], 10000.0);
        EXPECT_EQ(lib.gACGridNX[i], 0.0);
        EXPECT_EQ(lib.gACGridNY[i], 0.0);
        EXPECT_EQ(lib.gACGridXMin[i] + lib.gACGridXMax[i] + lib.gACGridYMin[i] +
                      lib.gACGridYMax[i],
                  0.0);
        EXPECT_GT(lib.gACGrossWeight[i], 0.0f);
        EXPECT_GT(lib.gACTirePressure[i], 0.0f);
    }
    // Index 0 stays an empty record with no wheels.
    EXPECT_EQ(lib.gACName[0], "");
    EXPECT_EQ(lib.gACWheelCount[0], 0);
}

TEST(BuiltInLibrary, AllNamesDistinctAndDc3TwiceWithDifferentData)
{
    const auto& b = library();
    std::set<std::string> names;
    for (int i = 1; i <= 168; ++i)
        names.insert(b.lib->gACName[i]);
    // The set has 168 members only if no name repeats. The two spellings at 90 and 123 stay
    // distinct, with different data.
    EXPECT_EQ(names.size(), 168u);
    const auto& lib = *b.lib;
    EXPECT_EQ(lib.gACName[90], "DC3");
    EXPECT_EQ(lib.gACName[123], "DC-3");
    EXPECT_EQ(lib.gACGrossWeight[90], 25198.836f);
    EXPECT_EQ(lib.gACGrossWeight[123], 26900.0f);
    EXPECT_EQ(lib.gACTirePressure[90], 44.9617f);
}

TEST(BuiltInLibrary, RecordsMoveWhole)
{
    // The copy keeps the shared library unchanged for the other tests. Index 175 lies past the
    // built-in aircraft.
    auto lib = std::make_unique<AircraftLibrary>(*library().lib);
    CopyAircraftRecord(*lib, 160, 175);
    const auto& L = *lib;
    EXPECT_EQ(L.gACName[175], "C-17A");
    EXPECT_EQ(L.gACGrossWeight[175], 585000.0f);
    EXPECT_EQ(L.gACMainGears[175], 2.0f);
    EXPECT_EQ(L.gACPctOnMain[175], 95.0f);
    EXPECT_EQ(L.gACWheelCount[175], 6);
    // Whole wheel arrays are compared, not only one wheel.
    EXPECT_EQ(L.gACWheelX[175], L.gACWheelX[160]);
    EXPECT_EQ(L.gACWheelY[175], L.gACWheelY[160]);
    EXPECT_EQ(L.gACTirePressure[175], 138.0f);
    EXPECT_EQ(L.gACCoverages[175], 10000.0);
    EXPECT_EQ(L.gACGearCode[175], "M");
}

// The number fields of record n, in the order of the record's declaration.
std::vector<double> numbersOf(const AircraftLibrary& L, size_t n)
{
    // Besides the scalar fields, takes one sample from each wheel array: X of wheel 1 and Y of
    // wheel 4.
    return {L.gACGrossWeight[n], L.gACMainGears[n], L.gACPctOnMain[n], double(L.gACWheelCount[n]),
            L.gACWheelX[n][1],   L.gACWheelY[n][4], L.gACTirePressure[n], L.gACAlpha[n],
            L.gACCoverages[n],   L.gACGridXMin[n],  L.gACGridXMax[n],  L.gACGridNX[n],
            L.gACGridYMin[n],    L.gACGridYMax[n],  L.gACGridNY[n],    L.gACGearFraction[n],
            L.gACSpacing1[n],    L.gACSpacing4[n]};
}

TEST(AircraftRecord, EveryFieldGoesToItsOwnArrayAndBack)
{
    // Each numeric field gets its own value from 1 to 18, so a field written to the wrong array
    // shows up as a misplaced number.
    AircraftRecord r{.name = "Test", .grossWeight = 1, .mainGears = 2, .pctOnMain = 3,
                     .wheelCount = 4, .tirePressure = 7, .alpha = 8, .coverages = 9,
                     .gridXMin = 10, .gridXMax = 11, .gridNX = 12, .gridYMin = 13, .gridYMax = 14,
                     .gridNY = 15, .gearCode = "Q", .gearFraction = 16, .spacing1 = 17,
                     .spacing4 = 18};
    r.x[1] = 5;
    r.y[4] = 6;
    const std::vector<double> numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    auto lib = std::make_unique<AircraftLibrary>();
    SetRecord(*lib, 5, r);
    EXPECT_EQ(lib->gACName[5], "Test");
    EXPECT_EQ(lib->gACGearCode[5], "Q");
    EXPECT_EQ(numbersOf(*lib, 5), numbers);
    // The records beside it are untouched.
    EXPECT_EQ(numbersOf(*lib, 4), std::vector<double>(numbers.size(), 0.0));
    EXPECT_EQ(numbersOf(*lib, 6), std::vector<double>(numbers.size(), 0.0));

    // Read back and written to another index, it is the same record.
    SetRecord(*lib, 9, RecordAt(*lib, 5));
    EXPECT_EQ(lib->gACName[9], "Test");
    EXPECT_EQ(lib->gACGearCode[9], "Q");
    EXPECT_EQ(numbersOf(*lib, 9), numbers);
    EXPECT_EQ(lib->gACWheelX[9], lib->gACWheelX[5]);
    EXPECT_EQ(lib->gACWheelY[9], lib->gACWheelY[5]);
}

TEST(BuiltInLibrary, FirstExternalAircraftLandsAt169)
{
    // One aircraft in English units. With the built-in part at 1-168, it takes index 169, the
    // external group's start.
    const std::string file = "Format1\r\n"
                             "English Units\r\n"
                             "My Gear\r\n"
                             "      100000\r\n"
                             "           2\r\n"
                             "      95.000\r\n"
                             "           1\r\n"
                             "       0.000       0.000\r\n"
                             "     200.000\r\n"
                             "       0.000       0.000           0\r\n"
                             "       0.000       0.000           0\r\n";
    Built b(&file);
    EXPECT_EQ(b.lib->gAircraftCount, 169);
    EXPECT_EQ(b.lib->gACName[169], "My Gear");
    EXPECT_EQ(b.lib->gGroupStart[7], 169);
    EXPECT_TRUE(b.box.shown.empty());
}

TEST(BuiltInLibrary, MissingExternalFileShowsOneBoxAndLeavesTheGroupEmpty)
{
    // The build still completes with 168 aircraft and warns once, naming the full path of the
    // missing file.
    Built b(nullptr);
    EXPECT_EQ(b.lib->gAircraftCount, 168);
    ASSERT_EQ(b.box.shown.size(), 1u);
    EXPECT_EQ(b.box.shown[0].title, "File Error");
    EXPECT_EQ(b.box.shown[0].lines,
              std::vector<std::string>{"Cannot find " + b.folder.file("AircraftLibrary.Ext") + "."});
    EXPECT_EQ(b.box.shown[0].icon, platform::MsgIcon::Warning);
}

} // namespace
