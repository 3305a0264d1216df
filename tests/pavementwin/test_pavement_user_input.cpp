// The pavement tabs as the user meets them: mouse and key events on shown
// widgets and the real event loop, not the handlers called directly.
#include "pavement_rig.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "slab_placement.h"

#include <map>

namespace {

// Shows the rig's window with one tab frame, entered as the tab strip does.
bool showTab(PavementRig& rig, int tab)
{
    // The window gets a fixed size and every frame fills it, so whichever frame is visible covers
    // the window and the cell and button positions the clicks aim at come from a laid-out widget.
    rig.window.resize(800, 613);
    QFrame* frames[] = {rig.frame2, rig.frame3, rig.frame4};
    // Frames 0 to 2 stand for tabs 2 to 4, so only the frame with i + 2 == tab is shown: tab 3
    // shows frame3 and hides the others, and a tab outside 2 to 4 shows none.
    for (int i = 0; i < 3; ++i) {
        frames[i]->setGeometry(0, 0, 800, 613);
        frames[i]->setVisible(i + 2 == tab);
    }
    rig.window.show();
    // Clicks and keys only reach the widgets once the window is active; on a timeout this returns
    // false so the caller's QVERIFY fails there rather than at a later, confusing check.
    if (!QTest::qWaitForWindowActive(&rig.window))
        return false;
    if (tab == 4)
        rig.tabs->TabEntered(2); // the sketch places the gear before a mesh
    // TabEntered runs after show(), so its handlers see the frame already visible, as they do when
    // the tab strip switches tabs.
    rig.tabs->TabEntered(tab);
    return true;
}

void clickCell(PavementRig& rig, int row, int column)
{
    // The click goes to the viewport at the centre of the cell's visual rectangle, so the table's
    // own mouse handling picks the cell and raises its signals, rather than the test calling the
    // click handler.
    QTableWidget* g = rig.tabs->grdLayerProps;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualItemRect(g->item(row, column)).center());
}

// The dialog as the user has it after a click on a cell: active, the value
// box with the focus.
frmProperty* openDialog(PavementRig& rig, int row, int column)
{
    // Returns nullptr when the click opens no dialog, when the dialog never becomes active, or
    // when the focus does not reach the value box within qWaitFor's timeout; every caller checks
    // the result with QVERIFY.
    clickCell(rig, row, column);
    frmProperty* d = rig.tabs->propertyDialog();
    if (!d || !QTest::qWaitForWindowActive(d))
        return nullptr;
    const bool focused =
        QTest::qWaitFor([d] { return QApplication::focusWidget() == d->cmbEnterNewValue; });
    return focused ? d : nullptr;
}

// Collects the texts of the list entries in order, so a test can count or compare the whole list.
QStringList entries(const QComboBox* c)
{
    QStringList all;
    for (int i = 0; i < c->count(); ++i)
        all << c->itemText(i);
    return all;
}

// Records the label texts when the dialog is first painted.
struct FirstPaint : QObject {
    QLabel* label;
    // The placeholder text is what a comparison shows when the label was never painted, so a
    // failure says so instead of showing an empty string.
    QString seen = QStringLiteral("<not painted>");
    bool painted = false;
    explicit FirstPaint(QLabel* l) : label(l) { l->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first paint event is recorded; later paints leave seen unchanged even when the
        // label text changes.
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            seen = label->text();
        }
        // Returning false lets every event, the paint included, go on to the label as usual.
        return false;
    }
};

// Writes the deck file the analysis waits for; if the file cannot be opened nothing is written and
// no error is reported.
void writeFile(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("deck\n");
}

// Every redraw of the slab sketch warns while the gear angle is 45, so the
// warnings count the redraws from here on.
bool showTabWithAngle45(PavementRig& rig, int tab)
{
    // The angle is set before the first tab entry so that entry reads 45 into the angle box and
    // every later sketch redraw shows the warning.
    rig.pm.GearAngle = 45;
    // Tab 2 is always entered first, since it is the entry that draws the sketch with the angle;
    // other tabs are entered afterwards by hand.
    if (!showTab(rig, 2))
        return false;
    if (tab != 2) {
        // The frames are switched directly here, because showTab would resize and show the window
        // again and enter tab 2 a second time.
        rig.frame2->hide();
        (tab == 3 ? rig.frame3 : rig.frame4)->show();
        rig.tabs->TabEntered(tab);
    }
    // The warnings raised while entering the tabs are dropped, so the count starts at zero from
    // here.
    rig.msg.shown.clear();
    // Returns false when the angle box does not show 45, because then no redraw would warn and
    // every redraw count would read zero.
    return rig.tabs->cmbAngle->currentText() == QStringLiteral("45");
}

int redraws(const PavementRig& rig)
{
    // Counts the shown messages equal to the angle warning text, which is one per sketch redraw
    // while the angle is 45.
    return rig.messageCount(std::string(pavement::kHexAngleMessage));
}

// A wheel turn as the window system delivers it: to the window, which hands it
// to the widget under the pointer; spontaneous, so that it gives the focus to
// a widget that takes it by wheel and travels up to the parents.
void turnWheel(QWidget* over, QPoint at, int notches)
{
    QWidget* top = over->window();
    const QPoint inTop = over->mapTo(top, at);
    // An angle delta of 120 is one standard wheel notch, so notches of -1 gives a y delta of -120,
    // towards the user; the position is given both in the top window and in global coordinates.
    QWheelEvent e(inTop, top->mapToGlobal(inTop), QPoint(), QPoint(0, 120 * notches),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // The setter is a static helper that marks any event as spontaneous, wheel events included,
    // despite the key-event name.
    QSpontaneKeyEvent::setSpontaneous(&e);
    // Sending the event to the QWindow rather than to the widget makes the application pick the
    // widget under the pointer, as it does for a real wheel turn.
    qApp->notify(top->windowHandle(), &e);
}

// The text of the combo box replaced by typing, with the focus on the box.
void retype(QComboBox* box, const QString& text)
{
    // The Tab focus reason is used as the user's Tab key would give it, so a focus-in handler sees
    // the same reason.
    box->setFocus(Qt::TabFocusReason);
    box->lineEdit()->selectAll();
    // Backspace on the fully selected text empties the box in one keystroke; with an empty text
    // argument the box is just left empty.
    QTest::keyClick(box, Qt::Key_Backspace);
    // keyClicks sends one key press per character, so each character is a separate edit and raises
    // the box's handlers once.
    QTest::keyClicks(box, text);
}

} // namespace

