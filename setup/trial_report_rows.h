#pragma once
// The rows of the report window's list: elements with the figures of the
// finding, and units as their placement and entries, from the first
// visible item on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/message.h"

namespace setup {

// Findings about the teachers' minimum and maximum classes per day, and the
// letter codes of those two conditions.
constexpr int kLowerDayLimitCode = 4096;
constexpr int kUpperDayLimitCode = 4097;
constexpr int kMnCDCode = 84;
constexpr int kMxCDCode = 90;

// The items a unit row shows: the placement, then per entry the subject,
// the teacher, the room and each group, each with its kind (-1 for the
// placement).
struct UnitItem {
  int kind = -1;
  int element = 0;
};
std::vector<UnitItem> UnitItems(int unit);
int UnitItemCount(int unit);

// The element's code: the five characters of its abbreviation (UTF-8).
std::string ElementCodeText(int kind, int element);

// Paints one row of list 200 for the finding code.
void DrawReportRow(const platform::DrawItemInfo& item, int findingCode);

// The element's one-line description (UTF-8).
std::string ElementDescriptionText(int kind, int element);

// Findings whose rows the report draws in its own way, and the teachers'
// gap mode byte they show.
constexpr int kSubjectUnitFinding = 1024;
constexpr int kSubjectNoUnitFinding = 1025;
constexpr int kGapModeFinding = 4099;
constexpr int kWorkByteFinding = 4108;
constexpr int kTeacherFiguresFinding = 4111;
constexpr int kTeacherGapModeByte = 145;
constexpr int kStrTotalUnits = 592;   // "TU:"

}  // namespace setup
