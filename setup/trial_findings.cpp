/*
 * Turns the numeric findings of a trial run into the two text lines of the report window and picks
 * the dialog template that shows them. Three composers, for general findings, diversification
 * conflicts and shortages of common cells, clear both lines, fill them in the shared TrialReport
 * state and return a template name. The matching Report functions pass that name to the window and
 * return its answer. The finding code, the list kind and the group list are read from the same
 * state, so they must be set before a composer is called.
 */
#include "setup/trial_findings.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "model/model.h"
#include "platform/text1252.h"
#include "services/message_boxes.h"
#include "setup/condition_values.h"
#include "setup/trial_report_window.h"

namespace setup {
namespace {

constexpr int kStrFirstElementOfKind = 2290;  // + kind: "El grupo: ", "El aula: ", "El profesor: "
constexpr int kStrGroupsPrefix = 2294;              // "Los grupos: "
constexpr int kStrUnitNumber = 666;
constexpr int kStrNoCommonCells = 2281;
constexpr int kStrCommonCells = 2282;
constexpr int kStrConditionValue = 442;
constexpr int kStrImpossibleUnits = 15360;
constexpr int kStrLeaveSelected = 16031;
constexpr int kStrTryInEditor = 16030;
constexpr int kStrMnCD = 4865;
constexpr int kStrMxCD = 4866;
constexpr int kFindingUnfinishedGroups = 13;
constexpr int kFirstPositionFinding = 15;
constexpr int kLastPositionFinding = 19;
constexpr int kLowerDayLimitFinding = 4096;
constexpr int kUpperDayLimitFinding = 4097;
constexpr int kWordBandBase = 117;
constexpr int kLineLimit = 200;
constexpr int kBaseGroupLineLimit = 240;
constexpr int kThreeListLineLimit = 300;
constexpr int kMaxListedGroups = 10;
constexpr int kFieldWidth = 11;
constexpr int kAbbreviationWidth = 5;
constexpr std::string_view kMoreGroups = "...";

// Windows-1252 uses one byte per character, so the size checks against the line limits count
// characters, and the digit substitution can work char by char.
std::string Text(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// The element's 5-character abbreviation, a blank and its level text.
std::string ElementField(int kind, int element, int width = kFieldWidth) {
  // An element out of range gives blanks of the same width, so the text around it keeps its
  // layout.
  if (element < 0 || element >= model::ElementCountOfKind(kind)) return std::string(static_cast<std::size_t>(width), ' ');
  char text[16] = {};
  model::FormatCodeSpaceLevel(kind, element, text);
  // Takes exactly `width` characters, which therefore must not exceed the 16 of the buffer: 5
  // gives the abbreviation alone, 11 adds the blank and the level text.
  return std::string(text, static_cast<std::size_t>(width));
}
std::string GroupField(int g) { return ElementField(model::kGroups, g); }

std::string ElementDescription(int kind, int element) {
  char text[400] = {};
  model::DescribeElement(element, kind, text);
  return text;
}

bool DigitSubstituted(int v) {
  return v == 16002 || v == 16003 || (v >= 16013 && v <= 16017) || v == 16022;
}

// The position of the unit in the placing order of the run (from 1), or -1.
int RunOrderPosition(int unit) {
  const auto& order = model::Working().base.unitPlacementOrder;
  for (std::size_t i = 0; i < order.size(); ++i) {
    // Returns the slot index itself. AddSubjectOfFinding prints a position only from 1 on, so slot
    // 0 is treated there like a unit that was not found.
    if (order[i] == unit) return static_cast<int>(i);
  }
  return -1;
}

// The groups packed in v, one per byte from the highest (display position + 1).
std::string PackedGroups(int v) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const int position = (static_cast<unsigned>(v) >> shift) & 0xFF;
    // Positions are stored plus 1 so that a zero byte can end the list. For v = 0x03050000 the
    // groups at display positions 2 and 4 are named, and the third byte stops the loop.
    if (position == 0) break;
    if (!out.empty()) out += "-";
    out += GroupField(model::ElementAtOrderPosition(model::kGroups, position - 1));
  }
  return out;
}

void AddSubjectOfFinding(std::string& line1, int a, int v, int k) {
  // Here k says what v is: 0 a unit number, 1 to 3 an element of that kind, 4 a packed set of
  // groups. Other values, or a finding text of 0, add nothing.
  if (a == 0 || k < 0 || k > 4) return;
  switch (k) {
    case 4: line1 += Text(kStrGroupsPrefix) + PackedGroups(v); break;
    case 0: {
      line1 += Text(kStrSegIncDes) + std::to_string(v);
      if (v >= 1 && v <= model::UnitCount()) {
        line1 += " - " + Text(kStrUnitNumber);
        const int position = RunOrderPosition(v);
        if (position >= 1) line1 += std::to_string(position);
      }
      break;
    }
    default: line1 += ElementLine(k, v); break;
  }
}

// The groups of one list of TrialGroupList: entry 3i + column for i from
// `first`, until that entry is 255; a group is added only while the line
// stays within its limit.
std::string GroupListText(const std::string& line, int first, int column, std::size_t limit) {
  const std::vector<std::uint8_t>& list = TrialReport().groupList;
  std::string out;
  int added = 0;
  for (std::size_t i = static_cast<std::size_t>(first); 3 * i + 1 < list.size(); ++i) {
    // The end mark always sits in the middle byte of a record, whichever column is being read.
    // Column 2 from record 0 reads bytes 2, 5, 8 and so on, while bytes 1, 4, 7 are tested for the
    // end.
    if (list[3 * i + 1] == kGroupListEnd) break;
    const std::size_t at = 3 * i + static_cast<std::size_t>(column);
    if (at >= list.size()) break;
    // The length is tested before a group is added, so the last one may carry the line past the
    // limit by a dash and one field. `line` is passed only for its length.
    if (line.size() + out.size() > limit) break;
    if (added > 0) out += "-";
    out += GroupField(list[at]);
    ++added;
  }
  return out;
}

// The record index after the end mark of the first list.
int SecondListStart() {
  const std::vector<std::uint8_t>& list = TrialReport().groupList;
  for (std::size_t i = 0; 3 * i + 1 < list.size(); ++i) {
    // With the end mark in record 2 the second list starts at record 3. Without a mark the result
    // is the number of whole records.
    if (list[3 * i + 1] == kGroupListEnd) return static_cast<int>(i + 1);
  }
  return static_cast<int>(list.size() / 3);
}

// `count` groups of one of the three parallel lists (column 0, 1 or 2),
// each as its abbreviation and a blank.
std::string ParallelListText(const std::string& line, int column, int count) {
  const std::vector<std::uint8_t>& list = TrialReport().groupList;
  std::string out;
  for (int i = 0; i < count; ++i) {
    const std::size_t at = 3 * static_cast<std::size_t>(i) + static_cast<std::size_t>(column);
    if (at >= list.size()) break;
    // At most ten groups are written; an eleventh, or a line already over the limit, is replaced
    // by the dots and ends the list.
    if (i >= kMaxListedGroups || line.size() + out.size() > static_cast<std::size_t>(kThreeListLineLimit)) {
      out += kMoreGroups;
      break;
    }
    out += ElementField(model::kGroups, list[at], kAbbreviationWidth) + " ";
  }
  return out;
}

// The first `count` groups of list 0 of TrialGroupList, at most 10.
std::string FirstGroups(const std::string& line, int count) {
  const std::vector<std::uint8_t>& list = TrialReport().groupList;
  std::string out;
  for (int i = 0; i < count; ++i) {
    // Here the list is read as plain consecutive bytes, one group each, not as records of three.
    // The layout of groupList depends on the finding, so the reader must match whoever filled it.
    const std::size_t at = static_cast<std::size_t>(i);
    if (at >= list.size()) break;
    if (i >= kMaxListedGroups || line.size() + out.size() > static_cast<std::size_t>(kLineLimit)) {
      out += kMoreGroups;
      break;
    }
    if (i > 0) out += "-";
    out += GroupField(list[at]);
  }
  return out;
}

void ClearLines() {
  TrialReport().line1.clear();
  TrialReport().line2.clear();
}

}  // namespace

