// ElijaPrMTDC: the teachers whose free mornings, free afternoons and
// complete days are counted together with the current teacher's, the
// totals and the two cell sets they share, and the general respect of those
// conditions. "Repetir" forms the ring and goes on with the next teachers.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "editors/choice_family.h"
#include "editors/condition_list.h"
#include "editors/data_window_host.h"
#include "editors/dialog_controls.h"
#include "editors/field_helpers.h"
#include "editors/fixed_texts.h"
#include "editors/model_counts.h"
#include "editors/number_edits.h"
#include "editors/teacher_dialogs.h"
#include "editors/teacher_ring_list.h"
#include "model/model.h"
#include "model/relations/ring_unlinks.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "services/check_boxes.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/choice_ending.h"
#include "ui/element_list.h"

namespace editors {
namespace {

using platform::Message;
using platform::WindowHandle;

// Runs the dialog in rounds: the opening call resets one shared state object, the create handler
// fills the controls from a teacher's record, and accepting writes the typed values through the
// ring-forming callbacks. Values travel between record bytes and controls as a RingValues, so
// reading, showing, comparing and storing share one packing. The number a round returns drives the
// outer loop: below 2 it ends, otherwise it is the size of the group just handled and the next
// round starts right after it. The record must be compared with the typed values before the ring
// is formed, because forming it overwrites them.
constexpr int kSetsList = 201;
constexpr int kSetsRowNumber = 199;
constexpr int kRepeat = 111;
constexpr int kAccumulatedLayout = 57;
constexpr int kHelpAccumulated = 20000;

// The totals: free mornings, free afternoons, complete days (bytes 188-190,
// their "always" bits 5-7 of byte 184).
constexpr std::array<NumberEdit, 3> kTotals{{{300, 400, 0, 255, 3, 0}, {301, 401, 0, 255, 3, 0}, {302, 402, 0, 255, 3, 7}}};
constexpr int kFirstTotalByte = 188;
constexpr int kTotalsAlwaysByte = 184;
// Box 500 + i goes with bit 0x20 << i of the "always" byte and with total byte 188 + i, so the
// three share one index and must stay in the same order.
constexpr int kFirstTotalAlwaysBox = 500;
// The two cell sets: the set (byte 185, 3 bits each), its "always" bit, the
// free cells required (bits 0-4 of byte 150 or 154) and "Por días" (bits 6-7
// of byte 195).
constexpr std::array<NumberEdit, 2> kSetEdits{{{310, 410, 1, 8, 1, -1}, {311, 411, 1, 8, 1, -1}}};
constexpr std::array<NumberEdit, 2> kFreeEdits{{{303, 403, 0, 31, 2, 0}, {304, 404, 0, 31, 2, 0}}};
constexpr int kSetsByte = 185;
constexpr std::array<int, 2> kFreeBytes{150, 154};
constexpr int kByDaysByte = 195;
constexpr int kFirstSetAlwaysBox = 503;
constexpr int kFirstByDaysBox = 510;
// The general respect: words 130-134 in combos 600-604.
constexpr int kFirstRespectCombo = 600;
constexpr int kFirstRespectWord = 130;
// The first three combos take the five-mode list and the last two the four-mode list below; the
// combo index is the stored word, so the order of the strings is part of the data format.
constexpr int kRespectWords = 5;
constexpr const char* kAccumulatedFourModes[] = {"No", "Quit.huecos", "Impresc.", "Siempre"};
// One byte per cell, day after day with PeriodsPerDay() bytes each; bit n - 1 tells that set n
// holds the cell.
constexpr int kCellSetsTable = model::kCellBytes1Offset;
constexpr int kAccumulatedHeadColumns = 14;
constexpr int kAccumulatedDayColumns = 3;

// State of the one open dialog. The ring's teacher is the one being edited, while source may be a
// different teacher whose values are merely proposed.
struct AccumulatedDialog {
  TeacherRingList ring;
  int source = 0;  // the teacher whose values are shown
};

// A single static instance, since the dialog procedure gets no pointer to it; RunElijaPrMTDC must
// assign it before the window is created.
AccumulatedDialog& OpenAccumulated() {
  static AccumulatedDialog dialog;
  return dialog;
}

// The values of the teachers of the ring, as the dialog builds them.
struct RingValues {
  int alwaysBits = 0;  // byte 184 bits 5-7
  std::array<int, 3> totals{};
  int sets = 0;        // byte 185
  std::array<int, 2> free{};
  int byDays = 0;      // byte 195 bits 6-7
};

// Masks away the bits of the shared bytes that belong to other fields, so that SameValues does not
// see differences the dialog cannot make.
RingValues StoredValues(int teacher) {
  const model::Record r = model::TeacherRecord(teacher);
  RingValues v;
  v.alwaysBits = r[kTotalsAlwaysByte] & 0xE0;
  for (int i = 0; i < 3; ++i) v.totals[i] = r[kFirstTotalByte + i];
  v.sets = r[kSetsByte];
  for (int s = 0; s < 2; ++s) v.free[s] = r[kFreeBytes[s]] & 0x1F;
  v.byDays = r[kByDaysByte] & 0xC0;
  return v;
}

RingValues TypedValues(WindowHandle dialog) {
  RingValues v;
  for (int i = 0; i < 3; ++i) {
    v.totals[i] = TypedNumber(dialog, kTotals[i]);
    if (services::IsItemChecked(dialog, kFirstTotalAlwaysBox + i)) v.alwaysBits |= 0x20 << i;
  }
  for (int s = 0; s < 2; ++s) {
    const int always = services::IsItemChecked(dialog, kFirstSetAlwaysBox + s) ? 8 : 0;
    // The low nibble is the first set and the high nibble the second, each as number - 1 plus 8
    // for "always". Set 3 with "always" and set 5 without give 10 | (4 << 4) = 74. The number must
    // lie in 1 to 8, or it would spill into the neighbouring bits.
    v.sets |= ((TypedNumber(dialog, kSetEdits[s]) - 1) | always) << (4 * s);
    v.free[s] = TypedNumber(dialog, kFreeEdits[s]);
    if (services::IsItemChecked(dialog, kFirstByDaysBox + s)) v.byDays |= 0x40 << s;
  }
  return v;
}

bool SameValues(const RingValues& a, const RingValues& b) {
  return a.alwaysBits == b.alwaysBits && a.totals == b.totals && a.sets == b.sets && a.free == b.free &&
         a.byDays == b.byDays;
}

void ShowValues(WindowHandle dialog, const RingValues& v) {
  for (int i = 0; i < 3; ++i) {
    SetUpNumberEdit(dialog, kTotals[i], v.totals[i]);
    services::SetItemChecked(dialog, kFirstTotalAlwaysBox + i, (v.alwaysBits & (0x20 << i)) != 0);
  }
  for (int s = 0; s < 2; ++s) {
    // Reverses the packing of TypedValues: 74 gives nibble 10 for the first set, so set 3 with
    // "always", and nibble 4 for the second, so set 5 without it.
    const int field = (v.sets >> (4 * s)) & 0x0F;
    SetUpNumberEdit(dialog, kSetEdits[s], (field & 7) + 1);
    services::SetItemChecked(dialog, kFirstSetAlwaysBox + s, (field & 8) != 0);
    SetUpNumberEdit(dialog, kFreeEdits[s], v.free[s]);
    services::SetItemChecked(dialog, kFirstByDaysBox + s, (v.byDays & (0x40 << s)) != 0);
  }
}

// "Repetir" needs the current teacher's row and one or more rows right
// below it chosen, nothing else, and a row left after them.
bool RepeatAllowed(WindowHandle dialog) {
  const WindowHandle list = platform::DialogItem(dialog, kListControl);
  const int current = model::OrderPositionOf(model::kTeachers, OpenAccumulated().ring.teacher);
  int end = current;
  while (end + 1 < TeacherCount() && platform::ListSelected(list, end + 1)) ++end;
  // With the current teacher at row 4 and rows 5 and 6 chosen, end is 6: the selection must count
  // exactly 3 rows, and row 7 must exist for the next round to start on.
  return end > current && end + 1 < TeacherCount() && platform::ListSelectedCount(list) == end - current + 1;
}

std::intptr_t OnCreateAccumulated(WindowHandle dialog, int previousGroup) {
  AccumulatedDialog& d = OpenAccumulated();
  services::CentreDialog(dialog);
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + DescribedElement(model::kTeachers, d.ring.teacher));
  FillTeacherRingList(dialog, d.ring);
  const int position = model::OrderPositionOf(model::kTeachers, d.ring.teacher);
  d.source = d.ring.teacher;
  // In a repeated round the row just above is the last teacher of the previous group, so its
  // values are proposed here. The same group size is preselected too: with position 7 and a
  // previous group of 3, rows 8 and 9 join the current one, stopping at the end of the list.
  if (previousGroup >= 2 && position >= 2) {
    d.source = model::ElementAtOrderPosition(model::kTeachers, position - 1);
    const WindowHandle list = platform::DialogItem(dialog, kListControl);
    for (int row = position + 1; row < position + previousGroup && row < TeacherCount(); ++row) {
      platform::SetListSelected(list, row, true);
    }
  }
  ShowValues(dialog, StoredValues(d.source));
  for (int i = 0; i < kRespectWords; ++i) {
    const WindowHandle combo = platform::DialogItem(dialog, kFirstRespectCombo + i);
    if (i < 3) {
      for (const char* mode : kFiveRespectModes) platform::ComboAddItem(combo, mode);
    } else {
      for (const char* mode : kAccumulatedFourModes) platform::ComboAddItem(combo, mode);
    }
    platform::SetComboCurrent(combo, model::ParameterWord(2 * (kFirstRespectWord + i)));
  }
  const WindowHandle sets = platform::DialogItem(dialog, kSetsList);
  // Row 0 is the heading with the day letters, hence one row more than there are periods. The
  // texts stay empty because SetsRow builds the content while drawing.
  for (int row = 0; row <= model::PeriodsPerDay(); ++row) platform::ListAddItem(sets, "");
  // Comes after the preselection above, which can already make "Repetir" possible.
  platform::EnableItem(dialog, kRepeat, RepeatAllowed(dialog));
  return 1;
}

// Stores the respect words, then forms the ring with the values typed; the
// number of chosen teachers for "Repetir", else 0.
int AcceptAccumulated(WindowHandle dialog, int command) {
  for (int i = 0; i < kRespectWords; ++i) {
    StoreRespectCombo(platform::DialogItem(dialog, kFirstRespectCombo + i), kFirstRespectWord + i);
  }
  const RingValues typed = TypedValues(dialog);
  // A statement of its own, so that the marking takes place whether or not the values differ.
  const bool membersChanged = AddChosenMarks(dialog);
  // Compares with the edited teacher's record, not with the source shown: values proposed from the
  // previous group count as a change even when nothing was typed.
  if (membersChanged || !SameValues(typed, StoredValues(OpenAccumulated().ring.teacher))) MarkModified();
  // Static so that the callback below can read it without a capture.
  static RingValues given;
  given = typed;
  FormTeacherRing(
      model::UnlinkAccumulatedTeacher,
      [](int teacher, int next) { model::SetTeacherSeveralNext(model::TeacherRecord(teacher), next); },
      [](int teacher) {
        const model::Record r = model::TeacherRecord(teacher);
        // Each shared byte keeps the bits outside its field: here bits 0-4, below bits 5-7 of the
        // free-cell bytes and bits 0-5 of the "Por días" byte. Dropping a mask would wipe
        // unrelated data of the teacher.
        r[kTotalsAlwaysByte] = static_cast<std::uint8_t>((r[kTotalsAlwaysByte] & 0x1F) | given.alwaysBits);
        for (int i = 0; i < 3; ++i) r[kFirstTotalByte + i] = static_cast<std::uint8_t>(given.totals[i]);
        r[kSetsByte] = static_cast<std::uint8_t>(given.sets);
        for (int s = 0; s < 2; ++s) r[kFreeBytes[s]] = static_cast<std::uint8_t>((r[kFreeBytes[s]] & 0xE0) | given.free[s]);
        r[kByDaysByte] = static_cast<std::uint8_t>((r[kByDaysByte] & 0x3F) | given.byDays);
      });
  return command == kRepeat ? SelectedRingRows(dialog) : 0;
}

// A period row of the cell sets: per day the numbers of the two chosen sets
// that hold the cell.
std::vector<InfoPiece> SetsRow(WindowHandle dialog, int row) {
  std::vector<InfoPiece> pieces;
  // Read from the edits at each drawing, so the list follows what is typed before anything is
  // stored; OnCommandAccumulated has to invalidate it on a change.
  const int chosen[] = {TypedNumber(dialog, kSetEdits[0]), TypedNumber(dialog, kSetEdits[1])};
  for (int day = 0; day < model::DayCount(); ++day) {
    const int column = kAccumulatedHeadColumns + kAccumulatedDayColumns * day;
    if (row == 0) {
      pieces.push_back({column, std::string(1, kDayLetters[day])});
      continue;
    }
    // Row 1 is the first period, hence the - 1. With 6 periods a day, day 2 and row 3 read entry 2
    // * 6 + 3 - 1 = 14.
    const int cellSets = model::Parameters()[kCellSetsTable + day * model::PeriodsPerDay() + row - 1];
    int at = column;
    for (int s = 0; s < 2; ++s) {
      // Two equal choices would print the same number twice in the cell.
      if (s == 1 && chosen[1] == chosen[0]) break;
      if (((cellSets >> (chosen[s] - 1)) & 1) != 0) pieces.push_back({at++, std::to_string(chosen[s])});
    }
  }
  if (row > 0) AddPeriodHead(row - 1, pieces);
  return pieces;
}

// Null for any other control, which lets the colour and command handlers use it as the test for
// being a number edit.
const NumberEdit* AccumulatedEditOf(int id) {
  static const std::array<const NumberEdit*, 7> kAll = {&kTotals[0],   &kTotals[1],   &kTotals[2],  &kSetEdits[0],
                                                        &kSetEdits[1], &kFreeEdits[0], &kFreeEdits[1]};
  for (const NumberEdit* e : kAll) {
    if (e->edit == id) return e;
  }
  return nullptr;
}

bool IsSetEdit(int id) { return id == kSetEdits[0].edit || id == kSetEdits[1].edit; }

// The totals and free counts are painted when they differ from their neutral values.
std::intptr_t OnControlColourAccumulated(WindowHandle dialog, platform::ControlColourInfo* info) {
  // The set edits are left out, as a set number has no neutral value to differ from; 0 leaves the
  // colouring to the default.
  const NumberEdit* e = info == nullptr ? nullptr : AccumulatedEditOf(info->controlId);
  return e == nullptr || IsSetEdit(e->edit) ? 0 : PaintNumberEdit(dialog, *e, info);
}

std::intptr_t OnCommandAccumulated(WindowHandle dialog, const Message& m) {
  const int id = m.commandId;
  // "Repetir" is checked again here, not just through the button's enabled state, because the loop
  // in ChooseAccumulatedTeachers relies on a following row.
  if (id == 1 || id == kAcceptButton || (id == kRepeat && RepeatAllowed(dialog))) {
    ui::EndChoice(dialog, id, AcceptAccumulated(dialog, id));
  } else if (id == 2) {
    ui::EndChoice(dialog, id, -1);
  } else if (id == services::kHelpCommand) {
    services::ShowContextHelp(dialog);
  } else if (const NumberEdit* e = AccumulatedEditOf(id)) {
    // Clamping waits until the focus leaves, so that a number can pass through out-of-range values
    // while it is typed.
    if (m.notifyCode == platform::notify::kEditKillFocus) ClampTypedNumber(dialog, *e);
    if (m.notifyCode == platform::notify::kEditChange) {
      // The colour depends on the value, so the edit is repainted on each change.
      platform::InvalidateWindow(m.control);
      if (IsSetEdit(id)) platform::InvalidateWindow(platform::DialogItem(dialog, kSetsList));
    }
  } else if (id == kSetsList && m.notifyCode == platform::notify::kListSelChange) {
    platform::SetItemInt(dialog, kSetsRowNumber, platform::ListCurrent(platform::DialogItem(dialog, kSetsList)));
  } else if (TeacherRingListCommand(dialog, m, OpenAccumulated().ring)) {
    // The list command may have altered the selection, on which "Repetir" depends.
    platform::EnableItem(dialog, kRepeat, RepeatAllowed(dialog));
  } else {
    return 0;
  }
  return 1;
}

std::intptr_t AccumulatedProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateAccumulated(m.window, static_cast<int>(m.createParam));
    case platform::Msg::ControlColour: return OnControlColourAccumulated(m.window, m.controlColour);
    case platform::Msg::MeasureItem:
      if (m.measureItem == nullptr) return 1;
      if (m.measureItem->controlId == kSetsList) {
        m.measureItem->height = ui::ElementLists().textHeight * 9 / 8;
      } else {
        ui::MeasureListItem(*m.measureItem, kAccumulatedLayout, 0);
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kSetsList) {
        // A negative item means there is no row to draw; SetsRow would otherwise index the table
        // with it.
        if (m.drawItem->item >= 0) DrawInfoRow(*m.drawItem, SetsRow(m.window, m.drawItem->item));
      } else {
        DrawTeacherRingRow(*m.drawItem, OpenAccumulated().ring);
      }
      return 1;
    case platform::Msg::Command: return OnCommandAccumulated(m.window, m);
    default: return 0;
  }
}

}  // namespace

