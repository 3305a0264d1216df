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
#include <QWindow>

namespace {

// Shows the rig's window with one tab frame, entered as the tab strip does.
bool showTab(PavementRig& rig, int tab)
{
    // The window is sized first and every frame given the full client area, so cell and button
    // positions computed from the layout are where the mouse events land.
    rig.window.resize(800, 613);
    QFrame* frames[] = {rig.frame2, rig.frame3, rig.frame4};
    for (int i = 0; i < 3; ++i) {
        frames[i]->setGeometry(0, 0, 800, 613);
        // Frame index i belongs to tab i + 2, so tab 4 leaves only frame4 visible and frames 2 and
        // 3 hidden.
        frames[i]->setVisible(i + 2 == tab);
    }
    rig.window.show();
    // Key and focus events only reach an active window, so a window that never activates fails the
    // caller's QVERIFY instead of sending clicks nowhere.
    if (!QTest::qWaitForWindowActive(&rig.window))
        return false;
    if (tab == 4)
        rig.tabs->TabEntered(2); // the sketch places the gear before a mesh
    rig.tabs->TabEntered(tab);
    return true;
}

void clickCell(PavementRig& rig, int row, int column)
{
    // Clicks the centre of the cell's rectangle in the viewport, so the table's own selection and
    // click signals run as for a user. It relies on an item being present at that cell.
    QTableWidget* g = rig.tabs->grdLayerProps;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualItemRect(g->item(row, column)).center());
}

// The dialog as the user has it after a click on a cell: active, the value
// box with the focus.
frmProperty* openDialog(PavementRig& rig, int row, int column)
{
    clickCell(rig, row, column);
    // Returns null unless a dialog exists, its window becomes active and the focus settles on the
    // value box within the default QTest wait. Callers then fail at QVERIFY(d) instead of typing
    // into the wrong widget.
    frmProperty* d = rig.tabs->propertyDialog();
    if (!d || !QTest::qWaitForWindowActive(d))
        return nullptr;
    const bool focused =
        QTest::qWaitFor([d] { return QApplication::focusWidget() == d->cmbEnterNewValue; });
    return focused ? d : nullptr;
}

QStringList entries(const QComboBox* c)
{
    // Collects the combo box's item texts in index order, so the size equals count() and the first
    // text is entry 0.
    QStringList all;
    for (int i = 0; i < c->count(); ++i)
        all << c->itemText(i);
    return all;
}

// Records the label texts when the dialog is first painted.
struct FirstPaint : QObject {
    // The label whose text is captured. The filter is removed when this object is destroyed.
    QLabel* label;
    QString seen = QStringLiteral("<not painted>");
    bool painted = false;
    explicit FirstPaint(QLabel* l) : label(l) { l->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first paint is recorded. Later repaints after a refill leave seen and painted
        // unchanged.
        if (e->type() == QEvent::Paint && !painted) {
            painted = true;
            seen = label->text();
        }
        // Returning false lets the label paint normally; the filter only observes.
        return false;
    }
};

// Creates or overwrites the file with one short line. The waits in the loop-driven tests end when
// this file exists.
void writeFile(const QString& path)
{
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("deck\n");
}

} // namespace

// Each slot builds its own PavementRig, so no widget or model state carries over between test
// functions or data rows.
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
};

void TestPavementUserInput::cellClick_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label"); // empty: no dialog
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("entries");
    // Row 0 is the header and column 0 holds layer names; neither opens a dialog or shows a
    // message.
    QTest::newRow("header") << 0 << 2 << "" << "" << "" << 0;
    QTest::newRow("corner") << 0 << 0 << "" << "" << "" << 0;
    QTest::newRow("layer name") << 3 << 0 << "" << "" << "" << 0;
    QTest::newRow("slab modulus") << 1 << 1 << "Enter New E Modulus" << "" << "4000000" << 9;
    QTest::newRow("subgrade Poisson") << 4 << 2 << "Enter New Poisson's Ratio" << "" << "0.4" << 7;
    QTest::newRow("subbase thickness") << 3 << 3 << "Enter New Layer Thickness" << "" << "12" << 9;
    // The subgrade's thickness cell refuses editing with exactly one message box and no dialog.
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
    // The grid's current cell follows the click in every row, including those that open nothing.
    QCOMPARE(rig.tabs->grdLayerProps->currentRow(), row);
    QCOMPARE(rig.tabs->grdLayerProps->currentColumn(), column);
    frmProperty* d = rig.tabs->propertyDialog();
    // The whole message list is compared, so any extra box, even on rows that open a dialog, fails
    // the test.
    QCOMPARE(rig.messages(), message.isEmpty() ? std::vector<std::string>{}
                                                : std::vector<std::string>{message.toStdString()});
    if (label.isEmpty()) {
        QCOMPARE(d, nullptr);
        return;
    }
    QVERIFY(d);
    QCOMPARE(d->lblEnterNewValue->text(), label);
    // The initial text is the cell's present value, and entries is the length of the pick list;
    // for example, nine moduli for the slab but seven Poisson's ratios.
    QTEST(d->cmbEnterNewValue->currentText(), "value");
    QTEST(d->cmbEnterNewValue->count(), "entries");
}

