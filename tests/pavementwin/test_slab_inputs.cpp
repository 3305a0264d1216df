// Tab entries, slab size, gear angle and offsets, the load and formulation
// options, the joint stiffness box and the slab sketch.
#include "pavement_rig.h"

#include "numtext.h"
#include "slab_picture.h"
#include "slab_placement.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Copied once into a std::string so that messageCount and the comparison with a shown message's
// lines use the same text the code under test raises for an angle that is neither 0 nor 90.
const std::string kAngleWarning(pavement::kHexAngleMessage);

// Converts twips to picture pixels at 15 twips a pixel, truncating: the point 1698 twips lands on
// pixel row 113. The image must already be painted, so call this only after DrawGear.
QColor pixelAtTwips(const SlabPicture* pic, double x, double y)
{
    return pic->image().pixelColor(int(x / 15), int(y / 15));
}

} // namespace

// Each slot builds a fresh PavementRig, so no state carries from one test to the next; the _data
// slots feed rows to the slot of the same name through QFETCH and QTEST.
class TestSlabInputs : public QObject {
    Q_OBJECT
private slots:
    void loadSetsFormulationAndJob();
    void controlsAtDesignPlaces_data();
    void controlsAtDesignPlaces();
    void jobFrameHeadings_data();
    void jobFrameHeadings();
    void mouseClickIntoOffsetBox_data();
    void mouseClickIntoOffsetBox();
    void firstPavementEntryRaisesEdgeAndFoundationOnce();
    void tabEntriesReadAndWriteTheModel();
    void offsetTextsOnEntry_data();
    void offsetTextsOnEntry();
    void slabSizeBounds_data();
    void slabSizeBounds();
    void slabSizeFollowsEveryKeystroke();
    void angleTypedDigitByDigit();
    void anglePickedFromList();
    void angleBoxDropsEnterAndLetters();
    void userFocusAndKeysReachTheComboBoxes_data();
    void userFocusAndKeysReachTheComboBoxes();
    void tabKeyLeavesTheFilteredBoxes_data();
    void tabKeyLeavesTheFilteredBoxes();
    void typedTextIsNotCompletedFromTheList_data();
    void typedTextIsNotCompletedFromTheList();
    void anotherWindowDoesNotLeaveTheBox_data();
    void anotherWindowDoesNotLeaveTheBox();
    void offsetBounds_data();
    void offsetBounds();
    void yOffsetTypedBeforeAnyClick();
    void clickIntoOffsetRedrawsTwice();
    void jointStiffnessFollowsDowelInputs();
    void restoreDefaultsEndsAt100000();
    void jointStiffnessBox_data();
    void jointStiffnessBox();
    void stiffnessKeyReadsBoxBeforeTheKey();
    void sketchOutline_data();
    void sketchOutline();
    void footprintSizes_data();
    void footprintSizes();
    void singleWheelTouchesTheLoadedEdge();
    void offsetsMoveTheFootprint();
    void angle90SwapsTheFootprint();
    void footprintsInTwips_data();
    void footprintsInTwips();
    void tooManyWheelsDrawNoFootprint();
};

// Start-up state before any tab is entered: hex formulation chosen, shell and interior load
// disabled, y-offset greyed, the job file name fixed and the analysis button off until a mesh
// exists.
void TestSlabInputs::loadSetsFormulationAndJob()
{
    PavementRig rig;
    QVERIFY(rig.tabs->OptHex->isChecked());
    QVERIFY(rig.pm.Modes);
    QVERIFY(!rig.tabs->OptShell->isEnabled());
    QVERIFY(!rig.tabs->optInterior->isEnabled());
    QVERIFY(!rig.tabs->txtYCoord->isEnabled());
    QVERIFY(!rig.tabs->lblYOffset->isEnabled());
    QCOMPARE(rig.tabs->txtFilNm->text(), QStringLiteral("korvelin"));
    QVERIFY(!rig.tabs->txtFilNm->isEnabled());
    QCOMPARE(rig.tabs->txtJntStf->text(), QStringLiteral("100000"));
    QCOMPARE(rig.tabs->jobPath(), rig.folders.current + "/korvelin");
    QVERIFY(!rig.tabs->cmdAnalysis->isEnabled());
    QCOMPARE(rig.tabs->cmdMesh->text(), QStringLiteral("Create &Mesh"));
    QCOMPARE(rig.tabs->cmdAnalysis->text(), QStringLiteral("Run &Analysis"));
    QCOMPARE(rig.tabs->fraFilNm->title(), QStringLiteral("Korvel Input File"));
    QCOMPARE(rig.tabs->fraFilNm->parentWidget(), static_cast<QWidget*>(rig.frame4));
}

