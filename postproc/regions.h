// Grouping of the hexahedral elements into connected regions.
#pragma once

#include "tables.h"

namespace vestrin {

// Two elements are in one region when a chain of elements, each sharing a
// corner node number with the next, joins them. Regions are numbered in the
// order of their lowest element. Sets ElementRegion, FillLevel, NumRegions
// and RegionElementCount.
void LabelElementRegions(PostState& st);

}  // namespace vestrin
