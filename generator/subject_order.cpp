/*
 * Finds breaks in the order of linked subjects by scanning a group's timetable row in week order.
 * The unit check walks the chain, turns each linked subject into a first and second pair and hands
 * it to the group check for each group of the class. The link word of the first subject decides
 * how classes are counted.
 */
#include "generator/subject_order.h"

#include <vector>

#include "generator/chain_walk.h"
#include "generator/condition_account.h"
#include "generator/engine_tables.h"
#include "model/lists/unit_queries_walk.h"
#include "model/model.h"

namespace generator {
namespace {

constexpr int kLinkedSubject = 0x0FFF;  // the other subject plus 1
constexpr int kStrictOrder = 0x2000;
constexpr int kEveryClass = 0x4000;
constexpr int kComesSecond = 0x8000;
constexpr int kOrderBit = 41;

int LinkWord(int subject) {
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return 0;
  return model::GetSubjectField158(subject);
}

// Calls visit(subject) for the entries of the unit whose class includes the
// group (an entry without groups shares those of the next that has some),
// in order, until visit returns true.
template <typename Visit>
void ForEachSubjectWithGroup(int unit, int group, Visit visit) {
  // Subjects wait here until an entry with groups closes the class. With entries A (no groups), B
  // (group 3) and C (group 5), group 3 visits A and B, and group 5 visits only C. Subjects still
  // waiting at the end are not visited.
  std::vector<int> pending;
  bool stop = false;
  model::ForEachUnitEntry(unit, [&](model::ConstWords e, const model::UnpackedUnitEntry& x) {
    if (stop) return;
    pending.push_back(x.subject);
    if (model::EntryHasNoGroups(e)) return;
    bool includes = false;
    model::ForEachGroupOfEntry(e, [&](model::ConstWords, int g) { includes = includes || g == group; });
    for (std::size_t i = 0; includes && !stop && i < pending.size(); ++i) stop = visit(pending[i]);
    pending.clear();
  });
}

}  // namespace

int CheckSubjectOrderForGroup(int group, int first, int second) {
  if (group < 0 || group >= model::ElementCountOfKind(model::kGroups) || GroupFirstExtraRow(group) != 0) return 0;
  const int word = LinkWord(first);
  // The link field holds the other subject plus 1, so 0 means no link and cannot match a valid
  // second subject.
  if ((word & kLinkedSubject) != second + 1) return 0;
  const std::int16_t* row = model::GetElementTimetableRow(model::kGroups, group);
  const int periods = model::PeriodsPerDay();
  // Firsts less seconds so far, carried over from day to day. A break shows only when a first
  // arrives while the balance is negative: a second on day 0 and a first on day 1 break the order,
  // but a surplus second with no later first does not.
  int balance = 0;
  bool broken = false;
  for (int d = 0; d < model::DayCount() && !broken; ++d) {
    bool firstCounted = false;
    bool secondCounted = false;
    for (int p = 0; p < periods && !broken; ++p) {
      const int unit = row[d * periods + p];
      if (unit <= 0) continue;
      ForEachSubjectWithGroup(unit, group, [&](int subject) {
        if (subject != first && subject != second) return false;
        if (word & kStrictOrder) {
          if (subject == first) {
            broken = balance < 0;
          } else if (balance == 0) {
            // In strict order one second is enough: the balance stays at -1, so any later first
            // breaks the order.
            balance = -1;
          }
        } else if (subject == first && (!firstCounted || (word & kEveryClass))) {
          broken = balance < 0;
          ++balance;
          firstCounted = true;
        } else if (subject == second && (!secondCounted || (word & kEveryClass))) {
          --balance;
          secondCounted = true;
        }
        // Ends the visit for this unit, so a period counts for one subject of the pair at most.
        return true;
      });
    }
  }
  return broken ? 1 : 0;
}

int CheckSubjectOrderForUnit(int unit, bool record) {
  int found = 0;
  // The pair of linked subjects of an entry, tested on each group of its
  // class.
  auto test = [&](int subject, model::ConstWords groups) {
    const int word = LinkWord(subject);
    const int linked = (word & kLinkedSubject) - 1;
    if (linked < 0) return;
    // When the subject's own word says it comes second, the pair is turned round. The group check
    // then reads the other subject's word, which must name this one or no break is reported.
    const int first = (word & kComesSecond) ? linked : subject;
    const int second = (word & kComesSecond) ? subject : linked;
    model::ForEachGroupOfEntry(groups, [&](model::ConstWords, int g) {
      if ((found && !record) || !CheckSubjectOrderForGroup(g, first, second)) return;
      found = 1;
      if (!record) return;
      SetGlobalCondition(kOrderBit, model::kSubjects, first);
      RecordConditionElement(kOrderBit, model::kSubjects, second);
    });
  };
  ForEachChainUnit(unit, [&](int member) {
    std::vector<int> pending;
    model::ForEachUnitEntry(member, [&](model::ConstWords e, const model::UnpackedUnitEntry& x) {
      pending.push_back(x.subject);
      if (model::EntryHasNoGroups(e)) return;
      for (const int subject : pending) test(subject, e);
      pending.clear();
    });
  });
  return found;
}

}  // namespace generator