void TestPavementUserInput::dialogIsModelessAndFilledBeforeSeen()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    // The labels' first paint comes from the event loop after the click.
    QTableWidget* g = rig.tabs->grdLayerProps;
    // The slot runs inside the click's signal emission, before control returns to the event loop.
    // The filter is therefore on lblRange before its first paint. Connecting to hook means the
    // connection ends when hook goes out of scope at the end of the test.
    std::unique_ptr<FirstPaint> paint;
    QObject hook;
    connect(g, &QTableWidget::cellClicked, &hook, [&] {
        if (frmProperty* d = rig.tabs->propertyDialog())
            paint = std::make_unique<FirstPaint>(d->lblRange);
    });
    clickCell(rig, 2, 1);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Paint events arrive from the event loop, so this polls until one has reached the label.
    QTRY_VERIFY(paint && paint->painted);
    // The range text seen at first paint must already be the slab modulus range. A label still
    // empty or showing an older text when drawn fails here.
    QCOMPARE(paint->seen, QStringLiteral("Allowable Values in the Range 15,000 psi to 4,000,000 psi"));
    QVERIFY(!d->isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    // The main window still takes clicks while the dialog is open.
    QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
    QCOMPARE(int(rig.pm.NumberOfLayers), 5);
}

void TestPavementUserInput::secondCellClickRefillsTheOpenDialog()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    frmProperty* d = openDialog(rig, 1, 1);
    QVERIFY(d);
    // Clearing and typing 9 leaves an unsaved value in the box that the refill must discard.
    clearBox(d->cmbEnterNewValue);
    QTest::keyClicks(d->cmbEnterNewValue, "9");
    // The user goes back to the main window and clicks another cell.
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    clickCell(rig, 3, 2);
    // The same dialog object is reused, not closed and recreated.
    QCOMPARE(rig.tabs->propertyDialog(), d);
    QCOMPARE(d->lblEnterNewValue->text(), QStringLiteral("Enter New Poisson's Ratio"));
    QCOMPARE(d->lblRange->text(), QStringLiteral("Allowable Values in the Range 0.15 to 0.45"));
    // All of it is refilled for the new cell: label, range, the seven Poisson's ratio entries,
    // that cell's current value and the model's upper bound.
    QCOMPARE(entries(d->cmbEnterNewValue).size(), 7);
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("0.35"));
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
    // Picking entry 0 of the slab modulus list writes 500000, and entry 8 of the subbase thickness
    // list writes 24.
    QTest::newRow("mouse on the first entry") << 1 << 1 << "mouse 0" << "500000";
    QTest::newRow("mouse on the last entry") << 3 << 3 << "mouse 8" << "24";
    // One arrow step from the current value moves one entry in the list; from 4000000, Up gives
    // 3000000 and Down 5000000.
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
        // The entry index follows the space, so "mouse 8" picks index 8.
        const int entry = how.section(' ', 1).toInt();
        // Opens the real popup and clicks the item's centre in its view. The QTRY waits let the
        // popup show and then close through the event loop.
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(entry, 0)).center());
        QTRY_VERIFY(!list->isVisible());
    } else {
        // Arrow keys on an editable combo box change the current index without opening the list.
        QTest::keyClick(box, how == "up" ? Qt::Key_Up : Qt::Key_Down);
    }
    // The picked text must show in the box before OK and then be the text written to the same
    // cell.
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
    // Enter in the value box, of either kind, and Esc anywhere leave the dialog open and the cell
    // at 4000000.
    QTest::newRow("Enter in the value box") << "value" << int(Qt::Key_Return) << false << "4000000";
    QTest::newRow("keypad Enter in the value box") << "value" << int(Qt::Key_Enter) << false << "4000000";
    QTest::newRow("Esc in the value box") << "value" << int(Qt::Key_Escape) << false << "4000000";
    QTest::newRow("Esc on OK") << "ok" << int(Qt::Key_Escape) << false << "4000000";
    QTest::newRow("Esc on Cancel") << "cancel" << int(Qt::Key_Escape) << false << "4000000";
    // Enter or Space on the focused OK closes the dialog and writes the typed 6000000. Enter on
    // Cancel closes it without writing.
    QTest::newRow("Enter on OK") << "ok" << int(Qt::Key_Return) << true << "6000000";
    QTest::newRow("Space on OK") << "ok" << int(Qt::Key_Space) << true << "6000000";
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
    QWidget* target = d->cmbEnterNewValue;
    // Tab moves on: Cancel, then OK.
    if (focus != "value")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    if (focus == "ok")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    target = QApplication::focusWidget();
    // The focus is checked before the key is sent, so a changed tab order fails here rather than
    // as a wrong cell value.
    QCOMPARE(target, focus == "ok"       ? static_cast<QWidget*>(d->cmdOK)
                     : focus == "cancel" ? static_cast<QWidget*>(d->cmdCancel)
                                         : static_cast<QWidget*>(d->cmbEnterNewValue));
    QTest::keyClick(target, Qt::Key(key));
    // The dialog counts as closed exactly when the tabs no longer hold it.
    QCOMPARE(rig.tabs->propertyDialog() == nullptr, closed);
    QTEST(QString::fromStdString(rig.cell(1, 1)), "cell");
    // Neither button is a default button. Otherwise Enter in the value box would press one,
    // against the first data rows.
    QVERIFY(!d->cmdOK->isDefault() && !d->cmdCancel->isDefault());
}

