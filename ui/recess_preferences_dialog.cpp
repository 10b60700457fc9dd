/*
 * Runs a modal dialog that edits the subjects' availability marks in a single period.
 * RunRecessPreferences stores the period and reserves list width, then the window procedure passes
 * creation, drawing and commands to the handlers. The day buttons hold the letters to write, and
 * ApplyDayMarks copies them into a subject's grid at once, so closing with either result keeps
 * what was applied. CountSubjectsWithFreeUnit then rebuilds the element marks, from which the
 * total and the row highlight come.
 */
#include "ui/recess_preferences_dialog.h"

#include <algorithm>
#include <array>
#include <string>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/control_fonts.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "ui/dialog_keys.h"
#include "ui/element_list.h"
#include "ui/hover_tip_texts.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"
#include "ui/owner_draw.h"

namespace ui {
namespace {

using platform::WindowHandle;

constexpr int kListId = 123;
constexpr int kRecessList = 200;
constexpr int kRecessPosition = 201;
constexpr int kTotal = 203;
constexpr int kRecessDescription = 205;
constexpr int kFirstDayButton = 310;
constexpr int kAllSubjects = 150;
constexpr int kRecessSort = 980;
constexpr int kRecessSearchButton = 999;
constexpr int kStrTotal = 904;
constexpr int kRecessHelpTopic = 31128;
// One past the real marks 0 to 3. A day button with any other text reads as this value, and
// ApplyDayMarks then leaves that day as it is.
constexpr int kNoMark = 4;
constexpr int kSubjects = model::kSubjects;
// Indexed by mark. Mark 0 needs a visible letter on a button, because a blank button means "leave
// the day alone"; in a row it is drawn as a blank.
constexpr char kButtonLetters[] = {'B', '?', '!', 'N'};
constexpr char kRowLetters[] = {' ', '?', '!', 'N'};

struct RecessDialog {
  int period = 0;
};
// Shared by the dialog and CountSubjectsWithFreeUnit; MarkOf reads the period from here, so it
// must be set before any mark is read.
RecessDialog& Recess() {
  static RecessDialog d;
  return d;
}

int Days() { return model::DayCount(); }
int MarkOf(int kind, int element, int day) {
  return model::GetGridMark(model::AvailabilityGrid(model::ElementRecordAt(kind, element)), day, Recess().period);
}

// One mark per day of the subject in the recess; true when some day has none.
bool SubjectRecessMarks(int subject, std::array<int, model::kMaxDays>& marks) {
  bool blank = false;
  for (int day = 0; day < Days(); ++day) {
    marks[day] = MarkOf(kSubjects, subject, day);
    blank = blank || marks[day] == 0;
  }
  return blank;
}

// Marks are combined with OR, so a day stays 0 only if every merged element has mark 0 there. The
// other values are not a maximum: 1 and 2 give 3.
void MergeRecessMarks(int kind, int element, std::array<std::uint8_t, model::kMaxDays>& days) {
  for (int day = 0; day < Days(); ++day) days[day] |= static_cast<std::uint8_t>(MarkOf(kind, element, day));
}

// List rows follow the sort order, not the element index, so a row must be translated before it is
// used to reach a record.
int SubjectAtRow(int row) { return model::ElementAtOrderPosition(kSubjects, row); }
WindowHandle RecessList(WindowHandle dialog) { return platform::DialogItem(dialog, kRecessList); }

// The count is more than a number for the label: it also rewrites the element marks, so this has
// to run after marks change.
void ShowCount(WindowHandle dialog) {
  platform::SetItemText(dialog, kTotal,
                        services::LoadResString(kStrTotal) + std::to_string(CountSubjectsWithFreeUnit(Recess().period)));
}

void ApplyDayMarks(WindowHandle dialog, int subject) {
  std::uint8_t* grid = model::AvailabilityGrid(model::ElementRecordAt(kSubjects, subject));
  for (int day = 0; day < Days(); ++day) {
    // With the buttons reading "N", blank, "B", day 0 gets mark 3, day 1 keeps its mark and day 2
    // is cleared to 0.
    const int mark = MarkOfLetter(platform::ItemText(dialog, kFirstDayButton + day));
    if (mark != kNoMark) model::SetGridMark(grid, day, Recess().period, mark);
  }
  platform::RedrawList(RecessList(dialog));
}

void ShowRecessRow(WindowHandle dialog) {
  const int row = platform::ListCaret(RecessList(dialog));
  if (row < 0) return;
  platform::SetItemText(dialog, kRecessPosition, std::to_string(row + 1));
  platform::SetItemText(dialog, kRecessDescription, ElementDescription(kSubjects, SubjectAtRow(row)));
}

std::string Caption(WindowHandle dialog) {
  const int p = Recess().period;
  const std::uint8_t* block = model::Parameters();
  char start[8] = {};
  char end[8] = {};
  model::FormatMinutesBlank(model::PeriodStartMinute(p), start);
  model::FormatMinutesBlank(model::PeriodEndMinute(p), end);
  // The period is numbered from 1 in the title: period 2 with label byte 'R' adds "3(R). " and
  // then the start and end times.
  std::string caption = platform::DialogCaption(dialog) + std::to_string(p + 1) + "(" +
                        static_cast<char>(block[model::kPeriodLabelOffset + p]) + ")." + " " + start + "-" + end;
  return platform::Utf8From1252(platform::Cp1252FromUtf8(caption));
}

std::intptr_t OnCreateRecess(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kRecessHelpTopic;
  platform::SetDialogCaption(dialog, Caption(dialog));
  FillElementListWide(RecessList(dialog), kSubjects, kListId, ElementLists().extraWidth[kSubjects]);
  platform::SetListCaret(RecessList(dialog), 0);
  // The day buttons have consecutive ids up to kMaxDays; those past the days in use are hidden.
  for (int day = Days(); day < model::kMaxDays; ++day) platform::ShowItem(dialog, kFirstDayButton + day, false);
  ShowCount(dialog);
  platform::SetControlFont(platform::DialogItem(dialog, kRecessDescription), services::ShellState().fonts.boldFont);
  return 1;
}

void DrawRecessRow(const platform::DrawItemInfo& item) {
  if (item.item < 0) return;
  const int subject = SubjectAtRow(item.item);
  std::array<int, model::kMaxDays> marks{};
  const bool blank = SubjectRecessMarks(subject, marks);
  // The blank test reads the grid now, while the element mark dates from the last count. A subject
  // whose last blank day has just been filled therefore loses its highlight even before a recount.
  const bool highlighted = blank && ElementMark(subject) != 0;
  DrawElementItem(item, kSubjects, highlighted ? 1 : 0, kViewDialogs, ListRowWord(kListId),
                  ElementLists().extraWidth[kSubjects]);
  platform::Canvas& canvas = *item.canvas;
  const int cell = canvas.TextExtent("N").width;
  // The day letters start right of the normal list column, in the extra width reserved by
  // RunRecessPreferences.
  int left = item.rect.left + ListColumnWidth(kListId);
  for (int day = 0; day < Days(); ++day, left += cell) {
    platform::Rect box{left, item.rect.top, left + cell, item.rect.bottom};
    // The mask keeps the index inside the four letters.
    canvas.DrawText(box, std::string(1, kRowLetters[marks[day] & 3]),
                    platform::kTextCentre | platform::kTextVCentre | platform::kTextSingleLine | platform::kTextNoPrefix);
  }
}

void CycleDayButton(WindowHandle dialog, int id) {
  const int mark = MarkOfLetter(platform::ItemText(dialog, id));
  // A blank button starts at "?" and then goes "!", "N", "B", "?" and so on; clicking never brings
  // it back to blank.
  const int next = mark == kNoMark ? 1 : (mark + 1) % 4;
  platform::SetItemText(dialog, id, std::string(1, kButtonLetters[next]));
}

void ApplyToCaretRow(WindowHandle dialog) {
  const int row = platform::ListCaret(RecessList(dialog));
  if (row < 0) return;
  ApplyDayMarks(dialog, SubjectAtRow(row));
  ShowCount(dialog);
}

void ResortRecess(WindowHandle dialog) {
  const auto& editSortKeys = Notifications().editSortKeys;
  // The subject is remembered before sorting because its row number may change; the caret is then
  // put on its new row. With no caret, row 0 stands in.
  const int subject = SubjectAtRow(std::max(platform::ListCaret(RecessList(dialog)), 0));
  if (editSortKeys && editSortKeys(dialog, kSubjects)) {
    platform::ListReset(RecessList(dialog));
    FillElementListWide(RecessList(dialog), kSubjects, kListId, ElementLists().extraWidth[kSubjects]);
    platform::SetListCaret(RecessList(dialog), model::OrderPositionOf(kSubjects, subject));
  }
  // Set again whether or not the order changed, so that the active dialog and help topic are this
  // dialog's once the sort key editor returns.
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kRecessHelpTopic;
}

std::intptr_t OnCommandRecess(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  if (id >= kFirstDayButton && id < kFirstDayButton + model::kMaxDays) {
    CycleDayButton(dialog, id);
    return 1;
  }
  switch (id) {
    case kRecessList:
      // Focus coming back while a message box is up does not refresh the row details.
      if (m.notifyCode == platform::notify::kListSelChange ||
          (m.notifyCode == platform::notify::kListSetFocus && !services::MessageBoxUp())) {
        ShowRecessRow(dialog);
      } else if (m.notifyCode == platform::notify::kListDoubleClick) {
        ShowRecessRow(dialog);
        ApplyToCaretRow(dialog);
      }
      break;
    case 1:
      // Command 1 depends on the focus: in the list it applies the buttons to the caret row and
      // keeps the dialog open, on button 1 it closes with 1, and elsewhere it does nothing.
      if (platform::FocusedWindow() == RecessList(dialog)) {
        ApplyToCaretRow(dialog);
      } else if (platform::FocusedWindow() == platform::DialogItem(dialog, 1)) {
        platform::EndDialog(dialog, 1);
      }
      break;
    case 2: platform::EndDialog(dialog, 0); break;
    case kAllSubjects:
      // Goes by element index, not by row, since the order does not matter when every subject is
      // changed; one recount at the end is enough.
      for (int s = 0; s < model::ElementCountOfKind(kSubjects); ++s) ApplyDayMarks(dialog, s);
      ShowCount(dialog);
      break;
    case kRecessSort: ResortRecess(dialog); break;
    case kRecessSearchButton:
    case kSearchKey: SelectListItemByKey(dialog, kRecessList, kSubjects, true); break;
    case kNotesKey:
      ToggleNotesEditor();
      break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default: HandleListLayoutCommand(dialog, id, kListId, false); break;
  }
  return 1;
}

std::intptr_t ElijaPrefRecDlgProc(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateRecess(m.window);
    case platform::Msg::MeasureItem:
      MeasureListItem(*m.measureItem, kListId, ElementLists().extraWidth[kSubjects]);
      return 1;
    case platform::Msg::DrawItem: DrawRecessRow(*m.drawItem); return 1;
    case platform::Msg::Command: return OnCommandRecess(m.window, m);
    default: return 0;
  }
}

}  // namespace

