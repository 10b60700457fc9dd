// "Elija código de ": CodigoDatSeneca (subjects, groups, teachers: the codes
// beside the courses or the teachers' posts) and CodigoAulSeneca (rooms,
// courses, periods: the codes alone), one procedure for both. The entry
// after the code of the nearest coded element is offered first, or the
// entry whose text holds most words of the name.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "files/admin_codes.h"
#include "files/course_records.h"
#include "interchange/code_dialog_state.h"
#include "interchange/code_list_drawing.h"
#include "interchange/interchange.h"
#include "interchange/seneca_code_dialog.h"
#include "model/model.h"
#include "model/records/period_time_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/message.h"
#include "platform/text1252.h"
#include "platform/window.h"
#include "services/byte_fields.h"
#include "services/help.h"
#include "services/key_hook.h"
#include "services/message_boxes.h"
#include "services/modal_state.h"
#include "services/shell_state.h"
#include "services/text_search.h"
#include "ui/notes_editor.h"

namespace interchange {
namespace {

using platform::Message;
using platform::WindowHandle;

// Offers the codes of a table for one element, course or period and copies the chosen one into the
// model, with its course and name where these apply. The Run functions read a code list and hand
// it to RunSenecaCodeDialogOn, which points the shared state at it for as long as the modal dialog
// lasts; the handlers work through that pointer and must not run outside that time. Creation fills
// the lists and picks the first offer, and from then on a selection in the code list and one in
// the course or post list pull each other along. The mode and the Delphos flag decide the
// template, the field widths and where the code is stored.
constexpr int kNameLabel = 101;
constexpr int kCodeNumber = 102;
constexpr int kLinkHeading = 103;
constexpr int kLinkNumber = 104;
constexpr int kAlphabeticalBox = 105;
constexpr int kCodeList = 200;
constexpr int kLinkList = 300;
constexpr int kCodeScroll = 112;
constexpr int kLinkScroll = 113;
constexpr int kNameAccept = 990;
constexpr int kSearchButton = 999;
constexpr int kSkipButton = 109;
constexpr int kAcceptButton = 110;
constexpr int kSameIntervals = 160;
constexpr int kEditButton = 162;
constexpr int kElementsHelp = 31088;
constexpr int kTablesHelp = 31089;
constexpr int kDelphosSubjectsHelp = 31090;
constexpr int kDelphosHelp = 31091;
constexpr int kStrRayuelaName = 10190;  // "Nombre en Rayuela"
constexpr int kStrDelphosName = 10290;  // "Nombre en Delphos"
constexpr int kStrPost = 899;           // "Puesto"
constexpr int kCodeModifiedBits = 0x3FB;
// How many leading characters must agree for two codes to count as the same. It is used for
// finding and comparing; storing an element's code copies the full field.
constexpr int kComparedCode = 15;
constexpr int kDelphosComparedCode = 16;
constexpr int kDelphosTextWidth = 50;
// A start time, one separating character and an end time, the layout PeriodEntryMinutes takes
// apart.
constexpr int kDelphosPeriodText = 2 * kDelphosTimeWidth + 1;
constexpr int kTextColumn = 12;
constexpr int kRowsAboveSelection = 10;
constexpr int kRowsAboveLinkChoice = 5;
constexpr int kSenecaPeriodCodeWidth = 12;

struct SenecaDialogState {
  // Borrowed from whoever called RunSenecaCodeDialogOn, and null while no dialog is running.
  SenecaCodeList* codes = nullptr;
  int target = 0;     // the element, course or period coded
  int codeShift = 0;  // horizontal shifts of the two lists' texts
  int linkShift = 0;
};
// One static state serves the procedure, which is given only a message, so two of these dialogs
// cannot be open at once.
SenecaDialogState& Seneca() {
  static SenecaDialogState state;
  return state;
}

// Follows the pointer without testing it, as the next two do, so they may be called just while a
// dialog runs.
int SenecaMode() { return Seneca().codes->mode; }
CodeLookupList& SenecaList() { return Seneca().codes->list; }
bool DelphosCodes() { return Seneca().codes->delphos; }
// Modes up to kCodeTeachers stand for elements, and for those the mode is used directly as the
// model's element kind.
bool SenecaCodesElements() { return SenecaMode() <= kCodeTeachers; }
// The template beside the courses (or posts): Séneca's subjects, groups and
// teachers; Delphos's subjects.
bool UsesDatTemplate(int mode, bool delphos) {
  return mode == kCodeSubjects || (!delphos && (mode == kCodeGroups || mode == kCodeTeachers));
}
// The same test chose the template, so the handlers touch the second list just where that template
// was loaded.
bool SenecaHasLinkList() { return UsesDatTemplate(SenecaMode(), DelphosCodes()); }
// Narrower than having a second list: a teacher's link is a post, and must not be looked up or
// stored as a course.
bool SenecaHasCourses() { return SenecaMode() == kCodeSubjects || (!DelphosCodes() && SenecaMode() == kCodeGroups); }
int ComparedCodeLength() { return DelphosCodes() ? kDelphosComparedCode : kComparedCode; }
int RowsAboveSelection() { return DelphosCodes() ? kRowsAboveLinkChoice : kRowsAboveSelection; }
// The width of the text searched beside the code: subjects and teachers.
int SearchedTextWidth() { return DelphosCodes() ? kDelphosTextWidth : SenecaMode() == kCodeSubjects ? 100 : 60; }
WindowHandle SenecaCodeBox(WindowHandle dialog) { return platform::DialogItem(dialog, kCodeList); }
WindowHandle SenecaLinkBox(WindowHandle dialog) { return platform::DialogItem(dialog, kLinkList); }

// The course of an element as the entries count it: no course is the
// course count.
int SenecaElementCourse(int kind, int element) {
  // With 8 courses, a course of -1 or of 8 and above becomes 8. That is also the row of the "no
  // course" item that FillSenecaLinks adds after the courses, so the value serves as a link and as
  // a list row.
  const int course = model::SubjectCourse(model::ElementRecordAt(kind, element));
  return course >= 0 && course < files::CourseRecordCount() ? course : files::CourseRecordCount();
}

// A view into the element's record, not a copy: it shows the new code as soon as one is stored.
// The field has a fixed width, so its first character can be tested for a blank.
std::string_view SenecaElementCode(int kind, int element) {
  return std::string_view(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kCodeOffset), model::kCodeLength);
}

// The view index of the first entry with the code's first `compared`
// characters (and the course, when given); -1 when none.
int FindSenecaEntry(std::string_view code, int compared, int course) {
  // Walks the entries in their shown order, so the result is a row and holds only until the list
  // is sorted again.
  for (int index = 0; index < SenecaList().Count(); ++index) {
    if (SenecaList().Code(index).substr(0, static_cast<std::size_t>(compared)) != code.substr(0, static_cast<std::size_t>(compared))) continue;
    // A matching code under another course is passed over and the search goes on; a negative
    // course accepts the first match.
    if (course < 0 || SenecaList().Link(index) == course) return index;
  }
  return -1;
}

struct SenecaPreselection {
  int index = 0;
  bool ownCode = false;  // the coded element's own entry was found
};

// Back from the target to the nearest coded one: its entry when it is the
// target, the entry after it when it is an earlier one.
SenecaPreselection PreselectSenecaEntry() {
  const int target = Seneca().target;
  // An earlier element's code found at row 6 offers row 7, while the target's own code at row 6
  // offers row 6. A code not in the list offers row 0 and leaves ownCode false, which lets
  // OnCreateSeneca try a guess by name.
  const auto after = [](int found, bool own) { return SenecaPreselection{found < 0 ? 0 : found + (own ? 0 : 1), own && found >= 0}; };
  if (SenecaMode() == kCodePeriods || SenecaMode() == kCodeCourses) {
    // Courses and periods are walked back by number; elements, further down, by their display
    // order.
    for (int at = target; at >= 0; --at) {
      // Period codes lie side by side in 12-character slots: period 3 starts 36 bytes after
      // kPeriodCodesOffset.
      const std::string code = SenecaMode() == kCodePeriods
                                   ? std::string(reinterpret_cast<const char*>(model::Parameters() + model::kPeriodCodesOffset + at * kSenecaPeriodCodeWidth), kSenecaPeriodCodeWidth)
                                   : files::CourseCode(at);
      if (code.empty() || code[0] == ' ') continue;
      // The nearest code ends the walk whether or not the list holds it.
      return after(FindSenecaEntry(code, kSenecaPeriodCodeWidth, -1), at == target);
    }
    return {};
  }
  const int kind = SenecaMode();
  for (int position = model::OrderPositionOf(kind, target); position >= 0; --position) {
    const int element = model::ElementAtOrderPosition(kind, position);
    const std::string_view code = SenecaElementCode(kind, element);
    if (code[0] == ' ') continue;
    // The course is compared too for subjects and groups of the Séneca family and for Delphos
    // subjects; the other kinds match by code alone.
    return after(FindSenecaEntry(code, ComparedCodeLength(), SenecaHasCourses() ? SenecaElementCourse(kind, element) : -1), element == target);
  }
  return {};
}

std::string SenecaElementName(int kind, int element) {
  return std::string(reinterpret_cast<const char*>(model::ElementRecordAt(kind, element) + model::kNameOffset), model::kNameLength);
}

// The entry whose text holds most words of the name: teachers among all,
// subjects with a blank code among their course's entries (a meeting
// subject without course among the entries without course). Not with
// Delphos.
int GuessSenecaEntry() {
  const int element = Seneca().target;
  if (DelphosCodes()) return -1;
  if (SenecaMode() == kCodeTeachers) return GuessCodeByName(SenecaList(), SenecaElementName(SenecaMode(), element), kEntryTextOffset, 60, -1);
  // A subject with a code of its own gets no guess, even when that code is not in the list; its
  // preselected row stands.
  if (SenecaMode() != kCodeSubjects || SenecaElementCode(kCodeSubjects, element).find_first_not_of(' ') != std::string_view::npos) return -1;
  const int course = model::SubjectCourse(model::SubjectRecord(element));
  const bool withCourse = course >= 0 && course < files::CourseRecordCount();
  // Without a course, just the subjects carrying the flag are matched against the entries without
  // course.
  if (!withCourse && model::SubjectFlag04(element) == 0) return -1;
  return GuessCodeByName(SenecaList(), SenecaElementName(SenecaMode(), element), kEntryTextOffset, 100, withCourse ? course : files::CourseRecordCount());
}

// With 10 rows above, row 14 puts row 4 at the top, and row 6 puts row 0 there.
void BringSenecaRowBelowTop(WindowHandle list, int index, int rows) { platform::SetListTopIndex(list, std::max(index - rows, 0)); }

// Rows are shown counted from 1; a negative index empties the label.
void ShowSenecaNumber(WindowHandle dialog, int id, int index) { platform::SetItemText(dialog, id, index >= 0 ? std::to_string(index + 1) : ""); }

void FillSenecaCodes(WindowHandle dialog) {
  const WindowHandle list = SenecaCodeBox(dialog);
  platform::ListReset(list);
  for (int index = 0; index < SenecaList().Count(); ++index) {
    const std::string_view text = SenecaList().Text(index);
    // Séneca periods: the first character of the description after the times.
    const std::size_t first = SenecaMode() == kCodePeriods && !DelphosCodes() ? 12 : 0;
    // An item holds a single character, a blank when the text is too short to have one at that
    // place. The row itself is drawn from the code list by DrawSenecaCode.
    platform::ListAddItem(list, platform::Utf8From1252(std::string(1, first < text.size() ? text[first] : ' ')));
  }
}

void FillSenecaLinks(WindowHandle dialog) {
  const WindowHandle list = SenecaLinkBox(dialog);
  if (SenecaMode() == kCodeTeachers) {
    platform::SetItemText(dialog, kLinkHeading, services::LoadResString(kStrPost));
    for (const std::string& post : Seneca().codes->posts) platform::ListAddItem(list, platform::Utf8From1252(post.substr(0, 1)));
    return;
  }
  // The courses go in by number because an entry's link is used directly as a row of this list.
  // Another order would select the wrong course.
  for (int course = 0; course < files::CourseRecordCount(); ++course) {
    platform::ListAddItem(list, platform::Utf8From1252(files::CourseName(course).substr(0, 1)));
  }
  platform::ListAddItem(list, services::LoadResString(kStrNoCourseItem).substr(0, 1));
}

// Label 102 and, when the entry's course or post is not the one chosen in
// list 300, that one chosen there.
void SenecaCodeSelectionChanged(WindowHandle dialog) {
  // Runs after user selections and is also called directly after searching, reordering and
  // creation, so that the labels and the second list follow the row. With no row selected it
  // empties the number and stops.
  const int index = platform::ListCurrent(SenecaCodeBox(dialog));
  ShowSenecaNumber(dialog, kCodeNumber, index);
  if (!SenecaHasLinkList() || index < 0) return;
  const int link = SenecaList().Link(index);
  if (platform::ListCurrent(SenecaLinkBox(dialog)) != link) {
    platform::SetListCurrent(SenecaLinkBox(dialog), link);
    ShowSenecaNumber(dialog, kLinkNumber, link);
  }
  // Which rows are coloured depends on the choice in the other list, so the whole list is
  // repainted, not just the row that changed.
  platform::InvalidateWindow(SenecaCodeBox(dialog));
}

void SenecaLinkSelectionChanged(WindowHandle dialog) {
  const int link = platform::ListCurrent(SenecaLinkBox(dialog));
  ShowSenecaNumber(dialog, kLinkNumber, link);
  const int index = platform::ListCurrent(SenecaCodeBox(dialog));
  // An entry that already belongs to the chosen course or post keeps its selection. Otherwise the
  // first one linked to it is taken, and if there is none the code list stays where it was.
  if (index < 0 || SenecaList().Link(index) != link) {
    for (int other = 0; other < SenecaList().Count(); ++other) {
      if (SenecaList().Link(other) != link) continue;
      platform::SetListCurrent(SenecaCodeBox(dialog), other);
      BringSenecaRowBelowTop(SenecaCodeBox(dialog), other, kRowsAboveLinkChoice);
      ShowSenecaNumber(dialog, kCodeNumber, other);
      break;
    }
  }
  platform::InvalidateWindow(SenecaCodeBox(dialog));
}

// The caption is UTF-8, so the texts the model and the course records keep in code page 1252 are
// converted before they are joined to it.
std::string SenecaCaptionTail() {
  const int target = Seneca().target;
  if (SenecaMode() == kCodeCourses) return platform::Utf8From1252(files::CourseShortName(target));
  if (SenecaMode() == kCodePeriods) return model::FormatPeriodTimeText(target);
  char line[512] = {};
  model::DescribeElementLine(target, SenecaMode(), line);
  std::string tail = platform::Utf8From1252(line);
  if (!SenecaHasCourses() || DelphosCodes()) return tail;
  const int course = SenecaElementCourse(SenecaMode(), target);
  return tail + " - " + (course < files::CourseRecordCount() ? platform::Utf8From1252(files::CourseName(course))
                                                               : services::LoadResString(kStrNoCourseItem));
}

// Expects the mode and the code list to be set already. Controls that do not serve the mode are
// hidden rather than moved.
void ArrangeSenecaControls(WindowHandle dialog) {
  const bool datLayout = SenecaHasLinkList();
  platform::ShowItem(dialog, kCodeScroll, !DelphosCodes() && SenecaMode() != kCodeGroups && SenecaMode() != kCodeRooms);
  platform::ShowItem(dialog, kLinkScroll, !DelphosCodes());
  platform::SetScrollControl(platform::DialogItem(dialog, kCodeScroll), 0, 40, 1, 0);
  if (datLayout) {
    platform::CheckItem(dialog, kAlphabeticalBox, CodeListAlphabetical() ? platform::CheckState::Checked : platform::CheckState::Unchecked);
    platform::SetScrollControl(platform::DialogItem(dialog, kLinkScroll), 0, 40, 1, 0);
  } else {
    // Assigning by equal times and editing the table make sense here for periods alone.
    platform::ShowItem(dialog, kSameIntervals, SenecaMode() == kCodePeriods);
    platform::ShowItem(dialog, kEditButton, SenecaMode() == kCodePeriods);
  }
  if (DelphosCodes()) {
    services::ShellState().helpContextId = SenecaMode() == kCodeSubjects ? kDelphosSubjectsHelp : kDelphosHelp;
    platform::SetItemText(dialog, kNameLabel, services::LoadResString(kStrDelphosName));
  } else {
    services::ShellState().helpContextId = datLayout ? kElementsHelp : kTablesHelp;
  }
  platform::ShowItem(dialog, kSkipButton, SenecaCodesElements());
  platform::ShowItem(dialog, kSearchButton, SenecaMode() == kCodeSubjects || SenecaMode() == kCodeTeachers);
  // Comes after the Delphos branch so that Rayuela, which takes the common path above, still gets
  // its own label.
  if (files::CodesActiveFor(files::kRayuela)) platform::SetItemText(dialog, kNameLabel, services::LoadResString(kStrRayuelaName));
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + SenecaCaptionTail());
  // An empty list leaves nothing to accept; AcceptSenecaEntry tests this same state, since a
  // double click or Enter does not go through the button.
  platform::EnableItem(dialog, kAcceptButton, SenecaList().Count() > 0);
}

