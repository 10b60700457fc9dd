/*
 * Paints the rows of the report list from the text stored in each row. DrawReportRow reads that
 * text back, picks the unit or the element layout from the finding code and the list kind, and the
 * two row painters place fields left to right, each field returning the x where the next one
 * starts. Figures are worked out while painting, so a changed condition shows as soon as the list
 * is redrawn. Unit rows start at the shared horizontal offset, and the same item list that is
 * painted also gives the scroll range.
 */
#include "setup/trial_report_rows.h"

#include <cstdlib>
#include <string>

#include "model/model.h"
#include "model/records/element_totals.h"
#include "model/records/teacher_conditions.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/system_colours.h"
#include "setup/drawn_grid_style.h"
#include "setup/trial_findings.h"
#include "setup/trial_report_window.h"
#include "ui/colour_schemes.h"
#include "ui/dialog_list_scroll.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

constexpr int kRingRoomsFinding = 3075;
constexpr int kShiftTotalsFinding = 4116;
constexpr int kDiCoCode = 87;
constexpr int kMlibCode = 89;
constexpr int kTlibCode = 91;
constexpr int kStrTotalHours = 591;   // "TH:"
constexpr int kItemWidth = 5;
constexpr int kSubjectColumn = 12;
// The gap mode sits in bits 2 to 4 of its byte, the bits that kGapModeBits (0x1C) masks in the
// window's code.
constexpr int kGapModeShift = 2;

std::string Utf8(const char* cp1252) { return platform::Utf8From1252(cp1252); }

// Draws text in a field of `width` characters at x; the field's right edge.
int Field(platform::Canvas& canvas, const platform::Rect& row, int x, int width, const std::string& text,
          unsigned align = platform::kTextLeft) {
  // Widths count average characters, so columns line up whatever the text: with an average of 7, a
  // field of 6 starting at 28 ends at 70.
  const int right = x + width * canvas.Metrics().averageWidth;
  platform::Rect box{x, row.top, right, row.bottom};
  canvas.DrawText(box, text, kSingleLine | align);
  return right;
}

std::string TotalsText(int kind, int element) {
  model::ElementTotals totals;
  model::CountElementTotals(kind, element, &totals, 0, nullptr);
  char text[64] = {};
  std::snprintf(text, sizeof text, "%d", totals.values[0]);
  // The shift counts begin at the fifth total and are appended to the number already in the
  // buffer.
  model::AppendShiftCountsText(text, totals.values.data() + 4);
  return text;
}

// A clear bit gives a blank, so each digit keeps its place and the result is always three
// characters long. A byte of 0x14 shifts to 5, bits 0 and 2, and gives "1 3".
// HighlightedElementRow relies on the fixed length.
std::string GapModeDigits(int teacher) {
  const int bits = (model::ElementRecordAt(model::kTeachers, teacher)[kTeacherGapModeByte] >> kGapModeShift) & 7;
  std::string out;
  for (int b = 0; b < 3; ++b) out += (bits & (1 << b)) != 0 ? static_cast<char>('1' + b) : ' ';
  return out;
}

std::string WorkByteDigits(int byte) {
  std::string out;
  for (int b = 0; b < 8; ++b) out += (byte & (1 << b)) != 0 ? static_cast<char>('1' + b) : ' ';
  return out;
}

