/*
 * Works out which of its subject's formats a class follows and can cut the class into chains again
 * for another format. Formats and classes are both reduced to session lengths sorted longest
 * first, so the order of the sessions does not matter when they are compared. Recognition stores
 * its answer in the caller's FormatChoices, where an answer for one unit bars the other units of
 * its class, so one unit stands for the class. Rechaining tests the class and the sessions first,
 * then dissolves the old chains and links and builds new ones in the model.
 */
#include "units/links/unit_formats.h"

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

#include "model/lists/unit_chain_members.h"
#include "model/model.h"
#include "units/links/class_formats.h"
#include "units/links/unit_chains.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

// Indexed by choice - 1, since the main format is read by a call of its own.
constexpr std::array<int, 2> kAlternativeFormatOffsets = {172, 176};
constexpr int kFormatChoices = 3;
constexpr std::size_t kMostRechainedUnits = 252;
constexpr int kRecognisedUnitBits = 0x7FFF;

// A format's lengths sorted longest first, zeros after them.
struct SortedFormat {
  // One byte longer than a format, for the 0 that SortSessionsDescending writes after the last
  // length.
  std::array<std::uint8_t, model::kFormatLessons + 1> lengths{};
  int sessions = 0;
  int periods = 0;
};

// Values past kFormatLessons are left out of the lengths and the sum alike. {2, 0, 3} gives the
// lengths 3, 2, 0, two sessions and five periods.
SortedFormat SortFormat(std::span<const std::uint8_t> values) {
  SortedFormat format;
  const std::size_t count = std::min(values.size(), static_cast<std::size_t>(model::kFormatLessons));
  std::copy_n(values.begin(), count, format.lengths.begin());
  format.periods = std::accumulate(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count), 0);
  format.sessions = SortSessionsDescending(format.lengths, static_cast<int>(count));
  return format;
}

// Choice 0: the 16 lengths of the main format; 1 or 2: the alternative's
// lengths, one per day.
SortedFormat SubjectFormatOf(int subject, int choice) {
  std::uint8_t values[model::kFormatLessons] = {};
  if (choice == kMainFormat) {
    model::ReadSubjectFormat(subject, values);
    return SortFormat(values);
  }
  model::ReadSubjectFormatAt(subject, values, kAlternativeFormatOffsets[static_cast<std::size_t>(choice - 1)]);
  return SortFormat({values, static_cast<std::size_t>(model::DayCount())});
}

// The chains of the unit's class, longest first.
SortedFormat ClassSessions(int unit) {
  std::vector<std::uint8_t> sizes;
  for (const int size : UnitFormatString(unit).sizes) sizes.push_back(static_cast<std::uint8_t>(size));
  return SortFormat(sizes);
}

// Compares no more than DayCount lengths, so both callers first rule out formats and classes with
// more sessions than days.
bool SameOverTheWeek(const SortedFormat& a, const SortedFormat& b) {
  const auto days = static_cast<std::ptrdiff_t>(model::DayCount());
  return std::equal(a.lengths.begin(), a.lengths.begin() + days, b.lengths.begin());
}

int SubjectOfFirstEntry(int unit) {
  model::UnpackedUnitEntry entry{};
  return model::UnpackUnitEntry(model::EntriesOfUnitOrBlock(unit, 6), &entry) != 0 ? entry.subject : -1;
}

bool IsExamined(const FormatChoices& choices, int unit) {
  return static_cast<std::size_t>(unit) < choices.size() && choices[static_cast<std::size_t>(unit)] != kFormatUnknown;
}

// Whether the class around the unit may be recognised: over the unit's
// chain and every chain incompatible with a member, no split link, no
// "last" mark, no fixed unit, no unit examined already and no unit with
// other entries.
bool ClassIsPlain(int unit, const FormatChoices& choices) {
  // The unit itself may already have a choice, so it can be identified again; a choice stored for
  // another unit of the class, 254 included, excludes it.
  const auto plain = [&](int m) {
    return (model::GetUnitChainLink(m) & model::kLastMark) == 0 && model::GetUnitFixCode(m) == 0 &&
           (m == unit || !IsExamined(choices, m)) && model::UnitEntriesDiffer(m, unit) == 0;
  };
  for (const int member : model::ChainMembers(unit)) {
    if (!plain(member)) return false;
    for (const int word : model::RelationWords(member)) {
      const int other = word & kRecognisedUnitBits;
      if ((word & model::kSplitRelation) != 0 || !model::IsValidUnit(other)) return false;
      const std::vector<int> chain = model::ChainMembers(other);
      if (!std::all_of(chain.begin(), chain.end(), plain)) return false;
    }
  }
  return true;
}