// The shifts return to 0 and both lists are filled before a row is chosen, because choosing one
// also selects its course or post in the second list.
std::intptr_t OnCreateSeneca(WindowHandle dialog) {
  services::PlaceAtRunPosition(dialog, CodeDialogPosition());
  Seneca().codeShift = 0;
  Seneca().linkShift = 0;
  FillSenecaCodes(dialog);
  if (SenecaHasLinkList()) FillSenecaLinks(dialog);
  const SenecaPreselection preselected = PreselectSenecaEntry();
  int selected = preselected.index;
  // The guess is tried when the target's own code was not found, and it wins over the row after
  // the nearest coded element. If that row is 7 and the guess is 12, row 12 is selected; a guess
  // of -1 leaves 7.
  if (!preselected.ownCode && (SenecaMode() == kCodeSubjects || SenecaMode() == kCodeTeachers)) {
    const int guessed = GuessSenecaEntry();
    if (guessed >= 0) selected = guessed;
  }
  if (SenecaMode() == kCodeSubjects || SenecaMode() == kCodeTeachers) PresetSearchTextFromName(SenecaElementName(SenecaMode(), Seneca().target));
  // The row after the last becomes the last. The inner max keeps the upper bound at 0 for an empty
  // list, as std::clamp needs bounds in order.
  selected = std::clamp(selected, 0, std::max(SenecaList().Count() - 1, 0));
  ArrangeSenecaControls(dialog);
  platform::FocusItem(dialog, kCodeList);
  if (SenecaList().Count() > 0) {
    platform::SetListCurrent(SenecaCodeBox(dialog), selected);
    if (SenecaHasLinkList() || (DelphosCodes() && SenecaMode() == kCodeTeachers)) {
      BringSenecaRowBelowTop(SenecaCodeBox(dialog), selected, RowsAboveSelection());
    }
  }
  // Called for an empty list too, where it clears the number label.
  SenecaCodeSelectionChanged(dialog);
  return 0;
}

