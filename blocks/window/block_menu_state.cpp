// Which commands of the blocks window can act: a command is enabled when the
// window carries it out and the state at the cursor lets it (the kind of
// the cursor cell, the entries of the cursor block, the selected blocks, a
// pending two-block operation or the teacher being assigned classes). The
// menu, the context menu and the tool bar read one table; a few tool-bar
// buttons have rules of their own.
#include <algorithm>
#include <span>

#include "blocks/block_list.h"
#include "blocks/window/blocks_window.h"
#include "model/lists/teacher_class_additions.h"
#include "model/model.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "services/scroll_commands.h"
#include "services/shell_state.h"
#include "ui/list_cell_size.h"

namespace blocks {
namespace {

// When the last criterion slot holds this code, GatherFacts still counts the slot as free for the
// shift commands.
constexpr int kCodeAfternoon = 11;  // the fifth criterion "Tarde"
// Stepping back is enabled up to and including this position: at 48 it can act, at 49 it is grey.
constexpr int kLastHistoryStep = 48;

// What the rules read, gathered once per update.
struct BlockMenuFacts {
  // The cell facts keep these defaults when no block is under the cursor, because GatherFacts
  // fills them only after HasBlockCursor succeeds.
  int kind = kNoCursorCell;   // K: the cursor cell's kind
  int value = 0;              // V
  int entries = 0;            // E: entries of the cursor block
  // Stays at -10 when the cursor is in column 0 or there is no cursor block; Split is the rule
  // that reads it.
  int kindBefore = -10;       // P: the kind of the cell left of the cursor
  int entry = 0;              // the cursor cell's entry (from 1)
  bool pastFirstTeacher = false;
  int selected = 0;           // N
  // Equals move || assigning. Rules that must tell the two apart read those fields instead.
  bool mode = false;          // the assignment mode or a move is under way
  bool assigning = false;     // the assignment mode
  bool move = false;
  bool movedElement = false;  // a move carries an element
  bool dragLabel = false;
  bool cursorBlock = false;
  bool hasFile = false;
  bool undoSnapshot = false;
  bool criteria = false;
  bool elementCriterion = false;
  bool blocks = false;
  bool teachers = false;            // teachers besides the empty one
  bool units = false;
  bool distribution = false;
  bool earlierSelection = false;
  int historyPosition = 0;
  bool shiftCriterionFree = false;
  int columnWidth = 0;
  int rowHeight = 0;
  int charWidth = 1;
  int charHeight = 1;
};

// Whether the cursor lies past the teacher of the block's first entry.
bool PastFirstTeacher(int block, int column) {
  // Only the cells left of the cursor are searched, so a cursor standing on the first entry's
  // teacher is not past it. With column 3, cells 0 to 2 are looked at. The bound also takes the
  // row length, since the cursor column may exceed the number of cells.
  const std::vector<BlockField> cells = BlockRowFields(block, CurrentRowOptions());
  for (int c = 0; c < std::min<int>(column, static_cast<int>(cells.size())); ++c) {
    if (cells[static_cast<std::size_t>(c)].kind == kFieldTeacher && cells[static_cast<std::size_t>(c)].entry == 1) return true;
  }
  return false;
}

// Copies window, model and shell state into one plain value, so that the rules below depend on
// nothing else and agree with each other within an update. Nothing is kept between updates: after
// a change of cursor, selection or mode the facts must be gathered again.
BlockMenuFacts GatherFacts() {
  const BlocksWindowState& w = BlocksWindow();
  const std::uint8_t* state = model::ActiveSelectionState().data();
  BlockMenuFacts f;
  f.selected = BlockSelectionList().count;
  // A nonzero pairBlock marks a pending two-block operation. Block numbers start at 1, so 0 can
  // stand for none.
  f.move = w.pairBlock != 0;
  // The test is >= 0 because teacher 0 counts as a teacher being assigned too; only a negative
  // value means no assignment.
  f.assigning = w.assignTeacher >= 0;
  f.mode = f.move || f.assigning;
  // A pending operation other than kPairMove, or a move with a negative moveKind, carries no
  // element. The mode is on in those cases, but MoveOrCopy stays off.
  f.movedElement = f.move && w.pairOperation == kPairMove && w.moveKind >= 0;
  f.dragLabel = w.drag.active;
  f.cursorBlock = HasBlockCursor();
  if (f.cursorBlock) {
    const BlockField cell = CursorCell();
    const int block = CursorBlock();
    // cursorColumn is relative to the first visible column, so the scroll offset is added to get
    // the column within the row. With firstColumn 4 and cursorColumn 2 the cursor is at column 6
    // and the cell before it is column 5.
    const int column = w.view.firstColumn + w.view.cursorColumn;
    f.kind = cell.kind;
    f.value = cell.value;
    f.entry = cell.entry;
    f.entries = model::CountBlockEntries(block);
    // Column 0 has no left neighbour, so the lookup is skipped there and the default stays.
    if (column > 0) f.kindBefore = BlockFieldAtColumn(block, column - 1, CurrentRowOptions()).kind;
    f.pastFirstTeacher = PastFirstTeacher(block, column);
  }
  f.hasFile = !services::ShellState().currentFilePath.empty();
  f.undoSnapshot = model::UndoSlot(0).age >= 0;
  f.criteria = model::CountCriteria(state) > 0;
  f.elementCriterion = model::FirstElementCriterionSlot(state) >= 0;
  f.blocks = model::BlockCount() > 0;
  f.teachers = model::ElementCountOfKind(model::kTeachers) > 1;
  f.units = model::UnitCount() > 0;
  f.distribution = !model::DistributionPairs().empty();
  // Record 1 of the history counts as an earlier selection only if it has at least one criterion.
  f.earlierSelection = model::CountCriteria(model::HistoryRecord(model::BlockHistory(), 1).data()) > 0;
  f.historyPosition = model::BlockHistory().position;
  // The shift commands use the last criterion slot. They are free to act if that slot is empty or
  // already holds the afternoon code, and only if the day has more than one half; another
  // criterion in the slot blocks them.
  const int lastCode = model::CriterionCode(state, model::kCriterionSlots - 1);
  f.shiftCriterionFree = model::DayTables().dayHalfCount > 1 && (lastCode == model::kNoCriterion || lastCode == kCodeAfternoon);
  f.columnWidth = w.view.columnWidth;
  f.rowHeight = w.view.rowHeight;
  // Raised to at least 1 so that the width limits, which are multiples of it, do not collapse to
  // zero.
  f.charWidth = std::max(w.view.charWidth, 1);
  f.charHeight = ui::ListFontCharHeight();
  return f;
}

// Depends on the numeric order of the field kinds: each kind from kFieldSubject to kFieldTeacher
// counts as an element. Renumbering the kinds or adding one in between changes every rule built on
// this.
bool OnElement(const BlockMenuFacts& f) { return f.kind >= kFieldSubject && f.kind <= kFieldTeacher; }
// Names its three kinds one by one, so group cells are left out. Rules about the entries of a
// block use this, not OnElement.
bool SubjectRoomOrTeacher(const BlockMenuFacts& f) {
  return f.kind == kFieldSubject || f.kind == kFieldRoom || f.kind == kFieldTeacher;
}

namespace rule {

bool NoMode(const BlockMenuFacts& f) { return !f.mode; }
bool NoModeWithFile(const BlockMenuFacts& f) { return !f.mode && f.hasFile; }
bool SelectedNoMode(const BlockMenuFacts& f) { return f.selected > 0 && !f.mode; }
bool Selected(const BlockMenuFacts& f) { return f.selected > 0; }
// One command both starts and finishes the operation. With nothing pending it needs an element
// under the cursor; while a two-block operation is pending it needs a carried element, and the
// kind of the cursor cell no longer matters. A drag in progress blocks it either way.
bool MoveOrCopy(const BlockMenuFacts& f) {
  return f.cursorBlock && !f.dragLabel && (f.move ? f.movedElement : OnElement(f));
}
bool Undo(const BlockMenuFacts& f) { return !f.mode && f.undoSnapshot; }
bool Criteria(const BlockMenuFacts& f) { return f.criteria; }
bool CriteriaNoMode(const BlockMenuFacts& f) { return f.criteria && !f.mode; }
// A subject, room or teacher can go only while the block has two or more entries, so the last
// entry is not removed this way. Group and incompatible-block cells do not depend on the entry
// count.
bool DeleteElement(const BlockMenuFacts& f) {
  return !f.mode && (f.kind == kFieldGroup || (SubjectRoomOrTeacher(f) && f.entries >= 2) || f.kind == kFieldIncompatible);
}
// The teacher cell takes a teacher in the assignment walk and from the
// entry's teacher choice outside it.
bool Edit(const BlockMenuFacts& f) {
  // There are three separate ways in. A pending move needs only a nonempty list, whatever the
  // cursor cell is; the assignment walk needs a teacher cell; outside both modes the cell kind
  // decides, over a range that again relies on the order of the kinds.
  return (f.move && f.selected > 0) || (f.kind == kFieldTeacher && f.assigning) ||
         (!f.mode && ((f.kind >= kFieldSubject && f.kind <= kFieldHeader) || f.kind == kFieldIncompatible));
}
bool ElementNoMode(const BlockMenuFacts& f) { return !f.mode && OnElement(f); }
bool ElementOrEndNoMode(const BlockMenuFacts& f) { return !f.mode && (OnElement(f) || f.kind == kFieldEnd); }
bool InsertBeside(const BlockMenuFacts& f) { return ElementOrEndNoMode(f); }
// Stricter than InsertBeside: an element cell must lie right of the first entry's teacher. The end
// cell is accepted without that test.
bool InsertBesideTeacher(const BlockMenuFacts& f) {
  return !f.mode && ((OnElement(f) && f.pastFirstTeacher) || f.kind == kFieldEnd);
}
// Entries count from 1, and a link refers to the entry before, so the first entry has nothing to
// link to. ToggleEntryLinkCommand refuses it as well.
bool Linked(const BlockMenuFacts& f) { return !f.mode && SubjectRoomOrTeacher(f) && f.entry >= 2; }
// Mirrors the check in ToggleFixedTeacherCommand: a teacher cell with value 0 has no teacher to
// fix.
bool FixedTeacher(const BlockMenuFacts& f) { return !f.mode && f.kind == kFieldTeacher && f.value > 0; }
bool Element(const BlockMenuFacts& f) { return OnElement(f); }
// The cell to the left must be an element too, so a split is offered only where part of the
// block's content precedes the subject.
bool Split(const BlockMenuFacts& f) {
  return !f.mode && f.selected > 0 && f.kind == kFieldSubject && f.kindBefore >= kFieldSubject && f.kindBefore <= kFieldTeacher;
}
bool BlocksNoMode(const BlockMenuFacts& f) { return !f.mode && f.blocks; }
bool BlocksAndTeachersNoMode(const BlockMenuFacts& f) { return !f.mode && f.blocks && f.teachers; }
bool BlocksAndUnits(const BlockMenuFacts& f) { return !f.mode && f.blocks && f.units; }
bool Distribution(const BlockMenuFacts& f) { return !f.mode && f.blocks && f.distribution; }
// Tests move rather than mode, so the assignment commands stay enabled while an assignment walk is
// already under way.
bool BlocksNoMove(const BlockMenuFacts& f) { return !f.move && f.blocks; }
bool InMode(const BlockMenuFacts& f) { return f.mode; }
bool ElementCriterionSelected(const BlockMenuFacts& f) { return !f.mode && f.selected > 0 && f.elementCriterion; }
bool CriteriaSelected(const BlockMenuFacts& f) { return !f.mode && f.selected > 0 && f.criteria; }
bool EarlierSelection(const BlockMenuFacts& f) { return f.earlierSelection; }
bool HistoryBack(const BlockMenuFacts& f) { return f.historyPosition <= kLastHistoryStep; }
bool HistoryForward(const BlockMenuFacts& f) { return f.historyPosition >= 1; }
bool ShiftCriterion(const BlockMenuFacts& f) { return f.shiftCriterionFree; }
bool WidthBelowMost(const BlockMenuFacts& f) { return f.columnWidth < 12 * f.charWidth; }
// Doubling both sides expresses a limit of 5.5 characters in whole numbers. With characters 8
// wide, a column of 45 can still shrink (90 > 88) and one of 44 cannot; widening stops at 96.
bool WidthAboveLeast(const BlockMenuFacts& f) { return 2 * f.columnWidth > 11 * f.charWidth; }
bool HeightBelowMost(const BlockMenuFacts& f) { return f.rowHeight < 2 * f.charHeight; }
// With a character height of 16, rows can shrink while above 17 and grow while below 32.
bool HeightAboveLeast(const BlockMenuFacts& f) { return f.rowHeight > f.charHeight + 1; }
// Tool-bar buttons whose rule differs from their menu item's.
bool DeleteElementButton(const BlockMenuFacts& f) {
  // DeleteElement without its incompatible-block case; the tool bar and the context menu share it.
  return !f.mode && (f.kind == kFieldGroup || (SubjectRoomOrTeacher(f) && f.entries >= 2));
}
bool InsertButton(const BlockMenuFacts& f) {
  return !f.mode && (f.kind == kFieldSubject || f.kind == kFieldTeacher || f.kind == kFieldEnd);
}
bool GroupOrRoomButton(const BlockMenuFacts& f) { return !f.mode && (f.kind == kFieldGroup || f.kind == kFieldRoom); }

}  // namespace rule

using Rule = bool (*)(const BlockMenuFacts&);
// Holds a view of the command ids and not a copy, so the arrays it points to must live as long as
// the tables. The namespace-level arrays below do.
struct GreyingRule {
  Rule enabled;
  std::span<const int> commands;
};

constexpr int kNoModeCommands[] = {1201, 1004, 1250, 1251, 1311, 1319, 1957, 1313, 1911, 1915};
constexpr int kFileCommands[] = {1003};
// Commands that work on the listed blocks, for example 1302 (fix teachers) and 1917 (mark blocks);
// with an empty list they would have nothing to act on.
constexpr int kSelectedNoModeCommands[] = {
    1254, 1397, 1398, 1969, 1262, 1263, 1265, 1266, 1267, 2496, 2497, 1497, 1269, 1085, 1978, 1316, 1402, 1326,
    2582, 2575, 2576, 1312, 1913, 1914, 1302, 1303, 2594, 2595, 2596, 1826, 1328, 1329, 1912, 1917, 1918, 1919,
    1289, 1290, 1924, 1932, 1766, 1970, 2607, 1373, 2752, 2764};
constexpr int kSelectedCommands[] = {1791, 1792, 1793, 1794, 1376, 1377};
constexpr int kMoveOrCopyCommands[] = {1436};
constexpr int kUndoCommands[] = {1399};
constexpr int kCriteriaCommands[] = {1381, 1271, 1272, 1273, 1274};
constexpr int kCriteriaNoModeCommands[] = {1255};
constexpr int kDeleteElementCommands[] = {1261};
constexpr int kEditCommands[] = {1310};
constexpr int kSubstituteCommands[] = {1308};
constexpr int kInsertCommands[] = {1315, 2485, 2486, 2488};
constexpr int kInsertBesideTeacherCommands[] = {2487};
constexpr int kLinkCommands[] = {1409, 1410};
constexpr int kFixedTeacherCommands[] = {1301};
constexpr int kElementCommands[] = {1380, 1796};
constexpr int kSplitCommands[] = {1960};
constexpr int kBlocksCommands[] = {2700, 1314, 1419, 2750, 2751, 2747, 2748, 2749};
constexpr int kBlocksAndUnitsCommands[] = {2599};
constexpr int kTeacherAssignmentCommands[] = {2744, 2745, 2746, 2740, 2741, 2742};
constexpr int kDistributionCommands[] = {2569};
constexpr int kAssignCommands[] = {1322, 1323};
constexpr int kCancelModeCommands[] = {1324};
constexpr int kElementCriterionCommands[] = {1321, 1487};
constexpr int kCriteriaSelectedCommands[] = {1317, 1318};
constexpr int kEarlierSelectionCommands[] = {1976, 1977};
constexpr int kHistoryBackCommands[] = {1944};
constexpr int kHistoryForwardCommands[] = {1945};
constexpr int kShiftCommands[] = {1949, 1950};
constexpr int kWiderCommands[] = {1532};
constexpr int kNarrowerCommands[] = {1533};
constexpr int kTallerCommands[] = {1534};
constexpr int kLowerCommands[] = {1535};

// Searched from the top, and the first row naming an id decides, so an id belongs in one row only.
// A command in no row is enabled whenever the window carries it out; one that needs greying must
// be added to a list here.
const GreyingRule kMenuRules[] = {
    {rule::NoMode, kNoModeCommands},
    {rule::NoModeWithFile, kFileCommands},
    {rule::SelectedNoMode, kSelectedNoModeCommands},
    {rule::Selected, kSelectedCommands},
    {rule::MoveOrCopy, kMoveOrCopyCommands},
    {rule::Undo, kUndoCommands},
    {rule::Criteria, kCriteriaCommands},
    {rule::CriteriaNoMode, kCriteriaNoModeCommands},
    {rule::DeleteElement, kDeleteElementCommands},
    {rule::Edit, kEditCommands},
    {rule::ElementNoMode, kSubstituteCommands},
    {rule::InsertBeside, kInsertCommands},
    {rule::InsertBesideTeacher, kInsertBesideTeacherCommands},
    {rule::Linked, kLinkCommands},
    {rule::FixedTeacher, kFixedTeacherCommands},
    {rule::Element, kElementCommands},
    {rule::Split, kSplitCommands},
    {rule::BlocksNoMode, kBlocksCommands},
    {rule::BlocksAndUnits, kBlocksAndUnitsCommands},
    {rule::BlocksAndTeachersNoMode, kTeacherAssignmentCommands},
    {rule::Distribution, kDistributionCommands},
    {rule::BlocksNoMove, kAssignCommands},
    {rule::InMode, kCancelModeCommands},
    {rule::ElementCriterionSelected, kElementCriterionCommands},
    {rule::CriteriaSelected, kCriteriaSelectedCommands},
    {rule::EarlierSelection, kEarlierSelectionCommands},
    {rule::HistoryBack, kHistoryBackCommands},
    {rule::HistoryForward, kHistoryForwardCommands},
    {rule::ShiftCriterion, kShiftCommands},
    {rule::WidthBelowMost, kWiderCommands},
    {rule::WidthAboveLeast, kNarrowerCommands},
    {rule::HeightBelowMost, kTallerCommands},
    {rule::HeightAboveLeast, kLowerCommands},
};

constexpr int kDeleteButton[] = {1261};
constexpr int kInsertButton[] = {1315};
// No row of kMenuRules names 1309, so on the tool bar this row is what makes it depend on the
// cursor cell.
constexpr int kGroupOrRoomButton[] = {1309};
// The menu item 1791 needs only a nonempty list, while its button is also grey during a move or an
// assignment.
constexpr int kSearchButton[] = {1791};
const GreyingRule kToolBarRules[] = {
    {rule::DeleteElementButton, kDeleteButton},
    {rule::InsertButton, kInsertButton},
    {rule::GroupOrRoomButton, kGroupOrRoomButton},
    {rule::SelectedNoMode, kSearchButton},
};

// The context menu deletes only an element cell (not an incompatible block).
const GreyingRule kContextMenuRules[] = {
    {rule::DeleteElementButton, kDeleteButton},
};

// Returns a pointer into the table passed in, or null when no row names the id. Callers treat null
// as having no rule, not as disabled.
const GreyingRule* FindRule(std::span<const GreyingRule> rules, int id) {
  for (const GreyingRule& r : rules) {
    if (std::find(r.commands.begin(), r.commands.end(), id) != r.commands.end()) return &r;
  }
  return nullptr;
}

bool MenuCommandEnabled(const BlockMenuFacts& f, int id) {
  // The tables list base ids, so the id is reduced before both the built check and the lookup.
  const int base = platform::CommandBase(id);
  // Comes before the rules, so a command the window does not carry out is grey even when its rule
  // would allow it.
  if (!IsBlocksCommandBuilt(base)) return false;
  const GreyingRule* r = FindRule(kMenuRules, base);
  return r == nullptr || r->enabled(f);
}

// A command under rules of its own where they name it, else the menu's.
bool CommandEnabledUnder(std::span<const GreyingRule> ownRules, const BlockMenuFacts& f, int id) {
  // Looked up by the id as given, without reducing it to its base; an id that does not match here
  // goes on to the menu's table.
  const GreyingRule* r = FindRule(ownRules, id);
  if (r == nullptr) return MenuCommandEnabled(f, id);
  return IsBlocksCommandBuilt(id) && r->enabled(f);
}

bool IsScrollCommand(int id) { return id >= services::kFirstScrollCommand && id <= services::kLastScrollCommand; }

// Walks the menu recursively, passing the same facts and own rules down. An item that opens a
// submenu is not greyed itself; only the commands inside it are.
void EnableMenuTree(platform::MenuHandle popup, const BlockMenuFacts& f, std::span<const GreyingRule> ownRules = {}) {
  const int count = platform::MenuItemCount(popup);
  for (int i = 0; i < count; ++i) {
    const platform::MenuHandle sub = platform::SubMenu(popup, i);
    if (sub != platform::kNoMenu) {
      EnableMenuTree(sub, f, ownRules);
      continue;
    }
    const int id = platform::MenuItemIdAt(popup, i);
    // Entries without a positive id are not commands. Scroll commands are skipped so that the
    // state given by services::EnableScrollCommands is not overwritten.
    if (id <= 0 || IsScrollCommand(id)) continue;
    // Addressed by position, so the item changed is exactly the one whose id was just read, even
    // if that id appears more than once.
    platform::EnableMenuItem(popup, platform::MenuItemRef::Position(i),
                             CommandEnabledUnder(ownRules, f, id) ? platform::ItemEnable::Enabled : platform::ItemEnable::Grey);
  }
}

}  // namespace

// Must run after any change to the cursor, selection, mode or model that the rules read. The facts
// are gathered once, after the window check, and serve both menu and tool bar, so the two cannot
// disagree about the state.
void UpdateBlockMenuState() {
  const BlocksWindowState& w = BlocksWindow();
  if (w.window == platform::kNoWindow) return;
  const BlockMenuFacts f = GatherFacts();
  const platform::MenuHandle menu = services::ShellState().workMenu;
  if (menu != platform::kNoMenu) {
    services::EnableScrollCommands(menu, w.pane);
    EnableMenuTree(menu, f);
  }
  if (w.toolBar != platform::kNoWindow) {
    for (int id : platform::ToolButtonCommands(w.toolBar)) {
      // Passes kToolBarRules first, so the four buttons named there follow their own rules and the
      // others follow the menu's.
      if (id > 0) platform::EnableToolButton(w.toolBar, id, CommandEnabledUnder(kToolBarRules, f, id));
    }
  }
  platform::RedrawMenuBar(w.window);
}

// Gathers fresh facts instead of relying on the last menu update. Outside kContextMenuRules, its
// items follow the same table as the main menu.
void UpdateBlocksContextMenu() {
  const platform::MenuHandle menu = BlocksWindow().contextMenu;
  if (menu != platform::kNoMenu) EnableMenuTree(menu, GatherFacts(), kContextMenuRules);
}

}  // namespace blocks
