/*
 * Tests GenerateMeshDeck, which checks the job path and the divisions, writes the parameter file
 * (.rgd) and the deck (.ing) beside the job path, and reports failures through MeshErrorFlags and
 * the message box. DriverTest holds a Model, the flags and a scripted box and runs the driver
 * against a temp folder; results are compared with golden files, line counts or the folder's
 * content before and after. Failure cases use a file size limit, folders standing at the file
 * names, hard links and a failing disk to check that an earlier pair is left as it was or put
 * back, and that the box says where a copy is kept when it cannot be.
 */
#include "mesh_driver.h"
#include "failing_disk.h"
#include "file_size_limit.h"
#include "mesh_fixtures.h"

#include "test_doubles.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace modAutoMesh;
using meshtest::FileExists;
using meshtest::GearData;
using meshtest::JointOverlapGear;
using meshtest::MatchesGolden;
using meshtest::Model;
using meshtest::ReadFile;
using meshtest::SplitCrLf;
using meshtest::TempFolder;

namespace {

// Each test gets a fresh folder, start model, cleared flags and empty box.
class DriverTest : public ::testing::Test {
protected:
    bool run(const std::string& jobPath)
    {
        return GenerateMeshDeck(jobPath, model.pm, model.layers, model.gear, model.controls,
                                model.slab, model.ms, flags, box);
    }
    bool run() { return run(JobPath(folder.path())); }
    std::string rgd() const { return folder.file("korvelin.rgd"); }
    std::string ing() const { return folder.file("korvelin.ing"); }
    std::vector<std::string> shownLines() const { return box.allLines(); }

    TempFolder folder;
    Model model;
    MeshErrorFlags flags;
    platform::ScriptedMessageBox box;
};

// One wheel gives 1 + 16 parameter lines; the full start deck is 281 lines.
TEST_F(DriverTest, StartValuesWriteTheGoldenParameterFileAndDeck)
{
    ASSERT_TRUE(run());
    EXPECT_TRUE(box.shown.empty());
    EXPECT_FALSE(flags.gMeshFailed);
    EXPECT_FALSE(flags.gPathError);
    EXPECT_FALSE(flags.gDeckError);
    EXPECT_EQ(model.ms.gRgdPath, rgd());
    EXPECT_EQ(model.ms.gIngPath, ing());
    const std::string parameters = ReadFile(rgd());
    const std::string deck = ReadFile(ing());
    EXPECT_EQ(SplitCrLf(parameters).size(), 1u + 16u);
    EXPECT_EQ(SplitCrLf(deck).size(), 281u);
    EXPECT_TRUE(MatchesGolden(parameters, "rgd_start_values_swl50.rgd"));
    EXPECT_TRUE(MatchesGolden(deck, "deck_start_values_full_model.ing"));
}

TEST_F(DriverTest, HalfModelWithOverlayAndSixRowsMatchesItsGolden)
{
    // Settings are changed before prepare() so the preparation copies the six-row layers with the
    // overlay thickness.
    model = Model(GearData{{{0, -13}, {0, 13}}, 100000, 95, 2, 200});
    model.controls.ChkAllowSymmetry = true;
    model.controls.cmbMesh = "25";
    model.pm.Overlay = true;
    model.pm.NumberOfLayers = 6;
    model.layerSet.LayerThickness[0] = 6;
    model.prepare();
    ASSERT_TRUE(run());
    EXPECT_TRUE(model.slab.gHalfSymmetry);
    const std::string deck = ReadFile(ing());
    // Header 76 and slab parts 112 as in the half overlay variant of the writer tests, foundation
    // 102, trailer 7.
    EXPECT_EQ(SplitCrLf(deck).size(), 76u + 112u + 102u + 7u);
    EXPECT_TRUE(MatchesGolden(ReadFile(rgd()), "rgd_half_model_dual.rgd"));
    EXPECT_TRUE(MatchesGolden(deck, "deck_half_model_overlay_six_rows.ing"));
}

// The driver writes the parameter file and the header before refusing: four wheels give 4 + 16
// lines and the header alone 73 lines, ending with an empty line.
TEST_F(DriverTest, OverlapAcrossXOnlyWritesParametersAndHeaderThenRefuses)
{
    model = Model(JointOverlapGear());
    EXPECT_FALSE(run());
    EXPECT_TRUE(flags.gMeshFailed);
    EXPECT_FALSE(flags.gDeckError);
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines, std::vector<std::string>{std::string(kOverlapMessage)});
    EXPECT_EQ(box.shown[0].title, "");
    EXPECT_EQ(box.shown[0].buttons, platform::MsgButtons::OK);
    const std::string parameters = ReadFile(rgd());
    const std::string deck = ReadFile(ing());
    EXPECT_EQ(SplitCrLf(parameters).size(), 4u + 16u);
    EXPECT_EQ(SplitCrLf(deck).size(), 73u);
    EXPECT_EQ(SplitCrLf(deck).back(), "");
    EXPECT_TRUE(MatchesGolden(parameters, "rgd_fine_zone_over_longitudinal_joint.rgd"));
    EXPECT_TRUE(MatchesGolden(deck, "deck_fine_zone_over_longitudinal_joint_header_only.ing"));

