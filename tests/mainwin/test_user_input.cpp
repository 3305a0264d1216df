// The "Airplane Selection" tab as the user meets it: real mouse and key
// events on the shown window, not calls of the handlers.
#include "harness.h"
#include "click_label.h"
#include "frm_about.h"
#include "pavement_tabs.h"
#include "picture_box.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QWindow>
#include <QtTest>

#include <cmath>

using platform::MsgResult;

namespace {

// Shows the frame, makes it the active window and waits until it is both exposed and active; `ok`
// is true only if both waits succeed. Each test checks it first, because events from QTest go to a
// window that is really on screen.
struct ShownHarness : Harness {
    ShownHarness()
    {
        window->show();
        window->activateWindow();
        ok = QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowActive(window.get());
    }
    bool ok = false;
};

// Walks groups 1 to gGroupCount. A group's entries run from its gGroupStart to one before the next
// group's start, and the last group runs to gAircraftCount. On a name match it sets the group row
// to g - 1 and the entry row to i - gGroupStart[g], since the list rows count from zero. For
// example, with gGroupStart[2] = 5 and i = 7, group row 1 and entry row 2 are selected. If the
// name is never found, nothing is selected and the final check fails.
void selectAircraft(Harness& h, const std::string& name)
{
    const AircraftLibrary& lib = h.program.lib;
    for (int g = 1; g <= lib.gGroupCount; ++g) {
        const int last = g == lib.gGroupCount ? lib.gAircraftCount : lib.gGroupStart[size_t(g + 1)] - 1;
        for (int i = lib.gGroupStart[size_t(g)]; i <= last; ++i)
            if (lib.gACName[size_t(i)] == name) {
                h.window->lstACGroup->setCurrentRow(g - 1);
                h.window->lstLibFile->setCurrentRow(i - lib.gGroupStart[size_t(g)]);
            }
    }
    // The comparison shows that the row changes reached the program through the list handlers, not
    // just the widgets.
    QCOMPARE(h.program.gear.gAircraftName, name);
}

// Gives the row's centre in viewport coordinates, the same space the viewport-targeted mouse
// events below use.
QPoint rowCentre(QListWidget* l, int row)
{
    return l->visualItemRect(l->item(row)).center();
}

void clickRow(QListWidget* l, int row)
{
    // Item views take their mouse input on the viewport, so the click is sent there and not to the
    // list widget itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, rowCentre(l, row));
}

QList<int> selectedRows(QListWidget* l)
{
    // Used to check that exactly one row is highlighted, not only that the current row is right.
    QList<int> rows;
    for (QListWidgetItem* it : l->selectedItems())
        rows << l->row(it);
    return rows;
}

// A point of a control in its window's coordinates, for events sent through
// the window as the window system sends them.
QPoint inWindow(QWidget* w, QPoint p)
{
    // Maps the point into the top-level widget's coordinates, the space QTest expects for events
    // sent to a QWindow.
    return w->mapTo(w->window(), p);
}

} // namespace

// Each private slot is a test function. A slot ending in _data supplies rows, and the test of the
// same name runs once per row.
class TestUserInput : public QObject {
    Q_OBJECT
private slots:
    void listClicksRaiseHandlerOncePerChange_data();
    void listClicksRaiseHandlerOncePerChange();
    void savePromptLeavesHighlightOnCurrentEntry_data();
    void savePromptLeavesHighlightOnCurrentEntry();
    void gridRowClickOpensItsPrompt_data();
    void gridRowClickOpensItsPrompt();
    void picturePixelsMapToPlotScale();
    void dragLeavingPicturePlacesWheel();
    void rubberBandEraseRestoresImage();
    void rightButtonCopiesAndKeepsMode();
    void footprintFollowsKeyboard();
    void selectedWheelLabelsReactToClick();
    void labelPressReleasedElsewhereIsNoClick();
    void doubleClickAddsOneWheelAndRedraws();
    void wheelOverTabStripKeepsTab();
    void closeBoxAsksLikeExit();
    void aboutBoxClosesOnEnterAndEsc_data();
    void aboutBoxClosesOnEnterAndEsc();
    void minimiseAndRestore();
    void mnemonicsPressButtons_data();
    void mnemonicsPressButtons();
    void enterPressesFocusedThenDefaultButton();
    void enterInAnEntryBoxAfterCreateMeshKeepsTheProgram_data();
    void enterInAnEntryBoxAfterCreateMeshKeepsTheProgram();
};

