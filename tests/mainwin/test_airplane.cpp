// The "Airplane Selection" tab: list clicks with the save prompt, the gear
// plot's pixels, wheel editing, parameter prompts, library commands, closing.
#include "aircraft_lists.h"
#include "harness.h"
#include "click_label.h"
#include "frm_about.h"
#include <QLabel>
#include "pavement_tabs.h"
#include "picture_box.h"
#include "slab_placement.h"

#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QTabBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

using platform::MsgResult;

namespace {

// Group number and list entry of an aircraft by name.
struct Place {
    int group = 0;
    int entry = -1;
};

Place find(const TavrolProgram& p, const std::string& name)
{
    const AircraftLibrary& lib = p.lib;
    for (int16_t g = 1; g <= lib.gGroupCount; ++g) {
        const modGearEdit::GroupAircraft group = modGearEdit::AircraftOfGroup(lib, g);
        for (int i = group.first; i <= group.last; ++i)
            if (lib.gACName[size_t(i)] == name)
                return {g, i - group.first};
    }
    return {};
}

void selectAircraft(Harness& h, const std::string& name)
{
    const Place at = find(h.program, name);
    QVERIFY2(at.group > 0, name.c_str());
    h.window->lstACGroup->setCurrentRow(at.group - 1);
    h.window->lstLibFile->setCurrentRow(at.entry);
    QCOMPARE(h.program.gear.gAircraftName, name);
}

// The two-wheel gear of the geometry examples.
void loadTwoWheelGear(CurrentGear& g)
{
    g.gGrossWeight = 100000;
    g.gPctOnMain = 95;
    g.gMainGears = 2;
    g.gTirePressure = 200;
    g.gWheelCount = 2;
    g.gGearX[1] = 0;
    g.gGearY[1] = -13;
    g.gGearX[2] = 0;
    g.gGearY[2] = 13;
}

QColor pixelAt(const PictureBox* pic, double h, double v)
{
    QPointF p = pic->toPixel(h, v);
    return pic->image().pixelColor(int(p.x()), int(p.y()));
}

const QColor kBack(0xFF, 0xFF, 0xC0);

} // namespace

class TestAirplane : public QObject {
    Q_OBJECT
private slots:
    void startSelectsFirstAircraftWithoutPrompt();
    void plotFootprintOfATwoWheelGear();
    void plotPixels();
    void oneWheelGearHasOutlineAndNoCross();
    void emptyExternalGroupKeepsGearDrawn();
    void storedGridOfAnyCountIsDrawn();
    void changedGearPrompt_data();
    void changedGearPrompt();
    void groupClickYesKeepsListPosition();
    void answerIsCarriedOutThroughTheLists_data();
    void answerIsCarriedOutThroughTheLists();
    void yesSavesFirstThenReadsTheSavedGearBack();
    void wheelEditing();
    void removeWheel();
    void rightButtonCopiesPlot();
    void selectAndEditWheel();
    void gridPromptRedrawsOnlyWhenAccepted();
    void libraryAddSaveRemove();
    void closingAsksOnlyForChangedGear();
    void aboutBoxAndHelp();
    void createMeshFromTheMainWindow();
};

void TestAirplane::startSelectsFirstAircraftWithoutPrompt()
{
    Harness h;
    QVERIFY(h.msg.shown.empty());
    QCOMPARE(h.window->lstACGroup->count(), 7);
    QCOMPARE(h.window->lstACGroup->item(6)->text(), QStringLiteral("External Library"));
    QCOMPARE(h.window->lstACGroup->currentRow(), 0);
    QCOMPARE(h.window->lstLibFile->currentRow(), 0);
    QCOMPARE(h.window->lstLibFile->currentItem()->text(), QStringLiteral("SWL-50"));
    QCOMPARE(h.program.gear.gAircraftName, std::string("SWL-50"));
    QCOMPARE(h.program.gear.gUnitsText, std::string("English Units"));
    QCOMPARE(h.program.lib.gCurrentAircraft, int16_t(1));
    QCOMPARE(h.window->GrdParms->item(0, 1)->text(), QStringLiteral("50,000"));
    QCOMPARE(h.window->GrdParms->item(4, 1)->text(), QStringLiteral("180.0"));
    QVERIFY(h.events.calls > 0);
}

