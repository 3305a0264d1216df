// The layer grid, the layer buttons, the overlay box and the layer property
// dialog.
#include "pavement_rig.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>

using Rows = std::vector<std::vector<std::string>>;
// Registering Rows as a metatype lets QTest::addColumn<Rows> and QFETCH carry whole expected grids
// as one data column.
Q_DECLARE_METATYPE(Rows)

namespace {

// The grid's starting rows below the header, in column order: name, E modulus, Poisson ratio and
// thickness, as gridAtStart checks.
const std::vector<std::string> kSlab{"PCC Slab", "4000000", "0.15", "14"};
const std::vector<std::string> kSub1{"Subbase 1", "500000", "0.2", "8"};
const std::vector<std::string> kSub2{"Subbase 2", "75000", "0.35", "12"};
// The subgrade's thickness is the text "Infinite", not a number; clicking it shows a message
// instead of the dialog.
const std::vector<std::string> kSubgrade{"Subgrade", "15000", "0.4", "Infinite"};

// Collects every row below the header as strings, so the starting grid of 5 rows gives 4.
Rows gridRows(const PavementRig& rig)
{
    Rows rows;
    // Starts at 1 to skip the header row, so the index into the result is the grid row minus one.
    for (int r = 1; r < rig.tabs->grdLayerProps->rowCount(); ++r)
        rows.push_back(rig.row(r));
    return rows;
}

// A value typed into the property dialog of a cell and accepted with OK.
void enterValue(PavementRig& rig, int row, int column, const QString& text)
{
    // Opening the dialog needs a click on the cell first. A failed QVERIFY here returns only from
    // this helper, but the calling test is already marked failed.
    rig.clickCell(row, column);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    // The text is set and OK is pressed without any focus change, so only OK's own handling of the
    // value applies.
    d->cmbEnterNewValue->setEditText(text);
    d->cmdOK_Click();
}

// A: Add Layer, D: Delete Layer, O: toggle the overlay box.
void act(PavementRig& rig, const QString& actions)
{
    // Each character is one action in order, and characters other than A, D and O are skipped. For
    // example, "ODO" checks the box, deletes a layer, then unchecks it.
    for (QChar a : actions) {
        if (a == 'A')
            rig.tabs->cmdAddALayer_Click();
        else if (a == 'D')
            rig.tabs->cmdDeleteALayer_Click();
        else if (a == 'O')
            rig.tabs->ChkOverlay->setChecked(!rig.tabs->ChkOverlay->isChecked());
    }
}

} // namespace

// Each private slot is a test case, and a slot ending in _data fills the rows its same-named test
// runs once per row.
class TestLayerGrid : public QObject {
    Q_OBJECT
private slots:
    void gridAtStart();
    void rowsAfterLayerChanges_data();
    void rowsAfterLayerChanges();
    void overlayKeepsTheGridsEdits_data();
    void overlayKeepsTheGridsEdits();
    void readBackCopiesSubgradeIntoBothSlots();
    void dialogRangeByCell_data();
    void dialogRangeByCell();
    void subgradeThicknessCannotBeChanged();
    void headerAndNameCellsDoNothing_data();
    void headerAndNameCellsDoNothing();
    void dialogClampsOnOk_data();
    void dialogClampsOnOk();
    void dialogKeyFilter();
    void dialogClampsWhenTheUserLeavesTheValueBox();
    void dialogTypedValueIsNotCompleted_data();
    void dialogTypedValueIsNotCompleted();
    void dialogCancelWritesNothing();
    void dialogRefilledForAnotherCell();
    void dialogGoesWithRebuiltGrid();
};

void TestLayerGrid::gridAtStart()
{
    PavementRig rig;
    QTableWidget* g = rig.tabs->grdLayerProps;
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->columnCount(), 4);
    QCOMPARE(rig.row(0), (std::vector<std::string>{"Layer", "E Modulus", "Poisson Ratio", "Thickness"}));
    QCOMPARE(gridRows(rig), (Rows{kSlab, kSub1, kSub2, kSubgrade}));
    // The height is 348/15 per grid row times 5 rows (the header and four layers): 5 * 348 / 15 =
    // 116.
    QCOMPARE(g->geometry(), QRect(48, 32, 400, qRound(5 * 348 / 15.0)));
    QCOMPARE(g->columnWidth(0), 100);
    // 1700 / 15 is about 113.3, which rounds to 113.
    QCOMPARE(g->columnWidth(2), qRound(1700 / 15.0));
    QVERIFY(g->item(1, 1)->textAlignment() & Qt::AlignRight);
    QVERIFY(rig.tabs->ChkOverlay->isEnabled()); // enabled by the hexahedral option at load
    QVERIFY(!rig.tabs->ChkOverlay->isChecked());
}

