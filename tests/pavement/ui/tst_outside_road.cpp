// The binding of the mesh generator library and the solver start, and the
// whole road through our stand-ins: Create Mesh, the generator's deck, Run
// Analysis, the solver's printout and, when built, the post-processor.
#include "pavement_rig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// Splits a file on '\n' and trims each line, which also drops the '\r' of CRLF ends. A file that
// can't be opened gives an empty vector.
std::vector<std::string> lines(const QString& path)
{
    QFile f(path);
    std::vector<std::string> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    for (const QByteArray& l : f.readAll().split('\n'))
        out.push_back(l.trimmed().toStdString());
    return out;
}

} // namespace

// A Qt Test class: each private slot runs as a test function, and libraryThatCannotBeLoaded_data
// supplies the rows for libraryThatCannotBeLoaded.
class TestOutsideRoad : public QObject {
    Q_OBJECT
private slots:
    void libraryThatCannotBeLoaded_data();
    void libraryThatCannotBeLoaded();
    void entryGetsThePaddedPath();
    void fileProbe();
    void processStarterRefusesMissingProgram();
    void wholeRoadThroughTheStandIns();
};

void TestOutsideRoad::libraryThatCannotBeLoaded_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("entry");
    QTest::newRow("no library") << "/nonexistent/libtolmec3.so" << "TOLMECMAIN";
    QTest::newRow("no entry") << TOLMEC3_PATH << "NOT_AN_ENTRY";
}

// Either way the call returns false and fills error. RunMeshGenerator then reports through exactly
// one message on the scripted box.
void TestOutsideRoad::libraryThatCannotBeLoaded()
{
    QFETCH(QString, library);
    QFETCH(QString, entry);
    outside::SharedLibraryMeshGenerator gen(library.toStdString(), entry.toStdString());
    std::string error;
    QVERIFY(!gen.call(std::string(72, '#'), error));
    QVERIFY(!error.empty());
    platform::ScriptedMessageBox box;
    modAutoMesh::RunMeshGenerator("/tmp/korvelin", gen, box);
    QCOMPARE(box.shown.size(), size_t(1));
}

// The job files are written with CRLF ends. The deck is expected to carry a header, then
// "PARAMETERS 1" for the one-value .rgd file, then "MESH DECK 2" for the two .ing lines, followed
// by those lines with '\r' trimmed.
void TestOutsideRoad::entryGetsThePaddedPath()
{
    // The stand-in strips the padding and writes the deck next to the job files.
    QTemporaryDir dir;
    const std::string job = dir.path().toStdString() + "/korvelin";
    QFile ing(QString::fromStdString(job + ".ing"));
    QVERIFY(ing.open(QIODevice::WriteOnly));
    ing.write("deck line 1\r\ndeck line 2\r\n");
    ing.close();
    QFile rgd(QString::fromStdString(job + ".rgd"));
    QVERIFY(rgd.open(QIODevice::WriteOnly));
    rgd.write(" 1 \r\n");
    rgd.close();

    outside::SharedLibraryMeshGenerator gen(TOLMEC3_PATH);
    platform::ScriptedMessageBox box;
    modAutoMesh::RunMeshGenerator(job, gen, box);
    QVERIFY(box.shown.empty());
    const std::vector<std::string> deck = lines(QString::fromStdString(job));
    QVERIFY(deck.size() >= 7);
    QCOMPARE(deck[0], std::string("KORVELIN STAND-IN SOLVER DECK"));
    QCOMPARE(deck[1], std::string("PARAMETERS 1"));
    QCOMPARE(deck[3], std::string("MESH DECK 2"));
    QCOMPARE(deck[4], std::string("deck line 1"));
    // Bound once; a second call uses the same entry.
    QVERIFY(QFile::remove(QString::fromStdString(job)));
    modAutoMesh::RunMeshGenerator(job, gen, box);
    QVERIFY(QFile::exists(QString::fromStdString(job)));
}

// Checks that PosixFileProbe reports the path as missing first, then present once an empty file is
// created there.
void TestOutsideRoad::fileProbe()
{
    QTemporaryDir dir;
    outside::PosixFileProbe probe;
    const std::string path = dir.path().toStdString() + "/korvelin";
    QVERIFY(!probe.exists(path));
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(probe.exists(path));
}

// Checks that QtProcessStarter returns false and fills the error text when the program path does
// not exist.
void TestOutsideRoad::processStarterRefusesMissingProgram()
{
    outside::QtProcessStarter starter;
    std::string error;
    QVERIFY(!starter.startDetached("/nonexistent/folder/Korvel", error));
    QVERIFY(!error.empty());
}

void TestOutsideRoad::wholeRoadThroughTheStandIns()
{
    PavementRig rig;
    const QString folder = rig.folder.path();
    outside::SharedLibraryMeshGenerator library(TOLMEC3_PATH);
    // The rig's generator records the call, and this effect also passes the argument to the real
    // library, so Create Mesh writes a real deck into the rig's folder.
    rig.generator.effect = [&](const std::string& argument) {
        std::string error;
        QVERIFY2(library.call(argument, error), error.c_str());
    };
    rig.setGear({{0, -17}, {0, 17}, {55, -17}, {55, 17}}, 350000, 95, 2, 200);
    // Tabs 2 and 4 are entered before Create Mesh, the order the mesh step is expected to follow.
    rig.tabs->TabEntered(2);
    rig.tabs->TabEntered(4);
    rig.tabs->cmdMesh_Click();
    // The failure text reads messages()[0] only when a message exists, so the check never indexes
    // an empty list.
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages()[0].c_str());
    QVERIFY(QFile::exists(folder + "/korvelin"));

    // Run Analysis only records the program it would start in the rig's processes. The real solver
    // is run by hand below.
    rig.tabs->cmdAnalysis_Click();
    QCOMPARE(rig.processes.started,
             std::vector<std::string>{rig.folders.program + "/Korvel"});

    // The solver, run where Run Analysis would start it.
    QProcess korvel;
    korvel.setWorkingDirectory(folder);
    // The solver runs in the job folder with no arguments and up to 60 seconds to finish. Its
    // printout must exceed 100 lines and hold the nodal load heading exactly once.
    korvel.start(KORVEL_PATH, {});
    QVERIFY(korvel.waitForFinished(60000));
    QCOMPARE(korvel.exitCode(), 0);
    const std::vector<std::string> printout = lines(folder + "/kvlhsp");
    QVERIFY(printout.size() > 100);
    QCOMPARE(std::count(printout.begin(), printout.end(), std::string("CONCENTRATED NODAL LOADS")), 1);

#ifdef VESTRIN_PATH
    QProcess vestrin;
    vestrin.setWorkingDirectory(folder);
    vestrin.start(VESTRIN_PATH, {});
    QVERIFY(vestrin.waitForStarted());
    // The post-processor takes "1" on standard input. Closing the write channel ends its input,
    // and its two output files must not be empty.
    vestrin.write("1\n");
    vestrin.closeWriteChannel();
    QVERIFY(vestrin.waitForFinished(60000));
    QVERIFY2(vestrin.exitCode() == 0, vestrin.readAllStandardError().constData());
    QVERIFY(QFileInfo(folder + "/model_load.dat").size() > 0);
    QVERIFY(QFileInfo(folder + "/model_stress_1.dat").size() > 0);
#endif
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestOutsideRoad)
#include "tst_outside_road.moc"
