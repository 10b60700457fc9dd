#pragma once
// Chief header of the data model: element records, table registry, model
// header, parameter block and day tables, block and unit lists, chains and
// relations, element texts and labels.
#include "model/bytes.h"
#include "model/cell_grids.h"
#include "model/day_tables.h"
#include "model/element_kind.h"
#include "model/element_record.h"
#include "model/element_texts.h"
#include "model/elements.h"
#include "model/entry_lists.h"
#include "model/minutes_text.h"
#include "model/model_header.h"
#include "model/model_state.h"
#include "model/name_list.h"
#include "model/notifications.h"
#include "model/parameter_block.h"
#include "model/run_bounds.h"
#include "model/table_registry.h"
#include "model/teacher_conditions.h"
#include "model/unit_entry.h"
#include "model/unit_relations.h"