void TestLayerGrid::rowsAfterLayerChanges_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<int>("layers");
    // Checking the box splits the slab into a 12 in overlay over the 14 in base slab and adds one
    // layer, so 4 layers become 5.
    QTest::newRow("overlay at start")
        << "O"
        << Rows{{"PCC Overlay", "4000000", "0.15", "12"}, {"PCC Base Slab", "4000000", "0.15", "14"},
                {"Subbase 1", "500000", "0.2", "8"}, {"Subbase 2", "75000", "0.35", "12"}, kSubgrade}
        << 5;
    // Add puts the new subbase just above the subgrade, with the subgrade's modulus and ratio and
    // a thickness of 12.
    QTest::newRow("add inherits the subgrade's values")
        << "A" << Rows{kSlab, kSub1, kSub2, {"Subbase 3", "15000", "0.4", "12"}, kSubgrade} << 5;
    // D removes Subbase 2 and leaves 3 layers. A then brings a Subbase 2 back with the subgrade's
    // modulus and ratio, but with the 12 in thickness slot 3 held before.
    QTest::newRow("delete then add keeps slot 3's thickness")
        << "DA" << Rows{kSlab, kSub1, {"Subbase 2", "15000", "0.4", "12"}, kSubgrade} << 4;
    // The third D does nothing: the layer count never drops below 3 without the overlay.
    QTest::newRow("delete stops at 3 layers") << "DDD" << Rows{kSlab, kSub1, kSubgrade} << 3;
    // Only two of the four adds take effect: 4 layers grow to at most 6.
    QTest::newRow("add stops at 6 layers") << "AAAA"
        << Rows{kSlab, kSub1, kSub2, {"Subbase 3", "15000", "0.4", "12"},
                {"Subbase 4", "15000", "0.4", "12"}, kSubgrade}
        << 6;
    // At 6 layers the overlay row takes Subbase 4's place, so the count stays 6 and Subbase 4 is
    // no longer shown.
    QTest::newRow("overlay at 6 layers hides the last subbase")
        << "AAO"
        << Rows{{"PCC Overlay", "4000000", "0.15", "12"}, {"PCC Base Slab", "4000000", "0.15", "14"},
                {"Subbase 1", "500000", "0.2", "8"}, {"Subbase 2", "75000", "0.35", "12"},
                {"Subbase 3", "15000", "0.4", "12"}, kSubgrade}
        << 6;
    // With the overlay the minimum is 4: O gives 5 layers, the first D gives 4, and the second D
    // does nothing.
    QTest::newRow("delete stops at 4 layers with the overlay")
        << "ODD"
        << Rows{{"PCC Overlay", "4000000", "0.15", "12"}, {"PCC Base Slab", "4000000", "0.15", "14"},
                {"Subbase 1", "500000", "0.2", "8"}, {"Subgrade", "15000", "0.4", "Infinite"}}
        << 4;
    // The box reads the grid back first, so slot 3 takes the subgrade's
    // values, as Delete then Add gives it.
    QTest::newRow("unchecking at 4 layers shows subbase 2 again")
        << "ODO" << Rows{kSlab, kSub1, {"Subbase 2", "15000", "0.4", "12"}, kSubgrade} << 4;
}

// Runs the actions on a fresh rig, then checks the rows, the layer count, the model's overlay flag
// and the grid's size.
void TestLayerGrid::rowsAfterLayerChanges()
{
    QFETCH(QString, actions);
    QFETCH(Rows, rows);
    QFETCH(int, layers);
    PavementRig rig;
    act(rig, actions);
    QCOMPARE(gridRows(rig), rows);
    QCOMPARE(int(rig.pm.NumberOfLayers), layers);
    QCOMPARE(rig.pm.Overlay, rig.tabs->ChkOverlay->isChecked());
    const bool overlay = rig.tabs->ChkOverlay->isChecked();
    // The overlay adds 20 to the grid's width, all of it in the name column.
    QCOMPARE(rig.tabs->grdLayerProps->width(), overlay ? 420 : 400);
    QCOMPARE(rig.tabs->grdLayerProps->columnWidth(0), overlay ? 120 : 100);
    // There is one grid row per layer plus the header: 6 layers give 7 * 348 / 15 = 162.4, which
    // rounds to 162.
    QCOMPARE(rig.tabs->grdLayerProps->height(), qRound((layers + 1) * 348 / 15.0));
}