// The two rows run the same checks on the aircraft list and on the group list.
void TestUserInput::listClicksRaiseHandlerOncePerChange_data()
{
    QTest::addColumn<bool>("groupList");
    QTest::newRow("aircraft list") << false;
    QTest::newRow("group list") << true;
}

void TestUserInput::listClicksRaiseHandlerOncePerChange()
{
    QFETCH(bool, groupList);
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    QListWidget* list = groupList ? w.lstACGroup : w.lstLibFile;
    // Every handler run ends in the same number of yields: one direct call is the unit.
    int before = h.events.calls;
    // Calling the handler directly measures how many yields one run makes. Every later count is
    // compared against that unit.
    if (groupList)
        w.lstACGroup_Click();
    else
        w.lstLibFile_Click();
    const int perRun = h.events.calls - before;
    QVERIFY(perRun > 0);

    before = h.events.calls;
    clickRow(list, 0); // already selected: no change, no click
    QCOMPARE(h.events.calls - before, 0);

    before = h.events.calls;
    // Moving from row 0 to row 2 is a change, so exactly one handler run is expected.
    clickRow(list, 2);
    QCOMPARE(h.events.calls - before, perRun);
    QCOMPARE(list->currentRow(), 2);

    before = h.events.calls;
    list->setFocus();
    // The arrow keys must go through the same handler as a click, once per move: Down goes from
    // row 2 to row 3, and Up brings it back to row 2.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(h.events.calls - before, perRun);
    QCOMPARE(list->currentRow(), 3);
    before = h.events.calls;
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(h.events.calls - before, perRun);
    QCOMPARE(list->currentRow(), 2);
    // Zero-based row 2 must appear as 3 in the program's current aircraft or current group.
    if (!groupList)
        QCOMPARE(h.program.lib.gCurrentAircraft, int16_t(3));
    else
        QCOMPARE(h.program.edit.gCurrentGroup, int16_t(3));
}

void TestUserInput::savePromptLeavesHighlightOnCurrentEntry_data()
{
    QTest::addColumn<bool>("groupList");
    // Rows cover Cancel for all three ways of moving, and No for a click on each list.
    QTest::addColumn<int>("how"); // 0 click, 1 Down key, 2 drag from the current entry
    QTest::addColumn<int>("answer");
    QTest::newRow("aircraft list, click, Cancel") << false << 0 << int(MsgResult::Cancel);
    QTest::newRow("aircraft list, Down key, Cancel") << false << 1 << int(MsgResult::Cancel);
    QTest::newRow("aircraft list, drag, Cancel") << false << 2 << int(MsgResult::Cancel);
    QTest::newRow("group list, click, Cancel") << true << 0 << int(MsgResult::Cancel);
    QTest::newRow("group list, Down key, Cancel") << true << 1 << int(MsgResult::Cancel);
    QTest::newRow("group list, drag, Cancel") << true << 2 << int(MsgResult::Cancel);
    QTest::newRow("aircraft list, click, No") << false << 0 << int(MsgResult::No);
    QTest::newRow("group list, click, No") << true << 0 << int(MsgResult::No);
}