int RecogniseClassFormat(int unit, const FormatChoices& choices) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0 || !ClassIsPlain(unit, choices)) return kFormatExcluded;
  const int subject = SubjectOfFirstEntry(unit);
  if (subject < 0 || subject >= model::ElementCountOfKind(model::kSubjects)) return kFormatExcluded;
  const SortedFormat own = ClassSessions(unit);
  const std::array<SortedFormat, kFormatChoices> formats = {SubjectFormatOf(subject, 0), SubjectFormatOf(subject, 1),
                                                            SubjectFormatOf(subject, 2)};
  // The main format must have the class's periods and at least one alternative must exist; an
  // alternative of 0 periods is one the subject lacks, and the loop below passes over it.
  if (formats[0].periods != own.periods || (formats[1].periods == 0 && formats[2].periods == 0)) return kFormatExcluded;
  for (const SortedFormat& alternative : {formats[1], formats[2]}) {
    if (alternative.periods != 0 && alternative.periods != own.periods) return kFormatExcluded;
  }
  if (formats[0].sessions > model::DayCount() || own.sessions > model::DayCount()) return kFormatExcluded;
  // The main format is tried first, so it wins over an alternative with the same lengths. Chains
  // of 2, 2 and 1 against a main format 3, 2 and a first alternative 2, 2, 1 give choice 1.
  for (int choice = kMainFormat; choice < kFormatChoices; ++choice) {
    if (SameOverTheWeek(own, formats[static_cast<std::size_t>(choice)])) return choice;
  }
  return kFormatExcluded;
}

// The unit and every unit in its chain or incompatible with it, in number
// order; empty when one of them has other entries or a "last" mark, or
// when they reach 252.
std::vector<int> CollectClassUnits(int unit) {
  std::vector<int> collected;
  for (int j = 1; j <= model::UnitCount(); ++j) {
    if (j != unit && model::AreUnitsLinked(unit, j) == 0) continue;
    if (model::UnitEntriesDiffer(j, unit) != 0 || (model::GetUnitChainLink(j) & model::kLastMark) != 0) return {};
    collected.push_back(j);
    if (collected.size() == kMostRechainedUnits) return {};
  }
  return collected;
}

// Sessions of 1 to a day's periods, no more than the days, of the periods given.
bool FitsTheWeek(std::span<const int> sessions, int periods) {
  const bool lengthsFit = std::all_of(sessions.begin(), sessions.end(), [](int l) { return l >= 1 && l <= model::PeriodsPerDay(); });
  return lengthsFit && static_cast<int>(sessions.size()) <= model::DayCount() &&
         std::accumulate(sessions.begin(), sessions.end(), 0) == periods;
}

}  // namespace

int SortSessionsDescending(std::span<std::uint8_t> buffer, int length) {
  if (buffer.empty()) return 0;
  // One byte stays outside the sort so that the closing 0 has room: a length of 4 in a buffer of 4
  // sorts just three bytes.
  const auto sorted = static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(static_cast<std::size_t>(std::max(length, 0)), 0, buffer.size() - 1));
  std::sort(buffer.begin(), buffer.begin() + sorted, std::greater<>());
  const auto count = std::count_if(buffer.begin(), buffer.begin() + sorted, [](std::uint8_t b) { return b != 0; });
  buffer[static_cast<std::size_t>(count)] = 0;
  return static_cast<int>(count);
}

std::vector<int> SubjectFormatSessions(int subject, int choice) {
  if (choice < kMainFormat || choice >= kFormatChoices) return {};
  const SortedFormat format = SubjectFormatOf(subject, choice);
  return {format.lengths.begin(), format.lengths.begin() + format.sessions};
}