std::string ElementLine(int kind, int element) {
  return Text(kStrFirstElementOfKind + kind) + ElementField(kind, element, kAbbreviationWidth) + ":" +
         ElementDescription(kind, element);
}

TrialReportState& TrialReport() {
  // One state for the whole program, created at the first call; the composers and the report
  // window exchange their data through it.
  static TrialReportState state;
  return state;
}

std::string SubstituteMessageDigits(std::string text, int n) {
  if (n == 0) return text;
  // n packs two substitutions: its low byte is the character that replaces each "1", its second
  // byte a band whose word supplies the digit for each "X". For n = 0x0233, "1" becomes "3" and
  // the digit comes from the high byte of word 119. A zero byte leaves its placeholder as it is.
  const char c1 = static_cast<char>(n & 0xFF);
  const int band = (n >> 8) & 0xFF;
  char c2 = 0;
  if (band != 0) c2 = static_cast<char>('0' + ((model::ParameterWord(2 * (kWordBandBase + band)) >> 8) & 0xFF));
  for (char& c : text) {
    if (c == '1' && c1 != 0) c = c1;
    else if (c == 'X' && c2 != 0) c = c2;
  }
  return text;
}

const char* TrialReportTemplate(int d, int listKind) {
  // Relies on the kinds from kSubjects to kTeachers being consecutive numbers. The tests on d
  // below go from low to high, so each one presumes that the earlier ranges are already excluded.
  const bool elementList = listKind >= model::kSubjects && listKind <= model::kTeachers;
  if (d < 0) return "MensajePruebaHor1";
  if (d < kFirstListFinding) return elementList ? "MensajePruebaHor3" : "MensajePruebaHor2";
  if (d == kFirstListFinding || d == kFirstListFinding + 1) return "MensajePruebaHor4";
  return listKind == kListUnits ? "MensajePruebaHor5" : "MensajePruebaHor3";
}