void TestAirplane::plotFootprintOfATwoWheelGear()
{
    CurrentGear g;
    loadTwoWheelGear(g);

    PavementModel pm;
    pm.PCARectangle = true;
    pavement::ComputeFootprint(pm, MeshGearInputFrom(g));
    QVERIFY(std::abs(pm.WhlWidth - 9.044) < 0.001);
    QVERIFY(std::abs(pm.WhlLength - 13.131) < 0.001);
    pm.PCARectangle = false;
    pavement::ComputeFootprint(pm, MeshGearInputFrom(g));
    QVERIFY(std::abs(pm.WhlWidth - 10.897) < 0.001);
    QCOMPARE(pm.WhlLength, pm.WhlWidth);
}

void TestAirplane::plotPixels()
{
    Harness h;
    frmGear& w = *h.window;
    loadTwoWheelGear(h.program.gear);
    h.program.gear.gGearX[1] = 40; // move the wheels off the centroid so the symbol stands on background
    h.program.gear.gGearX[2] = 40;
    h.program.gear.gWheelCount = 3;
    h.program.gear.gGearX[3] = -80;
    h.program.gear.gGearY[3] = 0;
    w.PlotGear();
    const PictureBox* pic = w.picGear;
    // Tires are black boxes.
    QCOMPARE(pixelAt(pic, -13, 40), QColor(Qt::black));
    QCOMPARE(pixelAt(pic, 13, 40), QColor(Qt::black));
    // Far from any wheel: background.
    QCOMPARE(pixelAt(pic, -40, -40), kBack);

    // Centre-of-gravity symbol at the centroid (Y 0, X 0): quadrants 0-90 and
    // 180-270 filled, 90-180 and 270-360 in the background colour.
    const double xcg = h.program.pm.Xcg, ycg = h.program.pm.Ycg;
    QCOMPARE(xcg, 0.0);
    QCOMPARE(ycg, 0.0);
    const double q = h.program.gear.gContactRadius / 3 / 2;
    QCOMPARE(pixelAt(pic, ycg + q, xcg + q), QColor(Qt::black));
    QCOMPARE(pixelAt(pic, ycg - q, xcg - q), QColor(Qt::black));
    QCOMPARE(pixelAt(pic, ycg - q, xcg + q), kBack);
    QCOMPARE(pixelAt(pic, ycg + q, xcg - q), kBack);

    // Footprint of the three wheels, set by the plot: 95 % of 100000 lbs on 2
    // main gears of 3 wheels at 200 psi, A = 79.167 sq in per tire. PCA
    // rectangle: L = sqrt(A / 0.5227) = 12.307, width 0.6 L, length 0.8712 L;
    // square: sqrt(A).
    const PavementModel& pm = h.program.pm;
    QVERIFY(std::abs(pm.WhlWidth - 7.384) < 0.001);
    QVERIFY(std::abs(pm.WhlLength - 10.722) < 0.001);
    w.OptSquare->click();
    QVERIFY(!pm.PCARectangle);
    QVERIFY(std::abs(pm.WhlWidth - 8.898) < 0.001);
    QVERIFY(std::abs(pm.WhlLength - 8.898) < 0.001);
    w.OptPCARectangle->click();
    QVERIFY(pm.PCARectangle);
    QVERIFY(std::abs(pm.WhlWidth - 7.384) < 0.001);

    // A selected wheel gets a white cross over its black tire.
    h.program.edit.StartWheelIndex = 3;
    w.PlotGear();
    QCOMPARE(pixelAt(pic, 0, -80), QColor(Qt::white));
    const double d = 0.3 * h.program.gear.gContactRadius;
    QCOMPARE(pixelAt(pic, d, -80 + d), QColor(Qt::black));
}

void TestAirplane::oneWheelGearHasOutlineAndNoCross()
{
    Harness h; // SWL-50: one wheel
    frmGear& w = *h.window;
    QCOMPARE(h.program.gear.gWheelCount, int16_t(1));
    h.program.edit.StartWheelIndex = 1;
    w.PlotGear();
    const PictureBox* pic = w.picGear;
    const double r = h.program.gear.gContactRadius;
    // The wheel sits on the centroid: the tire is black where the symbol's
    // background slices do not reach, and no white pixel is drawn.
    QCOMPARE(pixelAt(pic, 0.5 * r, 0.5 * r), QColor(Qt::black));
    bool anyWhite = false;
    for (int y = 0; y < pic->image().height(); ++y)
        for (int x = 0; x < pic->image().width(); ++x)
            anyWhite = anyWhite || pic->image().pixelColor(x, y) == QColor(Qt::white);
    QVERIFY(!anyWhite);
    // The outline circle is drawn in the background colour.
    QCOMPARE(pixelAt(pic, r / 3, 0), kBack);
}

