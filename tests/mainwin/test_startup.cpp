// Start-up of the main window: caption, tabs, control places and the rule by
// which controls follow the window size.
#include "harness.h"
#include "pavement_tabs.h"
#include "picture_box.h"
#include "tavrol_program.h"
#include "test_doubles.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Converts design coordinates, fifteen units to the pixel, into a pixel rectangle, rounding each
// value on its own; px(0, 240, 2415, 255) gives (0, 16, 161, 17), and picGear's 6975 x 5655 gives
// the 465 x 377 the later tests start from.
QRect px(int left, int top, int width, int height)
{
    return QRect(qRound(left / 15.0), qRound(top / 15.0), qRound(width / 15.0), qRound(height / 15.0));
}

// The plot's scale of the first aircraft: one wheel at the origin with a
// contact radius r of 9.4032 in. Its box widened by r gives the half ranges
// 1.5 r = 14.1047 along X and 1.2 r = 11.2838 along Y (ratio 1.25); the
// picture's height / width ratio a decides which of them fills the picture.
void expectPlotScale(const Harness& h, double halfWidth, double halfHeight)
{
    // Left and bottom must be the negated halves and top and right the positive ones, so the plot
    // is centred on the origin with Y running upward; each bound may be off by less than 0.001.
    const PictureBox* pic = h.window->picGear;
    QVERIFY2(std::abs(pic->scaleLeft() + halfWidth) < 0.001, qPrintable(QString::number(pic->scaleLeft())));
    QVERIFY2(std::abs(pic->scaleRight() - halfWidth) < 0.001, qPrintable(QString::number(pic->scaleRight())));
    QVERIFY2(std::abs(pic->scaleTop() - halfHeight) < 0.001, qPrintable(QString::number(pic->scaleTop())));
    QVERIFY2(std::abs(pic->scaleBottom() + halfHeight) < 0.001,
             qPrintable(QString::number(pic->scaleBottom())));
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void captionAndTabs();
    // QtTest runs controlsAtDesignPlaces once for each row its _data twin adds, fetching the
    // columns by name and type.
    void controlsAtDesignPlaces_data();
    void controlsAtDesignPlaces();
    void programFolder_data();
    void programFolder();
    void screenWidthSizesWindow_data();
    void screenWidthSizesWindow();
    void smallScreenMovesControlsAndShortensList();
    void resizeFollowsAndSnapsTo400();
    void minimisedWindowIsNotArranged();
    void parameterGridCaptions();
    void tabSwitchShowsOneFrame();
};

void TestStartup::captionAndTabs()
{
    // Judging by the rows of screenWidthSizesWindow_data, any width of 800 or more gives the full
    // 800-pixel window, so 1024 stands for a wide screen.
    Harness h(1024);
    QCOMPARE(h.window->windowTitle(),
             QStringLiteral("Tavrol 1.10 - Ubrek 3D FEM Rigid Pavement Analysis Tool"));
    auto* tabs = h.window->findChild<QTabBar*>("TabStrip1");
    QVERIFY(tabs);
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    QCOMPARE(captions, (QStringList{"Airplane Selection", "Pavement Structure", "Joint Modeling",
                                    "3D Mesh Generation"}));
    // CurrentTab counts from 1 while the tab bar counts from 0, so the first tab is 1.
    QCOMPARE(h.window->CurrentTab, 1);
    QVERIFY(h.window->findChild<QFrame*>("Frame1(1)")->isVisible());
    for (int i = 2; i <= 4; ++i)
        QVERIFY(!h.window->findChild<QFrame*>(QStringLiteral("Frame1(%1)").arg(i))->isVisible());
}

