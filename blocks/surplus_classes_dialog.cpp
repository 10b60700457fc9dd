/*
 * Rebuilds the teacher class lists and asks the user, subject by subject, which teacher gives up a
 * surplus class. The model's builder calls back into AskSurplusTeacher, which stores subject and
 * counts in the shared SurplusDialog and runs the modal dialog. Its result goes straight back to
 * the builder: a teacher, kReconcileAutomatic or kReconcileCancelled. Only teachers marked in the
 * model's element mark array can be accepted; the code here reads those marks and never sets them.
 */
#include "blocks/surplus_classes_dialog.h"

#include <algorithm>
#include <string>

#include "blocks/teacher_count_rows.h"
#include "model/lists/teacher_class_lists.h"
#include "model/model.h"
#include "model/records/list_cursors.h"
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
#include "ui/element_list.h"
#include "ui/element_row_texts.h"

namespace blocks {
namespace {

using platform::WindowHandle;

constexpr const char* kSurplusTemplate = "ElijaProfError";
constexpr int kSurplusTeachers = 200;
constexpr int kSurplusRowNumber = 100;
constexpr int kSurplusDescription = 103;
constexpr int kSurplusCount = 102;
constexpr int kSurplusBlocksTotal = 104;
constexpr int kSurplusListsTotal = 105;
constexpr int kSurplusSearch = 999;
constexpr int kAcceptAll = 106;
constexpr int kSurplusAccept = 1;
constexpr int kSurplusCancel = 2;
constexpr int kSurplusSearchKey = services::KeyCommand(platform::key::kF2);
constexpr int kSurplusHelp = 31005;  // the topic of the teacher choice of a block entry
constexpr int kCaptionSubjectCharacters = 12;
constexpr int kStrNoSurplusClasses = 18521;  // "No sobran clases en las listas de los profesores."

// The data of the question being asked, filled before the dialog starts. `counts` is one array
// with several parts: a teacher's classes in the blocks at the teacher's own index, those in the
// lists from kReconcileListBase on, and the totals at named positions.
struct SurplusDialog {
  int subject = 0;
  model::ReconcileCounts counts{};
};

SurplusDialog& S() {
  static SurplusDialog dialog;
  return dialog;
}

// The range test comes first, so the -1 that TeacherAtRow returns for no row simply counts as not
// flagged.
bool Flagged(int teacher) { return teacher >= 0 && teacher < model::kTeacherClassListCount && model::ElementMarkArray()[teacher] != 0; }
int SelectedRow(WindowHandle dialog) { return platform::ListCurrent(platform::DialogItem(dialog, kSurplusTeachers)); }

// Gives the subject's display position counted from 1, its code of at most 12 characters and its
// short description. The parts are joined in code page 1252 and converted once at the end.
std::string SurplusCaptionTail() {
  const int s = S().subject;
  char code[16] = {};
  model::FormatCodeLevel(model::kSubjects, s, code);
  std::string text = std::to_string(model::OrderPositionOf(model::kSubjects, s) + 1) + " " + std::string(code).substr(0, kCaptionSubjectCharacters);
  return platform::Utf8From1252(text + " " + ui::ElementShortDescription(model::kSubjects, s));
}

// Appends to the text the control already has, so it may run only once per control and dialog: a
// second call with 3 would turn "3" into "33".
void AppendNumber(WindowHandle dialog, int id, int number) {
  platform::SetItemText(dialog, id, platform::ItemText(dialog, id) + std::to_string(number));
}

void ShowSelected(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  const int teacher = TeacherAtRow(row);
  if (teacher < 0) return;
  platform::SetItemText(dialog, kSurplusRowNumber, std::to_string(row + 1));
  platform::SetItemText(dialog, kSurplusDescription, platform::Utf8From1252(ui::ElementShortDescription(model::kTeachers, teacher)));
  // Every teacher can be looked at, but the accept button works only for one with a surplus.
  platform::EnableItem(dialog, kSurplusAccept, Flagged(teacher));
}

void AcceptSurplusTeacher(WindowHandle dialog) {
  const int row = SelectedRow(dialog);
  const int teacher = TeacherAtRow(row);
  // Tested again here because a double click gets here without passing through the button, which
  // may be disabled.
  if (!Flagged(teacher)) return;
  // The chosen row also becomes the list cursor for teachers; cancelling or accepting all leaves
  // the cursor alone.
  model::SetListCursorOf(model::kTeachers, row);
  platform::EndDialog(dialog, teacher);
}

std::intptr_t OnSurplusCreate(WindowHandle dialog) {
  services::CentreDialog(dialog);
  services::ShellState().activeDialog = dialog;
  services::ShellState().helpContextId = kSurplusHelp;
  platform::SetDialogCaption(dialog, platform::DialogCaption(dialog) + SurplusCaptionTail());
  AppendNumber(dialog, kSurplusCount, S().counts[model::kReconcileSurplus]);
  AppendNumber(dialog, kSurplusBlocksTotal, S().counts[model::kReconcileBlockTotal]);
  AppendNumber(dialog, kSurplusListsTotal, S().counts[model::kReconcileListTotal]);
  const WindowHandle list = platform::DialogItem(dialog, kSurplusTeachers);
  platform::SetListItemHeight(list, ui::ListRowHeight(kTeacherCountsLayout));
  const int rows = ui::FillElementListWide(list, model::kTeachers, kTeacherCountsLayout, TeacherCountsWidth());
  // Stays disabled for an empty list; otherwise ShowSelected decides by the row selected below.
  platform::EnableItem(dialog, kSurplusAccept, false);
  if (rows > 0) {
    // The first teacher with too many classes of the subject.
    int row = 0;
    while (row < rows && !Flagged(TeacherAtRow(row))) ++row;
    // The search stops at `rows` when no teacher is flagged; then the first row is selected and
    // the accept button remains disabled.
    platform::SetListCurrent(list, row < rows ? row : 0);
    ShowSelected(dialog);
  }
  platform::FocusItem(dialog, kSurplusTeachers);
  return 0;
}

std::intptr_t OnSurplusCommand(WindowHandle dialog, const platform::Message& m) {
  switch (m.commandId) {
    case kSurplusTeachers:
      if (m.notifyCode == platform::notify::kListSelChange) ShowSelected(dialog);
      if (m.notifyCode == platform::notify::kListDoubleClick) AcceptSurplusTeacher(dialog);
      break;
    case kSurplusAccept: AcceptSurplusTeacher(dialog); break;
    // Ends with a code in place of a teacher, which leaves the remaining choice to the builder.
    case kAcceptAll: platform::EndDialog(dialog, model::kReconcileAutomatic); break;
    case kSurplusCancel: platform::EndDialog(dialog, model::kReconcileCancelled); break;
    case kSurplusSearch:
    case kSurplusSearchKey:
      ui::SelectListItemByKey(dialog, kSurplusTeachers, model::kTeachers, false);
      // The search may have moved the selection, so row number, description and button are brought
      // up to date here.
      ShowSelected(dialog);
      break;
    case services::kHelpCommand: services::ShowContextHelp(dialog); break;
    default:
      ui::HandleListLayoutCommandFor(dialog, m.commandId, kTeacherCountsLayout, false, model::kTeachers, kSurplusTeachers,
                                     TeacherCountsWidth());
      break;
  }
  return 1;
}

void DrawSurplusRow(const platform::DrawItemInfo& item) {
  const int teacher = TeacherAtRow(item.item);
  // The teacher serves as index into both parts of the counts, so it must lie within the size of
  // the class lists.
  if (teacher < 0 || teacher >= model::kTeacherClassListCount) return;
  const model::ReconcileCounts& c = S().counts;
  DrawTeacherCountsRow(item, S().subject, c[static_cast<std::size_t>(teacher)],
                       c[static_cast<std::size_t>(model::kReconcileListBase + teacher)], true);
}

std::intptr_t SurplusProcedure(const platform::Message& m) {
  switch (m.id) {
    case platform::Msg::Create: return OnSurplusCreate(m.window);
    case platform::Msg::MeasureItem:
      if (m.measureItem != nullptr) ui::MeasureListItem(*m.measureItem, kTeacherCountsLayout, TeacherCountsWidth());
      return 1;
    case platform::Msg::DrawItem:
      if (m.drawItem != nullptr && m.drawItem->controlId == kSurplusTeachers) DrawSurplusRow(*m.drawItem);
      return 1;
    case platform::Msg::Command: return OnSurplusCommand(m.window, m);
    default: return 0;
  }
}

// Stores the question, runs the dialog under its own list context and restores the previous
// context afterwards, since the builder can ask again for another subject.
int AskSurplusTeacher(WindowHandle owner, int subject, const model::ReconcileCounts& counts) {
  S().subject = subject;
  S().counts = counts;
  const ui::DialogListContext previous = ui::ElementLists().context;
  ui::ElementLists().context = {kTeacherCountsLayout, kSurplusTeachers, model::kTeachers};
  const int result = services::RunDialogInModalLevel(kSurplusTemplate, owner, SurplusProcedure);
  ui::ElementLists().context = previous;
  // A dialog that could not be opened counts as cancelled, so its failure code is never taken for
  // a teacher.
  return result == platform::kDialogFailed ? model::kReconcileCancelled : result;
}

}  // namespace

int BuildTeacherClassListsAsking(platform::WindowHandle owner, bool* asked) {
  return model::BuildTeacherClassLists([owner, asked](int subject, const model::ReconcileCounts& counts) {
    // The flag is only ever set, never cleared, so the caller has to start it at false.
    if (asked != nullptr) *asked = true;
    return AskSurplusTeacher(owner, subject, counts);
  });
}

void ReviewSurplusTeacherClasses(platform::WindowHandle owner) {
  bool asked = false;
  const int built = BuildTeacherClassListsAsking(owner, &asked);
  // The tables are released whatever the result, also after a cancelled or failed build.
  model::ReleaseClassTeacherTables(0);
  // The notice needs both conditions: without a question but with a failed build, nothing is known
  // about surplus classes.
  if (built == 1 && !asked) services::ShowNoticeById(kStrNoSurplusClasses);
}

}  // namespace blocks