// Each row gives actions before the edit, the cell and value to enter, and actions after it. It
// also gives the grid row where the value must then show, and the deck block and line the value
// must reach.
void TestLayerGrid::overlayKeepsTheGridsEdits_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("shownRow");
    QTest::addColumn<QString>("deckBlock");
    QTest::addColumn<QString>("deckLine");
    // The overlay row is inserted above, so Subbase 1 moves from row 2 to row 3. Its ratio still
    // goes to the deck's "mat 2 1" block.
    QTest::newRow("checked: subbase 1 moves down a row")
        << "" << 2 << 2 << "0.25" << "O" << 3 << "mat 2 1" << "pr  0.25 ";
    QTest::newRow("checked and unchecked again")
        << "" << 2 << 2 << "0.25" << "OO" << 2 << "mat 2 1" << "pr  0.25 ";
    QTest::newRow("unchecked: subbase 1 moves up a row")
        << "O" << 3 << 2 << "0.25" << "O" << 2 << "mat 2 1" << "pr  0.25 ";
    QTest::newRow("slab modulus becomes the base slab's")
        << "" << 1 << 1 << "5000000" << "O" << 2 << "mat 1 1" << "e  5000000 ";
    // At 6 layers the overlay hides Subbase 4. The edited Subbase 3 moves from row 4 to row 5, and
    // its modulus is still written to block "mat 4 1".
    QTest::newRow("at 6 layers the hidden subbase keeps its value")
        << "AA" << 4 << 1 << "20000" << "O" << 5 << "mat 4 1" << "e  20000 ";
    // After O and D the grid holds overlay, base slab, Subbase 1 and subgrade, so row 3 is Subbase
    // 1. Unchecking moves it back to row 2.
    QTest::newRow("unchecking at 4 layers shows slot 3 again")
        << "OD" << 3 << 2 << "0.3" << "O" << 2 << "mat 2 1" << "pr  0.3 ";
}

void TestLayerGrid::overlayKeepsTheGridsEdits()
{
    QFETCH(QString, before);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(QString, after);
    QFETCH(int, shownRow);
    QFETCH(QString, deckBlock);
    QFETCH(QString, deckLine);
    PavementRig rig;
    act(rig, before);
    const Rows untouched = gridRows(rig);
    enterValue(rig, row, column, value);
    act(rig, after);
    QCOMPARE(QString::fromStdString(rig.cell(shownRow, column)), value);
    // The after column holds only O's, so an even count means the box is back to its state at the
    // edit. The whole grid must then equal the earlier snapshot except for the one edited cell.
    if (after.size() % 2 == 0) {
        // Back to the shape it was entered in: only the edited cell differs.
        Rows expected = untouched;
        // gridRows has no header row, so grid row r is entry r - 1.
        expected[size_t(row - 1)][size_t(column)] = value.toStdString();
        QCOMPARE(gridRows(rig), expected);
    }

    // Tabs 2 and 4 are entered before Create Mesh, which writes korvelin.ing into the current
    // folder. Reading the deck back shows the edit reached the generator's input and not only the
    // grid.
    rig.tabs->TabEntered(2);
    rig.tabs->TabEntered(4);
    rig.tabs->cmdMesh_Click();
    QFile deck(QString::fromStdString(rig.folders.current + "/korvelin.ing"));
    QVERIFY(deck.open(QIODevice::ReadOnly));
    const QByteArray text = deck.readAll();
    // Matching the block header between line breaks keeps "mat 2 1" from matching a longer header
    // that begins with it. The block runs up to the next blank line.
    const qsizetype at = text.indexOf("\r\n" + deckBlock.toLatin1() + "\r\n");
    QVERIFY(at >= 0);
    const QByteArray block = text.mid(at, text.indexOf("\r\n\r\n", at) - at);
    // On failure the block found is printed, so the actual deck lines can be seen.
    QVERIFY2(block.contains("\r\n" + deckLine.toLatin1() + "\r\n"), block.constData());
}

