/*
 * Runs two modal dialogs about recess guards: one lists the guard units by rating and can reorder
 * the teachers from that list, the other compares the counts of each rating class before and
 * after. Each run function puts its caller's data where the dialog procedure can reach it, runs
 * the dialog and then drops it again. In the first dialog, creation builds the vector of units,
 * and drawing, the detail texts and the reordering all look units up there by row. Neither the
 * ratings nor the counts are copied, so they must outlive the call.
 */
#include "setup/recess_guard_dialogs.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "services/dialog_centring.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/colour_schemes.h"
#include "ui/element_list.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

using platform::WindowHandle;

constexpr int kGuardList = 200;
constexpr int kGuardRowNumber = 201;
constexpr int kTotalValue = 202;
constexpr int kTeacherText = 123;
constexpr int kRatingText = 124;
constexpr int kOrderTeachers = 110;
constexpr int kFirstBefore = 100;
constexpr int kFirstAfter = 200;
constexpr int kFirstLabel = 300;
constexpr int kValueOffset = 16;
constexpr int kStrTotalValue = 191;  // "TV:"
constexpr int kStrFirstClass = 6500;
constexpr int kColumnCharacters = 19;
constexpr int kHandOrderByte = 76;
constexpr std::uint8_t kHandOrderBit = 0x80;

// The ratings are indexed by unit number: the low four bits hold the rating class, counted from 0,
// and kRecessGuardBit tells whether the unit is a recess guard.
struct GuardList {
  std::span<const std::uint8_t> ratings;
  std::vector<int> units;  // in the order of the rows
};
GuardList& Guards() {
  static GuardList list;
  return list;
}

// Takes the first entry whose teacher is not negative: entries with -1, 7 and 4 give 7. A unit
// without such an entry gives teacher 0, so the result can be used as an index.
int FirstTeacher(int unit) {
  int teacher = -1;
  model::ForEachUnitEntry(unit, [&](model::ConstWords, const model::UnpackedUnitEntry& e) {
    if (teacher < 0) teacher = e.teacher;
  });
  return std::max(teacher, 0);
}

int RatingClass(int unit) { return Guards().ratings[static_cast<std::size_t>(unit)] & 0x0F; }

// The abbreviation is cut by its fixed length, not at a terminator, and stays in the model's
// encoding; the caller converts it.
std::string TeacherAbbreviation(int teacher) {
  const std::uint8_t* r = model::ElementRecordAt(model::kTeachers, teacher);
  return std::string(reinterpret_cast<const char*>(model::Abbreviation(r)), model::kAbbreviationLength);
}

// "P", number, code or level, ": " and name, as text.
std::string TeacherLine(int teacher) {
  std::array<char, 200> text{};
  model::DescribeElementLine(teacher, model::kTeachers, text.data());
  return platform::Utf8From1252(text.data());
}

void ShowRow(WindowHandle dialog, int row) {
  // A row outside the list leaves the texts as they were.
  if (row < 0 || row >= static_cast<int>(Guards().units.size())) return;
  const int unit = Guards().units[static_cast<std::size_t>(row)];
  const int rating = RatingClass(unit);
  platform::SetItemInt(dialog, kGuardRowNumber, row + 1);
  platform::SetItemText(dialog, kTeacherText, TeacherLine(FirstTeacher(unit)));
  // Classes count from 0 but are shown from 1: class 2 appears as "3 : " followed by string 6502.
  platform::SetItemText(dialog, kRatingText,
                        std::to_string(rating + 1) + " : " + services::LoadResString(kStrFirstClass + rating));
}