// Adds its bits to the flags and leaves those set by other changes alone.
void MarkSenecaCodeChanged() { model::Model().modifiedFlags |= kCodeModifiedBits; }

// Writes the entry at a row of the current order into the target. Elements are compared field by
// field, so accepting what is already there without the name marks nothing as modified.
void StoreSenecaEntry(int index, bool withName) {
  const std::string_view code = SenecaList().Code(index);
  const int target = Seneca().target;
  if (SenecaMode() == kCodeCourses || SenecaMode() == kCodePeriods) {
    // A course keeps its code in the first 12 characters of its record, a period in its slot of
    // the parameters. Both are overwritten in full and take neither link nor name.
    std::uint8_t* field = SenecaMode() == kCodeCourses ? files::CourseRecordData(target)
                                                 : model::Parameters() + model::kPeriodCodesOffset + target * kSenecaPeriodCodeWidth;
    if (field != nullptr) std::copy_n(code.begin(), kSenecaPeriodCodeWidth, field);
    return;
  }
  const model::Record r = model::ElementRecordAt(SenecaMode(), target);
  // Outside Delphos a difference in the sixteenth character alone does not count, so the stored
  // code is then left as it is.
  if (std::memcmp(r + model::kCodeOffset, code.data(), static_cast<std::size_t>(ComparedCodeLength())) != 0) {
    std::copy_n(code.begin(), model::kCodeLength, r + model::kCodeOffset);
    MarkSenecaCodeChanged();
  }
  if (SenecaHasCourses()) {
    const int link = SenecaList().Link(index);
    // The "no course" row turns back into -1 for the model: with 8 courses, link 8 is stored as -1
    // and link 7 as 7.
    const int course = link >= files::CourseRecordCount() ? -1 : link;
    if (model::SubjectCourse(r) != course) {
      model::SetCourseLink(r, course);
      MarkSenecaCodeChanged();
    }
  }
  if (withName) {
    // A group's text gives its first 10 characters; the other kinds may fill the whole name.
    const int width = SenecaMode() == kCodeGroups ? 10 : model::kNameLength;
    // The whole field is blanked first, or the end of a longer old name would remain after a
    // shorter new one.
    std::fill_n(r + model::kNameOffset, model::kNameLength, ' ');
    const std::string_view text = SenecaList().Text(index);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), static_cast<std::size_t>(width)), r + model::kNameOffset);
    MarkSenecaCodeChanged();
  }
}

