// The row of one record in the substitutions list: the weekday letter in
// the margin, then its cells as the cell walk cuts them, coloured by the
// cursor, the highlight rules that point at questionable substitutes and
// the elements the criteria name; and, for the cursor row, the panes that
// describe the cursor cell.
#include <algorithm>
#include <array>
#include <string>

#include "model/model.h"
#include "model/records/day_tables.h"
#include "model/records/element_texts.h"
#include "model/records/name_list.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/program_preferences.h"
#include "substitutions/candidate_score.h"
#include "substitutions/excursion_cover.h"
#include "substitutions/substitution_cells.h"
#include "substitutions/substitution_list.h"
#include "substitutions/substitution_order.h"
#include "substitutions/substitutions_window.h"
#include "ui/colour_schemes.h"

namespace substitutions {
namespace {

using platform::Canvas;
using platform::ColourRef;
using platform::Rect;

// Vertical centring works only together with single-line output, and the no-prefix flag draws an
// ampersand in a text as itself instead of underlining the next letter.
constexpr unsigned kCellText = platform::kTextSingleLine | platform::kTextNoPrefix | platform::kTextVCentre;
constexpr char kWeekdayLetters[] = "LMXJVSD";
constexpr int kWeekdays = 7;
constexpr char kMoreCells[] = "\xC2\xBB";  // "»"
constexpr int kStrExcursionWord = 4245;         // "Excursión"
constexpr int kStrExcursionNo = 16951;               // "No"
constexpr int kStrCellWithoutClass = 4606;           // "Sin clase"
constexpr int kStrExcursionGroup = 4254;    // "Grupo de excursión"
// Used for two different widths: the bytes read from a stored abbreviation and the characters kept
// of a resource text.
constexpr std::size_t kCellCharacters = 5;
constexpr int kTypeNameGroup = 4;
constexpr int kViewList = 7;
// Masks the low six bits, both of a teacher's level and of the highlight preference, where they
// hold the limit value.
constexpr int kTeacherLevelBits = 0x3F;
constexpr int kCriteriaColourBit = 0x80;
// Criterion codes from here on repeat the codes below it, but their value is a set number instead
// of an element: 36 is code 4 (the absent teacher) asked by set.
constexpr int kFirstSetCode = 32;
constexpr int kAbsentTeacherCode = 4;
constexpr int kSubstituteCode = 5;
constexpr ColourRef kBlackText = 0x000000;
// The highlight backgrounds of the four colour sets (bits 2-3 of a kind's
// colour byte): yellow, light green, light blue and pink.
constexpr std::array<ColourRef, 4> kHighlightBackgrounds = {0x0080FFFF, 0x00A0FFA0, 0x00FFD0A0, 0x00D0A0FF};

struct CellColours {
  ColourRef text;
  ColourRef back;
};

CellColours NormalColours() {
  return {platform::SystemColour(platform::SysColour::WindowText), platform::SystemColour(platform::SysColour::Window)};
}
CellColours CursorColours() {
  return {platform::SystemColour(platform::SysColour::HighlightText), platform::SystemColour(platform::SysColour::Highlight)};
}

// One preference byte per element kind: bits 2-3 pick the highlight background and bit 0x80 turns
// on the colouring of elements named by the criteria. The kind is added to the preference's
// offset, so it must not be -1. For example 0x84 turns the criteria colouring on and picks
// background 1, light green.
int ColourByte(int kind) { return services::pref::Byte(services::pref::kSubstitutionColours + kind); }
CellColours HighlightColours(int kind) {
  return {kBlackText, kHighlightBackgrounds[static_cast<std::size_t>((ColourByte(kind) >> 2) & 3)]};
}

}  // namespace

// Groups the cell kinds by the table their element lives in; both teacher cells give the same
// kind. -1 marks cells that hold no element, such as the date, the type or the end of the row, and
// callers test for it before using the kind as an index.
int SubstitutionCellElementKind(const SubstitutionCell& cell) {
  switch (cell.kind) {
    case kCellSubject: return model::kSubjects;
    case kCellGroup:
    case kCellExcursionGroup: return model::kGroups;
    case kCellRoom: return model::kRooms;
    case kCellSubstitute:
    case kCellAbsent: return model::kTeachers;
    default: return -1;
  }
}

namespace {

// Must cover the same cell kinds as SubstitutionCellElementKind, because the two results are used
// as a pair to address one record.
int CellElement(const SubstitutionCell& cell) {
  switch (cell.kind) {
    case kCellSubject: return cell.subject;
    case kCellGroup:
    case kCellExcursionGroup: return cell.group;
    case kCellRoom: return cell.room;
    case kCellSubstitute: return cell.teacher;
    case kCellAbsent: return cell.absent;
    default: return -1;
  }
}

// The kind is tested first so that -1 does not reach the count lookup. Passing this test is what
// makes a later ElementRecordAt on the pair valid.
bool ElementExists(int kind, int element) {
  return kind >= 0 && element >= 0 && element < model::ElementCountOfKind(kind) && element != kNoElement;
}

// A substitute of 0 (none) shows nothing; every other element its own.
bool CellShowsElement(const SubstitutionCell& cell) {
  const int element = CellElement(cell);
  if (cell.kind == kCellSubstitute && element == 0) return false;
  return ElementExists(SubstitutionCellElementKind(cell), element);
}

// Takes a fixed five bytes without looking for a terminator, so any padding stays in the text. The
// element must already have passed ElementExists.
std::string CellAbbreviation(int kind, int element) {
  const std::uint8_t* a = model::Abbreviation(model::ElementRecordAt(kind, element));
  return platform::Utf8From1252(std::string(reinterpret_cast<const char*>(a), kCellCharacters));
}

// The first characters of a UTF-8 text.
std::string FirstCharacters(const std::string& utf8, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t seen = 0; end < utf8.size(); ++end) {
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls before
    // a whole character. With a count of 2, "Añb" stops at byte 3 and gives "Añ"; a text with
    // fewer characters is returned entire.
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && seen++ == count) break;
  }
  return utf8.substr(0, end);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string SubstitutionCellText(const SubstitutionCell& cell) {
  switch (cell.kind) {
    case kCellDate: {
      // The date packs a zero-based day in the low byte, a zero-based month in the next and the
      // year in twelve bits from bit 16. 0x07D0020E is year 2000, month 2, day 14 and prints
      // "15-03"; a year up to 1600 counts as no date and prints "00-00".
      const bool dated = ((cell.date >> 16) & 0xFFF) > 1600;
      return TwoDigits(dated ? static_cast<int>(cell.date & 0xFF) + 1 : 0) + "-" +
             TwoDigits(dated ? static_cast<int>((cell.date >> 8) & 0xFF) + 1 : 0);
    }
    case kCellType:
      // Types past the numbered ones are excursions and show the start of the word; the others
      // show their number counted from 1.
      if (cell.type >= model::kSubstitutionTypeCount) return FirstCharacters(services::LoadResString(kStrExcursionWord), kCellCharacters);
      return std::to_string(cell.type + 1);
    case kCellExcursionPeriod: return services::LoadResString(cell.periodWord != 0 ? kStrExcursionWord : kStrExcursionNo);
    // Also serves the end-of-row cell, whose kind of -1 fails the existence test and gives an
    // empty text.
    default: return CellShowsElement(cell) ? CellAbbreviation(SubstitutionCellElementKind(cell), CellElement(cell)) : "";
  }
}

namespace {

// The highlight rules of an absence's subject and substitute cells.
bool SubjectNeedsSubstitute(const SubstitutionCell& cell) {
  if (cell.entry == nullptr) return false;
  return !IsComplementarySubject(cell.subject) && model::SubstituteSubjectOrder(cell.subject) < 0 &&
         ExcursionOrder(cell.entry, cell.date, cell.period) < 0;
}

bool SubstituteQuestionable(const SubstitutionCell& cell) {
  // Both teachers must exist, which Highlighted checks before calling, since their records are
  // read here without a range test. The tests run in order and the first that applies decides.
  const int flags = SubstitutionViewFlags();
  const int substitute = cell.teacher;
  const int absent = cell.absent;
  if ((flags & kHighlightOtherLevel) != 0 &&
      (model::GetTeacherLevel(substitute) & kTeacherLevelBits) != (model::GetTeacherLevel(absent) & kTeacherLevelBits)) {
    return true;
  }
  if ((flags & kHighlightOtherType) != 0) {
    // The substitute's type is compared with the group's when the option asks for it and the cell
    // has a group, otherwise with the absent teacher's. One shared bit is enough to match: 0011
    // against 0110 passes, 0011 against 0100 is highlighted.
    const bool ofGroup = (SubstitutionOptionByte() & kOptionTypeOfGroup) != 0 && ElementExists(model::kGroups, cell.group);
    const int theirs = ofGroup ? model::TypeBits(model::ElementRecordAt(model::kGroups, cell.group))
                               : model::TypeBits(model::ElementRecordAt(model::kTeachers, absent));
    if ((model::TypeBits(model::ElementRecordAt(model::kTeachers, substitute)) & theirs) == 0) return true;
  }
  const int highlight = services::pref::Byte(services::pref::kSubstitutionHighlight);
  // The top two bits choose the comparison and the low six the limit. 0x45 is mode 1 with limit 5,
  // marking values 0 to 5; 0xC5 is mode 3, marking 5 and above; mode 0 switches the rule off.
  const int mode = highlight >> 6;
  if (mode == 0 || !WeekdayInTimetable(model::WeekdayOfDate(cell.date)) || !PeriodInDay(cell.period)) return false;
  const int value = SubstituteValueAt(substitute, cell.date, cell.period);
  const int limit = highlight & kTeacherLevelBits;
  // A negative value must leave here, or mode 1 would mark it as being under the limit.
  if (value < 0) return false;
  return (mode == 1 && value <= limit) || (mode == 2 && value == limit) || (mode == 3 && value >= limit);
}

bool Highlighted(model::ConstWords r, const SubstitutionCell& cell) {
  if (!model::IsAbsenceRecord(r)) return false;
  if (cell.kind == kCellSubject) return (SubstitutionViewFlags() & kHighlightNeedingSubject) != 0 && SubjectNeedsSubstitute(cell);
  // With no substitute, or with the absent teacher standing as their own substitute, there is
  // nobody to compare.
  if (cell.kind != kCellSubstitute || cell.teacher == 0 || cell.teacher == cell.absent) return false;
  return ElementExists(model::kTeachers, cell.teacher) && ElementExists(model::kTeachers, cell.absent) &&
         SubstituteQuestionable(cell);
}

// Whether one of the current criteria names the element of the kind.
bool NamedByCriteria(int kind, int element) {
  const std::uint8_t* state = SubstitutionList().active.data();
  for (int i = 0; i < model::kCriterionSlots; ++i) {
    const int code = state[model::kCriterionCodesOffset + i];
    // The criteria fill the slots from the front, so the first empty one ends them.
    if (code == model::kNoCriterion) break;
    const int base = code >= kFirstSetCode ? code - kFirstSetCode : code;
    // Both teacher codes become the same kind, so a criterion on an absent teacher also colours
    // that teacher in substitute cells.
    const int criterionKind = base == kAbsentTeacherCode || base == kSubstituteCode ? model::kTeachers : base;
    if (criterionKind != kind || base > kSubstituteCode) continue;
    const std::uint32_t value = services::ReadU32(state + model::kCriterionValuesOffset + 4 * i);
    if (code >= kFirstSetCode) {
      if (model::TestElementMarkBit(static_cast<int>(value & 0xFFFF), element, kind) != 0) return true;
    } else if (static_cast<int>(value & 0xFFFF) == element || (value > 0xFFFF && static_cast<int>(value >> 16) - 1 == element)) {
      return true;
    }
  }
  return false;
}

// Colours are settled by priority: highlight rule, then criteria, then the element's own colour
// scheme, then the window's colours. The scheme lookup takes the element's position in the order,
// not its number, and a negative answer means it has no colour.
CellColours ElementColours(Canvas& canvas, model::ConstWords r, const SubstitutionCell& cell) {
  const int kind = SubstitutionCellElementKind(cell);
  if (Highlighted(r, cell)) return HighlightColours(kind);
  if (!CellShowsElement(cell)) return NormalColours();
  const int element = CellElement(cell);
  if ((ColourByte(kind) & kCriteriaColourBit) != 0 && NamedByCriteria(kind, element)) return HighlightColours(kind);
  const int back = ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, element), kViewList);
  if (back >= 0) return {kBlackText, static_cast<ColourRef>(back)};
  return NormalColours();
}

