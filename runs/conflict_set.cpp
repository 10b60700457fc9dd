/*
 * Searches for the heaviest set of flagged units in which each pair shares a counted element, that
 * is, a maximum weight clique. Units with equal elements merge into classes, their conflicts are
 * tabulated, the classes are ordered by degree, and a branch and bound starts from each class over
 * the later ones. The steps in Run must keep this order, because Conflict reads its arguments as
 * class indices until order_ is filled and as positions in it afterwards. The starts share the
 * best weight, so earlier results prune later ones. Abandoning unwinds by exception and skips the
 * marking.
 */
#include "runs/conflict_set.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <new>
#include <vector>

#include "model/lists/unit_queries_walk.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/os.h"
#include "runs/change_search.h"
#include "runs/run_panel.h"
#include "runs/run_poll.h"
#include "services/busy_loop.h"
#include "services/message_boxes.h"
#include "services/polling.h"
#include "services/shell_state.h"

namespace runs {
namespace {

// While set, a stop or the long-analysis question skips the analysis in
// hand instead of stopping the run.
constexpr std::uint32_t kSkipQuestionBit = 0x400;
constexpr std::uint32_t kLongAnalysisMs = 30000;
constexpr int kStrLongAnalysis = 17410;
constexpr int kStrCancelledByUser = 17411;
constexpr int kTrialClockLine = 21;
constexpr int kAskNoDefault = services::kStyleQuestion | services::kStyleSecondDefault;

// The analysis was abandoned: nothing is marked.
struct Abandoned {};

using ElementSet = std::vector<int>;  // sorted counted elements of a unit

// Groups at g, rooms at groups + r, teachers at groups + rooms + t: the
// elements that make two units need different cells.
ElementSet CountedElements(int unit) {
  // The offsets give the three kinds disjoint number ranges in one set. With 10 groups and 5
  // rooms, room 2 becomes 12 and teacher 3 becomes 18.
  const int groups = model::ElementCountOfKind(model::kGroups);
  const int rooms = model::ElementCountOfKind(model::kRooms);
  ElementSet set;
  model::ForEachUnitEntry(unit, [&](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    model::ForEachGroupOfEntry(entry, [&](model::ConstWords, int g) {
      if (g >= 0 && g < groups && model::IsMultipleGroup(g) == 0) set.push_back(g);
    });
    // A room counts only when its ring holds no other room and its class maximum is 0; otherwise
    // sharing it is not taken as a conflict.
    if (e.room > 0 && e.room < rooms && model::CountEquivalentRoomRing(e.room) == 1 &&
        model::GetRoomMaxClasses(e.room) == 0) {
      set.push_back(groups + e.room);
    }
    if (e.teacher > 0) set.push_back(groups + rooms + e.teacher);
  });
  // Sorted order without duplicates is needed twice: Intersect merges two sets in step, and
  // FormClasses compares whole sets as map keys.
  std::sort(set.begin(), set.end());
  set.erase(std::unique(set.begin(), set.end()), set.end());
  return set;
}

bool Intersect(const ElementSet& a, const ElementSet& b) {
  for (std::size_t i = 0, j = 0; i < a.size() && j < b.size();) {
    if (a[i] == b[j]) return true;
    if (a[i] < b[j]) ++i; else ++j;
  }
  return false;
}

struct ConflictClass {
  int representative = 0;
  int weight = 0;
  int degree = 0;
  ElementSet elements;
};

class Analysis {
 public:
  Analysis(std::vector<std::uint8_t>& flags, int wanted) : flags_(flags), wanted_(wanted) {}

  // The best weight; marks the units of the set found unless abandoned.
  int Run(int* result) {
    start_ = platform::TickCount();
    FormClasses();
    // The result is left unwritten here; the caller has set it to 0 beforehand.
    if (classes_.empty()) return 0;
    BuildConflicts();
    OrderBySmallestDegree();
    try {
      for (std::size_t i = 0; i < classes_.size(); ++i) SearchFrom(i);
    } catch (const Abandoned&) {
      *result = 0;
      return best_;
    }
    *result = result_;
    if (best_ > 0) MarkSet();
    return best_;
  }

 private:
  void FormClasses() {
    std::map<ElementSet, std::size_t> byElements;
    unitClass_.assign(flags_.size(), -1);
    for (std::size_t u = 1; u < flags_.size(); ++u) {
      if ((flags_[u] & setup::kConflictFlagged) == 0) continue;
      ElementSet set = CountedElements(static_cast<int>(u));
      const auto found = byElements.find(set);
      if (found != byElements.end()) {
        ++classes_[found->second].weight;
        unitClass_[u] = static_cast<int>(found->second);
        continue;
      }
      // The set is copied into the map as a key before the last use moves it into the class.
      byElements.emplace(set, classes_.size());
      unitClass_[u] = static_cast<int>(classes_.size());
      classes_.push_back({static_cast<int>(u), 1, 0, std::move(set)});
    }
    // Units without counted elements all fall into one class that conflicts with nothing, so it
    // must not add weight.
    for (ConflictClass& c : classes_) {
      if (c.elements.empty()) c.weight = 0;
    }
  }