void TestStartup::controlsAtDesignPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("place");
    // An empty caption is expected for lists, the picture and the coordinate labels, which show no
    // text at start; a widget that is not a label, button or group box always yields an empty
    // string below.
    QTest::newRow("lblACGroup") << "lblACGroup" << "Airplane Group" << px(0, 240, 2415, 255);
    QTest::newRow("lstACGroup") << "lstACGroup" << "" << px(0, 480, 2415, 1425);
    QTest::newRow("lblLibAircraft") << "lblLibAircraft" << "Library Airplanes" << px(0, 2160, 2415, 255);
    QTest::newRow("lstLibFile") << "lstLibFile" << "" << px(0, 2400, 2415, 6015);
    QTest::newRow("lblXcoord") << "lblXcoord" << "" << px(2640, 0, 1575, 255);
    QTest::newRow("lblXSelected") << "lblXSelected" << "" << px(4320, 0, 1815, 255);
    QTest::newRow("lblYcoord") << "lblYcoord" << "" << px(6240, 0, 1575, 255);
    QTest::newRow("lblYSelected") << "lblYSelected" << "" << px(7920, 0, 1815, 255);
    QTest::newRow("picGear") << "picGear" << "" << px(2640, 240, 6975, 5655);
    QTest::newRow("lblMessage") << "lblMessage" << "Airplane Parameters" << px(2640, 6240, 2655, 255);
    QTest::newRow("FraFootprint") << "FraFootprint" << "Tire Footprint Selection" << px(5640, 6240, 2655, 1575);
    // Controls inside a frame carry places relative to that frame, so the option buttons sit at
    // small offsets within FraFootprint.
    QTest::newRow("OptPCARectangle") << "OptPCARectangle" << "PCA Rectangle (default)" << px(120, 360, 2295, 255);
    QTest::newRow("OptSquare") << "OptSquare" << "Square Footprint" << px(120, 720, 2175, 255);
    QTest::newRow("ChkAllowSymmetry") << "ChkAllowSymmetry" << "Allow Symmetry if Checked" << px(5640, 7800, 2655, 495);
    QTest::newRow("fraEditWheels") << "fraEditWheels" << "Edit Wheels" << px(9840, 120, 1695, 2895);
    // The same place can recur, as for cmdAddWheel and cmdSaveACinLibrary, because the two stand
    // in different frames; captions keep their "&" mnemonic markers because the raw text is
    // compared.
    QTest::newRow("cmdAddWheel") << "cmdAddWheel" << "&Add" << px(240, 360, 1215, 495);
    QTest::newRow("cmdRemoveWheel") << "cmdRemoveWheel" << "&Remove" << px(240, 960, 1215, 495);
    QTest::newRow("cmdMoveWheel") << "cmdMoveWheel" << "&Move" << px(240, 1560, 1215, 495);
    QTest::newRow("cmdSelectWheel") << "cmdSelectWheel" << "Se&lect" << px(240, 2160, 1215, 495);
    QTest::newRow("fraLibraryFunctions") << "fraLibraryFunctions" << "Library Functions" << px(9840, 3120, 1695, 2295);
    QTest::newRow("cmdSaveACinLibrary") << "cmdSaveACinLibrary" << "Save" << px(240, 360, 1215, 495);
    QTest::newRow("cmdAddACtoLibrary") << "cmdAddACtoLibrary" << "Add" << px(240, 960, 1215, 495);
    QTest::newRow("cmdRemoveACfromLibrary") << "cmdRemoveACfromLibrary" << "Remove" << px(240, 1560, 1215, 495);
    QTest::newRow("cmdAboutTavrol") << "cmdAboutTavrol" << "About" << px(9960, 5760, 1335, 930);
    QTest::newRow("cmdHelp") << "cmdHelp" << "&Help" << px(9600, 8040, 975, 495);
    QTest::newRow("cmdExit") << "cmdExit" << "E&xit" << px(10680, 8040, 855, 495);
}

void TestStartup::controlsAtDesignPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, place);
    // At the design size (a wide screen gives dW = dH = 0) every control stands where it was drawn.
    Harness h(1024);
    auto* w = h.window->findChild<QWidget*>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(w->geometry(), place);
    QString text;
    // QAbstractButton covers push buttons, option buttons and check boxes in one branch; group
    // boxes give their title instead.
    if (auto* l = qobject_cast<QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<QAbstractButton*>(w))
        text = b->text();
    else if (auto* g = qobject_cast<QGroupBox*>(w))
        text = g->title();
    QCOMPARE(text, caption);
}

void TestStartup::programFolder_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("plain folder") << "";
    QTest::newRow("folder ending in a slash") << "/";
}