// Positions are written in twips and rounded to pixels by px, so 720, 3000, 3000, 375 becomes
// QRect(48, 200, 200, 25); the caption is whichever text the widget's type exposes.
void TestSlabInputs::controlsAtDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    auto px = [](int l, int t, int w, int h) {
        return QRect(qRound(l / 15.0), qRound(t / 15.0), qRound(w / 15.0), qRound(h / 15.0));
    };
    QTest::newRow("cmdAddALayer") << "cmdAddALayer" << "Add Layer" << px(720, 3000, 3000, 375);
    QTest::newRow("cmdDeleteALayer") << "cmdDeleteALayer" << "Delete Layer" << px(3720, 3000, 3000, 375);
    QTest::newRow("picSlab") << "picSlab" << "" << px(8520, 480, 2895, 2895);
    QTest::newRow("lblGearPosition") << "lblGearPosition" << "Gear Position" << px(8760, 3600, 2415, 375);
    QTest::newRow("fraDims") << "fraDims" << "Slab Dimensions" << px(8280, 4320, 3255, 2415);
    QTest::newRow("cmbDimx") << "cmbDimx" << "25" << px(2160, 600, 855, 315);
    QTest::newRow("cmbDimy") << "cmbDimy" << "25" << px(2160, 1200, 855, 315);
    QTest::newRow("cmbMesh") << "cmbMesh" << "30" << px(2160, 1800, 855, 315);
    QTest::newRow("fraMesh") << "fraMesh" << "Mesh Options" << px(360, 4320, 3255, 2415);
    QTest::newRow("OptHex") << "OptHex" << "Hex Elements with Incompatible Modes Formulation (Default)"
                            << px(120, 360, 2895, 735);
    QTest::newRow("OptShell") << "OptShell" << "Shell Element Formulation" << px(120, 1080, 2895, 615);
    QTest::newRow("ChkOverlay") << "ChkOverlay" << "PCC Overlay" << px(120, 1800, 2895, 495);
    QTest::newRow("fraLoad") << "fraLoad" << "Loading" << px(3960, 4320, 3975, 3855);
    QTest::newRow("optInterior") << "optInterior" << "Interior Load" << px(240, 720, 1935, 255);
    QTest::newRow("optEdge") << "optEdge" << "Edge Load" << px(240, 1080, 1695, 255);
    QTest::newRow("lblAngle") << "lblAngle" << "Angle (degrees):" << px(120, 1440, 1815, 255);
    QTest::newRow("cmbAngle") << "cmbAngle" << "0" << px(2040, 1440, 975, 315);
    QTest::newRow("txtXCoord") << "txtXCoord" << "0" << px(120, 2640, 615, 285);
    QTest::newRow("txtYCoord") << "txtYCoord" << "0" << px(120, 3000, 615, 285);
    QTest::newRow("lblYOffset") << "lblYOffset" << "Gear y-offset (inches)" << px(840, 3000, 1935, 255);
    QTest::newRow("fraDowel") << "fraDowel" << "Dowel Bar Data" << px(360, 240, 4095, 3735);
    QTest::newRow("cmbDowelDiameter") << "cmbDowelDiameter" << "1.0" << px(3000, 360, 855, 315);
    QTest::newRow("cmbDowelSpacing") << "cmbDowelSpacing" << "15" << px(3000, 720, 855, 315);
    QTest::newRow("cmbJointOpening") << "cmbJointOpening" << "0.375" << px(3000, 1080, 855, 315);
    QTest::newRow("optFresh") << "optFresh" << "Bar placed in fresh concrete" << px(360, 2160, 1455, 375);
    QTest::newRow("optDrilled") << "optDrilled" << "Bar placed in drilled holes" << px(2280, 2160, 1335, 375);
    QTest::newRow("txtJntStf") << "txtJntStf" << "100000" << px(120, 3240, 1455, 285);
    QTest::newRow("cmdRestore") << "cmdRestore" << "Restore Defaults" << px(360, 4200, 1335, 615);
    QTest::newRow("fraFilNm") << "fraFilNm" << "Korvel Input File" << px(240, 480, 6015, 7575);
    QTest::newRow("Drive1") << "Drive1" << "/" << px(120, 480, 5775, 315);
    QTest::newRow("Dir1") << "Dir1" << "" << px(120, 1080, 5775, 5265);
    QTest::newRow("txtFilNm") << "txtFilNm" << "korvelin" << px(120, 7080, 5775, 285);
}

// The cast chain tries button, label, combo, line edit and group box in turn; a widget of any
// other type leaves text empty, which only matches an empty caption such as picSlab's or Dir1's.
void TestSlabInputs::controlsAtDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    PavementRig rig;
    QWidget* w = rig.window.findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), place);
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* c = qobject_cast<QComboBox*>(w))
        text = c->currentText();
    else if (auto* e = qobject_cast<QLineEdit*>(w))
        text = e->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    QCOMPARE(text, caption);
}

// The three headings share left 8, width 385 and height 17 pixels; only the top differs, e.g. 6840
// twips is 456 pixels.
void TestSlabInputs::jobFrameHeadings_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("top"); // twips
    QTest::newRow("drive") << "lblDrive" << "Drive" << 240;
    QTest::newRow("directory") << "lblDirectory" << "Directory" << 840;
    QTest::newRow("file name") << "lblFileName" << "File Name" << 6840;
}

void TestSlabInputs::jobFrameHeadings()
{
    QFETCH(QString, name);
    QFETCH(int, top);
    PavementRig rig;
    auto* l = rig.tabs->fraFilNm->findChild<QLabel*>(name);
    QVERIFY2(l, qPrintable(name));
    QTEST(l->text(), "caption");
    QCOMPARE(l->geometry(), QRect(8, qRound(top / 15.0), 385, 17));
    QVERIFY(l->font().bold());
    QCOMPARE(l->font().pointSizeF(), 9.75);
    QCOMPARE(l->frameShape(), QFrame::Box);
    QCOMPARE(l->alignment(), Qt::AlignCenter);
}

// Only a left click counts as clicking into the offset box; a right click must leave MaxYOffset at
// its start value 0.
void TestSlabInputs::mouseClickIntoOffsetBox_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<float>("bound");
    QTest::newRow("left button clicks") << int(Qt::LeftButton) << 150.f;
    QTest::newRow("right button does not") << int(Qt::RightButton) << 0.f;
}

void TestSlabInputs::mouseClickIntoOffsetBox()
{
    QFETCH(int, button);
    PavementRig rig;
    // The y box is enabled only once tab 2 has been entered, so the click must come after this
    // call.
    rig.tabs->TabEntered(2);
    QTest::mouseClick(rig.tabs->txtYCoord, Qt::MouseButton(button));
    QTEST(rig.pm.MaxYOffset, "bound");
}

// The first entry of tab 2 plots once, clears a symmetry check once and switches to an edge load
// on an infinite-element foundation with the foundation frame hidden.
void TestSlabInputs::firstPavementEntryRaisesEdgeAndFoundationOnce()
{
    PavementRig rig;
    rig.symmetryChecked = true;
    rig.tabs->TabEntered(2);
    QCOMPARE(rig.plots, 1);
    QCOMPARE(rig.symmetryResets, 1);
    QVERIFY(!rig.symmetryChecked);
    QVERIFY(rig.pm.EdgeLoad);
    QVERIFY(rig.pm.InfiniteElement);
    QVERIFY(!rig.pm.Winkler);
    QVERIFY(rig.tabs->txtYCoord->isEnabled());
    QVERIFY(rig.tabs->lblYOffset->isEnabled());
    QVERIFY(rig.tabs->fraFoundation->isHidden());

    // Leaving to tab 3 and coming back must not repeat the plot or the symmetry reset, so the
    // counters stay at 1 and the new check survives.
    rig.symmetryChecked = true; // a later check stays
    rig.tabs->TabEntered(3);
    rig.tabs->TabEntered(2);
    QCOMPARE(rig.plots, 1);
    QCOMPARE(rig.symmetryResets, 1);
    QVERIFY(rig.symmetryChecked);
}

