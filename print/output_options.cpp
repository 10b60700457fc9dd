/*
 * Runs the option controls that the output dialogs have in common: the level-63 kinds, the term
 * and the hour types. The kinds are edited in a small modal dialog that works directly on the
 * caller's byte and writes to it only on acceptance. The term is taken from the subjects when they
 * agree, and otherwise from the combo. Hour types go from the output filter to the boxes when
 * shown and back when read, while the follow step in between changes only the controls.
 */
#include "print/output_options.h"

#include <string>

#include "files/print_settings.h"
#include "model/model.h"
#include "model/selection/level63_blocks.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "print/title_step.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace print {
namespace {

constexpr int kKindList = 200;
constexpr int kStrFirstKind = 529;  // "Asignaturas" ... "Profesores"
constexpr int kLastSubjectTerm = 8;
constexpr int kKinds = 4;
constexpr int kOptionColumnEnd = 2010;
constexpr int kOptionColumnStep = 100;

// Strips the bits of the union that are not hour types, so they cannot enable a box or the label.
int OutputHourTypesInUse() { return model::DayTables().periodBitsUnion & model::kHourTypeBits; }

// Holds the byte being edited, because the dialog procedure receives only the message. A call with
// a pointer sets it and a call without one reads it, so RunPonerNivel63 must set it before the
// dialog opens.
std::uint8_t* EditedKinds(std::uint8_t* kinds = nullptr) {
  static std::uint8_t* edited = nullptr;
  if (kinds != nullptr) edited = kinds;
  return edited;
}

void EnableLevel63Choice(platform::WindowHandle dialog, Level63Controls controls, bool enabled) {
  for (int id : {controls.label, controls.button}) platform::EnableItem(dialog, id, enabled);
}

// The choice enabled when some unit names an element of level 63; whether one does.
int EnableLevel63ChoiceByUnits(platform::WindowHandle dialog, Level63Controls controls) {
  const int any = AnyUnitHasLevel63Element();
  EnableLevel63Choice(dialog, controls, any != 0);
  return any;
}

std::intptr_t PonerNivel63DlgProc(const platform::Message& m) {
  const platform::WindowHandle list = platform::DialogItem(m.window, kKindList);
  switch (m.id) {
    case platform::Msg::Create: {
      services::CentreDialog(m.window);
      ui::ShiftSelection& shift = ui::ElementLists().shift;
      // No anchor until a selected row is found; the loop leaves it on the last one selected.
      shift.anchor = -1;
      for (int kind = 0; kind < kKinds; ++kind) {
        platform::ListAddItem(list, services::LoadResString(kStrFirstKind + kind));
        // Rows count from 0 but the kinds' bits from 1: row 0 is bit 0x02 and row 3 is bit 0x10.
        if (*EditedKinds() & (1 << (kind + 1))) {
          platform::SetListSelected(list, kind, true);
          shift.anchor = kind;
        }
      }
      // Taken after the loop, so that it includes the rows just selected.
      shift.lastCount = platform::ListSelectedCount(list);
      return 1;
    }
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) m.measureItem->height = ui::ElementLists().textHeight;
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) ui::DrawListItem(*m.drawItem, ui::kRowOnePiece, ui::kColourBySelection);
      return 1;
    case platform::Msg::Command:
      if (m.commandId == kKindList && m.notifyCode == platform::notify::kListSelChange) {
        ui::ShiftSelectRange(m.window, platform::ListCaret(list), kKindList);
      } else if (m.commandId == 1) {
        // Clears the four kind bits and keeps the others. A byte of 0x21 with rows 0 and 2
        // selected becomes 0x2B.
        std::uint8_t kinds = *EditedKinds() & static_cast<std::uint8_t>(~0x1E);
        for (int kind = 0; kind < kKinds; ++kind) {
          if (platform::ListSelected(list, kind)) kinds |= static_cast<std::uint8_t>(1 << (kind + 1));
        }
        *EditedKinds() = kinds;
        platform::EndDialog(m.window, 1);
      } else if (m.commandId == 2) {
        // Leaving this way does not write the byte, so the earlier kinds stay.
        platform::EndDialog(m.window, -1);
      }
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunPonerNivel63(platform::WindowHandle owner, std::uint8_t& kinds) {
  EditedKinds(&kinds);
  // The byte must outlive this call, since the dialog reads and writes it through the stored
  // pointer.
  const int result = services::RunDialogInModalLevel("PonerNivel63", owner, PonerNivel63DlgProc);
  // Any result other than acceptance, including a failure to open, is reported as -1.
  return result == 1 ? 1 : -1;
}

int AnyUnitHasLevel63Element() {
  // Units are numbered from 1, so the count itself is a valid unit.
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::UnitHasLevel63Element(unit)) return 1;
  }
  return 0;
}

int EnableLevel63ButtonForUnits(platform::WindowHandle dialog) { return EnableLevel63ChoiceByUnits(dialog, kPrintLevel63Controls); }

int EnableLevel63Controls(platform::WindowHandle dialog) { return EnableLevel63ChoiceByUnits(dialog, kExportLevel63Controls); }

void EnableLevel63ButtonForBlocks(platform::WindowHandle dialog) {
  bool any = false;
  // Stops at the first block found; with no blocks the choice is disabled.
  for (int block = 1; block <= model::BlockCount() && !any; ++block) any = model::BlockHasLevel63Element(block) != 0;
  EnableLevel63Choice(dialog, kPrintLevel63Controls, any);
}

