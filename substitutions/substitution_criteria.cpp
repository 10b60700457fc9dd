// The criteria of "Seleccionar": the value each command asks, the join, the
// slot a criterion takes, the text of a selection and the stepping of the
// values with the keypad's "+" and "-".
#include "substitutions/substitution_criteria.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "model/model.h"
#include "model/selection/selection_text_parts.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/message_boxes.h"
#include "substitutions/chosen_elements.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "substitutions/substitution_types.h"
#include "substitutions/substitutions_window.h"
#include "ui/ask_day.h"
#include "ui/date_dialog.h"
#include "ui/element_selection.h"
#include "ui/selection_kind_dialog.h"

namespace substitutions {
namespace {

constexpr int kFirstSelectByCommand = 3600;
constexpr int kLastSelectByCommand = 3618;
// The numbers 3600 to 3618 fit in the low 12 bits, which leaves the bits above for the item of a
// marks command: item 2 adds 2 * 4096 = 8192.
constexpr int kSelectByCommandBits = 0xFFF;
constexpr int kSelectByKindShift = 12;
constexpr int kStrCriteriaTitleWord = 568;          // "Sustituciones"
constexpr int kStrChooseCriterionElements = 736;     // "Elija uno o varios elementos"
constexpr int kStrChooseCriterionMark = 614;    // "Elija selección "
constexpr int kStrCriterionNot = 607;                // "NO "
constexpr int kStrCriterionYes = 16950;
constexpr int kStrCriterionNo = 16951;
constexpr int kStrCriterionFirstWeekday = 521;       // "Lunes"
constexpr int kStrCriterionMarkPrefix = 4686;   // "Sel"
constexpr int kPurposeCriterionElements = 107;
// Marks are numbered 0 to 4, so 5 is free to stand for the answer "Nueva".
constexpr int kNewCriterionMarkAnswer = 5;
constexpr int kCriterionMarkCount = 5;
constexpr int kCriterionJoinNew = 0;
constexpr int kCriterionJoinOr = 2;
constexpr int kCriterionDescriptionBytes = 256;
// The name of each code 0-18 in the text of a selection (none for 6).
constexpr std::array<int, kSelectType + 1> kCriterionNames = {
    4680, 4681, 4682, 4683, 4700, 4701, 0, 4687, 4688, 4689, 4690, 4691, 4692, 4693, 4694, 4695, 4696, 4697, 4698};

std::uint8_t* ActiveCriteriaState() { return SubstitutionList().active.data(); }
platform::WindowHandle CriteriaOwner() { return SubstitutionsWindow().window; }

int AskCriterionJoin() { return ui::AskSelectionKind(CriteriaOwner(), kStrCriteriaTitleWord, ActiveCriteriaState()); }

// Every element of the kind carries the mark when chosen and loses it else.
void StoreCriterionMark(int mark, int kind, const std::vector<int>& chosen) {
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    model::SetElementMarkBit(mark, e, kind, std::find(chosen.begin(), chosen.end(), e) != chosen.end() ? 1 : 0);
  }
}

// The offer goes to the dialog through the shared array of element marks. The byte of every
// element of the kind is written anew, so nothing left by an earlier choice can show up. A
// preselectedMark of -1 starts with nothing chosen.
std::vector<int> ChooseCriterionElements(int kind, const std::string& title, int preselectedMark) {
  std::uint8_t* marks = model::ElementMarkArray();
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) {
    const bool preselected = preselectedMark >= 0 && model::TestElementMarkBit(preselectedMark, e, kind) != 0;
    marks[e] = static_cast<std::uint8_t>(ui::kMarkOffered | (preselected ? ui::kMarkChosen : 0));
  }
  return ChooseMarkedElements(kind, title, kPurposeCriterionElements);
}

// Whether a criterion of the code already uses selection mark 0.
bool CriterionMarkZeroInUse(int markCode) {
  const std::uint8_t* state = ActiveCriteriaState();
  for (int slot = 0; slot < model::CountCriteria(state); ++slot) {
    if (model::CriterionCode(state, slot) == markCode && model::CriterionValue(state, slot) == 0) return true;
  }
  return false;
}

