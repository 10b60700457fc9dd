// The block view ProgBloVerEdi under the class-teacher grid: the block of
// the cursor's class as a row of items (the block number, its common days
// with their code, then each entry's subject, teacher, room and groups) over
// two lines, the item of the cursor's class in the cursor colours and
// scrolled into view.
#include <algorithm>
#include <string>

#include "blocks/class_teacher_window.h"
#include "blocks/common_days_dialog.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/shell_state.h"
#include "ui/colour_schemes.h"
#include "ui/element_row_texts.h"

namespace blocks {
namespace {

using platform::Canvas;
using platform::Message;
using platform::Msg;

// The item flags centre the text on a single line and draw an ampersand as it stands.
constexpr unsigned kItemText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kItemChars = 6;
constexpr int kFirstItemChars = 2;
constexpr int kBlockBits = 0x7FFF;


// Gives 0 for a class of no block or a number past the block count; CellsOfBlock turns that 0 into
// an empty row, so the view is just cleared.
int ViewedBlock() {
  const int block = ClassTeacherWindow().classWord & kBlockBits;
  return block >= 1 && block <= model::BlockCount() ? block : 0;
}

// The cursor colours, or the element's own colours of the view type (none:
// the window colours).
void SetBlockViewItemColours(Canvas& dc, bool cursor, int kind, int element, int viewType) {
  // The kind and element tests come before the count and order lookups, so the -1 of header and
  // empty cells does not reach them. A negative result from SetElementColours falls through to the
  // system colours below.
  if (!cursor && viewType >= 0 && kind >= 0 && element >= 0 && element < model::ElementCountOfKind(kind) &&
      ui::SetElementColours(dc, kind, model::OrderPositionOf(kind, element), viewType) >= 0) {
    return;
  }
  dc.SetTextColour(platform::SystemColour(cursor ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(cursor ? platform::SysColour::Highlight : platform::SysColour::Window));
}

void DrawBlockViewItem(Canvas& dc, int x, int y, const std::string& cp1252, int chars = kItemChars) {
  const int cw = ClassCharWidth();
  // Half a character is left unpainted at the right as a gap between cells: with a character width
  // of 8, a six-character cell is 44 pixels wide, not 48.
  platform::Rect r{x, y, x + chars * cw - cw / 2, y + ClassLineHeight()};
  // The fill uses the canvas's current back colour, so SetBlockViewItemColours has to run before
  // this.
  dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
  dc.DrawText(r, platform::Utf8From1252(cp1252), kItemText);
}

std::string Abbreviation(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  // Five characters leave one of the six in a cell free. The text is still in code page 1252, one
  // byte per character, so the cut cannot split a letter.
  return ui::ElementRowTexts(kind, element, false).first.substr(0, 5);
}

}  // namespace

// Builds three parallel vectors, so texts, kinds and elements must grow together. Cells 0 and 1
// are the block number and its common days; entries start at cell 2.
BlockCells CellsOfBlock(int block, int subject, int teacher, int highlightKind) {
  BlockCells cells;
  if (block < 1 || block > model::BlockCount()) return cells;
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  cells.texts.push_back(std::to_string(block));
  cells.texts.push_back(std::to_string(model::BlockCommonDays(header)) + " " + BlockCommonDaysCode(header));
  cells.kinds = {-1, -1};
  cells.elements = {-1, -1};
  model::UnpackedUnitEntry e{};
  // A teacher or room that is not there still takes a cell, with empty text and element -1, so
  // subject, teacher and room keep fixed places at the start of an entry.
  const auto add = [&](int kind, int element, bool shown) {
    cells.texts.push_back(shown ? Abbreviation(kind, element) : std::string());
    cells.kinds.push_back(kind);
    cells.elements.push_back(shown ? element : -1);
  };
  for (model::ConstWords entry = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::UnpackUnitEntry(entry, &e);
       entry = model::NextEntry(entry)) {
    // The first matching entry wins; later entries with the same subject and teacher are not
    // highlighted.
    if (cells.cursorItem < 0 && e.subject == subject && e.teacher == teacher) {
      // Taken before the entry's cells are added, so the size is the index its subject will get:
      // in the first entry 2 for the subject, 3 for the teacher.
      cells.cursorItem = static_cast<int>(cells.texts.size()) + (highlightKind == model::kSubjects ? 0 : 1);
    }
    add(model::kSubjects, e.subject, true);
    add(model::kTeachers, e.teacher, e.teacher != 0);
    add(model::kRooms, e.room, e.room != 0);
    for (model::ConstWords group = model::EntryGroups(entry); model::WordAt(group, 0) != model::kEndWord;
         group += model::kWordBytes) {
      add(model::kGroups, model::WordAt(group, 0), true);
    }
  }
  return cells;
}

// Two character columns are kept free at both ends for the marks. With a character width of 8 and
// a width of 512, (512 - 32) / 48 gives 10 cells a line, 20 in all; a very narrow view still gets
// one per line.
int BlockCellsPerView(int width) { return 2 * std::max(1, (width - kFirstItemChars * 2 * ClassCharWidth()) / (kItemChars * ClassCharWidth())); }

// Gives up one whole cell per line instead: the same 512 pixels give 10 - 1 = 9 a line, 18 in all.
int WindowBlockCellsPerView(int windowWidth) { return 2 * std::max(1, windowWidth / (kItemChars * ClassCharWidth()) - 1); }

void DrawBlockCells(Canvas& dc, const platform::Rect& client, const BlockCells& cells, int first, int perView, bool marked,
                    int colourViewType) {
  dc.SelectFont(services::ShellState().fonts.listFont);
  dc.SetBackColour(platform::SystemColour(platform::SysColour::Window));
  dc.FillRect(client, platform::SolidBrush(dc.BackColour()));
  // The background is already filled here, so an empty block wipes what was drawn before.
  if (cells.texts.empty()) return;
  const int cw = ClassCharWidth();
  const int lh = ClassLineHeight();
  const int perLine = std::max(perView / 2, 1);
  std::string marks = marked ? "F" : "";
  // The byte is the code page 1252 left guillemet, shown when items lie before the first one
  // drawn.
  if (first > 0) marks += "\xAB";
  SetBlockViewItemColours(dc, false, -1, -1, -1);
  DrawBlockViewItem(dc, client.left, client.top + 1, marks, kFirstItemChars);
  const int shown = std::min(static_cast<int>(cells.texts.size()) - first, perView);
  for (int i = 0; i < shown; ++i) {
    const int item = first + i;
    // The first half of the view goes on the upper line, the rest below: with 10 per line, the
    // item at i = 13 falls in column 3 of the second line.
    const int x = client.left + kFirstItemChars * cw + (i % perLine) * kItemChars * cw;
    const int y = client.top + 1 + (i / perLine) * (lh + 2);
    const auto at = static_cast<std::size_t>(item);
    SetBlockViewItemColours(dc, item == cells.cursorItem, cells.kinds[at], cells.elements[at], colourViewType);
    DrawBlockViewItem(dc, x, y, cells.texts[at]);
  }
  // Items remain past the view, so the right guillemet goes at the end of the second line.
  if (first + shown < static_cast<int>(cells.texts.size())) {
    SetBlockViewItemColours(dc, false, -1, -1, -1);
    DrawBlockViewItem(dc, client.left + kFirstItemChars * cw + perLine * kItemChars * cw, client.top + 1 + lh + 2, "\xBB",
                      kFirstItemChars);
  }
}

namespace {

// The cells of the window's cursor class: its block, the cell element of
// the first entry with the cursor's subject and teacher highlighted.
BlockCells ItemsOfBlock(int block) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  return CellsOfBlock(block, w.current[model::kSubjects], w.current[model::kTeachers], CellKind(w.mode));
}

// The largest first item that still fills the view: 25 items with 20 per view give 5, and a block
// that fits whole gives 0.
int ScrollRange(int itemCount) { return std::max(itemCount - ClassTeacherWindow().blockItemsPerView, 0); }

void SetViewBar(int itemCount) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  if (w.blockView == platform::kNoWindow) return;
  platform::ScrollBarState bar;
  bar.minimum = 0;
  bar.maximum = ScrollRange(itemCount);
  bar.position = w.blockScroll;
  platform::SetScrollBar(w.blockView, platform::ScrollBarKind::Vertical, bar);
}

void OnPaintBlockView(const Message& m) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  platform::PaintInfo info;
  {
    // The inner scope ends the canvas's life before EndPaint is called.
    Canvas dc = platform::BeginPaint(m.window, info);
    DrawBlockCells(dc, platform::ClientRect(m.window), ItemsOfBlock(ViewedBlock()), w.blockScroll, w.blockItemsPerView,
                   (w.classWord & model::kMarkedClass) != 0);
  }
  platform::EndPaint(m.window, info);
}

