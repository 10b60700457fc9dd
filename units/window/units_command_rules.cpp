#include "units/window/units_command_rules.h"

#include <cstdlib>

#include "files/admin_codes.h"
#include "interchange/timetable_exports.h"
#include "model/lists/placing_selection.h"
#include "model/model.h"
#include "model/relations/conditioning_groups.h"
#include "services/shell_state.h"
#include "ui/editor_requests.h"
#include "units/dialogs/kind_criteria.h"
#include "units/window/units_commands.h"
#include "units/window/second_units_window.h"
#include "units/window/units_geometry.h"
#include "units/window/units_window.h"

namespace units {
namespace {

constexpr int kCodeShift = 11;
constexpr int kRegions = 6;
constexpr int kMostDuplicated = 99;

bool IsElementKind(int k) { return k >= model::kItemSubject && k <= model::kItemTeacher; }

bool HasSplitRelation(int unit) {
  const model::ConstWords words = model::GetUnitRelationWords(unit);
  for (int i = 1; i <= model::CountUnitRelations(unit); ++i) {
    if ((model::WordAt(words, i) & model::kSplitRelation) != 0) return true;
  }
  return false;
}

// Whether the cursor's column lies after the first entry's teacher.
bool AfterFirstTeacher(int unit, int column) {
  const std::vector<RowItem> items = UnitRowItems(unit);
  for (int c = 0; c < static_cast<int>(items.size()); ++c) {
    if (items[static_cast<std::size_t>(c)].kind == model::kItemTeacher) return column > c;
  }
  return false;
}

int LoadedCodesRegion() {
  for (int region = 0; region < kRegions; ++region) {
    if (files::CodesActiveFor(region)) return region;
  }
  return -1;
}

}  // namespace

MenuFacts CurrentMenuFacts() {
  MenuFacts f;
  const UnitsWindowState& w = UnitsWindow();
  const std::uint8_t* state = model::ActiveSelectionState().data();
  f.listCount = model::UnitSelectionList().count;
  f.listed = f.listCount > 0;
  f.pending = w.pendingUnit != 0;
  f.pendingMode = w.pendingMode;
  f.elementHeld = w.movedKind >= 0;
  f.units = model::UnitCount() > 0;
  f.cursor = HasCursor();
  const CursorItem item = ItemAtCursor();
  f.unit = item.unit;
  f.kind = item.kind;
  f.value = item.value;
  const int column = w.view.firstColumn + w.view.cursorColumn;
  if (f.cursor && column > 0) f.kindBefore = model::GetUnitListItem(f.unit, column - 1, nullptr, nullptr);
  if (f.cursor) {
    f.fixCode = model::GetUnitFixCode(f.unit);
    f.unitEntries = model::CountUnitEntries(f.unit);
    f.chainUnits = model::CountChainUnits(f.unit);
    f.splitUnit = HasSplitRelation(f.unit);
    f.cursorAfterFirstTeacher = AfterFirstTeacher(f.unit, column);
  }
  f.criteria = model::HasCriteria(state);
  f.columnWidth = StoredColumnWidth();
  f.rowHeight = StoredRowHeight();
  f.charWidth = ListCharWidth();
  f.charHeight = ListCharHeight();
  f.hasFile = !services::ShellState().currentFilePath.empty();
  f.undoSnapshot = model::UndoSlot(0).age >= 0;
  f.editorUnitValid = model::IsValidUnit(std::abs(ui::EditorLastUnit())) != 0;
  f.placingCriteria = model::PlacingSelectionHasCriteria();
  f.elementCriterion = FirstElementCriterion() >= 0;
  f.kindCriterion = HasElementCriterion();
  f.roomCriterion = HasCriterionOfKind(model::kRooms);
  f.historyPosition = model::UnitHistory().position;
  f.previousSelectionHasCriteria = model::HasCriteria(model::UnitHistoryRecord(1).data());
  const int lastCode = model::CriterionCode(state, model::kCriterionSlots - 1);
  f.shiftCriterionFree = model::DayTables().afternoonPeriodCount > 0 && (lastCode == model::kNoCriterion || lastCode == kCodeShift);
  f.codesRegion = LoadedCodesRegion();
  f.independentClasses = f.listed && MakeSelectionIncompatible(false) == 1;
  f.secondListShown = SecondUnitsWindowShown() && SecondUnitsWindow().window != platform::kNoWindow;
  int tied = 0;
  f.conditioningTeacher = NextConditioningTeacher(-1, tied) < model::ElementCountOfKind(model::kTeachers);
  f.conditioningGroup = model::NextConditioningGroup(-1, &tied) < model::ElementCountOfKind(model::kGroups);
  return f;
}

namespace rule {

bool Free(const MenuFacts& f) { return !f.pending; }
bool FreeWithFile(const MenuFacts& f) { return !f.pending && f.hasFile; }
bool UnitsAndFree(const MenuFacts& f) { return f.units && !f.pending; }
bool List(const MenuFacts& f) { return f.listed && !f.pending; }
bool Listed(const MenuFacts& f) { return f.listed; }
bool CriteriaAndFree(const MenuFacts& f) { return f.criteria && !f.pending; }
bool Criteria(const MenuFacts& f) { return f.criteria; }
// The trial placement's count of flagged units does not outlive its run
// here, so stepping follows the criteria alone.
bool Steppable(const MenuFacts& f) { return f.criteria; }
bool CriteriaAndList(const MenuFacts& f) { return f.criteria && List(f); }
bool PlacingCriteriaAndFree(const MenuFacts& f) { return f.placingCriteria && !f.pending; }
bool ListedCriteriaAndFree(const MenuFacts& f) { return f.listed && f.criteria && !f.pending; }
bool ElementCriterionAndFree(const MenuFacts& f) { return f.listed && f.elementCriterion && !f.pending; }
bool KindCriterionAndFree(const MenuFacts& f) { return f.listed && f.kindCriterion && !f.pending; }
bool RoomCriterionAndFree(const MenuFacts& f) { return f.listed && f.roomCriterion && !f.pending; }
bool ListOfAtMost99(const MenuFacts& f) { return List(f) && f.listCount <= kMostDuplicated; }
bool UndoAndFree(const MenuFacts& f) { return f.undoSnapshot && !f.pending; }
bool EditorUnitAndFree(const MenuFacts& f) { return f.editorUnitValid && !f.pending; }
bool EditorUnit(const MenuFacts& f) { return f.editorUnitValid; }
bool SecondListShown(const MenuFacts& f) { return f.secondListShown; }
bool Pending(const MenuFacts& f) { return f.pending; }
bool MoveOrCopy(const MenuFacts& f) {
  if (!f.cursor) return false;
  return f.pending ? f.pendingMode == kPendingMove : !f.elementHeld && IsElementKind(f.kind);
}
bool EditWithoutErrors(const MenuFacts& f) { return !f.pending && !f.elementHeld && IsElementKind(f.kind); }
bool EditCursorItem(const MenuFacts& f) {
  return f.listed && (f.pending || (f.kind >= model::kItemSubject && f.kind <= model::kItemSplit));
}
bool ElementAndFree(const MenuFacts& f) { return IsElementKind(f.kind) && !f.pending; }
bool InsertionPoint(const MenuFacts& f) { return (IsElementKind(f.kind) || f.kind == model::kItemPastEnd) && !f.pending; }
bool GroupInsertionPoint(const MenuFacts& f) {
  return ((IsElementKind(f.kind) && f.cursorAfterFirstTeacher) || f.kind == model::kItemPastEnd) && !f.pending;
}
bool ElementOrPlacement(const MenuFacts& f) { return f.kind >= model::kItemSubject && f.kind <= model::kItemHeader; }
bool Element(const MenuFacts& f) { return IsElementKind(f.kind); }
bool DeletableItem(const MenuFacts& f) {
  if (f.pending) return false;
  switch (f.kind) {
    case model::kItemGroup:
    case model::kItemIncompatible:
    case model::kItemSplit: return true;
    case model::kItemSubject:
    case model::kItemRoom:
    case model::kItemTeacher: return f.unitEntries >= 2;
    case model::kItemChainLink: return f.chainUnits >= 2;
    default: return false;
  }
}
bool DeletableElement(const MenuFacts& f) { return DeletableItem(f) && f.kind < model::kItemHeader; }
bool TeacherAndFree(const MenuFacts& f) { return f.kind == model::kItemTeacher && f.value != 0 && !f.pending; }
bool RoomAndFree(const MenuFacts& f) { return f.kind == model::kItemRoom && f.value != 0 && !f.pending; }
bool SplittableSubject(const MenuFacts& f) {
  return List(f) && f.kind == model::kItemSubject && f.kindBefore >= model::kItemSubject && f.kindBefore <= model::kItemTeacher;
}
bool FixJToggle(const MenuFacts& f) { return List(f) && (f.fixCode == 0 || f.fixCode == 3); }
bool FixFToggle(const MenuFacts& f) { return List(f) && (f.fixCode == 0 || f.fixCode == 2); }
bool FixfToggle(const MenuFacts& f) { return List(f) && (f.fixCode == 0 || f.fixCode == 1); }
bool ChainAndFree(const MenuFacts& f) { return f.chainUnits >= 2 && !f.pending; }
bool SplitUnitListed(const MenuFacts& f) { return List(f) && f.splitUnit; }
bool SplitUnitAndFree(const MenuFacts& f) { return f.splitUnit && !f.pending; }
bool CursorChainAndFree(const MenuFacts& f) { return f.cursor && f.chainUnits >= 2 && !f.pending; }
bool CursorAndFree(const MenuFacts& f) { return f.cursor && !f.pending; }
bool IndependentClassesAndFree(const MenuFacts& f) { return f.independentClasses && !f.pending; }
bool ListWithConditioningTeacher(const MenuFacts& f) { return List(f) && f.conditioningTeacher; }
bool ListWithConditioningGroup(const MenuFacts& f) { return List(f) && f.conditioningGroup; }
namespace {
// The exports to an administration system: its codes active and its writer there.
bool ExportTo(const MenuFacts& f, int system) { return List(f) && f.codesRegion == system && interchange::HasRegionalWriter(system); }
}  // namespace
bool Seneca(const MenuFacts& f) { return ExportTo(f, files::kSeneca); }
bool Delphos(const MenuFacts& f) { return ExportTo(f, files::kDelphos); }
bool Saga(const MenuFacts& f) { return ExportTo(f, files::kSaga); }
bool Sice(const MenuFacts& f) { return ExportTo(f, files::kSice); }
bool Rayuela(const MenuFacts& f) { return ExportTo(f, files::kRayuela); }
bool Itaca(const MenuFacts& f) { return ExportTo(f, files::kItaca); }
bool ItacaAndFree(const MenuFacts& f) { return Free(f) && f.codesRegion == files::kItaca; }
bool EarlierSelection(const MenuFacts& f) { return f.historyPosition <= 48; }
bool LaterSelection(const MenuFacts& f) { return f.historyPosition >= 1; }
bool PreviousSelectionHasCriteria(const MenuFacts& f) { return f.previousSelectionHasCriteria; }
bool ShiftCriterion(const MenuFacts& f) { return f.shiftCriterionFree; }
bool WidthBelowMost(const MenuFacts& f) { return f.columnWidth < 12 * f.charWidth; }
bool WidthAboveLeast(const MenuFacts& f) { return 2 * f.columnWidth > 11 * f.charWidth; }
bool HeightBelowMost(const MenuFacts& f) { return f.rowHeight < 2 * f.charHeight; }
bool HeightAboveLeast(const MenuFacts& f) { return f.rowHeight > f.charHeight + 1; }
// "Borrar elemento..." of the context menu: an element, link or relation
// item, not an empty chain link, and a subject, room or teacher only in a
// unit of several classes.
bool DeletableCursorItem(const MenuFacts& f) {
  if (f.pending || f.kind < model::kItemSubject || f.kind > model::kItemSplit || f.kind == model::kItemHeader) return false;
  if (f.kind == model::kItemChainLink && f.value == 0) return false;
  const bool classItem = f.kind == model::kItemSubject || f.kind == model::kItemRoom || f.kind == model::kItemTeacher;
  return !classItem || f.unitEntries >= 2;
}
bool ListedAndFree(const MenuFacts& f) { return f.listed && !f.pending; }
bool ToolInsertEntry(const MenuFacts& f) {
  return (f.kind == model::kItemSubject || f.kind == model::kItemTeacher || f.kind == model::kItemPastEnd) && !f.pending;
}
bool ToolInsertGroup(const MenuFacts& f) {
  return (f.kind == model::kItemGroup || f.kind == model::kItemRoom) && !f.pending;
}

}  // namespace rule
}  // namespace units