std::intptr_t OnGuardsCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  const WindowHandle list = platform::DialogItem(dialog, kGuardList);
  platform::SetListColumnWidth(list, kColumnCharacters * ui::ElementLists().charWidth);
  GuardList& g = Guards();
  g.units.clear();
  int total = 0;
  // One pass over the units for each class sorts the rows by class and, within a class, by unit
  // number. Index 0 is passed over, as units start at 1.
  for (int rating = 0; rating < kRatingClasses; ++rating) {
    for (int unit = 1; unit < static_cast<int>(g.ratings.size()); ++unit) {
      if ((g.ratings[static_cast<std::size_t>(unit)] & kRecessGuardBit) == 0 || RatingClass(unit) != rating) continue;
      // Stored before the list item is added, so that the vector already covers the new row if the
      // list asks for it to be drawn.
      g.units.push_back(unit);
      // Each guard adds its shown rating: classes 0, 0 and 2 give 1 + 1 + 3 = 5.
      total += rating + 1;
      // The first letter is cut before the conversion, while a character is still one byte; in
      // UTF-8 an accented letter takes two and would be split.
      platform::ListAddItem(list, platform::Utf8From1252(TeacherAbbreviation(FirstTeacher(unit)).substr(0, 1)) + std::to_string(unit));
    }
  }
  platform::SetItemText(dialog, kTotalValue, services::LoadResString(kStrTotalValue) + std::to_string(total));
  if (!g.units.empty()) {
    platform::SetListCurrent(list, 0);
    ShowRow(dialog, 0);
  }
  return 0;
}

// The teachers of the guards first, from the last row up, each once; then
// every other teacher in its previous order. Teacher 0 stays first.
void OrderTeachers() {
  const int count = model::ElementCountOfKind(model::kTeachers);
  std::vector<int> order = {0};
  std::vector<bool> placed(static_cast<std::size_t>(count), false);
  placed[0] = true;
  const std::vector<int>& units = Guards().units;
  // Going up from the last row puts the teachers of the highest classes first. With six teachers
  // and rows whose teachers are 2, 4 and 2, the order becomes 0, 2, 4 and then 1, 3, 5 if those
  // followed in that sequence before.
  for (auto it = units.rbegin(); it != units.rend(); ++it) {
    const int teacher = FirstTeacher(*it);
    if (teacher < count && !placed[static_cast<std::size_t>(teacher)]) {
      placed[static_cast<std::size_t>(teacher)] = true;
      order.push_back(teacher);
    }
  }
  // The previous order is read in full before the slots are overwritten further down.
  std::vector<int> previous;
  for (int position = 0; position < count; ++position) previous.push_back(model::ElementAtOrderPosition(model::kTeachers, position));
  for (int teacher : previous) {
    if (teacher >= 0 && teacher < count && !placed[static_cast<std::size_t>(teacher)]) {
      placed[static_cast<std::size_t>(teacher)] = true;
      order.push_back(teacher);
    }
  }
  // Holds as long as the previous order names every teacher, since the flags in placed let each
  // one in only once.
  assert(static_cast<int>(order.size()) == count);
  int changed = 0;
  for (int position = 0; position < static_cast<int>(order.size()); ++position) {
    changed |= model::SetOrderSlotAt(model::kTeachers, position, order[static_cast<std::size_t>(position)]);
  }
  if (changed != 0) model::MarkDataModified();
  // Set even when no slot changed; the other bits of the byte are kept.
  model::Model().header[kHandOrderByte + model::kTeachers] |= kHandOrderBit;
}

// The teacher's abbreviation and level, five characters each, in the
// teacher's colours; the unit number; the rating near the column's end.
void DrawGuardRow(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= static_cast<int>(Guards().units.size()) || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const int unit = Guards().units[static_cast<std::size_t>(item.item)];
  const int teacher = FirstTeacher(unit);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  services::SetSystemColours(canvas, selected ? 1 : 0);
  // The colours are looked up by the teacher's position in the order, not by the teacher's index.
  // They replace the system colours just set, and must be in place before the fill, which uses the
  // canvas's back colour.
  if (!selected) ui::SetElementColours(canvas, model::kTeachers, model::OrderPositionOf(model::kTeachers, teacher), ui::kViewDialogs);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int w = ui::ElementLists().charWidth;
  const unsigned flags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  char code[13] = {};
  model::FormatCodeLevel(model::kTeachers, teacher, code);
  platform::Rect rect = item.rect;
  for (int half = 0; half < 2; ++half) {
    // Each half is five and a half characters wide, which leaves a small gap after its five
    // characters. With a character width of 8 the halves end at 44 and 88, the unit number at 120
    // and the rating at 144, in a column of 152.
    rect.right = rect.left + 11 * w / 2;
    canvas.DrawText(rect, platform::Utf8From1252(std::string(code + 5 * half, 5)), flags);
    rect.left = rect.right;
  }
  rect.right = rect.left + 4 * w;
  ui::DrawNumberRight(canvas, rect, static_cast<std::uint32_t>(unit));
  // The rating ends a character before the column does (19 characters), so
  // that it shows apart from the next column rather than under it.
  rect.left = rect.right;
  rect.right = item.rect.left + (kColumnCharacters - 1) * w;
  ui::DrawNumberRight(canvas, rect, static_cast<std::uint32_t>(RatingClass(unit) + 1));
  // The selection or teacher colours are taken off the canvas again before the focus rectangle is
  // drawn.
  services::SetSystemColours(canvas, 0);
  if ((item.state & platform::itemstate::kFocus) != 0) canvas.DrawFocusRect(item.rect);
}

