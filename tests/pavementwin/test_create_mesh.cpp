// Create Mesh and Run Analysis with recording doubles of the mesh generator,
// the file test and the process start.
#include "pavement_rig.h"

#include "file_access.h"
#include "job_controls.h"
#include "mesh_driver.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>

#include <sys/stat.h>

// Registers the wheel list so it can serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<Wheel>)

namespace {

// Enters the tabs in the order a user would, without showing any widget, so Create Mesh works on a
// prepared footprint and sketch.
void prepareOnTabs(PavementRig& rig)
{
    rig.tabs->TabEntered(2); // footprint and sketch
    rig.tabs->TabEntered(4);
}

// Tests the path on the real file system, whichever probe the rig uses.
bool exists(const std::string& path) { return QFile::exists(QString::fromStdString(path)); }

// The state left when Create Mesh is refused: it stays pressable, Run Analysis stays disabled, the
// file name frame stays editable, the lock hook is never called and the generator is never called.
void verifyUnlocked(PavementRig& rig)
{
    QVERIFY(rig.tabs->cmdMesh->isEnabled());
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    QVERIFY(rig.tabs->fraFilNm->isEnabled());
    QCOMPARE(rig.locks, 0);
    QVERIFY(rig.generator.arguments.empty());
}

} // namespace

class TestCreateMesh : public QObject {
    Q_OBJECT
private slots:
    void createMeshWritesCallsAndLocks();
    void jobPathLength_data();
    void jobPathLength();
    void overlapAcrossXOnlyIsRefusedTwice();
    void halfModelFromTheGearAnalysis_data();
    void halfModelFromTheGearAnalysis();
    void refusedDivisionsLockNothing();
    void unreachableGeneratorIsReported();
    void runAnalysisWaitsForTheDeck_data();
    void runAnalysisWaitsForTheDeck();
    void secondPressWhileWaitingIsIgnored();
    void closingEndsTheWait();
    void solverThatCannotStartIsReported();
    void meshPairFollowsTheUmask_data();
    void meshPairFollowsTheUmask();
};

void TestCreateMesh::createMeshWritesCallsAndLocks()
{
    PavementRig rig;
    // The overlay box is unticked, so layer slot 0 is unused even with a thickness set.
    rig.tabs->ChkOverlay->setChecked(false);
    prepareOnTabs(rig);
    rig.layers.LayerThickness[0] = 7; // the overlay slot goes along unused
    // The generator is called last: both files complete, the controls locked
    // and Run Analysis enabled before it runs.
    struct AtCall {
        bool rgd = false, ing = false, meshEnabled = true, analysisEnabled = false;
        int locks = -1;
    } atCall;
    // The effect runs inside the generator call and takes a snapshot of the files and controls as
    // they are at that moment.
    rig.generator.effect = [&](const std::string&) {
        const std::string base = rig.folders.current + "/korvelin";
        atCall = {exists(base + ".rgd"), exists(base + ".ing"), rig.tabs->cmdMesh->isEnabled(),
                  rig.tabs->cmdAnalysis->isEnabled(), rig.locks};
    };
    rig.tabs->cmdMesh_Click();
    QVERIFY(atCall.rgd);
    QVERIFY(atCall.ing);
    QVERIFY(!atCall.meshEnabled);
    QVERIFY(atCall.analysisEnabled);
    QCOMPARE(atCall.locks, 1);

    QVERIFY2(rig.msg.shown.empty(), rig.messages().empty() ? "" : rig.messages()[0].c_str());
    const std::string job = rig.folders.current + "/korvelin";
    QVERIFY(exists(job + ".rgd"));
    QVERIFY(exists(job + ".ing"));
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    const std::string& arg = rig.generator.arguments[0];
    // The argument is the job path padded with '#' to 72 characters; for example, a 60-character
    // path gets 12 '#'.
    QCOMPARE(arg.size(), size_t(72));
    QCOMPARE(arg, job + std::string(72 - job.size(), '#'));

    // The mesh layer arrays are copied whole from the layer set, including the unused slot 0 with
    // its 7 and the empty slot 6.
    QCOMPARE(rig.mesh.layers.gLayerE, rig.layers.LayerModulus);
    QCOMPARE(rig.mesh.layers.gLayerPR, rig.layers.LayerPoisson);
    QCOMPARE(rig.mesh.layers.gLayerThick, rig.layers.LayerThickness);
    QCOMPARE(rig.mesh.layers.gLayerThick[0], 7.0f);
    QCOMPARE(rig.mesh.layers.gLayerThick[6], 0.0f);
    // Create Mesh sets infinite elements, an edge load and an X scale factor of 1.
    QVERIFY(rig.pm.InfiniteElement);
    QVERIFY(!rig.pm.InteriorLoad);
    QCOMPARE(rig.pm.XScaleFactor, 1.0f);

    QVERIFY(!rig.tabs->cmdMesh->isEnabled());
    QCOMPARE(rig.locks, 1);
    // The drive, folder and file name controls and their frame are all disabled by the lock.
    for (QWidget* w : {static_cast<QWidget*>(rig.tabs->Drive1), static_cast<QWidget*>(rig.tabs->Dir1),
                       static_cast<QWidget*>(rig.tabs->txtFilNm),
                       static_cast<QWidget*>(rig.tabs->fraFilNm)})
        QVERIFY(!w->isEnabled());
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
    // Run Analysis is marked with the colour (128, 255, 255) while it waits to be pressed.
    QCOMPARE(rig.tabs->cmdAnalysis->palette().color(QPalette::Button), QColor(128, 255, 255));
    // The pavement inputs stay usable.
    QVERIFY(rig.tabs->grdLayerProps->isEnabled());
    QVERIFY(rig.tabs->cmbDimx->isEnabled());
}