void TestStartup::programFolder()
{
    QFETCH(QString, suffix);
    Harness h(1024, 768, "Format1\r\n", suffix);
    // Both rows expect exactly one trailing slash, so a folder that already ends in "/" must not
    // gain a second one.
    const std::string expected = h.dir.path().toStdString() + "/";
    QCOMPARE(h.program.world.gAppDir, expected);
    QCOMPARE(h.program.helpFile, expected + "Tavrol.chm");
    // After start-up the current folder is expected to be the program folder.
    QCOMPARE(h.folders.current, h.folders.program);
    QCOMPARE(h.window->pavementTabs().txtFilNm->text(), QString("korvelin"));
}

void TestStartup::screenWidthSizesWindow_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("small");
    // The row name keeps the exact height 613.33, while QSize holds whole pixels; any width below
    // 800 switches to the fixed 640 x 480 small layout.
    QTest::newRow("800 px gets 800 x 613.33") << 800 << QSize(800, 613) << false;
    QTest::newRow("799 px gets 640 x 480") << 799 << QSize(640, 480) << true;
}

void TestStartup::screenWidthSizesWindow()
{
    QFETCH(int, screenWidth);
    QFETCH(QSize, size);
    QFETCH(bool, small);
    Harness h(screenWidth, 600);
    QCOMPARE(h.window->size(), size);
    QCOMPARE(h.program.layout.gSmallScreen, small);
    QVERIFY(h.program.layout.gLayoutReady);
    // Centred on the screen.
    QCOMPARE(h.window->pos(), QPoint((screenWidth - size.width()) / 2, (600 - size.height()) / 2));
    // With the 600-pixel screen, 800 x 613 centres at (0, -6), since (600 - 613) / 2 truncates
    // toward zero, and 640 x 480 centres at (79, 60).
    if (small) {
        // The small layout records its design size as 800 x 600 in design units, while the normal
        // one keeps the 613 rows it actually got, 613 * 15 = 9195.
        QCOMPARE(h.program.layout.gDesignWidth, 800 * 15.0);
        QCOMPARE(h.program.layout.gDesignHeight, 600 * 15.0);
    } else {
        QCOMPARE(h.program.layout.gDesignWidth, 800 * 15.0);
        QCOMPARE(h.program.layout.gDesignHeight, 613 * 15.0);
    }
}

void TestStartup::smallScreenMovesControlsAndShortensList()
{
    Harness h(799);
    frmGear& w = *h.window;
    // Recorded against 800 x 600: everything that follows moves left by 160 px and up by 120 px.
    const int dW = -160, dH = -120;
    // lblMessage's design place (176, 416) moves to (16, 296).
    QCOMPARE(w.lblMessage->pos(), px(2640, 6240, 0, 0).topLeft() + QPoint(dW, dH));
    QCOMPARE(w.GrdParms->pos(), px(2640, 6480, 0, 0).topLeft() + QPoint(dW, dH));
    QCOMPARE(w.cmdHelp->pos(), px(9600, 8040, 0, 0).topLeft() + QPoint(dW, dH));
    QCOMPARE(w.cmdExit->pos(), px(10680, 8040, 0, 0).topLeft() + QPoint(dW, dH));
    QCOMPARE(w.fraFilNm->pos(), px(240, 480, 0, 0).topLeft() + QPoint(dW, dH));
    // The frames on the right move only sideways: they follow the width but not the height.
    QCOMPARE(w.fraEditWheels->pos(), px(9840, 120, 0, 0).topLeft() + QPoint(dW, 0));
    QCOMPARE(w.fraLibraryFunctions->pos(), px(9840, 3120, 0, 0).topLeft() + QPoint(dW, 0));
    // The picture shrinks instead of moving: 465 x 377 becomes 305 x 257.
    QCOMPARE(w.picGear->size(), QSize(465 + dW, 377 + dH));
    // The grid now lies left of the list's right edge: the list ends one label height above it.
    QVERIFY(w.GrdParms->x() < w.lstLibFile->x() + w.lstLibFile->width());
    QCOMPARE(w.lstLibFile->y() + w.lstLibFile->height(), w.GrdParms->y() - w.lblMessage->height());
    // Controls that do not follow the size keep their places.
    QCOMPARE(w.lstACGroup->geometry(), px(0, 480, 2415, 1425));
    QCOMPARE(w.TabStrip1->pos(), QPoint(0, 0));
}