void TestUserInput::savePromptLeavesHighlightOnCurrentEntry()
{
    QFETCH(bool, groupList);
    QFETCH(int, how);
    QFETCH(int, answer);
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    const int entry = w.lstLibFile->currentRow();
    // Changing a value after loading the entry makes the next move ask to save. The value 150 is
    // then checked to survive a Cancel.
    h.program.gear.gTirePressure = 150;
    // The scripted message box returns this answer to the save prompt.
    h.msg.script = {MsgResult(answer)};
    QListWidget* list = groupList ? w.lstACGroup : w.lstLibFile;
    const int from = list->currentRow();
    // A Down key moves one row, and a click or drag moves two. For example, from row 1 a click
    // targets row 3 and Down targets row 2.
    const int target = from + (how == 1 ? 1 : 2);
    if (how == 1) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
    } else if (how == 2) {
        // Press on the current entry, move to the target and release there, as a drag-select does.
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rowCentre(list, from));
        QTest::mouseMove(list->viewport(), rowCentre(list, target));
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, rowCentre(list, target));
    } else {
        clickRow(list, target);
    }
    // Exactly one prompt is expected, whichever way the move was made.
    QCOMPARE(h.msg.shown.size(), size_t(1));
    QCOMPARE(h.msg.shown[0].title, std::string("Save Current Data?"));
    if (MsgResult(answer) == MsgResult::Cancel) {
        // Both lists show what they showed before the click, highlight included.
        QCOMPARE(h.program.gear.gTirePressure, 150.0);
        // Dual Whl-100 sits in the first group, so the group list must still be on row 0 after a
        // Cancel.
        QCOMPARE(w.lstACGroup->currentRow(), 0);
        QCOMPARE(w.lstLibFile->currentRow(), entry);
    } else {
        QCOMPARE(list->currentRow(), target);
        // The aircraft number is the group's start plus the entry row. For example, group row 0
        // and entry row 2 give gGroupStart[1] + 2.
        QCOMPARE(h.program.lib.gCurrentAircraft,
                 int16_t(h.program.lib.gGroupStart[size_t(w.lstACGroup->currentRow() + 1)] + w.lstLibFile->currentRow()));
    }
    // After the prompt, each list must have only its current row highlighted, with no leftover
    // selection from the click or drag.
    QCOMPARE(selectedRows(w.lstACGroup), QList<int>{w.lstACGroup->currentRow()});
    QCOMPARE(selectedRows(w.lstLibFile), QList<int>{w.lstLibFile->currentRow()});
    // Whatever the answer, the list click state has to be back at Check, ready for the next
    // change.
    QCOMPARE(h.program.edit.gListClickState, modGearEdit::ListClickState::Check);
}

void TestUserInput::gridRowClickOpensItsPrompt_data()
{
    // An empty title means the row must open no prompt at all.
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("title");
    QTest::newRow("gross weight") << 0 << 0 << "Changing Aircraft Gross Load";
    QTest::newRow("percent, value column") << 1 << 1 << "Changing Percent on Main Gears";
    QTest::newRow("main gears") << 2 << 0 << "Changing Number of Main Gears";
    QTest::newRow("wheels opens nothing") << 3 << 1 << "";
    QTest::newRow("tire pressure, the current row") << 4 << 1 << "Changing Tire Pressure";
}

void TestUserInput::gridRowClickOpensItsPrompt()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, title);
    ShownHarness h;
    QVERIFY(h.ok);
    QTableWidget* g = h.window->GrdParms;
    for (int pass = 0; pass < 2; ++pass) { // a second click of the same row asks again
        // Clicks the centre of the cell, in viewport coordinates.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(row, column)).center());
        if (title.isEmpty()) {
            QVERIFY(h.input.asked.empty());
        } else {
            // The count grows by one each pass, so clicking the already-current row asks again.
            QCOMPARE(h.input.asked.size(), size_t(pass + 1));
            QCOMPARE(QString::fromStdString(h.input.asked.back().title), title);
        }
    }
}

