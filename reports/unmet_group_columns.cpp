#include "reports/unmet_group_columns.h"

#include <algorithm>

#include "model/model.h"
#include "reports/element_condition_cells.h"
#include "reports/report_grid.h"

namespace reports {
namespace {

void AddGroupValue(int group, int code, int amount) { AddToReportCell(model::kGroups, group, code, amount); }

// "Ligad": the classes the linked group holds where this group (the one
// with the first link) has none, beyond those its unplaced classes can
// still cover; a group with only the second link shows its partner's.
int LinkedClassesMissing(int group) {
  const model::BaseTables& b = model::Working().base;
  int counted = group;
  if (model::TableValue(b.groupPartnerLess, group, model::kNoPartner) == model::kNoPartner) {
    counted = model::TableValue(b.groupPartnerMore, group, model::kNoPartner);
  }
  if (counted == model::kNoPartner) return 0;
  return model::TableValue(b.partnerDeficit, counted) - model::TableValue(b.groupUnitCounts, counted);
}

}  // namespace

void AddGroupColumns(int group) {
  AddGroupValue(group, 41, IncompatibleHourCells(model::kGroups, group));
  AddGroupValue(group, 45, LinkedClassesMissing(group));
  if (model::IsMultipleGroup(group) == 0) return;
  const model::BaseTables& b = model::Working().base;
  if (model::MultipleGroupFirstFreeCount(group) >= 0) AddGroupValue(group, 44, -model::TableValue(b.multipleGroupPartCounts, group));
  AddGroupValue(group, 36, model::TableValue(b.multipleGroupExcess, group));
  AddGroupValue(group, 49, model::SumGroupRowExcess(group));
}

}  // namespace reports