// Each slot with a _data twin runs once per row of that table; QFETCH and QTEST read the columns
// by name.
class TestPavementUserInput : public QObject {
    Q_OBJECT
private slots:
    void cellClick_data();
    void cellClick();
    void dialogIsModelessAndFilledBeforeSeen();
    void secondCellClickRefillsTheOpenDialog();
    void listPick_data();
    void listPick();
    void buttonsByKeyboard_data();
    void buttonsByKeyboard();
    void deleteKeyAsTheWindowSystemSendsIt_data();
    void deleteKeyAsTheWindowSystemSendsIt();
    void closeBoxWritesNothing();
    void layerButtonsAndOverlayByClick_data();
    void layerButtonsAndOverlayByClick();
    void createMeshByClickLocksAndCannotRepeat();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void runAnalysisWaitsInTheEventLoop();
    void leavingWhileWaiting_data();
    void leavingWhileWaiting();
    void listSelectionFollowsTheText_data();
    void listSelectionFollowsTheText();
    void comboHandlersRaisedOncePerChange_data();
    void comboHandlersRaisedOncePerChange();
    void typingInsideTheTextKeepsTheCursor();
    void wheelNeedsTheFocus_data();
    void wheelNeedsTheFocus();
    void boxLeftWithoutANumberTakesBackItsValue_data();
    void boxLeftWithoutANumberTakesBackItsValue();
};

void TestPavementUserInput::cellClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label"); // empty: no dialog
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("entries");
    // Row 0 holds the column headers and column 0 the layer names, so clicks there select the cell
    // but open no dialog and show no message.
    QTest::newRow("header") << 0 << 2 << "" << "" << "" << 0;
    QTest::newRow("corner") << 0 << 0 << "" << "" << "" << 0;
    QTest::newRow("layer name") << 3 << 0 << "" << "" << "" << 0;
    // The entries column is the number of values in the dialog's list, 9 for a modulus or
    // thickness and 7 for a Poisson's ratio.
    QTest::newRow("slab modulus") << 1 << 1 << "Enter New E Modulus" << "" << "4000000" << 9;
    QTest::newRow("subgrade Poisson") << 4 << 2 << "Enter New Poisson's Ratio" << "" << "0.4" << 7;
    QTest::newRow("subbase thickness") << 3 << 3 << "Enter New Layer Thickness" << "" << "12" << 9;
    // The subgrade is the only layer whose thickness cannot be set: the click shows a message
    // instead of a dialog.
    QTest::newRow("subgrade thickness") << 4 << 3 << ""
                                        << "Infinite Subgrade Thickness - Cannot be Changed" << ""
                                        << 0;
}

void TestPavementUserInput::cellClick()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, label);
    QFETCH(QString, message);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    clickCell(rig, row, column);
    QCOMPARE(rig.tabs->grdLayerProps->currentRow(), row);
    QCOMPARE(rig.tabs->grdLayerProps->currentColumn(), column);
    frmProperty* d = rig.tabs->propertyDialog();
    // An empty message in the row means no message may be shown at all, not only that the dialog
    // is absent.
    QCOMPARE(rig.messages(), message.isEmpty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{message.toStdString()});
    if (label.isEmpty()) {
        QCOMPARE(d, nullptr);
        return;
    }
    QVERIFY(d);
    QCOMPARE(d->lblEnterNewValue->text(), label);
    // The value and entries columns are read only when a dialog opened, so the rows without a
    // dialog leave them empty.
    QTEST(d->cmbEnterNewValue->currentText(), "value");
    QTEST(d->cmbEnterNewValue->count(), "entries");
}

void TestPavementUserInput::dialogIsModelessAndFilledBeforeSeen()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    // The labels' first paint comes from the event loop after the click.
    QTableWidget* g = rig.tabs->grdLayerProps;
    // The unique_ptr is declared before hook, so hook is destroyed first and its connection ends
    // before the FirstPaint object goes.
    std::unique_ptr<FirstPaint> paint;
    QObject hook;
    // The slot runs inside the click, before control returns to the event loop, so the filter is
    // on the range label before its first paint.
    connect(g, &QTableWidget::cellClicked, &hook, [&] {
        if (frmProperty* d = rig.tabs->propertyDialog())
            paint = std::make_unique<FirstPaint>(d->lblRange);
    });
    // Row 2 column 1 is a modulus cell; the range text checked below is the one for a modulus.
    clickCell(rig, 2, 1);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The first paint only comes once the event loop runs, so QTRY keeps processing events until
    // the filter has seen it.
    QTRY_VERIFY(paint && paint->painted);
    QCOMPARE(paint->seen, QStringLiteral("Allowable Values in the Range 15,000 psi to 4,000,000 psi"));
    // Both checks are needed: the dialog must not be modal itself and no other modal widget may
    // block the main window.
    QVERIFY(!d->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The main window still takes clicks while the dialog is open.
    QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
    // The layer count starts at 4, so 5 proves the Add Layer click reached the main window while
    // the dialog stayed open.
    QCOMPARE(int(rig.pm.NumberOfLayers), 5);
}

void TestPavementUserInput::secondCellClickRefillsTheOpenDialog()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    frmProperty* d = openDialog(rig, 1, 1);
    QVERIFY(d);
    // clearBox is declared outside this file; its result here is the emptied value box ready for
    // typing.
    clearBox(d->cmbEnterNewValue);
    QTest::keyClicks(d->cmbEnterNewValue, "9");
    // The user goes back to the main window and clicks another cell.
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    clickCell(rig, 3, 2);
    // The same dialog object stays open and is refilled; no second dialog is created.
    QCOMPARE(rig.tabs->propertyDialog(), d);
    QCOMPARE(d->lblEnterNewValue->text(), QStringLiteral("Enter New Poisson's Ratio"));
    QCOMPARE(d->lblRange->text(), QStringLiteral("Allowable Values in the Range 0.15 to 0.45"));
    QCOMPARE(entries(d->cmbEnterNewValue).size(), 7);
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("0.35"));
    // MaxVal follows the new cell's range, so a value checked on OK is checked against 0.45 and
    // not against the modulus range.
    QCOMPARE(rig.pm.MaxVal, 0.45f);
    // The slab modulus typed before is no value of this cell, nor written.
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    QCOMPARE(rig.cell(3, 2), std::string("0.35"));
    QCOMPARE(rig.cell(1, 1), std::string("4000000"));
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
}