// At 4 layers the subgrade is row 4. VarAsg reads the grid into rig.layers, and the subgrade's
// modulus and ratio land in both slot 6 and slot 4.
void TestLayerGrid::readBackCopiesSubgradeIntoBothSlots()
{
    PavementRig rig;
    enterValue(rig, 4, 1, "20000");
    enterValue(rig, 4, 2, "0.45");
    enterValue(rig, 3, 3, "18.75");
    rig.tabs->VarAsg();
    QCOMPARE(rig.layers.LayerModulus[6], 20000.0f);
    QCOMPARE(rig.layers.LayerModulus[4], 20000.0f);
    QCOMPARE(rig.layers.LayerPoisson[6], 0.45f);
    QCOMPARE(rig.layers.LayerPoisson[4], 0.45f);
    QCOMPARE(rig.layers.LayerThickness[3], 18.75f);
    // Slot 6's thickness stays 0, and slot 4 keeps its earlier 12, because the "Infinite" cell is
    // never read.
    QCOMPARE(rig.layers.LayerThickness[6], 0.0f);
    QCOMPARE(rig.layers.LayerThickness[4], 12.0f); // the subgrade's thickness is never read
}

void TestLayerGrid::dialogRangeByCell_data()
{
    QTest::addColumn<bool>("overlay");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("range");
    QTest::addColumn<float>("minVal");
    QTest::addColumn<float>("maxVal");
    QTest::addColumn<QStringList>("list");
    // One row with the overlay box and one without; the ranges and lists of
    // every cell are tabled in the pavement core's tests.
    QTest::newRow("row 2 modulus with overlay")
        << true << 2 << 1 << "Enter New E Modulus"
        << "Allowable Values in the Range 500,000 psi to 8,000,000 psi" << 500000.f << 8000000.f
        << QStringList{"500000", "1000000", "2000000", "3000000", "4000000", "5000000", "6000000",
                       "7000000", "8000000"};
    // Without the overlay, row 3 column 3 is Subbase 2's 12 in thickness.
    QTest::newRow("subbase thickness") << false << 3 << 3 << "Enter New Layer Thickness"
                                       << "Allowable Values in the Range 4.0 in to 120.0 in" << 4.f
                                       << 120.f
                                       << QStringList{"4", "6", "8", "10", "12", "14", "16", "18", "24"};
}

// The dialog is not modal and opens showing the cell's current text. Neither button is the
// default, so Enter in the value box cannot press either one, as dialogKeyFilter checks.
void TestLayerGrid::dialogRangeByCell()
{
    QFETCH(bool, overlay);
    QFETCH(int, row);
    QFETCH(int, column);
    PavementRig rig;
    // The box is set before the click so that the dialog reads the row layout that matches the
    // overlay state.
    rig.tabs->ChkOverlay->setChecked(overlay);
    rig.clickCell(row, column);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    QCOMPARE(d->windowTitle(), QStringLiteral("Enter New Layer Property"));
    // QTEST compares against the current data row's column of that name.
    QTEST(d->lblEnterNewValue->text(), "label");
    QTEST(d->lblRange->text(), "range");
    QTEST(rig.pm.MinVal, "minVal");
    QTEST(rig.pm.MaxVal, "maxVal");
    QStringList entries;
    for (int i = 0; i < d->cmbEnterNewValue->count(); ++i)
        entries << d->cmbEnterNewValue->itemText(i);
    QTEST(entries, "list");
    QCOMPARE(d->cmbEnterNewValue->currentText().toStdString(), rig.cell(row, column));
    QVERIFY(rig.msg.shown.empty());
    QVERIFY(!d->cmdOK->isDefault() && !d->cmdCancel->isDefault());
}

void TestLayerGrid::subgradeThicknessCannotBeChanged()
{
    PavementRig rig;
    // At 4 layers, row 4 column 3 is the subgrade's "Infinite" thickness. No dialog opens, and one
    // untitled message with only an OK button is shown.
    rig.clickCell(4, 3);
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
    QCOMPARE(rig.msg.shown.size(), size_t(1));
    QCOMPARE(rig.msg.shown[0].lines,
             std::vector<std::string>{"Infinite Subgrade Thickness - Cannot be Changed"});
    QCOMPARE(rig.msg.shown[0].title, std::string());
    QCOMPARE(rig.msg.shown[0].buttons, platform::MsgButtons::OK);
}