std::intptr_t GuardsProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnGuardsCreate(m.window);
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kGuardList) DrawGuardRow(*m.drawItem);
      return 1;
    case platform::Msg::Command:
      switch (m.commandId) {
        case kGuardList: {
          // Gaining the focus also refreshes the texts, except while a message box is up.
          const bool shows = m.notifyCode == platform::notify::kListSelChange ||
                             m.notifyCode == platform::notify::kListDoubleClick ||
                             (m.notifyCode == platform::notify::kListSetFocus && !services::ShellState().messageBoxUp);
          if (shows) ShowRow(m.window, platform::ListCurrent(platform::DialogItem(m.window, kGuardList)));
          break;
        }
        case kOrderTeachers:
          // The order is taken from the rows, so it must be set while the dialog still runs; the
          // list is emptied once it ends.
          OrderTeachers();
          platform::EndDialog(m.window, 1);
          break;
        case 1: platform::EndDialog(m.window, 0); break;
        case 2: platform::EndDialog(m.window, -1); break;
        default: break;
      }
      return 1;
    default: return 0;
  }
}

// Points to the caller's counts, and only while the classes dialog runs; its creation reads them
// without a null check.
const RatingClassCounts* shownCounts = nullptr;

std::intptr_t OnClassesCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  for (int rating = 0; rating < kRatingClasses; ++rating) {
    platform::SetItemText(dialog, kFirstLabel + rating,
                          std::to_string(rating + 1) + ") " + services::LoadResString(kStrFirstClass + rating));
  }
  for (int row = 0; row < 2; ++row) {
    const int first = row == 0 ? kFirstBefore : kFirstAfter;
    int value = 0;
    for (int rating = 0; rating < kRatingClasses; ++rating) {
      const int count = (*shownCounts)[static_cast<std::size_t>(row)][static_cast<std::size_t>(rating)];
      platform::SetItemInt(dialog, first + rating, count);
      // The value weights each count by its shown rating: counts of 4, 0 and 2 in the first three
      // classes give 4 + 0 + 6 = 10. It goes to static 116 for the row before and 216 for the row
      // after.
      value += count * (rating + 1);
    }
    platform::SetItemInt(dialog, first + kValueOffset, value);
  }
  return 0;
}

std::intptr_t ClassesProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnClassesCreate(m.window);
    case platform::Msg::Command:
      if (m.commandId == 1 || m.commandId == 2) platform::EndDialog(m.window, 0);
      return 1;
    default: return 0;
  }
}

}  // namespace

int RunRecessGuardsDialog(std::span<const std::uint8_t> ratings) {
  Guards() = GuardList{ratings, {}};
  const int result = services::RunDialogInModalLevel("GuardiasRecreo", services::ShellState().mainWindow, GuardsProcedure);
  Guards() = GuardList{};
  // Gives 1 after a reordering, 0 when closed with command 1 and -1 with command 2; a dialog that
  // could not be run also gives -1, so the caller cannot tell those two apart.
  return result == platform::kDialogFailed ? -1 : result;
}

int RunRecessGuardClassesDialog(const RatingClassCounts& counts) {
  shownCounts = &counts;
  services::RunDialogInModalLevel("GuarRecreo", services::ShellState().mainWindow, ClassesProcedure);
  shownCounts = nullptr;
  return 0;
}

}  // namespace setup
