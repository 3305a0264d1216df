#include "frm_property.h"

#include "layer_grid.h"
#include "pavement_inputs.h"
#include "tab_helpers.h"
#include "value_combo.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace pavementwin;

frmProperty::frmProperty(PavementModel& pm, Store store, QWidget* parent)
    : QDialog(parent), pm_(pm), store_(std::move(store))
{
    setObjectName(QStringLiteral("frmProperty"));
    setWindowTitle(QStringLiteral("Enter New Layer Property"));
    setModal(false);
    setFixedSize(toPx(4080), toPx(2760));

    lblEnterNewValue = new QLabel(this);
    lblEnterNewValue->setObjectName(QStringLiteral("lblEnterNewValue"));
    place(lblEnterNewValue, 240, 120, 3495, 255);
    lblRange = new QLabel(this);
    lblRange->setObjectName(QStringLiteral("lblRange"));
    lblRange->setWordWrap(true);
    lblRange->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(lblRange, 240, 480, 3615, 615);
    cmbEnterNewValue = new ValueCombo(this);
    cmbEnterNewValue->setObjectName(QStringLiteral("cmbEnterNewValue"));
    place(cmbEnterNewValue, 2280, 1320, 1575, 315);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    place(cmdCancel, 120, 1920, 1545, 615);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, 2280, 1920, 1545, 615);
    for (QPushButton* b : {cmdCancel, cmdOK}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // The combo box, not its line edit, has the focus and receives the keys.
    router_ = routeEvents(cmbEnterNewValue);
    router_->keyPress = [this](int k) { return cmbEnterNewValue_KeyPress(k); };
    router_->lostFocus = [this] { cmbEnterNewValue_LostFocus(); };
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

frmProperty::~frmProperty()
{
    // The value box may lose the focus while the dialog goes away.
    router_->keyPress = nullptr;
    router_->lostFocus = nullptr;
}

void frmProperty::Form_Load()
{
    lblEnterNewValue->setVisible(true);
    lblRange->setVisible(true);
    cmbEnterNewValue->setVisible(true);
    cmdOK->setEnabled(true);
    show();
}

void frmProperty::fill(int row, int column, const std::string& label, const std::string& range,
                       const std::vector<std::string>& list, const std::string& value)
{
    row_ = row;
    column_ = column;
    lblEnterNewValue->setText(q(label));
    lblRange->setText(q(range));
    // The whole list is replaced, so a shorter list leaves no entries of a longer one.
    cmbEnterNewValue->clear();
    for (const std::string& entry : list)
        cmbEnterNewValue->addItem(q(entry));
    cmbEnterNewValue->showValueText(q(value));
    original_ = value;
}

int frmProperty::cmbEnterNewValue_KeyPress(int keyAscii)
{
    return pavement::NumberBoxKey(keyAscii);
}

void frmProperty::cmbEnterNewValue_LostFocus()
{
    const QString typed = cmbEnterNewValue->currentText();
    const QString bounded =
        q(pavement::BoundedLayerValue(s(typed), original_, pm_.MinVal, pm_.MaxVal));
    if (bounded != typed)
        cmbEnterNewValue->showValueText(bounded);
}

void frmProperty::cmdOK_Click()
{
    // The bounds apply however OK is reached, also without a focus change.
    cmbEnterNewValue_LostFocus();
    if (store_)
        store_(row_, column_, s(cmbEnterNewValue->currentText()));
    unload();
}

void frmProperty::cmdCancel_Click()
{
    unload();
}

void frmProperty::unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    hide();
    deleteLater();
}

void frmProperty::closeEvent(QCloseEvent* e)
{
    e->accept();
    unload();
}

void frmProperty::keyPressEvent(QKeyEvent* e)
{
    // Neither button is the cancel button: Esc does nothing.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    // Neither is the default button either, but Enter presses the button
    // that has the focus (the value box drops Enter itself).
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();
        QWidget* f = focusWidget();
        if ((f == cmdOK || f == cmdCancel) && f->isEnabled())
            static_cast<QPushButton*>(f)->click();
        return;
    }
    QDialog::keyPressEvent(e);
}