void TestCreateMesh::jobPathLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // With the limit at 68 characters, the job path plus four '#' is 72; 69 is refused.
    QTest::newRow("68 characters") << 68 << true;
    QTest::newRow("69 characters") << 69 << false;
}

void TestCreateMesh::jobPathLength()
{
    QFETCH(int, length);
    QFETCH(bool, accepted);
    QTemporaryDir base;
    const std::string root = base.path().toStdString() + "/";
    // The folder is made exactly length minus 9 characters long, the length of "/korvelin"; for
    // example, 68 gives a 59-character folder.
    const int folderLength = length - int(std::string("/korvelin").size());
    // The temporary root must be shorter than that folder, or the padding count below would be
    // negative.
    QVERIFY(int(root.size()) < folderLength);
    const std::string folder = root + std::string(size_t(folderLength) - root.size(), 'j');
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    PavementRig rig(folder);
    prepareOnTabs(rig);
    // The job path has exactly the length under test.
    QCOMPARE(int(rig.tabs->jobPath().size()), length);
    rig.tabs->cmdMesh_Click();
    if (accepted) {
        QVERIFY(rig.msg.shown.empty());
        QCOMPARE(rig.generator.arguments.size(), size_t(1));
        QCOMPARE(rig.generator.arguments[0], rig.tabs->jobPath() + "####");
        QVERIFY(!rig.tabs->cmdMesh->isEnabled());
    } else {
        // The too-long path is refused with one message, sets gPathError and writes no file into
        // the folder.
        QCOMPARE(rig.messages(), std::vector<std::string>{"Error - Path Name Too Long"});
        QVERIFY(rig.mesh.flags.gPathError);
        QVERIFY(QDir(QString::fromStdString(folder)).isEmpty());
        verifyUnlocked(rig);
    }
}

void TestCreateMesh::overlapAcrossXOnlyIsRefusedTwice()
{
    PavementRig rig;
    // The gear's wheels overlap a joint in X only, which Create Mesh refuses.
    rig.setGear(testgears::JointOverlapGear());
    prepareOnTabs(rig);
    rig.tabs->cmdMesh_Click();
    // Two messages appear in order: the overlap warning, then the slab y-dimension one.
    QCOMPARE(rig.messages(),
             (std::vector<std::string>{std::string(modAutoMesh::kOverlapMessage),
                                       "Slab Too Small - Increase y-Dimension."}));
    // Each message box has an empty title and only an OK button.
    for (const auto& b : rig.msg.shown) {
        QCOMPARE(b.title, std::string());
        QCOMPARE(b.buttons, platform::MsgButtons::OK);
    }
    // The refusal comes after the .rgd file was written, yet nothing is locked.
    QVERIFY(rig.mesh.flags.gMeshFailed);
    QVERIFY(exists(rig.folders.current + "/korvelin.rgd"));
    verifyUnlocked(rig);

    // A larger slab: the next Create Mesh writes the deck and goes on.
    rig.msg.shown.clear();
    // Re-entering tab 2, typing 50 and running the lost-focus handler commits the new x dimension.
    // Re-entering tab 4 then prepares the sketch again.
    rig.tabs->TabEntered(2);
    clearBox(rig.tabs->cmbDimx);
    typeInto(rig.tabs->cmbDimx, "50");
    rig.tabs->cmbDimx_LostFocus();
    rig.tabs->TabEntered(4);
    rig.tabs->cmdMesh_Click();
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages().front().c_str());
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    QVERIFY(!rig.tabs->cmdMesh->isEnabled());
}