void TestUserInput::picturePixelsMapToPlotScale()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    PictureBox* pic = w.picGear;
    // Horizontal pixels map to plot Y from scaleLeft to scaleRight. Vertical pixels map to plot X
    // from scaleTop down to scaleBottom.
    const double l = pic->scaleLeft(), r = pic->scaleRight(), t = pic->scaleTop(), b = pic->scaleBottom();
    QVERIFY(r > l); // Y grows to the right
    QVERIFY(t > b); // X grows upwards
    const QPoint at(pic->width() / 4, pic->height() / 5);
    // This is a linear map from pixel to plot value. For example, with l = -100, r = 100 and a
    // width of 400, pixel 100 gives -50.
    const double hExp = l + at.x() * (r - l) / pic->width();
    const double vExp = t + at.y() * (b - t) / pic->height();

    // Moving through the window handle makes the hover arrive as the window system would send it.
    QTest::mouseMove(pic->window()->windowHandle(), inWindow(pic, at));
    // The X label shows the vertical value and the Y label the horizontal one, both rounded to the
    // nearest whole number with ".0".
    QCOMPARE(w.lblXcoord->text(),
             QStringLiteral("  X = %1.0 in").arg(int(std::nearbyint(vExp))));
    QCOMPARE(w.lblYcoord->text(),
             QStringLiteral("  Y = %1.0 in").arg(int(std::nearbyint(hExp))));

    // Once Add is armed, a press starts the rubber band at the floored position, and the release
    // adds a third wheel there. Unlike the labels, this uses floor: 12.6 shows as "13.0" but
    // places the wheel at 12.
    w.cmdAddWheel->click();
    QTest::mousePress(pic, Qt::LeftButton, {}, at);
    QVERIFY(h.program.edit.gRubberBand.on);
    QCOMPARE(h.program.edit.gRubberBand.gearY, float(std::floor(hExp)));
    QCOMPARE(h.program.edit.gRubberBand.gearX, float(std::floor(vExp)));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, at);
    QCOMPARE(h.program.gear.gWheelCount, int16_t(3));
    QCOMPARE(h.program.gear.gGearY[3], std::floor(hExp));
    QCOMPARE(h.program.gear.gGearX[3], std::floor(vExp));
}

void TestUserInput::dragLeavingPicturePlacesWheel()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    PictureBox* pic = w.picGear;
    QWindow* win = w.windowHandle();
    const double l = pic->scaleLeft(), r = pic->scaleRight(), t = pic->scaleTop(), b = pic->scaleBottom();

    w.cmdMoveWheel->click();
    const CurrentGear& g = h.program.gear;
    // Pressing on wheel 2's own pixel, computed from its plot position, picks that wheel for the
    // move.
    const QPoint onWheel2 = pic->toPixel(g.gGearY[2], g.gGearX[2]).toPoint();
    QTest::mousePress(win, Qt::LeftButton, {}, inWindow(pic, onWheel2));
    QCOMPARE(h.program.edit.gPickedWheel, int16_t(2));
    // Out past the right edge and below the bottom, button held, released there.
    const QPoint outside(pic->width() + 40, pic->height() + 30);
    // The first move stays inside the picture near its corner. The second goes past both edges,
    // where the same linear map is extended beyond the scale bounds.
    QTest::mouseMove(win, inWindow(pic, QPoint(pic->width() - 5, pic->height() - 5)));
    QTest::mouseMove(win, inWindow(pic, outside));
    const double hOut = l + outside.x() * (r - l) / pic->width();
    const double vOut = t + outside.y() * (b - t) / pic->height();
    // While moving, the band is at the rounded position, not the floored one used when adding.
    QCOMPARE(h.program.edit.gRubberBand.gearY, float(std::nearbyint(hOut)));
    QCOMPARE(h.program.edit.gRubberBand.gearX, float(std::nearbyint(vOut)));
    QTest::mouseRelease(win, Qt::LeftButton, {}, inWindow(pic, outside));
    QVERIFY(!h.program.edit.gRubberBand.on);
    // A move keeps the wheel count and only changes wheel 2's coordinates.
    QCOMPARE(g.gWheelCount, int16_t(2));
    QCOMPARE(g.gGearY[2], std::nearbyint(hOut));
    QCOMPARE(g.gGearX[2], std::nearbyint(vOut));
    // The redraw rescales the plot to hold the new position.
    QVERIFY(pic->scaleRight() >= g.gGearY[2]);
    QVERIFY(pic->scaleBottom() <= g.gGearX[2]);
}

