// The layer grid's rows, texts and prompts, the property dialog's bounds, the
// layer count, and how the LayerSet follows the grid's edits.
#include "layer_grid.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using pavement::LayerCell;
using pavement::LayerGridShape;
using Texts = std::vector<std::string>;

namespace {

// Collects all four cell texts of one grid row, with row 0 the header.
Texts gridRow(const LayerSet& layers, LayerGridShape shape, int row)
{
    Texts texts;
    for (int c = 0; c < 4; ++c)
        texts.push_back(pavement::LayerGridText(layers, shape, row, c));
    return texts;
}

// The shown slot is where a row's values are displayed from, and the read-back slot is where they
// go on read-back. They differ only for the subgrade, which is shown from slot 6 but read back
// into slot 4 in these cases.
struct RowCase {
    const char* name;
    LayerGridShape shape;
    int row;
    Texts texts; // the row's four cells with the start values
    int shownSlot;
    int readBackSlot;
    bool concrete;
};

// Lets gtest name a case by its name instead of printing its bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

class LayerRowTable : public ::testing::TestWithParam<RowCase> {};

TEST_P(LayerRowTable, TextsAndSlots)
{
    const RowCase& c = GetParam();
    // LayerSet{} holds the start values the expected texts show.
    EXPECT_EQ(gridRow(LayerSet{}, c.shape, c.row), c.texts);
    EXPECT_EQ(pavement::ShownSlot(c.shape, c.row), c.shownSlot);
    EXPECT_EQ(pavement::LayerSlot(c.shape, c.row), c.readBackSlot);
    EXPECT_EQ(pavement::ConcreteRow(c.shape, c.row), c.concrete);
}

// The first field matches the last layer row, and the second says whether an overlay sits on top.
const LayerGridShape kStart{4, false};
const LayerGridShape kOverlay{5, true};
const LayerGridShape kSixOverlay{6, true};

// With an overlay the slabs shift: row 1 shows slot 0 and the base slab in row 2 shows slot 1.
// Subbases take the following slots, and the subgrade is shown from slot 6 in both shapes here.
INSTANTIATE_TEST_SUITE_P(
    Rows, LayerRowTable,
    ::testing::Values(
        RowCase{"header", kStart, 0, {"Layer", "E Modulus", "Poisson Ratio", "Thickness"}, 0, 0,
                false},
        RowCase{"slab", kStart, 1, {"PCC Slab", "4000000", "0.15", "14"}, 1, 1, true},
        RowCase{"subbase 1", kStart, 2, {"Subbase 1", "500000", "0.2", "8"}, 2, 2, false},
        RowCase{"subbase 2", kStart, 3, {"Subbase 2", "75000", "0.35", "12"}, 3, 3, false},
        RowCase{"subgrade shows slot 6", kStart, 4, {"Subgrade", "15000", "0.4", "Infinite"}, 6,
                4, false},
        RowCase{"overlay", kOverlay, 1, {"PCC Overlay", "4000000", "0.15", "12"}, 0, 0, true},
        RowCase{"base slab under the overlay", kOverlay, 2,
                {"PCC Base Slab", "4000000", "0.15", "14"}, 1, 1, true},
        RowCase{"subbase 1 under the overlay", kOverlay, 3, {"Subbase 1", "500000", "0.2", "8"},
                2, 2, false},
        RowCase{"subgrade under the overlay", kOverlay, 5,
                {"Subgrade", "15000", "0.4", "Infinite"}, 6, 4, false},
        RowCase{"last subbase of six under the overlay", kSixOverlay, 5,
                {"Subbase 3", "75000", "0.35", "12"}, 4, 4, false},
        RowCase{"subbase 4 of six", LayerGridShape{6, false}, 5,
                {"Subbase 4", "75000", "0.35", "12"}, 5, 5, false}),
    CaseName());

// Cases that are not value cells leave the prompt fields at their defaults.
struct CellCase {
    const char* name;
    LayerGridShape shape;
    int row, column;
    LayerCell kind;
    // For value cells:
    const char* label = "";
    const char* range = "";
    float minVal = 0, maxVal = 0;
    Texts list = {};
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class LayerCellTable : public ::testing::TestWithParam<CellCase> {};

TEST_P(LayerCellTable, KindAndPrompt)
{
    const CellCase& c = GetParam();
    ASSERT_EQ(pavement::KindOfLayerCell(c.shape, c.row, c.column), c.kind);
    // Only value cells have a prompt, so the remaining checks stop here.
    if (c.kind != LayerCell::Value)
        return;
    const pavement::LayerPrompt p = pavement::PromptForLayerCell(c.shape, c.row, c.column);
    EXPECT_EQ(p.label, c.label);
    EXPECT_EQ(p.range, c.range);
    EXPECT_EQ(p.minVal, c.minVal);
    EXPECT_EQ(p.maxVal, c.maxVal);
    EXPECT_EQ(p.list, c.list);
}

const Texts kConcreteModuli{"500000",  "1000000", "2000000", "3000000", "4000000",
                            "5000000", "6000000", "7000000", "8000000"};
const Texts kBaseModuli{"15000",  "20000",  "30000",   "75000",  "100000",
                        "200000", "500000", "1000000", "4000000"};
const Texts kSubgradeModuli{"3000",  "4500",   "15000",  "20000", "30000",
                            "50000", "100000", "200000", "400000"};
const Texts kRatios{"0.15", "0.2", "0.25", "0.3", "0.35", "0.4", "0.45"};
const Texts kThicknesses{"4", "6", "8", "10", "12", "14", "16", "18", "24"};
const char* const kModulus = "Enter New E Modulus";
const char* const kConcreteRange = "Allowable Values in the Range 500,000 psi to 8,000,000 psi";
const char* const kBaseRange = "Allowable Values in the Range 15,000 psi to 4,000,000 psi";
const char* const kThickness = "Enter New Layer Thickness";
const char* const kSlabThickRange = "Allowable Values in the Range 4.0 in to 24.0 in";
const char* const kLayerThickRange = "Allowable Values in the Range 4.0 in to 120.0 in";

// Header, name and out-of-range cells are None, and the subgrade thickness is fixed. Row 2's
// modulus takes the concrete range only under an overlay, where it is the base slab. Both
// thickness ranges offer the same list, but the slab is capped at 24 in and other layers at 120
// in.
INSTANTIATE_TEST_SUITE_P(
    Cells, LayerCellTable,
    ::testing::Values(
        CellCase{"header of a value column", kStart, 0, 1, LayerCell::None},
        CellCase{"corner", kStart, 0, 0, LayerCell::None},
        CellCase{"layer name", kStart, 2, 0, LayerCell::None},
        CellCase{"beyond the last column", kStart, 1, 4, LayerCell::None},
        CellCase{"beyond the last row", kStart, 5, 1, LayerCell::None},
        CellCase{"subgrade thickness", kStart, 4, 3, LayerCell::FixedThickness},
        CellCase{"subgrade thickness under the overlay", kOverlay, 5, 3,
                 LayerCell::FixedThickness},
        CellCase{"slab modulus", kStart, 1, 1, LayerCell::Value, kModulus, kConcreteRange, 500000,
                 8000000, kConcreteModuli},
        CellCase{"row 2 modulus with overlay", kOverlay, 2, 1, LayerCell::Value, kModulus,
                 kConcreteRange, 500000, 8000000, kConcreteModuli},
        CellCase{"row 2 modulus without overlay", kStart, 2, 1, LayerCell::Value, kModulus,
                 kBaseRange, 15000, 4000000, kBaseModuli},
        CellCase{"subgrade modulus", kStart, 4, 1, LayerCell::Value, kModulus,
                 "Allowable Values in the Range 3,000 psi to 4,000,000 psi", 3000, 4000000,
                 kSubgradeModuli},
        CellCase{"subgrade Poisson", kStart, 4, 2, LayerCell::Value, "Enter New Poisson's Ratio",
                 "Allowable Values in the Range 0.15 to 0.45", 0.15f, 0.45f, kRatios},
        CellCase{"slab Poisson", kStart, 1, 2, LayerCell::Value, "Enter New Poisson's Ratio",
                 "Allowable Values in the Range 0.15 to 0.45", 0.15f, 0.45f, kRatios},
        CellCase{"slab thickness", kStart, 1, 3, LayerCell::Value, kThickness, kSlabThickRange, 4,
                 24, kThicknesses},
        CellCase{"base slab thickness with overlay", kOverlay, 2, 3, LayerCell::Value, kThickness,
                 kSlabThickRange, 4, 24, kThicknesses},
        CellCase{"subbase thickness", kStart, 3, 3, LayerCell::Value, kThickness,
                 kLayerThickRange, 4, 120, kThicknesses}),
    CaseName());

// typed is the text in the value box and cell is the text the cell held before. text is what the
// dialog leaves once the box is left.
struct BoundCase {
    const char* name;
    const char* typed;
    const char* cell;
    float minVal, maxVal;
    const char* text;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.name; }

class DialogBoundTable : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DialogBoundTable, TextOnceTheValueBoxIsLeft)
{
    const BoundCase& c = GetParam();
    EXPECT_EQ(pavement::BoundedLayerValue(c.typed, c.cell, c.minVal, c.maxVal), c.text);
}

// Out-of-range input is replaced by the bound written plainly, such as 4 for 2. Input in range
// keeps its typed form, trailing zero included, and anything that is not one number keeps the
// cell's old text.
INSTANTIATE_TEST_SUITE_P(
    Bounds, DialogBoundTable,
    ::testing::Values(
        BoundCase{"concrete modulus above the range", "9000000", "4000000", 500000, 8000000,
                  "8000000"},
        BoundCase{"thickness below the range", "2", "14", 4, 24, "4"},
        BoundCase{"Poisson below the range", "0.1", "0.2", 0.15f, 0.45f, "0.15"},
        BoundCase{"subbase thickness above the range", "150", "12", 4, 120, "120"},
        BoundCase{"within the range unchanged", "20000.50", "500000", 15000, 4000000,
                  "20000.50"},
        BoundCase{"at both ends unchanged", "0.45", "0.2", 0.15f, 0.45f, "0.45"},
        BoundCase{"not a number keeps the cell", ".", "4000000", 500000, 8000000, "4000000"},
        BoundCase{"empty keeps the cell", "", "12", 4, 120, "12"},
        BoundCase{"two points keep the cell", "1.2.3", "0.35", 0.15f, 0.45f, "0.35"}),
    CaseName());

// Each of the four counts is NumberOfLayers after a single action on a model that starts at
// before; overlay is used only by DeleteLayer.
struct CountCase {
    const char* name;
    int before;
    bool overlay;
    int added, deleted, checked, unchecked; // NumberOfLayers after each
};

void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class LayerCountTable : public ::testing::TestWithParam<CountCase> {};

TEST_P(LayerCountTable, AddDeleteAndOverlayBox)
{
    const CountCase& c = GetParam();
    // Each action runs on its own fresh model, so the four results never build on one another.
    auto after = [&](auto change) {
        PavementModel pm;
        pm.NumberOfLayers = int16_t(c.before);
        change(pm);
        return int(pm.NumberOfLayers);
    };
    EXPECT_EQ(after([](PavementModel& pm) { pavement::AddLayer(pm); }), c.added);
    EXPECT_EQ(after([&](PavementModel& pm) { pavement::DeleteLayer(pm, c.overlay); }), c.deleted);
    EXPECT_EQ(after([](PavementModel& pm) { pavement::SetOverlay(pm, true); }), c.checked);
    EXPECT_EQ(after([](PavementModel& pm) { pavement::SetOverlay(pm, false); }), c.unchecked);
}

// Adding a layer and ticking the box each add one layer, up to six. Deleting stops at three
// without an overlay and four with one. Unticking the box takes a layer only from counts above
// four in these rows.
INSTANTIATE_TEST_SUITE_P(
    Counts, LayerCountTable,
    ::testing::Values(CountCase{"three without overlay", 3, false, 4, 3, 4, 3},
                      CountCase{"four without overlay", 4, false, 5, 3, 5, 4},
                      CountCase{"four with overlay", 4, true, 5, 4, 5, 4},
                      CountCase{"five with overlay", 5, true, 6, 4, 6, 4},
                      CountCase{"six", 6, false, 6, 5, 6, 5}),
    CaseName());

// One step on the grid's values: a value stored for a cell, a read-back or a
// rebuild.
struct EditStep {
    // Store, ReadBack and Rebuild call StoreLayerValue, ReadBackLayerGrid and RebuildLayerGrid on
    // the same LayerSet and edits.
    enum Kind { Store, ReadBack, Rebuild } kind;
    int row = 0, column = 0;
    float value = 0;
};
// Builds a Store step; ReadBack and Rebuild need no cell, so they are plain constants.
EditStep store(int row, int column, float value) { return {EditStep::Store, row, column, value}; }
const EditStep kReadBack{EditStep::ReadBack};
const EditStep kRebuild{EditStep::Rebuild};

// A value of the LayerSet after the steps.
struct Held {
    int column; // 1 modulus, 2 Poisson's ratio, 3 thickness
    int slot;
    float value;
};

struct EditCase {
    const char* name;
    LayerGridShape shape;
    std::vector<EditStep> steps;
    std::vector<Held> held;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

// Picks the array for a column as in Held; any column other than 1 or 2 reads thickness.
float heldValue(const LayerSet& l, int column, int slot)
{
    const size_t s = size_t(slot);
    return column == 1 ? l.LayerModulus[s] : column == 2 ? l.LayerPoisson[s] : l.LayerThickness[s];
}

class LayerEditTable : public ::testing::TestWithParam<EditCase> {};

// The LayerSet starts at its default values, and one LayerGridEdits record is shared by every
// step, so a rebuild sees what earlier stores and read-backs left.
TEST_P(LayerEditTable, LayerSetAfterTheSteps)
{
    const EditCase& c = GetParam();
    LayerSet layers;
    pavement::LayerGridEdits edits;
    for (const EditStep& step : c.steps) {
        if (step.kind == EditStep::Store)
            pavement::StoreLayerValue(layers, edits, c.shape, step.row, step.column, step.value);
        else if (step.kind == EditStep::ReadBack)
            pavement::ReadBackLayerGrid(layers, edits, c.shape);
        else
            pavement::RebuildLayerGrid(layers, edits, c.shape);
    }
    for (const Held& h : c.held)
        EXPECT_EQ(heldValue(layers, h.column, h.slot), h.value)
            << "column " << h.column << ", slot " << h.slot;
}

// A store is held in the LayerSet at once. The subgrade's store goes into slot 6 until a read-back
// copies it into slot 4, and the subgrade's thickness is not stored at all. A rebuild puts back
// the values from the last read-back, or the start values when no read-back followed the stores.
// Typed digits survive a read-back but not the rebuild after it.
INSTANTIATE_TEST_SUITE_P(
    Edits, LayerEditTable,
    ::testing::Values(
        EditCase{"a stored value is held at once", kStart, {store(1, 1, 5000000)},
                 {{1, 1, 5000000}}},
        EditCase{"the overlay row stores into slot 0", kOverlay, {store(1, 3, 10)},
                 {{3, 0, 10}, {3, 1, 14}}},
        EditCase{"the subgrade row stores into slot 6 until read back", kStart,
                 {store(4, 1, 20000), store(4, 2, 0.45f)},
                 {{1, 6, 20000}, {1, 4, 75000}, {2, 6, 0.45f}, {2, 4, 0.35f}}},
        EditCase{"read back copies the subgrade into its row's slot", kStart,
                 {store(4, 1, 20000), store(4, 2, 0.45f), store(3, 3, 18.75f), kReadBack},
                 {{1, 6, 20000}, {1, 4, 20000}, {2, 6, 0.45f}, {2, 4, 0.45f}, {3, 3, 18.75f},
                  {3, 6, 0}, {3, 4, 12}}},
        EditCase{"read back under the overlay copies into the slot above", kOverlay, {kReadBack},
                 {{1, 4, 15000}, {2, 4, 0.4f}, {1, 5, 75000}}},
        EditCase{"the subgrade's thickness is not stored", kStart, {store(4, 3, 30)},
                 {{3, 6, 0}, {3, 4, 12}}},
        EditCase{"header and name cells store nothing", kStart,
                 {store(0, 1, 1), store(2, 0, 1)}, {{1, 0, 4000000}, {1, 2, 500000}}},
        EditCase{"a rebuild drops what was not read back", kStart,
                 {store(1, 1, 5000000), store(1, 1, 6000000), store(4, 1, 20000), kRebuild},
                 {{1, 1, 4000000}, {1, 6, 15000}}},
        EditCase{"a rebuild keeps what was read back", kStart,
                 {store(1, 1, 5000000), kReadBack, store(2, 2, 0.3f), kRebuild},
                 {{1, 1, 5000000}, {2, 2, 0.2f}}},
        // 12.3456789 is shown as "12.34568", which is what a read-back takes.
        EditCase{"a rebuild holds what the grid shows", kStart,
                 {store(3, 3, 12.3456789f), kReadBack, kRebuild},
                 {{3, 3, 12.34568f}}},
        EditCase{"typed digits are held until a rebuild", kStart,
                 {store(3, 3, 12.3456789f), kReadBack}, {{3, 3, 12.3456789f}}}),
    CaseName());

// With three rows the grid shows slots 1, 2 and 6, so only those are rounded to their shown text:
// 1234567.89 to 1234568 and 12.3456789 to 12.34568. Hidden slots keep their full values.
TEST(RebuildLayerGrid, RoundsOnlyTheValuesTheGridShows)
{
    LayerSet layers;
    layers.LayerModulus.fill(1234567.89f);
    layers.LayerThickness.fill(12.3456789f);
    pavement::LayerGridEdits edits;
    // Three rows: the slab (slot 1), subbase 1 (slot 2) and the subgrade (slot 6).
    pavement::RebuildLayerGrid(layers, edits, LayerGridShape{3, false});
    for (size_t slot : {1u, 2u, 6u})
        EXPECT_EQ(layers.LayerModulus[slot], 1234568.0f) << slot;
    for (size_t slot : {0u, 3u, 4u, 5u})
        EXPECT_EQ(layers.LayerModulus[slot], 1234567.89f) << slot;
    EXPECT_EQ(layers.LayerThickness[2], 12.34568f);
    // The subgrade's thickness is shown as "Infinite".
    EXPECT_EQ(layers.LayerThickness[6], 12.3456789f);
    EXPECT_EQ(layers.LayerThickness[3], 12.3456789f);
}

// SetOverlay sets the Overlay flag in both directions, besides the count changes checked above.
TEST(SetOverlay, OverlayFollowsTheBox)
{
    PavementModel pm;
    pavement::SetOverlay(pm, true);
    EXPECT_TRUE(pm.Overlay);
    pavement::SetOverlay(pm, false);
    EXPECT_FALSE(pm.Overlay);
}

} // namespace