// What an element row shows after its name, by finding code.
std::string ElementFigures(int code, int kind, int element, int second) {
  switch (code) {
    case kRingRoomsFinding:
    case kShiftTotalsFinding: return TotalsText(kind, element);
    case kLowerDayLimitCode:
    case kUpperDayLimitCode: {
      const int value = model::GetTeacherCondition(element, code == kLowerDayLimitCode ? kMnCDCode : kMxCDCode);
      // The low seven bits are the limit and bit 7 adds the "s": 0x85 shows as "5s".
      return TotalsText(kind, element) + "  " + std::to_string(value & 0x7F) + ((value & 0x80) != 0 ? "s" : "");
    }
    case kTeacherFiguresFinding: {
      std::uint8_t* record = model::ElementRecordAt(model::kTeachers, element);
      std::string text = TotalsText(kind, element);
      // The -1 makes the call read the condition; StepTeacherDayLimit passes a value there to
      // store one.
      for (int c : {kDiCoCode, kMlibCode, kTlibCode}) text += " " + std::to_string(model::ConditionValueByLetter(record, c, -1));
      const std::vector<int>& figures = TrialReport().teacherFigures;
      // The vector holds three figures per teacher in a row, so teacher 4 has indexes 12 to 14.
      // The size test lets it be shorter than the teacher list.
      for (std::size_t i = 3 * static_cast<std::size_t>(element); i < 3 * static_cast<std::size_t>(element) + 3; ++i) {
        if (i < figures.size()) text += " " + std::to_string(figures[i]);
      }
      return text;
    }
    case kGapModeFinding: return GapModeDigits(element);
    case kWorkByteFinding: return WorkByteDigits(second);
    default:
      return services::LoadResString(kind == model::kSubjects ? kStrTotalHours : kStrTotalUnits) +
             TotalsText(kind, element);
  }
}

bool HighlightedElementRow(int code, int kind, int element) {
  if (code == kRingRoomsFinding) return kind == model::kRooms && model::CountEquivalentRoomRing(element) < 2;
  // Three blanks mean no gap mode bit is set; these are the teachers that FillListFinding counts
  // for the window's first line.
  if (code == kGapModeFinding) return GapModeDigits(element) == "   ";
  return false;
}

void DrawElementRow(const platform::DrawItemInfo& item, int code, int kind, const std::string& rowText) {
  platform::Canvas& canvas = *item.canvas;
  const int element = RowNumber(rowText);
  const bool selected = (item.state & platform::itemstate::kSelected) != 0;
  const int position = model::OrderPositionOf(kind, element);
  if (selected || HighlightedElementRow(code, kind, element)) {
    // Selected and highlighted rows share colour set 1. Other rows take the element's scheme
    // colours, and a negative result falls back to set 0. The fill below uses the background
    // colour chosen here, so it has to come after.
    services::SetSystemColours(canvas, 1);
  } else if (ui::SetElementColours(canvas, kind, position, ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, 0);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  char code12[16] = {};
  model::FormatCodeSpaceLevel(kind, element, code12);
  char name[48] = {};
  model::FormatNameLevel(kind, element, name);
  int x = item.rect.left;
  // The number shown is the place in display order, counted from 1, not the element number held in
  // the row text.
  x = Field(canvas, item.rect, x, 4, std::to_string(position + 1), platform::kTextCentre);
  // The two halves of the code are five characters each, at 0 and 6. They are cut while still one
  // byte per character, so the conversion to UTF-8 never meets half a character.
  x = Field(canvas, item.rect, x, 6, Utf8(std::string(code12, 5).c_str()));
  x = Field(canvas, item.rect, x, 6, Utf8(std::string(code12 + 6, 5).c_str()));
  x = Field(canvas, item.rect, x, 35, Utf8(std::string(name, 35).c_str()));
  Field(canvas, item.rect, x, 40, platform::Utf8From1252(ElementFigures(code, kind, element, RowSecondNumber(rowText))));
}

// Day and period are stored from 0 and shown from 1: day 2, period 0 gives "3 1". "0 0" therefore
// can't be confused with a real placement.
std::string PlacementText(int unit) {
  const int header = model::GetUnitPlacementWord(unit);
  if (!model::IsPlacedHeader(header)) return "0 0";
  const int placement = model::PlacementOfHeader(header);
  return std::to_string(model::DayOfPlacement(placement) + 1) + " " + std::to_string(model::PeriodOfPlacement(placement) + 1);
}

void DrawUnitRow(const platform::DrawItemInfo& item, int code, const std::string& rowText) {
  platform::Canvas& canvas = *item.canvas;
  const bool subjectRows = code == kSubjectUnitFinding || code == kSubjectNoUnitFinding;
  // Subject rows carry the unit as their second number; plain unit rows are nothing but the unit
  // number.
  const int unit = subjectRows ? RowSecondNumber(rowText) : std::atoi(rowText.c_str());
  services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  int x = item.rect.left;
  if (subjectRows) {
    const int subject = RowNumber(rowText);
    char code12[16] = {};
    model::FormatCodeSpaceLevel(model::kSubjects, subject, code12);
    x = Field(canvas, item.rect, x, kSubjectColumn, Utf8(std::string(code12, 11).c_str()));
    canvas.MoveTo({x - 2, item.rect.top});
    canvas.LineTo({x - 2, item.rect.bottom});
  }
  // The offset counts items, not pixels. The unit number is drawn only at offset 0, while the
  // subject column above stays put.
  const int first = ui::DialogListOffset().offset;
  if (first == 0) x = Field(canvas, item.rect, x, kItemWidth, std::to_string(unit));
  const std::vector<UnitItem> items = UnitItems(unit);
  const int itemWidth = kItemWidth * canvas.Metrics().averageWidth;
  for (std::size_t i = static_cast<std::size_t>(first); i < items.size(); ++i) {
    // An item that would not fit whole is replaced by the end mark: with items 35 wide and a right
    // edge of 300, x = 270 stops the row.
    if (x + itemWidth > item.rect.right) {
      Field(canvas, item.rect, x, 1, kRowEnd);
      break;
    }
    if (items[i].kind < 0) {
      if (model::IsUnitInvalid(unit)) services::SetSystemColours(canvas, 1);
      x = Field(canvas, item.rect, x, kItemWidth, PlacementText(unit));
      services::SetSystemColours(canvas, 0);
    } else {
      x = Field(canvas, item.rect, x, kItemWidth, ElementCodeText(items[i].kind, items[i].element));
    }
  }
}

}  // namespace

