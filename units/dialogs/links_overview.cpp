/*
 * Lays out the links of the shown units as blocks of rows in a grid, with a leader's chain in
 * column 0 and chains incompatible with it and with one another in the columns after it. The
 * caller fills the letters of the shown units, and BuildLinksOverview then sorts out the odd
 * classes, draws them first with their split partners, and draws the remaining units last. The
 * marks in odd and placed decide what is still to be drawn. The row kinds grow in step with the
 * row counter, one per grid row.
 */
#include "units/dialogs/links_overview.h"

#include <algorithm>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "services/message_boxes.h"

namespace units {
namespace {

// The first two bits belong to the odd vector and the next three to placed, which is why values
// repeat.
constexpr std::uint8_t kOddClass = 0x01;
constexpr std::uint8_t kWalked = 0x02;
constexpr std::uint8_t kInSomeSet = 0x01;
constexpr std::uint8_t kInThisSet = 0x02;
constexpr std::uint8_t kPlaced = 0x80;
constexpr int kMostSetChains = 8;
constexpr int kSetsStrTooManyIncompatibilities = 4444;

std::size_t SetsAt(int i) { return static_cast<std::size_t>(i); }
bool IsSplitWord(int word) { return (word & model::kSplitRelation) != 0; }
int UnitOfWord(int word) { return word & 0x7FFF; }

bool InSetOrItsChains(const std::vector<int>& set, int unit) {
  return std::any_of(set.begin(), set.end(), [unit](int s) { return s == unit || model::AreUnitsInSameChain(s, unit) != 0; });
}

bool IncompatibleWithAll(const std::vector<int>& set, int unit) {
  return std::all_of(set.begin(), set.end(), [unit](int s) { return model::AreUnitsRelatedThroughChains(s, unit) != 0; });
}

bool RowEmpty(const std::array<int, kOverviewColumns>& row) {
  return std::all_of(row.begin(), row.end(), [](int u) { return u == 0; });
}

// The first row of an earlier block above row p - 1 shows exactly the set.
bool SetShownBefore(const LinksOverview& o, const std::vector<int>& set, int p) {
  // A block starts at row 0 or after an empty row. Row p - 1 is the separator still to come, so it
  // is left out.
  for (int row = 0; row < p - 1 && row < static_cast<int>(o.grid.size()); ++row) {
    if ((row > 0 && !RowEmpty(o.grid[SetsAt(row - 1)])) || RowEmpty(o.grid[SetsAt(row)])) continue;
    const auto& cells = o.grid[SetsAt(row)];
    const auto count = std::count_if(cells.begin(), cells.end(), [](int u) { return u != 0; });
    const bool all = std::all_of(set.begin(), set.end(), [&](int s) { return std::find(cells.begin(), cells.end(), s) != cells.end(); });
    // Equal count and every unit found mean the same set in whatever column order: 3, 7, 9 matches
    // a row holding 7, 3, 9.
    if (count == static_cast<long>(set.size()) && all) return true;
  }
  return false;
}

void EnsureRows(LinksOverview& o, int rows) {
  if (static_cast<int>(o.grid.size()) < rows) o.grid.resize(SetsAt(rows), std::array<int, kOverviewColumns>{});
}

// Adds the chains incompatible with L's chain to the set: those in no set
// yet, or (earlier) those placed in an earlier set, put after the front.
// The number added, -1 when the set would pass 8 chains.
int CollectSetChains(LinksOverview& o, int leader, std::vector<int>& set, std::size_t& front, int& rows, bool earlier) {
  int added = 0;
  for (int member : model::ChainMembers(leader)) {
    for (int word : model::RelationWords(member)) {
      if (IsSplitWord(word)) continue;
      // Relations are reduced to the chain's display leader, so several links to one chain add it
      // once.
      const int r = ChainDisplayLeader(UnitOfWord(word));
      if (r <= 0 || r >= static_cast<int>(o.placed.size())) continue;
      const std::uint8_t marks = o.placed[SetsAt(r)];
      const bool eligible = earlier ? (marks & kInSomeSet) != 0 && (marks & kInThisSet) == 0 : (marks & kInSomeSet) == 0;
      // A chain joins only if it is incompatible with all those already in the set, so the order
      // of the relation words can decide which chains share a block.
      if (!eligible || InSetOrItsChains(set, r) || !IncompatibleWithAll(set, r)) continue;
      if (static_cast<int>(set.size()) >= kMostSetChains) {
        services::ShowErrorById(kSetsStrTooManyIncompatibilities);
        return -1;
      }
      // Chains from earlier sets go right after the leader and ahead of the new ones: {4, 8} with
      // an earlier 6 becomes {4, 6, 8}.
      if (earlier) {
        set.insert(set.begin() + static_cast<long>(front++), r);
      } else {
        set.push_back(r);
      }
      const std::vector<int> chain = model::ChainMembers(r);
      for (int x : chain) o.placed[SetsAt(x)] |= kInSomeSet | kInThisSet;
      rows = std::max(rows, static_cast<int>(chain.size()));
      ++added;
    }
  }
  return added;
}

// The set of chains incompatible with L's chain written from row p into
// the columns after L's: the rows it needs, 0 when there is none or it was
// shown already, -1 after the error.
int PlaceIncompatibleSetRows(LinksOverview& o, int leader, int p) {
  std::vector<int> set = {leader};
  std::size_t front = 1;
  int rows = 0;
  const int added = CollectSetChains(o, leader, set, front, rows, false);
  if (added < 0) return -1;
  // Earlier chains are fetched only to complete a set that has a new one. Without a new chain the
  // rows stay 0, which ends the loop in PlaceLeaderBlocks.
  if (added > 0 && CollectSetChains(o, leader, set, front, rows, true) < 0) return -1;
  if (rows > 0 && SetShownBefore(o, set, p)) rows = 0;
  // This runs even when nothing is to be drawn, because kInThisSet must be cleared before the next
  // set is collected.
  for (std::size_t j = 1; j < set.size(); ++j) {
    const std::vector<int> chain = model::ChainMembers(set[j]);
    if (rows > 0) EnsureRows(o, p + static_cast<int>(chain.size()));
    for (std::size_t k = 0; k < chain.size(); ++k) {
      if (rows > 0 && j < kOverviewColumns) o.grid[SetsAt(p) + k][j] = chain[k];
      o.placed[SetsAt(chain[k])] &= static_cast<std::uint8_t>(~kInThisSet);
    }
  }
  return rows;
}

// The blocks of one leader: its sets of incompatible chains one after the
// other; false after the error.
bool PlaceLeaderBlocks(LinksOverview& o, int leader, bool& split, int& rowCounter) {
  bool placedBefore = (o.placed[SetsAt(leader)] & kPlaced) != 0;
  const std::vector<int> chain = model::ChainMembers(leader);
  for (int x : chain) {
    o.odd[SetsAt(x)] |= kWalked;
    o.placed[SetsAt(x)] |= kPlaced;
  }
  for (;;) {
    // The set is written past the separator row: with 3 rows used it starts at row 4, which is
    // where the counter stands once the separator has been added below.
    const int rows = PlaceIncompatibleSetRows(o, leader, rowCounter + (rowCounter != 0 ? 1 : 0));
    if (rows < 0) return false;
    // A leader without incompatible chains still gets one block of its own, unless it was already
    // placed.
    if (rows == 0 && placedBefore) break;
    placedBefore = true;
    if (rowCounter != 0) {
      o.rowKinds.push_back(split ? 'D' : ' ');
      split = false;
      EnsureRows(o, ++rowCounter);
    }
    const int block = std::max(static_cast<int>(chain.size()), rows);
    EnsureRows(o, rowCounter + block);
    for (std::size_t k = 0; k < chain.size(); ++k) o.grid[SetsAt(rowCounter) + k][0] = chain[k];
    o.rowKinds.insert(o.rowKinds.end(), SetsAt(block), ' ');
    rowCounter += block;
  }
  return true;
}

// The split partner of an odd class not yet walked, 0 when none.
int NextSplitLeader(const LinksOverview& o, int leader) {
  if (model::GetUnitRelationKind(leader, 0) == 0) return 0;
  for (int member : model::ChainMembers(leader)) {
    for (int word : model::RelationWords(member)) {
      const int u = UnitOfWord(word);
      // Equality with the odd bit alone also demands that the walked bit is clear, so a ring of
      // splits comes to an end.
      if (IsSplitWord(word) && u < static_cast<int>(o.odd.size()) && (o.odd[SetsAt(u)] & (kOddClass | kWalked)) == kOddClass) return u;
    }
  }
  return 0;
}

}  // namespace

int ChainDisplayLeader(int unit) {
  if (!model::IsValidUnit(unit)) return unit;
  const std::vector<int> chain = model::ChainMembers(unit);
  for (int member : chain) {
    const int link = model::GetUnitChainLink(member);
    // The link word with the last mark holds the number of the chain's first unit in its low 15
    // bits.
    if ((link & model::kLastMark) != 0) return link & 0x7FFF;
  }
  // Starting from the lowest member gives the same answer whichever member was passed in.
  const int lowest = *std::min_element(chain.begin(), chain.end());
  for (int member : model::ChainMembers(lowest)) {
    if (model::CountUnitRelations(member) > 0) return member;
  }
  return lowest;
}

int ClassifyIncompatibleSet(int unit) {
  if (model::GetUnitRelationKind(unit, 0) != 0) return 2;
  std::vector<int> set = {unit};
  for (int member : model::ChainMembers(unit)) {
    for (int word : model::RelationWords(member)) {
      if (IsSplitWord(word)) continue;
      const int w = UnitOfWord(word);
      if (InSetOrItsChains(set, w)) continue;
      // One chain that is not incompatible with all the others makes the class odd: if 4 is
      // incompatible with 6 and 9, the result is 0 only when 6 and 9 are incompatible too.
      if (!IncompatibleWithAll(set, w)) return 2;
      if (model::GetUnitRelationKind(w, 0) != 0) continue;
      if (static_cast<int>(set.size()) >= kMostSetChains) return 2;
      set.push_back(w);
    }
  }
  return 0;
}

int BuildLinksOverview(LinksOverview& o) {
  const std::size_t n = SetsAt(model::UnitCount() + 1);
  // The letters are input and are kept; the other vectors are work space and start afresh.
  o.shown.resize(n, 0);
  o.odd.assign(n, 0);
  o.placed.assign(n, 0);
  o.grid.clear();
  o.rowKinds.clear();
  for (std::size_t u = 1; u < n; ++u) {
    if (o.shown[u] != 0 && ClassifyIncompatibleSet(static_cast<int>(u)) == 2) o.odd[u] = kOddClass;
  }
  int rowCounter = 0;
  for (const bool oddPass : {true, false}) {
    for (std::size_t u = 1; u < n; ++u) {
      // A unit already drawn in another leader's column opens no block of its own in the second
      // pass.
      const bool take = oddPass ? o.odd[u] == kOddClass : o.shown[u] != 0 && o.odd[u] == 0 && (o.placed[u] & kPlaced) == 0;
      if (!take) continue;
      bool split = false;
      for (int leader = ChainDisplayLeader(static_cast<int>(u)); leader != 0;) {
        if (!PlaceLeaderBlocks(o, leader, split, rowCounter)) return -1;
        // The set marks are dropped so that the next leader can collect the same chains again,
        // while the fact that they were drawn is kept.
        for (std::uint8_t& marks : o.placed) marks = marks != 0 ? kPlaced : 0;
        leader = NextSplitLeader(o, leader);
        split = leader != 0;
      }
    }
  }
  EnsureRows(o, static_cast<int>(o.rowKinds.size()));
  return 0;
}

}  // namespace units
