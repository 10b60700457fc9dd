/*
 * Answers lookups on field codes from constant tables: the kind of control a code gets, its width
 * and height, the text beside it, and the digits and default of a numeric field. A code missing
 * from a table gets a fallback value instead of an error. ControlKindOf builds on
 * NumericFieldDigits, so a code added there also becomes a Number control unless an earlier test
 * claims it.
 */
#include "data/field_table.h"

#include <algorithm>
#include <array>

namespace data {
namespace {

constexpr int kSubjectRows[] = {3, 5, 5, 7};
constexpr int kGroupRows[] = {4, 5, 5};
constexpr int kRoomRows[] = {2, 4};
constexpr int kTeacherRows[] = {3, 4, 5};

struct CodeWidth {
  int code;
  int width;
  bool threeLines;
};

// The codes marked true are the same six that kLists holds. A list code added to one table needs
// its entry in the other, or its height and its kind of control disagree.
constexpr CodeWidth kWidths[] = {
    {2, 7, false},   {3, 36, false},  {20, 16, false}, {9, 8, false},   {19, 8, false},  {4, 6, false},
    {5, 7, false},   {6, 17, false},  {7, 9, false},   {22, 9, false},  {21, 5, true},   {23, 5, false},
    {24, 5, true},   {26, 2, false},  {30, 3, false},  {31, 3, false},  {33, 10, false}, {35, 8, false},
    {49, 6, false},  {40, 6, false},  {41, 4, false},  {42, 3, false},  {43, 12, false}, {47, 3, false},
    {48, 11, true},  {39, 6, false},  {62, 6, false},  {76, 6, false},  {120, 6, false}, {77, 4, false},
    {81, 7, false},  {102, 4, false}, {140, 4, false}, {25, 5, true},   {32, 5, true},   {78, 5, true}};

constexpr int kValueButtons[] = {4, 5, 7, 22, 23, 31, 33, 35, 36, 39, 40, 41, 43, 45, 46, 49,
                                 60, 61, 62, 63, 66, 67, 68, 69, 70, 71, 73, 74, 75, 76, 77, 81,
                                 84, 88, 90, 105, 107, 112, 113, 115, 120, 130};
constexpr int kLists[] = {21, 24, 25, 32, 48, 78};

struct Companion {
  int code;
  int text;
};
constexpr Companion kCompanions[] = {{40, 202}, {60, 202}, {46, 207}, {76, 207}, {62, 207},
                                     {36, 211}, {71, 211}, {67, 211}, {63, 212}, {74, 202}};

const CodeWidth* WidthEntry(int code) {
  const auto* found = std::find_if(std::begin(kWidths), std::end(kWidths), [code](const CodeWidth& w) { return w.code == code; });
  return found == std::end(kWidths) ? nullptr : found;
}

}  // namespace

std::span<const int> FieldRowSizes(int kind) {
  // The mask keeps the two low bits, so any kind finds a table: 3 takes the default, and 6 would
  // read as 2. The spans point at static arrays and stay valid after the return.
  switch (kind & 3) {
    case 0: return kSubjectRows;
    case 1: return kGroupRows;
    case 2: return kRoomRows;
    default: return kTeacherRows;
  }
}

FieldControlKind ControlKindOf(int code) {
  if (code == 1) return FieldControlKind::Grid;
  if (code == 2 || code == 3) return FieldControlKind::Text;
  if (code == 6) return FieldControlKind::Code;
  if (code == 9 || code == 19 || code == 20) return FieldControlKind::Format;
  // Tested before the numeric fields, because 43 is in both sets: it has three digits, yet it
  // becomes a ValueButton.
  if (Holds(kValueButtons, code)) return FieldControlKind::ValueButton;
  if (Holds(kLists, code)) return FieldControlKind::List;
  if (NumericFieldDigits(code) > 0) return FieldControlKind::Number;
  return FieldControlKind::None;
}

int ControlWidthOf(int code) {
  const CodeWidth* w = WidthEntry(code);
  // Codes without an entry, such as 85, are six characters wide.
  return w == nullptr ? 6 : w->width;
}

bool ControlIsThreeLines(int code) {
  const CodeWidth* w = WidthEntry(code);
  return w != nullptr && w->threeLines;
}

int CompanionTextOf(int code) {
  for (const Companion& c : kCompanions) {
    if (c.code == code) return c.text;
  }
  return 0;
}

int NumericFieldDigits(int code) {
  constexpr int kOne[] = {26, 82, 85, 87, 89, 91, 93, 94, 95, 97, 98, 99};
  constexpr int kTwo[] = {30, 42, 47, 79, 80, 86, 92, 96, 100, 101, 103, 109};
  constexpr int kThree[] = {43, 102, 140};
  if (Holds(kOne, code)) return 1;
  if (Holds(kTwo, code)) return 2;
  if (Holds(kThree, code)) return 3;
  return 0;
}

// Each default other than 0 fits the digits of its field: 48 and 31 go to two-digit codes, 7 to
// one-digit codes and 252 to the three-digit 102.
int NumericFieldDefault(int code) {
  constexpr int k48[] = {42, 86, 103};
  constexpr int k31[] = {80, 92, 96};
  constexpr int k7[] = {82, 85, 87, 94, 98};
  if (Holds(k48, code)) return 48;
  if (Holds(k31, code)) return 31;
  if (Holds(k7, code)) return 7;
  if (code == 102) return 252;
  return 0;
}

}  // namespace data