void OnScrollBlockView(const Message& m) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const int count = static_cast<int>(BlockViewItems().size());
  const int position = ui::ScrolledListPosition(w.blockScroll, w.blockItemsPerView, ScrollRange(count), m.scrollCode, m.scrollPosition);
  // Passed on as a difference, so that clamping, scroll bar, repainting and menu stay in
  // ScrollBlockView.
  ScrollBlockView(position - w.blockScroll);
}

}  // namespace

std::vector<std::string> BlockViewItems() { return ItemsOfBlock(ViewedBlock()).texts; }

void ShowCursorItemInBlockView() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  const BlockCells items = ItemsOfBlock(ViewedBlock());
  const int count = static_cast<int>(items.texts.size());
  // Scrolls just far enough to show the item: with 20 per view and no scroll, item 23 moves the
  // first item to 4.
  if (items.cursorItem >= 0 && items.cursorItem < w.blockScroll) w.blockScroll = items.cursorItem;
  if (items.cursorItem >= w.blockScroll + w.blockItemsPerView) w.blockScroll = items.cursorItem - w.blockItemsPerView + 1;
  // Needed even without a cursor item, as the new block may have fewer items than the one scrolled
  // before.
  w.blockScroll = std::clamp(w.blockScroll, 0, ScrollRange(count));
  SetViewBar(count);
  if (w.blockView != platform::kNoWindow) platform::InvalidateWindow(w.blockView);
}

void ScrollBlockView(int delta) {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  const int count = static_cast<int>(BlockViewItems().size());
  w.blockScroll = std::clamp(w.blockScroll + delta, 0, ScrollRange(count));
  SetViewBar(count);
  if (w.blockView != platform::kNoWindow) platform::InvalidateWindow(w.blockView);
  // The menu greys its two block scroll items by the new position, so this comes after the clamp.
  UpdateClassTeacherMenu();
}

std::intptr_t ProgBloVerEdiWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintBlockView(m); return 0;
    case Msg::VScroll: OnScrollBlockView(m); return 0;
    // A click hands the focus back to the grid, so the keyboard goes on working there.
    case Msg::LeftButtonDown: platform::GiveFocus(ClassTeacherWindow().grid); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