  // The loads of the elements, the degrees and, when memory allows, the
  // conflict matrix of every pair of classes.
  void BuildConflicts() {
    std::map<int, std::vector<int>> holders;
    for (std::size_t k = 0; k < classes_.size(); ++k) {
      for (const int e : classes_[k].elements) holders[e].push_back(static_cast<int>(k));
    }
    const std::size_t n = classes_.size();
    try {
      // The matrix is only a shortcut: if it cannot be allocated it stays empty, and Conflict
      // intersects the element sets instead.
      matrix_.assign(n * n, false);
    } catch (const std::bad_alloc&) {
      matrix_.clear();
    }
    for (const auto& [element, list] : holders) {
      // Classes holding the same element all conflict with each other, so their summed weight is
      // already that of a valid set. The largest such load is therefore a floor for the best
      // weight.
      int load = 0;
      for (const int k : list) load += classes_[k].weight;
      maxLoad_ = std::max(maxLoad_, load);
      if (matrix_.empty()) continue;
      for (const int a : list) {
        for (const int b : list) {
          if (a != b) matrix_[static_cast<std::size_t>(a) * n + b] = true;
        }
      }
    }
    for (std::size_t a = 0; a < n; ++a) {
      for (std::size_t b = a + 1; b < n; ++b) {
        if (!Conflict(a, b)) continue;
        ++classes_[a].degree;
        ++classes_[b].degree;
      }
    }
  }

  bool Conflict(std::size_t a, std::size_t b) const {
    const std::size_t ka = order_.empty() ? a : order_[a];
    const std::size_t kb = order_.empty() ? b : order_[b];
    if (!matrix_.empty()) return matrix_[ka * classes_.size() + kb];
    return Intersect(classes_[ka].elements, classes_[kb].elements);
  }

  // The class of smallest degree first; each later class that shares an
  // element with the one placed loses one of its degree.
  void OrderBySmallestDegree() {
    const std::size_t n = classes_.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = i;
    std::vector<int> degree(n);
    for (std::size_t i = 0; i < n; ++i) degree[i] = classes_[i].degree;
    // Picks the class with the fewest conflicts among those left, then takes it out of the counts
    // of the rest. Starts early in the order thus tend to have few later candidates.
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t smallest = i;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (degree[order[j]] < degree[order[smallest]]) smallest = j;
      }
      std::swap(order[i], order[smallest]);
      for (std::size_t j = i + 1; j < n; ++j) {
        if (Conflict(order[i], order[j])) --degree[order[j]];
      }
    }
    // Assigned last because Conflict switches to positions as soon as order_ is filled, while the
    // loops above pass class indices.
    order_ = std::move(order);
  }

  int Weight(std::size_t position) const { return classes_[order_[position]].weight; }

  // True only when the candidate conflicts with every member, not just with one; this keeps the
  // set pairwise conflicting.
  bool ConflictsWithSet(std::size_t candidate) const {
    for (const std::size_t member : set_) {
      if (!Conflict(member, candidate)) return false;
    }
    return true;
  }

  // Finds the sets whose earliest position is i, so only later positions become candidates. The
  // sum of all their weights is the upper limit for this start.
  void SearchFrom(std::size_t i) {
    Poll();
    std::vector<std::size_t> candidates{i};
    int all = Weight(i);
    for (std::size_t m = i + 1; m < classes_.size(); ++m) {
      if (!Conflict(i, m)) continue;
      candidates.push_back(m);
      all += Weight(m);
    }
    // A start must be able to beat best_ and reach maxLoad_: with best_ 5 and maxLoad_ 7, a total
    // of 6 is dropped. Ties matter only when several best sets are being counted.
    const bool worth = (best_ < all && maxLoad_ - 1 < all) || (wanted_ > 0 && all == best_);
    if (!worth) return;
    // Greedy: each candidate joins when it conflicts with the whole set.
    set_ = {i};
    // Runs parallel to set_ and holds the index of each member among the candidates, so that
    // backtracking knows where to resume.
    std::vector<std::size_t> setIndex{0};
    int sum = Weight(i);
    bool incomplete = false;
    for (std::size_t c = 1; c < candidates.size(); ++c) {
      if (!ConflictsWithSet(candidates[c])) {
        incomplete = true;
        continue;
      }
      set_.push_back(candidates[c]);
      setIndex.push_back(c);
      sum += Weight(candidates[c]);
    }
    Record(sum);
    // After a rejection some two candidates do not conflict, so no set can reach the full total.
    // With best_ 7 and a total of 8, at most another 7 is possible, worth searching only when ties
    // count.
    const bool branch = best_ + 1 < all || (wanted_ > 0 && all == best_ + 1);
    if (!incomplete || !branch) return;
    // Branch and bound over the candidates, the last one taken out first.
    int bound = all;
    std::size_t first = 1;
    while (set_.size() > 1) {
      Poll();
      const std::size_t c = setIndex.back();
      set_.pop_back();
      setIndex.pop_back();
      sum -= Weight(candidates[c]);
      // Members are in candidate order, so removing this one leaves only the start, and no later
      // set contains it. Its weight leaves the bound: a start of 1 with candidates 3, 2 and 2
      // falls from 8 to 5, and a best_ of 6 ends the search.
      if (c == first) {
        bound -= Weight(candidates[c]);
        ++first;
        if (bound < best_ || (bound == best_ && wanted_ == 0)) return;
      }
      for (std::size_t next = c + 1; next < candidates.size(); ++next) {
        if (!ConflictsWithSet(candidates[next])) continue;
        set_.push_back(candidates[next]);
        setIndex.push_back(next);
        sum += Weight(candidates[next]);
      }
      Record(sum);
    }
  }