void TestPavementUserInput::deleteKeyAsTheWindowSystemSendsIt_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("after");
    // The cursor is set to position 0, so Delete removes the first character; for example, 4000000
    // becomes 000000.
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
    // Focus is given as a Tab would, and the check below makes sure the key event reaches this
    // widget.
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    // Deselecting first makes Delete remove one character, not a selection left by the focus
    // change.
    edit->deselect();
    edit->setCursorPosition(0);
    // The event carries the key code together with the text 0x7f.
    QTest::sendKeyEvent(QTest::Click, w, Qt::Key_Delete, QString(QChar(0x7f)), Qt::NoModifier);
    QTEST(edit->text(), "after");
}

void TestPavementUserInput::closeBoxWritesNothing()
{
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    // Row 2, column 3 holds the thickness 8. Typing 10 puts a different, unconfirmed value in the
    // box.
    frmProperty* d = openDialog(rig, 2, 3);
    QVERIFY(d);
    clearBox(d->cmbEnterNewValue);
    QTest::keyClicks(d->cmbEnterNewValue, "10");
    QVERIFY(d->windowHandle());
    // Closing through the QWindow goes the way a title-bar close does, not through the Cancel
    // button.
    d->windowHandle()->close(); // the window system's close request
    // The dialog is dropped through the event loop, so the check polls until the tabs no longer
    // hold it.
    QTRY_COMPARE(rig.tabs->propertyDialog(), nullptr);
    QCOMPARE(rig.cell(2, 3), std::string("8"));
    // The next click opens a fresh dialog.
    QVERIFY(openDialog(rig, 2, 3));
    QCOMPARE(rig.tabs->propertyDialog()->cmbEnterNewValue->currentText(), QStringLiteral("8"));
}

void TestPavementUserInput::layerButtonsAndOverlayByClick_data()
{
    QTest::addColumn<QString>("clicks"); // A Add Layer, D Delete Layer, O the overlay box, S Space on it
    QTest::addColumn<int>("layers");
    QTest::addColumn<QString>("firstRow");
    // Starting from four layers, Add gives five. The first Delete gives three, and the second is
    // refused at that minimum.
    QTest::newRow("add") << "A" << 5 << "PCC Slab";
    QTest::newRow("delete twice stops at 3") << "DD" << 3 << "PCC Slab";
    // Ticking the overlay box adds a PCC Overlay row at the top, and unticking removes it again.
    // With the overlay on, Delete stops at four layers.
    QTest::newRow("overlay on") << "O" << 5 << "PCC Overlay";
    QTest::newRow("overlay on and off") << "OO" << 4 << "PCC Slab";
    QTest::newRow("overlay by the space key") << "S" << 5 << "PCC Overlay";
    QTest::newRow("overlay, delete stops at 4") << "ODD" << 4 << "PCC Overlay";
}

