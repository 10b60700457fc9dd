// The command table of the substitutions window and the commands on records
// as wholes: files, deleting, duplicating, clearing and assigning
// substitutes, undo, the searches, the order and the cursor's row ends, and
// the dialogs of options, substitute subjects and types.
#include <algorithm>
#include <span>

#include "files/files.h"
#include "files/substitutions_file.h"
#include "model/model.h"
#include "model/undo/undo.h"
#include "platform/window.h"
#include "services/help.h"
#include "services/message_boxes.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "substitutions/automatic_choice.h"
#include "substitutions/candidate_score.h"
#include "substitutions/substitution_commands.h"
#include "substitutions/day_box_prints.h"
#include "substitutions/substitution_criteria.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "substitutions/substitution_prints.h"
#include "substitutions/substitution_searches.h"
#include "substitutions/substitution_totals_window.h"
#include "substitutions/substitution_types.h"
#include "substitutions/substitutions.h"
#include "substitutions/substitutions_window.h"
#include "ui/notes_editor.h"
#include "ui/notifications.h"

namespace substitutions {
namespace {

using CommandAction = void (*)(int id);

constexpr int kKindTimetable = 6;
constexpr int kModeOpen = 0;
constexpr int kModeSave = 1;
constexpr int kModeSaveAs = 3;
constexpr int kStrDeleteRecord = 4597;
constexpr int kStrDeleteListed = 4595;
constexpr int kStrClearRecord = 4586;
constexpr int kStrClearDay = 4588;
constexpr int kStrDuplicate = 4594;
// ChooseInterchangeFile is given the file kind as a distance from kKindInterchangeBase, not the
// kind itself.
constexpr int kSubstitutionsFileVariant = files::kKindSubstitutions - files::kKindInterchangeBase;
constexpr int kCmdSearchDateCommand = 3326;
constexpr int kCmdPrintCursor = 3303;
constexpr int kCmdPrintDayColumns = 3308;
constexpr int kUndoOpenSubstitutions = 239;
constexpr int kUndoDuplicate = 110;
constexpr int kUndoDeleteListed = 147;
constexpr int kUndoDeleteRecord = 240;
constexpr int kUndoClearRecord = 241;
constexpr int kUndoClearDay = 242;
constexpr int kUndoAssign = 243;
constexpr int kUndoAssignDay = 244;
constexpr int kUndoTypes = 246;
constexpr int kUndoSubstituteSubjects = 247;
constexpr int kUndoOptions = 248;


// The second button is the default, so pressing Return without reading the question does not
// delete or clear anything.
bool AskNoDefault(int id) {
  return services::AskYesNoById(id, services::kStyleQuestion | services::kStyleSecondDefault) == platform::kAnswerYes;
}

// ---- Archivo.

void OpenTimetable(int) {
  // Any answer but 1 leaves the window as it was. After a load the window is closed and opened
  // again on the new data, and it stays closed when the timetable has no units.
  if (files::ChooseDataFile(SubstitutionsWindow().window, kKindTimetable, kModeOpen) != 1) return;
  CloseSubstitutionsWindow();
  if (model::UnitCount() > 0) OpenSubstitutionsWindow();
}

// Serves two commands: 1003 saves, and 1004 takes the save-as mode.
void SaveTimetable(int id) { files::ChooseDataFile(SubstitutionsWindow().window, kKindTimetable, id == 1003 ? kModeSave : kModeSaveAs); }

// The records of a ".sus" file are appended; groups or teachers it added to
// the data take the window's working timetable with them.
void OpenSubstitutionsFile(int) {
  // Both counts are taken before the file is read, because they are compared with the counts
  // afterwards to see whether it added elements.
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int teachers = model::ElementCountOfKind(model::kTeachers);
  // Taken before the chooser runs, since the chooser itself appends the records and a later
  // snapshot would already hold them.
  model::TakeUndoSnapshot(kUndoOpenSubstitutions, 0);
  if (files::ChooseInterchangeFile(SubstitutionsWindow().window, kSubstitutionsFileVariant, false) != 1) return;
  if (model::ElementCountOfKind(model::kGroups) != groups || model::ElementCountOfKind(model::kTeachers) != teachers) {
    ReopenSubstitutionsWindow();
  } else {
    RepaintSubstitutionList();
  }
}

void SaveSubstitutionsFile(int) { files::ChooseInterchangeFile(SubstitutionsWindow().window, kSubstitutionsFileVariant, true); }

// The prints go on after the question about a blank centre name.
bool CentreNameConfirmed() {
  const auto& confirm = ui::Notifications().confirmBlankCentreName;
  // With no callback set the answer counts as yes and the print goes on.
  return !confirm || confirm();
}

void PrintSheets(int id) {
  // Commands 3303, 3304 and 3305 become the choices 0, 1 and 2, so the values of SheetChoice have
  // to follow the order of the command ids.
  if (CentreNameConfirmed()) PrintSubstitutionSheets(SubstitutionsWindow().window, static_cast<SheetChoice>(id - kCmdPrintCursor));
}

// The day boxes start at the date of the cursor's record.
void PrintDayBox(int id) {
  if (!CentreNameConfirmed()) return;
  const model::ConstWords r = model::GetSubstitutionRecord(CursorRecord());
  // Without a record the date passed is 0. Of the two commands that come here, 3308 asks for the
  // day columns and 3309 does not.
  PrintDayBoxes(SubstitutionsWindow().window, r != nullptr ? model::RecordDate(r) : 0, id == kCmdPrintDayColumns);
}

void PrintListing(int) {
  if (CentreNameConfirmed()) PrintSubstitutionListing(SubstitutionsWindow().window);
}

// With more than one criterion, how many of the last ones the sections vary.
void PrintSections(int) {
  const std::uint8_t* state = SubstitutionList().active.data();
  if (!model::HasCriteria(state) || !CentreNameConfirmed()) return;
  // A single criterion leaves nothing to choose, so 1 is used without asking. An answer of 0 or
  // less stops the print.
  const int conditions = model::CountCriteria(state) > 1 ? AskSectionConditions(SubstitutionsWindow().window) : 1;
  if (conditions <= 0) return;
  PrintSubstitutionListingBySelection(SubstitutionsWindow().window, conditions);
  RepaintSubstitutionList();
}

void Close(int) { CloseSubstitutionsWindow(); }

// Sends the main window a Close message, so leaving from here takes the same path as closing that
// window.
void Quit(int) {
  platform::Message close;
  close.id = platform::Msg::Close;
  platform::SendMsg(services::ShellState().mainWindow, close);
}

// ---- Borrar.

// The record of the next row becomes current, or of the previous one when
// the deleted record was the last row.
void DeleteRecord(int) {
  if (!AskNoDefault(kStrDeleteRecord)) return;
  const int record = CursorRecord();
  const int position = ui::AbsoluteCursorRow(SubstitutionsWindow().view);
  model::TakeUndoSnapshot(kUndoDeleteRecord, record);
  // The neighbour is chosen while the deleted record is still in the list, because afterwards the
  // rows no longer match the position read above.
  const int next = position + 1 < SubstitutionListLength() ? SubstitutionAt(position + 1) : SubstitutionAt(position - 1);
  model::DeleteSubstitutionRecord(record);
  // Records behind the deleted one move down by one number: after deleting record 5, a neighbour
  // numbered 8 is record 7, while a neighbour numbered 3 keeps its number.
  SetCurrentRecord(next > record ? next - 1 : next);
  RepaintSubstitutionList();
}

void DeleteListedRecords(int) {
  if (services::AskTwiceById(kStrDeleteListed) != platform::kAnswerYes) return;
  // The active selection is copied into the header bytes before the snapshot, so that the snapshot
  // is taken with the current criteria in place.
  ParkSubstitutionCriteria();
  model::TakeUndoSnapshot(kUndoDeleteListed, 0);
  // The numbers are gathered first because the deletions change the records that the list refers
  // to.
  std::vector<int> records;
  for (int i = 0; i < SubstitutionListLength(); ++i) records.push_back(SubstitutionAt(i));
  std::sort(records.begin(), records.end());
  // Deleting from the highest number down keeps the remaining numbers valid. With 2, 5 and 7
  // listed, 7 goes first, then 5, then 2; starting at 2 would turn the others into 4 and 6.
  for (auto it = records.rbegin(); it != records.rend(); ++it) model::DeleteSubstitutionRecord(*it);
  RepaintSubstitutionList();
}

void ClearRecordSubstitutes(int) {
  const int record = CursorRecord();
  // The kind of record is tested before the question, so an excursion is passed over without
  // asking and without an undo step.
  if (model::IsTeacherAbsence(record) == 0 || !AskNoDefault(kStrClearRecord)) return;
  model::TakeUndoSnapshot(kUndoClearRecord, record);
  model::ClearNonFixedSubstitutes(record);
  // Only this record has changed, so repainting its row is enough; the commands on a whole day
  // repaint the list.
  RepaintSubstitutionCursorRow();
}

// Unlike ClearRecordSubstitutes this does not require an absence: the cursor's record is passed on
// whichever kind it is, to say which day is meant.
void ClearDaySubstitutes(int) {
  const int record = CursorRecord();
  if (!AskNoDefault(kStrClearDay)) return;
  model::TakeUndoSnapshot(kUndoClearDay, record);
  RemoveDaySubstitutes(record);
  RepaintSubstitutionList();
}

void UndoChanges(int) {
  if (!ui::Notifications().undoChanges) return;
  // A negative answer leaves the window alone. Otherwise it is opened again and not just
  // repainted, since an undo can bring back more than the records listed.
  if (ui::Notifications().undoChanges(SubstitutionsWindow().window) >= 0) ReopenSubstitutionsWindow();
}

// ---- Posición/Orden.

void GoToRowStart(int) { PutSubstitutionCursor(ui::AbsoluteCursorRow(SubstitutionsWindow().view), 0); }

void GoToRowEnd(int) {
  // Columns count from 0, so the last one is the length less 1. A valid record has at least its
  // three head columns, which makes the result at least 2.
  PutSubstitutionCursor(ui::AbsoluteCursorRow(SubstitutionsWindow().view), SubstitutionRowLength(CursorRecord()) - 1);
}

int CursorListPosition() { return ui::AbsoluteCursorRow(SubstitutionsWindow().view); }

// Commands 3321 and 3326 share this function, and only 3326 asks for the date search.
void SearchElementOrDateCommand(int id) { SearchElementOrDate(CursorListPosition(), id == kCmdSearchDateCommand); }
// The id is passed on unchanged, because commands 3392 to 3398 all come here and the search tells
// them apart by it.
void SearchRecordsCommand(int id) { SearchSubstitutions(CursorListPosition(), id); }

void SortRecords(int) {
  if (SortSubstitutionsCommand(SubstitutionsWindow().window) == 1) RepaintSubstitutionList();
}

// ---- Añadir/Editar.

void DuplicateRecord(int) {
  const int record = CursorRecord();
  // Asked without the second button as default, unlike the deletions, since a yes here only adds a
  // record.
  if (services::AskYesNoById(kStrDuplicate, services::kStyleQuestion) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kUndoDuplicate, record);
  model::InsertSubstitutionRecord(record - 1);
  RepaintSubstitutionList();
}

void AssignRecord(int) {
  const int record = CursorRecord();
  // An excursion has no substitutes to assign, so the command ends before a snapshot is taken.
  if (model::IsTeacherAbsence(record) == 0) return;
  model::TakeUndoSnapshot(kUndoAssign, record);
  AssignSubstitutesWithQuestion(record);
  RepaintSubstitutionList();
}

void AssignDay(int) {
  const int record = CursorRecord();
  model::TakeUndoSnapshot(kUndoAssignDay, record);
  AssignDaySubstitutes(record);
  RepaintSubstitutionList();
}

// ---- Varios.

// The totals window over the list; while it is open this window and the
// main window stay disabled.
void OpenTotals(int) {
  // The windows are disabled only once the totals window has opened. Disabled beforehand, they
  // would be left without input if the opening failed. In that case the list is measured again and
  // its scroll bars are brought up to date.
  if (OpenSubstitutionTotals() != 1) {
    MeasureSubstitutionsList();
    UpdateSubstitutionScrollBars();
    return;
  }
  platform::SetWindowEnabled(SubstitutionsWindow().window, false);
  platform::SetWindowEnabled(services::ShellState().mainWindow, false);
}

void EditTypes(int) {
  // The types belong to no single record, so -1 is passed where other commands give a record
  // number. The snapshot comes before the dialog because the dialog makes the changes itself.
  model::TakeUndoSnapshot(kUndoTypes, -1);
  EditSubstitutionTypes(SubstitutionsWindow().window);
  RepaintSubstitutionList();
}

void SubstituteSubjects(int) {
  model::TakeUndoSnapshot(kUndoSubstituteSubjects, -1);
  // The list is repainted whatever the dialog answers, since its answer is not kept here; the same
  // holds for the types and the options.
  RunSubstituteSubjectsDialog(SubstitutionsWindow().window);
  RepaintSubstitutionList();
}

void Options(int) {
  model::TakeUndoSnapshot(kUndoOptions, -1);
  EditSubstitutionOptions(SubstitutionsWindow().window);
  RepaintSubstitutionList();
}

void Help(int) { services::ShowContextHelp(SubstitutionsWindow().window); }
void NotesEditor(int) { ui::ToggleNotesEditor(); }

// One menu id and the function that carries it out. The id is also handed to the function, which
// lets several ids share one. needsCursor makes the dispatcher drop the command while the list has
// no cursor, and functions such as DeleteRecord rely on that when they use CursorRecord()
// untested.
struct SubstitutionCommand {
  int id;
  CommandAction action;
  bool needsCursor;
};

// The commands this window carries out; the others of its menu stay greyed
// until the parts of the program that carry them out are built.
constexpr SubstitutionCommand kCommands[] = {
    {1201, OpenTimetable, false},       {1003, SaveTimetable, false},        {1004, SaveTimetable, false},
    {3300, OpenSubstitutionsFile, false}, {3302, SaveSubstitutionsFile, true},
    {3303, PrintSheets, true},          {3304, PrintSheets, true},           {3305, PrintSheets, true},
    {3306, PrintListing, true},         {3307, PrintSections, false},        {3308, PrintDayBox, true},
    {3309, PrintDayBox, true},
    {1256, Close, false},               {1059, Quit, false},                 {3311, DeleteRecord, true},
    {3312, DeleteListedRecords, true},  {3346, ClearRecordSubstitutes, true}, {3348, ClearDaySubstitutes, true},
    {3313, UndoChanges, false},         {3316, SelectAll, false},            {1272, RemoveLastCriterion, false},  {1381, NegateSelection, false},
    {1273, StepCriteria, false},        {1274, StepCriteria, false},         {1380, AddCursorElementCriterion, true},
    {3321, SearchElementOrDateCommand, true}, {3326, SearchElementOrDateCommand, true},
    {3392, SearchRecordsCommand, true}, {3393, SearchRecordsCommand, true},  {3394, SearchRecordsCommand, true},
    {3395, SearchRecordsCommand, true}, {3396, SearchRecordsCommand, true},  {3397, SearchRecordsCommand, true},
    {3398, SearchRecordsCommand, true},
    {1374, KeepSelection, false},       {1375, RestoreSelection, false},            {3322, GoToSubstitution, false},     {3323, GoToRowStart, true},
    {3324, GoToRowEnd, true},           {3325, SortRecords, false},          {3331, ToggleViewFlag, false},
    {3332, ToggleViewFlag, false},      {3333, ToggleViewFlag, false},       {3334, ToggleViewFlag, false},
    {3328, ToggleViewFlag, false},      {3329, ToggleViewFlag, false},       {3319, ToggleViewFlag, false},
    {3327, ChooseHighlightValue, false}, {3336, ChooseKindColour, false},    {3337, ChooseKindColour, false},
    {3338, ChooseKindColour, false},    {3339, ChooseKindColour, false},     {3335, RepaintCommand, false},
    {1532, ChangeCellSize, false},      {1533, ChangeCellSize, false},       {1534, ChangeCellSize, false},
    {1535, ChangeCellSize, false},      {3341, EditCursorCell, true},        {3342, AddAbsences, false},
    {3343, AddAbsences, false},         {3344, DuplicateRecord, true},       {3355, AddExcursionGroups, false},
    {3356, AddExcursionGroups, false},  {3345, AssignRecord, true},          {3347, AssignDay, true},
    {3349, ExchangeSubstitute, true},   {3350, CancelPreviousMode, false},   {335, CancelPreviousMode, false},
    {1304, ToggleFixedSubstitute, true}, {3352, SubstituteSubjects, false},  {3353, Options, false},
    {3354, EditTypes, false},           {3351, OpenTotals, false},
    {1161, Help, false},                {999, NotesEditor, false},
};

// Gives a pointer into the constant table, valid for the whole run, or null for an id that is not
// there. If an id were listed twice, the first line would win.
const SubstitutionCommand* FindCommand(int id) {
  const auto it = std::find_if(std::begin(kCommands), std::end(kCommands), [id](const SubstitutionCommand& c) { return c.id == id; });
  return it != std::end(kCommands) ? it : nullptr;
}

}  // namespace

// The three tests mirror the three ways in which DispatchSubstitutionCommand handles an id: the
// table, the selection commands and the scroll range. Another way added there needs a test here
// too.
bool SubstitutionCommandBuilt(int id) {
  return FindCommand(id) != nullptr || IsSelectByCommand(id) || (id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand);
}

void DispatchSubstitutionCommand(int id) {
  // Scrolling is tried first and ends the dispatch when it took the id. Selection commands come
  // next, because their ids can carry an item in the upper bits and so would not be found in the
  // table.
  if (services::DoScrollCommand(id, SubstitutionsWindow().pane) != 0) return;
  if (IsSelectByCommand(id)) {
    SelectByCommand(id);
    return;
  }
  const SubstitutionCommand* command = FindCommand(id);
  // Greyed commands are refused here as well as in the menu, since keys can send an id without the
  // menu being opened.
  if (command == nullptr || IsSubstitutionCommandGreyed(id)) return;
  if (command->needsCursor && !HasSubstitutionCursor()) return;
  command->action(id);
}

}  // namespace substitutions