void TestUserInput::rubberBandEraseRestoresImage()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Tan-100");
    PictureBox* pic = w.picGear;
    // The image is taken before Add is armed, so it holds no band.
    const QImage before = pic->image();
    w.cmdAddWheel->click();
    const QPoint a(pic->width() / 3, pic->height() / 2); // across a tire and the background
    const QPoint c(pic->width() / 2, pic->height() / 3);
    QTest::mousePress(pic, Qt::LeftButton, {}, a);
    QVERIFY(pic->image() != before);
    QTest::mouseMove(pic, c);
    // The picture after the band has moved from a to c.
    const QImage atC = pic->image();
    // Each pixel is inverted or left: the band never paints anything else.
    QTest::mouseMove(pic, a + QPoint(1, 0));
    QTest::mouseMove(pic, c);
    QCOMPARE(pic->image(), atC);
    // Erasing the band at its place gives back the picture of before.
    const modGearEdit::RubberBand& band = h.program.edit.gRubberBand;
    // XOR-ing the same circle once more removes the band, leaving the picture from before the
    // press. The second call puts the band back so the release finds it where the program expects.
    pic->xorCircle(band.gearY, band.gearX, h.program.gear.gContactRadius);
    QCOMPARE(pic->image(), before);
    pic->xorCircle(band.gearY, band.gearX, h.program.gear.gContactRadius);
    QTest::mouseRelease(pic, Qt::LeftButton, {}, c);
    // Dual Tan-100 has four wheels, so the release adds the fifth.
    QCOMPARE(h.program.gear.gWheelCount, int16_t(5));
}

void TestUserInput::rightButtonCopiesAndKeepsMode()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    PictureBox* pic = w.picGear;
    // The clipboard is cleared first, so the image check can only pass if the right click put the
    // picture there.
    QGuiApplication::clipboard()->clear();
    w.cmdAddWheel->click();
    const int16_t wheels = h.program.gear.gWheelCount;
    const QImage image = pic->image();
    QTest::mouseClick(pic, Qt::RightButton, {}, QPoint(30, 30));
    QCOMPARE(QGuiApplication::clipboard()->image(), image);
    // A right click must leave the armed Add mode, the wheels and the picture as they were.
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::Add);
    QVERIFY(!h.program.edit.gRubberBand.on);
    QCOMPARE(h.program.gear.gWheelCount, wheels);
    QCOMPARE(pic->image(), image);
    // The armed add still takes the next left press.
    QTest::mouseClick(pic, Qt::LeftButton, {}, QPoint(30, 30));
    QCOMPARE(h.program.gear.gWheelCount, int16_t(wheels + 1));
}

void TestUserInput::footprintFollowsKeyboard()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    // The first aircraft, 50000 lbs at 180 psi: A = 277.78 sq in; PCA width
    // 0.6 sqrt(A / 0.5227) = 13.832, square sqrt(A) = 16.667.
    const PavementModel& pm = h.program.pm;
    QVERIFY(std::abs(pm.WhlWidth - 13.832) < 0.001);
    // Arrow keys move the check within the radio group and run the option handlers. `pm` is a
    // reference, so it sees each update.
    w.OptPCARectangle->setFocus();
    QTest::keyClick(w.OptPCARectangle, Qt::Key_Down);
    QVERIFY(w.OptSquare->isChecked());
    QVERIFY(!pm.PCARectangle);
    QVERIFY(std::abs(pm.WhlWidth - 16.667) < 0.001);
    QTest::keyClick(w.OptSquare, Qt::Key_Up);
    QVERIFY(w.OptPCARectangle->isChecked());
    QVERIFY(pm.PCARectangle);
    QVERIFY(std::abs(pm.WhlWidth - 13.832) < 0.001);
    // A mouse click on Square must have the same effect as the key.
    QTest::mouseClick(w.OptSquare, Qt::LeftButton);
    QVERIFY(!h.program.pm.PCARectangle);
}