void TestSlabInputs::tabEntriesReadAndWriteTheModel()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    // typeInto appends to the current "25", giving "250"; no LostFocus handler runs, so only
    // leaving tab 2 can write the size to the model.
    typeInto(rig.tabs->cmbDimy, "0"); // "250", left without a focus change
    rig.clickCell(1, 3);
    QVERIFY(rig.tabs->propertyDialog());
    rig.tabs->propertyDialog()->cmbEnterNewValue->setEditText("16");
    rig.tabs->propertyDialog()->cmdOK_Click();
    // Entering another tab flushes tab 2's box and the layer edit into the model, so both values
    // are read after this call.
    rig.tabs->TabEntered(3);
    QCOMPARE(rig.pm.YDimension, 250.0f);
    QCOMPARE(rig.layers.LayerThickness[1], 16.0f);
    QCOMPARE(rig.tabs->cmbDimy->currentText(), QStringLiteral("250"));

    // Tab 1 reads only: a model value changed elsewhere is not written back.
    rig.pm.XDimension = 40;
    // Entering tab 1 copies the boxes' values over the model, so the 40 set directly is replaced
    // by the box's 25.
    rig.tabs->TabEntered(1);
    QCOMPARE(rig.pm.XDimension, 25.0f);
    rig.pm.EqJStf = 5000;
    // Entering tab 4 likewise takes the stiffness from the box's 100000, dropping the 5000 set on
    // the model.
    rig.tabs->TabEntered(4);
    QCOMPARE(rig.tabs->txtJntStf->text(), QStringLiteral("100000"));
    QCOMPARE(rig.pm.EqJStf, 100000.0f);
}

void TestSlabInputs::offsetTextsOnEntry_data()
{
    QTest::addColumn<float>("offset");
    QTest::addColumn<QString>("text");
    QTest::newRow("12.5") << 12.5f << "12.5";
    QTest::newRow("0") << 0.0f << "0";
    QTest::newRow("-3.25") << -3.25f << "-3.25";
}

// The same value goes to both offsets; the rows check that whole numbers lose their decimal part
// and negative values keep the sign when the boxes are filled.
void TestSlabInputs::offsetTextsOnEntry()
{
    QFETCH(float, offset);
    QFETCH(QString, text);
    PavementRig rig;
    rig.pm.XCoord = offset;
    rig.pm.YCoord = offset;
    rig.tabs->TabEntered(2);
    QCOMPARE(rig.tabs->txtXCoord->text(), text);
    QCOMPARE(rig.tabs->txtYCoord->text(), text);
}

void TestSlabInputs::slabSizeBounds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("size");
    // The bounds themselves are tabled in the pavement core's tests.
    QTest::newRow("above 75") << "80" << "75" << 75.0f;
    // A lone decimal point is not a number, so leaving the box restores the old text "25" and the
    // model keeps 25.
    QTest::newRow("point alone keeps the size") << "." << "25" << 25.0f;
}

void TestSlabInputs::slabSizeBounds()
{
    QFETCH(QString, typed);
    PavementRig rig;
    rig.tabs->TabEntered(2);
    // Each box is cleared, typed into and left in turn, so the two rows also check that bounding
    // one box does not disturb the other.
    for (QComboBox* box : {rig.tabs->cmbDimx, rig.tabs->cmbDimy}) {
        clearBox(box);
        typeInto(box, typed);
        if (box == rig.tabs->cmbDimx)
            rig.tabs->cmbDimx_LostFocus();
        else
            rig.tabs->cmbDimy_LostFocus();
        QTEST(box->currentText(), "text");
    }
    QTEST(rig.pm.XDimension, "size");
    QTEST(rig.pm.YDimension, "size");
}

// The model follows each keystroke without waiting for the focus to leave: "5" and then "50" are
// both written, and the sketch scale changes with the size.
void TestSlabInputs::slabSizeFollowsEveryKeystroke()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    clearBox(rig.tabs->cmbDimx);
    typeInto(rig.tabs->cmbDimx, "5");
    QCOMPARE(rig.pm.XDimension, 5.0f);
    QCOMPARE(rig.pm.SlabLeft, 1448 - 200.0f);
    typeInto(rig.tabs->cmbDimx, "0");
    QCOMPARE(rig.pm.XDimension, 50.0f);
    QCOMPARE(rig.pm.ScaleFactor, 3.33f);
    // Index 1 holds "18.75"; setting the index alone is not enough, the Click handler is what
    // reads the picked entry into the model.
    rig.tabs->cmbDimx->setCurrentIndex(1); // "18.75" picked from the list
    rig.tabs->cmbDimx_Click();
    QCOMPARE(rig.pm.XDimension, 18.75f);
}

void TestSlabInputs::angleTypedDigitByDigit()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    // Entering the tab may already have shown messages, so the list is emptied to count only those
    // raised by the typing below.
    rig.msg.shown.clear();
    clearBox(rig.tabs->cmbAngle);
    QCOMPARE(rig.pm.GearAngle, 0.0f); // empty reads as 0
    // Typing "9" redraws with a non-zero, non-90 angle, which gives exactly one warning and marks
    // the gear as not parallel.
    typeInto(rig.tabs->cmbAngle, "9");
    QCOMPARE(rig.messageCount(kAngleWarning), 1);
    QVERIFY(!rig.pm.GearParallel);
    typeInto(rig.tabs->cmbAngle, "5");
    QCOMPARE(rig.pm.GearAngle, 95.0f);
    QCOMPARE(rig.messageCount(kAngleWarning), 1); // no redraw above 90
    // Leaving bounds 95 down to 90; 90 redraws without a warning, so the count stays at 1.
    rig.tabs->cmbAngle_LostFocus();
    QCOMPARE(rig.tabs->cmbAngle->currentText(), QStringLiteral("90"));
    QCOMPARE(rig.pm.GearAngle, 90.0f);
    QVERIFY(!rig.pm.GearParallel);
    QCOMPARE(rig.messageCount(kAngleWarning), 1);

    // An empty box left behind becomes "0", and angle 0 marks the gear parallel again.
    clearBox(rig.tabs->cmbAngle);
    rig.tabs->cmbAngle_LostFocus();
    QCOMPARE(rig.tabs->cmbAngle->currentText(), QStringLiteral("0"));
    QVERIFY(rig.pm.GearParallel);
}

