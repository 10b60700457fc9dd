#pragma once
// The texts that stand for the packed condition words on their summary
// buttons, in the printout of the conditions pages and in the conditions
// lines of the runs, and the default against which a button is highlighted.
#include <string>

namespace setup {

// Words 62, 63: "1", "2", "3" for bits 0-2 (blank when clear), "S" for bit 3.
std::string FormatParameterBitLetters(int value);
// Word 51: the marks and conditions not considered for teachers (11 characters).
std::string FormatIgnoredTeacherMarks(int value);
// Word 29: position i holds character i of "?dmte12f34s9" when bit i is set.
std::string FormatQuickRemovalLetters(int value);
// Word 31: position k holds character k of "?!dmtepufPUc" when bit k is set.
std::string FormatRemovalMaximaLetters(int value);
// Word 53: the number of "?", then "s" and "P" for bits 6 and 7.
std::string FormatMaxQuestionMarks(int value);
// Word 55: free mornings and afternoons, "0M - 0T".
std::string FormatFreeHalfDayMaxima(int value);
// Words 56 and 57: double extremes, first and last free periods, "0E-0P-0U".
std::string FormatExtremesMaxima(int value);
// Word 47: the item of the placing order list cut to 5 characters, "-", the interval.
std::string FormatPlacingOrderText(int value);
// Word 83: the move cycle, with "-F" when it moves strongly.
std::string FormatMoveCycleText(int value);

// True for the words shown by a summary button; the text of the button and
// the value that leaves it unhighlighted.
bool IsSummaryWord(int word);
std::string SummaryText(int word, int value);
int SummaryDefault(int word);

}  // namespace setup
