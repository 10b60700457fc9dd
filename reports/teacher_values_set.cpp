// "Poner valor a selección en Datos...": the condition of the selected
// column set, for every selected teacher and the current one, to the value
// the report shows for that teacher plus or minus a number.
#include <algorithm>
#include <array>

#include "model/model.h"
#include "model/undo/undo.h"
#include "reports/report_columns.h"
#include "reports/report_grid.h"
#include "reports/teacher_value_bytes.h"
#include "reports/teacher_values.h"
#include "reports/teacher_values_internal.h"
#include "services/message_boxes.h"
#include "services/number_dialogs.h"
#include "ui/condition_names.h"

namespace reports {
namespace {

constexpr int kSetValuesUndoAction = 67;
constexpr int kConditionChangedFlags = 0x3FB;
constexpr int kStrNoSelection = 123;
constexpr int kKeptFlagBit = 0x80;  // "MnCD " and "MxCD " keep their flag
constexpr int kNibble = 15;
constexpr int kMinimumPerDayCode = 84;
constexpr int kMostPerDayCode = 90;

// The largest value each column may set; 0 for the columns it may not.
constexpr std::array<std::uint8_t, kValueColumns> kValueMaxima = {
    48, 48, 252, 0,  252, 48,  0,   0,   7,   7,  7,  7,  7,  7,  7,  7, 7, 96, 96, 96, 96, 252, 252, 252, 252, 252, 252, 252,
    252, 15, 7,  31, 96,  7,   31,  7,   96,  7,  96, 15, 31, 7,  7,  7, 15, 31, 7,  7,  7,  0,   0,   0,   0,   0,   0};
static_assert(kValueMaxima[kValueGroupDistance] == 15 && kValueMaxima[48] == 7 && kValueMaxima[kValueFirstSearchCell - 1] == 7);

int FigureOf(int teacher, int column) { return CurrentReportGrid().At(teacher, column) & kValueCount; }

// A record byte field of 3 bits at the shift, the other bits kept.
void SetThreeBits(std::uint8_t* record, int offset, int shift, int value) {
  const int v = std::clamp(value, 0, 7);
  record[offset] = static_cast<std::uint8_t>((record[offset] & ~(7 << shift)) | (v << shift));
}

// "DiCGS": the number added to each of the two figures, each kept within
// 0..15; a sum below 0 leaves the condition as it was.
void SetGroupDistance(std::uint8_t* record, int figure, int number) {
  if (figure + number < 0) return;
  const int low = std::clamp((figure & kNibble) + number, 0, kNibble);
  const int high = std::clamp((figure >> 4 & kNibble) + number, 0, kNibble);
  model::ConditionValueByLetter(record, kGroupDistanceCode, high << 4 | low);
}

void SetTeacherValue(int teacher, int column, int number) {
  std::uint8_t* record = model::TeacherRecord(teacher);
  const int figure = FigureOf(teacher, column);
  const int v = figure + number;
  model::Model().modifiedFlags |= kConditionChangedFlags;
  if (column >= kValueFirstFreeBand && column < kValueFirstDoubleBand) {
    SetThreeBits(record, kValueBandByte + column - kValueFirstFreeBand, 0, v);
  } else if (column >= kValueFirstDoubleBand && column < kValueFirstDoubleBand + 3) {
    SetThreeBits(record, kValueBandByte + 2 * (column - kValueFirstDoubleBand), 4, v);
  } else if (column == kValueGroupDistance) {
    SetGroupDistance(record, figure, number);
  } else {
    const int code = ValueColumnCodeList()[static_cast<std::size_t>(column)];
    int value = std::clamp(v, 0, static_cast<int>(kValueMaxima[static_cast<std::size_t>(column)]));
    if (code == kMinimumPerDayCode || code == kMostPerDayCode) value |= model::ConditionValueByLetter(record, code, -1) & kKeptFlagBit;
    model::ConditionValueByLetter(record, code, value);
  }
}

}  // namespace

bool IsSettableValueColumn(int column) {
  return column >= 0 && column < kValueColumns && kValueMaxima[static_cast<std::size_t>(column)] != 0;
}

bool SetValuesOfSelection(platform::WindowHandle owner) {
  const int column = SelectedValueColumn();
  if (CurrentValuesTeacher() <= 0 || !IsSettableValueColumn(column)) return false;
  if (TeacherValues().selectionCount == 0 && services::AskContinueById(kStrNoSelection, ' ') != platform::kAnswerYes) return false;
  const int nameId = ui::ConditionNameId(ValueColumnCodeList()[static_cast<std::size_t>(column)]);
  const int number = services::AskSignedNumber(owner, nameId);
  if (number < -services::kSignedNumberLimit || number > services::kSignedNumberLimit) return false;
  model::TakeUndoSnapshot(kSetValuesUndoAction, nameId);
  for (int t = 1; t < model::ElementCountOfKind(model::kTeachers); ++t) {
    if (IsTeacherSelectedOrCurrent(t)) SetTeacherValue(t, column, number);
  }
  return true;
}

}  // namespace reports
