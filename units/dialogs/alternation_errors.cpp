/*
 * Finds the subjects and units that go into the alternation review and formats their texts.
 * FillAlternationReview resets the shared mark array and the review's vectors, then lists subjects
 * if chosen, gives each examined unit a code, and lists the units whose code matches a chosen
 * type. The codes must be complete before units are listed, since only codes 1 to 3 open a group
 * there. ChainAndPlainRelatives supplies the members of every group, for subjects and units alike.
 */
#include "units/dialogs/alternation_errors.h"

#include <algorithm>
#include <cstdio>

#include "model/lists/related_unit_counts.h"
#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "model/selection/constrained_subjects.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/r_mark_questions.h"

namespace units {
namespace {

constexpr int kStrAlternationLabel = 5335;
constexpr int kMostDigit = 9;
constexpr int kSmallRelatedCount = 4;
constexpr int kStaggeringKinds = 8;
constexpr const char* kModeNames[] = {"No", "al", "se", "Al"};

bool Contains(const std::vector<int>& units, int unit) { return std::find(units.begin(), units.end(), unit) != units.end(); }

// Limited to the size of the mark array, which FillAlternationReview fills up to this count;
// `subjectUnits` has the same length, so one bound serves both.
int SubjectCount() { return std::min(model::ElementCountOfKind(model::kSubjects), model::kElementMarkArraySize); }

// A subject whose smallest related group fits the week and that could
// alternate or stagger, in a level where three subjects are constrained.
bool ListsSubject(int subject, std::uint8_t smallest) {
  if (smallest > model::DayCount()) return false;
  const model::ConstRecord r = model::SubjectRecord(subject);
  const bool couldAlternate = model::SubjectAlternation(r) == 0 && smallest < kSmallRelatedCount;
  return (couldAlternate || !model::HasStaggeringOrDistance(subject)) &&
         model::CountConstrainedInCategory(model::GetSubjectLevel(subject)) >= model::kConstrainedInCategory;
}

void ListSubjects(AlternationReview& review) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    std::vector<int> chains;
    if (CollectLinkedUnits(unit, chains) != 0 || model::GetUnitRelationKind(unit, 0) != 0) continue;
    model::CountPairRelatedUnits(unit, review.subjectUnits.data());
  }
  for (int position = 0; position < SubjectCount(); ++position) {
    const int subject = model::ElementAtOrderPosition(model::kSubjects, position);
    if (subject < 0 || subject >= SubjectCount() || !ListsSubject(subject, marks[subject])) continue;
    const int recorded = review.subjectUnits[static_cast<std::size_t>(subject)];
    // Unit numbers start at 1, so the 0 set at the start means that no unit was recorded for the
    // subject.
    if (recorded < 1) continue;
    int digit = 0;
    for (int unit : ChainAndPlainRelatives(recorded)) {
      char text[32];
      // The unit is padded to six characters, then come the digit and the subject's position from
      // 1: unit 12, digit 0, position 4 gives "12    05". The dialog cuts this text at fixed
      // offsets, so the widths must stay in step with it.
      std::snprintf(text, sizeof text, "%-6d%d%d", unit, digit, position + 1);
      review.lines.push_back({unit, digit, subject, text});
      // Stops at 9 and does not wrap to 0, because a digit 0 would start a new group.
      digit = std::min(digit + 1, kMostDigit);
    }
  }
}

void GiveCodes(AlternationReview& review) {
  for (int unit = 1; unit <= model::UnitCount(); ++unit) {
    std::uint8_t& code = review.codes[static_cast<std::size_t>(unit)];
    // A code already set means that an earlier unit's group covers this one, so each group is
    // headed by the first of its units to be examined.
    if (code != 0 || (model::HasConstrainedSubject(unit, 6) == 0 && model::HasCategoryWithThreeConstrained(unit, 6) == 0)) continue;
    code = static_cast<std::uint8_t>(model::HasDistinctSubjectTeacherPairs(unit));
    if (code == 0) continue;
    for (int other : ChainAndPlainRelatives(unit)) {
      // If unit 3 gets code 2 and is related to 7 and 9, those two get 10. Bit 3 keeps them from
      // heading a group or being listed as one.
      if (other != unit) review.codes[static_cast<std::size_t>(other)] |= static_cast<std::uint8_t>(code + kErrorCodeCovered);
    }
  }
}

bool ListsUnitOfType(int unit, int type, bool all) {
  if (all || model::HasConstrainedSubject(unit, 6) == 0) return true;
  const bool marked = IsUnitRMarked(unit) != 0;
  // Only units with a constrained subject get this far: type 2 then shows those with the R mark,
  // types 1 and 3 those without it.
  return type == 2 ? marked : !marked;
}

void ListUnits(AlternationReview& review, const AlternationChoice& choice) {
  for (int type = 1; type <= 3; ++type) {
    if (!choice.types[type - 1]) continue;
    for (int unit = 1; unit <= model::UnitCount(); ++unit) {
      if (review.codes[static_cast<std::size_t>(unit)] != type || !ListsUnitOfType(unit, type, choice.all)) continue;
      for (int member : ChainAndPlainRelatives(unit)) review.lines.push_back({member, -1, -1, std::to_string(member)});
    }
  }
}

}  // namespace

std::vector<int> ChainAndPlainRelatives(int unit) {
  std::vector<int> units;
  if (!model::IsValidUnit(unit)) return units;
  const std::vector<int> chain = model::ChainMembers(unit);
  units = chain;
  // Goes through the unit's own chain only, so the relations of the units added are not followed
  // further.
  for (int m : chain) {
    for (int word : model::RelationWords(m)) {
      if ((word & model::kSplitRelation) != 0 || !model::IsValidUnit(word)) continue;
      for (int related : model::ChainMembers(word)) {
        if (!Contains(units, related)) units.push_back(related);
      }
    }
  }
  return units;
}

void FillAlternationReview(AlternationReview& review, const AlternationChoice& choice) {
  review.lines.clear();
  review.codes.assign(static_cast<std::size_t>(model::UnitCount() + 1), 0);
  review.subjectUnits.assign(static_cast<std::size_t>(SubjectCount()), 0);
  std::fill_n(model::ElementMarkArray(), SubjectCount(), model::kUnsetCount);
  if (choice.subjects) ListSubjects(review);
  GiveCodes(review);
  ListUnits(review, choice);
}

bool IsHeadLine(const AlternationReview& review, const ErrorLine& line) {
  if (line.digit >= 0) return line.digit == 0;
  const std::size_t unit = static_cast<std::size_t>(line.unit);
  return unit < review.codes.size() && review.codes[unit] < kErrorCodeCovered;
}

std::string AlternationText(int mode) { return services::LoadResString(kStrAlternationLabel) + kModeNames[mode & 3]; }

std::string StaggeringNumbers(int kinds) {
  std::string numbers;
  for (int k = 0; k < kStaggeringKinds; ++k) {
    // Bit 0 gives "1" and bit 7 gives "8"; kinds 0x05 give "13".
    if ((kinds & (1 << k)) != 0) numbers += static_cast<char>('1' + k);
  }
  return numbers;
}

std::string FormatSubjectAltEsc(int subject) {
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return "";
  const model::ConstRecord r = model::SubjectRecord(subject);
  return AlternationText(model::SubjectAlternation(r)) + "-E:" +
         StaggeringNumbers(model::SubjectStaggering(r));
}

}  // namespace units
