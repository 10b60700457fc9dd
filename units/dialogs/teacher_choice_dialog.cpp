/*
 * Lets the user choose a teacher for one entry of a unit, or trade that entry's teacher with the
 * teacher of another class. ChooseTeacherForEntry fills a record, marks the teachers on offer and
 * runs the dialog; the window procedure passes messages to handlers that reach the record through
 * D(). Selecting a teacher rebuilds the class list, and selecting a class decides whether the
 * exchange button works. Teacher rows are order positions, so a row is translated to an element
 * number before use. The outcome travels through EndDialog as a teacher number or a negative code,
 * and the entry point marks the data changed after an exchange.
 */
#include "units/dialogs/teacher_choice_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "print/subject_weighted_hours.h"
#include "services/dialog_centring.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/numbers.h"
#include "services/shell_state.h"
#include "services/system_colours.h"
#include "ui/choice_rows.h"
#include "ui/colour_schemes.h"
#include "ui/current_unit_line.h"
#include "ui/element_list.h"
#include "ui/element_row_texts.h"
#include "ui/notes_editor.h"
#include "ui/owner_draw.h"
#include "units/links/unit_element_choice.h"

namespace units {
namespace {

using platform::WindowHandle;

constexpr const char* kTeacherChoiceTemplate = "ElijaProfUn";
constexpr int kTeacherList = 200;
constexpr int kClassList = 210;
constexpr int kTeacherPosition = 100;
constexpr int kDescription = 103;
constexpr int kTotalLabel = 104;
constexpr int kTeacherCode = 110;
constexpr int kClassCounts = 111;
constexpr int kSearchButton = 999;
constexpr int kExchangeButton = 998;
constexpr int kAccept = 1;
constexpr int kCancel = 2;
constexpr int kSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kNotesKey = services::KeyCommand(platform::key::kF12);
constexpr int kTeacherListLayout = 121;
constexpr int kTeacherCountColumn = 4;       // characters
constexpr int kClassTextColumn = 5;   // characters of each text of a class row
constexpr int kCodeCut = 11;
constexpr int kTeacherChoiceHelp = 31112;
constexpr int kActionExchangeTeachers = 122;
constexpr int kStrFormat = 603;         // "Fto:"
constexpr int kStrTeacher = 668;        // "Prof:"
constexpr int kStrGroup = 669;          // "Grup:"
constexpr int kStrSwapCount = 591;      // "TH:"
constexpr int kStrClassCounts = 592;    // "TU:"
constexpr int kStrWeightedCounts = 191;  // "TV:"
constexpr int kStrExchangeFormats = 4205;
constexpr int kStrTutorshipSubject = 4206;
constexpr int kStrUnitsUnplaced = 4207;
constexpr const char* kNoTeacherCode = "S.PR.";

// A class of the teacher under the cursor: the first entry of a unit with
// that teacher.
struct TeacherClass {
  int subject = 0;
  int unit = 0;
  // Counted from the start of the whole entry stream, not of the unit, because ShowClass hands it
  // to SelectUnitAtStreamOffset.
  int streamOffset = 0;
  int firstGroup = -1;
};

// The record is set before the dialog runs and only read while it is open. The classes are rebuilt
// for each teacher shown, in the order of the rows of the class list, so a row number indexes them
// directly.
struct TeacherChoiceDialog {
  TeacherChoiceRecord record;
  std::vector<TeacherClass> classes;
};

// One instance serves every call, as the window procedure receives nothing but the message. A
// second run inside the first would overwrite its record.
TeacherChoiceDialog& D() {
  static TeacherChoiceDialog dialog;
  return dialog;
}

// A character width of 8 makes the column 32 wide. A width of 0 counts as 1, so the column keeps
// some width.
int CountWidth() { return kTeacherCountColumn * std::max(ui::ElementLists().charWidth, 1); }
// The bounds are tested before the mark array is read, so the -1 of SelectedTeacher simply counts
// as not offered.
bool Offered(int teacher) { return teacher >= 0 && teacher < model::kElementMarkArraySize && model::ElementMarkArray()[teacher] != 0; }

int SelectedTeacherRow(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kTeacherList)); }
// Gives -1 for a row outside the teachers, so callers test for a negative before using the
// element.
int SelectedTeacher(WindowHandle dialog) {
  const int row = SelectedTeacherRow(dialog);
  return row >= 0 && row < model::ElementCountOfKind(model::kTeachers) ? model::ElementAtOrderPosition(model::kTeachers, row) : -1;
}
// The pointer leads into the classes vector and holds until FillTeacherClassesList rebuilds it, so
// fetch it anew in each handler instead of keeping it.
const TeacherClass* SelectedClass(WindowHandle dialog) {
  const int row = platform::ListCurrent(platform::DialogItem(dialog, kClassList));
  return row >= 0 && row < static_cast<int>(D().classes.size()) ? &D().classes[static_cast<std::size_t>(row)] : nullptr;
}

