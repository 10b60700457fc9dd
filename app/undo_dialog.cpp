/*
 * Lets the user go back to an earlier snapshot of the timetable. The command saves the current
 * state, runs the dialog and restores the age whose time button ended it. Times and actions are
 * written when the dialog opens, while the detail column is drawn on demand from the bytes inside
 * the snapshots, so element names read as they were then. A pair of callbacks copies the files
 * layer's header blocks and tables into a snapshot and back; both walk the blocks through one
 * visitor, which keeps the two directions in step.
 */
#include "app/undo_dialog.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

#include "app/app_state.h"
#include "services/byte_fields.h"
#include "app/main_window.h"
#include "ui/element_list.h"
#include "services/fixed_texts.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/work_window.h"
#include "files/timetable_state.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "model/undo/undo_substitutions.h"
#include "platform/canvas.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/print_fonts.h"
#include "substitutions/substitutions.h"

namespace app {
namespace {

// A row's controls have the id base plus the row's age: button 103 belongs to age 3, and so do
// texts 203 and 403 and detail 303.
constexpr int kTimeButtonBase = 100;
constexpr int kActionTextBase = 200;
constexpr int kDetailBase = 300;
constexpr int kCurrentMarkBase = 400;
constexpr int kCurrentMarkText = 4438;   // "(*)"
constexpr int kActionTextIds = 9200;
constexpr int kWindowKindTextIds = 9559;
constexpr int kAddAction = 14;
constexpr int kFieldChangeAction = 16;
constexpr int kSwapTeacherAction = 122;
constexpr int kEditNotesAction = 163;
constexpr int kSwapPeriodAction = 237;
constexpr int kSubstitutionsWindowKind = 30;
constexpr int kExcursionText = 4245;  // "Excursión"
constexpr int kDayNames = 521;
constexpr int kPeriodLabel = 519;
constexpr int kNotesTexts = 529;
constexpr int kDetailWidth = 37;
constexpr int kCancelCommand = 2;

using Bytes = std::span<const std::uint8_t>;

// Fields have a fixed length, so the blanks or zeros that fill them up are cut from the end before
// the conversion; leading and inner blanks stay.
std::string Trimmed1252(const std::uint8_t* bytes, int length) {
  std::string_view text(reinterpret_cast<const char*>(bytes), length);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
  return platform::Utf8From1252(text);
}

// The record of an element as the snapshot of that age holds it.
const std::uint8_t* SnapshotRecord(int age, int kind, int index) {
  // Element kinds 0 to 3 serve directly as section numbers. A bad kind or index, or a record that
  // does not fit whole into the section, gives null, which the name and abbreviation functions
  // turn into an empty text.
  if (kind < 0 || kind > 3 || index < 0) return nullptr;
  const Bytes records = model::UndoSnapshotSection(age, kind);
  const std::size_t size = model::RecordSize(kind);
  const std::size_t offset = static_cast<std::size_t>(index) * size;
  return offset + size <= records.size() ? records.data() + offset : nullptr;
}

std::string ElementName(int age, int kind, int index) {
  const std::uint8_t* record = SnapshotRecord(age, kind, index);
  return record != nullptr ? Trimmed1252(record + model::kNameOffset, model::kNameLength) : std::string();
}

std::string ElementAbbreviation(int age, int kind, int index) {
  const std::uint8_t* record = SnapshotRecord(age, kind, index);
  return record != nullptr ? Trimmed1252(record, model::kAbbreviationLength) : std::string();
}

std::string TwoDigits(int value) {
  // Keeps the tens and units only: 7 gives "07" and 12 gives "12", but 107 would also give "07".
  return std::string(1, static_cast<char>('0' + value / 10 % 10)) + static_cast<char>('0' + value % 10);
}

std::string PeriodTimeText(int period) {
  char start[8] = {};
  char end[8] = {};
  // Times take two bytes per period and the label one, hence 2 * period here and plain period
  // below. They are read without an age, unlike the element names.
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodStartOffset + 2 * period), start);
  model::FormatMinutesBlank(model::ParameterWord(model::kPeriodEndOffset + 2 * period), end);
  std::string text = services::LoadResString(kPeriodLabel);
  text += ": ";
  // Keeps the number two characters wide: period 8, counted from 0, prints as " 9" and period 9 as
  // "10".
  if (period + 1 < 10) text += ' ';
  text += std::to_string(period + 1);
  text += '-';
  text += static_cast<char>(model::Parameters()[model::kPeriodLabelOffset + period]);
  text += ' ';
  text += start;
  text += '-';
  text += end;
  return text;
}

