// Footnote lines of a printed timetable.
#include "print/timetable_footnotes.h"

#include <algorithm>
#include <set>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/output_texts.h"
#include "print/timetable_geometry.h"

namespace print {
namespace {

constexpr int kNumberItemKindOffset = 4;

std::string FootnoteCellText(int kind, int element, const FootnoteLayout& layout) {
  if (layout.numbers) return CellItemText(kind + kNumberItemKindOffset, element, layout.textWidth);
  return GetElementAbbrevLevelCut(kind, element, std::min(layout.textWidth, kMaxAbbreviationLevel));
}

std::string FootnoteUtf8(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return platform::Utf8From1252(text);
}

}  // namespace

std::vector<FootnoteLine> FootnoteLines(int kind, const std::vector<int>& elements, const FootnoteLayout& layout) {
  std::vector<FootnoteLine> lines;
  std::set<std::string> listedSubjects;
  const int perLine = std::max(layout.entriesPerLine, 1);
  int onLine = perLine;
  for (int element : elements) {
    const std::string text = FootnoteCellText(kind, element, layout);
    if (kind == model::kSubjects && !listedSubjects.insert(text).second) continue;
    if (onLine == perLine) {
      lines.emplace_back();
      onLine = 0;
    }
    const int start = FootnoteEntryStart(onLine, layout.textWidth, layout.nameWidth);
    lines.back().push_back({start, FootnoteUtf8(text)});
    const std::string name = GetElementNameCut(kind, element, std::min(layout.nameWidth, kMaxNameLength));
    lines.back().push_back({start + layout.textWidth + 2, FootnoteUtf8(name)});
    ++onLine;
  }
  return lines;
}

}  // namespace print
