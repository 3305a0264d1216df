/*
 * A non-modal About dialog with fixed twip geometry that deletes itself when closed. The
 * constructor builds the title, date and credits labels and the OK button, connects OK and Esc to
 * the same close, and then runs Form_Load. Form_Load centres the box over the main window and
 * fills in the credits text. On closing, closeEvent runs Form_Unload to clear the title and texts
 * before the base class closes the dialog.
 */
#include "frm_about.h"

#include "form_layout.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

frmAboutTavrol::frmAboutTavrol(QWidget* mainWindow) : QDialog(mainWindow), main_(mainWindow)
{
    setObjectName(QStringLiteral("frmAboutTavrol"));
    setWindowTitle(QStringLiteral("About Tavrol"));
    // Closing destroys the dialog, so each later About needs a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    // The size, like every geometry here, is given in twips and converted to pixels.
    resize(twips::toPx(4860), twips::toPx(4770));

    lblTavrol = new QLabel(QStringLiteral("Tavrol Version 1.10"), this);
    lblTavrol->setObjectName(QStringLiteral("lblTavrol"));
    QFont big = lblTavrol->font();
    big.setBold(true);
    big.setPointSize(18);
    lblTavrol->setFont(big);
    lblTavrol->setGeometry(twips::rect(120, 120, 4095, 495));

    lblDate = new QLabel(QStringLiteral("December 17, 2008"), this);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setGeometry(twips::rect(120, 600, 4575, 375));

    lblCredits = new QLabel(this);
    lblCredits->setObjectName(QStringLiteral("lblCredits"));
    lblCredits->setWordWrap(true);
    lblCredits->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblCredits->setGeometry(twips::rect(120, 960, 4695, 2175));

    Cmd_OK = new QPushButton(QStringLiteral("&OK"), this);
    Cmd_OK->setObjectName(QStringLiteral("Cmd_OK"));
    QFont bold = Cmd_OK->font();
    bold.setBold(true);
    bold.setPointSizeF(8.25);
    Cmd_OK->setFont(bold);
    Cmd_OK->setGeometry(twips::rect(3600, 4320, 1095, 360));
    Cmd_OK->setDefault(true); // Enter presses it; Esc rejects the dialog, which closes it too
    connect(Cmd_OK, &QPushButton::clicked, this, [this] { Cmd_OK_Click(); });
    // Esc rejects the dialog; this routes it through the same close() as OK.
    connect(this, &QDialog::rejected, this, [this] { Cmd_OK_Click(); });

    Form_Load();
}

void frmAboutTavrol::Form_Load()
{
    // This centres the box over the main window. For example, a main window 800 px wide at x 100
    // and a dialog 324 px wide give left 100 + 476 / 2 = 338; an odd difference drops its half
    // pixel.
    int left = main_->x() + int(std::lround(double(main_->width() - width()))) / 2;
    int top = main_->y() + int(std::lround(double(main_->height() - height()))) / 2;
    move(left, top);
    lblCredits->setText(QStringLiteral(
        "The computer program Tavrol is a 3D finite element pavement analysis tool."
        " Tavrol calculates responses for rigid airport pavements only."));
}

void frmAboutTavrol::Cmd_OK_Click()
{
    close();
}

void frmAboutTavrol::closeEvent(QCloseEvent* e)
{
    // The texts are cleared before the base handler closes the dialog.
    Form_Unload();
    QDialog::closeEvent(e);
}

void frmAboutTavrol::Form_Unload()
{
    setWindowTitle(QString());
    lblTavrol->clear();
    lblCredits->clear();
    // repaint draws the emptied dialog at once rather than on a later pass of the event loop.
    repaint();
}
