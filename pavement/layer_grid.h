// Rules of the layer grid and its property dialog: which slot a row shows,
// the texts of the grid, what a click on a cell offers, the dialog's bounds,
// the layer count, and how the LayerSet follows the grid's edits.
#pragma once

#include "pavement_model.h"

#include <string>
#include <string_view>
#include <vector>

namespace pavement {

// Rows 1 to `layers` under the header row, the last one the subgrade. The
// grid follows the overlay box itself, not PavementModel::Overlay.
struct LayerGridShape {
    int layers = 4;
    bool overlay = false;
};

// The slot a row reads back into; the subgrade row shows slot 6 instead (see
// ShownSlot) but reads back into this one as well.
int LayerSlot(LayerGridShape shape, int row);
int ShownSlot(LayerGridShape shape, int row);
// The slab's row, and the overlay's above it.
bool ConcreteRow(LayerGridShape shape, int row);

inline constexpr std::string_view kInfiniteThickness = "Infinite";
inline constexpr std::string_view kSubgradeThicknessMessage =
    "Infinite Subgrade Thickness - Cannot be Changed";

// Text of any cell, header row and name column included: values in their
// general text form, the subgrade's thickness kInfiniteThickness.
std::string LayerGridText(const LayerSet& layers, LayerGridShape shape, int row, int column);

enum class LayerCell {
    None,           // header row, name column: a click does nothing
    FixedThickness, // the subgrade's thickness: kSubgradeThicknessMessage
    Value,          // opens the property dialog
};
LayerCell KindOfLayerCell(LayerGridShape shape, int row, int column);

// What the property dialog offers for a value cell.
struct LayerPrompt {
    std::string label;
    std::string range;
    float minVal = 0;
    float maxVal = 0;
    std::vector<std::string> list;
};
LayerPrompt PromptForLayerCell(LayerGridShape shape, int row, int column);

// The dialog's value box once it is left: a text that is no number goes back
// to the cell's text; then below minVal it becomes minVal's general text, and
// above maxVal maxVal's.
std::string BoundedLayerValue(std::string_view typed, std::string_view cellText, float minVal,
                              float maxVal);

// Add Layer, Delete Layer and the overlay box: NumberOfLayers stays within 3
// to 6, and 4 to 6 under an overlay.
void AddLayer(PavementModel& pm);
void DeleteLayer(PavementModel& pm, bool overlay);
void SetOverlay(PavementModel& pm, bool checked);

// Values the dialog stored since the grid was last read back, with the values
// they replaced, oldest first.
struct LayerGridEdits {
    struct Replaced {
        int column; // 1 modulus, 2 Poisson's ratio, 3 thickness
        int slot;
        float value;
    };
    std::vector<Replaced> replaced;
};

// A value the dialog accepted for a value cell goes into the slot the cell
// shows at once.
void StoreLayerValue(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape, int row,
                     int column, float value);

// Reading the grid back: the subgrade's modulus and ratio also go into the
// slot its row reads back into, and the edits are kept from then on.
void ReadBackLayerGrid(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape);

// Rebuilding the grid starts from the values as last read back, so edits not
// read back are lost. Every value the grid then shows becomes the number its
// general text reads back as: the grid holds texts, and the LayerSet holds
// what the grid shows.
void RebuildLayerGrid(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape);

} // namespace pavement
