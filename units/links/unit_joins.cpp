/*
 * Joins unit b into unit a by appending b's entries to a, and on request to the other units of a's
 * chain or class. JoinUnits marks b's rooms and teachers in a map and tests a against it;
 * ChooseScope then examines both sides and asks the user how far to go. The scope gives the
 * targets, which receive the entries, and the sources, which may be deleted afterwards. Deletion
 * shifts unit numbers, so relations are taken over before it and the caller's `a` is corrected
 * during it.
 */
#include "units/links/unit_joins.h"

#include <algorithm>
#include <string>

#include "model/lists/unit_chain_members.h"
#include "model/lists/unit_editing.h"
#include "model/model.h"
#include "platform/msgbox.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "units/links/class_formats.h"
#include "units/links/unit_words.h"
#include "units/links/unit_links.h"

namespace units {
namespace {

constexpr int kStrCannotJoin = 7;          // "No pueden unirse pues tienen en común"
constexpr int kStrTheRoom = 2292;          // "El aula: "
constexpr int kStrTheTeacher = 2293;       // "El profesor: "
constexpr int kStrTooManyJoinedUnits = 167;      // "Demasiadas unidades"
constexpr int kStrJoinChains = 434;        // "¿Unir seguidas?"
constexpr int kStrJoinClasses = 435;       // "¿Unir incompatibles?"
constexpr int kStrDeleteJoined = 436;      // "¿Borrar unidad(es) unida(s)?"
constexpr int kStrCopyRelations = 445;     // "¿Poner las incompatibilidades de la unidad?"
constexpr int kUndoJoin = 118;
constexpr int kJoinChangedFlags = 0x3FB;
constexpr int kMostJoinCollected = 251;
constexpr int kJoinRepeatedByte = 1193;
constexpr int kJoinRepeatedRoomsBit = 0x40;
constexpr int kJoinRepeatedTeachersBit = 0x80;

enum Scope { kUnitsAlone = 0, kChains = 1, kClasses = 2 };

bool IsYes(int answer) { return answer == platform::kAnswerYes; }

// The rooms and teachers of b that a may not share.
struct SharedMap {
  // The sizes match the masks used on the entry words, 0xFF for rooms and 0x1FF for teachers, so a
  // masked number is a valid index.
  std::vector<bool> rooms = std::vector<bool>(256, false);
  std::vector<bool> teachers = std::vector<bool>(512, false);
};

// A set bit in the parameter byte leaves that kind of element unmarked, so no conflict can come
// from it. Element 0 may get marked here, but FindConflict passes over it.
SharedMap MarkElementsOf(int b) {
  SharedMap map;
  const int repeated = model::Parameters()[kJoinRepeatedByte];
  for (const EntryWords& e : ReadUnitWords(b).entries) {
    if ((repeated & kJoinRepeatedRoomsBit) == 0) map.rooms[static_cast<std::size_t>(e.room & 0xFF)] = true;
    if ((repeated & kJoinRepeatedTeachersBit) == 0) map.teachers[static_cast<std::size_t>(e.teacher & 0x1FF)] = true;
  }
  return map;
}

struct Conflict {
  int kind = -1;
  int element = 0;
};

// The room or teacher of the unit's entries that the map holds; the
// teacher wins over a room.
Conflict FindConflict(int unit, const SharedMap& map) {
  Conflict found;
  for (const EntryWords& e : ReadUnitWords(unit).entries) {
    const int room = e.room & 0xFF;
    const int teacher = e.teacher & 0x1FF;
    if (teacher != 0 && map.teachers[static_cast<std::size_t>(teacher)]) return {model::kTeachers, teacher};
    // A room counts only when GetRoomMaxClasses gives 0, and the first one found is kept while the
    // loop goes on looking for a teacher.
    if (found.kind < 0 && room != 0 && model::GetRoomMaxClasses(room) == 0 && map.rooms[static_cast<std::size_t>(room)]) {
      found = {model::kRooms, room};
    }
  }
  return found;
}

std::string AbbreviationOfElement(int kind, int element) {
  const std::uint8_t* at = model::Abbreviation(model::ElementRecordAt(kind, element));
  std::string text(reinterpret_cast<const char*>(at), model::kAbbreviationLength);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

void ReportConflict(const Conflict& c) {
  char description[200] = {};
  model::DescribeElement(c.element, c.kind, description);
  const std::string line = services::LoadResString(c.kind == model::kRooms ? kStrTheRoom : kStrTheTeacher) +
                           platform::Utf8From1252(AbbreviationOfElement(c.kind, c.element)) + ": " +
                           platform::Utf8From1252(description);
  services::ShowErrorByIdWithText(kStrCannotJoin, line, '\n');
}

// What the two sides allow: the chains or the classes joined as wholes.
struct JoinFacts {
  bool chainSpoiled = false;
  bool classSpoiled = false;
  std::vector<int> collected[2];
  int chains = 0;  // of a's class
};

bool IsSplit(int unit) { return model::GetUnitRelationKind(unit, 0) != 0; }

// Collects the class of one side; false when the join must end.
bool CollectSide(int side, int a, int b, const SharedMap& map, JoinFacts& facts) {
  const int unit = side == 0 ? a : b;
  std::vector<int> leaders;
  // Such a side rules out only the class join; the chain or the unit alone can still go ahead.
  if (CollectLinkedUnits(unit, leaders) == kClassNotWellFormed || IsSplit(unit)) {
    facts.classSpoiled = true;
    return true;
  }
  const ClassFormat format = UnitFormatString(unit);
  if (side == 0) facts.chains = static_cast<int>(format.sizes.size());
  std::vector<int>& collected = facts.collected[side];
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (u != unit && model::AreUnitsLinked(unit, u) == 0) continue;
    // The test comes before the push, so 251 units fit and the 252nd ends the join with an error.
    if (static_cast<int>(collected.size()) >= kMostJoinCollected) {
      services::ShowErrorById(kStrTooManyJoinedUnits);
      return false;
    }
    collected.push_back(u);
    // On b's side the members must hold b's entries, since only b's own are appended to the
    // targets; on a's side no member may share a marked room or teacher with b.
    const bool spoils = side == 1 ? model::UnitEntriesDiffer(u, b) != 0 : FindConflict(u, map).kind >= 0;
    if (!spoils) continue;
    if (model::AreUnitsInSameChain(unit, u) != 0) {
      facts.chainSpoiled = true;
    } else {
      facts.classSpoiled = true;
    }
  }
  // A count that differs from the sessions in the class format ends the join without a message.
  return static_cast<int>(collected.size()) == format.sessions;
}

// The scope the user chose, or -1 when the join ends.
int ChooseScope(int a, int b, const SharedMap& map) {
  JoinFacts facts;
  for (int side = 0; side < 2; ++side) {
    if (!CollectSide(side, a, b, map, facts)) return -1;
  }
  // CollectSide may have returned before comparing members, so b's chain is compared here.
  if (facts.classSpoiled && ChainMembersIdentical(b) == 0) facts.chainSpoiled = true;
  if (model::CountChainUnits(a) != model::CountChainUnits(b)) facts.chainSpoiled = true;
  int scope = kUnitsAlone;
  if (!facts.chainSpoiled) {
    // Chains of one unit pass as chain scope without a question; answering No leaves the two units
    // alone.
    if (model::CountChainUnits(a) > 1) {
      const int answer = services::AskYesNoCancelById(kStrJoinChains, services::kStyleQuestion);
      if (answer == platform::kAnswerCancel) return -1;
      if (IsYes(answer)) scope = kChains;
    } else {
      scope = kChains;
    }
  }
  // Whole classes are offered only on top of the chain scope, with equal unit counts on both sides
  // and more than one chain in a's class.
  if (scope == kChains && !facts.classSpoiled && facts.collected[0].size() == facts.collected[1].size() &&
      facts.chains > 1) {
    const int answer = services::AskYesNoCancelById(kStrJoinClasses, services::kStyleQuestion);
    if (answer == platform::kAnswerCancel) return -1;
    if (IsYes(answer)) scope = kClasses;
  }
  return scope;
}

std::vector<int> UnitsOfScope(int unit, int scope, int other) {
  if (scope == kUnitsAlone) return {unit};
  if (scope == kChains) return ChainMembers(unit);
  std::vector<int> units;
  for (int u = 1; u <= model::UnitCount(); ++u) {
    if (u == unit || (u != other && model::AreUnitsLinked(unit, u) != 0)) units.push_back(u);
  }
  return units;
}

// Gives a the relations of the joined units, after 445 is answered Yes.
void TakeOverRelations(int a, const std::vector<int>& sources) {
  bool asked = false;
  for (int source : sources) {
    for (int member : ChainMembers(source)) {
      for (int word : model::RelationWords(member)) {
        // The question appears at the first relation word met, so sources without relations bring
        // none; No leaves a's relations as they are.
        if (!asked) {
          asked = true;
          if (!IsYes(services::AskYesNoById(kStrCopyRelations, services::kStyleQuestion))) return;
        }
        const int other = word & 0x7FFF;
        if (other == a || std::find(sources.begin(), sources.end(), other) != sources.end()) continue;
        if (LinkUnitPair(a, other, word & kSplitLink) < 0) return;
      }
    }
  }
}

// Deletes the joined units, highest first; a follows its unit.
void DeleteJoined(int& a, std::vector<int> sources) {
  // Going from the highest number down keeps the numbers of the remaining sources valid. With a =
  // 5 and sources 3 and 7, deleting 7 leaves a at 5, and deleting 3 moves it to 4.
  std::sort(sources.begin(), sources.end(), std::greater<>());
  for (int source : sources) {
    if (!model::DeleteUnit(source)) return;
    if (source < a) --a;
  }
}

}  // namespace

// The walk ends on coming back to the unit, or on a number of 0 or less. The size test stops a
// chain that never returns to the unit, at kMaxChainUnits + 1 members at the latest.
std::vector<int> ChainMembers(int unit) {
  std::vector<int> members{unit};
  for (int next = model::NextUnitInChain(unit); next != unit && next > 0 &&
                                                static_cast<int>(members.size()) <= model::kMaxChainUnits;
       next = model::NextUnitInChain(next)) {
    members.push_back(next);
  }
  return members;
}

int ChainMembersIdentical(int unit) {
  const std::vector<int> members = ChainMembers(unit);
  for (int member : members) {
    if (model::UnitEntriesDiffer(member, unit) != 0) return 0;
  }
  return static_cast<int>(members.size());
}

// Walks both lists entry by entry, adding up b's sizes in bytes: one word first, then for each
// entry its fixed words, its groups and one more. Only group counts are compared, not the entries'
// values, and only for entries before the offset. An offset inside an entry, or at the end of b's
// list, gives 0.
int SameEntryShapeUpTo(int a, int b, int offset) {
  const UnitWords wa = ReadUnitWords(a);
  const UnitWords wb = ReadUnitWords(b);
  int walked = model::kWordBytes;
  for (std::size_t i = 0;; ++i) {
    if (walked >= offset) return walked == offset && offset >= 3 && i < wb.entries.size() ? 1 : 0;
    if (i >= wb.entries.size() || i >= wa.entries.size() || wa.entries[i].groups.size() != wb.entries[i].groups.size()) return 0;
    walked += model::kWordBytes * (model::kEntryFixedWords + static_cast<int>(wb.entries[i].groups.size()) + 1);
  }
}

int JoinUnits(int& a, int b, bool interactive) {
  if (a == b || model::IsUnitInvalid(a) != 0 || model::IsUnitInvalid(b) != 0) return 0;
  const SharedMap map = MarkElementsOf(b);
  const Conflict conflict = FindConflict(a, map);
  if (conflict.kind >= 0) {
    if (interactive) ReportConflict(conflict);
    return 0;
  }
  const int scope = interactive ? ChooseScope(a, b, map) : kUnitsAlone;
  if (scope < 0) return 0;
  const std::vector<int> targets = UnitsOfScope(a, scope, b);
  std::vector<int> sources;
  for (int source : UnitsOfScope(b, scope, a)) {
    // A unit that receives the entries is dropped from the sources, so it isn't deleted
    // afterwards.
    if (std::find(targets.begin(), targets.end(), source) == targets.end()) sources.push_back(source);
  }
  if (interactive) model::TakeUndoSnapshot(kUndoJoin, a);
  const std::vector<EntryWords> appended = ReadUnitWords(b).entries;
  bool received = false;
  for (int target : targets) {
    if (interactive) model::UnplaceUnitChain(target);
    model::Model().modifiedFlags |= kJoinChangedFlags;
    UnitWords words = ReadUnitWords(target);
    words.entries.insert(words.entries.end(), appended.begin(), appended.end());
    if (!WriteUnitWords(target, words)) return 1;
    received = true;
  }
  if (!interactive) {
    DeleteJoined(a, {b});
    return 1;
  }
  if (received && IsYes(services::AskYesNoById(kStrDeleteJoined, services::kStyleQuestion))) {
    // The relations are taken over while the source units still exist, since their relation words
    // are read from the model. Class scope skips this step.
    if (scope != kClasses) TakeOverRelations(a, sources);
    DeleteJoined(a, sources);
  }
  return 1;
}

}  // namespace units