// Stores before closing, while the selection can still be read from the list box. Without a
// selection or with the button disabled the dialog stays open.
void AcceptSenecaEntry(WindowHandle dialog, bool withName) {
  const int index = platform::ListCurrent(SenecaCodeBox(dialog));
  if (index < 0 || !platform::ItemEnabled(dialog, kAcceptButton)) return;
  StoreSenecaEntry(index, withName);
  services::RememberRunPosition(dialog, CodeDialogPosition());
  platform::EndDialog(dialog, 1);
}

// The start and end minutes of a period's entry: kept after the Séneca
// entry's text, read from the times of a Delphos entry's text.
std::pair<int, int> PeriodEntryMinutes(int index) {
  const std::uint8_t* entry = SenecaList().Entry(index);
  // The Séneca times are two 16-bit values stored in the entry, so no text has to be parsed.
  if (!DelphosCodes()) return {services::ReadU16(entry + kSenecaPeriodStart), services::ReadU16(entry + kSenecaPeriodEnd)};
  const std::string_view text = SenecaList().Text(index);
  // The second time starts one character after the first ends, which skips the separator.
  return {model::ParseTimeTextToMinutes(text.substr(0, kDelphosTimeWidth)),
          model::ParseTimeTextToMinutes(text.substr(kDelphosTimeWidth + 1, kDelphosTimeWidth))};
}