// Record number n (from 1) of a block or unit list section; null when none.
const std::uint8_t* ListRecord(Bytes list, int n) {
  std::size_t pos = 0;
  // A read past the end counts as 0xFFFF, the end mark, so an empty or cut-off list ends the walk.
  auto word = [&](std::size_t at) { return at + 2 <= list.size() ? services::ReadU16(list.data() + at) : 0xFFFF; };
  // A record is a header word, its entries and 0xFFFF; an entry is three words, its group words
  // and a 0xFFFF of its own. One entry with two groups takes 2 + 6 + 4 + 2 + 2 = 16 bytes, so the
  // next record starts 16 bytes on. A 0xFFFF in place of a header ends the list.
  for (int record = 1; word(pos) != 0xFFFF; ++record) {
    if (record == n) return list.data() + pos;
    pos += 2;
    while (word(pos) != 0xFFFF) {
      pos += 6;
      while (word(pos) != 0xFFFF) pos += 2;
      pos += 2;
    }
    pos += 2;
  }
  return nullptr;
}

// "number code subject teacher room group»" of a block or unit.
std::string ListRecordText(int age, bool units, int number) {
  const Bytes list = model::UndoSnapshotSection(age, units ? model::kUndoSectionUnits : model::kUndoSectionBlocks);
  const std::uint8_t* record = ListRecord(list, number);
  if (record == nullptr) return {};
  const int header = services::ReadU16(record);
  std::string text = std::to_string(number) + " ";
  if (units) {
    // The low 11 bits of a unit's header are its placement. Day 1 and period 2, both counted from
    // 0, print as "203"; an unplaced unit prints "00".
    const int placement = header & 0x7FF;
    text += placement == model::kNotPlaced ? std::string("00")
                                           : std::to_string(model::DayOfPlacement(placement) + 1) +
                                                 TwoDigits(model::PeriodOfPlacement(placement) + 1);
  } else {
    char letters[2];
    model::BlockIncompatibilityLetters(header, letters);
    // The letters have no closing zero, so their length is passed explicitly.
    text += std::to_string(model::BlockCommonDays(header)) + std::string(letters, 2);
  }
  const std::uint8_t* entry = record + 2;
  const std::uint8_t* end = list.data() + list.size();
  // A record without a whole first entry shows just its number and code.
  if (entry + 6 > end || services::ReadU16(entry) == 0xFFFF) return text;
  model::UnpackedUnitEntry first;
  model::UnpackUnitEntry(entry, &first);
  // The first number of each pair is the snapshot section to look in: subject, teacher, room, then
  // group. An index without a record leaves only the blank.
  for (const auto& [kind, index] : {std::pair{0, first.subject}, {3, first.teacher}, {2, first.room}, {1, first.firstGroup}}) {
    text += ' ';
    text += ElementAbbreviation(age, kind, index);
  }
  const std::uint8_t* next = model::NextEntry(entry);
  // The groups start at byte 6 of an entry, so a second one sits at byte 8. Without a first group,
  // byte 8 already belongs to what follows the entry, hence the test before it. The mark also
  // appears when the record has a second entry.
  const bool moreGroups = first.firstGroup != 0xFFFF && services::ReadU16(entry + 8) != 0xFFFF;
  if (moreGroups || (next + 2 <= end && services::ReadU16(next) != 0xFFFF)) text += "»";
  return text;
}