void TestAirplane::emptyExternalGroupKeepsGearDrawn()
{
    Harness h;
    frmGear& w = *h.window;
    selectAircraft(h, "C-17A");
    const QImage before = w.picGear->image();
    w.lstACGroup->setCurrentRow(6);
    QCOMPARE(w.lstLibFile->count(), 0);
    QCOMPARE(h.program.edit.gLastAircraftListIndex, int16_t(-1));
    QCOMPARE(h.program.gear.gAircraftName, std::string("C-17A"));
    QCOMPARE(w.picGear->image(), before);
    QVERIFY(h.msg.shown.empty());

    // A gear prompt with no aircraft in the list still belongs to the gear
    // shown: its range, and the change test after it, use that gear's record.
    const int16_t shown = h.program.lib.gCurrentAircraft;
    w.GrdParms_Click(0); // cancelled
    QCOMPARE(h.input.asked.size(), size_t(1));
    QCOMPARE(platform::splitCrLf(h.input.asked[0].prompt)[1], std::string("this aircraft is 585,000 lbs."));
    QCOMPARE(h.program.lib.gCurrentAircraft, shown);
    w.lstACGroup->setCurrentRow(0);
    QVERIFY(h.msg.shown.empty());
    QCOMPARE(h.program.gear.gAircraftName, std::string("SWL-50"));
}

void TestAirplane::storedGridOfAnyCountIsDrawn()
{
    // A hand-edited record whose stored grid holds far more lines than a
    // plot can show: the plot still completes, with its grid drawn.
    Harness h(1024, 768,
              "Format1\r\nEnglish Units\r\nDense Grid\r\n100000\r\n2\r\n95.000\r\n1\r\n"
              "0.000 0.000\r\n200.000\r\n8.000 12.000 1000000000\r\n-12.000 -8.000 3\r\n");
    frmGear& w = *h.window;
    QCOMPARE(h.program.lib.gAircraftCount, int16_t(169));
    w.lstACGroup->setCurrentRow(6);
    QCOMPARE(h.program.gear.gAircraftName, std::string("Dense Grid"));
    QCOMPARE(h.program.gear.gGridNX, 1e9);
    // Beside the tire (about 12.8 in wide), inside the grid's box: covered
    // by the lines; mirrored across the tire, outside the box: background.
    QCOMPARE(pixelAt(w.picGear, -10, 10.3), QColor(Qt::black));
    QCOMPARE(pixelAt(w.picGear, 10, 10.3), kBack);
}

void TestAirplane::changedGearPrompt_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("groupClick");
    QTest::newRow("aircraft click, Cancel keeps the edit") << int(MsgResult::Cancel) << false;
    QTest::newRow("aircraft click, No drops the edit") << int(MsgResult::No) << false;
    QTest::newRow("group click, Cancel keeps the edit") << int(MsgResult::Cancel) << true;
    QTest::newRow("group click, No drops the edit") << int(MsgResult::No) << true;
}

void TestAirplane::changedGearPrompt()
{
    QFETCH(int, answer);
    QFETCH(bool, groupClick);
    Harness h;
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    const int entry = w.lstLibFile->currentRow();
    h.program.gear.gTirePressure = 150;

    h.msg.script = {MsgResult(answer)};
    if (groupClick)
        w.lstACGroup->setCurrentRow(1);
    else
        w.lstLibFile->setCurrentRow(entry + 1);

    QCOMPARE(h.msg.shown.size(), size_t(1));
    QCOMPARE(h.msg.shown[0].title, std::string("Save Current Data?"));
    QCOMPARE(h.msg.shown[0].lines, (std::vector<std::string>{"Data for the current gear has changed.", "",
                                                           "Do you want to save the new data?"}));
    QCOMPARE(h.msg.shown[0].buttons, platform::MsgButtons::YesNoCancel);
    QCOMPARE(h.program.edit.gListClickState, modGearEdit::ListClickState::Check);
    if (MsgResult(answer) == MsgResult::Cancel) {
        QCOMPARE(w.lstACGroup->currentRow(), 0);
        QCOMPARE(w.lstLibFile->currentRow(), entry);
        QCOMPARE(h.program.gear.gAircraftName, std::string("Dual Whl-100"));
        QCOMPARE(h.program.gear.gTirePressure, 150.0);
    } else if (groupClick) {
        // The new group's aircraft at the list position selected before the click.
        QCOMPARE(w.lstACGroup->currentRow(), 1);
        QCOMPARE(w.lstLibFile->currentRow(), entry);
        QCOMPARE(h.program.lib.gCurrentAircraft, int16_t(h.program.lib.gGroupStart[2] + entry));
    } else {
        QCOMPARE(w.lstLibFile->currentRow(), entry + 1);
        QCOMPARE(h.program.gear.gAircraftName, std::string("Dual Whl-150"));
        QCOMPARE(h.program.gear.gTirePressure, 160.0);
    }
    // After Cancel the edit is still there and the next click asks again;
    // otherwise nothing is left to save.
    h.msg.script = {MsgResult::Cancel};
    w.lstLibFile->setCurrentRow(0);
    QCOMPARE(h.msg.shown.size(), size_t(MsgResult(answer) == MsgResult::Cancel ? 2 : 1));
}