// What the questions gave, before it is stored. A join of -1 means none was chosen, and joinAsked
// keeps SelectSubstitutionsBy from asking for the join a second time.
struct AskedCriterion {
  int code = 0;
  std::int32_t value = 0;
  int join = -1;
  bool joinAsked = false;
};

// One or two elements make an element criterion; more become a selection
// mark of their kind, whose join is asked first (the mark may depend on it).
std::optional<AskedCriterion> AskCriterionElements(int code) {
  const int kind = CriterionElementKind(code);
  const std::vector<int> chosen = ChooseCriterionElements(kind, services::LoadResString(kStrChooseCriterionElements), -1);
  if (chosen.empty()) return std::nullopt;
  if (chosen.size() <= 2) {
    // The first element takes the low 16 bits and the second, plus 1, the high ones, so that 0
    // there means no second element even though element 0 exists. Elements 3 and 7 give 3 + 8 *
    // 65536 = 524291.
    const std::uint32_t second = chosen.size() == 2 ? static_cast<std::uint32_t>(chosen[1] + 1) << 16 : 0u;
    return AskedCriterion{code, static_cast<std::int32_t>(static_cast<std::uint32_t>(chosen[0]) | second)};
  }
  AskedCriterion c{kSelectFirstMarks + code, 0, AskCriterionJoin(), true};
  if (c.join < 0) return std::nullopt;
  // A new selection drops the old criteria, so mark 0 can be redefined freely. When the criteria
  // stay and one of them reads mark 0 of this kind, redefining it would change what that criterion
  // selects, so another number is asked for.
  if (c.join != kCriterionJoinNew && CriterionMarkZeroInUse(c.code)) {
    c.value = ui::AskSelectionNumber(CriteriaOwner(), 0, kind);
    if (c.value < 0 || c.value >= kCriterionMarkCount) return std::nullopt;
  }
  // Written only after the join and the number are settled, so cancelling either question leaves
  // the marks unchanged.
  StoreCriterionMark(c.value, kind, chosen);
  return c;
}

// A saved selection mark of the kind of item k; "Nueva" defines mark 0 at
// once from the elements that carry it.
std::optional<AskedCriterion> AskCriterionMark(int item) {
  const int kind = CriterionElementKind(item);
  int number = ui::AskSelectionNumber(CriteriaOwner(), ui::kSelectionOfferNew, kind);
  if (number < 0) return std::nullopt;
  if (number == kNewCriterionMarkAnswer) {
    // The elements that carry mark 0 now come preselected, so the mark can be amended instead of
    // being built from nothing.
    const std::vector<int> chosen = ChooseCriterionElements(kind, services::LoadResString(kStrChooseCriterionMark) + "0", 0);
    // An empty choice counts as a cancel and leaves mark 0 as it was.
    if (chosen.empty()) return std::nullopt;
    StoreCriterionMark(0, kind, chosen);
    number = 0;
  }
  return AskedCriterion{kSelectFirstMarks + item, number};
}

// Asks whatever the code needs and gives nullopt when the user cancels or the code is unknown. The
// kind matters only for kSelectMarks, where it says which item's marks are meant.
std::optional<AskedCriterion> AskCriterionValue(int code, int kind) {
  if (code <= kSelectSubstitute) return AskCriterionElements(code);
  switch (code) {
    case kSelectMarks: return AskCriterionMark(kind);
    case kSelectDate: {
      const std::uint32_t date = ui::AskDate(CriteriaOwner(), 0);
      if (date == 0) return std::nullopt;
      // The weekday is taken off, so the value holds just day, month and year, the same form that
      // StepCriterionDate builds.
      return AskedCriterion{code, static_cast<std::int32_t>(model::DateWithoutWeekday(date))};
    }
    case kSelectWeekday: {
      const int day = ui::AskDay(CriteriaOwner(), ui::kAskDayWithoutDayZero);
      if (day < 0) return std::nullopt;
      return AskedCriterion{code, day};
    }
    case model::kCriterionFromRecord:
    // Nothing is asked here: the current record becomes the limit.
    case model::kCriterionUpToRecord: return AskedCriterion{code, CurrentRecord()};
    case kSelectType: {
      const int type = ChooseSubstitutionType(CriteriaOwner(), kNoTypeChosen, true);
      if (type < 0) return std::nullopt;
      return AskedCriterion{code, type};
    }
    default:
      // The yes/no conditions start as yes; stepping the criterion turns them to no.
      if (code >= kSelectWrongDate && code <= kSelectLastFault) return AskedCriterion{code, 1};
      return std::nullopt;
  }
}