void TestCreateMesh::halfModelFromTheGearAnalysis_data()
{
    QTest::addColumn<std::vector<Wheel>>("wheels");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("half");
    const std::vector<Wheel> dual{{0, -13}, {0, 13}};
    // A dual gear mirrored about Y = 0 gives a half model only with the symmetry box ticked. A
    // third wheel at X = 40 breaks the mirror, so ticking alone is not enough.
    QTest::newRow("symmetric dual, box ticked") << dual << true << true;
    QTest::newRow("symmetric dual, box not ticked") << dual << false << false;
    QTest::newRow("lopsided, box ticked")
        << std::vector<Wheel>{{0, -13}, {0, 13}, {40, 13}} << true << false;
}

// The mirror counts the gear analysis leaves in the gear decide the half model.
void TestCreateMesh::halfModelFromTheGearAnalysis()
{
    QFETCH(std::vector<Wheel>, wheels);
    QFETCH(bool, ticked);
    PavementRig rig;
    // The arguments are the gross weight, percent on the mains, number of mains and tyre pressure.
    rig.setGear(wheels, 100000, 95, 2, 200);
    prepareOnTabs(rig);
    // The allowSymmetry hook returns this flag, standing in for the symmetry checkbox.
    rig.symmetryChecked = ticked;
    rig.tabs->cmdMesh_Click();
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages().front().c_str());
    QTEST(rig.slab.gHalfSymmetry, "half");
}

void TestCreateMesh::refusedDivisionsLockNothing()
{
    PavementRig rig;
    prepareOnTabs(rig);
    // A non-numeric division count is refused by the mesh driver.
    rig.tabs->cmbMesh->setEditText("thirty");
    rig.tabs->cmdMesh_Click();
    QCOMPARE(rig.msg.shown.size(), size_t(1)); // the driver's own message
    QVERIFY(rig.mesh.flags.gDeckError);
    verifyUnlocked(rig);
}

void TestCreateMesh::unreachableGeneratorIsReported()
{
    PavementRig rig;
    prepareOnTabs(rig);
    // The recording generator fails with this text, which becomes the second line of the message.
    rig.generator.failWith = "libtolmec3.so: cannot open shared object file";
    rig.tabs->cmdMesh_Click();
    QCOMPARE(rig.msg.shown.size(), size_t(1));
    QCOMPARE(rig.msg.shown[0].lines.at(0), std::string("The mesh generator could not be called:"));
    QCOMPARE(rig.msg.shown[0].lines.at(1), rig.generator.failWith);
    // The failure is reported with a critical icon.
    QCOMPARE(rig.msg.shown[0].icon, platform::MsgIcon::Critical);
    // Create Mesh can be pressed again; the other locks stay.
    QVERIFY(rig.tabs->cmdMesh->isEnabled());
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    QCOMPARE(rig.locks, 1);
    QVERIFY(!rig.tabs->fraFilNm->isEnabled());

    // With the library in place the files are written again and the generator called.
    const std::string ing = rig.folders.current + "/korvelin.ing";
    // Removing the .ing file, which must exist from the first attempt, proves that the second
    // attempt writes it again.
    QVERIFY(QFile::remove(QString::fromStdString(ing)));
    rig.generator.failWith.clear();
    rig.msg.shown.clear();
    rig.tabs->cmdMesh_Click();
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages().front().c_str());
    QVERIFY(exists(ing));
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    QVERIFY(!rig.tabs->cmdMesh->isEnabled());
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
}

void TestCreateMesh::runAnalysisWaitsForTheDeck_data()
{
    QTest::addColumn<int>("missing");
    QTest::newRow("deck already there") << 0;
    QTest::newRow("deck after three passes") << 3;
}

void TestCreateMesh::runAnalysisWaitsForTheDeck()
{
    QFETCH(int, missing);
    PavementRig rig;
    prepareOnTabs(rig);
    rig.tabs->cmdMesh_Click();
    // The scripted probe answers missing this many times before the deck is found.
    rig.files.missingAnswers = missing;
    int startedAtPass = -1;
    // Notes the first pump pass that sees the solver already started; there must be none.
    rig.pump.onPass = [&](int) {
        if (startedAtPass < 0 && !rig.processes.started.empty())
            startedAtPass = rig.pump.calls;
    };
    rig.tabs->cmdAnalysis_Click();

    const std::string program = rig.folders.program;
    // The probe asks for the deck once more than it is missing, always under the program folder;
    // for example, 3 missing gives four probes.
    QCOMPARE(rig.files.asked,
             std::vector<std::string>(size_t(missing) + 1, program + "/korvelin"));
    // One pass before the wait, one per test, one before the start.
    QCOMPARE(rig.pump.calls, missing + 3);
    QCOMPARE(startedAtPass, -1); // the solver starts after the last pass
    QCOMPARE(rig.processes.started, std::vector<std::string>{program + "/Korvel"});
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    // Once the solver starts, Run Analysis loses its marking colour and goes back to the
    // application's button colour.
    QCOMPARE(rig.tabs->cmdAnalysis->palette().color(QPalette::Button),
             QApplication::palette().color(QPalette::Button));
    QCOMPARE(rig.exitHighlights, 1);
}