void TestAirplane::groupClickYesKeepsListPosition()
{
    // Yes on a built-in aircraft offers the external library; the name prompt
    // is cancelled, so nothing is saved and the clicked group is shown.
    Harness h;
    frmGear& w = *h.window;
    const AircraftLibrary& lib = h.program.lib;
    const int militarySize = lib.gGroupStart[7] - lib.gGroupStart[6];
    w.lstACGroup->setCurrentRow(2); // Boeing, longer than Military
    w.lstLibFile->setCurrentRow(militarySize + 3);
    h.program.gear.gGearX[1] += 1;
    h.msg.script = {MsgResult::Yes, MsgResult::Yes};
    w.lstACGroup->setCurrentRow(5);
    QCOMPARE(h.msg.shown.size(), size_t(2));
    QCOMPARE(h.msg.shown[1].title, std::string("Saving Current Data"));
    QCOMPARE(h.input.asked.size(), size_t(1));
    QCOMPARE(w.lstACGroup->currentRow(), 5);
    // The list position was beyond the new group: its last aircraft is loaded.
    QCOMPARE(w.lstLibFile->currentRow(), militarySize - 1);
    QCOMPARE(h.program.lib.gCurrentAircraft, int16_t(lib.gGroupStart[7] - 1));
    QCOMPARE(h.program.lib.gAircraftCount, int16_t(168));
}

// The gear edits that make the change check ask.
enum class GearEdit { GrossWeight, TirePressure, FirstWheelX, MainGears };

// The fields the change check compares, of the gear and of record n.
static std::vector<double> gearFields(const CurrentGear& g)
{
    return {double(g.gWheelCount), g.gGrossWeight, g.gMainGears, g.gPctOnMain,
            g.gTirePressure,       g.gGearX[1],    g.gGearY[1]};
}
static std::vector<double> recordFields(const AircraftLibrary& lib, int n)
{
    const size_t i = size_t(n);
    return {double(lib.gACWheelCount[i]), lib.gACGrossWeight[i], lib.gACMainGears[i],
            lib.gACPctOnMain[i],          lib.gACTirePressure[i], lib.gACWheelX[i][1],
            lib.gACWheelY[i][1]};
}

void TestAirplane::answerIsCarriedOutThroughTheLists_data()
{
    QTest::addColumn<int>("fromGroup");
    QTest::addColumn<int>("fromAircraft");
    QTest::addColumn<int>("edit");
    QTest::addColumn<bool>("groupClick");
    QTest::addColumn<int>("clicked"); // entry of the list clicked
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("groupRow");    // selections in the end
    QTest::addColumn<int>("aircraftRow");
    QTest::addColumn<int>("current");     // library index loaded in the end
    QTest::addColumn<bool>("editKept");
    const int cancel = int(MsgResult::Cancel), no = int(MsgResult::No);
    const int gross = int(GearEdit::GrossWeight), tire = int(GearEdit::TirePressure),
              wheel = int(GearEdit::FirstWheelX), mains = int(GearEdit::MainGears);
    QTest::newRow("Cancel on a group click reselects the previous group")
        << 0 << 3 << gross << true << 2 << cancel << 0 << 3 << 4 << true;
    QTest::newRow("Cancel on an aircraft click reselects the previous aircraft")
        << 1 << 4 << tire << false << 9 << cancel << 1 << 4 << 27 + 4 << true;
    QTest::newRow("No on an aircraft click loads the clicked aircraft")
        << 1 << 0 << wheel << false << 5 << no << 1 << 5 << 32 << false;
    QTest::newRow("No on the first entry loads it")
        << 1 << 3 << wheel << false << 0 << no << 1 << 0 << 27 << false;
    QTest::newRow("No on a group click at the same position")
        << 0 << 3 << mains << true << 2 << no << 2 << 3 << 59 + 3 << false;
    QTest::newRow("No on a group click from the first entry")
        << 2 << 0 << mains << true << 0 << no << 0 << 0 << 1 << false;
    QTest::newRow("No on a shorter group takes its last aircraft")
        << 1 << 30 << mains << true << 5 << no << 5 << 9 << 168 << false;
    QTest::newRow("No on a group whose last entry fits exactly")
        << 1 << 9 << mains << true << 5 << no << 5 << 9 << 168 << false;
    // The previous aircraft stays current, read back from its record.
    QTest::newRow("No on the empty group leaves nothing selected")
        << 0 << 2 << gross << true << 6 << no << 6 << -1 << 3 << false;
}