void TestUserInput::selectedWheelLabelsReactToClick()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    QTest::mouseClick(w.lblYSelected, Qt::LeftButton);
    // The label asks nothing until a wheel has been picked.
    QVERIFY(h.input.asked.empty()); // nothing picked yet

    QTest::mouseClick(w.cmdSelectWheel, Qt::LeftButton);
    const CurrentGear& g = h.program.gear;
    // In Select mode, a click on wheel 1's pixel makes it the start wheel.
    QTest::mouseClick(w.picGear, Qt::LeftButton, {}, w.picGear->toPixel(g.gGearY[1], g.gGearX[1]).toPoint());
    QCOMPARE(h.program.edit.StartWheelIndex, int16_t(1));
    // The scripted input answers the prompt with -20, and that becomes wheel 1's Y.
    h.input.script = {"-20"};
    QTest::mouseClick(w.lblYSelected, Qt::LeftButton);
    QCOMPARE(h.input.asked.size(), size_t(1));
    QCOMPARE(h.input.asked[0].title, std::string("Changing Selected Wheel Y"));
    QCOMPARE(g.gGearY[1], -20.0);
    // After the edit, the Select button shows its plain caption again, and the X label below opens
    // no second prompt.
    QCOMPARE(w.cmdSelectWheel->text(), QStringLiteral("Se&lect"));
    QTest::mouseClick(w.lblXSelected, Qt::LeftButton);
    QCOMPARE(h.input.asked.size(), size_t(1));
}

void TestUserInput::labelPressReleasedElsewhereIsNoClick()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    QTest::mouseClick(w.cmdSelectWheel, Qt::LeftButton);
    const CurrentGear& g = h.program.gear;
    QTest::mouseClick(w.picGear, Qt::LeftButton, {}, w.picGear->toPixel(g.gGearY[1], g.gGearX[1]).toPoint());
    // Wheel 1 is picked and the previous mode is Select, so the label would ask if clicked.
    QCOMPARE(h.program.edit.gPrevWheelEditMode, modGearEdit::WheelEditMode::Select);
    // Pressed on the label, slid off it and released over the plot: no click.
    QWindow* win = w.windowHandle();
    ClickLabel* label = w.lblXSelected;
    // Sending press, move and release through the window lets the label see the pointer leave it,
    // as a real drag would.
    QTest::mousePress(win, Qt::LeftButton, {}, inWindow(label, label->rect().center()));
    QTest::mouseMove(win, inWindow(w.picGear, QPoint(40, 60)));
    QTest::mouseRelease(win, Qt::LeftButton, {}, inWindow(w.picGear, QPoint(40, 60)));
    QVERIFY(h.input.asked.empty());
    QCOMPARE(h.program.edit.StartWheelIndex, int16_t(1));
    // Pressed and released on it: the prompt.
    QTest::mousePress(win, Qt::LeftButton, {}, inWindow(label, label->rect().center()));
    // A press alone opens nothing: the prompt comes only with a release over the label.
    QVERIFY(h.input.asked.empty());
    QTest::mouseRelease(win, Qt::LeftButton, {}, inWindow(label, label->rect().center()));
    QCOMPARE(h.input.asked.size(), size_t(1));
    QCOMPARE(h.input.asked[0].title, std::string("Changing Selected Wheel X"));
}

void TestUserInput::doubleClickAddsOneWheelAndRedraws()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    selectAircraft(h, "Dual Whl-100");
    w.cmdAddWheel->click();
    int redraws = 0;
    // Counts only the double-click signal, connected before the events are sent.
    QObject::connect(w.picGear, &PictureBox::doubleClicked, [&] { ++redraws; });
    // mouseDClick sends press, release, double-click press and release to the window.
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, inWindow(w.picGear, QPoint(50, 50)));
    QCOMPARE(redraws, 1);
    // The first press and release add the wheel; the second press is the
    // double click, which only redraws.
    QCOMPARE(h.program.gear.gWheelCount, int16_t(3));
    // The add is spent after one wheel, and no rubber band is left active.
    QCOMPARE(h.program.edit.gWheelEditMode, modGearEdit::WheelEditMode::None);
    QVERIFY(!h.program.edit.gRubberBand.on);
}