void TestSlabInputs::anglePickedFromList()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    rig.msg.shown.clear();
    // Index 6 of the angle list is "45"; the Click handler reads it and redraws, and 45 warns once
    // with a plain OK box that has no title and no icon.
    rig.tabs->cmbAngle->setCurrentIndex(6);
    QCOMPARE(rig.tabs->cmbAngle->currentText(), QStringLiteral("45"));
    rig.tabs->cmbAngle_Click();
    QCOMPARE(rig.pm.GearAngle, 45.0f);
    QVERIFY(!rig.pm.GearParallel);
    QCOMPARE(rig.msg.shown.size(), size_t(1));
    QCOMPARE(rig.msg.shown[0].lines, std::vector<std::string>{kAngleWarning});
    QCOMPARE(rig.msg.shown[0].title, std::string());
    QCOMPARE(rig.msg.shown[0].buttons, platform::MsgButtons::OK);
    QCOMPARE(rig.msg.shown[0].icon, platform::MsgIcon::None);
}

void TestSlabInputs::angleBoxDropsEnterAndLetters()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    rig.msg.shown.clear();
    // Letters, minus and comma are all dropped, and Return does not change the text either, so the
    // box still shows its start value "0".
    typeInto(rig.tabs->cmbAngle, "a-,");
    QTest::keyClick(rig.tabs->cmbAngle, Qt::Key_Return);
    QCOMPARE(rig.tabs->cmbAngle->currentText(), QStringLiteral("0"));
    // The KeyPress handlers return 0 to drop a key and the key code itself to keep it: carriage
    // return 13 and minus are dropped, backspace 8 is kept.
    QCOMPARE(rig.tabs->cmbAngle_KeyPress(13), 0);
    QCOMPARE(rig.tabs->cmbDimx_KeyPress('-'), 0);
    QCOMPARE(rig.tabs->cmbDimy_KeyPress(8), 8);
    QVERIFY(rig.msg.shown.empty());
}

// The six boxes that apply a bound when the user leaves them: the text
// typed and the text once the bound applied.
static void addBoundedBoxRows(const char* resultColumn)
{
    // Bounds shown by the rows: x and y slab size 12.5 to 75, angle at most 90, offsets within
    // ±150, joint stiffness at least 1000. The caller names the last column so each test can read
    // it with QTEST.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>(resultColumn);
    QTest::newRow("x dimension") << "cmbDimx" << "80" << "75";
    QTest::newRow("y dimension") << "cmbDimy" << "10" << "12.5";
    QTest::newRow("angle") << "cmbAngle" << "95" << "90";
    QTest::newRow("x offset") << "txtXCoord" << "200" << "150";
    QTest::newRow("y offset") << "txtYCoord" << "-200" << "-150";
    QTest::newRow("joint stiffness") << "txtJntStf" << "500" << "1000";
}

// Shows the tabs in an active window, enters the pavement tab, puts the focus
// into the box and replaces its text by the typed keys.
static QWidget* typeIntoShownBox(PavementRig& rig, const QString& box, const QString& typed)
{
    // Real focus-in and focus-out events are delivered only to an active window, so without this
    // the boxes' LostFocus handlers would never run from a key or focus change.
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    // Returns nullptr when the window never becomes active, so the caller's QVERIFY fails instead
    // of typing into a hidden box.
    if (!QTest::qWaitForWindowActive(&rig.window))
        return nullptr;
    rig.tabs->TabEntered(2);
    auto* w = rig.window.findChild<QWidget*>(box);
    if (!w)
        return nullptr;
    w->setFocus(Qt::OtherFocusReason);
    auto* edit = qobject_cast<QLineEdit*>(w);
    auto* combo = qobject_cast<QComboBox*>(w);
    (edit ? edit : combo->lineEdit())->selectAll();
    QTest::keyClick(w, Qt::Key_Backspace);
    QTest::keyClicks(w, typed);
    return w;
}

// Reads what the user sees: a line edit's text, otherwise the combo box's current text. Other
// widget types are not expected here.
static QString boxText(QWidget* w)
{
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    return qobject_cast<QComboBox*>(w)->currentText();
}

// Letters and the minus sign are dropped as they are typed, so "9a-0" arrives as "90" and is then
// bounded to 75, and "-30" arrives as "30".
void TestSlabInputs::userFocusAndKeysReachTheComboBoxes_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text"); // after the focus has moved on
    QTest::newRow("x dimension above 75") << "cmbDimx" << "80" << "75";
    QTest::newRow("x dimension below 12.5") << "cmbDimx" << "10" << "12.5";
    QTest::newRow("y dimension drops letters, above 75") << "cmbDimy" << "9a-0" << "75";
    QTest::newRow("angle above 90") << "cmbAngle" << "95" << "90";
    QTest::newRow("angle drops the minus") << "cmbAngle" << "-30" << "30";
}

// Keys and focus changes as the user makes them: the keyboard focus is on the
// combo box, which must filter the keys and apply the bounds when left.
void TestSlabInputs::userFocusAndKeysReachTheComboBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    PavementRig rig;
    auto* combo = qobject_cast<QComboBox*>(typeIntoShownBox(rig, box, typed));
    QVERIFY(combo);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(combo));
    // Moving the focus to another control is what fires the combo box's LostFocus and applies the
    // bound.
    rig.tabs->txtXCoord->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(rig.tabs->txtXCoord));
    QTEST(combo->currentText(), "text");
    QFETCH(QString, text);
    // The bounded text is also the value the model must hold, so the expected number is taken from
    // the row's text.
    const float value = text.toFloat();
    if (box == QStringLiteral("cmbDimx"))
        QCOMPARE(rig.pm.XDimension, value);
    else if (box == QStringLiteral("cmbDimy"))
        QCOMPARE(rig.pm.YDimension, value);
    else
        QCOMPARE(rig.pm.GearAngle, value);
}

// Same boxes and bounds as anotherWindowDoesNotLeaveTheBox, here reached by pressing Tab.
void TestSlabInputs::tabKeyLeavesTheFilteredBoxes_data()
{
    addBoundedBoxRows("text"); // after Tab has moved the focus on
}

// The key filters drop every other character, but Tab still moves the focus
// on, and leaving the box applies its bound.
void TestSlabInputs::tabKeyLeavesTheFilteredBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    PavementRig rig;
    QWidget* w = typeIntoShownBox(rig, box, typed);
    QVERIFY(w);
    // Tab must get past the key filter that drops letters; if it were swallowed the focus would
    // stay and no bound would be applied.
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w);
    QTEST(boxText(w), "text");
}

