// The listing of listed blocks or units as an HTML page: one table per
// chosen group, room or teacher (or one of the meetings) with inline
// styles, a row per block or unit or per set of equal linked units, the
// same rows as the printed listing. The lines of the tables end in LF alone
// and are indented by one blank per open table or row.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/text1252.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/html_output.h"
#include "print/list_backgrounds.h"
#include "print/units_listing.h"
#include "print/units_listing_page.h"
#include "print/units_listing_row_plan.h"
#include "services/message_boxes.h"
#include "ui/element_list.h"

namespace print {
namespace {

constexpr int kStrHtmlBlockListTitle = 811;
constexpr int kStrHtmlUnitListTitle = 812;
constexpr int kStrBlocksCaption = 536;
constexpr int kStrUnitsCaption = 537;
constexpr int kStrMeetingsCaption = 17680;
constexpr int kStrWrittenWell = 621;
constexpr int kStrBoldStart = 10070;
constexpr int kStrBlank = 10071;
constexpr int kStrHtmlUnitsHeading = 5400;
constexpr int kStrHtmlBlocksHeading = 5407;
// The ids run in the order of ListingColumn from kColCounts on, because the heading is found by
// the column's distance from it. Reordering the enumeration would move the headings.
constexpr int kStrCountsHeading = 5401;  // then "Horas", "Asig.", "Prof.", "Grupo(s)", "Aula"
constexpr int kListingTableWidth = 83;
// These bits must match the side order of WriteHtmlStyleAttribute: 1 top, 2 right, 4 bottom, 8
// left. The same bits four places higher make the side dashed.
constexpr int kCellRight = 2;
constexpr int kCellBottom = 4;
constexpr int kCellLeft = 8;
constexpr int kDashedShift = 4;
// Starts with the break, so each copy both ends the line before it and fills a new one.
constexpr char kPadLine[] = "<br>&nbsp;";
constexpr int kHtmlUnitGroupsPerLine = 4;
constexpr int kHtmlBlockGroupsPerLine = 3;
constexpr char kMeetingCut[] = "(...)";

// String table texts arrive as UTF-8, while the page is built in code page 1252, so they are
// converted before being written.
std::string Res(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// The blanks of WriteHtmlIndented: one per open table or row.
enum IndentMode { kIndentOpen = 1, kIndentClose = -1, kIndentOnly = -10 };

// Writes the tables of one listing into a buffer owned by the caller. What is listed comes from
// the shared ListedUnits() state, and row shading from the shared ListRowCounter(); the object
// itself keeps nothing but the buffer and the nesting depth. For each element the order is caption
// and heading, rows, totals, and the totals also close the table.
class ListingHtml {
 public:
  explicit ListingHtml(HtmlBytes& out) : out_(out) {}

  // Every chosen element's table; false when the chosen elements ran out.
  bool WriteHtmlBlockUnitListing(int count) {
    WriteHtmlPageHeader(out_);
    WriteHtmlBrLine(out_);
    depth_ = 0;
    for (int i = 0; i < count; ++i) {
      const int element = NextListedElement();
      if (element < 0) return false;
      WriteHtmlListingTableCaption(element);
      // Counting starts again for each table, so the shading of one does not depend on how many
      // rows the previous one had.
      if ((ListedUnits().options & kListAlternateRows) != 0) ListRowCounter() = 0;
      const int listed = ForEachListingRow(Kind(), element, [this, element](const ListingRow& row) {
        Row(element, row);
        return 0;
      });
      Totals(element, listed);
    }
    return true;
  }

 private:
  static int Kind() { return ListedUnits().elementKind; }
  static bool OfBlocks() { return ListedUnits().listKind == kListingOfBlocks; }
  static bool NumbersFirst() { return (ListedUnits().options & kListNumbersFirst) != 0; }

  void Text(std::string_view cp1252) { WriteExportText(out_, cp1252); }
  // Closing lowers the depth before the line starts and opening raises it after, so a closing tag
  // lines up with its opening one. A table at depth 0 has its rows at 1 and their cells at 2. With
  // kIndentOnly the text is ignored and just the new line and its blanks are written.
  void Indented(std::string_view text, int mode) {
    if (mode == kIndentClose) --depth_;
    out_.push_back('\n');
    out_.insert(out_.end(), static_cast<std::size_t>(std::max(depth_, 0)), ' ');
    if (mode != kIndentOnly) Text(text);
    if (mode == kIndentOpen) ++depth_;
  }
  // The tag is left open on purpose: WriteHtmlStyleAttribute writes its end, even for an empty
  // style.
  void Cell(const HtmlStyle& style, const std::string& content) {
    Indented("", kIndentOnly);
    Text("<td");
    WriteHtmlStyleAttribute(out_, style);
    Text(content);
    Text("</td>");
  }

  // Opens the table and writes the caption and the heading row. The table stays open, and the
  // depth stays at 1, until Totals closes it.
  void WriteHtmlListingTableCaption(int element) {
    Indented("<table border=0", kIndentOpen);
    HtmlStyle width;
    width.width = kListingTableWidth;
    WriteHtmlStyleAttribute(out_, width);
    Indented("", kIndentOnly);
    Text("<caption>");
    Text(Res(OfBlocks() ? kStrBlocksCaption : kStrUnitsCaption) + " - ");
    if (Kind() == kListingMeetings) {
      Text(Res(kStrMeetingsCaption));
    } else {
      Text(ui::ElementKindName(Kind()) + ": ");
      WriteHtmlKindFontTag(out_, Kind());
      char text[160] = {};
      model::DescribeElement(element, Kind(), text);
      WriteHtmlText(out_, text);
      Text("</font>");
    }
    Text("</caption>");
    Indented("", kIndentOnly);
    Text("<tr>");
    for (const ListingColumn column : Columns()) {
      HtmlStyle heading;
      heading.borders = kCellBottom;
      // Widths are given to the heading cells alone; the cells of the rows below carry only
      // borders.
      heading.width = HeadingWidth(column);
      heading.bold = true;
      heading.centred = true;
      Text("<td");
      WriteHtmlStyleAttribute(out_, heading);
      Text(Res(column == kColNumbers ? (OfBlocks() ? kStrHtmlBlocksHeading : kStrHtmlUnitsHeading) : kStrCountsHeading + column - kColCounts));
      Text("</td>");
    }
    Text("</tr>");
  }

  // Heading and rows both walk this list, which keeps them in step in either order. It has seven
  // columns in both, and the colspan of the totals row relies on that.
  static std::vector<ListingColumn> Columns() {
    if (NumbersFirst()) return {kColNumbers, kColCounts, kColHours, kColSubject, kColTeacher, kColGroups, kColRoom};
    return {kColHours, kColSubject, kColTeacher, kColGroups, kColRoom, kColCounts, kColNumbers};
  }

  // Widths in characters that add up to kListingTableWidth for both listings: 22 + 13 + 20 + 4 x 7
  // = 83 for units and 12 + 13 + 30 + 4 x 7 = 83 for blocks. A change to one column needs an
  // opposite change in another or a new table width.
  static int HeadingWidth(ListingColumn column) {
    switch (column) {
      case kColNumbers: return OfBlocks() ? 12 : 22;
      case kColCounts: return 13;
      case kColGroups: return OfBlocks() ? 30 : 20;
      default: return 7;
    }
  }

  // Writes the last row and closes the table, which brings the depth back to 0 for the next
  // element.
  void Totals(int element, int listed) {
    Indented("", kIndentOnly);
    Text("<tr> <td colspan=7");
    HtmlStyle bold;
    bold.bold = true;
    WriteHtmlStyleAttribute(out_, bold);
    Text(ListingTotalsText(element, listed));
    Text("</td> </tr>");
    Indented("</table>", kIndentClose);
    WriteExportNewline(out_);
    Text("<br><br>");
    WriteExportNewline(out_);
  }

  // The entries a row shows: up to the tenth with a teacher of a limited
  // meeting.
  static std::vector<ListedEntry> ShownEntries(const ListingRow& row, bool& cut) {
    std::vector<ListedEntry> shown;
    int teachers = 0;
    cut = false;
    for (const ListedEntry& e : row.content.entries) {
      if (!EntryHasLines(e)) continue;
      // The limit is tested before the entry is taken, so a row that ends exactly at the limit is
      // not marked as cut. Once it is reached, the next entry with lines ends the list, even if it
      // has no teacher.
      if (row.limited && teachers == kMeetingTeacherLimit) {
        cut = true;
        break;
      }
      if (e.teacher != 0 && ShownElement(model::kTeachers, e.teacher)) ++teachers;
      shown.push_back(e);
    }
    return shown;
  }

  // The page lists four groups a line for units, three for blocks.
  static int GroupsPerHtmlLine() { return OfBlocks() ? kHtmlBlockGroupsPerLine : kHtmlUnitGroupsPerLine; }
  static int GroupLines(const ListedEntry& e) { return GroupLinesOf(static_cast<int>(e.shownGroups.size()), GroupsPerHtmlLine()); }
  // An entry without groups still takes one line, since its subject, teacher or room needs one.
  static int EntryLines(const ListedEntry& e) { return std::max(GroupLines(e), 1); }

  // Every cell of the row is padded to the same number of lines, the larger of the number lines
  // and the sum of the entries' lines. That keeps an entry's subject, teacher, groups and room
  // level with each other although each column is a single cell.
  void Row(int element, const ListingRow& row) {
    bool cut = false;
    const std::vector<ListedEntry> entries = ShownEntries(row, cut);
    int lines = static_cast<int>(row.numbers.size());
    int entryLines = 0;
    for (const ListedEntry& e : entries) entryLines += EntryLines(e);
    lines = std::max(lines, entryLines);
    // The counter moves only where the row asks for a new background, so rows that belong together
    // share one. Its lowest bit picks between two colours.
    if (row.newBackground) ++ListRowCounter();
    Indented("<tr", kIndentOpen);
    HtmlStyle background;
    if ((ListedUnits().options & kListAlternateRows) != 0) background.background = ListBackground(ListRowCounter() & 1);
    WriteHtmlStyleAttribute(out_, background);
    bool first = true;
    for (const ListingColumn column : Columns()) {
      HtmlStyle borders;
      // Only the first cell draws a left side; the others rely on the right side of their
      // neighbour. A first cell followed by its cluster gets 2 + 4 + 8 + 64 = 78: right, bottom
      // and left, with the bottom dashed.
      borders.borders = kCellRight | kCellBottom | (first ? kCellLeft : 0) | (row.clusterFollows ? kCellBottom << kDashedShift : 0);
      first = false;
      Cell(borders, Padded(ColumnLines(element, row, entries, cut, column), lines));
    }
    Indented("</tr>", kIndentClose);
  }

  // A cell's lines joined by "<br>", padded to the row's lines.
  static std::string Padded(const std::vector<std::string>& cellLines, int lines) {
    std::string text;
    for (std::size_t i = 0; i < cellLines.size(); ++i) text += (i > 0 ? "<br>" : "") + cellLines[i];
    for (int i = static_cast<int>(cellLines.size()); i < lines; ++i) text += kPadLine;
    return text;
  }

  // Numbers, counts and hours describe the whole row, while the other columns are built entry by
  // entry.
  std::vector<std::string> ColumnLines(int element, const ListingRow& row, const std::vector<ListedEntry>& entries, bool cut,
                                       ListingColumn column) {
    switch (column) {
      case kColNumbers: return NumberLines(row);
      case kColCounts:
        return {std::to_string(row.counts.teachers) + "/" + std::to_string(row.counts.groups) + "/" +
                std::to_string(row.counts.rooms)};
      case kColHours: return {std::to_string(row.units.size())};
      default: return EntryColumnLines(element, entries, cut, column);
    }
  }

  static std::vector<std::string> NumberLines(const ListingRow& row) {
    if (!row.placement) return row.numbers;
    return {std::to_string(row.unit) + Res(kStrBoldStart) + Res(kStrBlank) +
            ListingPlacementText(row.unit) + "</b>"};
  }

  // The code is escaped first and the bold tags are put round it afterwards, so that the tags
  // themselves are not escaped.
  static std::string ElementText(int kind, int element, bool bold) {
    std::string text = ListingCellText(kind, element);
    HtmlBytes escaped;
    WriteHtmlText(escaped, text);
    return (bold ? "<b>" : "") + std::string(escaped.begin(), escaped.end()) + (bold ? "</b>" : "");
  }

  // The writers append to a byte buffer while the cells are composed as strings, so the tag is
  // taken through a temporary buffer.
  static std::string FontTag(int kind) {
    HtmlBytes tag;
    WriteHtmlKindFontTag(tag, kind);
    return std::string(tag.begin(), tag.end());
  }
  static std::string InFont(int kind, const std::string& text) { return FontTag(kind) + text + "</font>"; }

  // A teacher or room of an entry: its code (bold when it is the listed
  // element), "&nbsp;" for a fictitious one that is not listed; nothing
  // without one.
  static std::string ElementCell(int kind, int element, int listed) {
    if (element == 0) return {};
    if (!ShownElement(kind, element)) return InFont(kind, Res(kStrBlank));
    // Both the kind and the number must match, because a teacher and a room may have the same
    // number.
    return InFont(kind, ElementText(kind, element, Kind() == kind && element == listed));
  }

  // The subject's code, or "&nbsp;" for a fictitious subject of an entry
  // that shows nothing else.
  static std::string SubjectCell(const ListedEntry& e, int groupLines) {
    const bool alone = model::IsFictitiousElement(model::kSubjects, e.subject) != 0 && groupLines == 0 &&
                       !(e.teacher != 0 && ShownElement(model::kTeachers, e.teacher)) &&
                       !(e.room != 0 && ShownElement(model::kRooms, e.room));
    return InFont(model::kSubjects, alone ? Res(kStrBlank) : ElementText(model::kSubjects, e.subject, false));
  }

  // The group lines of an entry inside one font tag.
  static std::vector<std::string> GroupCellLines(const ListedEntry& e, int groupLines) {
    // An empty line holds the entry's place, so the groups of the following entries do not move
    // up.
    if (groupLines == 0) return {std::string()};
    std::vector<std::string> lines;
    for (int line = 0; line < groupLines; ++line) {
      HtmlBytes escaped;
      WriteHtmlText(escaped, ListingGroupLine(e.shownGroups, line, GroupsPerHtmlLine()));
      lines.emplace_back(escaped.begin(), escaped.end());
    }
    // The font is opened on the first line and closed on the last, so it spans the breaks between
    // them. With a single line both tags fall on it.
    lines.front() = FontTag(model::kGroups) + lines.front();
    lines.back() += "</font>";
    return lines;
  }

  // Gives each entry the same number of lines in every column. An entry with three group lines
  // puts its teacher on the first and "&nbsp;" on the other two, so the next entry starts level in
  // all columns.
  static std::vector<std::string> EntryColumnLines(int element, const std::vector<ListedEntry>& entries, bool cut, ListingColumn column) {
    std::vector<std::string> lines;
    for (const ListedEntry& e : entries) {
      const int groupLines = GroupLines(e);
      if (column == kColGroups) {
        const std::vector<std::string> groups = GroupCellLines(e, groupLines);
        lines.insert(lines.end(), groups.begin(), groups.end());
        continue;
      }
      lines.push_back(column == kColSubject  ? SubjectCell(e, groupLines)
                      : column == kColTeacher ? ElementCell(model::kTeachers, e.teacher, element)
                                              : ElementCell(model::kRooms, e.room, element));
      lines.insert(lines.end(), static_cast<std::size_t>(std::max(groupLines - 1, 0)), "&nbsp;");
    }
    // The mark for omitted entries goes below the last shown subject and in no other column.
    if (cut && column == kColSubject) lines.push_back(kMeetingCut);
    return lines;
  }

  HtmlBytes& out_;
  int depth_ = 0;
};

}  // namespace

// With no elements left to list, the page is just head and foot. If the elements run out during
// the listing, it returns before the foot is written.
void WriteHtmlBlockUnitListingDocument(HtmlBytes& out) {
  WriteHtmlHead(out);
  const int count = ListedUnits().elementsLeft;
  if (count >= 1 && !ListingHtml(out).WriteHtmlBlockUnitListing(count)) return;
  WriteHtmlFoot(out);
}

void ExportBlockUnitListingHtml(platform::WindowHandle owner) {
  const ListedElementsKept kept;
  const int title = ListedUnits().listKind == kListingOfBlocks ? kStrHtmlBlockListTitle : kStrHtmlUnitListTitle;
  // The notice is shown only when the output reports success.
  if (RunHtmlOutput(owner, kHtmlBlockUnitListingKind, services::LoadResString(title))) services::ShowNoticeById(kStrWrittenWell);
}

}  // namespace print