// Each period with a time takes the code of the first entry of the same
// start and end.
void AssignSameIntervalCodes(WindowHandle dialog) {
  // Covers the periods of the day, not just the one the dialog was opened for. Periods without a
  // matching entry keep the code they had.
  for (int p = 0; p < model::PeriodsPerDay(); ++p) {
    const int start = model::ParameterWord(model::kPeriodStartOffset + 2 * p);
    const int end = model::ParameterWord(model::kPeriodEndOffset + 2 * p);
    // A start and end of 0 mean the period has no time, so it must not match an entry whose times
    // are also 0.
    if (start == 0 && end == 0) continue;
    for (int index = 0; index < SenecaList().Count(); ++index) {
      const std::uint8_t* entry = SenecaList().Entry(index);
      // Both ends must agree: a period from 480 to 540 takes an entry from 480 to 540, not one
      // from 480 to 535.
      if (PeriodEntryMinutes(index) != std::pair{start, end}) continue;
      // The entry starts with its code, so the first 12 characters are copied straight into the
      // period's slot.
      std::copy_n(entry, kSenecaPeriodCodeWidth, model::Parameters() + model::kPeriodCodesOffset + p * kSenecaPeriodCodeWidth);
      break;
    }
  }
  // A result of its own tells the caller that several periods may have changed. It is given even
  // when none matched.
  platform::EndDialog(dialog, kCodeDialogAssignedAll);
}

