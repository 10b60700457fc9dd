/*
 * Builds the text that lists an element's classes and, beside it, a count of sessions by length,
 * both kept in the shared fields state. DescribeElementClasses clears the lengths, then walks
 * either the units or the blocks, depending on where the unit totals come from. Units are gathered
 * into clusters by following chains and relations, with a visited table so that none is counted
 * twice. For a teacher, the block walk ends with the subjects of the class list that no block
 * covered.
 */
#include "model/fields/classes_text.h"

#include <algorithm>
#include <vector>

#include "model/fields/field_vocabulary.h"
#include "model/fields/fields_state.h"
#include "model/fields/teacher_modules.h"
#include "model/fields/totals_buffer.h"
#include "model/lists/block_lessons.h"
#include "model/lists/block_sessions.h"
#include "model/lists/entry_walk.h"
#include "model/lists/criteria.h"
#include "model/lists/unit_descriptions.h"
#include "model/lists/unit_queries.h"
#include "model/lists/unit_queries_walk.h"
#include "model/lists/unit_relations.h"
#include "model/records/day_tables.h"
#include "model/records/list_words.h"
#include "model/relations/multiple_rooms.h"
#include "model/relations/relations.h"
#include "model/records/element_kind.h"
#include "model/records/element_texts.h"
#include "model/records/elements.h"
#include "model/records/model_header.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"