void TestPavementUserInput::listPick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("how"); // "mouse N", "up", "down"
    QTest::addColumn<QString>("written");
    // "mouse N" clicks list entry N, counted from 0; the slab modulus list begins at 500000.
    QTest::newRow("mouse on the first entry") << 1 << 1 << "mouse 0" << "500000";
    QTest::newRow("mouse on the last entry") << 3 << 3 << "mouse 8" << "24";
    // The arrow keys step one entry from the current value: from 4000000, Up gives 3000000 and
    // Down 5000000.
    QTest::newRow("up from the slab modulus") << 1 << 1 << "up" << "3000000";
    QTest::newRow("down from the slab modulus") << 1 << 1 << "down" << "5000000";
    QTest::newRow("down from the subgrade modulus") << 4 << 1 << "down" << "20000";
    QTest::newRow("up from a Poisson's ratio") << 2 << 2 << "up" << "0.15";
}

void TestPavementUserInput::listPick()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, how);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    frmProperty* d = openDialog(rig, row, column);
    QVERIFY(d);
    QComboBox* box = d->cmbEnterNewValue;
    if (how.startsWith("mouse")) {
        // The entry number is the second space-separated part, so "mouse 8" gives 8.
        const int entry = how.section(' ', 1).toInt();
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        // The click goes to the popup view's viewport at the centre of the entry, so the combo box
        // takes the pick as it does for a user click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(entry, 0)).center());
        // The popup closes asynchronously after the pick, so the test waits for it before reading
        // the box.
        QTRY_VERIFY(!list->isVisible());
    } else {
        // Without the popup the key goes to the closed box, which steps its current entry.
        QTest::keyClick(box, how == "up" ? Qt::Key_Up : Qt::Key_Down);
    }
    QTEST(box->currentText(), "written");
    QTest::mouseClick(d->cmdOK, Qt::LeftButton);
    QTEST(QString::fromStdString(rig.cell(row, column)), "written");
}

void TestPavementUserInput::buttonsByKeyboard_data()
{
    QTest::addColumn<QString>("focus"); // where the key is pressed
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("cell");
    // Return or keypad Enter in the value box closes nothing, and Escape never closes the dialog,
    // wherever the focus is.
    QTest::newRow("Enter in the value box") << "value" << int(Qt::Key_Return) << false << "4000000";
    QTest::newRow("keypad Enter in the value box") << "value" << int(Qt::Key_Enter) << false << "4000000";
    QTest::newRow("Esc in the value box") << "value" << int(Qt::Key_Escape) << false << "4000000";
    QTest::newRow("Esc on OK") << "ok" << int(Qt::Key_Escape) << false << "4000000";
    QTest::newRow("Esc on Cancel") << "cancel" << int(Qt::Key_Escape) << false << "4000000";
    // Enter or Space on OK writes the typed 6000000 and closes the dialog.
    QTest::newRow("Enter on OK") << "ok" << int(Qt::Key_Return) << true << "6000000";
    QTest::newRow("Space on OK") << "ok" << int(Qt::Key_Space) << true << "6000000";
    // Enter on Cancel closes the dialog without writing, so the cell keeps 4000000.
    QTest::newRow("Enter on Cancel") << "cancel" << int(Qt::Key_Return) << true << "4000000";
}

void TestPavementUserInput::buttonsByKeyboard()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closed);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    frmProperty* d = openDialog(rig, 1, 1);
    QVERIFY(d);
    clearBox(d->cmbEnterNewValue);
    QTest::keyClicks(d->cmbEnterNewValue, "6000000");
    // The first value of target is replaced below once the Tab presses have moved the focus.
    QWidget* target = d->cmbEnterNewValue;
    // Tab moves on: Cancel, then OK.
    if (focus != "value")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (focus == "ok")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // The focus is read back and compared, so a change in the tab order fails here rather than as
    // a wrong button press.
    target = QApplication::focusWidget();
    QCOMPARE(target, focus == "ok"       ? static_cast<QWidget*>(d->cmdOK)
                     : focus == "cancel" ? static_cast<QWidget*>(d->cmdCancel)
                                         : static_cast<QWidget*>(d->cmbEnterNewValue));
    // The key goes to the widget that has the focus, as a real keyboard delivers it.
    QTest::keyClick(target, Qt::Key(key));
    QCOMPARE(rig.tabs->propertyDialog() == nullptr, closed);
    QTEST(QString::fromStdString(rig.cell(1, 1)), "cell");
    // Neither button is a default button, which agrees with Enter in the value box pressing
    // neither.
    QVERIFY(!d->cmdOK->isDefault() && !d->cmdCancel->isDefault());
}

void TestPavementUserInput::deleteKeyAsTheWindowSystemSendsIt_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("after");
    // With the cursor at the start, Delete removes the first character: the slab modulus 4000000
    // becomes 000000 and the x size 25 becomes 5.
    QTest::newRow("dialog value box") << "value" << "000000";
    QTest::newRow("slab x dimension") << "cmbDimx" << "5";
    QTest::newRow("x-offset") << "txtXCoord" << "";
}