const char* ComposeTrialFinding(int a, int v, int k, int n) {
  ClearLines();
  std::string& line1 = TrialReport().line1;
  std::string& line2 = TrialReport().line2;
  const int d = TrialReport().findingCode;
  // Text ids come in blocks of 50 per kind: 15120 gives (15120 - 15050) / 50 = 1. The fourth kind
  // has 100 ids, 15200 to 15299, hence the fixed 3.
  if (a >= 15050 && a <= 15299) line1 = Text(kStrKindNames + (a < 15200 ? (a - 15050) / 50 : 3)) + ": ";
  AddSubjectOfFinding(line1, a, v, k);
  if (a == kStrNoCommonCells || a == kStrCommonCells) {
    line1 = Text(a);
    line2 = Text(kStrConditionValue);
  } else if (d >= kMessageFinding) {
    line1 = Text(a);
    // n counts from 0 here, so n = 0 is shown as 1.
    if (a == kStrImpossibleUnits) line1 += std::to_string(n + 1);
    if (v > 0) line2 = Text(v);
    if (TrialReport().listKind == kListUnits && v == kStrLeaveSelected) line2 += Text(kStrTryInEditor);
  } else if (d < 0) {
    // With a negative finding code, a is an offset from the base string and not a string id.
    const std::string finding = Text(kStrFindingBase + a);
    if (a >= kFirstPositionFinding && a <= kLastPositionFinding) line2 = Text(kStrPositionPrefix);
    if (a == kFindingUnfinishedGroups) {
      line1 += finding;
      line2 = std::to_string(v);
    } else if (a > 0) {
      line2 += finding;
      if (n != 0) line2 = WithParenthesisNumbers(line2, n);
    }
  } else {
    line1 += SubstituteMessageDigits(Text(a), n);
    if (v >= 1) {
      line2 = Text(v);
      if (d == kLowerDayLimitFinding) line2 += Text(kStrMnCD);
      if (d == kUpperDayLimitFinding) line2 += Text(kStrMxCD);
      if (DigitSubstituted(v)) line2 = SubstituteMessageDigits(line2, n);
    }
    if (k == -1 && d > 0) line2 += CurrentConditionValueName(d);
  }
  return TrialReportTemplate(d, TrialReport().listKind);
}