void SearchSenecaEntries(WindowHandle dialog) {
  // F2 reaches this while the button is hidden, so the modes without a search are turned away
  // here.
  if (SenecaMode() != kCodeSubjects && SenecaMode() != kCodeTeachers) return;
  const int found = SearchCodeList(dialog, SenecaList(), platform::ListCurrent(SenecaCodeBox(dialog)), true, kEntryTextOffset,
                                   SearchedTextWidth());
  if (found < 0) return;
  platform::SetListCurrent(SenecaCodeBox(dialog), found);
  BringSenecaRowBelowTop(SenecaCodeBox(dialog), found, RowsAboveSelection());
  SenecaCodeSelectionChanged(dialog);
}

void ReorderSenecaEntries(WindowHandle dialog) {
  const int index = platform::ListCurrent(SenecaCodeBox(dialog));
  // Remembers the entry behind the row, since the row number loses its meaning once the list is
  // sorted.
  const int entry = index >= 0 ? SenecaList().view[static_cast<std::size_t>(index)] : -1;
  SetCodeListAlphabetical(platform::ItemCheck(dialog, kAlphabeticalBox) == platform::CheckState::Checked);
  SortSenecaCodeList(*Seneca().codes);
  // Refilling empties the box and with it the selection, which is why the entry is looked up in
  // the new view and selected again.
  FillSenecaCodes(dialog);
  const auto at = std::find(SenecaList().view.begin(), SenecaList().view.end(), entry);
  if (at != SenecaList().view.end()) platform::SetListCurrent(SenecaCodeBox(dialog), static_cast<int>(at - SenecaList().view.begin()));
  // Brings the number label up to date with the entry's new row.
  SenecaCodeSelectionChanged(dialog);
}

