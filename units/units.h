#pragma once
// The units' own services that other windows use: the fix type of the
// editor's following placements and the changes of unit chains and links.
#include "units/fix_type_dialog.h"
#include "units/unit_chains.h"
#include "units/unit_element_choice.h"
#include "units/unit_formats.h"
#include "units/unit_links.h"