const char* ComposeDiversificationConflict(int a, int b, int c, int kase) {
  ClearLines();
  std::string& line1 = TrialReport().line1;
  std::string& line2 = TrialReport().line2;
  int first = 0;
  if (kase > 200 && kase <= 203) {
    line1 = Text(2273) + GroupField(c) + ": ";
    kase -= 200;
  }
  if (kase > 100 && kase <= 103) {
    line1 += Text(2274) + GroupListText(line1, 0, 1, kLineLimit) + ": ";
    // 101 to 103 carry two lists, divided by an end mark. The first was printed in the opening,
    // and everything below reads from the second.
    first = SecondListStart();
    kase -= 100;
  }
  // Added in a statement of its own so that the length GroupListText measures already includes it.
  line1 += Text(kStrGroupsPrefix);
  line1 += GroupListText(line1, first, 1, kLineLimit);
  if (kase >= 11 && kase <= 13) {
    line1 += Text(2295) + std::to_string(c);
  } else {
    line1 += Text(2280);
    line1 += GroupListText(line1, first, 2, kBaseGroupLineLimit);
  }
  switch (kase) {
    case 0: {
      std::string text = Text(2278);
      const std::string placeholder = "xxxxx";
      int replaced = 0;
      // The first placeholder becomes group b and any later one group c. The search goes on behind
      // the inserted name, so a name that itself contains the placeholder is not replaced again.
      for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
        const std::string group = ElementField(model::kGroups, replaced == 0 ? b : c, kAbbreviationWidth);
        text.replace(at, placeholder.size(), group);
        at += group.size();
        ++replaced;
      }
      line2 = Text(2279) + std::to_string(a) + " " + text;
      break;
    }
    case 1:
      line2 = Text(2277) + Text(2285) + std::to_string(b) + Text(2275) + std::to_string(a) + "," + Text(2289);
      break;
    case 2:
    case 3:
      line2 = Text(2277) + Text(kase == 2 ? 2292 : 2293) + ElementField(kase == 2 ? model::kRooms : model::kTeachers, b) +
              Text(2276) + std::to_string(a);
      break;
    case 11: line2 = Text(2298) + std::to_string(b) + Text(2289); break;
    case 12:
    case 13:
      line2 = Text(kase == 12 ? 2292 : 2293) + ElementField(kase == 12 ? model::kRooms : model::kTeachers, b) + Text(2296);
      break;
    default: break;
  }
  return "MensajePruebaHor1";
}

