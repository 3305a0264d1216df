// Create Mesh and Run Analysis as the mesh tab runs them, on doubles of the
// message box, the mesh generator, the file test and the process start.
#include "mesh_commands.h"
#include "mesh_fixtures.h"

#include "other_user.h"
#include "test_doubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace modAutoMesh;
using meshtest::FileExists;
using meshtest::GearData;
using meshtest::JointOverlapGear;
using meshtest::Model;
using meshtest::TempFolder;

namespace {

// The state the mesh tab is given once both files are written, before the generator is called.
constexpr MeshCommandState kFilesWritten{false, true, true};
// The state shown after the files are written when the generator cannot be called.
constexpr MeshCommandState kGeneratorUnreachable{true, false, true};

// Runs CreateMesh on a temp folder with doubles for the message box and the generator; the
// callback records each command state in order.
class CreateMeshTest : public ::testing::Test {
protected:
    CreateMeshResult create(const std::string& jobPath)
    {
        return CreateMesh(jobPath, model.controls, model.pm, model.layerSet, model.gear, model.slab,
                          mesh, box, generator,
                          [this](const MeshCommandState& s) { shown.push_back(s); });
    }
    // The default job path lies inside the temp folder.
    CreateMeshResult create() { return create(JobPath(folder.path())); }
    std::vector<std::string> messages() const { return box.allLines(); }

    TempFolder folder;
    Model model;
    MeshData mesh;
    platform::ScriptedMessageBox box;
    platform::RecordingLibraryEntry generator;
    std::vector<MeshCommandState> shown;
};

// The generator's effect runs at the moment of the call, recording the states shown by then and
// whether both files exist, which proves they came before the call.
TEST_F(CreateMeshTest, WrittenFilesLockEditingBeforeTheGeneratorRuns)
{
    // Slot 0 gets a distinct thickness so the copy check below covers it.
    model.layerSet.LayerThickness[0] = 7; // the unused overlay slot goes along
    std::vector<MeshCommandState> shownAtCall;
    bool filesAtCall = false;
    generator.effect = [&](const std::string&) {
        shownAtCall = shown;
        filesAtCall = FileExists(folder.file("korvelin.rgd")) && FileExists(folder.file("korvelin.ing"));
    };
    EXPECT_EQ(create(), CreateMeshResult::GeneratorRan);
    EXPECT_TRUE(box.shown.empty());
    EXPECT_TRUE(filesAtCall);
    EXPECT_EQ(shownAtCall, std::vector<MeshCommandState>{kFilesWritten});
    EXPECT_EQ(shown, std::vector<MeshCommandState>{kFilesWritten});
    const std::string job = JobPath(folder.path());
    // The generator gets one argument: the job path padded with '#' to 72 characters.
    EXPECT_EQ(generator.arguments, std::vector<std::string>{job + std::string(72 - job.size(), '#')});
    EXPECT_EQ(mesh.layers.gLayerThick, model.layerSet.LayerThickness);
    EXPECT_TRUE(model.pm.InfiniteElement);
}

// After a failed call the states end with the unreachable state, and a second Create Mesh runs
// normally, showing only the written state.
TEST_F(CreateMeshTest, AnUnreachableGeneratorLetsCreateMeshBePressedAgain)
{
    generator.failWith = "libtolmec3.so: cannot open shared object file";
    EXPECT_EQ(create(), CreateMeshResult::GeneratorUnreachable);
    EXPECT_EQ(shown, (std::vector<MeshCommandState>{kFilesWritten, kGeneratorUnreachable}));
    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown[0].lines.at(0), "The mesh generator could not be called:");
    EXPECT_EQ(box.shown[0].lines.at(1), generator.failWith);
    EXPECT_EQ(box.shown[0].icon, platform::MsgIcon::Critical);

    generator.failWith.clear();
    shown.clear();
    EXPECT_EQ(create(), CreateMeshResult::GeneratorRan);
    EXPECT_EQ(shown, std::vector<MeshCommandState>{kFilesWritten});
    EXPECT_EQ(generator.arguments.size(), 1u);
}