int IdentifyClassFormat(int unit, FormatChoices& choices) {
  const int choice = RecogniseClassFormat(unit, choices);
  // An exclusion is stored as well, which makes this unit count as examined for the others of its
  // class.
  if (unit > 0 && static_cast<std::size_t>(unit) < choices.size()) choices[static_cast<std::size_t>(unit)] = static_cast<std::uint8_t>(choice);
  return choice;
}

int RechainClassToFormat(int unit, std::span<const int> sessions) {
  if (!model::IsValidUnit(unit) || model::IsUnitInvalid(unit) != 0) return 0;
  const std::vector<int> collected = CollectClassUnits(unit);
  const int periods = UnitFormatString(unit).sessions;
  // Each unit is one period, so the units collected must equal the class's periods. This is the
  // last test before the model changes.
  if (collected.empty() || static_cast<int>(collected.size()) != periods || !FitsTheWeek(sessions, periods)) return 0;
  for (std::size_t i = 0; i < collected.size(); ++i) {
    UnplaceUnitChain(collected[i]);
    DetachUnitFromChain(collected[i]);
    // Each pair is unlinked once. An old chain or link left here would mix with the sessions built
    // below.
    for (std::size_t j = i + 1; j < collected.size(); ++j) UnlinkUnitPair(collected[i], collected[j]);
  }
  std::vector<int> firsts;
  std::size_t at = 0;
  // Units 4, 7, 9, 12, 15 with sessions 2, 2, 1 become the chains 4-7, 9-12 and 15, and then 4, 9
  // and 15 are linked in pairs. FitsTheWeek has checked that the lengths add up to the units
  // collected, so the index stays inside.
  for (const int length : sessions) {
    firsts.push_back(collected[at]);
    for (std::size_t k = at + 1; k < at + static_cast<std::size_t>(length); ++k) {
      if (JoinUnitChains(collected[k - 1], collected[k]) == 0) return 0;
    }
    at += static_cast<std::size_t>(length);
  }
  for (std::size_t i = 0; i < firsts.size(); ++i) {
    for (std::size_t j = i + 1; j < firsts.size(); ++j) {
      if (LinkUnitPair(firsts[i], firsts[j], kIncompatibleLink) < 1) return 0;
    }
  }
  return 1;
}

int ApplyUnitFormatsForRun(const FormatChoices& targets, const FormatChoices& current) {
  // Index 0 is unused, so a vector reaches up to size - 1; an empty one gives -1 and no unit is
  // visited.
  const int units = std::min({model::UnitCount(), static_cast<int>(targets.size()) - 1, static_cast<int>(current.size()) - 1});
  for (int u = 1; u <= units; ++u) {
    const int target = targets[static_cast<std::size_t>(u)];
    const int subject = SubjectOfFirstEntry(u);
    if (target >= kFormatChoices || target == current[static_cast<std::size_t>(u)] || subject < 0 ||
        subject >= model::ElementCountOfKind(model::kSubjects)) {
      continue;
    }
    // Read from the chains as they stand now, so a class already moved to this format through an
    // earlier unit is skipped.
    const SortedFormat own = ClassSessions(u);
    if (own.sessions > model::DayCount()) continue;
    const SortedFormat wanted = SubjectFormatOf(subject, target);
    if (wanted.periods != own.periods || wanted.sessions > model::DayCount() || SameOverTheWeek(own, wanted)) continue;
    // Marked before the rechaining, because a join that fails midway has already changed the data.
    model::Model().modifiedFlags |= model::kDataEditFlags;
    const std::vector<int> sessions(wanted.lengths.begin(), wanted.lengths.begin() + wanted.sessions);
    if (RechainClassToFormat(u, sessions) == 0) return 0;
  }
  return 1;
}

bool ApplyFormatChoiceStep(FormatChoices& current, FormatChoices& applied) {
  // The current choices are passed as the targets, and the applied ones as the state they are
  // compared with.
  if (ApplyUnitFormatsForRun(current, applied) == 0) {
    current = applied;
    return false;
  }
  applied = current;
  return true;
}

}  // namespace units