// The criteria of the blocks or units list as that snapshot's header keeps
// them.
std::string ListSelectionText(int age, bool units) {
  const Bytes header = model::UndoSnapshotSection(age, model::kUndoSectionModelHeader);
  const int offset = units ? model::kUnitSelectionOffset : model::kBlockSelectionOffset;
  if (header.size() < static_cast<std::size_t>(offset + model::kSelectionStateSize)) return {};
  return units ? model::DescribeUnitSelection(header.data() + offset) : model::DescribeBlockSelection(header.data() + offset);
}

std::string ListWindowDetail(int age, bool units, int action, int value) {
  // The action decides what the value means: an element index, a period of the week, a packed
  // element or a notes number. For other actions it is a record number from 1, with 0 for the
  // list's selection and a negative value for no detail.
  switch (action) {
    case kSwapTeacherAction: return ElementName(age, 3, value);
    case kSwapPeriodAction: {
      // Periods are counted through the whole week: with 6 a day, value 14 is day 2, period 2,
      // both from 0. The lower limit of 1 prevents a division by zero.
      const int periods = std::max(model::PeriodsPerDay(), 1);
      return services::LoadResString(kDayNames + value / periods) + " " + PeriodTimeText(value % periods);
    }
    case 162:
    // Bits 12 and 13 hold the kind and the low 12 bits the index: 0x3005 is element 5 of kind 3, a
    // teacher.
    case 238: return ElementName(age, (value >> 12) & 3, value & 0xFFF);
    case kEditNotesAction: return services::LoadResString(kNotesTexts + value);
    default: break;
  }
  if (value > 0) return ListRecordText(age, units, value);
  return value == 0 ? ListSelectionText(age, units) : std::string();
}

// Substitution record n of that snapshot: "P" and the absent teacher or "G"
// and the group away, the first and last period its words fill, the
// abbreviation, then the absence's type + 1 or "Excursión".
std::string SubstitutionRecordText(int age, int number) {
  const Bytes header = model::UndoSnapshotSection(age, model::kUndoSectionSubstitutionHeader);
  const Bytes records = model::UndoSnapshotSubstitutionRecords(age);
  if (header.size() < static_cast<std::size_t>(model::kSubstitutionHeaderSize)) return {};
  const int periods = services::ReadI32(header.data() + model::kSubstitutionPeriodsOffset);
  // The record size follows from the period count, so a count out of range must stop here, before
  // any offset is computed from it.
  if (periods <= 0 || periods > model::kMaxPeriods) return {};
  const auto size = static_cast<std::size_t>(model::SubstitutionRecordSize(periods));
  if (number < 1 || static_cast<std::size_t>(number) * size > records.size()) return {};
  const std::uint8_t* record = records.data() + static_cast<std::size_t>(number - 1) * size;
  const bool absence = model::IsAbsenceRecord(record);
  int first = -1;
  int last = -1;
  // Gaps do not show: with periods 1, 2 and 4 filled, counted from 0, the text reads "2-5". With
  // none filled the range is left out.
  for (int period = 0; period < periods; ++period) {
    if (model::PeriodWord(record, period) == 0) continue;
    if (first < 0) first = period;
    last = period;
  }
  std::string text(1, absence ? 'P' : 'G');
  if (first >= 0) text += " " + std::to_string(first + 1) + "-" + std::to_string(last + 1);
  text += " " + ElementAbbreviation(age, absence ? model::kTeachers : model::kGroups, model::RecordElement(record));
  text += " " + (absence ? std::to_string(model::RecordType(record) + 1) : services::LoadResString(kExcursionText));
  return text;
}

