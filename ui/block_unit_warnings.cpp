/*
 * Lists blocks without a generated unit, or units that fit only in recesses, and lets the user go
 * on or stop. RunAvisosBloUni resets one static warning, the create step collects the numbers from
 * the model, and each row keeps only its number, so painting reads the record afresh. In the units
 * variant two buttons change the model at once: one marks the unplaced units invalid, the other
 * appends a type 16 subject and adds it to them. Both work on the numbers collected at creation,
 * and cancelling does not take their changes back.
 */
#include "ui/block_unit_warnings.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "model/lists/recess_units.h"
#include "model/model.h"
#include "model/records/element_append.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/dialog_list_scroll.h"
#include "ui/element_list.h"
#include "ui/list_drawing.h"
#include "ui/owner_draw.h"
#include "ui/record_grid.h"
#include "ui/record_row.h"
#include "ui/string_ids.h"
#include "ui/type_bits.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kBlockUnitList = 200;
constexpr int kCaretText = 201;
constexpr int kListTitle = 203;
constexpr int kMarkInvalid = 300;
constexpr int kAddType16 = 301;
constexpr int kBlockUnitContinue = 1;
constexpr int kBlockUnitCancel = 2;
constexpr int kListLayout = 158;
constexpr int kBlocksKind = 4;
// The units variant has a caption of its own: message 15304 names another list.
constexpr int kStrUnitsOnlyInRecesses = 15305;
constexpr int kStrType16Subject = 4836;  // "Tip16Tipo 16": abbreviation and name

// The new subject of type 16: every class it names is placed first.
constexpr int kSubjectFormatByte = 148;
constexpr int kSubjectByte157 = 157;
constexpr int kSubjectByte162 = 162;
constexpr int kSubjectWord166 = 166;

struct BlockUnitWarning {
  int messageId = 0;
  int kind = kBlocksKind;
  std::vector<int> numbers;  // the listed blocks or units
};
BlockUnitWarning& OpenBlockUnitWarning() {
  static BlockUnitWarning warning;
  return warning;
}

bool Blocks() { return OpenBlockUnitWarning().kind == kBlocksKind; }
// This test reads the message while Blocks() reads the kind, so the caller has to pass a matching
// pair; otherwise numbers collected for one kind would be looked up in the records of the other.
bool UnitsVariant() { return OpenBlockUnitWarning().messageId == kWarnUnitsOnlyInRecesses; }
WindowHandle BlockUnitList(WindowHandle dialog) { return platform::DialogItem(dialog, kBlockUnitList); }

const std::uint8_t* RecordOf(int number) { return Blocks() ? model::BlockRecordAt(number) : model::UnitEntryListAt(number); }

// Numbers start at 1 and come out in ascending order. A unit is listed when it is not invalid, has
// fix code 0 and fits only in recesses; a block, when the model finds no generated unit of it
// among all the units.
std::vector<int> ListedNumbers() {
  std::vector<int> numbers;
  if (UnitsVariant()) {
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (model::IsUnitInvalid(unit) == 0 && model::GetUnitFixCode(unit) == 0 && model::UnitFitsOnlyInRecesses(unit) != 0) {
        numbers.push_back(unit);
      }
    }
  } else {
    for (int block = 1; block <= model::BlockCount(); ++block) {
      if (model::BlockHasGeneratedUnitIn(block, 1, model::UnitCount()) == 0) numbers.push_back(block);
    }
  }
  return numbers;
}

// Placement is read at each call, and the result can be shorter than the list shown: listed units
// that already have a place are left out, so neither button changes them.
std::vector<int> UnplacedListedUnits() {
  std::vector<int> units;
  for (int unit : OpenBlockUnitWarning().numbers) {
    if (model::GetUnitPlacementWord(unit) == model::kNotPlaced) units.push_back(unit);
  }
  return units;
}

void ShowCaret(WindowHandle dialog) {
  const int caret = platform::ListCaret(BlockUnitList(dialog));
  // The caret counts from 0 and the text from 1; with no caret row the text is emptied.
  platform::SetItemText(dialog, kCaretText, caret < 0 ? std::string() : std::to_string(caret + 1));
}

void FillBlockUnitList(WindowHandle dialog) {
  const WindowHandle list = BlockUnitList(dialog);
  platform::ListReset(list);
  platform::SetListItemHeight(list, ListRowHeight(kListLayout));
  int widest = 0;
  for (int number : OpenBlockUnitWarning().numbers) {
    platform::ListAddItem(list, std::to_string(number), number);
    widest = std::max(widest, static_cast<int>(RecordCells(RecordOf(number)).size()));
  }
  const std::string title = services::LoadResString(Blocks() ? kStrBlocks : kStrUnits);
  platform::SetItemText(dialog, kListTitle, title + " (" + std::to_string(OpenBlockUnitWarning().numbers.size()) + ")");
  // The scroll range is counted in cells, not pixels: records of 8 and 14 cells give a maximum of
  // 14.
  DialogListOffset().maximum = widest;
  ResetDialogScroll(dialog);
}

void EnableUnitButtons(WindowHandle dialog, bool markInvalid, bool addType16) {
  platform::EnableItem(dialog, kMarkInvalid, markInvalid);
  platform::EnableItem(dialog, kAddType16, addType16);
}