// ---- The text of a selection.

std::string CriterionElementDescription(int kind, int element) {
  // An element no longer in the data adds no text.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return {};
  char text[kCriterionDescriptionBytes] = {};
  model::DescribeElement(element, kind, text);
  return " (" + platform::Utf8From1252(text) + ")";
}

std::string CriterionName(int code) {
  if (code >= kSelectFirstMarks) {
    // A mark code is named after the code it is built on, so this calls itself once:
    // kSelectFirstMarks + 2 gives "Sel" and then the name of code 2.
    return services::LoadResString(kStrCriterionMarkPrefix) + CriterionName(code - kSelectFirstMarks);
  }
  return code >= 0 && code <= kSelectType && kCriterionNames[static_cast<std::size_t>(code)] != 0
             ? services::LoadResString(kCriterionNames[static_cast<std::size_t>(code)])
             : std::string();
}

// Undoes the packing of AskCriterionElements for element codes. The description in brackets is
// added only for a single element that is the sole criterion, which keeps longer selections short.
std::string CriterionValueText(int code, std::int32_t value, bool alone) {
  const auto v = static_cast<std::uint32_t>(value);
  if (code <= kSelectSubstitute) {
    const int kind = CriterionElementKind(code);
    const int first = static_cast<int>(v & 0xFFFF);
    if ((v >> 16) != 0) return model::ElementPairText(kind, v);
    return model::AbbreviationText(kind, first) + (alone ? CriterionElementDescription(kind, first) : std::string());
  }
  if (code >= kSelectFirstMarks) return std::to_string(value);
  switch (code) {
    case kSelectDate: return model::FormatPackedDate(v);
    // The clamp keeps the string number within the seven weekday names that start at 521.
    case kSelectWeekday: return services::LoadResString(kStrCriterionFirstWeekday + std::clamp(value, 0, 6));
    // Types are stored from 0 and shown from 1.
    case kSelectType: return std::to_string(value + 1);
    case model::kCriterionFromRecord:
    case model::kCriterionUpToRecord: return std::to_string(value);
    default: return services::LoadResString(value != 0 ? kStrCriterionYes : kStrCriterionNo);
  }
}

// ---- Stepping.

struct CriterionStep {
  std::int32_t value;
  // Set when the value passed an end of its range; StepSubstitutionCriteria takes it as a carry to
  // the criterion before.
  bool wrapped;
};

// Keeps the value between 0 and top, both included. With top 4, going forward from 2 gives 3, and
// from 4 gives 0 with wrapped set; going back from 0 gives 4, also wrapped.
CriterionStep TurnCriterionWithin(std::int32_t value, int top, bool forward) {
  if (forward) return value + 1 > top ? CriterionStep{0, true} : CriterionStep{value + 1, false};
  return value - 1 < 0 ? CriterionStep{top, true} : CriterionStep{value - 1, false};
}

// One calendar day; past 31-12-4095 the date starts again at 01-01-1601 and
// before 01-01-1601 at 31-12-4095.
CriterionStep StepCriterionDate(std::uint32_t date, bool forward) {
  // Day and month are packed from 0, in a byte each, with the year in the 12 bits above them: 15
  // March 2024 is 14, 2 and 2024, or 0x07E8020E. StepDate works with days and months from 1, hence
  // the additions here and the subtractions when packing again.
  int day = static_cast<int>(date & 0xFF) + 1;
  int month = static_cast<int>((date >> 8) & 0xFF) + 1;
  int year = static_cast<int>((date >> 16) & 0xFFF);
  bool wrapped = false;
  if (model::StepDate(day, month, year, forward ? 1 : -1) == 0) {
    wrapped = true;
    day = forward ? 1 : 31;
    month = forward ? 1 : 12;
    year = forward ? 1601 : 4095;
  }
  const std::uint32_t stepped = static_cast<std::uint32_t>(day - 1) | static_cast<std::uint32_t>(month - 1) << 8 |
                                static_cast<std::uint32_t>(year) << 16;
  return {static_cast<std::int32_t>(stepped), wrapped};
}