void TestAirplane::answerIsCarriedOutThroughTheLists()
{
    QFETCH(int, fromGroup);
    QFETCH(int, fromAircraft);
    QFETCH(int, edit);
    QFETCH(bool, groupClick);
    QFETCH(int, clicked);
    QFETCH(int, answer);
    QFETCH(int, groupRow);
    QFETCH(int, aircraftRow);
    QFETCH(int, current);
    QFETCH(bool, editKept);
    Harness h;
    frmGear& w = *h.window;
    const AircraftLibrary& lib = h.program.lib;
    CurrentGear& g = h.program.gear;
    w.lstACGroup->setCurrentRow(fromGroup);
    w.lstLibFile->setCurrentRow(fromAircraft);
    const int from = lib.gCurrentAircraft;
    QCOMPARE(from, lib.gGroupStart[size_t(fromGroup + 1)] + fromAircraft);
    const std::vector<double> fromRecord = recordFields(lib, from);
    QCOMPARE(gearFields(g), fromRecord);
    switch (GearEdit(edit)) {
    case GearEdit::GrossWeight: g.gGrossWeight = 12345; break;
    case GearEdit::TirePressure: g.gTirePressure = 99; break;
    case GearEdit::FirstWheelX: g.gGearX[1] = 5; break;
    case GearEdit::MainGears: g.gMainGears = 4; break;
    }
    const CurrentGear edited = g;

    h.msg.script = {MsgResult(answer)};
    if (groupClick)
        w.lstACGroup->setCurrentRow(clicked);
    else
        w.lstLibFile->setCurrentRow(clicked);

    QCOMPARE(h.msg.shown.size(), size_t(1));
    QCOMPARE(h.msg.shown[0].title, std::string("Save Current Data?"));
    QCOMPARE(h.program.edit.gListClickState, modGearEdit::ListClickState::Check);
    QCOMPARE(w.lstACGroup->currentRow(), groupRow);
    QCOMPARE(w.lstLibFile->currentRow(), aircraftRow);
    QCOMPARE(int(lib.gCurrentAircraft), current);
    if (editKept) {
        QCOMPARE(g.gGrossWeight, edited.gGrossWeight);
        QCOMPARE(g.gTirePressure, edited.gTirePressure);
    } else {
        // The gear is the record's, and the record kept its data.
        QCOMPARE(gearFields(g), recordFields(lib, current));
        QCOMPARE(g.gAircraftName, lib.gACName[size_t(current)]);
        QCOMPARE(recordFields(lib, from), fromRecord);
        QVERIFY(gearFields(edited) != fromRecord);
    }
}

void TestAirplane::yesSavesFirstThenReadsTheSavedGearBack()
{
    // One external aircraft, the current one, with an unsaved edit.
    Harness h(1024, 768,
              "Format1\r\nEnglish Units\r\nMine\r\n100000\r\n2\r\n95.000\r\n1\r\n"
              "0.000 0.000\r\n200.000\r\n0.000 0.000 0\r\n0.000 0.000 0\r\n");
    frmGear& w = *h.window;
    const AircraftLibrary& lib = h.program.lib;
    w.lstACGroup->setCurrentRow(6);
    QCOMPARE(h.program.gear.gAircraftName, std::string("Mine"));
    h.program.gear.gGrossWeight = 22222;

    // Save the changed data, and yes, replace the external aircraft's data.
    h.msg.script = {MsgResult::Yes, MsgResult::Yes};
    w.lstACGroup->setCurrentRow(0);
    QCOMPARE(h.msg.shown.size(), size_t(2));
    QCOMPARE(h.msg.shown[1].title, std::string("Saving Current Data"));
    QCOMPARE(lib.gACGrossWeight[169], 22222.0f);
    QVERIFY(h.externalFile().find("       22222\r\n") != std::string::npos);
    QCOMPARE(lib.gCurrentAircraft, int16_t(1));
    QCOMPARE(h.program.gear.gAircraftName, std::string("SWL-50"));
    QCOMPARE(w.lstACGroup->currentRow(), 0);
    QCOMPARE(w.lstLibFile->currentRow(), 0);
}