// The X11 window system gives the Delete key the text DEL; like the arrows it
// edits the box and passes every key filter.
void TestPavementUserInput::deleteKeyAsTheWindowSystemSendsIt()
{
    QFETCH(QString, box);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    QWidget* w = nullptr;
    QLineEdit* edit = nullptr;
    if (box == "value") {
        frmProperty* d = openDialog(rig, 1, 1);
        QVERIFY(d);
        w = d->cmbEnterNewValue;
        edit = d->cmbEnterNewValue->lineEdit();
    } else if (box == "cmbDimx") {
        w = rig.tabs->cmbDimx;
        edit = rig.tabs->cmbDimx->lineEdit();
    } else {
        w = rig.tabs->txtXCoord;
        edit = rig.tabs->txtXCoord;
    }
    // The focus is set first because a key event goes to the focused box as the window system
    // delivers it.
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    // Deselecting makes Delete remove the one character after the cursor rather than a selection.
    edit->deselect();
    edit->setCursorPosition(0);
    // The event is built with its text given explicitly, so it carries the character the window
    // system attaches to Delete, unlike a plain keyClick.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    QTEST(edit->text(), "after");
}

void TestPavementUserInput::closeBoxWritesNothing()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    frmProperty* d = openDialog(rig, 2, 3);
    QVERIFY(d);
    clearBox(d->cmbEnterNewValue);
    QTest::keyClicks(d->cmbEnterNewValue, "10");
    QVERIFY(d->windowHandle());
    d->windowHandle()->close(); // the window system's close request
    // Closing is processed through events, so QTRY waits until the tab no longer holds a dialog.
    QTRY_COMPARE(rig.tabs->propertyDialog(), nullptr);
    // The typed 10 is dropped: the thickness cell keeps its 8.
    QCOMPARE(rig.cell(2, 3), std::string("8"));
    // The next click opens a fresh dialog.
    QVERIFY(openDialog(rig, 2, 3));
    // The fresh dialog shows the cell's value, not the 10 typed into the closed one.
    QCOMPARE(rig.tabs->propertyDialog()->cmbEnterNewValue->currentText(), QStringLiteral("8"));
}

void TestPavementUserInput::layerButtonsAndOverlayByClick_data()
{
    QTest::addColumn<QString>("clicks"); // A Add Layer, D Delete Layer, O the overlay box, S Space on it
    QTest::addColumn<int>("layers");
    QTest::addColumn<QString>("firstRow");
    // The grid starts with 4 layers, so one Add Layer gives 5.
    QTest::newRow("add") << "A" << 5 << "PCC Slab";
    // Without the overlay Delete Layer stops at 3 layers; the second click changes nothing.
    QTest::newRow("delete twice stops at 3") << "DD" << 3 << "PCC Slab";
    QTest::newRow("overlay on") << "O" << 5 << "PCC Overlay";
    QTest::newRow("overlay on and off") << "OO" << 4 << "PCC Slab";
    QTest::newRow("overlay by the space key") << "S" << 5 << "PCC Overlay";
    // Turning the overlay on adds a layer named PCC Overlay as the first row, and Delete Layer
    // then stops at 4 layers.
    QTest::newRow("overlay, delete stops at 4") << "ODD" << 4 << "PCC Overlay";
}

void TestPavementUserInput::layerButtonsAndOverlayByClick()
{
    QFETCH(QString, clicks);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    QVERIFY(rig.tabs->ChkOverlay->isEnabled()); // the hexahedral option enabled it at load
    // Any letter other than A, D or O is taken as the Space key on the overlay box.
    for (QChar c : clicks) {
        if (c == 'A')
            QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
        else if (c == 'D')
            QTest::mouseClick(rig.tabs->cmdDeleteALayer, Qt::LeftButton);
        else if (c == 'O')
            QTest::mouseClick(rig.tabs->ChkOverlay, Qt::LeftButton);
        else {
            // The box needs the focus for Space to toggle it, as it does for a keyboard user.
            rig.tabs->ChkOverlay->setFocus(Qt::TabFocusReason);
            QTest::keyClick(rig.tabs->ChkOverlay, Qt::Key_Space);
        }
    }
    QTEST(int(rig.pm.NumberOfLayers), "layers");
    // Row 0 is the header row, so the grid has one row more than the model has layers.
    QCOMPARE(rig.tabs->grdLayerProps->rowCount(), rig.pm.NumberOfLayers + 1);
    QTEST(QString::fromStdString(rig.cell(1, 0)), "firstRow");
    // The subgrade stays the last row whatever is added or deleted.
    QCOMPARE(rig.cell(rig.pm.NumberOfLayers, 0), std::string("Subgrade"));
    // The model's overlay flag must follow the box after every sequence, including on and off.
    QCOMPARE(rig.pm.Overlay, rig.tabs->ChkOverlay->isChecked());
}

void TestPavementUserInput::createMeshByClickLocksAndCannotRepeat()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // When any message was shown, the first one becomes the failure text; the check on empty()
    // keeps the index in range.
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages()[0].c_str());
    // The recording generator keeps one argument set per run, so a size of 1 means one mesh run.
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    QVERIFY(!rig.tabs->cmdMesh->isEnabled());
    // locks counts how often the rig was asked to lock the inputs; the mesh run locks them once.
    QCOMPARE(rig.locks, 1);
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
    // The focus is moved to Run Analysis, which the Enter test relies on.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.tabs->cmdAnalysis));
    QVERIFY(!rig.tabs->fraFilNm->isEnabled());
    // Neither a second click nor the access key runs it again.
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // The disabled button ignores both the click and the Alt+M access key.
    QTest::keyClick(&rig.window, Qt::Key_M, Qt::AltModifier);
    QTest::qWait(200); // an access key presses the button for a moment
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
}

void TestPavementUserInput::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("meshes");
    QTest::addColumn<int>("solvers");
    // Layers, meshes and solvers are the expected layer count, number of mesh runs and number of
    // started processes after the key.
    QTest::newRow("Enter on Add Layer") << "cmdAddALayer" << int(Qt::Key_Return) << 5 << 0 << 0;
    // Delete Layer from the starting 4 layers leaves 3.
    QTest::newRow("keypad Enter on Delete Layer") << "cmdDeleteALayer" << int(Qt::Key_Enter) << 3 << 0 << 0;
    QTest::newRow("Enter on Create Mesh") << "cmdMesh" << int(Qt::Key_Return) << 4 << 1 << 0;
    QTest::newRow("Enter on Run Analysis after Create Mesh")
        << "cmdAnalysis" << int(Qt::Key_Return) << 4 << 1 << 1;
}

