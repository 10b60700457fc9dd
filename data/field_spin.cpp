// The spin bars beside the numeric fields of the data windows: a step up or
// down changes the number in the field's box within the field's range.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_table.h"
#include "model/model.h"
#include "platform/window.h"
#include "ui/dialog_list_scroll.h"

namespace data {
namespace {

constexpr int kDifficultyField = 26;
constexpr int kDifficultyMaximum = 7;
constexpr int kSubjectsAndGroupsMaximum = 48;
constexpr int kTeachersMaximum = 252;

int FieldMaximum(int kind, int code) {
  if (kind == model::kTeachers) return kTeachersMaximum;
  if (kind == model::kSubjects && code == kDifficultyField) return kDifficultyMaximum;
  return kSubjectsAndGroupsMaximum;
}

}  // namespace

void StepFieldBySpin(platform::WindowHandle window, platform::WindowHandle spin, platform::ScrollCode code) {
  const DataWindowState& w = DataWindow();
  if (w.currentElement < w.firstMovable || spin == platform::kNoWindow) return;
  const int field = platform::WindowId(spin) - kSpinBarOffset;
  const platform::WindowHandle box = platform::ChildById(window, field);
  if (box == platform::kNoWindow || NumericFieldDigits(field) == 0) return;
  platform::GiveFocus(box);
  const int step = ui::ScrollStepDirection(code);
  if (platform::FocusedWindow() != box || step == 0) return;
  const std::string text = platform::WindowTitle(box);
  const int value = text.empty() ? 0 : std::atoi(text.c_str());
  platform::SetWindowTitle(box, std::to_string(std::clamp(value + step, 0, FieldMaximum(w.kind, field))));
}

}  // namespace data