int MarkOfLetter(std::string_view text) {
  // Only the first character counts and case matters: "b" gives 4. The empty check must come first
  // because front() needs a character.
  if (text.empty()) return kNoMark;
  switch (text.front()) {
    case 'B': return 0;
    case '?': return 1;
    case '!': return 2;
    case 'N': return 3;
    default: return kNoMark;
  }
}

int CountSubjectsWithFreeUnit(int period) {
  // MarkOf takes its period from the shared state, so this call also changes the dialog's period.
  Recess().period = period;
  std::uint8_t* marks = model::ElementMarkArray();
  std::fill_n(marks, model::ElementCountOfKind(kSubjects), std::uint8_t{0});
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    std::array<std::uint8_t, model::kMaxDays> days{};
    model::ForEachUnitEntry(unit, [&days](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      MergeRecessMarks(model::kSubjects, e.subject, days);
      MergeRecessMarks(model::kRooms, e.room, days);
      model::ForEachGroupOfEntry(entry, [&days](model::ConstWords, int group) {
        MergeRecessMarks(model::kGroups, group, days);
      });
    });
    // Skips a unit with no zero among the days in use. With five days, merged marks 1,3,2,1,3 skip
    // it, while 1,0,2,1,3 leave day 1 free and its subjects get marked.
    if (std::find(days.begin(), days.begin() + Days(), 0) == days.begin() + Days()) continue;
    model::ForEachUnitEntry(unit, [marks](model::ConstWords, const model::UnpackedUnitEntry& e) {
      // Sets 1 rather than adding, so a subject with several free units is counted once. The range
      // check keeps the write inside the mark array.
      if (e.subject >= 0 && e.subject < model::kElementMarkArraySize) marks[e.subject] = 1;
    });
  }
  return static_cast<int>(std::count(marks, marks + model::ElementCountOfKind(kSubjects), std::uint8_t{1}));
}

int RunRecessPreferences(WindowHandle owner, int period) {
  const DialogListContext previous = ElementLists().context;
  ElementLists().context = {kListId, kRecessList, kSubjects};
  Recess().period = period;
  // Must be set before the dialog opens, since filling, measuring and drawing the list all use it.
  // Five days reserve seven character widths; it goes back to 0 afterwards so other subject lists
  // are not widened.
  ElementLists().extraWidth[kSubjects] = (Days() + 2) * ElementLists().charWidth;
  const int result = services::RunDialogInModalLevel("ElijaPrefRec", owner, ElijaPrefRecDlgProc);
  ElementLists().extraWidth[kSubjects] = 0;
  ElementLists().context = previous;
  // A dialog that could not be opened counts as a stop.
  return result == platform::kDialogFailed ? 0 : result;
}

}  // namespace ui
