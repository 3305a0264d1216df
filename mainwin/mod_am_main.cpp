/*
 * Runs the start-up of the main window and keeps its controls placed as the window size changes.
 * Main builds the aircraft library, sizes the window to the screen, records the design layout and
 * fills the lists. ArrangeMainWindow then shifts or stretches the controls that follow the window
 * by its offset from the recorded design size. The recorded layout lives in the program's shared
 * MainLayout, so RecordMainLayout must run after the window is sized and before any arranging.
 */
#include "mod_am_main.h"

#include "aircraft_library.h"
#include "frm_gear.h"
#include "picture_box.h"
#include "tavrol_program.h"
#include "form_layout.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>

#include <cmath>

namespace modAMMain {

namespace {

// Control geometry is read in twips, converted from pixels, to match the recorded layout.
double leftTw(const QWidget* w) { return twips::fromPx(w->x()); }
double topTw(const QWidget* w) { return twips::fromPx(w->y()); }
double widthTw(const QWidget* w) { return twips::fromPx(w->width()); }
double heightTw(const QWidget* w) { return twips::fromPx(w->height()); }

void moveTw(QWidget* w, double left, double top) { w->move(twips::toPx(left), twips::toPx(top)); }

} // namespace

std::string withTrailingSlash(std::string folder)
{
    // An empty folder becomes "/", and "dir" becomes "dir/"; a folder already ending in a slash is
    // left as it is.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

void Main(frmGear& w)
{
    TavrolProgram& p = w.program();
    MainLayout& lay = p.layout;

    // The external library is read from the program folder before the window
    // records it, so every later write replaces the same file.
    modGearEdit::BuildAircraftLibrary(p.lib, p.gear, p.world, w.ports().msg,
                                      withTrailingSlash(w.ports().folders.programFolder()));

    w.Form_Load();

    // The window's size follows the screen's width.
    platform::ScreenSize screen = w.ports().screen.size();
    // Screens at least 800 px wide get an 800 by 613.33 px window. Narrower screens get 640 by 480
    // px, and the layout is marked as small.
    if (screen.widthPx >= 800) {
        w.setSizeTw(twips::fromPx(800), twips::fromPx(613.33));
    } else {
        w.setSizeTw(twips::fromPx(640), twips::fromPx(480));
        lay.gSmallScreen = true;
    }

    // The order matters: the layout is recorded at the final size, and the grid is built before
    // the first arrangement moves it.
    RecordMainLayout(w);
    SetupParmsGrid(w);
    ArrangeMainWindow(w);

    for (int g = 1; g <= p.lib.gGroupCount; ++g)
        w.lstACGroup->addItem(QString::fromStdString(p.lib.gGroupName[size_t(g)]));

    // Selecting the group raises its click, which loads and plots its first
    // aircraft; then the kept aircraft entry is selected again.
    const int16_t keptAircraft = p.edit.gLastAircraftListIndex;
    w.lstACGroup->setCurrentRow(p.edit.gGroupListIndex);
    // The group click has replaced the kept index with its own choice. Restoring it first keeps
    // the state right when the kept row is already current and selecting it raises no click.
    p.edit.gLastAircraftListIndex = keptAircraft;
    w.lstLibFile->setCurrentRow(keptAircraft);

    w.move((screen.widthPx - w.width()) / 2, (screen.heightPx - w.height()) / 2);
    lay.gLayoutReady = true;
    w.show();
}

void RecordMainLayout(frmGear& w)
{
    MainLayout& lay = w.program().layout;
    // On a small screen, the design counts as 800 by 600 px rather than the actual 640 by 480
    // window. So dH comes out as 480 − 600 = −120 px, and the bottom-bound controls shift up.
    if (lay.gSmallScreen) {
        lay.gDesignHeight = twips::fromPx(600);
        lay.gDesignWidth = twips::fromPx(800);
    } else {
        lay.gDesignHeight = w.heightTw();
        lay.gDesignWidth = w.widthTw();
    }
    lay.lstLibFileHeight = heightTw(w.lstLibFile);
    lay.lblMessageTop = topTw(w.lblMessage);
    lay.lblMessageLeft = leftTw(w.lblMessage);
    lay.GrdParmsTop = topTw(w.GrdParms);
    lay.GrdParmsLeft = leftTw(w.GrdParms);
    lay.cmdHelpTop = topTw(w.cmdHelp);
    lay.cmdHelpLeft = leftTw(w.cmdHelp);
    lay.fraEditWheelsLeft = leftTw(w.fraEditWheels);
    lay.fraLibraryFunctionsLeft = leftTw(w.fraLibraryFunctions);
    lay.fraFilNmLeft = leftTw(w.fraFilNm);
    lay.fraFilNmTop = topTw(w.fraFilNm);
    lay.cmdExitTop = topTw(w.cmdExit);
    lay.cmdExitLeft = leftTw(w.cmdExit);
    lay.picGearHeight = heightTw(w.picGear);
    lay.picGearWidth = widthTw(w.picGear);
}

void SetupParmsGrid(frmGear& w)
{
    QTableWidget* g = w.GrdParms;
    g->setRowCount(5);
    g->setColumnCount(2);

    QFontMetrics fm(g->font());
    // Column widths fit their widest expected texts, with a 10% and a 20% margin, rounded in
    // twips.
    double col0 = std::round(twips::fromPx(fm.horizontalAdvance(QStringLiteral(" % GW on Main Gears"))) * 1.1);
    double col1 = std::round(twips::fromPx(fm.horizontalAdvance(QStringLiteral("0,000,000"))) * 1.2);
    g->setColumnWidth(0, twips::toPx(col0));
    g->setColumnWidth(1, twips::toPx(col1));
    int rowHeight = fm.height() + 3;
    for (int r = 0; r < 5; ++r)
        g->setRowHeight(r, rowHeight);

    int lastRow = 4, lastCol = 1;
    // The table's size closes just past its last row and column, with 7 px and 2 px left for the
    // frame.
    int height = g->rowViewportPosition(lastRow) + g->rowHeight(lastRow) + 7;
    int width = g->columnViewportPosition(lastCol) + g->columnWidth(lastCol) + 2;
    g->resize(width, height);

    static const char* captions[5] = {" Gross Weight (lbs)", " % GW on Main Gears", " No. Main Gears",
                                      " Wheels on Main Gear", " Tire Pressure (psi)"};
    for (int r = 0; r < 5; ++r) {
        auto* caption = new QTableWidgetItem(QString::fromLatin1(captions[r]));
        caption->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
        g->setItem(r, 0, caption);
        auto* value = new QTableWidgetItem();
        value->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
        g->setItem(r, 1, value);
    }
}

void ArrangeMainWindow(frmGear& w)
{
    // A nested call made while arranging returns at once, so one arrangement is never interrupted
    // by another.
    static bool arranging = false;
    if (arranging)
        return;
    arranging = true;

    const MainLayout& R = w.program().layout;
    // Each side is held to at least 400 px.
    const double minTw = twips::fromPx(400);
    if (w.widthTw() < minTw || w.heightTw() < minTw)
        w.setSizeTw(std::max(w.widthTw(), minTw), std::max(w.heightTw(), minTw));

    // These are the offsets from the design size. A window 100 px taller than the design moves the
    // bottom-bound controls down 100 px and makes the picture 100 px taller.
    double dH = w.heightTw() - R.gDesignHeight;
    double dW = w.widthTw() - R.gDesignWidth;

    moveTw(w.lblMessage, R.lblMessageLeft + dW, R.lblMessageTop + dH);
    w.picGear->resize(twips::toPx(R.picGearWidth + dW), twips::toPx(R.picGearHeight + dH));
    // The two frames follow only the width and keep their current tops.
    moveTw(w.fraEditWheels, R.fraEditWheelsLeft + dW, topTw(w.fraEditWheels));
    moveTw(w.fraLibraryFunctions, R.fraLibraryFunctionsLeft + dW, topTw(w.fraLibraryFunctions));
    moveTw(w.cmdExit, R.cmdExitLeft + dW, R.cmdExitTop + dH);
    moveTw(w.cmdHelp, R.cmdHelpLeft + dW, R.cmdHelpTop + dH);
    moveTw(w.fraFilNm, R.fraFilNmLeft + dW, R.fraFilNmTop + dH);
    moveTw(w.GrdParms, R.GrdParmsLeft + dW, R.GrdParmsTop + dH);

    QListWidget* list = w.lstLibFile;
    double listHeight;
    // When the grid lies wholly to the right of the list, the list simply grows by dH. Otherwise
    // the list is cut short above the grid.
    if (leftTw(w.GrdParms) >= leftTw(list) + widthTw(list))
        listHeight = R.lstLibFileHeight + dH;
    else // the grid moved under the list: end one label height above it
        listHeight = topTw(w.GrdParms) - topTw(list) - heightTw(w.lblMessage);
    list->resize(list->width(), twips::toPx(listHeight));

    arranging = false;
}

} // namespace modAMMain
