#pragma once
// The footnotes under a printed timetable that explain the short texts of
// its cells: each teacher or subject printed, its cell text and its name,
// laid out in columns across the lines.
#include <string>
#include <vector>

namespace print {

// A text of a footnote line and where it starts, in footnote characters
// from the margin (UTF-8).
struct FootnoteText {
  int column = 0;
  std::string text;
};
using FootnoteLine = std::vector<FootnoteText>;

struct FootnoteLayout {
  int textWidth = 0;      // w: the kind's width in the cells
  int nameWidth = 0;      // f: the footnote width of its names
  int entriesPerLine = 1;
  bool numbers = false;   // teachers printed as "(n)"
};
// The lines of the elements (in display order): per entry the cell text in
// w + 1 characters and, w + 2 characters further, the name in f. A subject
// whose text equals that of a subject listed before is left out.
std::vector<FootnoteLine> FootnoteLines(int kind, const std::vector<int>& elements, const FootnoteLayout& layout);

// The subject totals of a teacher's timetable: the heading, then a line per
// counted subject (subject, count, in display order), first those without
// the subject flag 0x04, then those with it: the subject's cell text in
// subjectWidth + 1 characters from character 2, its name in nameWidth when
// above 0, its hours in 6 characters, and on the last line of a group with
// hours their sum; then the line "T: " with the total of both groups.
struct CountedSubject {
  int subject = 0;
  int classes = 0;
};
std::vector<FootnoteLine> SubjectTotalsLines(int teacher, const std::vector<CountedSubject>& counted,
                                             int subjectWidth, int nameWidth);

}  // namespace print