std::intptr_t OnSenecaCommand(WindowHandle dialog, const Message& m) {
  switch (m.commandId) {
    case kCodeList:
      if (m.notifyCode == platform::notify::kListSelChange) SenecaCodeSelectionChanged(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptSenecaEntry(dialog, false);
      return 1;
    case kLinkList:
      if (m.notifyCode == platform::notify::kListSelChange || m.notifyCode == platform::notify::kListDoubleClick) {
        SenecaLinkSelectionChanged(dialog);
      }
      return 1;
    case 1:
    case kAcceptButton: AcceptSenecaEntry(dialog, false); return 1;
    // The same as accepting, but the entry's text also replaces the element's name.
    case kNameAccept: AcceptSenecaEntry(dialog, true); return 1;
    case kSkipButton:
      services::RememberRunPosition(dialog, CodeDialogPosition());
      // Moves on without storing and returns the same 1 as an accepted code.
      platform::EndDialog(dialog, 1);
      return 1;
    // Closes with a code of its own and leaves the editing to the caller.
    case kEditButton: platform::EndDialog(dialog, kCodeDialogEdit); return 1;
    case 2: platform::EndDialog(dialog, -1); return 1;
    case kSameIntervals: AssignSameIntervalCodes(dialog); return 1;
    case kAlphabeticalBox: ReorderSenecaEntries(dialog); return 1;
    case kSearchButton:
    case services::KeyCommand(platform::key::kF2): SearchSenecaEntries(dialog); return 1;
    case services::KeyCommand(platform::key::kF12): ui::ToggleNotesEditor(); return 1;
    case services::kHelpCommand: services::ShowContextHelp(dialog); return 1;
    default: return 0;
  }
}

void DrawSenecaCode(const platform::DrawItemInfo& item) {
  if (item.item < 0 || item.item >= SenecaList().Count()) return;
  const int mode = SenecaMode();
  const int shift = Seneca().codeShift;
  const std::string_view text = SenecaList().Text(item.item);
  // Characters of the text shown for each mode. A Séneca period counts its times as well as the
  // description that follows them.
  const int senecaShown = mode == kCodeSubjects ? 100 : mode == kCodeTeachers ? 60 : mode == kCodeCourses ? 80 : mode == kCodePeriods ? 122 : mode == kCodeGroups ? 10 : 30;
  const int shown = !DelphosCodes() ? senecaShown : mode == kCodePeriods ? kDelphosPeriodText : kDelphosTextWidth;
  // The same modes for which the scroll bar is shown, so a list without one stays unshifted.
  const bool shifted = !DelphosCodes() && mode != kCodeGroups && mode != kCodeRooms;
  const std::string_view field = text.substr(0, std::min<std::size_t>(text.size(), static_cast<std::size_t>(shown)));
  // The chosen course or post is asked from the other list at each drawing, so a change there
  // shows once this list is repainted. The -1 stands for a dialog without that list.
  const int selectedLink = SenecaHasLinkList() ? platform::ListCurrent(SenecaLinkBox(platform::ParentOf(item.control))) : -1;
  const int kindColours = SenecaHasLinkList() && SenecaList().Link(item.item) == selectedLink ? mode : -1;
  // The shift moves the text alone; the code stays in place at column 0.
  DrawCodeListRow(item, {{kTextColumn, ShiftedText(field, shifted ? shift : 0)}, {0, std::string(SenecaList().Code(item.item))}}, false,
                  kindColours);
}

void DrawSenecaLink(const platform::DrawItemInfo& item) {
  if (item.item < 0) return;
  std::string text;
  if (SenecaMode() == kCodeTeachers) {
    // A row without a post behind it is drawn blank instead of reading past the vector.
    if (item.item < static_cast<int>(Seneca().codes->posts.size())) text = Seneca().codes->posts[static_cast<std::size_t>(item.item)];
  } else if (item.item < files::CourseRecordCount()) {
    text = files::CourseName(item.item);
  } else {
    // Resource strings are UTF-8 while the course names come in code page 1252; rows are drawn
    // from 1252 text, so this one is converted.
    text = platform::Cp1252FromUtf8(services::LoadResString(kStrNoCourseItem));
  }
  DrawCodeListRow(item, {{0, ShiftedText(text, Seneca().linkShift)}});
}

std::intptr_t OnSenecaScroll(WindowHandle dialog, const Message& m) {
  const bool codes = platform::WindowId(m.control) == kCodeScroll;
  // A reference into the state, so the new shift lasts until the next scroll and is what the
  // drawing reads.
  int& shift = codes ? Seneca().codeShift : Seneca().linkShift;
  shift = ScrollCodeListText(m.control, m, shift);
  platform::InvalidateWindow(codes ? SenecaCodeBox(dialog) : SenecaLinkBox(dialog));
  // Gives the focus back from the scroll bar to the list it belongs to, so that the keyboard goes
  // on moving the selection.
  platform::FocusItem(dialog, codes ? kCodeList : kLinkList);
  return 1;
}

std::intptr_t SenecaCodeProcedure(const Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnCreateSeneca(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) MeasureCodeListRow(*m.measureItem);
      return 1;
    case platform::Msg::DrawItem:
      // Without drawing data there is neither a list to tell apart nor a row to paint, yet the
      // message still counts as handled.
      if (m.drawItem == nullptr) return 1;
      if (m.drawItem->controlId == kCodeList) DrawSenecaCode(*m.drawItem);
      if (m.drawItem->controlId == kLinkList) DrawSenecaLink(*m.drawItem);
      return 1;
    case platform::Msg::HScroll: return OnSenecaScroll(m.window, m);
    case platform::Msg::Command: return OnSenecaCommand(m.window, m);
    default: return 0;
  }
}