// Each refusal shows its messages, changes no control state and calls no generator.
TEST_F(CreateMeshTest, RefusalsChangeNoControlAndCallNoGenerator)
{
    struct Row {
        const char* what;
        std::string jobPath;
        GearData gear;
        std::vector<std::string> messages;
    };
    const std::string folderPath = folder.path();
    const std::vector<Row> rows = {
        {"job path of 69 characters",
         folderPath + "/" + std::string(68 - folderPath.size(), 'j'),
         meshtest::Swl50(),
         {std::string(kPathTooLongMessage)}},
        {"fine zone overlapping the longitudinal joint",
         JobPath(folderPath),
         JointOverlapGear(),
         {std::string(kOverlapMessage), std::string(kSlabTooSmallMessage)}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh model per row, so the overlap gear does not carry into the next case.
        model = Model(r.gear);
        box.shown.clear();
        EXPECT_EQ(create(r.jobPath), CreateMeshResult::Refused);
        EXPECT_EQ(messages(), r.messages);
        EXPECT_TRUE(shown.empty());
        EXPECT_TRUE(generator.arguments.empty());
    }
}

// The program folder is shared as /tmp is (root's, 1777), and another user
// has made korvelin.rgd a link to a file of the one who presses Create Mesh.
TEST_F(CreateMeshTest, ALinkAnotherUserPlantedInASharedProgramFolderIsRefused)
{
    // Making a link owned by another user needs root; without it the test is skipped.
    if (!testsupport::CanChangeIds())
        GTEST_SKIP() << "needs root to make a link another user owns";
    // Mode 01777 lets every user create names in the folder while only owners may remove theirs.
    ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
    TempFolder home;
    home.write("thesis.txt", "thesis");
    const std::string rgd = folder.file("korvelin.rgd");
    ASSERT_TRUE(testsupport::LinkOf(testsupport::kUserB, testsupport::kGroupOfB, home.file("thesis.txt"), rgd));

    // Create Mesh refuses with "Permission denied" instead of writing through the link: the linked
    // file keeps its text, the link stays a link, no deck is written and no name is added in home.
    EXPECT_EQ(create(), CreateMeshResult::Refused);
    EXPECT_EQ(messages(), (std::vector<std::string>{"The file " + rgd + " could not be written:",
                                                    "Permission denied", "", "No mesh was created."}));
    EXPECT_TRUE(shown.empty()) << "no control changes";
    EXPECT_TRUE(generator.arguments.empty());
    EXPECT_EQ(home.read("thesis.txt"), "thesis");
    EXPECT_TRUE(std::filesystem::is_symlink(rgd));
    EXPECT_FALSE(FileExists(folder.file("korvelin.ing")));
    EXPECT_EQ(NamesIn(home.path()), std::vector<std::string>{"thesis.txt"});
}

// Doubles for the file probe, the event pump, the process starter and the message box; by default
// the wait never gives up.
struct AnalysisRig {
    platform::ScriptedFileProbe files;
    platform::HookedEventPump events;
    platform::RecordingProcessStarter processes;
    platform::ScriptedMessageBox box;
    RunAnalysisResult run(const std::function<bool()>& keepWaiting = [] { return true; })
    {
        return RunAnalysis("/program", files, events, processes, box, keepWaiting);
    }
};

TEST(RunAnalysis, WaitsForTheSolverDeckThenStartsTheSolver)
{
    // The probe reports the solver deck missing 0 or 3 times before it appears, so it is asked
    // missing + 1 times.
    for (int missing : {0, 3}) {
        SCOPED_TRACE(missing);
        AnalysisRig rig;
        rig.files.missingAnswers = missing;
        EXPECT_EQ(rig.run(), RunAnalysisResult::Started);
        EXPECT_EQ(rig.processes.started, std::vector<std::string>{"/program/Korvel"});
        EXPECT_EQ(rig.files.asked.size(), size_t(missing + 1));
        EXPECT_EQ(rig.files.asked.back(), "/program/korvelin");
        // A yield first, one per pass of the wait, one before the start.
        EXPECT_EQ(rig.events.calls, missing + 3);
        EXPECT_TRUE(rig.box.shown.empty());
    }
}

// The probe stays negative for 1000 answers, so the wait ends only when keepWaiting fails after
// five pump calls, and no solver starts.
TEST(RunAnalysis, StopsWhenTheWaitIsCalledOff)
{
    AnalysisRig rig;
    rig.files.missingAnswers = 1000;
    EXPECT_EQ(rig.run([&] { return rig.events.calls < 5; }), RunAnalysisResult::Stopped);
    EXPECT_TRUE(rig.processes.started.empty());
    EXPECT_EQ(rig.events.calls, 5);
}

// A start failure shows the solver path and the system message, and nothing else.
TEST(RunAnalysis, ASolverThatCannotStartIsReported)
{
    AnalysisRig rig;
    rig.processes.failWith = "No such file or directory";
    EXPECT_EQ(rig.run(), RunAnalysisResult::StartFailed);
    ASSERT_EQ(rig.box.shown.size(), 1u);
    EXPECT_EQ(rig.box.shown[0].lines,
              (std::vector<std::string>{"The solver /program/Korvel could not be started:",
                                        "No such file or directory"}));
}

} // namespace