// A code field with its level, cut to the characters given (1252 bytes).
std::string CodeField(int kind, int element, std::size_t length) {
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  std::string field(text);
  // Cuts and pads in one step: with a length of 11, a code of 7 characters gains 4 blanks and one
  // of 14 loses 3. An element out of range has already returned an empty field without padding.
  field.resize(length, ' ');
  return field;
}

std::string CaptionTail() {
  const TeacherChoiceRecord& r = D().record;
  std::string tail = CodeField(model::kSubjects, r.subject, kCodeCut) + " ";
  char format[24] = {};
  const int length = model::FormatSubjectFormatText(model::ElementRecordAt(model::kSubjects, r.subject), format);
  // A negative length counts as 0, because the cast to size_t would turn it into a huge one.
  tail += services::LoadResString(kStrFormat) + std::string(format, static_cast<std::size_t>(std::max(length, 0))) + ". ";
  tail += services::LoadResString(kStrTeacher) + " " + CodeField(model::kTeachers, r.currentTeacher, kCodeCut) + ". ";
  // The group part is left out when no group list applies to the entry.
  if (r.firstGroup >= 0) tail += services::LoadResString(kStrGroup) + " " + CodeField(model::kGroups, r.firstGroup, kCodeCut) + ". ";
  return tail + services::LoadResString(kStrSwapCount) + " " + std::to_string(r.swapCount);
}

// The classes list of a teacher: one row per unit, by subject position,
// with the counts of ordinary and complementary classes in 111.
void FillTeacherClassesList(WindowHandle dialog, int teacher) {
  std::vector<TeacherClass>& classes = D().classes;
  classes.clear();
  // Index 0 takes the subjects that are not complementary and index 1 the complementary ones, so 3
  // and 1 end up as "3-1" in the counts field.
  int counts[2] = {0, 0};
  int weighted[2] = {0, 0};
  const bool weighing = print::SubjectHoursInHundredths();
  const auto& starts = model::OffsetTables().unitEntries;
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    if (model::IsUnitInvalid(unit) != 0) continue;
    const model::ConstWords list = model::UnitEntryListAt(unit);
    // The walk starts one word into the list, past its head. Returning true goes on to the next
    // entry and false stops, so a unit where the teacher has several entries still gives one row.
    model::ForEachEntry(list + model::kWordBytes, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
      if (e.teacher != teacher) return true;
      // The distance is taken from the list head, not from the first entry: a unit starting at 400
      // with the entry 10 past the head gives 410.
      classes.push_back({e.subject, unit, starts[static_cast<std::size_t>(unit)] + static_cast<int>(entry - list), model::FirstApplyingGroup(entry)});
      const int kind = model::SubjectComplementary(model::ElementRecordAt(model::kSubjects, e.subject)) ? 1 : 0;
      ++counts[kind];
      if (weighing) weighted[kind] += print::SubjectWeightedHours(e.subject, 1);
      return false;
    });
  }
  // Must come before the rows are added, since rows and vector share their numbering. Being
  // stable, it leaves classes of one subject in the unit order of the loop above.
  std::stable_sort(classes.begin(), classes.end(), [](const TeacherClass& a, const TeacherClass& b) {
    return model::OrderPositionOf(model::kSubjects, a.subject) < model::OrderPositionOf(model::kSubjects, b.subject);
  });
  const WindowHandle list = platform::DialogItem(dialog, kClassList);
  platform::ListReset(list);
  // DrawClassRow paints from the vector by row number and not from this text, so there must be
  // exactly one item per class, in the same order.
  for (const TeacherClass& c : classes) platform::ListAddItem(list, platform::Utf8From1252(ui::ElementAbbreviation(model::kSubjects, c.subject)));
  std::string text = services::LoadResString(kStrClassCounts) + std::to_string(counts[0]) + "-" + std::to_string(counts[1]);
  if (weighing) {
    text += "/" + services::LoadResString(kStrWeightedCounts) + services::FormatHundredths(weighted[0]) + "-" +
            services::FormatHundredths(weighted[1]);
  }
  platform::SetItemText(dialog, kClassCounts, text);
  // The exchange needs a class row, and the refill dropped the former selection. ShowClass enables
  // the button again once a row passes its test.
  platform::EnableItem(dialog, kExchangeButton, false);
}