void TestPavementUserInput::layerButtonsAndOverlayByClick()
{
    QFETCH(QString, clicks);
    PavementRig rig;
    QVERIFY(showTab(rig, 2));
    QVERIFY(rig.tabs->ChkOverlay->isEnabled()); // the hexahedral option enabled it at load
    for (QChar c : clicks) {
        // Each letter is one action, applied in order to the same rig.
        if (c == 'A')
            QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
        else if (c == 'D')
            QTest::mouseClick(rig.tabs->cmdDeleteALayer, Qt::LeftButton);
        else if (c == 'O')
            QTest::mouseClick(rig.tabs->ChkOverlay, Qt::LeftButton);
        else {
            // Space toggles only the checkbox that holds the focus, so the focus is set first.
            rig.tabs->ChkOverlay->setFocus(Qt::TabFocusReason);
            QTest::keyClick(rig.tabs->ChkOverlay, Qt::Key_Space);
        }
    }
    QTEST(int(rig.pm.NumberOfLayers), "layers");
    // The grid has one header row plus one row per layer.
    QCOMPARE(rig.tabs->grdLayerProps->rowCount(), rig.pm.NumberOfLayers + 1);
    QTEST(QString::fromStdString(rig.cell(1, 0)), "firstRow");
    // Whatever the clicks, the last layer row stays the subgrade.
    QCOMPARE(rig.cell(rig.pm.NumberOfLayers, 0), std::string("Subgrade"));
    // The model's overlay flag follows the checkbox through every sequence.
    QCOMPARE(rig.pm.Overlay, rig.tabs->ChkOverlay->isChecked());
}

void TestPavementUserInput::createMeshByClickLocksAndCannotRepeat()
{
    PavementRig rig;
    // Tab 4 is entered after tab 2, as showTab does, so the sketch and gear are prepared before
    // the mesh.
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // On failure the first message shown becomes the test's failure text.
    QVERIFY2(rig.msg.shown.empty(), rig.msg.shown.empty() ? "" : rig.messages()[0].c_str());
    // Exactly one generator call shows the click got past every refusal.
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
    // After a mesh, Create Mesh and the file name frame are disabled, the lock hook has run once,
    // and Run Analysis is enabled and holds the focus.
    QVERIFY(!rig.tabs->cmdMesh->isEnabled());
    QCOMPARE(rig.locks, 1);
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.tabs->cmdAnalysis));
    QVERIFY(!rig.tabs->fraFilNm->isEnabled());
    // Neither a second click nor the access key runs it again.
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // Alt+M is sent to the window as the button's access key; it must not reach the disabled
    // button.
    QTest::keyClick(&rig.window, Qt::Key_M, Qt::AltModifier);
    QTest::qWait(200); // an access key presses the button for a moment
    // The count stays at one after both attempts.
    QCOMPARE(rig.generator.arguments.size(), size_t(1));
}

void TestPavementUserInput::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("meshes");
    QTest::addColumn<int>("solvers");
    // Enter on a focused Add Layer or Delete Layer changes the layer count by one from four;
    // keypad Enter acts like Return.
    QTest::newRow("Enter on Add Layer") << "cmdAddALayer" << int(Qt::Key_Return) << 5 << 0 << 0;
    QTest::newRow("keypad Enter on Delete Layer") << "cmdDeleteALayer" << int(Qt::Key_Enter) << 3 << 0 << 0;
    // Enter on Create Mesh runs the generator once. On Run Analysis after a mesh it starts the
    // solver once, with the scripted file probe.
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
    // Both mesh buttons live on tab 4, the layer buttons on tab 2.
    const bool meshTab = button == "cmdMesh" || button == "cmdAnalysis";
    QVERIFY(showTab(rig, meshTab ? 4 : 2));
    // A mouse click on Create Mesh leaves the focus on Run Analysis. That row therefore sets no
    // focus by hand and tests where the click left it.
    if (button == "cmdAnalysis")
        QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // The button is looked up by object name, so each member's objectName must match the name in
    // the data.
    auto* b = rig.window.findChild<QPushButton*>(button);
    QVERIFY(b);
    if (button != "cmdAnalysis")
        b->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(b));
    // A keypad Enter carries KeypadModifier, as a real keypad key event does.
    QTest::keyClick(b, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QTEST(int(rig.pm.NumberOfLayers), "layers");
    QTEST(int(rig.generator.arguments.size()), "meshes");
    QTEST(int(rig.processes.started.size()), "solvers");
}