// The background is filled first and the text drawn transparently over it, so the whole rectangle
// takes the cell's colour and old contents disappear.
void PaintCell(Canvas& canvas, Rect rect, const std::string& text, CellColours colours, unsigned align) {
  canvas.FillRect(rect, platform::SolidBrush(colours.back));
  canvas.SetTextColour(colours.text);
  canvas.SetBackMode(platform::BackMode::Transparent);
  canvas.DrawText(rect, text, kCellText | align);
}

// Same-kind cells of the cursor row at a period totally incompatible with
// the cursor's own take the cursor's colours too.
bool SharesCursorPeriod(const SubstitutionCell& cell, const SubstitutionCell& cursor) {
  if (cell.kind != cursor.kind || (cell.kind != kCellSubject && cell.kind != kCellSubstitute)) return false;
  // Both periods are checked before the set lookup, so cells without a valid period do not match.
  return PeriodInDay(cell.period) && PeriodInDay(cursor.period) && model::IsInNonSimultaneousSet(cell.period, cursor.period) != 0;
}

std::string WeekdayLetter(int weekday) { return weekday < kWeekdays ? std::string(1, kWeekdayLetters[weekday]) : "?"; }

}  // namespace

// Paints the margin and then the cells from the first scrolled column, stopping at the row's end
// or at the right edge. A record that cannot be found leaves the row untouched.
void DrawSubstitutionRow(Canvas& canvas, int record, int row, bool isCursorRow) {
  const SubstitutionsWindowState& w = SubstitutionsWindow();
  const ui::ListViewState& v = w.view;
  const model::ConstWords r = model::GetSubstitutionRecord(record);
  if (r == nullptr) return;
  const int top = row * v.rowHeight;
  PaintCell(canvas, {0, top, v.leftMargin, top + v.rowHeight}, WeekdayLetter(model::RecordWeekday(r)), NormalColours(),
            platform::kTextCentre);
  // In other rows the column is -1, which no drawn column equals, so none of the cursor branches
  // apply.
  const int cursorColumn = isCursorRow ? v.firstColumn + v.cursorColumn : -1;
  const SubstitutionCell cursor = isCursorRow ? SubstitutionCellAt(record, cursorColumn) : SubstitutionCell{};
  // The loop goes one column past the visible ones to learn whether the row continues. With first
  // column 2 and 6 visible, columns 2 to 7 are cells and 8 is tested for the mark.
  for (int c = v.firstColumn; c <= v.firstColumn + v.visibleColumns; ++c) {
    const SubstitutionCell cell = SubstitutionCellAt(record, c);
    const int left = v.leftMargin + (c - v.firstColumn) * v.columnWidth;
    // One character's width is left free at the right as a gap. With margin 20, column width 50
    // and character width 8, the third cell spans 120 to 162.
    const Rect rect{left, top, left + v.columnWidth - v.charWidth, top + v.rowHeight};
    if (cell.kind == kCellNone) {
      // The cursor may stand beyond the row's last cell; an empty cell in its colours keeps it
      // visible there.
      if (cursorColumn >= c) {
        const int cursorLeft = v.leftMargin + v.cursorColumn * v.columnWidth;
        PaintCell(canvas, {cursorLeft, top, cursorLeft + v.columnWidth - v.charWidth, top + v.rowHeight}, "",
                  CursorColours(), platform::kTextLeft);
      }
      return;
    }
    if (c == v.firstColumn + v.visibleColumns) {
      PaintCell(canvas, {left, top, left + 2 * v.charWidth, top + v.rowHeight}, kMoreCells, NormalColours(), platform::kTextLeft);
      return;
    }
    const bool centred = cell.kind == kCellType || cell.kind == kCellDate;
    CellColours colours = SubstitutionCellElementKind(cell) >= 0 ? ElementColours(canvas, r, cell) : NormalColours();
    // Applied last so that the cursor's colours win over any highlight or scheme colour.
    if (c == cursorColumn || (isCursorRow && SharesCursorPeriod(cell, cursor))) colours = CursorColours();
    PaintCell(canvas, rect, SubstitutionCellText(cell), colours, centred ? platform::kTextCentre : platform::kTextLeft);
  }
}