// Brings what depends on the selected teacher up to date. Without a selection it returns at once
// and the fields keep their former content.
void ShowTeacher(WindowHandle dialog) {
  const int row = SelectedTeacherRow(dialog);
  const int teacher = SelectedTeacher(dialog);
  if (teacher < 0) return;
  platform::SetItemText(dialog, kTeacherPosition, std::to_string(row + 1));
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kTeachers, teacher)));
  platform::SetItemText(dialog, kTeacherCode,
                        teacher == 0 ? kNoTeacherCode : platform::Utf8From1252(CodeField(model::kTeachers, teacher, kCodeCut)));
  FillTeacherClassesList(dialog, teacher);
  ui::RepaintChoiceRows(dialog);
  // A teacher who is not on offer can still be selected and have the classes listed, which the
  // exchange needs, but cannot be accepted.
  platform::EnableItem(dialog, kAccept, Offered(teacher));
}

// Runs the swap walk in its counting mode for the record's subject, so the record must hold its
// subject before this is called. The caller gets the format of the counted units through the
// reference.
int SwapCount(int from, int to, int unit, SwapFormat& format) {
  int count = kSwapCount;
  return CountSwapUnits(D().record.subject, from, to, unit, format, count);
}

// Whether the teachers K (the class's) and L (the selected) can change
// places between the unit's class and the class of the row.
bool ExchangePossible(WindowHandle dialog, const TeacherClass& row) {
  const TeacherChoiceRecord& r = D().record;
  const int k = r.currentTeacher;
  const int l = SelectedTeacher(dialog);
  // Element 0 stands for no teacher and cannot take part on either side. The subject must match
  // because both counts are made for the subject of the record.
  if (k <= 0 || l <= 0 || k == l || row.subject != r.subject) return false;
  SwapFormat first{};
  SwapFormat second{};
  const int count = SwapCount(k, l, r.unit, first);
  // Both sides must give up the same number of units: 3 against 3 can be exchanged, 3 against 2 or
  // 0 against 0 cannot.
  return count > 0 && count == SwapCount(l, k, row.unit, second);
}

void ShowClass(WindowHandle dialog) {
  const TeacherClass* row = SelectedClass(dialog);
  if (row == nullptr) return;
  // Moves the unit line of the dialog to the entry behind the row, so the user sees the class that
  // would be exchanged.
  ui::SelectUnitAtStreamOffset(dialog, row->streamOffset);
  platform::SetItemText(dialog, kDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kSubjects, row->subject)));
  platform::EnableItem(dialog, kExchangeButton, ExchangePossible(dialog, *row));
}

// Any answer other than yes stops the exchange.
bool Continue(int id) { return services::AskContinueById(id, '\n') == platform::kAnswerYes; }

// Runs a walk over both classes with the flags given; false when a
// question was refused or a class has nothing to exchange.
bool WalkBoth(int k, int l, int rowUnit, int flags) {
  SwapFormat format{};
  int shared = flags;
  // The directions are opposite: K gives to L in the record's unit, then L gives to K in the row's
  // unit. When the first walk yields less than 1 the second is not run, so a refused question is
  // not followed by those of the other class.
  return CountSwapUnits(D().record.subject, k, l, D().record.unit, format, shared) >= 1 &&
         CountSwapUnits(D().record.subject, l, k, rowUnit, format, shared) >= 1;
}