int RunElijaPrMTDC(WindowHandle owner, int teacher, int previousGroup) {
  MarkTeacherRing(teacher, model::NextAccumulatedTeacher);
  // Sets the source to the teacher itself; OnCreateAccumulated replaces it only in a repeated
  // round.
  OpenAccumulated() = {{teacher, kAccumulatedLayout}, teacher};
  const int result =
      services::RunDialogWithHelp("ElijaPrMTDC", owner, AccumulatedProcedure, kHelpAccumulated, previousGroup);
  return result == platform::kDialogFailed ? -1 : result;
}

int ChooseAccumulatedTeachers(WindowHandle owner, int teacher, bool moveCursor) {
  int result = 0;
  int position = model::OrderPositionOf(model::kTeachers, teacher);
  for (;;) {
    // The previous result goes in as the group size to propose, 0 in the first round. From
    // position 4 a result of 3 covers rows 4 to 6, and the next round opens at row 7.
    result = RunElijaPrMTDC(owner, model::ElementAtOrderPosition(model::kTeachers, position), result);
    // Covers Cancel (-1), a plain accept (0) and a group that reaches the end of the list.
    if (result < 2 || position + result >= TeacherCount()) return result;
    position += result;
    if (moveCursor) DataWindow().SetCurrentElement(model::ElementAtOrderPosition(model::kTeachers, position));
  }
}

}  // namespace editors
