#pragma once
// The two lines of a "Prueba horario" report: how the findings of the trial
// are worded, and the state the report window reads (the finding code that
// picks its layout, the kind of the list under the message, the groups a
// finding names). Texts are cp1252 bytes, as the model keeps them.
#include <cstdint>
#include <string>
#include <vector>

namespace setup {

// The finding code: -1 general findings, 0..255 the condition word
// concerned, 256..279 the staggering type + 256 whose respect value is
// concerned, 1024 and up findings with a list.
constexpr int kGeneralFinding = -1;
constexpr int kFirstStaggeringFinding = 256;
constexpr int kLastStaggeringFinding = 279;
constexpr int kFirstListFinding = 1024;
constexpr int kMessageFinding = 5120;  // above 5119: line 1 is the text alone
// Kinds of the list under a message: element kinds 0..3, units, none.
constexpr int kListUnits = 6;
constexpr int kListNone = -1;
// The end of a list of TrialGroupList.
constexpr std::uint8_t kGroupListEnd = 255;

struct TrialReportState {
  int findingCode = kGeneralFinding;
  int listKind = kListNone;
  // Records of three group numbers; 255 ends a list.
  std::vector<std::uint8_t> groupList;
  // Per unit from 1, the units a unit list shows (not 0); bit 1 is the
  // mark that cancelling stores into the unit.
  std::vector<std::uint8_t> unitFlags;
  // Per subject, the unit a subject list shows it with (0 none).
  std::vector<int> subjectUnits;
  // Per teacher, three figures the test computed (finding 4111).
  std::vector<int> teacherFigures;
  // The two lines of the window.
  std::string line1;
  std::string line2;
};
TrialReportState& TrialReport();

// "El grupo: ABCDE:description" for kinds 1..3: the element's kind, its
// abbreviation and its one-line description.
std::string ElementLine(int kind, int element);

// Replaces each "1" of the text by the low byte of n and each "X" by "0"
// plus the high byte of condition word 117 + the second byte of n (when
// that byte is not 0); nothing happens when n is 0.
std::string SubstituteMessageDigits(std::string text, int n);

// The template of the report window for a finding code and list kind.
const char* TrialReportTemplate(int findingCode, int listKind);

// The composers leave the two lines in TrialReport() and return the
// template to open; the Report* forms then open it and return its answer
// (0 go on, -1 cancel, 2 closed).
// a: the first text's id; v: the second value; k: the element kind (1..3),
// 4 for groups packed in v, 0 for a unit; n: the digits of the text.
const char* ComposeTrialFinding(int a, int v, int k, int n);
const char* ComposeDiversificationConflict(int a, int b, int c, int kase);
const char* ComposeCommonCellShortage(int a, int b, int d, int count, int kase, int e, int f);

int ReportTrialFinding(int a, int v, int k, int n);
int ReportDiversificationConflict(int a, int b, int c, int kase);
int ReportCommonCellShortage(int a, int b, int d, int count, int kase, int e, int f);

// Strings of the findings' texts.
constexpr int kStrKindNames = 529;  // + kind: "Grupos", "Aulas", "Profesores"
constexpr int kStrSegIncDes = 14626;
constexpr int kStrFindingBase = 15400;
constexpr int kStrPositionPrefix = 15414;

// The text with the first "(" followed by the low 16 bits of n and the
// second by the high ones, as the findings give their two numbers.
std::string WithParenthesisNumbers(const std::string& text, int n);

}  // namespace setup