void TestAirplane::wheelEditing()
{
    Harness h;
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    CurrentGear& g = h.program.gear;

    // Add with no movement: the press position cut down to whole inches.
    w.cmdAddWheel->click();
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::Add);
    w.picGear_MouseDown(1, 10.7f, -3.2f);
    QVERIFY(h.program.edit.gRubberBand.on);
    w.picGear_MouseUp(1, 10.7f, -3.2f);
    QCOMPARE(g.gWheelCount, int16_t(3));
    QCOMPARE(g.gGearY[3], 10.0);
    QCOMPARE(g.gGearX[3], -4.0);
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::None);
    QCOMPARE(h.program.edit.gPrevWheelEditMode, modGearEdit::WheelEditMode::None);

    // Add with movement: halves go to the even neighbour.
    w.cmdAddWheel->click();
    w.picGear_MouseDown(1, 0, 0);
    w.picGear_MouseMove(1, 10.5f, 20.0f);
    w.picGear_MouseUp(1, 10.5f, 20.0f);
    QCOMPARE(g.gGearY[4], 10.0);
    w.cmdAddWheel->click();
    w.picGear_MouseDown(1, 0, 0);
    w.picGear_MouseMove(1, 11.5f, 20.0f);
    w.picGear_MouseUp(1, 11.5f, 20.0f);
    QCOMPARE(g.gGearY[5], 12.0);

    // The pointer read-out shows whole inches with one decimal.
    w.picGear_MouseMove(0, -7.6f, 12.4f);
    QCOMPARE(w.lblXcoord->text(), QStringLiteral("  X = 12.0 in"));
    QCOMPARE(w.lblYcoord->text(), QStringLiteral("  Y = -8.0 in"));

    // Move: of two equally near wheels the lower number moves.
    g.gWheelCount = 2;
    g.gGearX[1] = 0;
    g.gGearY[1] = -10;
    g.gGearX[2] = 0;
    g.gGearY[2] = 10;
    w.cmdMoveWheel->click();
    w.picGear_MouseDown(1, 0, 0);
    QCOMPARE(h.program.edit.gPickedWheel, int16_t(1));
    w.picGear_MouseMove(1, -30.2f, 5.0f);
    w.picGear_MouseUp(1, -30.2f, 5.0f);
    QCOMPARE(g.gGearY[1], -30.0);
    QCOMPARE(g.gGearX[1], 5.0);
    QCOMPARE(g.gGearY[2], 10.0);
    QVERIFY(!h.program.edit.gRubberBand.on);
    // A release without a drag changes nothing.
    w.picGear_MouseUp(1, 0, 0);
    QCOMPARE(g.gWheelCount, int16_t(2));
}

void TestAirplane::removeWheel()
{
    Harness h;
    frmGear& w = *h.window;
    CurrentGear& g = h.program.gear;
    g.gWheelCount = 4;
    for (int i = 1; i <= 4; ++i) {
        g.gGearX[size_t(i)] = 0;
        g.gGearY[size_t(i)] = 20.0 * i;
    }
    w.cmdRemoveWheel->click();
    w.picGear_MouseDown(1, 41, 0); // nearest: wheel 2
    QCOMPARE(g.gWheelCount, int16_t(3));
    QCOMPARE(g.gGearY[1], 20.0);
    QCOMPARE(g.gGearY[2], 60.0);
    QCOMPARE(g.gGearY[3], 80.0);
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::None);

    g.gWheelCount = 1;
    w.cmdRemoveWheel->click();
    QCOMPARE(h.msg.shown.size(), size_t(1));
    QCOMPARE(h.msg.shown[0].title, std::string("Removing a Wheel"));
    QCOMPARE(h.msg.shown[0].lines,
             (std::vector<std::string>{"The gear has only one wheel.", "The wheel cannot be removed."}));
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::None);
}

void TestAirplane::rightButtonCopiesPlot()
{
    Harness h;
    frmGear& w = *h.window;
    w.cmdAddWheel->click();
    const int16_t wheels = h.program.gear.gWheelCount;
    w.picGear_MouseDown(2, 5, 5);
    w.picGear_MouseUp(2, 5, 5);
    QCOMPARE(h.program.gear.gWheelCount, wheels);
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::Add);
    QCOMPARE(QGuiApplication::clipboard()->image(), w.picGear->image());
}