// As Space does, Enter presses the button that has the focus; Create Mesh
// leaves the focus on Run Analysis for just that.
void TestPavementUserInput::enterPressesTheFocusedButton()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    PavementRig rig;
    const bool meshTab = button == "cmdMesh" || button == "cmdAnalysis";
    QVERIFY(showTab(rig, meshTab ? 4 : 2));
    // Run Analysis is only enabled after a mesh, and the mesh click already leaves the focus on
    // it.
    if (button == "cmdAnalysis")
        QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    auto* b = rig.window.findChild<QPushButton*>(button);
    QVERIFY(b);
    // Run Analysis is not given the focus here; the check below proves Create Mesh moved it there.
    if (button != "cmdAnalysis")
        b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    // Keypad Enter is sent with the keypad modifier, as a real keypad key arrives.
    QTest::keyClick(b, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTEST(int(rig.pm.NumberOfLayers), "layers");
    QTEST(int(rig.generator.arguments.size()), "meshes");
    QTEST(int(rig.processes.started.size()), "solvers");
}

void TestPavementUserInput::runAnalysisWaitsInTheEventLoop()
{
    // The real event loop is used, so the analysis click waits inside it and the timers below fire
    // during that wait.
    PavementRig rig({}, PavementRig::Loop::Real);
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
    // The analysis waits for this deck file in the rig's folder.
    const QString deck = rig.folder.path() + "/korvelin";
    QVERIFY(!QFile::exists(deck)); // the recording generator writes none

    // While it waits the user goes to the pavement tab, adds a layer and
    // presses Run Analysis again; then the generator's deck appears.
    QStringList seen;
    // The timers are tied to the window, so any timer still pending when the rig is destroyed is
    // dropped with it.
    QTimer::singleShot(100, &rig.window, [&] {
        // arg() of a bool gives 1 or 0, so "enabled 1" means Run Analysis stays enabled during the
        // wait.
        seen << QString("waiting, enabled %1").arg(rig.tabs->cmdAnalysis->isEnabled());
        rig.frame4->hide();
        rig.frame2->show();
        rig.tabs->TabEntered(2);
        QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
        rig.frame2->hide();
        rig.frame4->show();
        rig.tabs->TabEntered(4);
        // This second press during the wait starts no process; seen records 0 started after it.
        QTest::mouseClick(rig.tabs->cmdAnalysis, Qt::LeftButton);
        seen << QString("started %1").arg(rig.processes.started.size());
    });
    // The deck appears 400 ms in, after the tab visit, which ends the wait.
    QTimer::singleShot(400, &rig.window, [&] { writeFile(deck); });
    // A guard so that a wait that never ends fails instead of hanging.
    QTimer::singleShot(20000, &rig.window, [&] { rig.tabs->cancelAnalysisWait(); });

    // This click returns only when the wait ends, so the checks below run after both timers.
    QTest::mouseClick(rig.tabs->cmdAnalysis, Qt::LeftButton);
    // The two entries show the order: the user's visit ran inside the wait, before any process
    // started.
    QCOMPARE(seen, (QStringList{"waiting, enabled 1", "started 0"}));
    QCOMPARE(int(rig.pm.NumberOfLayers), 5);
    // Exactly one process is started, the solver in the program folder, despite the second press.
    QCOMPARE(rig.processes.started, std::vector<std::string>{rig.folders.program + "/Korvel"});
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    // exitHighlights counts one highlight after the run.
    QCOMPARE(rig.exitHighlights, 1);
}

void TestPavementUserInput::leavingWhileWaiting_data()
{
    // destroyed selects whether the tab object is deleted during the wait or the wait is cancelled
    // and the window closed.
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("window closing ends the wait") << false;
    QTest::newRow("window gone during the wait") << true;
}

void TestPavementUserInput::leavingWhileWaiting()
{
    QFETCH(bool, destroyed);
    PavementRig rig({}, PavementRig::Loop::Real);
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // The button pointer is taken before the click, while the tab object surely exists.
    QPushButton* analysis = rig.tabs->cmdAnalysis;
    QTimer::singleShot(150, &rig.window, [&] {
        if (destroyed) {
            // Resetting rig.tabs deletes the tab object while its analysis is still waiting.
            rig.tabs.reset();
        } else {
            // What the main window's close does before it goes.
            rig.tabs->cancelAnalysisWait();
            rig.window.close();
        }
    });
    // The guard checks rig.tabs, which may already be gone, before cancelling the wait.
    QTimer::singleShot(20000, &rig.window, [&] {
        if (rig.tabs)
            rig.tabs->cancelAnalysisWait();
    });
    // The click returns once the wait ends by cancel or by deletion, without any deck file.
    QTest::mouseClick(analysis, Qt::LeftButton);
    QVERIFY(rig.processes.started.empty());
    // rig.tabs is null exactly when the row deleted it.
    QCOMPARE(rig.tabs == nullptr, destroyed);
    // The deck coming later starts nothing.
    writeFile(rig.folder.path() + "/korvelin");
    // Events run for 100 ms so anything still watching for the deck would have time to start a
    // process.
    QTest::qWait(100);
    QVERIFY(rig.processes.started.empty());
}

