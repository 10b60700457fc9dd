#include "units/links/unit_formats.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "model/lists/unit_editing.h"
#include "model/model.h"

namespace units {
namespace {

constexpr int kFirstPermittedOffset = 172;
constexpr int kSecondPermittedOffset = 176;
constexpr int kPermittedSessions = 8;
constexpr int kFormatChoices = 3;
constexpr int kDataChanged = 0x3FB;
constexpr int kLeadingMark = 0x8000;
constexpr int kChainLinkWord = 1;

int SubjectOf(int unit) {
  model::UnpackedUnitEntry entry{};
  return model::UnpackUnitEntry(model::EntriesOfUnitOrBlock(unit, 6), &entry) != 0 ? entry.subject : -1;
}

// The units of the unit's class, in unit order: the valid units with the
// same entries.
std::vector<int> ClassOf(int unit) {
  std::vector<int> members;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (model::IsUnitInvalid(u) == 0 && (u == unit || model::UnitEntriesDiffer(u, unit) == 0)) members.push_back(u);
  }
  return members;
}

// The chain of each member, numbered by its first member in the class.
std::vector<int> ChainNumbers(const std::vector<int>& members) {
  std::vector<int> numbers(members.size());
  for (std::size_t i = 0; i < members.size(); ++i) {
    numbers[i] = static_cast<int>(i);
    for (std::size_t j = 0; j < i; ++j) {
      if (model::AreUnitsInSameChain(members[i], members[j]) != 0) {
        numbers[i] = numbers[j];
        break;
      }
    }
  }
  return numbers;
}

// The lengths of the class's chains, longest first.
std::vector<int> ChainPattern(const std::vector<int>& members) {
  std::vector<int> numbers = ChainNumbers(members);
  std::vector<int> lengths;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (numbers[i] == static_cast<int>(i)) lengths.push_back(static_cast<int>(std::count(numbers.begin(), numbers.end(), numbers[i])));
  }
  std::sort(lengths.begin(), lengths.end(), std::greater<>());
  return lengths;
}

bool ChainStaysInClass(int unit) {
  int m = unit;
  for (int step = 0; step < model::kMaxChainUnits; ++step) {
    m = model::NextUnitInChain(m);
    if (m == unit) return true;
    if (model::UnitEntriesDiffer(m, unit) != 0) return false;
  }
  return false;
}

bool ClassCanChange(int unit, const std::vector<int>& members) {
  if (model::CountUnitEntries(unit) != 1) return false;
  const int subject = SubjectOf(unit);
  if (subject < 0 || (SubjectFormatSessions(subject, 1).empty() && SubjectFormatSessions(subject, 2).empty())) return false;
  return std::all_of(members.begin(), members.end(), [](int m) { return model::GetUnitFixCode(m) == 0 && ChainStaysInClass(m); });
}

// Whether two chains of the class were incompatible (on different days).
bool ChainsWereIncompatible(const std::vector<int>& members) {
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (std::size_t j = i + 1; j < members.size(); ++j) {
      if (model::AreUnitsInSameChain(members[i], members[j]) == 0 &&
          model::AreUnitsRelatedThroughChains(members[i], members[j]) != 0) {
        return true;
      }
    }
  }
  return false;
}

void SetLink(int unit, int link) { model::SetWordAt(model::UnitRelationRecordAt(unit), kChainLinkWord, link); }

// One chain per session, in unit order. The sessions of a format stand on
// different days: the new chains are kept apart, unless the class had
// several chains that were not.
void ChainClass(const std::vector<int>& members, const std::vector<int>& sessions) {
  const bool apart = ChainPattern(members).size() == 1 || ChainsWereIncompatible(members);
  for (std::size_t i = 0; i < members.size(); ++i) {
    for (std::size_t j = i + 1; j < members.size(); ++j) model::RemoveUnitRelation(members[i], members[j]);
  }
  std::vector<int> leaders;
  std::size_t at = 0;
  for (const int length : sessions) {
    const auto size = static_cast<std::size_t>(length);
    for (std::size_t k = 0; k < size; ++k) {
      const int member = members[at + k];
      SetLink(member, k + 1 < size ? members[at + k + 1] : size == 1 ? member : (members[at] | kLeadingMark));
    }
    leaders.push_back(members[at]);
    at += size;
  }
  if (!apart) return;
  for (const int a : leaders) {
    for (const int b : leaders) {
      if (a != b) model::AddUnitRelationWord(a, b);
    }
  }
}

}  // namespace

std::vector<int> SubjectFormatSessions(int subject, int choice) {
  std::vector<int> sessions;
  if (choice == kMainFormat) {
    std::uint8_t lengths[model::kFormatLessons] = {};
    model::ReadSubjectFormat(subject, lengths);
    for (const std::uint8_t l : lengths) {
      if (l != 0) sessions.push_back(l);
    }
  } else if (choice < kFormatChoices) {
    std::uint8_t values[kPermittedSessions] = {};
    model::ReadSubjectFormatAt(subject, values, choice == 1 ? kFirstPermittedOffset : kSecondPermittedOffset);
    for (const std::uint8_t v : values) {
      if (v != 0) sessions.push_back(v);
    }
  }
  std::sort(sessions.begin(), sessions.end(), std::greater<>());
  return sessions;
}

int GetUnitFormatChoice(int unit, FormatChoices& choices) {
  int choice = kFormatExcluded;
  std::vector<int> members;
  if (model::IsUnitInvalid(unit) == 0) {
    members = ClassOf(unit);
    if (ClassCanChange(unit, members)) {
      const std::vector<int> pattern = ChainPattern(members);
      for (int c = kMainFormat; c < kFormatChoices && choice == kFormatExcluded; ++c) {
        if (SubjectFormatSessions(SubjectOf(unit), c) == pattern) choice = c;
      }
    }
  }
  if (static_cast<std::size_t>(unit) < choices.size()) choices[static_cast<std::size_t>(unit)] = static_cast<std::uint8_t>(choice);
  for (const int m : members) {
    if (static_cast<std::size_t>(m) < choices.size() && choices[static_cast<std::size_t>(m)] == kFormatUnknown) {
      choices[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(choice);
    }
  }
  return choice;
}

void ApplyUnitFormatsForRun(const FormatChoices& newChoices, const FormatChoices& oldChoices) {
  const int units = std::min({model::UnitCount(), static_cast<int>(newChoices.size()) - 1, static_cast<int>(oldChoices.size()) - 1});
  std::vector<bool> done(static_cast<std::size_t>(units) + 1, false);
  for (int u = 1; u <= units; ++u) {
    const int choice = newChoices[static_cast<std::size_t>(u)];
    if (choice >= kFormatChoices || choice == oldChoices[static_cast<std::size_t>(u)] || done[static_cast<std::size_t>(u)]) continue;
    const std::vector<int> members = ClassOf(u);
    for (const int m : members) {
      if (m <= units) done[static_cast<std::size_t>(m)] = true;
    }
    const std::vector<int> sessions = SubjectFormatSessions(SubjectOf(u), choice);
    const int periods = std::accumulate(sessions.begin(), sessions.end(), 0);
    if (sessions.empty() || periods != static_cast<int>(members.size()) || ChainPattern(members) == sessions) continue;
    ChainClass(members, sessions);
    model::Model().modifiedFlags |= kDataChanged;
  }
}

}  // namespace units
