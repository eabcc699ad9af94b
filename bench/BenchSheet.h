#pragma once
// A sheet view that shows nothing, for the benchmarks that build sheets without a window.
#include "sheet/cmcNoSheetView.h"

using NoWindow = cmcNoSheetView;
