#pragma once
// Chief header of the selection engine: which units a list shows, a print
// or export works on and a run places, in which order, with the totals of
// the status lines and the text of a selection.
#include "model/selection/block_criteria.h"
#include "model/selection/block_selection.h"
#include "model/selection/criterion_steps.h"
#include "model/selection/list_positions.h"
#include "model/selection/pick_prompt.h"
#include "model/selection/selection_history.h"
#include "model/selection/selection_records.h"
#include "model/selection/selection_text.h"
#include "model/selection/sort_order.h"
#include "model/selection/stored_selection_check.h"
#include "model/selection/unit_criteria.h"
#include "model/selection/unit_marks.h"
#include "model/selection/unit_selection.h"
