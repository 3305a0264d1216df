// The binding of the mesh generator library and the solver start, and the
// whole road through our stand-ins: Create Mesh, the generator's deck, Run
// Analysis, the solver's printout and, when built, the post-processor.
#include "pavement_rig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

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

// A mesh deck of two lines and a parameter file of one, as Create Mesh leaves them.
bool writeJobFiles(const std::string& job)
{
    QFile ing(QString::fromStdString(job + ".ing"));
    QFile rgd(QString::fromStdString(job + ".rgd"));
    if (!ing.open(QIODevice::WriteOnly) || !rgd.open(QIODevice::WriteOnly))
        return false;
    return ing.write("deck line 1\r\ndeck line 2\r\n") > 0 && rgd.write(" 1 \r\n") > 0;
}

} // namespace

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
    QTest::addColumn<QString>("firstThere"); // what lies at the library's place at first
    QTest::newRow("no library") << QString();
    QTest::newRow("a library without the entry") << QString(NO_ENTRY_LIBRARY_PATH);
}

void TestOutsideRoad::libraryThatCannotBeLoaded()
{
    QFETCH(QString, firstThere);
    QTemporaryDir dir;
    const QString place = dir.path() + "/libtolmec3.so";
    if (!firstThere.isEmpty())
        QVERIFY(QFile::copy(firstThere, place));
    platform::SharedLibraryEntry gen(place.toStdString(), std::string(modAutoMesh::kMeshGeneratorEntry));
    const std::string job = dir.path().toStdString() + "/korvelin";
    QVERIFY(writeJobFiles(job));
    platform::ScriptedMessageBox box;
    QVERIFY(!modAutoMesh::RunMeshGenerator(job, gen, box));
    QCOMPARE(box.shown.size(), size_t(1));
    QVERIFY(!box.shown[0].lines.at(1).empty()); // the loader's reason

    // Once the right library is in place the next call reaches its entry.
    QFile::remove(place);
    QVERIFY(QFile::copy(TOLMEC3_PATH, place));
    box.shown.clear();
    QVERIFY(modAutoMesh::RunMeshGenerator(job, gen, box));
    QVERIFY(box.shown.empty());
    QVERIFY(QFile::exists(QString::fromStdString(job)));
}

void TestOutsideRoad::entryGetsThePaddedPath()
{
    // The stand-in strips the padding and writes the deck next to the job files.
    QTemporaryDir dir;
    const std::string job = dir.path().toStdString() + "/korvelin";
    QVERIFY(writeJobFiles(job));

    platform::SharedLibraryEntry gen(TOLMEC3_PATH, std::string(modAutoMesh::kMeshGeneratorEntry));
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

void TestOutsideRoad::fileProbe()
{
    QTemporaryDir dir;
    platform::PosixFileProbe probe;
    const std::string path = dir.path().toStdString() + "/korvelin";
    QVERIFY(!probe.exists(path));
    QFile f(QString::fromStdString(path));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(probe.exists(path));
}

void TestOutsideRoad::processStarterRefusesMissingProgram()
{
    platform::QtProcessStarter starter;
    std::string error;
    QVERIFY(!starter.startDetached("/nonexistent/folder/Korvel", error));
    QVERIFY(!error.empty());
}

void TestOutsideRoad::wholeRoadThroughTheStandIns()
{
    PavementRig rig;
    const QString folder = rig.folder.path();
    platform::SharedLibraryEntry library(TOLMEC3_PATH, std::string(modAutoMesh::kMeshGeneratorEntry));
    rig.generator.effect = [&](const std::string& argument) {
        std::string error;
        QVERIFY2(library.call(argument, error), error.c_str());
    };
    rig.setGear({{0, -17}, {0, 17}, {55, -17}, {55, 17}}, 350000, 95, 2, 200);
    rig.tabs->TabEntered(2);
    rig.tabs->TabEntered(4);
    rig.tabs->cmdMesh_Click();
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages()[0].c_str());
    QVERIFY(QFile::exists(folder + "/korvelin"));

    rig.tabs->cmdAnalysis_Click();
    QCOMPARE(rig.processes.started,
             std::vector<std::string>{rig.folders.program + "/Korvel"});

    // The solver, run where Run Analysis would start it.
    QProcess korvel;
    korvel.setWorkingDirectory(folder);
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
    vestrin.write("1\n");
    vestrin.closeWriteChannel();
    QVERIFY(vestrin.waitForFinished(60000));
    QVERIFY2(vestrin.exitCode() == 0, vestrin.readAllStandardError().constData());
    QVERIFY(QFileInfo(folder + "/model_load.dat").size() > 0);
    QVERIFY(QFileInfo(folder + "/model_stress_1.dat").size() > 0);
#endif
}

QTEST_MAIN(TestOutsideRoad)
#include "test_outside_road.moc"
