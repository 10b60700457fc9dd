// Dispatch of the data window's commands that set values of many elements
// at once through their own dialogs.
#include "data/bulk_commands.h"
#include "data/condition_commands.h"
#include "data/conditioning_commands.h"

#include <algorithm>

#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/element_exports.h"
#include "data/element_management.h"
#include "data/export_layout_dialog.h"
#include "data/fixed_fields.h"
#include "data/undo_kinds.h"
#include "editors/complete_days_dialog.h"
#include "data/teacher_gaps2.h"
#include "model/model.h"
#include "platform/window.h"

namespace data {
namespace {

// Sorts a command id to the code that carries it out and answers whether it can be chosen now.
// Model queries, management, condition and conditioning commands go to their own functions, tried
// in that order; the remaining ids are settled by the switches here. BulkCommandBuilt tells
// whether an id belongs to one of these groups, BulkCommandGreyed gives its state and
// RunBulkCommand runs it. A new id for the switches needs an entry in kBuiltBulkCommands and a
// case in both switches. The kind, current element and selection come from the data window's state
// through W().
constexpr int kClassesPlusGapsCommand = 1174;
constexpr int kGapLimitsCommand = 1190;
constexpr int kGaps2Command = 2472;  // "MxHu2...", PideMxHu2
constexpr int kCompleteDaysCommand = 2473;  // "DiCo-Mlib-Tlib...", DICOMLIBTLIB
constexpr int kUndoCompleteDays = 85;       // "Poner Díco, Mlib y Tlib"

constexpr int kFirstFieldExport = 1181;  // + format: DBF, SDF, DEL

constexpr int kGeneralExport = 1179;
constexpr int kEditLevels = 1241;
constexpr int kEditTypes = 1242;
constexpr int kSaveSelection = 1873;
constexpr int kRestoreSelection = 1874;
constexpr int kEqualAbbreviation = 2549;
constexpr int kEqualNeighbours = 1890;
constexpr int kByLevelsOrTypes = 1887;
constexpr int kEqualValue = 1881;
constexpr int kRoomsOfMultipleRoom = 2598;
constexpr int kRoomsWithoutOwner = 1889;
constexpr int kRoomsUnused = 2481;
constexpr int kRelatedToSubjects = 1878;  // + 4096 x kind
// A fifth step after the four kinds: 1878 + 4 x 4096 = 18262.
constexpr int kRelatedToCells = kRelatedToSubjects + 4 * 4096;
constexpr int kFirstImport = 1184;       // to 1187
constexpr int kImportWithFormatsCommand = 1186;  // subjects only
// These ids are looked up before the switches, so one listed here never reaches a case there.
constexpr int kModelQueries[] = {2470, 1891, 1892, 2500, 1842, 1843, 1844, 1884, 1885, 1886, 1893, 2613, 2614, 2615};

// An id missing from this table counts as not built, even with a case in the switches, unless
// another group claims it.
constexpr int kBuiltBulkCommands[] = {kClassesPlusGapsCommand, kGapLimitsCommand, kGaps2Command, kCompleteDaysCommand, kChooseFixedFieldsCommand,
                                      kPutFixedFieldCommand, kRemoveFixedFieldCommand, kFirstFieldExport, kFirstFieldExport + 1,
                                      kFirstFieldExport + 2, kFirstImport, kFirstImport + 1, kFirstImport + 2, kFirstImport + 3, kGeneralExport, kEditLevels,
                                      kEditTypes, kSaveSelection, kRestoreSelection, kEqualAbbreviation, kEqualNeighbours,
                                      kByLevelsOrTypes, kEqualValue, kRoomsOfMultipleRoom, kRoomsWithoutOwner, kRoomsUnused, kRelatedToSubjects, kRelatedToSubjects + 4096,
                                      kRelatedToSubjects + 2 * 4096, kRelatedToSubjects + 3 * 4096, kRelatedToCells};

// Hands IsSelectedOrCurrent to the dialog as the test of which teachers take part. The current
// element must be 1 or higher, so element 0 does not open the dialog.
void TeacherValuesCommand(int id) {
  if (W().kind != model::kTeachers || W().currentElement <= 0 || !ConfirmNoSelection()) return;
  // Comes before the dialog, because undo needs the values as they stood before it changed them.
  model::TakeUndoSnapshot(kUndoSelectionData, 0);
  const int answer = id == kGapLimitsCommand ? AskTeacherGapLimits(W().window, IsSelectedOrCurrent)
                                             : AskClassesPlusGaps(W().window, IsSelectedOrCurrent);
  if (answer <= 0) return;
  SyncListCursor();
  RefreshFieldControls(0);
  platform::InvalidateWindow(W().window, true);
}

// The modules come from the units when there are units, else from the blocks.
// The values calculated for the teacher are estimated now, not left to the
// last painting of the information line.
void CompleteDaysCommand() {
  // Works on the current teacher alone, so unlike TeacherValuesCommand it neither asks
  // ConfirmNoSelection nor passes a test of chosen teachers.
  if (W().kind != model::kTeachers || W().currentElement <= 0) return;
  EstimateTeacherTypeDays(W().currentElement);
  model::TakeUndoSnapshot(kUndoCompleteDays, 0);
  if (editors::RunCompleteDaysDialog(W().window, W().currentElement, 0, model::UnitCount() > 0) <= 0) return;
  RefreshFieldControls(0);
}

bool IsModelQuery(int id) {
  return std::find(std::begin(kModelQueries), std::end(kModelQueries), id) != std::end(kModelQueries);
}

}  // namespace

bool BulkCommandBuilt(int id) {
  return std::find(std::begin(kBuiltBulkCommands), std::end(kBuiltBulkCommands), id) != std::end(kBuiltBulkCommands) || IsModelQuery(id) ||
         ManagementCommandBuilt(id) || ConditionCommandBuilt(id) || ConditioningCommandBuilt(id);
}

// The groups are tried in the same order as in RunBulkCommand, so an id claimed by two of them is
// greyed and run by the same one. In the switch a move in progress greys every listed command. An
// unknown id falls to the default and is not greyed, so BulkCommandBuilt has to be asked as well.
bool BulkCommandGreyed(int id, bool moving) {
  if (IsModelQuery(id)) return ModelSelectionQueryGreyed(id, moving);
  if (ManagementCommandBuilt(id)) return ManagementCommandGreyed(id, moving);
  if (ConditionCommandBuilt(id)) return ConditionCommandGreyed(id, moving);
  if (ConditioningCommandBuilt(id)) return ConditioningCommandGreyed(id, moving);
  switch (id) {
    case kClassesPlusGapsCommand:
    case kGapLimitsCommand: return moving || W().currentElement <= 0;
    case kGaps2Command:
    case kCompleteDaysCommand:
    case kPutFixedFieldCommand:
    case kRemoveFixedFieldCommand: return moving || W().kind != model::kTeachers || W().currentElement <= 0;
    case kChooseFixedFieldsCommand: return moving || W().kind != model::kTeachers;
    case kGeneralExport:
    case kFirstFieldExport:
    case kFirstFieldExport + 1:
    // Elements before firstMovable do not count: with firstMovable at 1, a single element greys
    // the command and a second one enables it.
    case kFirstFieldExport + 2: return moving || ElementCount() <= W().firstMovable;
    // This id equals kFirstImport + 2, which is why the cases below skip that number: a second
    // label with the same value would not compile.
    case kImportWithFormatsCommand: return moving || W().kind != model::kSubjects;
    case kFirstImport:
    case kFirstImport + 1:
    case kFirstImport + 3:
    case kEditLevels:
    case kEditTypes: return moving;
    case kRestoreSelection:
    case kByLevelsOrTypes:
    case kEqualValue: return moving || ElementCount() <= W().firstMovable;
    case kRelatedToSubjects:
    case kRelatedToSubjects + 4096:
    case kRelatedToSubjects + 2 * 4096:
    // Either units or blocks are enough here, while kRelatedToCells below needs units.
    case kRelatedToSubjects + 3 * 4096: return moving || (model::UnitCount() == 0 && model::BlockCount() == 0);
    case kRelatedToCells: return moving || model::UnitCount() == 0;
    case kRoomsOfMultipleRoom:
    case kRoomsWithoutOwner:
    case kRoomsUnused: return moving || W().kind != model::kRooms;
    case kSaveSelection: return moving || W().selectionCount == 0;
    // Element 0 is accepted here, since only a negative current element greys the command.
    case kEqualAbbreviation: return moving || W().kind != model::kSubjects || W().currentElement < 0;
    // Needs two elements to compare and a kind whose sort flags do not have the hand order bit
    // set.
    case kEqualNeighbours: return moving || (SortFlags(W().kind) & kHandOrderBit) != 0 || ElementCount() < 2;
    default: return false;
  }
}

// Does not ask BulkCommandGreyed itself, so the caller has to respect the greyed state. An id
// outside the groups and the switch does nothing.
void RunBulkCommand(int id) {
  if (IsModelQuery(id)) {
    ModelSelectionQuery(id);
    return;
  }
  if (ManagementCommandBuilt(id)) {
    RunManagementCommand(id);
    return;
  }
  if (ConditionCommandBuilt(id)) {
    RunConditionCommand(id);
    return;
  }
  if (ConditioningCommandBuilt(id)) {
    RunConditioningCommand(id);
    return;
  }
  switch (id) {
    case kClassesPlusGapsCommand:
    case kGapLimitsCommand: TeacherValuesCommand(id); return;
    case kGaps2Command: TeacherGaps2Command(); return;
    case kCompleteDaysCommand: CompleteDaysCommand(); return;
    case kChooseFixedFieldsCommand:
    case kPutFixedFieldCommand:
    case kRemoveFixedFieldCommand: FixedFieldsCommand(id); return;
    case kFirstFieldExport:
    case kFirstFieldExport + 1:
    case kFirstFieldExport + 2:
      // The difference is the format number: 1181 gives 0 for DBF, 1182 gives 1 for SDF and 1183
      // gives 2 for DEL.
      if (ConfirmNoSelection()) ExportElementFields(W().window, id - kFirstFieldExport);
      return;
    case kFirstImport:
    case kFirstImport + 1:
    case kFirstImport + 2:
    case kFirstImport + 3: ImportCommand(id); return;
    case kGeneralExport:
      if (ConfirmNoSelection()) ExportAllData(W().window);
      return;
    case kEditLevels:
    case kEditTypes: EditLevelsOrTypes(id); return;
    case kRoomsWithoutOwner:
    case kRoomsUnused: SelectRoomsWithoutGroupOrTeacher(id == kRoomsUnused ? 1 : 0); return;
    case kSaveSelection:
    case kRestoreSelection:
    case kEqualAbbreviation:
    case kEqualNeighbours:
    case kByLevelsOrTypes:
    case kEqualValue:
    case kRoomsOfMultipleRoom:
    case kRelatedToSubjects:
    case kRelatedToSubjects + 4096:
    case kRelatedToSubjects + 2 * 4096:
    case kRelatedToSubjects + 3 * 4096:
    case kRelatedToCells: SelectionQueryCommand(id); return;
    default: return;
  }
}

}  // namespace data
