/*
 * Maps the rows and columns of the layer grid onto the seven slots of a LayerSet, builds the cell
 * texts, chooses the property dialog's prompt and bounds, and keeps the layer count in range.
 * StoreLayerValue writes an accepted value at once and logs the value it replaced in
 * LayerGridEdits. ReadBackLayerGrid accepts those edits by clearing the log. RebuildLayerGrid
 * undoes the logged edits first and then sets each shown value to what its general text reads back
 * as.
 */
#include "layer_grid.h"

#include "numtext.h"
#include "pavement_inputs.h"

using platform::generalText;

namespace pavement {

namespace {

// Reached only for cells valueCell accepts, or for logged edits that came from them, so the column
// is 1 to 3.
float* valueOf(LayerSet& layers, int column, int slot)
{
    const size_t s = static_cast<size_t>(slot);
    switch (column) {
    case 1: return &layers.LayerModulus[s];
    case 2: return &layers.LayerPoisson[s];
    case 3: return &layers.LayerThickness[s];
    default: return nullptr;
    }
}

bool valueCell(LayerGridShape shape, int row, int column)
{
    return KindOfLayerCell(shape, row, column) == LayerCell::Value;
}

} // namespace

int LayerSlot(LayerGridShape shape, int row)
{
    // An overlay shifts each row down one slot: the overlay row reads slot 0 and the base slab row
    // slot 1.
    return shape.overlay ? row - 1 : row;
}

int ShownSlot(LayerGridShape shape, int row)
{
    // With four layers and no overlay, the subgrade row 4 shows slot 6 but reads back into slot 4.
    return row == shape.layers ? 6 : LayerSlot(shape, row);
}

bool ConcreteRow(LayerGridShape shape, int row)
{
    return row == 1 || (row == 2 && shape.overlay);
}

std::string LayerGridText(const LayerSet& layers, LayerGridShape shape, int row, int column)
{
    static const char* const kHeader[] = {"Layer", "E Modulus", "Poisson Ratio", "Thickness"};
    // The header row is indexed by the column, so the column must be 0 to 3 here.
    if (row == 0)
        return kHeader[column];
    const int n = shape.layers;
    if (column == 0) {
        if (row == n)
            return "Subgrade";
        if (!shape.overlay)
            return row == 1 ? "PCC Slab" : "Subbase " + std::to_string(row - 1);
        if (row == 1)
            return "PCC Overlay";
        if (row == 2)
            return "PCC Base Slab";
        return "Subbase " + std::to_string(row - 2);
    }
    if (column == 3 && row == n)
        return std::string(kInfiniteThickness);
    const size_t slot = static_cast<size_t>(ShownSlot(shape, row));
    switch (column) {
    case 1: return generalText(layers.LayerModulus[slot]);
    case 2: return generalText(layers.LayerPoisson[slot]);
    default: return generalText(layers.LayerThickness[slot]);
    }
}

LayerCell KindOfLayerCell(LayerGridShape shape, int row, int column)
{
    if (row < 1 || row > shape.layers || column < 1 || column > 3)
        return LayerCell::None;
    if (column == 3 && row == shape.layers)
        return LayerCell::FixedThickness;
    return LayerCell::Value;
}

namespace {

const std::vector<std::string> kThicknessList{"4", "6", "8", "10", "12", "14", "16", "18", "24"};

const LayerPrompt kConcreteModulus{
    "Enter New E Modulus", "Allowable Values in the Range 500,000 psi to 8,000,000 psi", 500000,
    8000000,
    {"500000", "1000000", "2000000", "3000000", "4000000", "5000000", "6000000", "7000000",
     "8000000"}};
const LayerPrompt kSubgradeModulus{
    "Enter New E Modulus", "Allowable Values in the Range 3,000 psi to 4,000,000 psi", 3000,
    4000000,
    {"3000", "4500", "15000", "20000", "30000", "50000", "100000", "200000", "400000"}};
const LayerPrompt kLayerModulus{
    "Enter New E Modulus", "Allowable Values in the Range 15,000 psi to 4,000,000 psi", 15000,
    4000000,
    {"15000", "20000", "30000", "75000", "100000", "200000", "500000", "1000000", "4000000"}};
const LayerPrompt kPoissonRatio{"Enter New Poisson's Ratio",
                                "Allowable Values in the Range 0.15 to 0.45",
                                0.15f,
                                0.45f,
                                {"0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45"}};
const LayerPrompt kConcreteThickness{"Enter New Layer Thickness",
                                     "Allowable Values in the Range 4.0 in to 24.0 in", 4, 24,
                                     kThicknessList};
const LayerPrompt kLayerThickness{"Enter New Layer Thickness",
                                  "Allowable Values in the Range 4.0 in to 120.0 in", 4, 120,
                                  kThicknessList};

} // namespace

LayerPrompt PromptForLayerCell(LayerGridShape shape, int row, int column)
{
    const bool concrete = ConcreteRow(shape, row);
    // Concrete rows allow 500,000 to 8,000,000 psi, the subgrade 3,000 to 4,000,000, and the other
    // layers 15,000 to 4,000,000.
    if (column == 1)
        return concrete ? kConcreteModulus : row == shape.layers ? kSubgradeModulus : kLayerModulus;
    if (column == 2)
        return kPoissonRatio;
    return concrete ? kConcreteThickness : kLayerThickness;
}

std::string BoundedLayerValue(std::string_view typed, std::string_view cellText, float minVal,
                              float maxVal)
{
    std::string text(typed);
    std::optional<double> v = platform::parseFieldNumber(text);
    // If the cell text is no number either, it is returned unbounded.
    if (!v) {
        text = cellText;
        v = platform::parseFieldNumber(text);
        if (!v)
            return text;
    }
    // Compared in single precision, the precision the value is kept in.
    if (float(*v) < minVal)
        text = generalText(minVal);
    // Parsed again because the text may now be minVal's: for the Poisson bounds, "2" becomes
    // "0.45" and "0.1" becomes "0.15".
    v = platform::parseFieldNumber(text);
    if (v && float(*v) > maxVal)
        text = generalText(maxVal);
    return text;
}

void AddLayer(PavementModel& pm)
{
    if (pm.NumberOfLayers != 6)
        ++pm.NumberOfLayers;
}

void DeleteLayer(PavementModel& pm, bool overlay)
{
    const int n = pm.NumberOfLayers;
    // Example: four layers with an overlay stay four, while without one they drop to three.
    if (!(n <= 3 || (n == 4 && overlay)))
        --pm.NumberOfLayers;
}

void SetOverlay(PavementModel& pm, bool checked)
{
    // Checking adds the overlay's row when there is room; unchecking removes one only above four,
    // so six layers checked stay six.
    pm.Overlay = checked;
    if (checked && pm.NumberOfLayers < 6)
        ++pm.NumberOfLayers;
    if (!checked && pm.NumberOfLayers > 4)
        --pm.NumberOfLayers;
}

void StoreLayerValue(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape, int row,
                     int column, float value)
{
    if (!valueCell(shape, row, column))
        return;
    const int slot = ShownSlot(shape, row);
    float* target = valueOf(layers, column, slot);
    // The old value is logged before it is overwritten so RebuildLayerGrid can restore it.
    edits.replaced.push_back({column, slot, *target});
    *target = value;
}

void ReadBackLayerGrid(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape)
{
    // The subgrade's own slot takes slot 6's modulus and ratio; its thickness is not copied
    // because the grid shows it as infinite.
    const size_t own = static_cast<size_t>(LayerSlot(shape, shape.layers));
    layers.LayerModulus[own] = layers.LayerModulus[6];
    layers.LayerPoisson[own] = layers.LayerPoisson[6];
    edits.replaced.clear();
}

void RebuildLayerGrid(LayerSet& layers, LayerGridEdits& edits, LayerGridShape shape)
{
    // Undone newest first, so a slot edited twice ends at its value from before both edits: 4e6
    // changed to 5e6 and then to 6e6 returns to 4e6.
    for (auto it = edits.replaced.rbegin(); it != edits.replaced.rend(); ++it)
        *valueOf(layers, it->column, it->slot) = it->value;
    edits.replaced.clear();
    for (int row = 1; row <= shape.layers; ++row)
        for (int column = 1; column <= 3; ++column) {
            if (!valueCell(shape, row, column))
                continue;
            float* value = valueOf(layers, column, ShownSlot(shape, row));
            // A value whose shown text does not parse is left as it is.
            if (std::optional<float> shown = FieldNumber(generalText(*value)))
                *value = *shown;
        }
}

} // namespace pavement