void TestUserInput::wheelOverTabStripKeepsTab()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    const QPointF at = w.TabStrip1->tabRect(0).center();
    // Both wheel directions are tried. Neither may change the tab, and CurrentTab stays 1 for
    // index 0.
    for (int delta : {-120, 120}) {
        QWheelEvent e(at, w.TabStrip1->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(w.TabStrip1, &e);
        QCOMPARE(w.TabStrip1->currentIndex(), 0);
        QCOMPARE(w.CurrentTab, 1);
    }
    // A click on index 2 gives CurrentTab 3, so CurrentTab is the index plus one.
    QTest::mouseClick(w.TabStrip1, Qt::LeftButton, {}, w.TabStrip1->tabRect(2).center());
    QCOMPARE(w.CurrentTab, 3);
}

void TestUserInput::closeBoxAsksLikeExit()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    // Changing a value makes both Exit and the close box ask to save. The two Cancels answer the
    // two prompts in turn.
    h.program.gear.gTirePressure = 123;
    h.msg.script = {MsgResult::Cancel, MsgResult::Cancel};
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    // The window system's close request, as the title bar's close box sends it.
    QCloseEvent e;
    QCoreApplication::sendEvent(w.windowHandle(), &e);
    // The close box must show the same prompt as Exit, with Yes, No and Cancel, and Cancel keeps
    // the window open.
    QCOMPARE(h.msg.shown.size(), size_t(2));
    QCOMPARE(h.msg.shown[1].title, h.msg.shown[0].title);
    QCOMPARE(h.msg.shown[1].lines, h.msg.shown[0].lines);
    QCOMPARE(h.msg.shown[1].buttons, platform::MsgButtons::YesNoCancel);
    QVERIFY(w.isVisible());
    // Answering No closes the window.
    h.msg.script = {MsgResult::No};
    QCloseEvent again;
    QCoreApplication::sendEvent(w.windowHandle(), &again);
    QVERIFY(!w.isVisible());
}

void TestUserInput::aboutBoxClosesOnEnterAndEsc_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void TestUserInput::aboutBoxClosesOnEnterAndEsc()
{
    QFETCH(int, key);
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    QTest::mouseClick(w.cmdAboutTavrol, Qt::LeftButton);
    // A QPointer becomes null if the box is deleted, so the checks below stay valid after it
    // closes.
    QPointer<frmAboutTavrol> box = w.aboutBox();
    QVERIFY(box);
    QVERIFY(box->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QTest::keyClick(box, Qt::Key(key));
    // After the key, the box must be either deleted or hidden.
    QVERIFY(!box || !box->isVisible());
    // Runs pending deleteLater calls, so a box set to delete on close is really gone before
    // `aboutBox()` is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w.aboutBox());
    // The next About loads it anew.
    QTest::mouseClick(w.cmdAboutTavrol, Qt::LeftButton);
    QVERIFY(w.aboutBox());
    QCOMPARE(w.aboutBox()->windowTitle(), QStringLiteral("About Tavrol"));
}

void TestUserInput::minimiseAndRestore()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    // No handler run may happen while the window is minimised, not even when it is resized then.
    const int before = h.events.calls;
    w.showMinimized();
    QCOMPARE(h.events.calls, before);
    w.resize(700, 500);
    QCOMPARE(h.events.calls, before);
    w.showNormal();
    // Restoring runs the handlers again, and the picture box must come back at the fixed expected
    // size.
    QVERIFY(h.events.calls > before);
    QCOMPARE(w.picGear->size(), QSize(465 - 100, 377 - 113));
}

void TestUserInput::mnemonicsPressButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    // Each row name is the caption, whose "&" marks the key given in the second column.
    QTest::newRow("&Add") << "cmdAddWheel" << int(Qt::Key_A);
    QTest::newRow("&Move") << "cmdMoveWheel" << int(Qt::Key_M);
    QTest::newRow("&Remove") << "cmdRemoveWheel" << int(Qt::Key_R);
    QTest::newRow("Se&lect") << "cmdSelectWheel" << int(Qt::Key_L);
    QTest::newRow("&Help") << "cmdHelp" << int(Qt::Key_H);
    QTest::newRow("E&xit") << "cmdExit" << int(Qt::Key_X);
}