// Repeated elements are kept. Two entries with one and two groups give 1 + 4 + 5 = 10 items.
std::vector<UnitItem> UnitItems(int unit) {
  std::vector<UnitItem> items{{-1, unit}};
  model::ForEachUnitEntry(unit, [&items](model::ConstWords entry, const model::UnpackedUnitEntry& e) {
    items.push_back({model::kSubjects, e.subject});
    items.push_back({model::kTeachers, e.teacher});
    items.push_back({model::kRooms, e.room});
    model::ForEachGroupOfEntry(entry, [&items](model::ConstWords, int g) { items.push_back({model::kGroups, g}); });
  });
  return items;
}

std::string ElementCodeText(int kind, int element) {
  char code[16] = {};
  model::FormatCodeLevel(kind, element, code);
  return Utf8(std::string(code, kItemWidth).c_str());
}

int UnitItemCount(int unit) {
  // A row without a valid unit, such as the -1 of a missing second number, counts as empty.
  if (unit < 1 || unit > model::UnitCount()) return 0;
  return static_cast<int>(UnitItems(unit).size());
}

void DrawReportRow(const platform::DrawItemInfo& item, int code) {
  if (item.item < 0 || item.canvas == nullptr) return;
  const std::string rowText = platform::ListItemText(item.control, item.item);
  const int kind = TrialReport().listKind;
  const bool unitRows = code == kSubjectUnitFinding || code == kSubjectNoUnitFinding || kind == kListUnits;
  if (unitRows) {
    DrawUnitRow(item, code, rowText);
  } else {
    // Some findings list teachers although the list kind names no element kind, so the kind has to
    // be supplied here.
    const bool teacherList = code >= kFirstListFinding && !(kind >= model::kSubjects && kind <= model::kTeachers);
    DrawElementRow(item, code, teacherList ? model::kTeachers : kind, rowText);
  }
}

std::string ElementDescriptionText(int kind, int element) {
  char text[400] = {};
  model::DescribeElement(element, kind, text);
  return platform::Utf8From1252(text);
}

}  // namespace setup