// Writes all three panes on every call, with empty text where nothing applies, so nothing from the
// previous cell remains. Date and excursion period cells have no description.
void ShowCursorCellPanes() {
  const SubstitutionCell cell = CursorCell();
  std::string description;
  const int kind = SubstitutionCellElementKind(cell);
  if (kind >= 0 && CellShowsElement(cell)) {
    char text[256] = {};
    model::DescribeElement(CellElement(cell), kind, text);
    description = platform::Utf8From1252(text);
  } else if (kind >= 0) {
    description = services::LoadResString(kStrCellWithoutClass);
  } else if (cell.kind == kCellType && cell.type < model::kSubstitutionTypeCount) {
    char name[64] = {};
    // The copy is limited to 40 characters and the length clamped to the same figure, keeping the
    // string inside the buffer.
    const int length = model::CopyCountedString(model::LabelAt(kTypeNameGroup, cell.type), name, 40);
    description = platform::Utf8From1252(std::string(name, static_cast<std::size_t>(std::min(length, 40))));
  } else if (cell.kind == kCellType) {
    description = services::LoadResString(kStrExcursionGroup);
  }
  SetPaneText(5, description);
  // The period stays blank only when there is neither a cell nor a cursor; a cursor past the row's
  // end still shows its period.
  SetPaneText(3, cell.kind == kCellNone && !HasSubstitutionCursor() ? "" : FormatPeriodText(cell.period));
  const bool fixed = cell.kind == kCellSubstitute && model::IsFixedSubstitute(cell.periodWord);
  SetPaneText(6, fixed ? "p" : "");
}

}  // namespace substitutions
