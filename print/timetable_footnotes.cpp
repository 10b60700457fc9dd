// Footnote lines of a printed timetable.
#include "print/timetable_footnotes.h"

#include <algorithm>
#include <set>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/subject_weighted_hours.h"
#include "print/timetable_geometry.h"
#include "print/timetable_labels.h"

namespace print {
namespace {

constexpr int kNumberItemKindOffset = 4;
constexpr int kTotalsIndent = 2;
constexpr int kTotalsHoursChars = 6;
constexpr int kTotalsSumGap = 5;

// A number right-aligned in a field that ends at the column.
FootnoteText TotalsRightAligned(const std::string& text, int end) {
  // The length is taken in bytes, which suits the plain digits and "T: " passed here: "T: 12" with
  // end 30 starts at 25.
  return {end - static_cast<int>(text.size()), text};
}

std::string FootnoteCellText(int kind, int element, const FootnoteLayout& layout) {
  if (layout.numbers) return CellItemText(kind + kNumberItemKindOffset, element, layout.textWidth);
  return GetElementAbbrevLevelCut(kind, element, std::min(layout.textWidth, kMaxAbbreviationLevel));
}

std::string FootnoteUtf8(std::string text) {
  // The blanks go while the text is still one byte per character. For a text of blanks only, the
  // search gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

}  // namespace

std::vector<FootnoteLine> FootnoteLines(int kind, const std::vector<int>& elements, const FootnoteLayout& layout) {
  std::vector<FootnoteLine> lines;
  std::set<std::string> listedSubjects;
  const int perLine = std::max(layout.entriesPerLine, 1);
  // Starting with a full line makes the first listed entry open one; without elements the result
  // stays empty.
  int onLine = perLine;
  for (int element : elements) {
    const std::string text = FootnoteCellText(kind, element, layout);
    // Skipping before a line is opened or a place is counted means a repeated subject text leaves
    // no gap in the columns.
    if (kind == model::kSubjects && !listedSubjects.insert(text).second) continue;
    if (onLine == perLine) {
      lines.emplace_back();
      onLine = 0;
    }
    // With textWidth 3 and nameWidth 10 an entry takes 17 characters: the entries start at 2 and
    // 19, their names at 7 and 24.
    const int start = FootnoteEntryStart(onLine, layout.textWidth, layout.nameWidth);
    lines.back().push_back({start, FootnoteUtf8(text)});
    const std::string name = GetElementNameCut(kind, element, std::min(layout.nameWidth, kMaxNameLength));
    lines.back().push_back({start + layout.textWidth + 2, FootnoteUtf8(name)});
    ++onLine;
  }
  return lines;
}

std::vector<FootnoteLine> SubjectTotalsLines(int teacher, const std::vector<CountedSubject>& counted,
                                             int subjectWidth, int nameWidth) {
  std::vector<FootnoteLine> lines;
  lines.push_back({{0, TimetableLabel(kLabelSubjects) + ": "}});
  const int nameStart = kTotalsIndent + subjectWidth + 2;
  // With subjectWidth 5 and nameWidth 20 the name starts at 9, the hours end at 36 and the sums at
  // 47; without names the hours end at 15 and the sums at 26.
  const int hoursEnd = (nameWidth > 0 ? nameStart + nameWidth + 1 : nameStart) + kTotalsHoursChars;
  const int sumEnd = hoursEnd + kTotalsSumGap + kTotalsHoursChars;
  int total = 0;
  // Two passes over the same list split the groups while keeping the display order within each.
  for (const bool flagged : {false, true}) {
    int sum = 0;
    for (const CountedSubject& c : counted) {
      if (c.classes <= 0 || (model::SubjectFlag04(c.subject) != 0) != flagged) continue;
      const int hours = print::TeacherSubjectHours(c.subject, teacher, c.classes);
      FootnoteLine line{{kTotalsIndent, FootnoteUtf8(ElementTextForWidth(model::kSubjects, c.subject, subjectWidth))}};
      if (nameWidth > 0) {
        line.push_back({nameStart, FootnoteUtf8(GetElementNameCut(model::kSubjects, c.subject,
                                                                   std::min(nameWidth, kMaxNameLength)))});
      }
      line.push_back(TotalsRightAligned(print::SubjectHoursText(hours), hoursEnd));
      lines.push_back(std::move(line));
      sum += hours;
    }
    // A sum other than zero means this pass has added a line, so the last line belongs to this
    // group and is not the heading or a line of the group before.
    if (sum != 0) lines.back().push_back(TotalsRightAligned(print::SubjectHoursText(sum), sumEnd));
    total += sum;
  }
  // The total ends in the same column as the group sums and is written even when no subject was
  // counted.
  lines.push_back({TotalsRightAligned("T: " + print::SubjectHoursText(total), sumEnd)});
  return lines;
}

}  // namespace print
