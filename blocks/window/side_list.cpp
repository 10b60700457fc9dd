// The side list of the blocks window: the subjects, groups, rooms or
// teachers in display order to the right of the list pane, each with its
// sessions over the blocks (teachers: ordinary and complementary, with a
// mark when the weighted hours disagree); its kind, its cell size, and what
// choosing one of its elements does.
#include <algorithm>
#include <array>

#include "blocks/block_list.h"
#include "blocks/window/block_edit_commands.h"
#include "blocks/window/blocks_window.h"
#include "model/fields/occurrence_index.h"
#include "model/model.h"
#include "model/records/element_totals.h"
#include "platform/controls.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/hover_mode.h"
#include "ui/hover_tip_texts.h"
#include "ui/hover_tips.h"
#include "ui/owner_draw.h"
#include "ui/selection_kind_dialog.h"

namespace blocks {
namespace {

// The seven characters divide as DrawTotals paints them: three for the first count, one for the
// mark and three for the second count. The other kinds use three for their single count and leave
// one spare.
constexpr int kTeacherExtraChars = 7;
constexpr int kOtherExtraChars = 4;
constexpr int kCountChars = 3;
constexpr int kTotalsCounters = 8;
// Last slot of a row of eight. It holds a 0 or 1 flag instead of a session count, written over
// whatever the copied totals put there.
constexpr int kMismatchCounter = 7;
constexpr int kStrBlocksWord = 584;  // "bloques"
constexpr int kJoinFirst = 0;
constexpr int kViewSideList = 5;
constexpr int kFirstComplementaryCategory = 15;
constexpr int kListKindUnits = 6;
constexpr int kNoUsage = 0;
constexpr int kElementTipChars = 30;

// Each kind has its own layout slot, so a cell size set for one kind leaves the others as they
// were.
int Layout(int kind) { return kSideListLayout + kind; }
int ExtraChars(int kind) { return kind == model::kTeachers ? kTeacherExtraChars : kOtherExtraChars; }
// At least 1, so that the widths and limits multiplied from it never fall to zero.
int CharWidth() { return std::max(ui::ElementLists().charWidth, 1); }
int ExtraWidth(int kind) { return ExtraChars(kind) * CharWidth(); }

// Reads the stored layout, so it must run after any change to that layout. The measuring and
// drawing handlers add the same extra width, which keeps the counts inside the column.
void SetSideListColumns(int kind) {
  const platform::WindowHandle list = BlocksWindow().sideList;
  platform::SetListColumnWidth(list, ui::ListColumnWidth(Layout(kind)) + ExtraWidth(kind));
  platform::SetListItemHeight(list, ui::ListRowHeight(Layout(kind)));
}

void CheckSideListItem(int kind, bool on) {
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (menu == platform::kNoMenu || kind < 0) return;
  platform::CheckMenuItem(menu, platform::MenuItemRef::Id(platform::CommandWithParameter(kCmdSideList, kind)), on);
}

// The weighted hours of the teacher's two category arrays against its
// sessions: 6 or more hundredths apart in the first, more than 5 in the
// second.
bool WeightingDisagrees(const std::array<std::int16_t, kTotalsCounters>& totals,
                        const model::ElementTotalsByCategory& categories) {
  // The sums are in hundredths, hence the factor 100 on the sessions. With 18 ordinary sessions
  // (1800), a sum of 1795 still agrees and 1794 does not. All values are whole numbers, so both
  // tests accept a gap of 5 and catch a gap of 6.
  const int ordinary = model::WeightedSessionSum(categories.values.data());
  const int complementary = model::WeightedSessionSum(categories.values.data() + kFirstComplementaryCategory);
  return std::abs(ordinary - 100 * totals[0]) >= 6 || std::abs(complementary - 100 * totals[1]) > 5;
}

bool WeightingInUse() { return model::ElementTotalsOptions().byCategory || model::DayTables().periodFlag != 0; }

// The cursor stands on a teacher cell without a teacher: the teachers whose
// level is the department of that entry's subject stand out.
bool TeacherOfCursorDepartment(int teacher) {
  const BlockField cell = CursorCell();
  if (cell.kind != kFieldTeacher || cell.value != 0 || cell.word == nullptr) return false;
  // The word before the teacher's in an entry carries the subject in its low 12 bits; the mask
  // drops the rest. The null test above has to come first.
  const int subject = model::WordAt(cell.word - model::kWordBytes, 0) & 0xFFF;
  return model::GetTeacherLevel(teacher) == model::GetSubjectDepartment(subject);
}

// Indexes the totals without a check of its own: the caller must have made sure that the element
// has a row.
void DrawTotals(const platform::DrawItemInfo& item, int kind, int element) {
  platform::Canvas& canvas = *item.canvas;
  const BlocksWindowState& w = BlocksWindow();
  const int cw = CharWidth();
  const int countLeft = item.rect.right - ExtraWidth(kind);
  if (kind == model::kTeachers && TeacherOfCursorDepartment(element)) {
    // Bits 2 and 3 of the kind's colour scheme byte choose the pair, 0 to 3.
    const int pair = (services::pref::Byte(pref::kColourSchemes + model::kTeachers) >> 2) & 3;
    if (ui::SetKindColours(canvas, pair, ui::kViewAlways) >= 0) {
      // Only the strip of the counts is filled, because the name to its left is already drawn. The
      // fill has to precede the numbers, or it would cover them.
      canvas.FillRect({countLeft, item.rect.top, item.rect.right, item.rect.bottom}, ui::CurrentColourBrush());
    }
  }
  const auto& totals = w.sideTotals[static_cast<std::size_t>(element)];
  canvas.SetBackMode(platform::BackMode::Transparent);
  ui::DrawNumberCentredSigned(canvas, {countLeft, item.rect.top, countLeft + kCountChars * cw, item.rect.bottom}, totals[0]);
  if (kind == model::kTeachers && element != 0) {
    const int markLeft = countLeft + kCountChars * cw;
    // The flag counts only while weighting is in use at the time of painting; otherwise the dash
    // simply separates the two counts.
    const bool mismatch = WeightingInUse() && totals[kMismatchCounter] != 0;
    platform::Rect mark{markLeft, item.rect.top, markLeft + cw, item.rect.bottom};
    canvas.DrawText(mark, mismatch ? "*" : "-",
                    platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix);
    ui::DrawNumberCentredSigned(canvas, {markLeft + cw, item.rect.top, markLeft + (kCountChars + 1) * cw, item.rect.bottom},
                                totals[1]);
  }
  services::SetSystemColours(canvas, 0);
}

}  // namespace

// The preference bits hold the kind plus one, so 0 means no list and gives -1 here, while stored 3
// gives kind 2. Callers treat a negative kind as "no side list".
int SideListKind() { return (services::pref::Byte(pref::kSideList) & kSideListBits) - 1; }

bool SideListHasFocus() {
  const BlocksWindowState& w = BlocksWindow();
  // The first test matters when no window has the focus: two "no window" handles would otherwise
  // compare equal.
  return w.sideList != platform::kNoWindow && platform::FocusedWindow() == w.sideList;
}

void SearchSideList() {
  const int kind = SideListKind();
  if (kind < 0) return;
  // The search takes the window for the keys' dialog; the one before stays.
  services::ShellStateData& shell = services::ShellState();
  const platform::WindowHandle dialog = shell.activeDialog;
  ui::SelectListItemByKey(BlocksWindow().window, kSideListId, kind, false);
  shell.activeDialog = dialog;
}

// The kind must already be in the preference, because the totals computed at the end read it from
// there and not from the parameter.
void ShowSideElementList(int kind) {
  const platform::WindowHandle list = BlocksWindow().sideList;
  if (list == platform::kNoWindow || kind < 0) return;
  platform::ListReset(list);
  ui::FillElementList(list, kind, Layout(kind));
  SetSideListColumns(kind);
  CheckSideListItem(kind, true);
  ComputeSideListTotals();
}

// Choosing the kind already shown closes the list, and another kind replaces it. The old kind is
// read before its bits are cleared, so the later comparison can tell the two cases apart. A kind
// out of range only closes. The layout comes last, once the preference is settled.
void ToggleSideList(int kind) {
  BlocksWindowState& w = BlocksWindow();
  if (w.sideList != platform::kNoWindow) platform::ListReset(w.sideList);
  const int shown = SideListKind();
  if (shown >= 0) {
    CheckSideListItem(shown, false);
    services::pref::SetByte(pref::kSideList, static_cast<std::uint8_t>(services::pref::Byte(pref::kSideList) & ~kSideListBits));
    FreeSideListTotals();
  }
  if (kind != shown && kind >= 0 && kind <= model::kTeachers) {
    services::pref::SetByte(pref::kSideList, static_cast<std::uint8_t>((services::pref::Byte(pref::kSideList) & ~kSideListBits) | (kind + 1)));
    ShowSideElementList(kind);
  }
  RelayoutBlocksWindow();
}

// Rebuilds one row per element, indexed by element number and not by display position. During a
// drag it returns at once and the old rows stay. The occurrence index has to be built before the
// loop and freed after it; it limits the visits to the blocks listed for each element.
void ComputeSideListTotals() {
  BlocksWindowState& w = BlocksWindow();
  const int kind = SideListKind();
  if (kind < 0 || w.drag.active) return;
  const int count = model::ElementCountOfKind(kind);
  w.sideTotals.assign(static_cast<std::size_t>(std::max(count, 0)), {});
  if (model::BuildElementOccurrenceIndex(kind, kListKindBlocks) < 0) {
    // Without the index the zeroed rows would show as real counts, so they are dropped and the
    // list paints names only.
    FreeSideListTotals();
    return;
  }
  const bool weighted = kind == model::kTeachers && WeightingInUse();
  for (int element = 0; element < count; ++element) {
    model::ElementTotals totals;
    model::ElementTotalsByCategory categories;
    for (const std::uint16_t block : model::OccurrencesOf(element)) {
      model::VisitBlockSessions(kind, element, &totals, nullptr, block, weighted ? &categories : nullptr, nullptr);
    }
    auto& row = w.sideTotals[static_cast<std::size_t>(element)];
    std::copy(totals.values.begin(), totals.values.end(), row.begin());
    // The comparison reads slots 0 and 1 of the row, so it follows the copy. Without weighting the
    // categories were never filled, and the short circuit leaves them unread.
    row[kMismatchCounter] = weighted && WeightingDisagrees(row, categories) ? 1 : 0;
  }
  model::FreeElementOccurrenceIndex();
  if (w.sideList != platform::kNoWindow) platform::InvalidateWindow(w.sideList, false);
}

void ShowSideListItemTip(platform::Point at) {
  const int kind = SideListKind();
  const platform::WindowHandle list = BlocksWindow().sideList;
  if (kind < 0 || list == platform::kNoWindow || ui::IsHoverInfoVisible()) return;
  const int element = model::ElementAtOrderPosition(kind, platform::ListItemFromPoint(list, at));
  if (element < 0) return;
  // The tip reports use in blocks if there are any, else in units, else none.
  const int usage = model::BlockCount() > 0 ? kListKindBlocks : model::UnitCount() > 0 ? kListKindUnits : kNoUsage;
  ui::ShowTextTip(list, at, kElementTipChars, ui::InfoTipText(kind, element, usage));
}

void FreeSideListTotals() { BlocksWindow().sideTotals.clear(); }

void OnMeasureSideListItem(const platform::Message& m) {
  const int kind = SideListKind();
  if (m.measureItem == nullptr || m.measureItem->controlId != kSideListId || kind < 0) return;
  ui::MeasureListItem(*m.measureItem, Layout(kind), ExtraWidth(kind));
}

void OnDrawSideListItem(const platform::Message& m) {
  const int kind = SideListKind();
  const platform::DrawItemInfo* item = m.drawItem;
  if (item == nullptr || item->controlId != kSideListId || kind < 0 || item->item < 0 || item->canvas == nullptr) return;
  ui::DrawElementItem(*item, static_cast<unsigned>(kind) | ui::kRowNoRightMargin, ui::kColourBySelection, kViewSideList,
                      ui::ListRowWord(Layout(kind)), ExtraWidth(kind));
  const std::vector<std::array<std::int16_t, 8>>& totals = BlocksWindow().sideTotals;
  const int element = model::ElementAtOrderPosition(kind, item->item);
  // The test is on the row, not the element: the first row of the room and teacher lists shows no
  // counts. The size check in the next condition covers totals that were freed or not yet
  // computed.
  const bool noTotals = item->item == 0 && (kind == model::kRooms || kind == model::kTeachers);
  if (element >= 0 && element < static_cast<int>(totals.size()) && !noTotals) DrawTotals(*item, kind, element);
}

// A selection change or a double click first describes the element in the status field. A double
// click then opens the editor, while a change with Control held offers to add the element as a
// criterion.
void OnSideListNotify(const platform::Message& m) {
  const int kind = SideListKind();
  const platform::WindowHandle list = BlocksWindow().sideList;
  if (kind < 0 || list == platform::kNoWindow) return;
  if (m.notifyCode != platform::notify::kListSelChange && m.notifyCode != platform::notify::kListDoubleClick) return;
  const int position = platform::ListCurrent(list);
  if (position < 0) return;
  const int element = model::ElementAtOrderPosition(kind, position);
  DrawBlockStatusField(kElementField, ui::ElementDescription(kind, element));
  if (m.notifyCode == platform::notify::kListDoubleClick) {
    EditFromSideList(kind, element);
    return;
  }
  if (m.notifyCode != platform::notify::kListSelChange || !platform::IsKeyHeld(platform::key::kControl)) return;
  // Stored before the question, so the history gets the cursor even when the answer is a negative
  // mode and no criterion is added.
  model::StoreCursorInHistory(CursorBlock());
  const int mode = ui::AskBlockSelectionKind(BlocksWindow().window, kStrBlocksWord);
  if (mode >= kJoinFirst) AddBlockCriterion(mode, kind, element);
}

void StepSideListCellSize(int command) {
  const int kind = SideListKind();
  if (kind < 0) return;
  const int layout = Layout(kind);
  const int c = CharWidth();
  const int f = std::max(ui::ElementLists().textHeight, 1);
  int width = ui::ListColumnWidth(layout);
  const int word = ui::ListRowWord(layout);
  // The row word packs the height together with the names bit. The bit is taken off for the limits
  // below and put back when the layout is stored.
  int height = word & ~ui::kNamesBit;
  switch (command) {
    // Width moves one pixel at a time between 4.5 and 40 characters: with 8-pixel characters it
    // grows up to 320 and shrinks down to 36. Height stays between one and two text heights, such
    // as 16 to 32.
    case 1532: if (width < 40 * c) ++width; break;
    case 1533: if (2 * width > 9 * c) --width; break;
    case 1534: if (height < 2 * f) ++height; break;
    case 1535: if (height > f) --height; break;
    default: return;
  }
  ui::SetListLayout(layout, width, (word & ui::kNamesBit) | height);
  // Must follow the stored layout, which it reads back to size the column and the rows.
  SetSideListColumns(kind);
  platform::InvalidateWindow(BlocksWindow().sideList, true);
  model::Model().modifiedFlags |= kSelectionModified;
}

}  // namespace blocks