// K and L change places between the two classes after the questions; the
// dialog ends when they did.
void ExchangeTeachers(WindowHandle dialog) {
  const TeacherClass* row = SelectedClass(dialog);
  const TeacherChoiceRecord& r = D().record;
  const int k = r.currentTeacher;
  const int l = SelectedTeacher(dialog);
  // Returns without closing the dialog, so the user can pick another row. A teacher row below 1
  // rules out both a missing selection and the first row.
  if (row == nullptr || SelectedTeacherRow(dialog) < 1 || k < 1 || l == k) return;
  SwapFormat first{};
  SwapFormat second{};
  // The counts are taken before any question, so nothing is asked about an exchange that cannot be
  // made. They also fill the two formats compared further down.
  const int count = SwapCount(k, l, r.unit, first);
  if (count <= 0 || count != SwapCount(l, k, row->unit, second)) return;
  // A subject with this flag gets a single question in place of the confirming walks over both
  // classes.
  if (model::SubjectFlag10As40(r.subject) != 0) {
    if (!Continue(kStrTutorshipSubject)) return;
  } else if (!WalkBoth(k, l, row->unit, kSwapConfirm)) {
    return;
  }
  // Asked only when the two classes are split into units differently, for instance when the counts
  // agree but the formats do not.
  if (first != second && !Continue(kStrExchangeFormats)) return;
  if (!Continue(kStrUnitsUnplaced)) return;
  // The snapshot comes after the last question and before the first change: a refusal leaves no
  // undo step behind, and undoing brings back the state before both walks.
  model::TakeUndoSnapshot(kActionExchangeTeachers, r.unit);
  WalkBoth(k, l, row->unit, kSwapApply);
  platform::EndDialog(dialog, kTeachersExchanged);
}

void Accept(WindowHandle dialog) {
  const int teacher = SelectedTeacher(dialog);
  // Accepting a teacher who is not on offer closes the dialog as if nothing had been chosen.
  if (!Offered(teacher)) {
    platform::EndDialog(dialog, kTeacherNotChosen);
    return;
  }
  // Remembers the row, not the teacher, and OnCreateTeacherChoice starts from it at the next
  // opening. Cancelling or exchanging leaves the cursor as it was.
  model::SetListCursorOf(model::kTeachers, SelectedTeacherRow(dialog));
  platform::EndDialog(dialog, teacher);
}

std::intptr_t OnCreateTeacherChoice(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kTeacherChoiceHelp;
  const WindowHandle list = platform::DialogItem(dialog, kTeacherList);
  platform::SetListItemHeight(list, ui::ListRowHeight(kTeacherListLayout));
  // The class list gets its height here because the MeasureItem message is answered for the
  // teacher list alone.
  platform::SetListItemHeight(platform::DialogItem(dialog, kClassList), ui::ElementLists().textHeight + 2);
  const int rows = ui::FillElementListWide(list, model::kTeachers, kTeacherListLayout, CountWidth());
  platform::EnableItem(dialog, kExchangeButton, false);
  platform::EnableItem(dialog, ui::kChoiceRowsScrollBar, false);
  // Appended to the caption from the template, as the total below is to its label, so this must
  // run once per dialog window.
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + platform::Utf8From1252(CaptionTail()));
  platform::SetItemText(dialog, kTotalLabel, platform::ItemText(dialog, kTotalLabel) + std::to_string(D().record.counts.total));
  ui::UnitLine() = ui::CurrentUnitLine();
  ui::RefreshUnitLine(dialog);
  const int row = model::ListCursorOf(model::kTeachers);
  if (rows > 0) {
    // The remembered row may lie past the end if teachers have been removed: a cursor of 40 with
    // 30 rows selects row 29. The test for rows above keeps the upper bound from falling below 0.
    platform::SetListCurrent(list, std::clamp(row, 0, rows - 1));
    // Called directly so that the fields and the class list are filled before the user first moves
    // the selection.
    ShowTeacher(dialog);
  } else {
    platform::EnableItem(dialog, kAccept, false);
  }
  platform::FocusItem(dialog, kTeacherList);
  return 0;
}

void OnTeacherListCommand(WindowHandle dialog, int notifyCode) {
  if (notifyCode == platform::notify::kListSelChange) ShowTeacher(dialog);
  // The offer is tested before Accept, which would otherwise close the dialog without a choice on
  // a double click on an unavailable teacher.
  if (notifyCode == platform::notify::kListDoubleClick && Offered(SelectedTeacher(dialog))) Accept(dialog);
}