std::string DetailOf(int age, const model::UndoSlotInfo& info) {
  // The slot's window kind is one above the numbers tested here, while RowActionText uses it
  // unreduced. Slot kind 5 becomes 4, a window of elements, and kind - 1 then gives section 3, the
  // teachers.
  const int kind = info.windowKind - 1;
  const int action = info.action;
  const int value = info.value;
  if (kind >= 1 && kind <= 4) {
    return action != kFieldChangeAction && value >= 0
               ? ElementAbbreviation(age, kind - 1, value) + " " + ElementName(age, kind - 1, value)
               : std::string();
  }
  // Of these list windows, kind 6 shows blocks and the others units.
  if (kind == 6 || kind == 9 || kind == 15 || kind == 16) return ListWindowDetail(age, kind != 6, action, value);
  if (kind == 7 || kind == 8) return ElementName(age, kind == 7 ? 3 : 0, value);
  if (kind == 29) return services::LoadResString(value);
  if (kind == kSubstitutionsWindowKind && value == 0) {
    const Bytes header = model::UndoSnapshotSection(age, model::kUndoSectionSubstitutionHeader);
    if (header.size() < static_cast<std::size_t>(model::kSubstitutionHeaderSize)) return {};
    return substitutions::DescribeSubstitutionSelection(header.data() + model::kSubstitutionActiveStateOffset);
  }
  if (kind == kSubstitutionsWindowKind && value > 0) return SubstitutionRecordText(age, value);
  if (kind == 40) {
    if (action == 218) return ElementName(age, 3, value);
    if (action == 213 || action == 215 || action == 217) return ElementName(age, 0, value);
  }
  return {};
}

std::string RowActionText(const model::UndoSlotInfo& info) {
  return services::LoadResString(kWindowKindTextIds + info.windowKind) + " - " + services::LoadResString(kActionTextIds + info.action);
}

void FillRows(platform::WindowHandle dialog) {
  const int current = model::UndoPosition();
  for (int age = 0; age < model::kUndoSlots; ++age) {
    const int slot = model::UndoSlotOfAge(age);
    const bool used = slot >= 0;
    if (used) {
      const model::UndoSlotInfo info = model::UndoSlot(slot);
      char time[9];
      model::FormatTimeOfDay(info.seconds, time);
      platform::SetItemText(dialog, kTimeButtonBase + age, time);
      platform::SetItemText(dialog, kActionTextBase + age, RowActionText(info));
    }
    // A row without a snapshot has nothing to restore, and the current row is the state already in
    // place, so neither button can be pressed.
    platform::EnableItem(dialog, kTimeButtonBase + age, used && age != current);
    platform::SetItemText(dialog, kCurrentMarkBase + age, age == current ? services::LoadResString(kCurrentMarkText) : "");
  }
}

void DrawDetail(const platform::DrawItemInfo& item) {
  if (item.canvas == nullptr) return;
  std::string text = UndoRowDetailText(item.controlId - kDetailBase);
  platform::Rect rect = item.rect;
  item.canvas->SelectFont(services::ShellState().fonts.listFont);
  item.canvas->SetBackMode(platform::BackMode::Transparent);
  item.canvas->SetTextColour(platform::SystemColour(platform::SysColour::WindowText));
  // Without the no-prefix flag, an "&" in a name would be taken as a shortcut mark and not drawn.
  item.canvas->DrawText(rect, text, platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre |
                                        platform::kTextNoPrefix);
}

std::intptr_t UndoDialogProcedure(const platform::Message& message) {
  const platform::WindowHandle dialog = message.window;
  switch (message.id) {
    case platform::Msg::Create:
      FillRows(dialog);
      return 1;
    case platform::Msg::Command: {
      const int id = message.commandId;
      if (id >= kTimeButtonBase && id < kTimeButtonBase + model::kUndoSlots) {
        // The result is the age itself, and 0 is a valid one, so cancelling needs a negative
        // value.
        platform::EndDialog(dialog, id - kTimeButtonBase);
      } else if (id == kCancelCommand) {
        platform::EndDialog(dialog, -1);
      } else if (id == services::kHelpCommand) {
        services::OpenHelpTopic(kUndoHelpTopic);
      }
      return 1;
    }
    case platform::Msg::DrawItem:
      if (message.drawItem != nullptr && message.drawItem->controlId >= kDetailBase &&
          message.drawItem->controlId < kDetailBase + model::kUndoSlots) {
        DrawDetail(*message.drawItem);
        return 1;
      }
      return 0;
    default:
      return 0;
  }
}