void TestAirplane::selectAndEditWheel()
{
    Harness h;
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    // Clicking a label before a pick does nothing.
    w.lblXSelected_Click();
    QVERIFY(h.input.asked.empty());

    w.cmdSelectWheel->click();
    QCOMPARE(w.cmdSelectWheel->text(), QStringLiteral("Dese&lect"));
    const CurrentGear& g = h.program.gear;
    w.picGear_MouseDown(1, float(g.gGearY[2]), float(g.gGearX[2]));
    QCOMPARE(h.program.edit.StartWheelIndex, int16_t(2));
    QCOMPARE(w.lblXSelected->text(), QStringLiteral("X Sel. = 0.00in"));
    QCOMPARE(w.lblYSelected->text(), QStringLiteral("Y Sel. = 11.50in"));
    QCOMPARE(h.program.edit.gPrevWheelEditMode, modGearEdit::WheelEditMode::Select);

    h.input.script = {"7.25"};
    w.lblXSelected_Click();
    QCOMPARE(g.gGearX[2], 7.25);
    QCOMPARE(w.lblXSelected->text(), QString());
    QCOMPARE(w.cmdSelectWheel->text(), QStringLiteral("Se&lect"));
    QCOMPARE(h.program.edit.StartWheelIndex, int16_t(0));
    QCOMPARE(h.program.edit.gPrevWheelEditMode, modGearEdit::WheelEditMode::None);
    w.lblYSelected_Click();
    QCOMPARE(h.input.asked.size(), size_t(1));
}

void TestAirplane::gridPromptRedrawsOnlyWhenAccepted()
{
    Harness h;
    frmGear& w = *h.window;
    w.GrdParms_Click(3); // the wheel row opens nothing
    QVERIFY(h.input.asked.empty());

    h.program.edit.StartWheelIndex = 1;
    h.input.script = {"4"}; // below the main gear range's... accepted: 1 to 16
    w.GrdParms_Click(2);
    QCOMPARE(h.program.gear.gMainGears, 4.0);
    QCOMPARE(h.program.edit.StartWheelIndex, int16_t(0));
    QCOMPARE(w.GrdParms->item(2, 1)->text(), QStringLiteral("4"));

    const QImage before = w.picGear->image();
    h.input.script = {"49"};
    w.GrdParms_Click(4);
    QCOMPARE(h.program.gear.gTirePressure, 180.0);
    QCOMPARE(w.picGear->image(), before);
    QCOMPARE(h.msg.shown.back().lines.back(), std::string("The old value has been retained."));
}

void TestAirplane::libraryAddSaveRemove()
{
    Harness h;
    frmGear& w = *h.window;
    AircraftLibrary& lib = h.program.lib;

    // Add with an empty external group: index 169, shown and selected.
    h.input.script = {"B777"};
    w.cmdAddACtoLibrary->click();
    QCOMPARE(h.input.asked[0].title, std::string("Adding an Aircraft"));
    QCOMPARE(lib.gAircraftCount, int16_t(169));
    QCOMPARE(w.lstACGroup->currentRow(), 6);
    QCOMPARE(w.lstLibFile->count(), 1);
    QCOMPARE(w.lstLibFile->currentItem()->text(), QStringLiteral("B777"));
    QCOMPARE(h.program.lib.gCurrentAircraft, int16_t(169));
    QVERIFY(h.externalFile().find("\r\nB777\r\n") != std::string::npos);

    h.input.script = {"A330"};
    w.cmdAddACtoLibrary->click();
    QCOMPARE(lib.gACName[169], std::string("A330"));
    QCOMPARE(lib.gACName[170], std::string("B777"));
    QCOMPARE(w.lstLibFile->currentItem()->text(), QStringLiteral("A330"));

    h.input.script = {"a330"};
    w.cmdAddACtoLibrary->click();
    QCOMPARE(lib.gAircraftCount, int16_t(170));
    QCOMPARE(h.msg.shown.back().title, std::string("Inserting Current Aircraft"));
    QCOMPARE(h.msg.shown.back().lines[0], std::string("Name a330 already exists."));

    // Save on an external aircraft: only its record and the file change.
    h.program.gear.gTirePressure = 222;
    h.msg.script = {MsgResult::Yes};
    w.cmdSaveACinLibrary->click();
    QCOMPARE(h.msg.shown.back().title, std::string("Saving Current Data"));
    QCOMPARE(h.msg.shown.back().lines[0], std::string("The current data for A330"));
    QCOMPARE(lib.gACTirePressure[169], 222.0f);
    const size_t boxes = h.msg.shown.size();
    w.lstLibFile->setCurrentRow(1);
    QCOMPARE(h.msg.shown.size(), boxes); // nothing left to save

    // Remove the last one: the new last one is selected.
    h.msg.script = {MsgResult::Yes};
    w.cmdRemoveACfromLibrary->click();
    QCOMPARE(lib.gAircraftCount, int16_t(169));
    QCOMPARE(w.lstLibFile->count(), 1);
    QCOMPARE(w.lstLibFile->currentItem()->text(), QStringLiteral("A330"));
    h.msg.script = {MsgResult::Yes};
    w.cmdRemoveACfromLibrary->click();
    QCOMPARE(w.lstLibFile->count(), 0);
    QCOMPARE(h.externalFile(), std::string("Format1\r\n"));
    // No longer external: a second Remove refuses.
    w.cmdRemoveACfromLibrary->click();
    QCOMPARE(h.msg.shown.back().lines.back(), std::string("from the internal library."));
}

