#pragma once
// The unit criteria: for each criterion code (0 to 85 and 124 to 131) what
// a unit must have to meet it and, for the criteria that count entries, how
// many of its entries match. One evaluator per code, found in a table keyed
// by the code; an unknown code, or a stored value that names no element or
// unit, reads as not met.
#include <cstdint>
#include <vector>

namespace model {

constexpr int kCriterionCodeCount = 132;
// The letters of the alternation results of criterion 19, by value.
constexpr char kAlternationLetters[] = " asA";

// The scratch of one pass of evaluations over the units: a rebuild of the
// units list, or the one-unit test of the selection to place. Its maps are
// made at their first use and live as long as the pass.
struct UnitCriteriaPass {
  const std::uint8_t* state = nullptr;  // the 52-byte state whose criteria are evaluated
  bool oneUnitTest = false;              // the test of the selection to place
  std::uint8_t* linkMap = nullptr;       // code 18: bit j for the units linked to criterion j's unit
  std::vector<std::uint8_t> ownLinkMap;
  std::vector<std::uint8_t> pairMap;     // code 50: bit j for units with subject A or B of criterion j
  std::vector<std::uint8_t> placingMap;  // code 51: the link map of the selection to place
  std::vector<std::uint8_t> shareMap;    // code 10 value 2: 0 for the mixed classes to place
  std::vector<std::uint8_t> realGroups;  // code 70: the groups compared
  std::vector<std::vector<int>> unitsByTeacher;  // code 70: the valid units of each teacher
  std::vector<std::vector<int>> unitsBySubject;  // code 44: the valid units of each subject
  std::vector<std::vector<int>> equalUnits;      // code 30: per unit, the units with the same entries
  bool linkMapFilled = false;
  bool pairMapFilled = false;
  bool placingMapFilled = false;
  bool shareMapFilled = false;
  bool realGroupsFilled = false;
  bool hourTypeNoticeChecked = false;
};

struct CriterionOutcome {
  bool holds = false;
  int weight = 0;  // matching entries for the counting codes, else the unit's entries
};

// Evaluates criterion `slot` of the pass's state on the unit.
CriterionOutcome EvaluateUnitCriterion(UnitCriteriaPass& pass, int unit, int slot);
// Whether the code is one the table knows.
bool IsKnownUnitCriterion(int code);
// Whether the criterion's weight is its count of matching entries.
bool CountsMatchingEntries(int code);

// Evaluators that other parts of the program call on their own.
std::vector<std::uint8_t> UnitFreeCells(int unit);  // 1 per free cell of the week (days x periods)
int UnitHourTypes(int unit);
int AfternoonState(int unit);
int CanGoInRecess(int unit);
int OnlyRecessCellsFree(int unit);
// Units (list kind 6) and blocks (4) alike.
int EntriesWithDifferentFormats(int number, int listKind);
int IsUnitImpossible(int unit);
int IsDoubleClass(int unit);
int ChainPosition(int unit);
int ChainEntriesDiffer(int unit);
// 1 when the sessions the class's chains form for some subject of the unit
// are not the lengths of the subject's format. The other modes repair the
// formats of the unit's subjects, marking them in the ElementMarkArray:
// kFormatMarkAgreeing marks a subject whose sessions agree; kFormatRewrite
// rewrites the format of one that disagrees; kFormatRewriteFirst and
// kFormatRewriteFirstOfSeveral mark one that disagrees and is not marked
// yet and rewrite its format, the latter not when its chains form at most
// one period. A rewritten format takes the sessions formed, longest first,
// in the places of the old lengths (a 0 inside the old format keeps its
// place); a session above 15 periods leaves it as it was.
constexpr int kFormatCheckOnly = 0;
constexpr int kFormatRewrite = 1;
constexpr int kFormatMarkAgreeing = 2;
constexpr int kFormatRewriteFirst = 3;
constexpr int kFormatRewriteFirstOfSeveral = 4;
int CheckUnitGroupsSplit(int unit, int mode);
// 1 when the class has the subject's second format, 2 its third, else 0.
int FormatNumberOfUnit(int unit);
int TeacherPreferenceFlags(int unit, int repairMask);
int TeacherInTwoRooms(int unit);
int HasEntryWithoutRealRoom(int unit);
int HasRoomOfFixedKind(int unit, int fixedKind);
int ElementsOfDifferentLevels(int number, int listKind, int kind);
int UnitHasLevel63Element(int unit);
int HasType16Element(int number, int listKind);
int ElementsOfDifferentCourses(int number, int listKind, int mode);
int IsUnplacedWithFirstFlag(int unit);
int HasRepeatedElement(int unit, int kind);
int IsSimpleUnit(const std::uint8_t* entries);
int SharesElementWithUnit(int other, int unit);
int HasMoreThanOneHourType(int unit);
int IsCellSelected(int unit);
int IsFromModifiedBlock(int unit);
int HasSharedGroupsNotDifferentiated(const std::uint8_t* entries);
int HasTeacherWithPost(int kind, int number, int post);

// The two units (the faulty unit and its partner) that the last check of
// the unit links reported; the error selection (criterion 63) lists them.
struct UnitCheckReport {
  int faulty = 0;
  int partner = 0;
};
UnitCheckReport& LastUnitCheckReport();
// Blocks (kind 4) and units (kind 6) alike.
int HasSomeOrAllOfGroups(int number, int kind, std::uint32_t value);
// Whether the teachers, rooms and groups of a unit or block record have the
// counts of the value (bits 0-7, 8-15, 16-23; 99 any; bit 24 at least; bit
// 25 fictitious elements and multiple groups counted too).
bool ElementCountsMeet(const std::uint8_t* entries, std::uint32_t value);
int HasElementExactlyNTimes(int number, int kind, int elementKind, std::uint32_t value);
int FindSubjectPairOnSharedGroup(int number, int kind, std::uint32_t value, const std::uint8_t* unitMap, int mapBit);
void MarkListsWithSubject(int kind, std::uint32_t value, std::uint8_t* map, int mapBit);
// The first slot of the selection state whose criterion names one existing
// subject, group, room or teacher (a room or teacher other than 0); -1 for
// none.
int FirstElementCriterionSlot(const std::uint8_t* state);
// Whether two subjects count as one: the same level and 5-character
// abbreviation.
bool SameSubjectByLevelAndAbbreviation(int a, int b);
// 1 when the two blocks (kind 4) or units (6) differ entry by entry in the
// subject (its level and 5-character abbreviation) or the teacher, or in
// their number of entries.
int EntriesDifferBySubjectTeacher(int a, int b, int kind);
// 1 when a subject of the block or unit has alternation bits, staggering or
// its second condition byte, or one of its groups a condition (byte 164).
int HasConstrainedSubject(int number, int kind);
int SameSubjectGroupNotLinked(int unit, int other);
int SameTeacherSubjectGroupsNotLinked(int unit, int other, const std::uint8_t* realGroups);
// One byte per group: 1 for the groups of units with a subject that is not
// complementary, leaving out multiple and fictitious groups.
std::vector<std::uint8_t> MarkGroupsWithOrdinaryClasses();

// Brings an element criterion value into the range of the kind's elements:
// the low 16 bits into 0..count-1, the high 16 bits (when not 0) into
// 1..count.
std::uint32_t ClampElementCriterionValue(int kind, std::uint32_t value);

}  // namespace model