void TestPavementUserInput::runAnalysisWaitsInTheEventLoop()
{
    // The real pump and POSIX file probe make the Run Analysis wait process real events and test
    // the real file system.
    PavementRig rig({}, PavementRig::Loop::Real);
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    QVERIFY(rig.tabs->cmdAnalysis->isEnabled());
    // The deck is awaited as korvelin in the program folder, which is the rig's temporary folder
    // here.
    const QString deck = rig.folder.path() + "/korvelin";
    QVERIFY(!QFile::exists(deck)); // the recording generator writes none

    // While it waits the user goes to the pavement tab, adds a layer and
    // presses Run Analysis again; then the generator's deck appears.
    QStringList seen;
    // This timer fires while the click below is still inside its wait. It records that Run
    // Analysis is still enabled, adds a layer on tab 2 and presses Run Analysis again; that second
    // press starts nothing.
    QTimer::singleShot(100, &rig.window, [&] {
        seen << QString("waiting, enabled %1").arg(rig.tabs->cmdAnalysis->isEnabled());
        rig.frame4->hide();
        rig.frame2->show();
        rig.tabs->TabEntered(2);
        QTest::mouseClick(rig.tabs->cmdAddALayer, Qt::LeftButton);
        rig.frame2->hide();
        rig.frame4->show();
        rig.tabs->TabEntered(4);
        QTest::mouseClick(rig.tabs->cmdAnalysis, Qt::LeftButton);
        seen << QString("started %1").arg(rig.processes.started.size());
    });
    // At 400 ms the deck appears, and the wait started by the first click ends with one solver
    // start.
    QTimer::singleShot(400, &rig.window, [&] { writeFile(deck); });
    // A guard so that a wait that never ends fails instead of hanging.
    QTimer::singleShot(20000, &rig.window, [&] { rig.tabs->cancelAnalysisWait(); });

    // The click returns only after the wait has ended, so both timers have fired by the checks
    // below.
    QTest::mouseClick(rig.tabs->cmdAnalysis, Qt::LeftButton);
    // The second press started nothing while the first wait was running.
    QCOMPARE(seen, (QStringList{"waiting, enabled 1", "started 0"}));
    // The layer added during the wait took effect, and the solver was started exactly once from
    // the program folder.
    QCOMPARE(int(rig.pm.NumberOfLayers), 5);
    QCOMPARE(rig.processes.started, std::vector<std::string>{rig.folders.program + "/Korvel"});
    // After the start, Run Analysis is disabled and the exit button highlighted once.
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    QCOMPARE(rig.exitHighlights, 1);
}

void TestPavementUserInput::leavingWhileWaiting_data()
{
    QTest::addColumn<bool>("destroyed");
    // The wait ends either when the wait is cancelled and the window closed, or when the tabs
    // object is destroyed during it.
    QTest::newRow("window closing ends the wait") << false;
    QTest::newRow("window gone during the wait") << true;
}

void TestPavementUserInput::leavingWhileWaiting()
{
    QFETCH(bool, destroyed);
    PavementRig rig({}, PavementRig::Loop::Real);
    QVERIFY(showTab(rig, 4));
    QTest::mouseClick(rig.tabs->cmdMesh, Qt::LeftButton);
    // The button pointer is taken first, because rig.tabs may be null once the click returns.
    QPushButton* analysis = rig.tabs->cmdAnalysis;
    QTimer::singleShot(150, &rig.window, [&] {
        if (destroyed) {
            // Destroys the tabs while their Run Analysis handler is still waiting inside the click
            // below.
            rig.tabs.reset();
        } else {
            // What the main window's close does before it goes.
            rig.tabs->cancelAnalysisWait();
            rig.window.close();
        }
    });
    // The guard cancels only while the tabs still exist.
    QTimer::singleShot(20000, &rig.window, [&] {
        if (rig.tabs)
            rig.tabs->cancelAnalysisWait();
    });
    // Returns once the wait has ended, with no solver started in either case.
    QTest::mouseClick(analysis, Qt::LeftButton);
    QVERIFY(rig.processes.started.empty());
    QCOMPARE(rig.tabs == nullptr, destroyed);
    // The deck coming later starts nothing.
    writeFile(rig.folder.path() + "/korvelin");
    QTest::qWait(100);
    QVERIFY(rig.processes.started.empty());
}

QTEST_MAIN(TestPavementUserInput)
#include "tst_pavement_user_input.moc"