  // A heavier set restarts the count. With wanted 3 the countdown goes 2, 1, 0 over the first
  // three equal sets, each replacing marked_; a fourth is counted but not kept. If fewer exist,
  // the last one found stays. With wanted 0, equal sets are ignored.
  void Record(int sum) {
    if (!(sum > best_ || (sum == best_ && wanted_ > 0))) return;
    if (sum == best_ && countdown_ == 0) {
      ++result_;
      return;
    }
    marked_ = set_;
    if (sum == best_) {
      countdown_ = std::max(0, countdown_ - 1);
      ++result_;
    } else {
      countdown_ = wanted_ - 1;
      result_ = 1;
    }
    best_ = sum;
  }

  void Poll() {
    std::uint32_t& programFlags = services::ShellState().programFlags;
    if (wanted_ > 0) {
      if (services::PumpMessagesWhileBusy() != 0) {
        services::ShowNoticeById(kStrCancelledByUser);
        throw Abandoned{};
      }
      return;
    }
    DrawTrialRunClock();
    // The unsigned difference stays right when the tick counter wraps. A yes sets the skip bit, so
    // the question is not repeated during this analysis; any other answer abandons it.
    if ((programFlags & kSkipQuestionBit) == 0 && platform::TickCount() - start_ > kLongAnalysisMs) {
      if (services::AskYesNoById(kStrLongAnalysis, kAskNoDefault) != platform::kAnswerYes) throw Abandoned{};
      programFlags |= kSkipQuestionBit;
    }
    try {
      PollOrStop();
    } catch (const services::RunStopped&) {
      // The bit decides how far a stop reaches: set, it ends this analysis alone; clear, the
      // exception goes on to the caller of the search.
      if ((programFlags & kSkipQuestionBit) != 0) throw Abandoned{};
      throw;
    }
  }

  void MarkSet() {
    std::vector<bool> inSet(classes_.size(), false);
    // Recorded members are positions, so they go through order_ to reach the class, and from there
    // to each unit merged into it.
    for (const std::size_t position : marked_) inSet[order_[position]] = true;
    for (std::size_t u = 1; u < flags_.size(); ++u) {
      if (unitClass_[u] >= 0 && inSet[static_cast<std::size_t>(unitClass_[u])]) flags_[u] |= setup::kConflictInSet;
    }
  }

  std::vector<std::uint8_t>& flags_;
  const int wanted_;
  std::uint32_t start_ = 0;
  std::vector<ConflictClass> classes_;
  std::vector<int> unitClass_;
  std::vector<bool> matrix_;
  std::vector<std::size_t> order_;
  std::vector<std::size_t> set_;     // positions in order_
  std::vector<std::size_t> marked_;  // the set recorded last
  int maxLoad_ = 0;
  int best_ = 0;
  int result_ = 0;
  int countdown_ = 0;
};

// Clears the skip bit on entry and on every way out.
struct SkipBitScope {
  SkipBitScope() { Clear(); }
  ~SkipBitScope() { Clear(); }
  static void Clear() { services::ShellState().programFlags &= ~kSkipQuestionBit; }
};

}  // namespace

int FindLargestConflictSet(std::vector<std::uint8_t>& flags, int wanted, int* weight) {
  // Its destructor clears the bit also when a stop leaves as an exception; in that case *weight
  // keeps its former value.
  SkipBitScope skip;
  for (std::uint8_t& f : flags) {
    if (f & setup::kConflictFlagged) f = static_cast<std::uint8_t>(f & ~setup::kConflictInSet);
  }
  int result = 0;
  Analysis analysis(flags, wanted);
  *weight = analysis.Run(&result);
  return result;
}

void DrawTrialRunClock() {
  if (RunClockSecondChanged()) DrawElapsedTime(kTrialClockLine, 0, 0);
}

}  // namespace runs