std::intptr_t OnTeacherChoiceCommand(WindowHandle dialog, const platform::Message& m) {
  const int id = m.commandId;
  // The cells of the unit line have a run of ids whose length depends on the dialog, so they are
  // tested ahead of the switch. Notifications other than a click are swallowed here too.
  if (id >= ui::kFirstChoiceRow && id < ui::kFirstChoiceRow + ui::CountChoiceRows(dialog)) {
    if (m.notifyCode == platform::notify::kStaticClicked) ui::ClickUnitLineCell(dialog, id - ui::kFirstChoiceRow);
    return 1;
  }
  switch (id) {
    case kTeacherList: OnTeacherListCommand(dialog, m.notifyCode); break;
    case kClassList:
      if (m.notifyCode == platform::notify::kListSelChange) ShowClass(dialog);
      break;
    case kAccept: Accept(dialog); break;
    case kCancel: platform::EndDialog(dialog, kTeacherNotChosen); break;
    case kExchangeButton: ExchangeTeachers(dialog); break;
    case kSearchButton:
    case kSearchKey:
      ui::SelectListItemByKey(dialog, kTeacherList, model::kTeachers, false);
      // The search moves the selection from code, so the dependent fields are refreshed here.
      ShowTeacher(dialog);
      break;
    case kNotesKey: ui::ToggleNotesEditor(); break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default:
      // Other ids go to the layout commands of the list, with the same column width as at filling
      // and drawing so that the columns stay aligned.
      ui::HandleListLayoutCommandFor(dialog, id, kTeacherListLayout, false, model::kTeachers, kTeacherList, CountWidth());
      break;
  }
  return 1;
}

// A teacher row: the element, then its count in the right column, on the
// highlight colour when the teacher gives classes of the subject.
void DrawTeacherRow(const platform::DrawItemInfo& item) {
  const int row = item.item;
  const int teacher = row >= 0 && row < model::ElementCountOfKind(model::kTeachers) ? model::ElementAtOrderPosition(model::kTeachers, row) : -1;
  // A teacher not on offer is drawn in the unavailable style whether selected or not.
  ui::DrawElementItem(item, model::kTeachers, Offered(teacher) ? ui::kColourBySelection : services::kStyleUnavailable, ui::kViewDialogs,
                      ui::ListRowWord(kTeacherListLayout), CountWidth());
  // The element also indexes the fixed array of counts, so it is checked against the array's size
  // and not just against the number of teachers.
  if (item.canvas == nullptr || teacher < 0 || teacher >= kMaxTeachers) return;
  platform::Canvas& canvas = *item.canvas;
  const int count = D().record.counts.perTeacher[static_cast<std::size_t>(teacher)];
  const platform::Rect column{item.rect.right - CountWidth(), item.rect.top, item.rect.right, item.rect.bottom};
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, count != 0 ? 1 : 0);
  canvas.FillRect(column, platform::SolidBrush(canvas.BackColour()));
  canvas.SetBackMode(platform::BackMode::Transparent);
  ui::DrawNumberCentred(canvas, column, static_cast<std::uint32_t>(count));
  services::SetSystemColours(canvas, 0);
}

void ClassRowText(platform::Canvas& canvas, platform::Rect rect, const std::string& text1252) {
  constexpr unsigned kFlags = platform::kTextSingleLine | platform::kTextVCentre | platform::kTextNoPrefix;
  // The cut is made while the text is still 1252, one byte per character. After the conversion a
  // letter such as ñ takes two bytes and could be split.
  canvas.DrawText(rect, platform::Utf8From1252(text1252.substr(0, kClassTextColumn)), kFlags);
}