void TestLayerGrid::headerAndNameCellsDoNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    // Clicking a layer name opens no dialog and shows no message.
    QTest::newRow("layer name") << 2 << 0; // the other cells are tabled in the core's tests
}

void TestLayerGrid::headerAndNameCellsDoNothing()
{
    QFETCH(int, row);
    QFETCH(int, column);
    PavementRig rig;
    rig.clickCell(row, column);
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
    QVERIFY(rig.msg.shown.empty());
}

void TestLayerGrid::dialogClampsOnOk_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // The bounds themselves are tabled in the pavement core's tests.
    QTest::newRow("concrete modulus above the range") << 1 << 1 << "9000000" << "8000000";
    QTest::newRow("within the range unchanged") << 2 << 1 << "20000.50" << "20000.50";
    // A value that does not parse as a number leaves the cell's 4000000 as it was.
    QTest::newRow("not a number keeps the cell") << 1 << 1 << "." << "4000000";
}

void TestLayerGrid::dialogClampsOnOk()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    PavementRig rig;
    rig.clickCell(row, column);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    d->cmbEnterNewValue->setEditText(typed);
    // The handler is called directly, standing in for the focus leaving the value box before OK is
    // pressed.
    d->cmbEnterNewValue_LostFocus(); // the focus moves to the button
    d->cmdOK_Click();
    QCOMPARE(QString::fromStdString(rig.cell(row, column)), written);
    // The LayerSet holds the value the cell shows (the rows lie above the
    // subgrade, without overlay: their slot is their row).
    const LayerSet& l = rig.layers;
    // Without the overlay, rows 1 and 2 lie in slots 1 and 2, so the row indexes the LayerSet
    // directly.
    const float held = column == 1 ? l.LayerModulus[size_t(row)] : l.LayerThickness[size_t(row)];
    QCOMPARE(held, written.toFloat());
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
    // After OK the tab no longer holds the dialog, but the pointer stays usable because the dialog
    // is hidden, not destroyed.
    QVERIFY(d->isHidden());
}

void TestLayerGrid::dialogClampsWhenTheUserLeavesTheValueBox()
{
    // Keys and the focus change as the user makes them: the focus is on the
    // value box's combo box itself.
    PavementRig rig;
    rig.clickCell(1, 1);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    // Focus events reach only widgets of the active window, so the dialog is activated before
    // setFocus can produce a real focus-out later.
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->cmbEnterNewValue->setFocus(Qt::OtherFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(d->cmbEnterNewValue));
    // Selecting all makes the typed keys replace the cell's 4000000 rather than add to it.
    d->cmbEnterNewValue->lineEdit()->selectAll();
    // The key filter drops 'x' and '-', so the box holds "9000000".
    QTest::keyClicks(QApplication::focusWidget(), "9x000-000");
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("9000000"));
    d->cmdCancel->setFocus(Qt::TabFocusReason);
    // Moving the focus to Cancel triggers the clamp on leaving, which brings 9000000 down to the
    // 8000000 maximum.
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("8000000"));
}

void TestLayerGrid::dialogTypedValueIsNotCompleted_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // Each typed value is a prefix of a list entry, and what is written is the typed value clamped
    // up to the lower bound. For example, 2 in becomes 4 in, not the 24 from the list.
    QTest::newRow("thickness 2 (list holds 24)") << 1 << 3 << "2" << "4";
    QTest::newRow("concrete modulus 1 (list holds 1000000)") << 1 << 1 << "1" << "500000";
    QTest::newRow("subgrade modulus 4 (list holds 4500)") << 4 << 1 << "4" << "3000";
}