void TestPavementUserInput::listSelectionFollowsTheText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    // "|"-separated: "type X", "down", "up", "tab" (the Tab key), "restore"
    // (a click on Restore Defaults), "x size X" (the model's slab x size
    // written back by the tab entry).
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("selected"); // the list's selection before the key
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("after");
    const int down = Qt::Key_Down, up = Qt::Key_Up;
    // The selected column is the list index before the key; at start the x size shows 25, index 3,
    // and Down gives 30.
    QTest::newRow("x size at start") << 2 << "cmbDimx" << "" << 3 << down << "30";
    QTest::newRow("y size at start") << 2 << "cmbDimy" << "" << 3 << up << "20";
    QTest::newRow("angle at start") << 2 << "cmbAngle" << "" << 0 << down << "10";
    QTest::newRow("divisions at start") << 2 << "cmbMesh" << "" << 3 << down << "35";
    QTest::newRow("dowel diameter at start") << 3 << "cmbDowelDiameter" << "" << 4 << down << "1.125";
    // Typing 20 selects index 2, so Down steps to 25 from there.
    QTest::newRow("x size typed") << 2 << "cmbDimx" << "type 20" << 2 << down << "25";
    // Down first moves to 30; typing 18.75 then selects index 1 and Up gives 15.
    QTest::newRow("x size typed after a list step")
        << 2 << "cmbDimx" << "down|type 18.75" << 1 << up << "15";
    // A typed value that is no entry leaves index -1; the key then steps from no selection.
    QTest::newRow("typed text not in the list selects nothing")
        << 2 << "cmbDimx" << "down|type 22" << -1 << down << "15";
    // Tab leaves the box, clamping 80 to 75, which is no entry, so nothing is selected.
    QTest::newRow("x size clamped to 75 selects nothing")
        << 2 << "cmbDimx" << "down|type 80|tab" << -1 << down << "15";
    // 95 is clamped to 90 on leaving, which is entry 12, so Up gives 80.
    QTest::newRow("angle clamped to 90") << 2 << "cmbAngle" << "type 95|tab" << 12 << up << "80";
    // The "type " step types nothing, leaving the box empty; leaving it with Tab puts back 0,
    // entry 0.
    QTest::newRow("empty angle becomes 0") << 2 << "cmbAngle" << "down|down|type |tab" << 0 << down
                                           << "10";
    // Writing 50 into the model and entering the tab shows 50, entry 5, so Up gives 30.
    QTest::newRow("x size from the model") << 2 << "cmbDimx" << "x size 50" << 5 << up << "30";
    QTest::newRow("divisions typed") << 2 << "cmbMesh" << "type 35" << 4 << up << "30";
    QTest::newRow("dowel spacing typed") << 3 << "cmbDowelSpacing" << "type 21" << 5 << up << "18";
    QTest::newRow("dowel diameter restored")
        << 3 << "cmbDowelDiameter" << "type 1.5|restore" << 4 << down << "1.125";
    QTest::newRow("joint opening restored after a list step")
        << 3 << "cmbJointOpening" << "down|restore" << 2 << up << "0.25";
}

// The arrow keys step from the entry the box shows, however its text came.
void TestPavementUserInput::listSelectionFollowsTheText()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, steps);
    QFETCH(int, key);
    PavementRig rig;
    QVERIFY(showTab(rig, tab));
    auto* combo = rig.window.findChild<QComboBox*>(box);
    QVERIFY(combo);
    // Empty parts are skipped, so an empty steps string runs no step.
    for (const QString& step : steps.split('|', Qt::SkipEmptyParts)) {
        if (step.startsWith("type ")) {
            // step.mid(5) drops the "type " prefix; "type " alone retypes an empty text.
            retype(combo, step.mid(5));
        } else if (step == "down" || step == "up") {
            combo->setFocus(Qt::TabFocusReason);
            QTest::keyClick(combo, step == "down" ? Qt::Key_Down : Qt::Key_Up);
        } else if (step == "tab") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY(QApplication::focusWidget() != combo);
        } else if (step == "restore") {
            QTest::mouseClick(rig.tabs->cmdRestore, Qt::LeftButton);
        } else if (step.startsWith("x size ")) {
            // Only the model is changed here; the following TabEntered writes the value back into
            // the box.
            rig.pm.XDimension = step.mid(7).toFloat();
            rig.tabs->TabEntered(tab);
        } else {
            QFAIL(qPrintable("unknown step " + step));
        }
    }
    // The selection must match the entry whose text the box shows, or be -1 when the text is no
    // entry.
    QTEST(combo->currentIndex(), "selected");
    // findText returns -1 for text that is no entry, so this also holds for the unselected rows.
    QCOMPARE(combo->findText(combo->currentText(), Qt::MatchExactly), combo->currentIndex());
    // The opened list shows the same selection.
    combo->showPopup();
    QTRY_VERIFY(combo->view()->isVisible());
    // The popup's selection model must agree with the box's index; an empty selection counts as
    // -1.
    const QModelIndexList picked = combo->view()->selectionModel()->selectedIndexes();
    QTEST(picked.isEmpty() ? -1 : picked.first().row(), "selected");
    // The popup is closed again so the key below goes to the box rather than to the list.
    combo->hidePopup();
    QTRY_VERIFY(!combo->view()->isVisible());

    // The focus is set again because the Tab step may have moved it away.
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key(key));
    QTEST(combo->currentText(), "after");
    QFETCH(QString, after);
    // After the key the box's index points to the entry whose text it shows.
    QCOMPARE(combo->currentIndex(), combo->findText(after, Qt::MatchExactly));
    // The step is a pick from the list: its handler has read the entry.
    if (box == "cmbDimx")
        QCOMPARE(rig.pm.XDimension, after.toFloat());
    else if (box == "cmbDimy")
        QCOMPARE(rig.pm.YDimension, after.toFloat());
    else if (box == "cmbAngle")
        QCOMPARE(rig.pm.GearAngle, after.toFloat());
}

void TestPavementUserInput::comboHandlersRaisedOncePerChange_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("leave");
    QTest::addColumn<int>("redraws");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("afterUp"); // Up without a selection stays put
    // One redraw per keystroke; leaving redraws once, a clamp once more.
    QTest::newRow("typed onto an entry") << "cmbDimx" << "30" << false << 2 << "30" << "25";
    // 22 is no entry, so Up has nothing to step from and the text stays 22.
    QTest::newRow("typed off the entries") << "cmbDimx" << "22" << false << 2 << "22" << "22";
    QTest::newRow("typed onto an entry and left") << "cmbDimy" << "50" << true << 3 << "50" << "30";
    // Two keystrokes, one redraw for leaving and one for the clamp of 80 to 75 give 4 redraws.
    QTest::newRow("clamped on leaving") << "cmbDimx" << "80" << true << 4 << "75" << "75";
    QTest::newRow("angle typed onto an entry") << "cmbAngle" << "60" << false << 2 << "60" << "50";
    QTest::newRow("angle typed off the entries") << "cmbAngle" << "35" << true << 3 << "35" << "35";
}