void TestUserInput::mnemonicsPressButtons()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    // Finds the button by its object name.
    auto* b = w.findChild<QPushButton*>(button);
    QVERIFY(b);
    // The caption's "&" marks the access key: Alt with it presses the button
    // (which then releases itself like a click).
    QCOMPARE(b->shortcut(), QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key))));
    QVERIFY(!b->isDown());
    // Alt with the letter is sent to the frame, not to the button, as a user would type it.
    QTest::keyClick(&w, Qt::Key(key), Qt::AltModifier);
    QVERIFY(b->isDown());
}

void TestUserInput::enterPressesFocusedThenDefaultButton()
{
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    w.cmdHelp->setFocus();
    // Return on a focused button presses that button, here opening help once.
    QTest::keyClick(w.cmdHelp, Qt::Key_Return);
    QCOMPARE(h.help.opened.size(), size_t(1));

    // No default button yet: Enter on a control that leaves it unused does nothing.
    w.ChkAllowSymmetry->setFocus();
    QTest::keyClick(w.ChkAllowSymmetry, Qt::Key_Enter);
    QVERIFY(w.isVisible());

    // After Create Mesh, Exit is the default button: Enter closes the window.
    w.lockGearEditing();
    w.ChkAllowSymmetry->setFocus();
    QTest::keyClick(w.ChkAllowSymmetry, Qt::Key_Return);
    QVERIFY(!w.isVisible());
    // Help opened no second time, so Return went to the default Exit button.
    QCOMPARE(h.help.opened.size(), size_t(1));
}

void TestUserInput::enterInAnEntryBoxAfterCreateMeshKeepsTheProgram_data()
{
    // The `box` column is a widget object name, and an empty `typed` leaves the box's text as it
    // is. The `after` column is the text expected once Enter is pressed.
    QTest::addColumn<int>("tab"); // index in the tab strip
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    // Typing -200 gives -150 and typing 160 gives 150, as the offsets are held to their bounds.
    QTest::newRow("x-offset applies its bounds") << 1 << "txtXCoord" << "-200" << "-150";
    QTest::newRow("y-offset applies its bounds") << 1 << "txtYCoord" << "160" << "150";
    QTest::newRow("slab x dimension") << 1 << "cmbDimx" << "30" << "30";
    QTest::newRow("slab element divisions") << 1 << "cmbMesh" << "" << "30";
    QTest::newRow("dowel diameter") << 2 << "cmbDowelDiameter" << "" << "1.0";
    QTest::newRow("joint stiffness") << 2 << "txtJntStf" << "" << "100000";
}

// After Create Mesh Exit is the default button, but Enter typed into a box
// ends the entry there and never the program.
void TestUserInput::enterInAnEntryBoxAfterCreateMeshKeepsTheProgram()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    ShownHarness h;
    QVERIFY(h.ok);
    frmGear& w = *h.window;
    // Goes to tab 1 and then tab 3 before running Create Mesh directly.
    w.TabStrip1->setCurrentIndex(1);
    w.TabStrip1->setCurrentIndex(3);
    w.pavementTabs().cmdMesh_Click();
    // The mesh generator must have run exactly once, and Exit must now be the default.
    QCOMPARE(h.generator.arguments.size(), size_t(1));
    QVERIFY(w.cmdExit->isDefault());

    w.TabStrip1->setCurrentIndex(tab);
    auto* entry = w.findChild<QWidget*>(box);
    QVERIFY(entry);
    // Focus is given as tabbing would give it, and the focus check confirms the box accepted it.
    entry->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), entry);
    auto* combo = qobject_cast<QComboBox*>(entry);
    if (!typed.isEmpty()) {
        (combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(entry))->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, typed);
    }
    // Both the main Return key and the keypad Enter must leave the window open.
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(w.isVisible());
    QTest::keyClick(entry, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(w.isVisible());
    // Compares the box's text with the row's `after` column.
    QTEST(combo ? combo->currentText() : qobject_cast<QLineEdit*>(entry)->text(), "after");

    // Exit still ends the program.
    QTest::mouseClick(w.cmdExit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
}

QTEST_MAIN(TestUserInput)
#include "test_user_input.moc"
