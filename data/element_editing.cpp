// The data window's commands that add, insert and delete elements, and the
// undo of data changes.
#include <cstdint>
#include <string>
#include <vector>

#include "blocks/blocks.h"
#include "data/data.h"
#include "data/data_access.h"
#include "data/data_state.h"
#include "data/data_window.h"
#include "data/field_codes.h"
#include "data/undo_kinds.h"
#include "editors/editors.h"
#include "files/element_files.h"
#include "files/element_deletion.h"
#include "model/model.h"
#include "model/records/element_deletion.h"
#include "model/records/element_patterns.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "ui/notifications.h"

namespace data {
namespace {

constexpr int kUndoDelete = 6;
constexpr int kStrDeleteCurrent = 15;    // + kind: "¿Borrar asignatura del cursor?", ...
constexpr int kStrDeleteSelection = 19;  // + kind: "¿Borrar todas las asignaturas de la selección ..."
constexpr int kStrNoSelection = 123;     // "No hay selección."
constexpr int kStrCannotDelete = 173;    // "No puede borrarse."
constexpr int kStrFiguresIn = 174;       // "Figura en"
constexpr int kStrBlocks = 3207;         // "Bloques"
constexpr int kStrDropOwnEntries = 327;  // "¿Borrar asignatura-profesor-aula que sólo afectan a cada grupo?"
constexpr int kStrAddElement = 5071;     // "¿Añadir un elemento nuevo?"
constexpr int kInsertCommand = 1233;
constexpr int kArrastre = 1;
constexpr int kPatron = 2;

// Where the new element's record comes from: a copy of the current element
// with "Arrastre", the kind's pattern over its defaults with "Patrón" (once a
// pattern was taken), else the kind's defaults.
int NewElementSource(int kind, int current) {
  const int mode = services::pref::Byte(kAddModePreference + kind);
  if (mode == kArrastre && current >= 0) return current;
  if (mode == kPatron && model::IsElementPatternDefined(kind)) return editors::kNewFromPattern;
  return editors::kNewFromDefaults;
}

bool AddElement(int current) {
  const int kind = Kind();
  if (model::CanAddElements(kind, 1) == 0) return false;
  if ((W().inputFlags & (1 << (kind + 1))) == 0) {
    const std::string text = "\n" + services::LoadResString(kStrKindNames + kind);
    if (services::AskYesNoByIdWithText(kStrAddElement, services::kStyleQuestion, text) != platform::kAnswerYes) return false;
  }
  model::TakeUndoSnapshot(kUndoAdd, current < 0 ? 0 : current);
  if (!editors::AddElementRecord(kind, NewElementSource(kind, current))) return false;
  model::Model().modifiedFlags |= model::kDataEditFlags;
  return true;
}

void AfterDeletion() {
  ClampListCursor();
  LayoutElementList();
  RecountSelection();
  RefreshDataWindow(true);
  UpdateDataContextMenu();
  platform::InvalidateWindow(W().window, true);
  platform::InvalidateWindow(ListPaneHandle(), true);  // the former last cell goes blank
}

// Element e leaves: it first takes display position e, so that the order
// slot that goes with its record is its own.
bool DeleteOne(int e) {
  MoveElementInOrder(Kind(), e, model::ElementAtOrderPosition(Kind(), e));
  if (files::DeleteElementAndSessionRow(Kind(), e) == 0) return false;
  std::vector<std::uint8_t>& marks = W().equalMarks;
  if (static_cast<int>(marks.size()) > e) marks.erase(marks.begin() + e);
  return true;
}

void DeleteSelection() {
  if (services::AskTwiceById(kStrDeleteSelection + Kind()) != platform::kAnswerYes) return;
  std::vector<int> chosen;
  for (int e = ElementCount() - 1; e >= W().firstMovable; --e) {
    if (IsElementSelected(e) || e == W().currentElement) chosen.push_back(e);
  }
  model::TakeUndoSnapshot(kUndoDelete, W().currentElement);
  for (const int e : chosen) {
    if (model::RenumberElementReferences(Kind(), e, 0) == 0) DeleteOne(e);
  }
  AfterDeletion();
}

// A group named only in blocks leaves them first: with Yes to 327 the
// runs of entries whose only group it was go too, and a block left without
// entries is deleted (the blocks' selection history follows).
void DeleteGroupOfBlocks(int e) {
  const std::string place = services::LoadResString(kStrFiguresIn) + " " + services::LoadResString(kStrBlocks);
  if (services::AskYesNoWithLines(kStrDeleteCurrent + Kind(), services::kStyleQuestion, 0, place) != platform::kAnswerYes) {
    return;
  }
  const int answer = services::AskYesNoCancelById(kStrDropOwnEntries, services::kStyleQuestion);
  if (answer == platform::kAnswerCancel) return;
  if (!blocks::HoldBlockSelectionHistory()) return;
  model::TakeUndoSnapshot(kUndoDelete, e);
  const bool removed = blocks::RemoveGroupFromAllBlocks(e, answer == platform::kAnswerYes) == 0;
  blocks::ReleaseBlockSelectionHistory();
  if (!removed) return;
  DeleteOne(e);
  AfterDeletion();
}

void DeleteCurrent() {
  const int e = W().currentElement;
  const int use = model::RenumberElementReferences(Kind(), e, 0);
  if (use == model::kUsedInBlocks && Kind() == model::kGroups) {
    DeleteGroupOfBlocks(e);
    return;
  }
  if (use != 0) {
    services::ShowErrorByIdWithText(kStrCannotDelete, files::DescribeElementUse(use), ' ');
    return;
  }
  if (services::AskYesNoById(kStrDeleteCurrent + Kind(), services::kStyleQuestion) != platform::kAnswerYes) return;
  model::TakeUndoSnapshot(kUndoDelete, e);
  DeleteOne(e);
  AfterDeletion();
}

}  // namespace

bool ConfirmNoSelection() {
  if (W().selectionCount != 0) return true;
  return services::AskContinueById(kStrNoSelection, '\n') == platform::kAnswerYes;
}

void AddElementCommand(int id) {
  const int kind = Kind();
  const int current = W().currentElement;
  if (!AddElement(current)) return;
  const int added = ElementCount() - 1;
  if (id == kInsertCommand && current >= 0) {
    MoveElementInOrder(kind, added, current);
    SetSortFlags(kind, SortFlags(kind) | kHandOrderBit);
  }
  LayoutElementList();
  SetCurrentElement(added);
  UpdateDataContextMenu();
  platform::InvalidateWindow(W().window, true);
  const platform::WindowHandle abbreviation = platform::ChildById(W().window, kAbbreviationField);
  if (abbreviation != platform::kNoWindow && platform::WindowEnabled(abbreviation)) {
    SetFieldCursorByCode(kAbbreviationField);
    platform::GiveFocus(abbreviation);
  }
}

void DeleteElementsCommand() {
  if (W().currentElement < 0 || ListCursor(Kind()) < W().firstMovable) return;
  if (W().selectionCount != 0 && ElementCount() > W().firstMovable) {
    DeleteSelection();
  } else {
    DeleteCurrent();
  }
}

void UndoDataChanges() {
  const auto& undo = ui::Notifications().undoChanges;
  if (!undo || W().movedElement >= 0) return;
  if (undo(W().window) >= 0) ReopenDataWindow();
}

}  // namespace data
