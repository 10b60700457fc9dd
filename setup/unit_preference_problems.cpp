/*
 * Lists the problems that the element data check finds for one kind of element, and paints and
 * describes them. A row keeps its data as fixed-width text, written by ProblemRowText and read
 * back by ParseProblemRow, so these two have to change together. Painting and describing a row run
 * the check again for that row's code alone, because the text does not hold the check's other
 * numbers.
 */
#include "setup/unit_preference_problems.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "generator/element_data_check.h"
#include "model/model.h"
#include "platform/canvas.h"
#include "platform/controls.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "services/system_colours.h"
#include "setup/drawn_grid_style.h"
#include "setup/trial_findings.h"
#include "setup/trial_report_rows.h"
#include "ui/colour_schemes.h"
#include "ui/owner_draw.h"

namespace setup {
namespace {

constexpr int kFirstPositionCode = 15;
constexpr int kLastPositionCode = 19;
constexpr int kDayMinimumCode = 23;
constexpr int kSessionsCode = 25;
constexpr int kMultipleGroupCode = 26;
constexpr int kDisjointCode = 28;
constexpr int kMaxCellsByte = 151;
constexpr int kNumberWidth = 4;
constexpr int kCodeColumn = 5;
constexpr int kValueColumn = 8;
// Held in tenths to keep the half width in whole numbers: an average width of 7 gives 7 * 55 / 10
// = 38 pixels.
constexpr int kLevelOffsetTenths = 55;  // 11/2 average widths

// Where the number of a row starts: after its first (UTF-8) character.
std::size_t NumberStart(const std::string& text) {
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so after a two-byte first letter the
  // number starts at 2 instead of 1.
  std::size_t at = 1;
  while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  return at;
}

std::string ElementLevelText(int kind, int element) {
  char code[16] = {};
  model::FormatCodeLevel(kind, element, code);
  // Going through c_str() ends the text at the first zero byte when the level is shorter than its
  // five places.
  return platform::Utf8From1252(std::string(code + kCodeColumn, kCodeColumn).c_str());
}

// A filter starting with a code asks for that code alone; FillProblemList starts its filter with 0
// instead.
generator::ElementDataCheck Recheck(int kind, const ProblemRow& row, int options) {
  const std::uint8_t only[2] = {static_cast<std::uint8_t>(row.code), 0};
  return generator::CheckElementData(kind, row.element, options, only);
}

// Inserts `text` right after the number that follows the second "(".
std::string AfterSecondNumber(std::string line, const std::string& text) {
  // Used to add detail inside the second parenthesis: "a (3) b (12)" with ":4+5" becomes "a (3) b
  // (12:4+5)". A line with fewer than two "(" comes back unchanged.
  std::size_t open = line.find('(');
  if (open != std::string::npos) open = line.find('(', open + 1);
  if (open == std::string::npos) return line;
  std::size_t end = open + 1;
  while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
  return line.insert(end, text);
}

std::string GroupMaxCells(int group) {
  return std::to_string(model::GroupRecord(group)[kMaxCellsByte]);
}

}  // namespace

// Element 12 with code 23 and value 5 gives the letter followed by "12  23 5". Padding with resize
// would also cut, so element numbers must fit in four digits and codes in two.
std::string ProblemRowText(int kind, const ProblemRow& row) {
  std::string number = std::to_string(row.element);
  number.resize(kNumberWidth, ' ');
  std::string code = std::to_string(row.code);
  code.resize(2, ' ');
  std::string text = ElementCodeText(kind, row.element).substr(0, 1) + number + code;
  if (row.code == kDayMinimumCode) text += " " + std::to_string(row.value);
  return text;
}

// A text too short to hold the number gives the default row, whose element of -1 callers test for.
// Positions count from the end of the first character, not from a fixed byte.
ProblemRow ParseProblemRow(const std::string& text) {
  ProblemRow row;
  const std::size_t at = NumberStart(text);
  if (at + kNumberWidth > text.size()) return row;
  row.element = std::atoi(text.substr(at, kNumberWidth).c_str());
  row.code = std::atoi(text.substr(at + kNumberWidth, 2).c_str());
  if (row.code == kDayMinimumCode && text.size() > at + kValueColumn - 1) {
    row.value = std::atoi(text.c_str() + at + kValueColumn - 1);
  }
  return row;
}

// The check reports one problem per call, so it is repeated for each element, with the codes
// already found gathered behind the leading 0, until it reports none.
int FillProblemList(platform::WindowHandle list, int kind, int options) {
  int rows = 0;
  for (int p = 0; p < model::ElementCountOfKind(kind); ++p) {
    const int e = model::ElementAtOrderPosition(kind, p);
    std::vector<std::uint8_t> filter{0};
    // Keeps the filter, with its closing 0, within generator::kMaxCodeFilter entries and also
    // bounds the repetition.
    while (static_cast<int>(filter.size()) < generator::kMaxCodeFilter - 1) {
      std::vector<std::uint8_t> ended = filter;
      ended.push_back(0);
      const generator::ElementDataCheck check = generator::CheckElementData(kind, e, options, ended.data());
      if (check.code == 0) break;
      filter.push_back(static_cast<std::uint8_t>(check.code));
      platform::ListAddItem(list, ProblemRowText(kind, {e, check.code, check.values}));
      ++rows;
    }
  }
  return rows;
}

void DrawProblemRow(const platform::DrawItemInfo& item, int kind, int options) {
  if (item.item < 0 || item.canvas == nullptr) return;
  platform::Canvas& canvas = *item.canvas;
  const ProblemRow row = ParseProblemRow(platform::ListItemText(item.control, item.item));
  if (row.element < 0) return;
  // A selected row skips SetElementColours, so the selection colours are not replaced by the
  // element's.
  if ((item.state & platform::itemstate::kSelected) != 0 ||
      ui::SetElementColours(canvas, kind, model::OrderPositionOf(kind, row.element), ui::kViewDialogs) < 0) {
    services::SetSystemColours(canvas, (item.state & platform::itemstate::kSelected) != 0 ? 1 : 0);
  }
  canvas.FillRect(item.rect, platform::SolidBrush(canvas.BackColour()));
  const int width = canvas.Metrics().averageWidth;
  int x = item.rect.left;
  auto field = [&](int chars, const std::string& text, unsigned align) {
    platform::Rect box{x, item.rect.top, x + chars * width, item.rect.bottom};
    canvas.DrawText(box, text, kSingleLine | align);
  };
  field(kCodeColumn, ElementCodeText(kind, row.element), platform::kTextLeft);
  x += width * kLevelOffsetTenths / 10;
  field(kCodeColumn, ElementLevelText(kind, row.element), platform::kTextLeft);
  x += width * kLevelOffsetTenths / 10;
  const generator::ElementDataCheck check = Recheck(kind, row, options);
  // Two numbers travel in counts: 0x0005000C is painted as "12" and "-5".
  field(kNumberWidth, std::to_string(check.counts & 0xFFFF), platform::kTextCentre);
  x += width * kNumberWidth;
  field(kNumberWidth + 2, "-" + std::to_string((check.counts >> 16) & 0xFFFF), platform::kTextLeft);
}

std::string ProblemDescription(int kind, const ProblemRow& row, int options) {
  const generator::ElementDataCheck check = Recheck(kind, row, options);
  // For the daily minimum the value stored in the row is used, not that of the new check.
  int values = row.code == kDayMinimumCode ? row.value : check.values;
  std::string line = ElementCodeText(kind, row.element) + ":";
  int partner = -1;
  if (row.code == kDisjointCode) {
    // The partner travels in bits 8-15 beside the blank cells.
    partner = (values >> 8) & 0xFF;
    // Clears the partner's byte so that it is not printed as part of a number: 0x00040703 gives
    // partner 7 and leaves 0x00040003.
    values = (values & 0xFF) | (values & ~0xFFFF);
    line += "-" + ElementCodeText(model::kGroups, partner) + ":";
  }
  std::string text = services::LoadResString(kStrFindingBase + row.code);
  if (row.code >= kFirstPositionCode && row.code <= kLastPositionCode) {
    text = services::LoadResString(kStrPositionPrefix) + " " + text;
  }
  // The numbers have to be in place before AfterSecondNumber looks for the digits to insert after.
  text = WithParenthesisNumbers(text, row.code == kMultipleGroupCode ? values & 0xFFFF : values);
  if (partner >= 0 && model::IsMultipleGroup(row.element) != 0 && model::IsMultipleGroup(partner) != 0) {
    text = AfterSecondNumber(text, ":" + GroupMaxCells(row.element) + "+" + GroupMaxCells(partner));
  }
  if (row.code == kSessionsCode) text += check.sessions;
  if (row.code == kMultipleGroupCode) {
    // The upper half holds a group in bits 16-23 and its number in bits 24-31: 0x02050003 prints 3
    // in the text, then group 5 with "(2)".
    const int group = (values >> 16) & 0xFF;
    char code[16] = {};
    model::FormatCodeSpaceLevel(model::kGroups, group, code);
    text += platform::Utf8From1252(code) + "(" + std::to_string((values >> 24) & 0xFF) + ")";
  }
  return line + text;
}

// The whole kind is cleared first, so marks from an earlier use do not survive; an element with
// several rows is simply marked again.
void MarkListedElements(platform::WindowHandle list, int kind) {
  for (int e = 0; e < model::ElementCountOfKind(kind); ++e) model::SetElementMarkBit(0, e, kind, 0);
  for (int r = 0; r < platform::ListCount(list); ++r) {
    model::SetElementMarkBit(0, ParseProblemRow(platform::ListItemText(list, r)).element, kind, 1);
  }
}

}  // namespace setup