void DrawLevel63Button(const platform::DrawItemInfo& item, std::uint8_t kinds) {
  if (item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  // Either state bit is enough to draw the text grey.
  const bool enabled = !(item.state & (platform::itemstate::kDisabled | platform::itemstate::kGrey));
  // The dialog's face in a sunken edge, with the focus rectangle when the
  // button has the focus.
  ui::DrawColourSwatch(item, platform::SystemColour(platform::SysColour::ButtonFace));
  const std::string text = GetLevel63KindsText(kinds);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.SetTextColour(platform::SystemColour(enabled ? platform::SysColour::ButtonText : platform::SysColour::GreyText));
  platform::Rect r = item.rect;
  canvas.DrawText(r, text, platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine);
}

int CommonSubjectTerm() {
  const int subjects = model::ElementCountOfKind(model::kSubjects);
  // With no subjects the answer is 0, which TermFixedBySubjects then stores as the term.
  if (subjects <= 0) return 0;
  const int first = model::SubjectTerms(model::ElementRecordAt(model::kSubjects, 0));
  // The first subject is the reference, so a single different one is enough to report that the
  // terms differ.
  for (int s = 1; s < subjects; ++s) {
    if (model::SubjectTerms(model::ElementRecordAt(model::kSubjects, s)) != first) return kTermsDiffer;
  }
  return first;
}

bool TermFixedBySubjects() {
  const int common = CommonSubjectTerm();
  if (common > kLastSubjectTerm) return false;
  // Asking the question also changes the settings: a common term up to 8 overwrites the stored
  // print term.
  files::SetPrintTerm(common);
  return true;
}

void FillTermKindCombo(platform::WindowHandle dialog) {
  const platform::WindowHandle combo = platform::DialogItem(dialog, kTermCombo);
  platform::ComboReset(combo);
  for (int i = 0; i < kTermKinds; ++i) platform::ComboAddItem(combo, services::LoadResString(kStrFirstTermKind + i));
  // Must come before the stored term is read, because it may replace it with the subjects' common
  // one.
  const bool fixed = TermFixedBySubjects();
  const int current = files::PrintTerm();
  // A stored term beyond the combo's rows shows row 0, but the setting itself is not changed here.
  platform::SetComboCurrent(combo, current < kTermKinds ? current : 0);
  platform::EnableItem(dialog, kTermCombo, !fixed);
}

void ShowHourTypeBoxes(platform::WindowHandle dialog, int kind, bool free) {
  // A reference to the output's own filter, so the corrections below take effect at once and not
  // only in the boxes.
  int& filter = model::Output().hourTypeFilter;
  if (free) filter = 0;
  // Drops types no longer in use but lets the teachers' bit through: types 0x05 with only 0x04 in
  // use leave 0x04.
  filter &= OutputHourTypesInUse() | model::kTeachersThroughRealGroups;
  platform::EnableItem(dialog, kHourTypesLabel, OutputHourTypesInUse() != 0);
  for (int t = 0; t < kHourTypeBoxes; ++t) {
    platform::EnableItem(dialog, kFirstHourTypeBox + t, !free && (OutputHourTypesInUse() & (1 << t)) != 0);
    services::SetItemChecked(dialog, kFirstHourTypeBox + t, (filter & (1 << t)) != 0);
  }
  const bool someType = (filter & model::kHourTypeBits) != 0;
  // Going through the real groups can be chosen only for teachers and with at least one hour type
  // left in the filter.
  platform::EnableItem(dialog, kRealGroupTeachersBox, kind == model::kTeachers && !free && someType);
  services::SetItemChecked(dialog, kRealGroupTeachersBox, someType && (filter & model::kTeachersThroughRealGroups) != 0);
}

bool FollowLevel63OrTermCommand(platform::WindowHandle dialog, int id) {
  if (id == kLevel63Button) {
    RunPonerNivel63(dialog, CurrentLevel63Kinds());
    // The nested dialog has closed, so this one is made the active dialog again.
    services::ShellState().activeDialog = dialog;
    // The button's text comes from the kinds, so it is redrawn; this happens after a cancel too.
    platform::InvalidateWindow(platform::DialogItem(dialog, kLevel63Button));
    return true;
  }
  if (id != kTermCombo) return false;
  const int row = platform::ComboCurrent(platform::DialogItem(dialog, id));
  // A combo without a current row leaves the stored term unchanged, yet the command still counts
  // as handled.
  if (row >= 0) files::SetPrintTerm(row);
  return true;
}

void FollowHourTypeBoxes(platform::WindowHandle dialog, int kind, bool free) {
  if (kind != model::kTeachers || free) return;
  bool someType = false;
  for (int t = 0; t < kHourTypeBoxes; ++t) someType = someType || services::IsItemChecked(dialog, kFirstHourTypeBox + t);
  platform::EnableItem(dialog, kRealGroupTeachersBox, someType);
  // Unchecked as well as disabled, so that no check remains on a box the user cannot reach.
  if (!someType) services::SetItemChecked(dialog, kRealGroupTeachersBox, false);
}

void ReadHourTypeBoxes(platform::WindowHandle dialog, int kind) {
  int filter = 0;
  // Box t gives bit t: the first and third boxes checked make 5.
  for (int t = 0; t < kHourTypeBoxes; ++t) filter |= services::IsItemChecked(dialog, kFirstHourTypeBox + t) ? 1 << t : 0;
  // The teachers' bit is added only beside an hour type, the same condition under which the box
  // can be used.
  if (kind == model::kTeachers && filter != 0 && services::IsItemChecked(dialog, kRealGroupTeachersBox)) {
    filter |= model::kTeachersThroughRealGroups;
  }
  model::Output().hourTypeFilter = filter;
}

void DisableOptionColumn(platform::WindowHandle dialog, int firstId) {
  // Steps down a column of controls 100 apart and stops before 2010: a first control of 1810
  // disables 1810 and 1910.
  for (int id = firstId; id < kOptionColumnEnd; id += kOptionColumnStep) platform::EnableItem(dialog, id, false);
}

}  // namespace print