// The bounds and OK take what was typed, not a list entry beginning with it.
void TestLayerGrid::dialogTypedValueIsNotCompleted()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, typed);
    PavementRig rig;
    rig.clickCell(row, column);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
    d->cmbEnterNewValue->setFocus(Qt::OtherFocusReason);
    d->cmbEnterNewValue->lineEdit()->selectAll();
    // Backspace clears the selected text, so the keys start from an empty box, and the check below
    // confirms no entry was filled in.
    QTest::keyClick(d->cmbEnterNewValue, Qt::Key_Backspace);
    QTest::keyClicks(d->cmbEnterNewValue, typed);
    QCOMPARE(d->cmbEnterNewValue->currentText(), typed);
    // Moving the focus to OK first runs the clamp on leaving the value box before OK writes the
    // value.
    d->cmdOK->setFocus(Qt::TabFocusReason);
    d->cmdOK_Click();
    QTEST(QString::fromStdString(rig.cell(row, column)), "written");
}

void TestLayerGrid::dialogKeyFilter()
{
    PavementRig rig;
    rig.clickCell(1, 1);
    frmProperty* d = rig.tabs->propertyDialog();
    QVERIFY(d);
    d->cmbEnterNewValue->lineEdit()->clear();
    // Letters, '-', ',' and spaces are dropped, while digits and '.' are kept, so the box ends up
    // with "500000.5".
    QTest::keyClicks(d->cmbEnterNewValue, "5a0-0,0 00.x5");
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("500000.5"));
    QTest::keyClick(d->cmbEnterNewValue, Qt::Key_Backspace);
    QCOMPARE(d->cmbEnterNewValue->currentText(), QStringLiteral("500000."));
    QTest::keyClick(d->cmbEnterNewValue, Qt::Key_Return);
    QVERIFY(d->isVisible()); // Enter is dropped: no button acts
    // The key handler returns 0 for Enter (13), which drops the key, and returns any other
    // accepted key unchanged.
    QCOMPARE(d->cmbEnterNewValue_KeyPress(13), 0);
    QCOMPARE(d->cmbEnterNewValue_KeyPress('7'), int('7'));
}

// Cancel leaves both the cell and the LayerSet at 500000, and the tab no longer holds the dialog.
void TestLayerGrid::dialogCancelWritesNothing()
{
    PavementRig rig;
    rig.clickCell(2, 1);
    frmProperty* d = rig.tabs->propertyDialog();
    d->cmbEnterNewValue->setEditText("100000");
    d->cmdCancel_Click();
    QCOMPARE(rig.cell(2, 1), std::string("500000"));
    QCOMPARE(rig.layers.LayerModulus[2], 500000.0f);
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
}

// A second click on a value cell refills the dialog already open rather than opening another one.
void TestLayerGrid::dialogRefilledForAnotherCell()
{
    PavementRig rig;
    rig.clickCell(1, 1);
    frmProperty* first = rig.tabs->propertyDialog();
    rig.clickCell(3, 2);
    QCOMPARE(rig.tabs->propertyDialog(), first); // the same dialog, filled again
    QCOMPARE(first->lblEnterNewValue->text(), QStringLiteral("Enter New Poisson's Ratio"));
    // Subbase 2's Poisson cell gives a list of 7 entries and starts from the cell's 0.35.
    QCOMPARE(first->cmbEnterNewValue->count(), 7);
    QCOMPARE(first->cmbEnterNewValue->currentText(), QStringLiteral("0.35"));
    // A click on a layer name changes the grid's cell but not the dialog's.
    rig.clickCell(2, 0);
    first->cmbEnterNewValue->setEditText("0.3");
    // OK writes to the cell the dialog was filled for (row 3), not to the grid's last clicked name
    // cell.
    first->cmdOK_Click();
    QCOMPARE(rig.cell(3, 2), std::string("0.3"));
    QCOMPARE(rig.cell(2, 0), std::string("Subbase 1"));
}

void TestLayerGrid::dialogGoesWithRebuiltGrid()
{
    PavementRig rig;
    rig.clickCell(2, 1);
    QVERIFY(rig.tabs->propertyDialog());
    // Adding a layer rebuilds the grid, and the tab drops its dialog, so a later click on a value
    // cell creates a new one.
    rig.tabs->cmdAddALayer_Click();
    QCOMPARE(rig.tabs->propertyDialog(), nullptr);
    rig.clickCell(2, 1);
    QVERIFY(rig.tabs->propertyDialog()); // a new one for the next click
}

// QTEST_MAIN creates the application and runs every test slot in order. The moc include is needed
// because the class with Q_OBJECT is declared in this file.
QTEST_MAIN(TestLayerGrid)
#include "test_layer_grid.moc"