// Keeping the list's selection on the text raises no handler of its own.
void TestPavementUserInput::comboHandlersRaisedOncePerChange()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(bool, leave);
    PavementRig rig;
    QVERIFY(showTabWithAngle45(rig, 2));
    auto* combo = rig.window.findChild<QComboBox*>(box);
    QVERIFY(combo);
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Delete); // no handler: only typing counts
    // Warnings from emptying the box are dropped, so only the typed keystrokes and what follows
    // count.
    rig.msg.shown.clear();
    QTest::keyClicks(combo, typed);
    // Clicking Add Layer takes the focus from the box, which is how the row leaves it.
    if (leave)
        QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
    QTEST(combo->currentText(), "text");
    QTEST(redraws(rig), "redraws");
    // The list step redraws once more.
    const int before = redraws(rig);
    combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(combo, Qt::Key_Up);
    QTEST(combo->currentText(), "afterUp");
    QFETCH(QString, text);
    // The Up step redraws once only when it changed the text; where it stayed put it redraws
    // nothing.
    QCOMPARE(redraws(rig), before + (combo->currentText() != text ? 1 : 0));
    // A tab entry writing back the same values raises nothing.
    rig.msg.shown.clear();
    // Entering another tab writes the model back into the boxes unchanged, which must raise no
    // handler and so no redraw.
    rig.tabs->TabEntered(3);
    QCOMPARE(redraws(rig), 0);
}

// Moving the selection off an entry and back must not move the cursor.
void TestPavementUserInput::typingInsideTheTextKeepsTheCursor()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    QComboBox* box = rig.tabs->cmbDimx;
    box->setFocus(Qt::TabFocusReason);
    // Home then Right puts the cursor after the first character of 25.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right);
    QTest::keyClicks(box, "01"); // 2|5 -> 20|5 (no entry) -> 201|5
    QCOMPARE(box->currentText(), QStringLiteral("2015"));
    // The cursor stays after the typed 1 even though the text passed through a state with no
    // entry.
    QCOMPARE(box->lineEdit()->cursorPosition(), 3);
    QCOMPARE(box->currentIndex(), -1);
    // Two Backspaces remove the typed 1 and 0, bringing the text back to 25.
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(box, Qt::Key_Backspace); // back onto the entry 25
    QCOMPARE(box->currentText(), QStringLiteral("25"));
    QCOMPARE(box->lineEdit()->cursorPosition(), 1);
    // Returning onto the entry 25 selects index 3 without moving the cursor from position 1.
    QCOMPARE(box->currentIndex(), 3);
    QTest::keyClicks(box, "0");
    QCOMPARE(box->currentText(), QStringLiteral("205"));
    // The model follows every keystroke while the box has the focus; 205 is not clamped here
    // because the box was not left.
    QCOMPARE(rig.pm.XDimension, 205.0f);
}

void TestPavementUserInput::wheelNeedsTheFocus_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("over"); // "text" or "arrow"
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("notches"); // negative: towards the user, down the list
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("redraws");
    // Without the focus the wheel changes nothing: the box keeps its text and the sketch is not
    // redrawn.
    QTest::newRow("x size, text") << 2 << "cmbDimx" << "text" << false << -1 << "25" << 0;
    QTest::newRow("x size, arrow") << 2 << "cmbDimx" << "arrow" << false << -1 << "25" << 0;
    QTest::newRow("y size, up") << 2 << "cmbDimy" << "text" << false << 1 << "25" << 0;
    QTest::newRow("angle") << 2 << "cmbAngle" << "arrow" << false << -1 << "45" << 0;
    QTest::newRow("divisions") << 2 << "cmbMesh" << "text" << false << -1 << "30" << 0;
    QTest::newRow("dowel spacing") << 3 << "cmbDowelSpacing" << "text" << false << 1 << "15" << 0;
    // With the focus the wheel steps the list as a pick does.
    QTest::newRow("x size with the focus") << 2 << "cmbDimx" << "text" << true << -1 << "30" << 1;
    // One notch up steps the angle from 45 to 40, with one redraw.
    QTest::newRow("angle with the focus") << 2 << "cmbAngle" << "arrow" << true << 1 << "40" << 1;
    // The dowel diameter changes the stiffness, not the sketch, so there is no redraw to count.
    QTest::newRow("dowel diameter with the focus")
        << 3 << "cmbDowelDiameter" << "arrow" << true << -1 << "1.125" << 0;
}

void TestPavementUserInput::wheelNeedsTheFocus()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, over);
    QFETCH(bool, focused);
    QFETCH(int, notches);
    PavementRig rig;
    QVERIFY(showTabWithAngle45(rig, tab));
    auto* combo = rig.window.findChild<QComboBox*>(box);
    QVERIFY(combo);
    // Tab 2 has Add Layer and tab 3 Restore Defaults, so the focus is moved to a button on the
    // same tab.
    QWidget* elsewhere = tab == 2 ? static_cast<QWidget*>(rig.tabs->cmdAddALayer)
                                  : static_cast<QWidget*>(rig.tabs->cmdRestore);
    QWidget* focus = focused ? static_cast<QWidget*>(combo) : elsewhere;
    focus->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), focus);
    // The stiffness is kept so a dowel box can be checked for a recomputation afterwards.
    const float stiffness = rig.pm.EqJStf;

    // "arrow" aims 4 pixels inside the right edge, at half height, where the box draws its arrow.
    const QPoint at = over == "text" ? combo->lineEdit()->geometry().center()
                                     : QPoint(combo->width() - 4, combo->height() / 2);
    // This proves the point lands where the row says: on the line edit for text, on no child
    // widget for the arrow.
    QCOMPARE(combo->childAt(at), over == "text" ? static_cast<QWidget*>(combo->lineEdit()) : nullptr);
    // The wheel event goes through the window as a spontaneous event, the same path as a real
    // wheel.
    turnWheel(combo, at, notches);

    QTEST(combo->currentText(), "text");
    QTEST(redraws(rig), "redraws");
    // The focus must not move: the wheel does not give the box the focus.
    QCOMPARE(QApplication::focusWidget(), focus);
    QFETCH(QString, text);
    if (box == "cmbDimx")
        QCOMPARE(rig.pm.XDimension, text.toFloat());
    else if (box == "cmbDimy")
        QCOMPARE(rig.pm.YDimension, text.toFloat());
    else if (box == "cmbAngle")
        QCOMPARE(rig.pm.GearAngle, text.toFloat());
    else if (tab == 3) // a dowel pick recomputes the stiffness
        QCOMPARE(rig.pm.EqJStf != stiffness, focused);
}