void TestCreateMesh::secondPressWhileWaitingIsIgnored()
{
    PavementRig rig;
    prepareOnTabs(rig);
    rig.tabs->cmdMesh_Click();
    rig.files.missingAnswers = 3;
    // On the third pass a second press enters the handler while the first is still waiting.
    // Exactly one solver start must result.
    rig.pump.onPass = [&](int call) {
        if (call == 3)
            rig.tabs->cmdAnalysis_Click();
    };
    rig.tabs->cmdAnalysis_Click();
    QCOMPARE(rig.processes.started.size(), size_t(1));
}

void TestCreateMesh::closingEndsTheWait()
{
    PavementRig rig;
    prepareOnTabs(rig);
    rig.tabs->cmdMesh_Click();
    // The deck is never found within the test, so only the cancel on pass 5 ends the wait.
    rig.files.missingAnswers = 1000000;
    rig.pump.onPass = [&](int call) {
        if (call == 5)
            rig.tabs->cancelAnalysisWait();
    };
    rig.tabs->cmdAnalysis_Click();
    // A cancelled wait starts nothing and leaves Run Analysis enabled.
    QVERIFY(rig.processes.started.empty());
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());

    // A later press waits again.
    rig.pump.onPass = nullptr;
    rig.files.missingAnswers = 0;
    rig.tabs->cmdAnalysis_Click();
    QCOMPARE(rig.processes.started.size(), size_t(1));
}

void TestCreateMesh::solverThatCannotStartIsReported()
{
    PavementRig rig;
    prepareOnTabs(rig);
    rig.tabs->cmdMesh_Click();
    // The recording starter fails with this text.
    rig.processes.failWith = "No such file or directory";
    rig.tabs->cmdAnalysis_Click();
    QCOMPARE(rig.msg.shown.size(), size_t(1));
    // The first message line names the full solver path.
    QCOMPARE(rig.msg.shown[0].lines.at(0),
             "The solver " + rig.folders.program + "/Korvel could not be started:");
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled()); // the user may press it again
    // A failed start highlights no exit.
    QCOMPARE(rig.exitHighlights, 0);
}

void TestCreateMesh::meshPairFollowsTheUmask_data()
{
    QTest::addColumn<int>("umask");
    QTest::addColumn<bool>("earlier"); // the pair is there already, of mode 0644
    QTest::addColumn<int>("mode");
    // New files get 0666 less the umask: 077 gives 0600 and 027 gives 0640. A pair already present
    // at 0644 keeps that mode.
    QTest::newRow("new under 077") << 077 << false << 0600;
    QTest::newRow("new under 027") << 027 << false << 0640;
    QTest::newRow("earlier 0644 under 077") << 077 << true << 0644;
}

void TestCreateMesh::meshPairFollowsTheUmask()
{
    QFETCH(int, umask);
    QFETCH(bool, earlier);
    PavementRig rig;
    ::removexattr(rig.folders.current.c_str(), testsupport::kDefaultAccessListAttribute);
    const std::string base = rig.folders.current + "/korvelin";
    if (earlier)
        for (const char* ext : {".ing", ".rgd"}) {
            QFile f(QString::fromStdString(base + ext));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.close();
            // The earlier pair is given mode 0644 explicitly, so the test does not depend on the
            // process umask.
            QVERIFY(::chmod((base + ext).c_str(), 0644) == 0);
        }
    prepareOnTabs(rig);
    {
        // The umask applies only inside this block, around the Create Mesh call.
        const testsupport::UmaskSetTo mask(static_cast<mode_t>(umask));
        rig.tabs->cmdMesh_Click();
    }
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    for (const char* ext : {".ing", ".rgd"}) {
        struct stat st {};
        QVERIFY(::stat((base + ext).c_str(), &st) == 0);
        // Both files must have content, whether new or rewritten.
        QVERIFY(st.st_size > 0);
        // Masking with 07777 keeps the permission and special bits and drops the file type bits
        // from st_mode.
        QTEST(int(st.st_mode & 07777), "mode");
    }
}

QTEST_MAIN(TestCreateMesh)
#include "test_create_mesh.moc"
