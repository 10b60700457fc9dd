#pragma once
// The link grid of "Cambiar formato" by dragging: a set of whole clusters of
// units as rows. The order of the rows and a follower bit say which units
// form one chain; each row lists the units it is incompatible or split with.
// The grid is edited alone and carried into the model when accepted.
#include <string>
#include <vector>

namespace units {

constexpr int kFollowerBit = 0x8000;
constexpr int kSplitWord = 0x8000;
constexpr int kUnitBits = 0x7FFF;

struct LinkGrid {
  std::vector<int> rows;                 // unit | kFollowerBit
  std::vector<std::vector<int>> lists;   // per row: unit | kSplitWord, ascending units
  std::vector<int> splitDays;            // per row: 0 none, 1-4
  std::size_t capacity = 0;              // of a relation list
  bool lastMarkSeen = false;             // a listed chain carried the last mark
};

int GridUnit(const LinkGrid& g, int row);
bool IsFollower(const LinkGrid& g, int row);
int RowOfUnit(const LinkGrid& g, int unit);
// Moves row back to its group's first row and returns the group's last row.
int ConsecutiveGroupBounds(const LinkGrid& g, int& row);
// 1 with a letter "a".. for rows of one group (or "I" for an incompatible
// pair), 2 with "D" and the digit for a split, 0 otherwise.
int RelationBetweenRows(const LinkGrid& g, int a, int b, std::string* text);
// The word under a cell (cursor 0 the row's unit, k the (k-1)-th relation),
// 0 for none.
int LinkCellWord(const LinkGrid& g, int row, int cursor);

// The rows of the units carrying mark 3, chain by chain: first the chains
// of the units listed in `order`, then in unit number order. The marks are
// cleared on the listed units.
LinkGrid BuildLinkGrid(const std::vector<int>& order);
// Marks with mark 3 every unit tied to a marked one by a chain or a link,
// so that whole clusters are listed; the number of marked units.
int CloseMarkedClusters();

// ---- Edits. Each returns 0, or the string id of the error it refused with.

// Drops the dragged row on row t's own cell: the row moves to position t.
void MoveGridRow(LinkGrid& g, int from, int to);
// Drops the dragged row on one of row t's relation cells.
int DropOnRelationCell(LinkGrid& g, int dragged, int target);
// Double click on a row's own cell: follower bit on or off.
int ToggleFollower(LinkGrid& g, int row);
// Double click on a relation cell with the answer of the split-days
// question: 0 incompatible, 1-4 a split with those days.
void SetRelationKind(LinkGrid& g, int row, int column, int splitDays);
// Removes the relation at that column of the row and its mirror.
void RemoveRelationAt(LinkGrid& g, int row, int column);
void ClearFollowers(LinkGrid& g);
void RemoveRelationsOfKind(LinkGrid& g, bool splits);
// The cursor row's incompatible units made incompatible with one another;
// a dry run only says whether a pair is missing.
bool LinkIncompatiblesOfCursor(LinkGrid& g, int row, bool apply);
// The incompatibilities of follower rows moved to their group's first row.
bool MoveFollowerIncompatiblesToFirst(LinkGrid& g, bool apply);
int CountGridGroups(const LinkGrid& g);
// Every pair of group first rows not yet related made incompatible; true
// when one was.
bool MakeAllGroupsIncompatible(LinkGrid& g);

// "Fto:" and the clusters in row order, separated by "-".
std::string BuildGridFormatText(const LinkGrid& g);

struct GridFault {
  int error = 0;      // string id, 0 when the grid is sound
  int row = 0;
  int cursor = 0;     // cell cursor of the faulty cell
};
GridFault CheckLinkGrid(const LinkGrid& g);

// Dissolves every listed unit's chain and links and builds them again from
// the grid, after one undo snapshot.
void ApplyLinkGrid(const LinkGrid& g, int cursorUnit);

}  // namespace units