// A class row: the subject's abbreviation and level, in the subject's
// colours unless selected, then the first group's abbreviation.
void DrawClassRow(const platform::DrawItemInfo& item) {
  // The row is tested against the vector, which may be shorter than the row number asked for while
  // the list is being refilled.
  if (item.canvas == nullptr || item.item < 0 || item.item >= static_cast<int>(D().classes.size())) return;
  const TeacherClass& c = D().classes[static_cast<std::size_t>(item.item)];
  platform::Canvas& canvas = *item.canvas;
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int cw = std::max(ui::ElementLists().charWidth, 1);
  canvas.SelectFont(services::ShellState().fonts.listFont);
  services::SetSystemColours(canvas, selected ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  // Two text columns side by side: with a character width of 8 the subject area is 80 wide, the
  // abbreviation in the first 40 and the level in the next. The group text starts at 80.
  const platform::Rect subject{item.rect.left, item.rect.top, item.rect.left + 2 * kClassTextColumn * cw, item.rect.bottom};
  // The subject's own background is laid over the plain one, and just under its two texts. Without
  // colours or a brush the plain background stays.
  if (!selected && ui::SetElementColours(canvas, model::kSubjects, model::OrderPositionOf(model::kSubjects, c.subject), ui::kViewDialogs) >= 0 &&
      ui::HasCurrentColourBrush()) {
    canvas.FillRect(subject, ui::CurrentColourBrush());
  }
  canvas.SetBackMode(platform::BackMode::Transparent);
  const ui::ElementRowParts parts = ui::ElementRowTexts(model::kSubjects, c.subject, false);
  ClassRowText(canvas, {subject.left, subject.top, subject.left + kClassTextColumn * cw, subject.bottom}, parts.first);
  ClassRowText(canvas, {subject.left + kClassTextColumn * cw, subject.top, subject.right, subject.bottom}, parts.level);
  // The subject's colours must not carry over into the group text, so the row's own colours are
  // set again.
  services::SetSystemColours(canvas, selected ? 1 : 0);
  if (c.firstGroup >= 0 && c.firstGroup < model::ElementCountOfKind(model::kGroups)) {
    ClassRowText(canvas, {subject.right, item.rect.top, item.rect.right, item.rect.bottom}, ui::ElementAbbreviation(model::kGroups, c.firstGroup));
  }
  services::SetSystemColours(canvas, 0);
}

void DrawTeacherChoiceItem(WindowHandle dialog, const platform::DrawItemInfo& item) {
  if (item.controlId == kTeacherList) {
    DrawTeacherRow(item);
  } else if (item.controlId == kClassList) {
    DrawClassRow(item);
  } else if (item.canvas != nullptr && item.controlId >= ui::kFirstChoiceRow) {
    ui::PaintCurrentUnitLine(dialog, *item.canvas, item.rect, item.controlId - ui::kFirstChoiceRow);
  }
}

// Returns 1 for the drawing, measuring, scrolling and command messages it handles, and 0 for those
// it leaves alone.
std::intptr_t TeacherChoiceProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateTeacherChoice(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr && m.measureItem->controlId == kTeacherList) {
        ui::MeasureListItem(*m.measureItem, kTeacherListLayout, CountWidth());
      }
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr) DrawTeacherChoiceItem(m.window, *m.drawItem);
      return 1;
    case platform::Msg::HScroll: ui::ScrollUnitLine(m.window, m.scrollCode, m.scrollPosition); return 1;
    case platform::Msg::Command: return OnTeacherChoiceCommand(m.window, m);
    default: return 0;
  }
}

}  // namespace

int ChooseTeacherForEntry(platform::WindowHandle owner, int unit, model::ConstWords entry, bool skipCellTest) {
  if (!model::IsValidUnit(unit) || entry == nullptr) return kTeacherNotChosen;
  TeacherChoiceRecord& r = D().record;
  // Starts from an empty record so that no counts of an earlier call remain.
  r = TeacherChoiceRecord{};
  r.subject = model::EntrySubject(entry);
  r.currentTeacher = model::EntryTeacher(entry);
  r.firstGroup = model::FirstApplyingGroup(entry);
  r.unit = unit;
  TeacherUnitCountsForSubject(r.subject, r.counts);
  // The -1 names no receiving teacher, so the count covers what the current teacher could give up.
  // It needs the subject set above.
  r.swapCount = SwapCount(r.currentTeacher, -1, unit, r.format);
  // Must run before the dialog, since drawing, Accept and the double click all read these marks.
  MarkElementsAvailableForUnit(model::kTeachers, unit, r.currentTeacher, nullptr, skipCellTest);
  // The list context is shared by the dialogs, so the caller's is kept and put back once this one
  // closes.
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kTeacherListLayout, kTeacherList, model::kTeachers};
  int result = services::RunDialogInModalLevel(kTeacherChoiceTemplate, owner, TeacherChoiceProcedure);
  ui::ElementLists().context = previous;
  D().classes.clear();
  if (result == platform::kDialogFailed) result = kTeacherNotChosen;
  // An exchange has already changed the units by now, while a chosen teacher is merely returned
  // and nothing is written to the entry here.
  if (result == kTeachersExchanged) {
    model::MarkDataModified();
    model::UpdateEntryFlagBits(6);
  }
  return result;
}

}  // namespace units
