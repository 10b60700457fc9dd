/*
 * Sorts criterion codes into three value shapes and gives the top of the counted ones.
 * CriterionShape looks for the code in kOwnLayoutCodes, then through FindRange in kRangeTops, and
 * takes whatever is in neither as yes/no, so a new code with other values must be entered in one
 * of the tables. CriterionRangeTop uses the same lookup but reads the unit and period counts at
 * the time of the call.
 */
#include "model/selection/criterion_ranges.h"

#include "model/records/model_header.h"
#include "model/records/parameter_block.h"

namespace model {
namespace {

struct RangeTop {
  int first;
  int last;
  int top;  // -1 units, -2 periods per day
};
constexpr int kTopUnits = -1;
constexpr int kTopPeriods = -2;

constexpr RangeTop kRangeTops[] = {
    {128, 131, 15}, {124, 127, 62}, {80, 83, 4}, {6, 6, 9},   {7, 7, 3},   {19, 19, 3}, {23, 23, 3},
    {32, 32, 3},    {37, 37, 3},    {38, 38, 3}, {59, 59, 3}, {9, 10, 2},  {49, 49, 2}, {55, 55, 2},
    {14, 14, 8},    {15, 16, kTopUnits},         {25, 25, kTopPeriods},    {31, 31, 7}, {36, 36, 5},
    {45, 45, 13},   {67, 67, 62},   {85, 85, 4},
};

// Codes whose value has a layout of its own.
constexpr int kOwnLayoutCodes[] = {0, 1, 2, 3, 8, 18, 26, 27, 28, 29, 46, 48, 50, 56, 58, 61, 62, 63, 68, 76, 77, 78, 79};

const RangeTop* FindRange(int code) {
  for (const RangeTop& r : kRangeTops) {
    if (code >= r.first && code <= r.last) return &r;
  }
  return nullptr;
}

}  // namespace

CriterionValueShape CriterionShape(int code) {
  for (int own : kOwnLayoutCodes) {
    if (own == code) return CriterionValueShape::kOwn;
  }
  return FindRange(code) != nullptr ? CriterionValueShape::kRange : CriterionValueShape::kYesNo;
}

int CriterionRangeTop(int code) {
  const RangeTop* r = FindRange(code);
  // A code outside the table, own layouts included, gets 1, the top of a yes/no value.
  if (r == nullptr) return 1;
  if (r->top == kTopUnits) return UnitCount();
  if (r->top == kTopPeriods) return PeriodsPerDay();
  return r->top;
}

bool RangeStartsAtOne(int code) { return code == 6 || code == 14 || code == 25 || code == 31; }

}  // namespace model