// QTEST_MAIN supplies main(), and the moc include provides the slot metadata for the class
// declared in this file.
QTEST_MAIN(TestPavementUserInput)
#include "test_pavement_user_input.moc"

void TestPavementUserInput::boxLeftWithoutANumberTakesBackItsValue_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before"); // typed and left with Tab first, when given
    QTest::addColumn<QString>("emptied"); // "backspace", "delete" (all selected) or "point"
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("fromEnd"); // the parameter file's line, counted from its end
    QTest::addColumn<QString>("line");
    // fromEnd and line give the expected text of a line in the written parameter file; 0 means the
    // file is not checked.
    QTest::newRow("stiffness by Backspace")
        << 3 << "txtJntStf" << "" << "backspace" << "100000" << 100000.f << 4 << "100000.0";
    QTest::newRow("stiffness selected and deleted")
        << 3 << "txtJntStf" << "" << "delete" << "100000" << 100000.f << 4 << "100000.0";
    QTest::newRow("stiffness point alone")
        << 3 << "txtJntStf" << "" << "point" << "100000" << 100000.f << 4 << "100000.0";
    QTest::newRow("stiffness typed earlier")
        << 3 << "txtJntStf" << "250000" << "backspace" << "250000" << 250000.f << 4 << "250000.0";
    QTest::newRow("x size by Backspace")
        << 2 << "cmbDimx" << "" << "backspace" << "25" << 25.f << 9 << "1.000";
    QTest::newRow("x size selected and deleted")
        << 2 << "cmbDimx" << "" << "delete" << "25" << 25.f << 9 << "1.000";
    QTest::newRow("y size typed earlier")
        << 2 << "cmbDimy" << "50" << "backspace" << "50" << 50.f << 8 << "2.000";
    QTest::newRow("angle point alone")
        << 2 << "cmbAngle" << "90" << "point" << "90" << 90.f << 5 << "90.00";
    // The angle is the exception: emptied by Backspace it shows 0 rather than the 90 it held,
    // while a lone point takes back 90.
    QTest::newRow("angle emptied still reads 0")
        << 2 << "cmbAngle" << "90" << "backspace" << "0" << 0.f << 5 << "0.00";
    // No parameter-file line is checked for the x-offset.
    QTest::newRow("x-offset by Backspace")
        << 2 << "txtXCoord" << "40" << "backspace" << "40" << 40.f << 0 << "";
    QTest::newRow("x-offset selected and deleted")
        << 2 << "txtXCoord" << "40" << "delete" << "40" << 40.f << 0 << "";
}

// However a number box was emptied, leaving it shows the value it held when
// it got the focus, and everything after reads that value.
void TestPavementUserInput::boxLeftWithoutANumberTakesBackItsValue()
{
    QFETCH(int, tab);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QString, emptied);
    QFETCH(int, fromEnd);
    PavementRig rig;
    QVERIFY(showTab(rig, tab));
    auto* w = rig.window.findChild<QWidget*>(box);
    QVERIFY(w);
    auto* combo = qobject_cast<QComboBox*>(w);
    // A combo box is edited through its line edit; a plain line edit is used as it is.
    QLineEdit* edit = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(w);
    QVERIFY(edit);
    // Leaving is done with the Tab key, so the box loses the focus as for a keyboard user.
    auto leave = [&] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget() != w);
    };
    // Typing and leaving first makes the typed value the one the box holds when it gets the focus
    // again.
    if (!before.isEmpty()) {
        w->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClick(w, Qt::Key_Backspace);
        QTest::keyClicks(w, before);
        leave();
        QCOMPARE(edit->text(), before);
    }

    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    // The cursor goes to the end and Backspace repeats until the text is empty, however long the
    // value is.
    if (emptied == "backspace") {
        edit->end(false);
        while (!edit->text().isEmpty())
            QTest::keyClick(w, Qt::Key_Backspace);
    } else {
        // With all text selected, Delete removes it or the typed point replaces it with a lone
        // point.
        edit->selectAll();
        if (emptied == "delete")
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
        else
            QTest::keyClicks(w, ".");
    }
    // Before leaving, the box holds no number: either nothing or a lone point.
    QVERIFY(edit->text().isEmpty() || edit->text() == ".");
    // Leaving is what makes the box take back its value.
    leave();
    QTEST(edit->text(), "shown");
    // The map ties each box name to the model field it writes, so one check covers every row.
    const std::map<QString, float*> variable{{"txtJntStf", &rig.pm.EqJStf},
                                             {"cmbDimx", &rig.pm.XDimension},
                                             {"cmbDimy", &rig.pm.YDimension},
                                             {"cmbAngle", &rig.pm.GearAngle},
                                             {"txtXCoord", &rig.pm.XCoord}};
    QTEST(*variable.at(box), "value");

    // Rows without a file line stop after the model check.
    if (fromEnd == 0)
        return;
    // Tab 2 is entered before tab 4, as showTab does, before the mesh is created.
    rig.tabs->TabEntered(2);
    rig.tabs->TabEntered(4);
    // The mesh handler is called directly here; it writes the parameter file the lines are read
    // from.
    rig.tabs->cmdMesh_Click();
    QFile rgd(QString::fromStdString(rig.folders.current + "/korvelin.rgd"));
    QVERIFY(rgd.open(QIODevice::ReadOnly));
    // The lines are split on LF only, so each keeps its CR until chopped.
    const QList<QByteArray> lines = rgd.readAll().split('\n');
    // There must be more pieces than fromEnd so the index below stays in range.
    QVERIFY(lines.size() > fromEnd);
    // The text ends in CR LF, so the split leaves an empty last piece.
    QTEST(QString::fromLatin1(lines[lines.size() - 1 - fromEnd]).chopped(1), "line");
}
