/*
 * Turns packed condition words into short display texts by picking their bit groups apart.
 * SummaryText chooses the formatter for a word number, and IsSummaryWord must accept the same
 * words, since an unlisted word gives an empty text. The formatters share no state and mask what
 * they read, so stray high bits do not reach the text.
 */
#include "setup/condition_summaries.h"

#include <algorithm>
#include <string_view>

#include "setup/condition_lists.h"

namespace setup {
namespace {

// Clear bits leave a blank, so a letter keeps its column whatever the others are: value 5 with
// "123" gives "1 3".
std::string LettersOfBits(int value, std::string_view letters) {
  std::string text(letters.size(), ' ');
  for (std::size_t i = 0; i < letters.size(); ++i) {
    if ((value >> i) & 1) text[i] = letters[i];
  }
  return text;
}

// Three bits give one digit from 0 to 7; callers shift the wanted group down and the mask drops
// the rest.
char Digit(int value) { return static_cast<char>('0' + (value & 7)); }

}  // namespace

std::string FormatParameterBitLetters(int value) {
  std::string text = LettersOfBits(value, "123");
  text += (value & 8) != 0 ? 'S' : ' ';
  return text;
}

std::string FormatIgnoredTeacherMarks(int value) {
  std::string text(11, ' ');
  constexpr char kMarks[] = {'?', '!', 'N'};
  for (int k = 0; k < 3; ++k) {
    if (((value >> k) & 1) == 0) continue;
    // The marks stand at columns 0, 3 and 6, and the column after a mark takes its suffix. A
    // suffix bit without its mark is not shown, and "i" wins when both suffix bits are set. Value
    // 0x11 gives "?i-  -   - ".
    text[3 * k] = kMarks[k];
    if ((value >> (4 + k)) & 1) {
      text[3 * k + 1] = 'i';
    } else if ((value >> (8 + k)) & 1) {
      text[3 * k + 1] = 'I';
    }
  }
  if (value & 0x80) text[8] = 'L';
  text[2] = text[5] = text[9] = '-';
  if (value & 8) text[10] = 'R';
  return text;
}

std::string FormatQuickRemovalLetters(int value) { return LettersOfBits(value, "?dmte12f34s9"); }

std::string FormatRemovalMaximaLetters(int value) { return LettersOfBits(value, "?!dmtepufPUc"); }

std::string FormatMaxQuestionMarks(int value) {
  std::string text = std::to_string(value & 0xF);
  if (value & 0x40) text += 's';
  if (value & 0x80) text += 'P';
  return text;
}

std::string FormatFreeHalfDayMaxima(int value) {
  // 0x21 gives "1M - 2T".
  return std::string{Digit(value)} + "M - " + Digit(value >> 4) + "T";
}

std::string FormatExtremesMaxima(int value) {
  // 0x321 gives "1E-2P-3U".
  return std::string{Digit(value)} + "E-" + Digit(value >> 4) + "P-" + Digit(value >> 8) + "U";
}

std::string FormatPlacingOrderText(int value) {
  const auto items = ChoiceList(kPlacingOrderList);
  // The low four bits can reach 15 but the list ends at index 10, so larger values are shown as
  // its last item.
  const std::string_view item = items[static_cast<std::size_t>(std::min(value & 0xF, 10))];
  return std::string(item.substr(0, 5)) + "-" + std::to_string((value >> 8) & 0x7F);
}

std::string FormatMoveCycleText(int value) {
  // The low 14 bits are the number and bit 14 is the flag: 0x4005 gives "5-F".
  std::string text = std::to_string(value & 0x3FFF);
  if (value & 0x4000) text += "-F";
  return text;
}

bool IsSummaryWord(int word) {
  switch (word) {
    case 29: case 31: case 47: case 51: case 53: case 55: case 56: case 57: case 62: case 63: return true;
    default: return false;
  }
}

std::string SummaryText(int word, int value) {
  switch (word) {
    case 29: return FormatQuickRemovalLetters(value);
    case 31: return FormatRemovalMaximaLetters(value);
    case 47: return FormatPlacingOrderText(value);
    case 51: return FormatIgnoredTeacherMarks(value);
    case 53: return FormatMaxQuestionMarks(value);
    case 55: return FormatFreeHalfDayMaxima(value);
    case 56: case 57: return FormatExtremesMaxima(value);
    case 62: case 63: return FormatParameterBitLetters(value);
    default: return std::string();
  }
}

int SummaryDefault(int word) {
  switch (word) {
    // 515 is 0x203: item 3 of the placing order list, "4", and interval 2, shown as "4-2".
    case 47: return 515;
    case 62: case 63: return 7;
    default: return 0;
  }
}

}  // namespace setup
