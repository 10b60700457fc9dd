#pragma once
// What the availability of the units window's commands depends on, read
// once per update, and the rules over it, one per row of the command table.
namespace units {

struct MenuFacts {
  bool listed = false;       // S: the list is not empty
  bool pending = false;      // T: a two-unit operation waits for its second unit
  bool units = false;        // N: the timetable has units
  bool cursor = false;       // C: the cursor stands on a row
  int unit = 0;              // u: the cursor's unit
  int kind = -10;            // K: the kind of the cursor's cell
  int value = 0;             // v: its value
  int kindBefore = -10;      // K': the kind of the cell before it
  int fixCode = 0;           // F: 0 none, 1 f, 2 F, 3 J
  bool criteria = false;     // R: the active selection has a criterion
  int pendingMode = -1;
  bool elementHeld = false;  // an element is held for moving
  int listCount = 0;
  int columnWidth = 0;
  int rowHeight = 0;
  int charWidth = 1;
  int charHeight = 1;
  int unitEntries = 0;
  int chainUnits = 0;
  bool splitUnit = false;
  bool cursorAfterFirstTeacher = false;
  bool hasFile = false;
  bool undoSnapshot = false;
  bool editorUnitValid = false;
  bool placingCriteria = false;
  bool elementCriterion = false;
  bool kindCriterion = false;
  bool roomCriterion = false;
  int historyPosition = 0;
  bool previousSelectionHasCriteria = false;
  bool shiftCriterionFree = false;
  int codesRegion = -1;       // the administration codes loaded, -1 none
  bool independentClasses = false;  // the list has 2 up to days-in-the-week unlinked classes
  bool secondListShown = false;     // the second units window is shown
  bool conditioningTeacher = false;  // a fictitious teacher is tied to a group of its abbreviation
  bool conditioningGroup = false;    // a fictitious group without tutor is named like a teacher
};
MenuFacts CurrentMenuFacts();

using CommandRule = bool (*)(const MenuFacts&);

namespace rule {
bool Free(const MenuFacts& f);
bool FreeWithFile(const MenuFacts& f);
bool UnitsAndFree(const MenuFacts& f);
bool List(const MenuFacts& f);
bool Listed(const MenuFacts& f);
bool CriteriaAndFree(const MenuFacts& f);
bool Criteria(const MenuFacts& f);
bool Steppable(const MenuFacts& f);
bool CriteriaAndList(const MenuFacts& f);
bool PlacingCriteriaAndFree(const MenuFacts& f);
bool ListedCriteriaAndFree(const MenuFacts& f);
bool ElementCriterionAndFree(const MenuFacts& f);
bool KindCriterionAndFree(const MenuFacts& f);
bool RoomCriterionAndFree(const MenuFacts& f);
bool ListOfAtMost99(const MenuFacts& f);
bool UndoAndFree(const MenuFacts& f);
bool EditorUnitAndFree(const MenuFacts& f);
bool EditorUnit(const MenuFacts& f);
bool SecondListShown(const MenuFacts& f);
bool Pending(const MenuFacts& f);
bool MoveOrCopy(const MenuFacts& f);
bool EditWithoutErrors(const MenuFacts& f);
bool EditCursorItem(const MenuFacts& f);
bool ElementAndFree(const MenuFacts& f);
bool InsertionPoint(const MenuFacts& f);
bool GroupInsertionPoint(const MenuFacts& f);
bool ElementOrPlacement(const MenuFacts& f);
bool Element(const MenuFacts& f);
bool DeletableItem(const MenuFacts& f);
bool DeletableElement(const MenuFacts& f);
bool TeacherAndFree(const MenuFacts& f);
bool RoomAndFree(const MenuFacts& f);
bool SplittableSubject(const MenuFacts& f);
bool FixJToggle(const MenuFacts& f);
bool FixFToggle(const MenuFacts& f);
bool FixfToggle(const MenuFacts& f);
bool ChainAndFree(const MenuFacts& f);
bool SplitUnitListed(const MenuFacts& f);
bool SplitUnitAndFree(const MenuFacts& f);
bool CursorChainAndFree(const MenuFacts& f);
bool CursorAndFree(const MenuFacts& f);
bool IndependentClassesAndFree(const MenuFacts& f);
bool ListWithConditioningTeacher(const MenuFacts& f);
bool ListWithConditioningGroup(const MenuFacts& f);
bool Seneca(const MenuFacts& f);
bool Rayuela(const MenuFacts& f);
bool Delphos(const MenuFacts& f);
bool Saga(const MenuFacts& f);
bool Sice(const MenuFacts& f);
bool Itaca(const MenuFacts& f);
bool ItacaAndFree(const MenuFacts& f);
bool EarlierSelection(const MenuFacts& f);
bool LaterSelection(const MenuFacts& f);
bool PreviousSelectionHasCriteria(const MenuFacts& f);
bool ShiftCriterion(const MenuFacts& f);
bool WidthBelowMost(const MenuFacts& f);
bool WidthAboveLeast(const MenuFacts& f);
bool HeightBelowMost(const MenuFacts& f);
bool HeightAboveLeast(const MenuFacts& f);
// Context-menu items with rules of their own.
bool DeletableCursorItem(const MenuFacts& f);
// Tool-bar buttons with rules of their own.
bool ListedAndFree(const MenuFacts& f);
bool ToolInsertEntry(const MenuFacts& f);
bool ToolInsertGroup(const MenuFacts& f);
}  // namespace rule

}  // namespace units