// Each typed text is the prefix of a list entry, so an auto-completing box would turn "5" into
// "50". Instead "5" is kept while typing and then bounded up to 12.5, while "4" stays "4" because
// it is within the angle bound.
void TestSlabInputs::typedTextIsNotCompletedFromTheList_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("left"); // after the focus has moved on
    QTest::addColumn<QString>("stiffness"); // of a dowel input, by hand from the formula
    // The stiffness column is filled only for the dowel boxes; the 724820.4 for spacing 2 is the
    // 96642.72 of spacing 15 times 15/2.
    QTest::newRow("x dimension 5 (list holds 50)") << "cmbDimx" << "5" << "12.5" << "";
    QTest::newRow("y dimension 1 (list holds 15)") << "cmbDimy" << "1" << "12.5" << "";
    QTest::newRow("angle 4 (list holds 40)") << "cmbAngle" << "4" << "4" << "";
    QTest::newRow("diameter 1 (list holds 1.0)") << "cmbDowelDiameter" << "1" << "1" << "96642.72";
    QTest::newRow("spacing 2 (list holds 21)") << "cmbDowelSpacing" << "2" << "2" << "724820.4";
    QTest::newRow("divisions 2 (list holds 20)") << "cmbMesh" << "2" << "2" << "";
}

// The handlers and bounds act on what the user typed, never on an entry of
// the list that begins with it.
void TestSlabInputs::typedTextIsNotCompletedFromTheList()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, left);
    PavementRig rig;
    rig.window.show();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.tabs->TabEntered(2);
    auto* combo = rig.window.findChild<QComboBox*>(box);
    QVERIFY(combo);
    combo->setFocus(Qt::OtherFocusReason);
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo, Qt::Key_Backspace);
    QTest::keyClicks(combo, typed);
    // Checked while the focus is still in the box: no completion has been applied to the typed
    // text.
    QCOMPARE(combo->currentText(), typed);
    rig.tabs->txtXCoord->setFocus(Qt::TabFocusReason);
    QCOMPARE(combo->currentText(), left);
    const float value = left.toFloat();
    if (box == QStringLiteral("cmbDimx"))
        QCOMPARE(rig.pm.XDimension, value);
    else if (box == QStringLiteral("cmbDimy"))
        QCOMPARE(rig.pm.YDimension, value);
    else if (box == QStringLiteral("cmbAngle"))
        QCOMPARE(rig.pm.GearAngle, value);
    QFETCH(QString, stiffness);
    // Compared through generalText so that the test matches the formatting used in the stiffness
    // box and does not depend on float digits.
    if (!stiffness.isEmpty())
        QCOMPARE(QString::fromStdString(platform::generalText(rig.pm.EqJStf)), stiffness);
}

void TestSlabInputs::anotherWindowDoesNotLeaveTheBox_data()
{
    addBoundedBoxRows("left"); // once the focus moves to another control
}

// A message box or another program taking the activation leaves the focus
// in the box: its bound applies only when the user moves to another control.
// Otherwise every angle warning would leave the box and redraw once more.
void TestSlabInputs::anotherWindowDoesNotLeaveTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    PavementRig rig;
    QWidget* w = typeIntoShownBox(rig, box, typed);
    QVERIFY(w);

    // A second top-level window takes the activation the way a message box would; the focus widget
    // of the rig's window must not change.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QCOMPARE(boxText(w), typed);
    other.hide();
    QApplication::setActiveWindow(&rig.window);
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    QCOMPARE(QApplication::focusWidget(), w);
    QCOMPARE(boxText(w), typed);

    // Only this key press, and not the switch of windows, may apply the bound.
    QTest::keyClick(w, Qt::Key_Tab);
    QVERIFY(QApplication::focusWidget() != w);
    QTEST(boxText(w), "left");
}

// Routes: Return bounds the box but leaves the logical flag false; leaving sets the flag; a click
// into the y box bounds a typed 300 to 150; a click followed by leaving keeps 30 and sets the
// flag.
void TestSlabInputs::offsetBounds_data()
{
    QTest::addColumn<bool>("yBox");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how"); // enter, leave, click
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("offset");
    QTest::addColumn<bool>("logical");
    // One row a route; the bounds themselves are tabled in the pavement core's tests.
    QTest::newRow("x -200 Enter") << false << "-200" << "enter" << "-150" << -150.f << false;
    QTest::newRow("x 200 leave") << false << "200" << "leave" << "150" << 150.f << true;
    QTest::newRow("y 300 click") << true << "300" << "click" << "150" << 150.f << false;
    QTest::newRow("y 30 after a click, leave") << true << "30" << "click+leave" << "30" << 30.f << true;
}

void TestSlabInputs::offsetBounds()
{
    QFETCH(bool, yBox);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    PavementRig rig;
    rig.tabs->TabEntered(2);
    QLineEdit* box = yBox ? rig.tabs->txtYCoord : rig.tabs->txtXCoord;
    clearBox(box);
    typeInto(box, typed);
    // The routes combine: "click+leave" runs both the click and the LostFocus handler in that
    // order, while "enter" only sends Return.
    if (how == "enter")
        QTest::keyClick(box, Qt::Key_Return);
    if (how.startsWith("click"))
        yBox ? rig.tabs->txtYCoord_Click() : rig.tabs->txtXCoord_Click();
    if (how.endsWith("leave"))
        yBox ? rig.tabs->txtYCoord_LostFocus() : rig.tabs->txtXCoord_LostFocus();
    QTEST(box->text(), "text");
    QTEST(yBox ? rig.pm.YCoord : rig.pm.XCoord, "offset");
    QTEST(yBox ? rig.pm.LogicalYOffset : rig.pm.LogicalXOffset, "logical");
}

