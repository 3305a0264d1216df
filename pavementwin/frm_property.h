// The layer property dialog "Enter New Layer Property": one value of the
// layer grid, typed or picked, kept within the range the grid click set.
#pragma once

#include "pavement_model.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QPushButton;
namespace pavementwin {
class EventRouter;
class ValueCombo;
} // namespace pavementwin

class frmProperty : public QDialog {
    Q_OBJECT
public:
    // OK hands the value box's text, once bounded, to `store` with the cell
    // the dialog was filled for.
    using Store = std::function<void(int row, int column, const std::string& text)>;
    // Reads MinVal and MaxVal from the model.
    frmProperty(PavementModel& pm, Store store, QWidget* parent);
    ~frmProperty() override;

    // Shows the dialog modeless with its controls usable.
    void Form_Load();
    // Fills the dialog for one cell of the grid.
    void fill(int row, int column, const std::string& label, const std::string& range,
              const std::vector<std::string>& list, const std::string& value);

    int cmbEnterNewValue_KeyPress(int keyAscii);
    void cmbEnterNewValue_LostFocus();
    void cmdOK_Click();
    void cmdCancel_Click();

    // Closed by OK, Cancel or its close box; a new one is made for the next click.
    bool unloaded() const { return unloaded_; }
    void unload();
    int targetRow() const { return row_; }
    int targetColumn() const { return column_; }

    QLabel* lblEnterNewValue = nullptr;
    QLabel* lblRange = nullptr;
    pavementwin::ValueCombo* cmbEnterNewValue = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void closeEvent(QCloseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    PavementModel& pm_;
    Store store_;
    int row_ = -1;
    int column_ = -1;
    std::string original_;
    bool unloaded_ = false;
    pavementwin::EventRouter* router_ = nullptr;
};
