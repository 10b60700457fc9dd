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
#include "ui/element_row_texts.h"

namespace blocks {
namespace {

using platform::Canvas;
using platform::Message;
using platform::Msg;

constexpr unsigned kItemText = platform::kTextLeft | platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
constexpr int kItemChars = 6;
constexpr int kFirstItemChars = 2;
constexpr int kBlockBits = 0x7FFF;


int ViewedBlock() {
  const int block = ClassTeacherWindow().classWord & kBlockBits;
  return block >= 1 && block <= model::BlockCount() ? block : 0;
}

std::string Abbreviation(int kind, int element) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  return ui::ElementRowTexts(kind, element, false).first.substr(0, 5);
}

struct BlockItems {
  std::vector<std::string> texts;  // code page 1252
  int cursorItem = -1;
};

// The items of the block; the cursor's item is the cell element's of the
// first entry whose subject and teacher are the cursor's.
BlockItems ItemsOfBlock(int block) {
  BlockItems items;
  if (block == 0) return items;
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const int header = model::WordAt(model::BlockRecordAt(block), 0);
  items.texts.push_back(std::to_string(block));
  items.texts.push_back(std::to_string(model::BlockCommonDays(header)) + " " + CommonDaysCodeText(header));
  const int subject = w.current[model::kSubjects];
  const int teacher = w.current[model::kTeachers];
  model::UnpackedUnitEntry e{};
  for (model::ConstWords entry = model::EntriesOfUnitOrBlock(block, model::kBlockTable); model::UnpackUnitEntry(entry, &e);
       entry = model::NextEntry(entry)) {
    const bool cursorEntry = items.cursorItem < 0 && e.subject == subject && e.teacher == teacher;
    if (cursorEntry) {
      items.cursorItem = static_cast<int>(items.texts.size()) + (CellKind(w.mode) == model::kSubjects ? 0 : 1);
    }
    items.texts.push_back(Abbreviation(model::kSubjects, e.subject));
    items.texts.push_back(e.teacher == 0 ? std::string() : Abbreviation(model::kTeachers, e.teacher));
    items.texts.push_back(e.room == 0 ? std::string() : Abbreviation(model::kRooms, e.room));
    for (model::ConstWords group = model::EntryGroups(entry); model::WordAt(group, 0) != model::kEndWord;
         group += model::kWordBytes) {
      items.texts.push_back(Abbreviation(model::kGroups, model::WordAt(group, 0)));
    }
  }
  return items;
}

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

void DrawBlockViewItem(Canvas& dc, int x, int y, const std::string& cp1252, bool cursor, int chars = kItemChars) {
  const int cw = ClassCharWidth();
  dc.SetTextColour(platform::SystemColour(cursor ? platform::SysColour::HighlightText : platform::SysColour::WindowText));
  dc.SetBackColour(platform::SystemColour(cursor ? platform::SysColour::Highlight : platform::SysColour::Window));
  platform::Rect r{x, y, x + chars * cw - cw / 2, y + ClassLineHeight()};
  dc.FillRect(r, platform::SolidBrush(dc.BackColour()));
  dc.DrawText(r, platform::Utf8From1252(cp1252), kItemText);
}

void OnPaintBlockView(const Message& m) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  platform::PaintInfo info;
  {
    Canvas dc = platform::BeginPaint(m.window, info);
    dc.SelectFont(services::ShellState().fonts.listFont);
    const platform::Rect client = platform::ClientRect(m.window);
    dc.SetBackColour(platform::SystemColour(platform::SysColour::Window));
    dc.FillRect(client, platform::SolidBrush(dc.BackColour()));
    const BlockItems items = ItemsOfBlock(ViewedBlock());
    const int cw = ClassCharWidth();
    const int lh = ClassLineHeight();
    if (!items.texts.empty()) {
      std::string marks = (w.classWord & model::kMarkedClass) != 0 ? "F" : "";
      if (w.blockScroll > 0) marks += "\xAB";
      DrawBlockViewItem(dc, 0, 1, marks, false, kFirstItemChars);
      const int perLine = std::max(w.blockItemsPerView / 2, 1);
      const int shown = std::min(static_cast<int>(items.texts.size()) - w.blockScroll, w.blockItemsPerView);
      for (int i = 0; i < shown; ++i) {
        const int item = w.blockScroll + i;
        const int x = kFirstItemChars * cw + (i % perLine) * kItemChars * cw;
        const int y = 1 + (i / perLine) * lh;
        DrawBlockViewItem(dc, x, y, items.texts[static_cast<std::size_t>(item)], item == items.cursorItem);
      }
      if (w.blockScroll + shown < static_cast<int>(items.texts.size())) {
        DrawBlockViewItem(dc, kFirstItemChars * cw + perLine * kItemChars * cw, 1 + lh, "\xBB", false, kFirstItemChars);
      }
    }
  }
  platform::EndPaint(m.window, info);
}

void OnScrollBlockView(const Message& m) {
  const ClassTeacherWindowState& w = ClassTeacherWindow();
  const int count = static_cast<int>(BlockViewItems().size());
  const int position = ui::ScrolledListPosition(w.blockScroll, w.blockItemsPerView, ScrollRange(count), m.scrollCode, m.scrollPosition);
  ScrollBlockView(position - w.blockScroll);
}

}  // namespace

std::vector<std::string> BlockViewItems() { return ItemsOfBlock(ViewedBlock()).texts; }

void ShowCursorItemInBlockView() {
  ClassTeacherWindowState& w = ClassTeacherWindow();
  const BlockItems items = ItemsOfBlock(ViewedBlock());
  const int count = static_cast<int>(items.texts.size());
  if (items.cursorItem >= 0 && items.cursorItem < w.blockScroll) w.blockScroll = items.cursorItem;
  if (items.cursorItem >= w.blockScroll + w.blockItemsPerView) w.blockScroll = items.cursorItem - w.blockItemsPerView + 1;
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
  UpdateClassTeacherMenu();
}

std::intptr_t ProgBloVerEdiWndProc(const Message& m) {
  switch (m.id) {
    case Msg::Paint: OnPaintBlockView(m); return 0;
    case Msg::VScroll: OnScrollBlockView(m); return 0;
    case Msg::LeftButtonDown: platform::GiveFocus(ClassTeacherWindow().grid); return 0;
    default: return platform::DefaultProcedure(m);
  }
}

}  // namespace blocks