// The header blocks an undo state keeps, in their order in its buffer.
template <typename Header, typename Visit>
void ForEachKeptHeaderBlock(Header& header, Visit visit) {
  // This order is the buffer's layout, for saving and restoring alike. A new block needs its size
  // added to the check below and to kUndoHeaderBlocksSize. The print fonts come from their
  // service, not from the header.
  visit(header.screenFont);
  visit(header.printOptions);
  visit(header.periodFills);
  visit(services::PrintFontBlock());
  visit(header.runOptions);
  visit(header.listLayouts);
}

void CaptureOuter(model::UndoOuterState& state) {
  const files::TimetableFileState& file = files::TimetableFile();
  std::uint8_t* out = state.headerBlocks.data();
  ForEachKeptHeaderBlock(file.header, [&out](const auto& block) { out = std::copy(block.begin(), block.end(), out); });
  state.adminCodes = file.adminCodes;
  state.courseRecords = file.courseRecords;
  state.codeRecords = file.codeRecords;
  state.sessionMap = file.sessionMap;
}

// Uses the state up: its record tables and session map are moved out, so the caller must not read
// them afterwards.
void ApplyOuter(model::UndoOuterState&& state) {
  files::TimetableFileState& file = files::TimetableFile();
  const std::uint8_t* in = state.headerBlocks.data();
  ForEachKeptHeaderBlock(file.header, [&in](auto& block) {
    std::copy_n(in, block.size(), block.begin());
    in += block.size();
  });
  file.adminCodes = state.adminCodes;
  file.courseRecords = std::move(state.courseRecords);
  file.codeRecords = std::move(state.codeRecords);
  file.sessionMap = std::move(state.sessionMap);
  // The font and the list layouts that depend on the restored blocks.
  ui::ApplyListFont();
}

// The copies above check no bounds at run time; this stops the build when a block changes size and
// the buffer does not.
static_assert(files::kScreenFontSize + files::kPrintOptionsSize + files::kDisplayBlockSize +
                  files::kPrintFontBlockSize + files::kRunOptionsSize + files::kListLayoutSize ==
              model::kUndoHeaderBlocksSize);

}  // namespace

void InstallUndoOuterSections() {
  // The window kind is handed over as a function, so it is read at each call and not once at
  // start-up.
  model::RegisterUndoOuterSections({CaptureOuter, ApplyOuter, [] { return services::WorkWindowKind(); }});
}

std::string UndoRowDetailText(int age) {
  const int slot = model::UndoSlotOfAge(age);
  if (slot < 0) return {};
  const model::UndoSlotInfo info = model::UndoSlot(slot);
  // An addition shows the item from the next newer state, where it exists.
  const int source = info.action == kAddAction ? age - 1 : age;
  // An addition in row 3 is read from age 2; in row 0 there is no newer state, and the detail
  // stays empty.
  if (source < 0) return {};
  // Cut by code points, not bytes, so that an accented letter in UTF-8 is not split.
  return services::FirstCodePoints(DetailOf(source, info), kDetailWidth);
}

int UndoChangesCommand(platform::WindowHandle owner) {
  // Saving first makes the state being left a snapshot too, so the user can return to it. If that
  // fails, the command ends before the dialog opens.
  if (model::SaveCurrentStateForUndo() < 0) return -1;
  const int age = services::RunDialogInModalLevel("DeshacerCambios", owner, UndoDialogProcedure);
  if (age < 0 || age >= model::kUndoSlots) return -1;
  services::CloseModelessDialog();
  model::SetUndoPosition(age);
  const int restored = model::RestoreUndoSnapshot(age);
  // A restored state counts as edited data. The mask keeps this line from setting the new-slot
  // flag, but does not clear one already set.
  if (restored >= 0) model::Model().modifiedFlags |= model::kDataEditFlags & ~model::kModifiedNewUndoSlot;
  UpdateMainMenuState();
  return restored;
}

}  // namespace app