CriterionStep StepCriterionRecord(std::int32_t value, bool forward) {
  const int count = model::SubstitutionCount();
  // With no other record to go to, the value stays and counts as wrapped, so the step passes on to
  // the criterion before.
  if (count <= 1) return {value, true};
  // A number past the last record has no record to compare, so it cannot go through the sort
  // order.
  if (value > count) return {forward ? 1 : std::max(value - 1, 1), false};
  bool wrapped = false;
  const int next = NextInSortOrder(value, forward ? 1 : -1, wrapped);
  return {next, wrapped};
}

// Picks the range that suits the code: elements step within their kind, marks from 0 to 4, records
// in the order of the list, and the yes/no conditions between 0 and 1.
CriterionStep StepCriterionValueOf(int code, std::int32_t value, bool forward) {
  if (code <= kSelectSubstitute) {
    bool wrapped = false;
    const std::uint32_t v = model::StepElementCriterionValue(static_cast<std::uint32_t>(value), CriterionElementKind(code),
                                                             forward ? '+' : '-', wrapped);
    return {static_cast<std::int32_t>(v), wrapped};
  }
  if (code >= kSelectFirstMarks) return TurnCriterionWithin(value, kCriterionMarkCount - 1, forward);
  switch (code) {
    case kSelectDate: return StepCriterionDate(static_cast<std::uint32_t>(value), forward);
    // The max keeps the top at 0 when the timetable has no days.
    case kSelectWeekday: return TurnCriterionWithin(value, std::max(model::DayCount() - 1, 0), forward);
    case model::kCriterionFromRecord:
    case model::kCriterionUpToRecord: return StepCriterionRecord(value, forward);
    case kSelectType: return TurnCriterionWithin(value, model::kSubstitutionTypeCount, forward);
    default: return TurnCriterionWithin(value != 0 ? 1 : 0, 1, forward);
  }
}

}  // namespace

int CriterionElementKind(int code) {
  const int base = code >= kSelectFirstMarks ? code - kSelectFirstMarks : code;
  // Codes up to kSelectRoom serve as element kinds themselves; the later element codes are about
  // teachers.
  return base <= kSelectRoom ? base : model::kTeachers;
}

bool IsSelectByCommand(int id) {
  const int base = id & kSelectByCommandBits;
  const int kind = id >> kSelectByKindShift;
  if (base < kFirstSelectByCommand || base > kLastSelectByCommand) return false;
  // An item in the upper bits is accepted only with the marks command; any other command has to
  // come without one.
  return kind == 0 || (base == kFirstSelectByCommand + kSelectMarks && kind <= kSelectSubstitute);
}

void SelectByCommand(int id) {
  SelectSubstitutionsBy((id & kSelectByCommandBits) - kFirstSelectByCommand, id >> kSelectByKindShift);
}

// Gives 0 when a question was cancelled, with the selection unchanged, and 1 otherwise. The join
// is asked after the value, except where AskCriterionElements has already asked it.
int SelectSubstitutionsBy(int code, int kind) {
  std::optional<AskedCriterion> c = AskCriterionValue(code, kind);
  if (!c) return 0;
  if (!c->joinAsked) c->join = AskCriterionJoin();
  if (c->join < 0) return 0;
  AddSubstitutionCriterion(c->join, c->code, c->value);
  return 1;
}