// The dialog over the element kind's code list as `read` gives it, sorted;
// 0 when the system's codes are not active or the list cannot be read.
int RunElementCodeList(WindowHandle owner, int kind, int element, bool active,
                       bool (*read)(int, SenecaCodeList&, WindowHandle)) {
  // Lives in this frame, which is enough because the dialog is modal and has ended before the
  // function returns.
  SenecaCodeList codes;
  // The reader comes last in the chain, so the table is not opened for a bad element or while the
  // system's codes are inactive.
  if (element < 0 || element >= model::ElementCountOfKind(kind) || !active || !read(kind, codes, owner)) return 0;
  SortSenecaCodeList(codes);
  return RunSenecaCodeDialogOn(codes, owner, element);
}

}  // namespace

// The caller keeps ownership of the list and must already have it in the order to be shown. Gives
// the dialog's own result, with -1 both for cancel and for a dialog that could not be shown.
int RunSenecaCodeDialogOn(SenecaCodeList& codes, WindowHandle owner, int target) {
  // Has to precede the dialog, whose creation already reads the mode and the list.
  Seneca() = {&codes, target, 0, 0};
  const bool datLayout = UsesDatTemplate(codes.mode, codes.delphos);
  const int result = services::RunDialogInModalLevel(datLayout ? "CodigoDatSeneca" : "CodigoAulSeneca", owner, SenecaCodeProcedure);
  // The list is usually a local of the caller, so the pointer is dropped before that list goes
  // away.
  Seneca().codes = nullptr;
  return result == platform::kDialogFailed ? -1 : result;
}

int RunSenecaCodeDialog(WindowHandle owner, int kind, int element) {
  return RunElementCodeList(owner, kind, element, files::SenecaCodesActive(), ReadSenecaCodeList);
}

int RunDelphosCodeDialog(WindowHandle owner, int kind, int element) {
  return RunElementCodeList(owner, kind, element, files::CodesActiveFor(files::kDelphos), ReadDelphosCodeList);
}

// Courses skip the sorting done for elements and appear in the order the reader gives.
int RunCourseCodeDialog(WindowHandle owner, int course) {
  if (!files::SenecaCodesActive() || course < 0 || course >= files::CourseRecordCount()) return 0;
  SenecaCodeList codes;
  if (!ReadSenecaCodeList(kCodeCourses, codes, owner)) return 0;
  return RunSenecaCodeDialogOn(codes, owner, course);
}

int RunPeriodCodeDialog(WindowHandle owner, int period) {
  if (period < 0 || period >= model::kMaxPeriods) return 0;
  // SICE periods have a dialog of their own, so this comes before a list is read.
  if (files::CodesActiveFor(files::kSice)) return RunSicePeriodCodeDialog(owner, period);
  SenecaCodeList codes;
  if (files::SenecaCodesActive()) {
    // The Séneca family is asked first and Delphos otherwise; with neither active, or with a list
    // that cannot be read, the result is 0 and no dialog appears.
    if (!ReadSenecaCodeList(kCodePeriods, codes, owner)) return 0;
  } else if (!files::CodesActiveFor(files::kDelphos) || !ReadDelphosCodeList(kCodePeriods, codes, owner)) {
    return 0;
  }
  return RunSenecaCodeDialogOn(codes, owner, period);
}

}  // namespace interchange