// Before any click MaxYOffset is still 0, yet leaving the box keeps 30. Typing "0" then makes
// "300", and Return bounds it to 150 anyway.
void TestSlabInputs::yOffsetTypedBeforeAnyClick()
{
    // Reached with the Tab key, never clicked: the offset is kept like the x-offset.
    PavementRig rig;
    rig.tabs->TabEntered(2);
    QCOMPARE(rig.pm.MaxYOffset, 0.0f);
    clearBox(rig.tabs->txtYCoord);
    typeInto(rig.tabs->txtYCoord, "30");
    rig.tabs->txtYCoord_LostFocus();
    QCOMPARE(rig.tabs->txtYCoord->text(), QStringLiteral("30"));
    QCOMPARE(rig.pm.YCoord, 30.0f);
    QVERIFY(rig.pm.LogicalYOffset);
    typeInto(rig.tabs->txtYCoord, "0");
    QTest::keyClick(rig.tabs->txtYCoord, Qt::Key_Return);
    QCOMPARE(rig.tabs->txtYCoord->text(), QStringLiteral("150"));
}

// At 45 degrees every redraw raises one warning, so the count of warnings counts redraws: clicking
// into each offset box redraws twice and sets that box's bound to 150.
void TestSlabInputs::clickIntoOffsetRedrawsTwice()
{
    PavementRig rig;
    rig.tabs->TabEntered(2);
    rig.tabs->cmbAngle->setCurrentIndex(6); // 45: every redraw warns
    rig.tabs->cmbAngle_Click();
    rig.msg.shown.clear();
    rig.tabs->txtXCoord_Click();
    QCOMPARE(rig.messageCount(kAngleWarning), 2);
    rig.msg.shown.clear();
    rig.tabs->txtYCoord_Click();
    QCOMPARE(rig.messageCount(kAngleWarning), 2);
    QCOMPARE(rig.pm.MaxXOffset, 150.0f);
    QCOMPARE(rig.pm.MaxYOffset, 150.0f);
}

// Both expected values use diameter 1 and spacing 15; drilled holes give 71528.52 and fresh
// concrete 96642.72, so the placement alone changes the stiffness.
void TestSlabInputs::jointStiffnessFollowsDowelInputs()
{
    PavementRig rig;
    // The start inputs raise nothing: the box keeps 100000.
    QCOMPARE(rig.pm.EqJStf, 100000.0f);
    // Stiffnesses worked out by hand from the dowel formula, opening 0.375.
    rig.tabs->optDrilled->setChecked(true); // diameter 1, spacing 15
    QCOMPARE(rig.tabs->txtJntStf->text(), QStringLiteral("71528.52"));
    QCOMPARE(platform::generalText(rig.pm.EqJStf), std::string("71528.52"));
    rig.tabs->optFresh->setChecked(true);
    QCOMPARE(rig.tabs->txtJntStf->text(), QStringLiteral("96642.72"));

    clearBox(rig.tabs->cmbDowelSpacing);
    // Spacing 12 scales the fresh-concrete value by 15/12: 96642.72 × 1.25 = 120803.4.
    typeInto(rig.tabs->cmbDowelSpacing, "12");
    QCOMPARE(platform::generalText(rig.pm.EqJStf), std::string("120803.4"));
    // Index 8 of the diameter list is "1.5"; the Click handler is needed to take the picked entry
    // into the stiffness.
    rig.tabs->cmbDowelDiameter->setCurrentIndex(8); // "1.5" picked
    rig.tabs->cmbDowelDiameter_Click();
    QCOMPARE(platform::generalText(rig.pm.EqJStf), std::string("258755.5"));

    // Not a number: the stiffness keeps its last value.
    const float before = rig.pm.EqJStf;
    // Emptying the opening box runs the stiffness update with a non-number; the model and the box
    // must both keep the last valid stiffness.
    clearBox(rig.tabs->cmbJointOpening);
    QCOMPARE(rig.pm.EqJStf, before);
    QCOMPARE(rig.tabs->txtJntStf->text().toStdString(), platform::generalText(before));
}

// Restore resets diameter, spacing, opening and placement to their defaults, and the stiffness
// ends at 100000, not at the 96642.72 those defaults would give.
void TestSlabInputs::restoreDefaultsEndsAt100000()
{
    PavementRig rig;
    rig.tabs->optDrilled->setChecked(true);
    rig.tabs->cmbDowelDiameter->setEditText("1.25");
    rig.tabs->cmdRestore_Click();
    QCOMPARE(rig.tabs->txtJntStf->text(), QStringLiteral("100000"));
    QCOMPARE(rig.pm.EqJStf, 100000.0f);
    QCOMPARE(rig.tabs->cmbDowelDiameter->currentText(), QStringLiteral("1.0"));
    QCOMPARE(rig.tabs->cmbDowelSpacing->currentText(), QStringLiteral("15"));
    QCOMPARE(rig.tabs->cmbJointOpening->currentText(), QStringLiteral("0.375"));
    QVERIFY(rig.tabs->optFresh->isChecked());
}

// The stiffness box has a lower bound of 1000 and no upper bound; letters are dropped while
// typing, and an empty box left behind restores the last stiffness.
void TestSlabInputs::jointStiffnessBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("stiffness");
    QTest::newRow("500 becomes 1000") << "500" << "1000" << 1000.f;
    QTest::newRow("exactly 1000") << "1000" << "1000" << 1000.f;
    QTest::newRow("no upper bound") << "99999999" << "99999999" << 99999999.f;
    QTest::newRow("letters are dropped") << "2a5b0000" << "250000" << 250000.f;
    QTest::newRow("empty keeps the stiffness") << "" << "100000" << 100000.f;
}

void TestSlabInputs::jointStiffnessBox()
{
    QFETCH(QString, typed);
    PavementRig rig;
    clearBox(rig.tabs->txtJntStf);
    typeInto(rig.tabs->txtJntStf, typed);
    rig.tabs->txtJntStf_LostFocus();
    QTEST(rig.tabs->txtJntStf->text(), "text");
    QTEST(rig.pm.EqJStf, "stiffness");
}

// The key handler reads the box before the new key is added to it, so after typing "25" the model
// holds 2. Leaving the box then reads "25", which is below 1000 and becomes 1000.
void TestSlabInputs::stiffnessKeyReadsBoxBeforeTheKey()
{
    PavementRig rig;
    clearBox(rig.tabs->txtJntStf);
    typeInto(rig.tabs->txtJntStf, "25");
    QCOMPARE(rig.pm.EqJStf, 2.0f); // read before the "5" took effect
    rig.tabs->txtJntStf_LostFocus();
    QCOMPARE(rig.pm.EqJStf, 1000.0f);
}