void TestAirplane::closingAsksOnlyForChangedGear()
{
    {
        Harness h;
        h.window->show();
        QVERIFY(h.window->close());
        QVERIFY(h.msg.shown.empty());
    }
    Harness h;
    h.window->show();
    h.program.gear.gGrossWeight = 12345;
    h.msg.script = {MsgResult::Cancel};
    QVERIFY(!h.window->close());
    QCOMPARE(h.msg.shown.size(), size_t(1));
    QCOMPARE(h.msg.shown[0].lines, (std::vector<std::string>{"Data for the current gear has changed.", "",
                                                           "Do you want to save the new data",
                                                           "before returning to windows?"}));
    QCOMPARE(h.program.gear.gGrossWeight, 12345.0);
    h.msg.script = {MsgResult::No};
    QVERIFY(h.window->close());
}

void TestAirplane::aboutBoxAndHelp()
{
    Harness h;
    h.window->cmdAboutTavrol->click();
    QVERIFY(h.window->aboutBox());
    frmAboutTavrol* about = h.window->aboutBox();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Tavrol"));
    QCOMPARE(about->lblTavrol->text(), QStringLiteral("Tavrol Version 1.10"));
    QCOMPARE(about->lblDate->text(), QStringLiteral("December 17, 2008"));
    QCOMPARE(about->lblCredits->text(),
             QStringLiteral("The computer program Tavrol is a 3D finite element pavement analysis tool."
                            " Tavrol calculates responses for rigid airport pavements only."));
    QCOMPARE(about->Cmd_OK->text(), QStringLiteral("&OK"));
    h.window->cmdHelp->click();
    QCOMPARE(h.help.opened, (std::vector<std::string>{h.program.helpFile}));
}

void TestAirplane::createMeshFromTheMainWindow()
{
    // The gear chosen on tab 1 reaches the deck; Create Mesh locks tab 1 for good.
    Harness h;
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    w.TabStrip1->setCurrentIndex(1); // the pavement tab draws the gear on the slab
    w.TabStrip1->setCurrentIndex(3);
    QCOMPARE(w.CurrentTab, 4);
    w.pavementTabs().cmdMesh_Click();
    QVERIFY2(h.msg.shown.empty(), h.msg.shown.empty() ? "" : h.msg.shown[0].lines[0].c_str());
    QCOMPARE(h.generator.arguments.size(), size_t(1));
    QCOMPARE(h.generator.arguments[0].size(), size_t(72));

    QFile rgd(h.dir.filePath("korvelin.rgd"));
    QVERIFY(rgd.open(QIODevice::ReadOnly));
    QCOMPARE(rgd.readLine(), QByteArray(" 2 \r\n")); // the wheel count of the gear on tab 1
    QVERIFY(QFile::exists(h.dir.filePath("korvelin.ing")));

    for (QWidget* c : std::initializer_list<QWidget*>{w.cmdAddWheel, w.cmdRemoveWheel, w.cmdMoveWheel, w.cmdSelectWheel,
                                                      w.fraEditWheels, w.cmdSaveACinLibrary, w.cmdAddACtoLibrary,
                                                      w.cmdRemoveACfromLibrary, w.fraLibraryFunctions,
                                                      w.lstACGroup, w.lstLibFile, w.GrdParms})
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(w.cmdExit->isDefault());
}

QTEST_MAIN(TestAirplane)
#include "test_airplane.moc"