    // A narrower gear on the next Create Mesh replaces both files whole.
    model = Model(GearData{{{-29, -22}, {-29, 22}, {29, -22}, {29, 22}}, 200000, 95, 2, 200});
    box.shown.clear();
    EXPECT_TRUE(run());
    EXPECT_FALSE(flags.gMeshFailed);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_EQ(SplitCrLf(ReadFile(ing())).size(), 281u);
}

TEST_F(DriverTest, JobPathOf68CharactersIsAcceptedAnd69Refused)
{
    const std::string base = folder.path() + "/";
    // The base must leave room for the filler letters.
    ASSERT_LT(base.size(), 60u);
    const std::string path68 = base + std::string(68 - base.size(), 'k');
    const std::string path69 = base + std::string(69 - base.size(), 'k');

    // The 69-character path is refused before anything is written, so the folder stays empty.
    EXPECT_FALSE(run(path69));
    EXPECT_TRUE(flags.gPathError);
    EXPECT_EQ(shownLines(), std::vector<std::string>{std::string(kPathTooLongMessage)});
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    box.shown.clear();
    EXPECT_TRUE(run(path68));
    EXPECT_FALSE(flags.gPathError);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(FileExists(path68 + ".rgd"));
    EXPECT_TRUE(FileExists(path68 + ".ing"));
    // Padding a 68-character path with four '#' reaches 72 characters.
    const std::string padded = PadJobPath(path68);
    EXPECT_EQ(padded.size(), 72u);
    EXPECT_EQ(padded.substr(68), "####");
}

// A dot and three letters at the end are replaced by ".rgd"; "job.da" has only two letters, so
// ".rgd" is added after it.
TEST(CheckMeshPath, FourCharacterExtensionIsReplacedForTheParameterFile)
{
    struct Row {
        const char* job;
        const char* rgd;
    };
    for (const Row& r : std::vector<Row>{{"/p/korvelin", "/p/korvelin.rgd"},
                                         {"/p/job.dat", "/p/job.rgd"},
                                         {"/p/job.da", "/p/job.da.rgd"},
                                         {".abc", ".rgd"},
                                         {"ab", "ab.rgd"}}) {
        MeshState ms;
        MeshErrorFlags flags;
        platform::ScriptedMessageBox box;
        std::string rgd = "unchanged";
        CheckMeshPath(r.job, rgd, ms, flags, box);
        EXPECT_EQ(rgd, r.rgd) << r.job;
        EXPECT_FALSE(flags.gPathError);
    }
    MeshState ms;
    MeshErrorFlags flags;
    platform::ScriptedMessageBox box;
    std::string rgd = "unchanged";
    // A 69-character path leaves rgd untouched but still records its length.
    CheckMeshPath(std::string(69, 'a'), rgd, ms, flags, box);
    EXPECT_EQ(rgd, "unchanged");
    EXPECT_EQ(ms.gJobBaseLength, 69);
}

// The deck name keeps the job's extension, while the parameter file replaces it.
TEST_F(DriverTest, ExtensionKeptInTheDeckName)
{
    ASSERT_TRUE(run(folder.file("job.dat")));
    EXPECT_TRUE(FileExists(folder.file("job.rgd")));
    EXPECT_TRUE(FileExists(folder.file("job.dat.ing")));
}