std::intptr_t OnCreateBlockUnits(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  const int caption = UnitsVariant() ? kStrUnitsOnlyInRecesses : OpenBlockUnitWarning().messageId;
  platform::SetDialogCaption(dialog, services::LoadResString(caption));
  OpenBlockUnitWarning().numbers = ListedNumbers();
  FillBlockUnitList(dialog);
  platform::ShowItem(dialog, kMarkInvalid, UnitsVariant());
  platform::ShowItem(dialog, kAddType16, UnitsVariant());
  if (UnitsVariant()) {
    // The type 16 button appends a subject, so the subject count has to be below its maximum.
    const bool roomForSubject = model::ElementCountOfKind(model::kSubjects) < model::kElementMaxima[model::kSubjects];
    EnableUnitButtons(dialog, !UnplacedListedUnits().empty(), roomForSubject && !OpenBlockUnitWarning().numbers.empty());
  }
  ShowCaret(dialog);
  return 1;
}

// ---- Painting.

void DrawBlockUnitRow(const platform::DrawItemInfo& item) {
  // An empty owner-drawn list can ask for item -1 to be painted, which has no number to look up.
  if (item.item < 0 || item.canvas == nullptr) return;
  const int number = static_cast<int>(item.itemData);
  RecordRowLook look;
  look.firstCell = DialogListOffset().offset;
  look.selected = (item.state & platform::itemstate::kSelected) != 0;
  PaintRecordRow(*item.canvas, item.rect, number, RecordOf(number), Blocks(), look);
  // A focus rectangle is drawn by inverting pixels, so it goes on last, over the finished row.
  if ((item.state & platform::itemstate::kFocus) != 0) item.canvas->DrawFocusRect(item.rect);
}

// ---- The units variant's buttons.

void MarkUnplacedInvalid() {
  for (int unit : UnplacedListedUnits()) {
    model::Words header = model::UnitEntryListAt(unit);
    // The invalid bit is added and the other bits of the unit's first word stay as they were.
    model::SetWordAt(header, 0, model::WordAt(header, 0) | model::kUnitInvalidBit);
  }
  model::MarkDataModified();
}

// The subject "Tip16" of type 16 only, fictitious, with every cell outside
// the period table blocked; -1 when it could not be added.
int AppendType16Subject() {
  const int subject = model::AppendElementRecord(model::kSubjects);
  if (subject < 0) return -1;
  model::Record r = model::SubjectRecord(subject);
  const std::string texts = platform::Cp1252FromUtf8(services::LoadResString(kStrType16Subject));
  // At most the bytes before the order word are copied, so a longer string cannot overwrite the
  // order. No terminator is written.
  std::memcpy(r, texts.data(), std::min<std::size_t>(texts.size(), model::kOrderWordOffset));
  model::SetLevel(r, model::kFictitiousLevel);
  model::SetTypeBits(r, kType16);
  r[kSubjectFormatByte] = 1;
  r[kSubjectByte157] = 7;
  r[kSubjectByte162] = 64;
  model::SetWordAt(r + kSubjectWord166, 0, 0xFFFF);
  model::BlockInvalidCells(model::kSubjects, subject);
  return subject;
}

// One new subject serves all the unplaced units: if it gets number 57, each unit receives the
// words 0, 57, 0 and the end word. When the subject cannot be added, no unit is changed and the
// data are not marked as modified.
void AddType16Entries() {
  const std::vector<int> units = UnplacedListedUnits();
  const int subject = AppendType16Subject();
  if (subject < 0) return;
  const std::array<int, 4> entry = {0, subject, 0, model::kEndWord};
  for (int unit : units) model::AppendUnitWords(unit, entry);
  model::MarkDataModified();
}

void OnUnitButton(WindowHandle dialog, int id) {
  if (!platform::ItemEnabled(dialog, id)) return;
  if (id == kMarkInvalid) {
    MarkUnplacedInvalid();
  } else {
    AddType16Entries();
  }
  // Rows are painted from the records, so a repaint is enough to show the change. The numbers are
  // not collected again, and units just marked invalid stay in the list.
  platform::InvalidateWindow(BlockUnitList(dialog));
  // Adding the subject leaves the invalid button available; marking switches both off. The subject
  // button is not enabled again, so one opening of the dialog adds at most one subject.
  EnableUnitButtons(dialog, id == kAddType16, false);
}

void OnCommandBlockUnits(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kBlockUnitList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListSetFocus) {
        ShowCaret(dialog);
      }
      return;
    case kMarkInvalid:
    case kAddType16: OnUnitButton(dialog, m.commandId); return;
    case kBlockUnitContinue: platform::EndDialog(dialog, 1); return;
    case kBlockUnitCancel: platform::EndDialog(dialog, -1); return;
    case kCmdTaller:
    case kCmdLower: HandleListLayoutCommandFor(dialog, m.commandId, kListLayout, false, 0, kBlockUnitList, 0); return;
    default: return;
  }
}

std::intptr_t AvisosBloUniDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateBlockUnits(m.window);
    case platform::Msg::MeasureItem:
      // Windows may ask for the height before the create message, so it comes from the layout and
      // not from anything OnCreateBlockUnits prepares.
      if (m.measureItem != nullptr) m.measureItem->height = ListRowHeight(kListLayout);
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawBlockUnitRow(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: HandleDialogScroll(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: OnCommandBlockUnits(m.window, m); return 1;
    default: return 0;
  }
}

}  // namespace

int RunAvisosBloUni(WindowHandle owner, int messageId, int kind) {
  OpenBlockUnitWarning() = {messageId, kind, {}};
  const int result = services::RunDialogInModalLevel("AvisosBloUni", owner, AvisosBloUniDlgProc);
  // Only the Continue button gives 1; every other result is turned into -1.
  return result == 1 ? 1 : -1;
}

}  // namespace ui