// At 28.6 by 25 the outline is centred on 1448 twips both ways: (876 + 2020) / 2 and (948 + 1948)
// / 2 are both 1448.
void TestSlabInputs::sketchOutline_data()
{
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<QRectF>("outline"); // left, top, right, bottom
    QTest::addColumn<float>("scale");
    // The outlines of other sizes are tabled in the pavement core's tests.
    QTest::newRow("28.6 x 25") << 28.6f << 25.f << QRectF(QPointF(876, 948), QPointF(2020, 1948))
                               << 3.33f;
}

void TestSlabInputs::sketchOutline()
{
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(QRectF, outline);
    PavementRig rig;
    rig.pm.XDimension = x;
    rig.pm.YDimension = y;
    rig.tabs->DrawGear();
    QCOMPARE(double(rig.pm.SlabLeft), outline.left());
    QCOMPARE(double(rig.pm.SlabTop), outline.top());
    QCOMPARE(double(rig.pm.SlabRight), outline.right());
    QCOMPARE(double(rig.pm.SlabBottom), outline.bottom());
    QTEST(rig.pm.ScaleFactor, "scale");

    const SlabPicture* pic = rig.tabs->picSlab;
    // 2895 twips at 15 a pixel gives the 193 by 193 picture.
    QCOMPARE(pic->size(), QSize(193, 193));
    const QColor blue(0, 0, 255);
    // Blue edges, the black axes along the centre line and the loaded edge,
    // and the background inside.
    // Below the centre line: above it the axis runs along the loaded edge.
    const double cy = (outline.bottom() + 1448) / 2;
    QCOMPARE(pixelAtTwips(pic, outline.left(), cy), blue);
    QCOMPARE(pixelAtTwips(pic, outline.right(), cy), blue);
    QCOMPARE(pixelAtTwips(pic, outline.center().x(), outline.top()), blue);
    QCOMPARE(pixelAtTwips(pic, outline.center().x(), outline.bottom()), blue);
    // Right of the slab on the centre line is the black x axis; above the slab on the left edge is
    // the black axis along the loaded edge.
    QCOMPARE(pixelAtTwips(pic, (outline.right() + 2895) / 2, 1448), QColor(Qt::black));
    QCOMPARE(pixelAtTwips(pic, outline.left(), outline.top() / 2), QColor(Qt::black));
    QCOMPARE(pixelAtTwips(pic, outline.center().x() + 150, cy), QColor(0xFF, 0xFF, 0xC0));
    // Labels sit 120 twips past their edge: x at (2020 + 120) / 15 ≈ 143 pixels across and 1148 /
    // 15 = 76.5, which qRound makes 77 down; y at (876 + 120) / 15 ≈ 66 across and (948 − 300) /
    // 15 ≈ 43 down.
    QCOMPARE(rig.tabs->lblX->pos(), QPoint(qRound((outline.right() + 120) / 15), qRound(1148 / 15.0)));
    QCOMPARE(rig.tabs->lblY->pos(),
             QPoint(qRound((outline.left() + 120) / 15), qRound((outline.top() - 300) / 15)));
}

void TestSlabInputs::footprintSizes_data()
{
    QTest::addColumn<bool>("pca");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("length");
    QTest::newRow("PCA rectangle") << true << 10.443 << 15.163;
    QTest::newRow("square") << false << 12.583 << 12.583;
}

void TestSlabInputs::footprintSizes()
{
    QFETCH(bool, pca);
    QFETCH(double, width);
    QFETCH(double, length);
    PavementRig rig;
    // Two wheels 30 inches apart across the gear; with the default slab each footprint is drawn at
    // 6.67 twips an inch, so its box is 6.67 times the tire size.
    rig.setGear({{0, -15}, {0, 15}}, 100000, 95, 2, 150);
    rig.pm.PCARectangle = pca;
    rig.tabs->DrawGear();
    QVERIFY(std::fabs(rig.pm.WhlWidth - width) < 0.001);
    QVERIFY(std::fabs(rig.pm.WhlLength - length) < 0.001);
    const auto& boxes = rig.tabs->picSlab->boxes();
    QCOMPARE(boxes.size(), size_t(2));
    QVERIFY(std::fabs(boxes[0].width() - 6.67 * width) < 0.01);
    QVERIFY(std::fabs(boxes[0].height() - 6.67 * length) < 0.01);
}

void TestSlabInputs::singleWheelTouchesTheLoadedEdge()
{
    PavementRig rig;
    rig.tabs->DrawGear();
    // 50000 lbs at 180 psi: A = 277.78 sq in, L = sqrt(A / 0.5227) = 23.053,
    // width 0.6 L = 13.832; the wheel sits half a width from the edge.
    QVERIFY(std::fabs(rig.pm.WhlWidth - 13.832) < 0.001);
    // gWheel arrays are read from index 1 for the first wheel; the single wheel's x is half of
    // 13.832, so its footprint's left side lies on the slab's loaded edge at 448 twips.
    QVERIFY(std::fabs(rig.slab.gWheelX[1] - 6.916) < 0.001);
    QCOMPARE(rig.slab.gWheelY[1], 0.0f);
    const auto& boxes = rig.tabs->picSlab->boxes();
    QCOMPARE(boxes.size(), size_t(1));
    QVERIFY(std::fabs(boxes[0].left() - 448) < 1e-3);
    QVERIFY(std::fabs(boxes[0].center().y() - 1448) < 1e-3);
}

void TestSlabInputs::offsetsMoveTheFootprint()
{
    PavementRig rig;
    rig.pm.XCoord = 60;
    rig.pm.YCoord = 60;
    rig.tabs->DrawGear();
    // Each offset moves the footprint 60 × 6.67 = 400.2 twips: right along slab x, and up, towards
    // smaller twips, along y.
    const QRectF b = rig.tabs->picSlab->boxes().at(0);
    // Right into the slab and up towards the "Y" label.
    QVERIFY(std::fabs(b.left() - (448 + 6.67 * 60)) < 1e-2);
    QVERIFY(std::fabs(b.center().y() - (1448 - 6.67 * 60)) < 1e-2);
    const SlabPicture* pic = rig.tabs->picSlab;
    // One twip inside the footprint is its black border, and its middle shows the same pale yellow
    // as the slab interior.
    QCOMPARE(pixelAtTwips(pic, b.left() + 1, b.center().y()), QColor(Qt::black));
    QCOMPARE(pixelAtTwips(pic, b.center().x(), b.center().y()), QColor(0xFF, 0xFF, 0xC0));
}