TEST_F(DriverTest, UnusableDivisionsAreRefusedBeforeAnythingIsWritten)
{
    // "0.4" rounds to 0 and "40000" exceeds 32766; each is refused with gDeckError set, not
    // gMeshFailed, before any file is written.
    for (const char* text : {"", "abc", "0", "0.4", "-5", "32767", "40000", "."}) {
        SCOPED_TRACE(text);
        box.shown.clear();
        model.controls.cmbMesh = text;
        EXPECT_FALSE(run());
        EXPECT_TRUE(flags.gDeckError);
        EXPECT_FALSE(flags.gMeshFailed);
        ASSERT_EQ(box.shown.size(), 1u);
        EXPECT_EQ(box.shown[0].lines,
                  (std::vector<std::string>{"\"" + std::string(text) +
                                                "\" is not a valid number of Slab Element Divisions.",
                                            "Enter a number of divisions from 1 to 32766.", "",
                                            "No mesh was created."}));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

TEST_F(DriverTest, FractionalDivisionsSizeElementsByTheNumberAndCountByTheNearestEven)
{
    struct Row {
        const char* text;
        const char* elementSize; // lines 2 and 3 of the parameter file
        const char* nodes;       // d + 1, bare, on the slab part lines
    };
    // Element size is 300 over the number: 300 / 25.5 = 11.76471 with d = 26 and 27 nodes; 300 /
    // 32766 = 0.009155832 with 32767 nodes.
    const std::vector<Row> rows = {
        {"25.5", " 11.76471 ", " 27 "}, // d = 26
        {"24.5", " 12.2449 ", " 25 "},  // d = 24
        {"30.0", " 10 ", " 31 "},
        {"32766", " 0.009155832 ", " 32767 "}, // the largest count the deck holds
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        model.controls.cmbMesh = r.text;
        ASSERT_TRUE(run());
        EXPECT_TRUE(box.shown.empty());
        const auto parameters = SplitCrLf(ReadFile(rgd()));
        EXPECT_EQ(parameters[1], r.elementSize);
        EXPECT_EQ(parameters[2], r.elementSize);
        const std::string deck = ReadFile(ing());
        const std::string slabLine = std::string("1 ") + r.nodes + "; 1 " + r.nodes + "; 1 2;";
        EXPECT_NE(deck.find(slabLine), std::string::npos) << slabLine;
    }
}

// What stands at a file's name: its content, or a folder.
struct Entry {
    bool folder = false;
    std::string bytes;
    bool operator==(const Entry&) const = default;
};

// Maps each name in the folder to its Entry, so two snapshots compare with ==.
std::map<std::string, Entry> folderContent(const std::string& path)
{
    std::map<std::string, Entry> entries;
    for (const auto& e : std::filesystem::directory_iterator(path))
        entries[e.path().filename().string()] =
            e.is_directory() ? Entry{true, {}} : Entry{false, ReadFile(e.path().string())};
    return entries;
}

TEST_F(DriverTest, APairThatCannotBeWrittenWholeLeavesTheEarlierPairAsItWas)
{
    struct Row {
        const char* name;
        std::map<std::string, Entry> earlier; // the folder before Create Mesh
        rlim_t limit;                          // bytes the file layer takes in one file, 0 for none
        const char* failed;                    // the file the box names
        int err;
    };
    // A 64-byte limit stops the parameter file; 2000 bytes let it through but stop the deck.
    const Entry oldRgd{false, "old parameters\r\n"}, oldIng{false, "old deck\r\n"}, folder_{true, {}};
    // The parameter file is a few hundred bytes, the deck some kilobytes.
    const std::vector<Row> rows = {
        {"parameter file beyond the limit", {{"korvelin.rgd", oldRgd}, {"korvelin.ing", oldIng}}, 64,
         "korvelin.rgd", EFBIG},
        {"deck beyond the limit", {{"korvelin.rgd", oldRgd}, {"korvelin.ing", oldIng}}, 2000,
         "korvelin.ing", EFBIG},
        {"deck beyond the limit, no earlier pair", {}, 2000, "korvelin.ing", EFBIG},
        {"parameter file is a folder", {{"korvelin.rgd", folder_}, {"korvelin.ing", oldIng}}, 0,
         "korvelin.rgd", EISDIR},
        // Both files are written; the second rename fails after the first.
        {"deck is a folder", {{"korvelin.rgd", oldRgd}, {"korvelin.ing", folder_}}, 0,
         "korvelin.ing", EISDIR},
        {"deck is a folder, no earlier parameter file", {{"korvelin.ing", folder_}}, 0,
         "korvelin.ing", EISDIR},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row starts from a folder holding only that row's earlier entries.
        std::filesystem::remove_all(rgd());
        std::filesystem::remove_all(ing());
        for (const auto& [name, entry] : r.earlier) {
            if (entry.folder)
                std::filesystem::create_directory(folder.file(name));
            else
                meshtest::WriteFile(folder.file(name), entry.bytes);
        }
        box.shown.clear();
        bool ok = true;
        // The limit object lives only in its block, so it is lifted before the checks and the next
        // row.
        if (r.limit != 0) {
            testsupport::FileSizeLimit limit(r.limit);
            ok = run();
        } else {
            ok = run();
        }
        EXPECT_FALSE(ok);
        EXPECT_TRUE(flags.gDeckError);
        EXPECT_EQ(shownLines(),
                  (std::vector<std::string>{"The file " + folder.file(r.failed) + " could not be written:",
                                            std::strerror(r.err), "", "No mesh was created."}));
        // The folder must equal the earlier snapshot exactly: old files unchanged, no new file
        // when there was no earlier pair, and no temporary file left.
        EXPECT_EQ(folderContent(folder.path()), r.earlier) << "no temporary file stays";
    }
}

// A pair whose files have second names is written in place, and a failure
// gives both names of both files their earlier bytes back.
TEST_F(DriverTest, APairWithSecondNamesIsWrittenInPlaceAndPutBackOnAFailure)
{
    meshtest::WriteFile(rgd(), "old parameters\r\n");
    meshtest::WriteFile(ing(), "old deck\r\n");
    // Hard links give each file a second name, so both names must show the same bytes after the
    // run.
    ASSERT_EQ(::link(rgd().c_str(), folder.file("saved.rgd").c_str()), 0);
    ASSERT_EQ(::link(ing().c_str(), folder.file("saved.ing").c_str()), 0);
    const std::map<std::string, Entry> earlier = folderContent(folder.path());
    {
        // The limit is lifted when the block ends, before the second run.
        testsupport::FileSizeLimit limit(2000); // the deck stops part-way
        EXPECT_FALSE(run());
    }
    EXPECT_EQ(shownLines(),
              (std::vector<std::string>{"The file " + ing() + " could not be written:",
                                        std::strerror(EFBIG), "", "No mesh was created."}));
    // Both names of both files hold their earlier bytes again.
    EXPECT_EQ(folderContent(folder.path()), earlier);

    box.shown.clear();
    ASSERT_TRUE(run());
    EXPECT_TRUE(box.shown.empty());
    // After a run that succeeds the second names hold the new bytes, so the files were written in
    // place; the folder still holds only four names.
    EXPECT_TRUE(MatchesGolden(ReadFile(folder.file("saved.rgd")), "rgd_start_values_swl50.rgd"));
    EXPECT_TRUE(MatchesGolden(ReadFile(folder.file("saved.ing")), "deck_start_values_full_model.ing"));
    EXPECT_EQ(folderContent(folder.path()).size(), 4u);
}

// A failing disk under one file of a pair written in place: that file cannot
// get its earlier bytes back, and the box says where they are kept.
TEST_F(DriverTest, AFileOfThePairThatCannotBePutBackIsNamedWithItsCopy)
{
    const std::string oldRgd = "old parameters\r\n", oldIng = "old deck\r\n";
    // The disk budget for the parameter file is exactly its new size, so its write succeeds and
    // putting the old bytes back runs out of room.
    const size_t newRgdSize = std::filesystem::file_size(
        std::filesystem::path(MESHDECK_GOLDEN_DIR) / "rgd_start_values_swl50.rgd");
    struct Row {
        const char* name;
        bool rgdFails;     // else the deck's disk fails part way
        size_t budget;     // bytes the failing file takes
        const char* failed; // the file the box names as failed
        int err;
    };
    // In the first row the deck's disk fails 10 bytes past the old deck's size; in the second the
    // deck name is a folder, so the deck fails with EISDIR after the parameter file is rewritten.
    for (const Row& r : {Row{"the deck", false, oldIng.size() + 10, "korvelin.ing", EIO},
                         Row{"the parameter file, the deck a folder", true, newRgdSize, "korvelin.ing",
                             EISDIR}}) {
        SCOPED_TRACE(r.name);
        TempFolder here;
        const std::string rgdPath = here.file("korvelin.rgd"), ingPath = here.file("korvelin.ing");
        meshtest::WriteFile(rgdPath, oldRgd);
        ASSERT_EQ(::link(rgdPath.c_str(), here.file("saved.rgd").c_str()), 0);
        if (r.rgdFails) {
            std::filesystem::create_directory(ingPath);
        } else {
            meshtest::WriteFile(ingPath, oldIng);
            ASSERT_EQ(::link(ingPath.c_str(), here.file("saved.ing").c_str()), 0);
        }
        const std::string failing = r.rgdFails ? rgdPath : ingPath;
        box.shown.clear();
        {
            testsupport::FailingDisk disk(failing, r.budget);
            EXPECT_FALSE(run(JobPath(here.path())));
        }
        // The copy of the earlier bytes is found by ".earlier." in its name; there must be exactly
        // one.
        std::vector<std::string> copies;
        for (const auto& e : std::filesystem::directory_iterator(here.path()))
            if (e.path().filename().string().find(".earlier.") != std::string::npos)
                copies.push_back(e.path().string());
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadFile(copies[0]), r.rgdFails ? oldRgd : oldIng);
        EXPECT_EQ(shownLines(),
                  (std::vector<std::string>{"The file " + here.file(r.failed) + " could not be written:",
                                            std::strerror(r.err), "", "No mesh was created.", "",
                                            "The earlier content of", failing, "is kept in",
                                            copies[0] + "."}));
        // When only the deck's disk fails, the parameter file gets its earlier bytes back.
        if (!r.rgdFails) {
            EXPECT_EQ(ReadFile(rgdPath), oldRgd) << "the parameter file is put back";
        }
    }
}

TEST_F(DriverTest, MoreThanTwentyWheelsAreRefused)
{
    // Wheels come in pairs 30 apart across, each pair 40 further along.
    GearData big;
    for (int i = 0; i < 21; ++i)
        big.wheels.push_back({(i / 2) * 40.0, (i % 2) * 30.0});
    model = Model(big);
    EXPECT_FALSE(run());
    EXPECT_TRUE(flags.gDeckError);
    EXPECT_EQ(shownLines(), (std::vector<std::string>{
                                "The gear has 21 wheels; a mesh can be created for 1 to 20 wheels.",
                                "", "No mesh was created."}));
    // The 21-wheel refusal comes before any file is written; dropping one wheel lets 20 through
    // with 20 + 16 lines.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));

    big.wheels.pop_back();
    model = Model(big);
    box.shown.clear();
    EXPECT_TRUE(run());
    EXPECT_EQ(SplitCrLf(ReadFile(rgd())).size(), 20u + 16u);
}

TEST_F(DriverTest, FlagsAreClearedAtTheStart)
{
    flags.gMeshFailed = true;
    flags.gPathError = true;
    flags.gDeckError = true;
    // The start model is a full model, so a run leaves gHalfSymmetry false even when it was set
    // before.
    model.slab.gHalfSymmetry = true;
    ASSERT_TRUE(run());
    EXPECT_FALSE(flags.gMeshFailed);
    EXPECT_FALSE(flags.gPathError);
    EXPECT_FALSE(flags.gDeckError);
    EXPECT_FALSE(model.slab.gHalfSymmetry);
}

TEST(PrepareCreateMesh, ScaleFactorsLoadCaseAndAllSevenSlots)
{
    PavementModel pm;
    pm.XDimension = 30;
    pm.YDimension = 18.75f;
    LayerSet ls;
    MeshLayers layers;
    // Scale factors are the dimensions over 25: 30 / 25 = 1.2 and 18.75 / 25 = 0.75; all seven
    // layer slots are copied, slot 0 with 12 and slot 6 with 0.
    PrepareCreateMesh(pm, ls, layers);
    EXPECT_TRUE(pm.InfiniteElement);
    EXPECT_FALSE(pm.InteriorLoad);
    EXPECT_EQ(pm.XScaleFactor, 1.2f);
    EXPECT_EQ(pm.YScaleFactor, 0.75f);
    EXPECT_EQ(layers.gLayerE, ls.LayerModulus);
    EXPECT_EQ(layers.gLayerPR, ls.LayerPoisson);
    EXPECT_EQ(layers.gLayerThick, ls.LayerThickness);
    EXPECT_EQ(layers.gLayerThick[0], 12.0f);
    EXPECT_EQ(layers.gLayerThick[6], 0.0f);
}

TEST(JobPath, JoinsWithOneSlash)
{
    EXPECT_EQ(JobPath("/opt/tavrol"), "/opt/tavrol/korvelin");
    // A trailing slash on the folder does not double the separator.
    EXPECT_EQ(JobPath("/opt/tavrol/"), "/opt/tavrol/korvelin");
}

} // namespace