namespace model {
namespace {

// Equals the size of the `counts` arrays, so a new cluster's index stays at 15 or below.
constexpr int kMaxClusters = 16;
constexpr int kChainLimit = 48;
constexpr int kUnitsHeading = 537;
constexpr int kBlocksHeading = 536;
constexpr int kNoClassesString = 4126;
constexpr int kClassListHeading = 816;
constexpr int kClassListLengthLimit = 6;

std::string String(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

bool HasElement(int unit, int kind, int element) { return GetUnitFieldByKind(unit, kind, element) != 0; }

int TypeOf(int unit) { return ClassifyListTimetableType(EntriesOfUnitOrBlock(unit, 6)); }

// Sets one bit per day: day 2 adds 4. A unit that isn't fixed or isn't placed adds nothing, and a
// null mask means the caller doesn't want the days.
void OrFixedDay(int unit, int* fixedDays) {
  if (fixedDays == nullptr || GetUnitFixCode(unit) == 0) return;
  const int placement = GetUnitPlacementWord(unit);
  if (IsPlacedHeader(placement)) *fixedDays |= 1 << DayOfPlacement(placement);
}

// Marks and counts the units of w's chain that have the element and the type.
int TakeChain(int w, int type, int kind, int element, std::vector<bool>& visited) {
  int taken = 0;
  int x = w;
  for (int step = 0; step < kChainLimit; ++step) {
    if (x > 0 && x < static_cast<int>(visited.size()) && !visited[x] && HasElement(x, kind, element) &&
        TypeOf(x) == type) {
      visited[x] = true;
      ++taken;
    }
    x = NextUnitInChain(x);
    if (x == w || x <= 0) break;
  }
  return taken;
}

// The text while it stays within its limit; once past it, "\n..." ends it.
struct ClassesText {
  std::string text;
  bool full = false;

  // A part goes in whole or not at all. The first one that would pass the limit is replaced by the
  // closing mark, and later parts are dropped even if they would fit.
  void Add(const std::string& part) {
    if (full) return;
    if (static_cast<int>(text.size() + part.size()) > kClassesTextLimit) {
      text += "\n...";
      full = true;
      return;
    }
    text += part;
  }
};

// Keeps each count to one character: 9 gives '9', 10 'A', 35 'Z' and 36 'a'.
char CountDigit(int n) {
  if (n < 10) return static_cast<char>('0' + n);
  if (n < 36) return static_cast<char>('A' + n - 10);
  return static_cast<char>('a' + n - 36);
}

// A number out of range gives five blanks, which keeps the columns aligned.
std::string Abbreviation5(int kind, int element) {
  if (element < 0 || element >= ElementCountOfKind(kind)) return std::string(5, ' ');
  return std::string(reinterpret_cast<const char*>(Abbreviation(ElementRecordAt(kind, element))), 5);
}

bool EntryHas(int kind, int element, ConstWords entry, const UnpackedUnitEntry& e, int pass) {
  switch (kind) {
    case kSubjects:
      return e.subject == element;
    case kGroups: {
      bool found = false;
      ForEachGroupOfEntry(entry, [&](ConstWords, int g) { found = found || g == element; });
      return found;
    }
    case kRooms: {
      if (e.room == element) return true;
      bool found = false;
      // The callback returns false once the room is found, which ends the walk over the rooms.
      ForEachRoomReachedFrom(e.room, [&](int r) {
        found = found || r == element;
        return !found;
      });
      return found;
    }
    default:
      // Splits a teacher's classes over two passes: pass 0 takes the subjects that aren't
      // complementary, pass 1 the complementary ones. With a single pass the latter are left out.
      return e.teacher == element && SubjectComplementary(SubjectRecord(e.subject)) == (pass == 1);
  }
}

void EntryText(int kind, ConstWords entry, const UnpackedUnitEntry& e, ClassesText& out) {
  std::string part = " " + Abbreviation5(kSubjects, e.subject) + " " + Abbreviation5(kTeachers, e.teacher);
  // The groups are left out when the list is for a group. Otherwise "-" comes before the first
  // group and a blank before each later one.
  if (kind != kGroups) {
    bool first = true;
    ForEachGroupOfEntry(entry, [&](ConstWords, int g) {
      part += first ? "-" : " ";
      part += Abbreviation5(kGroups, g);
      first = false;
    });
  }
  out.Add(part);
}

// One line stands for a whole cluster set, headed by the unit through which it was first reached.
// `visited` is kept across both passes, so a unit listed in pass 0 doesn't come again in pass 1.
void DescribeUnits(int kind, int element, int mode, int passes, ClassesText& out,
                   std::array<std::uint8_t, 8>& lengths) {
  const bool types = DayTables().dayHalfCount >= 2;
  std::vector<bool> visited(static_cast<std::size_t>(UnitCount()) + 1, false);
  bool heading = false;
  for (int pass = 0; pass < passes; ++pass) {
    for (int unit = 1; unit <= UnitCount(); ++unit) {
      if (visited[unit] || IsUnitInvalid(unit)) continue;
      bool first = true;
      ForEachUnitEntry(unit, [&](ConstWords entry, const UnpackedUnitEntry& e) {
        if (!EntryHas(kind, element, entry, e, pass)) return;
        // A room or teacher shows one entry per unit; groups and subjects add each matching entry
        // to the same line.
        if (!first && (kind == kRooms || kind == kTeachers)) return;
        if (first) {
          // The units of the unit's clusters are counted here once: they are
          // not walked again as units of their own.
          std::array<int, 16> counts{};
          const int clusters = CountClusterUnitsMarked(unit, counts, kind, element, nullptr, visited);
          visited[unit] = true;
          // Each cluster counts as one session as long as its number of units: counts of 2 and 1
          // raise lengths[2] and lengths[1], and are written as "21" on the line.
          if (pass == 0) {
            for (int c = 0; c < clusters; ++c) {
              if (counts[c] >= 1 && counts[c] <= 6) ++lengths[counts[c]];
            }
          }
          if (mode != 0) {
            if (!heading) out.Add(String(kUnitsHeading));
            heading = true;
            std::string line = "\n";
            const bool complementary = SubjectComplementary(SubjectRecord(e.subject));
            if (mode == 1 && types) line += vocabulary::kTimetableTypeLetters[TypeOf(unit)];
            if (mode == 1 && complementary)
              line += "C ";
            else if (mode == 1 && types)
              line += ' ';
            for (int c = 0; c < clusters; ++c) line += CountDigit(counts[c]);
            out.Add(line);
          }
          first = false;
        }
        if (mode != 0) EntryText(kind, entry, e, out);
      });
    }
  }
}

// The subjects of the teacher's class list that no block covered: each pair
// takes one block occurrence of its subject (`perSubject`) when one is left,
// else it adds its format to the lengths and, in the text modes, a line under
// "Clases profesores". With one pass only the non-complementary subjects were
// walked, so only they are looked at.
void DescribeUncoveredClassList(int teacher, int mode, int passes, std::vector<std::int16_t>& perSubject,
                                ClassesText& out, std::array<std::uint8_t, 8>& lengths) {
  const ConstWords list = GetTeacherClassList(teacher);
  const std::uint8_t* end = ListTableEnd(list);
  bool heading = false;
  // The list is read in pairs of words, and CanRead stops the walk at the end of the table should
  // the end word be lacking.
  for (ConstWords pair = list; CanRead(pair, end, 2) && WordAt(pair, 0) != kEndWord; pair += 2 * kWordBytes) {
    const int subject = WordAt(pair, 0) & 0xFFF;
    if (subject >= static_cast<int>(perSubject.size())) continue;
    const ConstRecord r = SubjectRecord(subject);
    const bool complementary = SubjectComplementary(r);
    if (complementary && passes == 1) continue;
    // One covered occurrence is used up per pair, so with two blocks and three pairs of a subject
    // only the third pair is described.
    if (perSubject[subject] >= 1) {
      --perSubject[subject];
      continue;
    }
    for (int i = 0; i < 16; ++i) {
      const int n = SubjectFormat(r, i);
      if (n >= 1 && n <= kClassListLengthLimit) ++lengths[n];
    }
    if (mode == 0) continue;
    if (!heading) out.Add("\n\n" + String(kClassListHeading));
    heading = true;
    char format[17];
    const int shown = FormatSubjectFormatText(r, format);
    std::string line = complementary ? "\nC " : "\n ";
    line.append(format, static_cast<std::size_t>(shown));
    out.Add(line + " " + Abbreviation5(kSubjects, subject));
  }
}

// The digits of a subject's format up to its last lesson that is not empty.
std::string FormatDigits(int subject) {
  char format[17];
  FormatSubjectFormatText(SubjectRecord(subject), format);
  std::string digits(format, 16);
  // "2210000000000000" becomes "221". With zeros only, the search gives npos, and npos + 1 wraps
  // to 0, so the text ends up empty.
  digits.erase(digits.find_last_not_of('0') + 1);
  return digits;
}

void DescribeBlocks(int kind, int element, int mode, int passes, ClassesText& out,
                    std::array<std::uint8_t, 8>& lengths) {
  const bool types = DayTables().dayHalfCount >= 2;
  // A group, or a room that shares its classes with other rooms, takes the
  // lengths of the block's own sessions rather than of one entry's subject.
  const bool sessionsOfBlock =
      kind == kGroups || (kind == kRooms && (CountEquivalentRoomRing(element) > 1 || GetRoomMaxClasses(element) != 0));
  bool heading = false;
  std::vector<std::int16_t> perSubject(static_cast<std::size_t>(ElementCountOfKind(kSubjects)), 0);
  for (int pass = 0; pass < passes; ++pass) {
    for (int block = 1; block <= BlockCount(); ++block) {
      bool first = true;
      std::string shownFormat;
      ForEachEntry(EntriesOfUnitOrBlock(block, 4), [&](ConstWords entry, const UnpackedUnitEntry& e) {
        if (!EntryHas(kind, element, entry, e, pass)) return true;
        if (!first && (kind == kRooms || kind == kTeachers)) return true;
        // Counted in both passes and in every mode, since the class list is later set against
        // these numbers.
        if (e.subject < static_cast<int>(perSubject.size())) ++perSubject[e.subject];
        const std::string format = FormatDigits(e.subject);
        if (first) {
          // Lengths are taken from the first matching entry in pass 0 alone; the complementary
          // subjects of pass 1 appear in the text but don't add to them.
          if (pass == 0 && sessionsOfBlock) {
            SumBlockSessionsMatching(block, kEveryBlockEntry, kEveryBlockEntry, &lengths);
          } else {
            for (int i = 0; pass == 0 && i < 16; ++i) {
              const int n = SubjectFormat(SubjectRecord(e.subject), i);
              if (n >= 1 && n <= 7) ++lengths[n];
            }
          }
          if (mode != 0) {
            if (!heading) out.Add(String(kBlocksHeading));
            heading = true;
            std::string line = "\n";
            if (types)
              line += vocabulary::kTimetableTypeLetters[ClassifyListTimetableType(EntriesOfUnitOrBlock(block, 4))];
            line += SubjectComplementary(SubjectRecord(e.subject)) ? "C " : " ";
            out.Add(line + format);
          }
          shownFormat = format;
          first = false;
        } else if (mode != 0 && format != shownFormat) {
          // A group's later class of another format says its own.
          out.Add(" " + format);
          shownFormat = format;
        }
        if (mode != 0) EntryText(kind, entry, e, out);
        return true;
      });
    }
  }
  // Must follow the passes, when the occurrences per subject are complete.
  if (kind == kTeachers) DescribeUncoveredClassList(element, mode, passes, perSubject, out, lengths);
}

}  // namespace

// The visited table is thrown away, so repeated calls don't affect one another.
int CountClusterUnits(int unit, std::array<int, 16>& counts, int kind, int element, int* fixedDays) {
  std::vector<bool> visited;
  return CountClusterUnitsMarked(unit, counts, kind, element, fixedDays, visited);
}

// counts[0] takes the unit's own chain and the units tied to it by a split; each other
// incompatible chain gets a slot of its own. Units 1 and 2 in one chain, with 1 incompatible with
// a lone 5 of the same type, give counts 2 and 1 and a return of 2, if all have the element. An
// invalid unit returns 1 with the counts at zero.
int CountClusterUnitsMarked(int unit, std::array<int, 16>& counts, int kind, int element, int* fixedDays,
                            std::vector<bool>& visited) {
  counts.fill(0);
  if (!IsValidUnit(unit)) return 1;
  const int type = TypeOf(unit);
  // Resizing keeps marks the caller has already set, which is how DescribeUnits carries them from
  // unit to unit.
  visited.resize(static_cast<std::size_t>(UnitCount()) + 1, false);
  std::vector<int> heads = {unit};
  int v = unit;
  for (int step = 0; step < kChainLimit; ++step) {
    if (!visited[v] && HasElement(v, kind, element)) {
      visited[v] = true;
      ++counts[0];
      OrFixedDay(v, fixedDays);
    }
    ForEachRelationWord(v, [&](int word) {
      const int w = word & 0x7FFF;
      if (w <= 0 || w > UnitCount()) return;
      if (word & kSplitBit) {
        if (visited[w] || !HasElement(w, kind, element)) return;
        counts[0] += TakeChain(w, type, kind, element, visited);
        OrFixedDay(w, fixedDays);
        return;
      }
      if (static_cast<int>(heads.size()) >= kMaxClusters) return;
      for (int head : heads) {
        // A unit from the chain of a known head belongs to that cluster and opens no new one. The
        // return leaves this relation word only, and the walk goes on.
        if (head == w || AreUnitsInSameChain(head, w)) return;
      }
      const int h = static_cast<int>(heads.size());
      int taken = TakeChain(w, type, kind, element, visited);
      ForEachRelationWord(w, [&](int inner) {
        if ((inner & kSplitBit) && (inner & 0x7FFF) > 0 && (inner & 0x7FFF) <= UnitCount()) {
          taken += TakeChain(inner & 0x7FFF, type, kind, element, visited);
        }
      });
      counts[h] = taken;
      // When nothing was taken the head isn't added, so the next chain uses the same slot again.
      if (taken > 0) {
        heads.push_back(w);
        OrFixedDay(w, fixedDays);
      }
    });
    v = NextUnitInChain(v);
    if (v == unit || v <= 0) break;
  }
  return static_cast<int>(heads.size());
}

// Returns 0 before touching the state when a window is in the way or a room or teacher has no
// number, so the previous text and lengths remain. Mode 0 fills the lengths and leaves the text
// empty.
int DescribeElementClasses(int kind, int element, int mode) {
  FieldsState& f = Fields();
  kind &= 3;
  if (f.hoverInfoVisible || f.singleElementWindowOpen) return 0;
  if ((kind == kRooms || kind == kTeachers) && element <= 0) return 0;
  f.classLengths.fill(0);
  ClassesText out;
  if (AreUnitTotalsFromUnits()) {
    // The second pass, for complementary subjects, is made only for a teacher in mode 1.
    DescribeUnits(kind, element, mode, kind == kTeachers && mode == 1 ? 2 : 1, out, f.classLengths);
  } else {
    DescribeBlocks(kind, element, mode, kind == kTeachers && mode == 1 ? 2 : 1, out, f.classLengths);
  }
  if (out.text.empty() && mode == 1) out.text = String(kNoClassesString);
  f.classesText = std::move(out.text);
  return 1;
}

// The reference is to the shared state, so the next successful DescribeElementClasses changes the
// text it shows.
const std::string& ElementClassesText() { return Fields().classesText; }

}  // namespace model