void TestStartup::resizeFollowsAndSnapsTo400()
{
    Harness h(1024);
    frmGear& w = *h.window;
    const double leftBefore = w.picGear->scaleLeft();
    // From the 800 x 613 start this gives dW = 100 and dH = 700 - 613 = 87, so the picture becomes
    // 565 x 464.
    w.resize(900, 700);
    QCOMPARE(w.picGear->size(), QSize(465 + 100, 377 + 87));
    // The gear is replotted for the new picture.
    QVERIFY(w.picGear->scaleLeft() != leftBefore);
    expectPlotScale(h, 14.1047 * 565 / 464, 14.1047); // a = 464 / 565, below 1.25
    QCOMPARE(w.cmdExit->pos(), px(10680, 8040, 0, 0).topLeft() + QPoint(100, 87));
    // Wide enough that the grid stays right of the list: the list grows with the window.
    QCOMPARE(w.lstLibFile->height(), 401 + 87);

    w.resize(300, 350);
    // The window will not go below 400 x 400, so dW = -400 and dH = 400 - 613 = -213, leaving a 65
    // x 164 picture.
    QCOMPARE(w.size(), QSize(400, 400));
    QCOMPARE(w.picGear->size(), QSize(465 - 400, 377 - 213));
    expectPlotScale(h, 11.2838, 11.2838 * 164 / 65); // a = 164 / 65, above 1.25
}

void TestStartup::minimisedWindowIsNotArranged()
{
    Harness h(1024);
    frmGear& w = *h.window;
    const QSize before = w.picGear->size();
    const int plotsBefore = h.events.calls; // every plot ends with a yield
    // While minimised, a resize must neither move controls nor replot; the unchanged yield count
    // shows no plot ran.
    w.setWindowState(Qt::WindowMinimized);
    w.resize(700, 500);
    QCOMPARE(w.picGear->size(), before);
    QCOMPARE(h.events.calls, plotsBefore);
    // Restoring applies the pending 700 x 500, so dW = -100 and dH = 500 - 613 = -113, giving a
    // 365 x 264 picture; 264 / 365 is below 1.25, so the height fills as in the 900 x 700 case.
    w.setWindowState(Qt::WindowNoState);
    QCOMPARE(w.picGear->size(), QSize(465 - 100, 377 - 113));
    QVERIFY(h.events.calls > plotsBefore);
    expectPlotScale(h, 14.1047 * 365 / 264, 14.1047);
}

void TestStartup::parameterGridCaptions()
{
    Harness h(1024);
    QTableWidget* g = h.window->GrdParms;
    QCOMPARE(g->rowCount(), 5);
    QCOMPARE(g->columnCount(), 2);
    const QStringList captions{" Gross Weight (lbs)", " % GW on Main Gears", " No. Main Gears",
                               " Wheels on Main Gear", " Tire Pressure (psi)"};
    for (int r = 0; r < 5; ++r) {
        QCOMPARE(g->item(r, 0)->text(), captions[r]);
        // Captions sit at the top left of their cells and values at the bottom left.
        QCOMPARE(g->item(r, 0)->textAlignment(), int(Qt::AlignLeft | Qt::AlignTop));
        QCOMPARE(g->item(r, 1)->textAlignment(), int(Qt::AlignLeft | Qt::AlignBottom));
    }
    QFontMetrics fm(g->font());
    // Column 0 is the widest caption's advance plus a tenth, rounded to whole design units and
    // then back to pixels, so the expected width repeats both roundings.
    QCOMPARE(g->columnWidth(0),
             qRound(qRound(fm.horizontalAdvance(" % GW on Main Gears") * 15 * 1.1) / 15.0));
    // The grid is sized to its last row plus 7 pixels and its last column plus 2, so no scroll
    // bars are needed.
    QCOMPARE(g->height(), g->rowViewportPosition(4) + g->rowHeight(4) + 7);
    QCOMPARE(g->width(), g->columnViewportPosition(1) + g->columnWidth(1) + 2);
}

void TestStartup::tabSwitchShowsOneFrame()
{
    Harness h(1024);
    frmGear& w = *h.window;
    // Bar index 2 is the third tab, so CurrentTab becomes 3 and Frame1[3] is the only frame left
    // visible.
    w.TabStrip1->setCurrentIndex(2);
    QCOMPARE(w.CurrentTab, 3);
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(w.Frame1[size_t(i)]->isVisible(), i == 3);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