const char* ComposeCommonCellShortage(int a, int b, int d, int count, int kase, int e, int f) {
  ClearLines();
  std::string& line1 = TrialReport().line1;
  std::string& line2 = TrialReport().line2;
  const bool notFixed = f == -2;
  const std::string commonClasses = Text(notFixed ? 2336 : 2295);
  const std::string dash = "-";
  switch (kase) {
    case 5:
    case 6:
      line1 = Text(2291) + GroupField(a) + Text(kase == 5 ? 2288 : 2286) + std::to_string(b);
      break;
    case 7:
    case 10:
    case 11:
    case 12:
    case 22:
      line1 = Text(kStrGroupsPrefix);
      line1 += FirstGroups(line1, count);
      if (kase == 7) line1 += Text(2284) + GroupField(a);
      if (kase == 11) line1 += Text(2265) + GroupField(e) + Text(2266) + GroupField(f);
      if (kase == 10) line1 += Text(2263) + GroupField(e) + dash + GroupField(f);
      if (kase == 12) line1 += Text(2264) + GroupField(e) + dash + GroupField(f);
      if (kase == 22) line1 += Text(2334) + GroupField(a) + dash + GroupField(e);
      break;
    case 8: line1 = Text(2291) + GroupField(a) + Text(2269) + GroupField(b); break;
    case 9: line1 = Text(kStrGroupsPrefix) + GroupField(a) + dash + GroupField(b) + Text(2267); break;
    case 23: line1 = Text(2291) + GroupField(a) + Text(15420); break;
    case 24:
    case 25: line1 = Text(2292) + ElementField(model::kRooms, a) + Text(15424) + Text(kase == 24 ? 476 : 477); break;
    default:
      // These cases name three parallel lists of `count` groups, columns 0, 1 and 2 of the
      // records. Each call gets the line built so far, so all three share one length limit.
      if (kase >= 13 && kase <= 20) {
        line1 = Text(kStrGroupsPrefix);
        line1 += ParallelListText(line1, 0, count);
        line1 += Text(2262);
        line1 += ParallelListText(line1, 1, count);
        line1 += "y ";
        line1 += ParallelListText(line1, 2, count);
      } else {
        line1 = Text(kStrGroupsPrefix) + GroupField(a) + dash + GroupField(b);
        // Case 3 also has groups e and f, but names them in the second switch after the number of
        // classes, so they are not joined to a and b here. In the other cases a negative e or f
        // means that there is no such group.
        if (kase != 3 && e >= 0) line1 += dash + GroupField(e);
        if (kase != 3 && f >= 0) line1 += dash + GroupField(f);
      }
      break;
  }
  // Built ahead of the switch because eight of its cases use it unchanged.
  const std::string need = Text(2272) + std::to_string(b) + Text(2271) + std::to_string(d) + Text(2289);
  switch (kase) {
    case 0: line2 = Text(notFixed ? 2335 : 2297); break;
    case 1:
    case 4:
      line1 += commonClasses + std::to_string(count);
      line2 = Text(kase == 1 ? 2293 : 2292) + ElementField(kase == 1 ? model::kTeachers : model::kRooms, d) +
              Text(notFixed ? 2337 : 2296);
      break;
    case 2:
      line1 += commonClasses + std::to_string(count);
      line2 = Text(2298) + std::to_string(d) + Text(2289);
      break;
    case 3:
      line1 += Text(2295) + std::to_string(count) + Text(2299) + GroupField(e) + dash + GroupField(f);
      line2 = Text(2298) + std::to_string(d) + Text(2289);
      break;
    case 5: line2 = Text(2287) + Text(2289); break;
    case 6: line2 = Text(2285) + std::to_string(d) + Text(2289); break;
    case 8: line2 = Text(2270) + GroupField(b); break;
    case 9: line2 = GroupField(e) + dash + GroupField(f) + Text(2268); break;
    case 7:
    case 10:
    case 11:
    case 12:
    case 22:
    case 23:
    case 24:
    case 25: line2 = need; break;
    default:
      if (kase >= 13 && kase <= 16) {
        // Consecutive strings follow the case number: 13 takes 2258 and 16 takes 2261; in the next
        // branch 17 takes 2253 and 20 takes 2256.
        line2 = Text(2258 + kase - 13) + Text(2285) + std::to_string(b) + Text(2257) + std::to_string(d) + Text(2289);
      } else if (kase >= 17 && kase <= 20) {
        line2 = Text(2253 + kase - 17) + std::to_string(b) + " - " + std::to_string(d);
      }
      break;
  }
  return "MensajePruebaHor1";
}

int ReportTrialFinding(int a, int v, int k, int n) {
  // n is used twice: for the numbers in the text and again by the window. The other two reports
  // pass 0 to the window.
  return ShowTrialReportWindow(ComposeTrialFinding(a, v, k, n), n);
}

int ReportDiversificationConflict(int a, int b, int c, int kase) {
  return ShowTrialReportWindow(ComposeDiversificationConflict(a, b, c, kase), 0);
}

int ReportCommonCellShortage(int a, int b, int d, int count, int kase, int e, int f) {
  return ShowTrialReportWindow(ComposeCommonCellShortage(a, b, d, count, kase, e, f), 0);
}

std::string WithParenthesisNumbers(const std::string& text, int n) {
  std::string out;
  int seen = 0;
  for (const char c : text) {
    out += c;
    if (c != '(' || seen >= 2) continue;
    // The first "(" is followed by the low 16 bits of n and the second by the high 16: n =
    // 0x00030005 puts 5 and then 3. The unsigned conversion keeps a negative n from giving a
    // negative second number. Further parentheses are copied unchanged.
    const unsigned u = static_cast<unsigned>(n);
    out += std::to_string(seen == 0 ? (u & 0xFFFF) : (u >> 16));
    ++seen;
  }
  return out;
}

}  // namespace setup