void TestSlabInputs::angle90SwapsTheFootprint()
{
    PavementRig rig;
    // Four wheels of unequal spacing across and along the gear, so turning it by 90 degrees
    // changes where the first wheel lands.
    rig.setGear({{-20, -15}, {20, 15}}, 100000, 95, 2, 150);
    rig.tabs->DrawGear();
    const QRectF at0 = rig.tabs->picSlab->boxes().at(0);
    const float x0 = rig.slab.gWheelX[1];
    rig.pm.GearAngle = 90;
    rig.pm.GearParallel = false;
    rig.tabs->DrawGear();
    const QRectF at90 = rig.tabs->picSlab->boxes().at(0);
    // At 90 degrees the footprint's width and height trade places, and no warning is shown for 90.
    QVERIFY(std::fabs(at0.width() - at90.height()) < 1e-9);
    QVERIFY(std::fabs(at0.height() - at90.width()) < 1e-9);
    QVERIFY(rig.slab.gWheelX[1] != x0); // the gear's other axis lies along slab x
    QVERIFY(rig.msg.shown.empty());

    // Any other non-zero angle is drawn exactly like 90, and one warning is raised for it.
    rig.pm.GearAngle = 45;
    rig.tabs->DrawGear();
    QCOMPARE(rig.tabs->picSlab->boxes().at(0), at90);
    QCOMPARE(rig.messageCount(kAngleWarning), 1);
}

// Footprint left = SlabLeft + (gWheelX − 5) × 3.33 and top = 1448 + (gWheelY − 5) × 3.33. Wheel 1:
// 648 + 20 × 3.33 = 714.6 and 1448 + 10 × 3.33 = 1481.3; wheel 3: 648 + 70 × 3.33 = 881.1.
void TestSlabInputs::footprintsInTwips_data()
{
    QTest::addColumn<float>("xDimension");
    QTest::addColumn<float>("angle");
    QTest::addColumn<QList<QPointF>>("wheels");   // gWheelX, gWheelY (inches)
    QTest::addColumn<QList<QRectF>>("footprints"); // left, top, width, height (twips)
    QTest::addColumn<QSizeF>("extent");            // gGearExtentX, gGearExtentY
    // Two tandem duals, X longitudinal 0 and 50, Y lateral -15 and 15, square
    // 10 in tires; offsets x 20, y -30.
    // Angle 0 is tabled with the other placements in the pavement core's tests.
    QTest::newRow("angle 90, 40 ft: longitudinal axis along slab x, scale 3.33")
        << 40.f << 90.f << QList<QPointF>{{25, 15}, {25, 45}, {75, 15}, {75, 45}}
        << QList<QRectF>{{714.6, 1481.3, 33.3, 33.3}, {714.6, 1581.2, 33.3, 33.3},
                         {881.1, 1481.3, 33.3, 33.3}, {881.1, 1581.2, 33.3, 33.3}}
        << QSizeF(50, 30);
}

// Every wheel's footprint from its place on the slab, the slab's left edge
// and the centre line, at the sketch's scale.
void TestSlabInputs::footprintsInTwips()
{
    QFETCH(float, xDimension);
    QFETCH(float, angle);
    QFETCH(QList<QPointF>, wheels);
    QFETCH(QList<QRectF>, footprints);
    QFETCH(QSizeF, extent);
    PavementRig rig;
    rig.setGear({{0, -15}, {0, 15}, {50, -15}, {50, 15}}, 100000, 100, 1, 250);
    rig.pm.PCARectangle = false;
    rig.pm.XDimension = xDimension;
    rig.pm.GearAngle = angle;
    // The flag is set by hand to agree with the angle, because DrawGear is called directly and no
    // angle box handler runs.
    rig.pm.GearParallel = angle == 0;
    rig.pm.XCoord = 20;
    rig.pm.YCoord = -30;
    rig.tabs->DrawGear();
    QVERIFY(rig.msg.shown.empty());
    const SlabGear& slab = rig.slab;
    QCOMPARE(slab.gTireSizeX, 10.0f);
    QCOMPARE(slab.gTireSizeY, 10.0f);
    QCOMPARE(double(slab.gGearExtentX), extent.width());
    QCOMPARE(double(slab.gGearExtentY), extent.height());
    const auto& boxes = rig.tabs->picSlab->boxes();
    QCOMPARE(boxes.size(), size_t(wheels.size()));
    // The wheel arrays start at index 1, so row i is checked against element i + 1 while the boxes
    // start at 0.
    for (qsizetype i = 0; i < wheels.size(); ++i) {
        QCOMPARE(double(slab.gWheelX[size_t(i + 1)]), wheels[i].x());
        QCOMPARE(double(slab.gWheelY[size_t(i + 1)]), wheels[i].y());
        const QRectF& b = boxes[size_t(i)];
        const QRectF& want = footprints[i];
        QVERIFY2(std::fabs(b.left() - want.left()) < 1e-3 && std::fabs(b.top() - want.top()) < 1e-3 &&
                     std::fabs(b.width() - want.width()) < 1e-3 &&
                     std::fabs(b.height() - want.height()) < 1e-3,
                 qPrintable(QStringLiteral("wheel %1: %2, %3, %4 x %5")
                                .arg(i + 1)
                                .arg(b.left())
                                .arg(b.top())
                                .arg(b.width())
                                .arg(b.height())));
    }
}

void TestSlabInputs::tooManyWheelsDrawNoFootprint()
{
    PavementRig rig;
    // 24 wheels in 4 columns 20 inches apart and 6 rows 30 inches apart.
    std::vector<Wheel> wheels;
    for (int i = 0; i < 24; ++i)
        wheels.push_back({double(i % 4) * 20, double(i / 4) * 30});
    rig.setGear(wheels, 800000, 95, 4, 200);
    rig.tabs->DrawGear();
    // With this many wheels no footprint box is drawn at all, yet the slab outline is still placed
    // at its usual left edge of 448.
    QVERIFY(rig.tabs->picSlab->boxes().empty());
    QCOMPARE(double(rig.pm.SlabLeft), 448.0); // the outline is still drawn
}

// QTEST_MAIN supplies main with a QApplication, which the widget tests need; the moc include is
// required because the Q_OBJECT class is declared in this file.
QTEST_MAIN(TestSlabInputs)
#include "test_slab_inputs.moc"