void AddSubstitutionCriterion(int join, int code, std::int32_t value) {
  if (join < 0) return;
  model::Model().modifiedFlags |= kViewChanged;
  // The reset has to come before the slots are counted, so that the new criterion takes slot 0.
  if (join == kCriterionJoinNew) ResetSubstitutionSelection();
  std::uint8_t* state = ActiveCriteriaState();
  const int slot = model::CountCriteria(state);
  // With all slots taken the criterion is not stored and the selection stays as it is.
  if (slot < model::kCriterionSlots) {
    state[model::kCriterionCodesOffset + slot] = static_cast<std::uint8_t>(code);
    services::WriteI32(state + model::kCriterionValuesOffset + 4 * slot, value);
    // The first criterion has nothing before it to join, so it is stored with "and" whatever was
    // asked.
    state[model::kCriterionJoinersOffset + slot] = join == kCriterionJoinOr && slot > 0 ? model::kJoinOr : model::kJoinAnd;
  }
  RepaintSubstitutionList();
}

std::string DescribeSubstitutionSelection(const std::uint8_t* state) {
  const int used = model::CountCriteria(state);
  const std::uint32_t negation = model::NegationMask(state);
  const bool wholeNegated = (negation & model::kWholeNegationBit) != 0;
  std::string text;
  for (int slot = 0; slot < used; ++slot) {
    if (slot == 0) {
      text += " - ";
      if (wholeNegated) {
        std::string no = services::LoadResString(kStrCriterionNot);
        // The string ends in a blank for use before a criterion; without this step there would be
        // two blanks before the brace.
        if (!no.empty() && no.back() == ' ') no.pop_back();
        text += no + " {";
      }
    } else {
      // The joiner is stored as the very character shown, so it goes into the text directly.
      text += " " + std::string(1, static_cast<char>(model::CriterionJoiner(state, slot))) + " ";
    }
    if (model::IsCriterionNegated(state, slot)) text += services::LoadResString(kStrCriterionNot);
    const int code = model::CriterionCode(state, slot);
    text += CriterionName(code) + CriterionValueText(code, model::CriterionValue(state, slot), used == 1);
  }
  if (used > 0 && wholeNegated) text += "}";
  return text;
}

// Steps the criteria like the digits of a counter, the last one fastest. With mark 1 followed by
// the last weekday, '+' turns the weekday to 0, which wraps, and so the mark goes to 2 and the
// loop stops. Any sign but '+' steps back. The result is the number of criteria changed, 0 when
// there are none.
int StepSubstitutionCriteria(int sign) {
  std::uint8_t* state = ActiveCriteriaState();
  const bool forward = sign == '+';
  int stepped = 0;
  for (int slot = model::CountCriteria(state) - 1; slot >= 0; --slot) {
    const CriterionStep s = StepCriterionValueOf(model::CriterionCode(state, slot), model::CriterionValue(state, slot), forward);
    model::SetCriterionValue(state, slot, s.value);
    ++stepped;
    if (!s.wrapped) break;
  }
  return stepped;
}

// One pass keeps two candidates: the closest record beyond the given one in the direction, and the
// record at the opposite end of the order. If the order is 3, 1, 2, going forward from 1 gives 2,
// and from 2 nothing lies beyond, so it gives 3 with wrapped set. The tests need
// CompareSubstitutions to answer exactly -1, 0 or 1.
int NextInSortOrder(int record, int direction, bool& wrapped) {
  int nearest = 0;
  int outermost = 0;
  for (int n = 1; n <= model::SubstitutionCount(); ++n) {
    if (outermost == 0 || CompareSubstitutions(n, outermost) == -direction) outermost = n;
    if (CompareSubstitutions(n, record) != direction) continue;
    if (nearest == 0 || CompareSubstitutions(n, nearest) == -direction) nearest = n;
  }
  wrapped = nearest == 0;
  return wrapped ? outermost : nearest;
}

// Copies the active selection into its place in the header bytes of the substitutions; the list's
// own state is unchanged.
void ParkSubstitutionCriteria() {
  std::copy(SubstitutionList().active.begin(), SubstitutionList().active.end(),
            model::SubstitutionHeaderBytes() + model::kSubstitutionActiveStateOffset);
}

}  // namespace substitutions
