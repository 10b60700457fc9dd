/*
 * Appends the pieces of an HTML page to a byte buffer given by the caller: head, page header,
 * table and cell tags, font and style tags, text and foot. Many tags are texts of the string
 * table, converted to code page 1252 and, where needed, patched with a border digit or six colour
 * digits. WriteHtmlText escapes what it writes, while WriteExportText copies bytes unchanged and
 * is meant for markup. Colours, widths and logo size are read from the shared HtmlOutput()
 * settings at each call, so these must be set before writing starts. Several functions leave a
 * row, cell or tag open, and the caller has to close it.
 */
#include "print/html/html_writer.h"

#include <algorithm>
#include <span>

#include "model/model.h"
#include "print/cell_text.h"
#include "print/html_colour_set.h"
#include "print/output_texts.h"
#include "services/centre_name.h"
#include "services/message_boxes.h"
#include "services/print_service.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"
#include "platform/text1252.h"
#include "ui/colour_schemes.h"

namespace print {
namespace {

constexpr int kStrTableStart = 10016;
constexpr int kStrWidthCell = 10017;
constexpr int kStrAlignCell = 10021;
constexpr int kStrTopCell = 10022;
constexpr int kStrRule = 10023;
constexpr int kStrBgColourCell = 10025;
constexpr int kStrKindFont = 10015;
constexpr int kStrImageParts = 10041;  // 10041-10044
constexpr int kStrStyleStart = 10077;
constexpr int kStrFirstSide = 10078;   // top, right, bottom, left
constexpr int kStrSolid = 10082;
constexpr int kStrDashed = 10083;
constexpr int kStrStyleWidth = 10084;
constexpr int kStrStyleBold = 10085;
constexpr int kStrStyleBackground = 10086;
constexpr int kStrStyleCentred = 10087;
constexpr int kStrStyleEnd = 10088;
constexpr int kPageTextColourSlot = 10;
constexpr std::size_t kColourDigitsFromEnd = 8;
constexpr std::size_t kStyleColourDigits = 6;
// Here the digits have a fixed place from the start of the text, not from its end, so an edit of
// that string before this position would misplace the colour.
constexpr std::size_t kColourDigitsAt = 14;
constexpr int kFooterModeMask = 3;
constexpr int kFooterText = 2;
constexpr int kBottomSide = 4;
// Serves both as the number of sides and as the shift from the side bits to the dashed bits.
constexpr int kSideBits = 4;
constexpr const char* kLogoPageName = "\xB1logo_vako\xB1.bmp";
// Indexed by kind & 3, so the order must follow the numbers of the model's kinds. The legend has
// its own order below.
constexpr const char* kKindNames[] = {"Asignatura", "Grupo", "Aula", "Profesor"};
constexpr int kLegendOrder[] = {model::kSubjects, model::kTeachers, model::kRooms, model::kGroups};

std::string Text(int id) { return platform::Cp1252FromUtf8(services::LoadResString(id)); }

// A text of the string table with six colour digits put in, counted from
// its end; a text too short for them is written empty.
// The text with the colour's six digits that many characters from its end
// (the tags end in the digits and '">'; a style value in the digits).
std::string WithColourFromEnd(int id, platform::ColourRef colour, std::size_t fromEnd = kColourDigitsFromEnd) {
  std::string text = Text(id);
  if (text.size() < fromEnd) return {};
  FormatColourHex(colour, text, text.size() - fromEnd);
  return text;
}

// Without a current colour set the span is empty; ui::ColourValue is called here only after
// UsesColourTable() has found a set.
std::span<const std::uint8_t> LoadedColours() {
  const HtmlColourSet* set = CurrentHtmlColourSet();
  return set == nullptr ? std::span<const std::uint8_t>{} : std::span<const std::uint8_t>(*set);
}

// Both conditions matter: a choice below kFontColourNone selects a table, but there may be no set
// to read from.
bool UsesColourTable() { return HtmlOutput().fontColourChoice < kFontColourNone && CurrentHtmlColourSet() != nullptr; }

// The extra width is in tenths of the text. With an extra of 5, 20 characters count as 20 + 100 /
// 10 = 30, times the width of a fixed character. The division drops fractions, so 7 characters
// with an extra of 1 stay 7.
int PixelsOfChars(int chars) {
  const int extra = HtmlOutput().widths[kHtmlExtraWidth];
  return (chars + chars * extra / 10) * services::ShellState().fonts.fixedCharWidth;
}

// The four texts are the fixed parts of the tag, and name, width and height go between them in
// that order. Their ids must stay consecutive.
void WriteLogoImage(HtmlBytes& out) {
  const HtmlOutputSettings& s = HtmlOutput();
  WriteExportText(out, Text(kStrImageParts));
  WriteExportText(out, kLogoPageName);
  WriteExportText(out, Text(kStrImageParts + 1));
  WriteExportText(out, std::to_string(s.logoPixelWidth));
  WriteExportText(out, Text(kStrImageParts + 2));
  WriteExportText(out, std::to_string(s.logoPixelHeight));
  WriteExportText(out, Text(kStrImageParts + 3));
  WriteExportNewline(out);
}

void WriteCentreName(HtmlBytes& out, const std::string& name) {
  WriteHtmlTableStart(out, 0);
  WriteExportText(out, "<tr>");
  WriteHtmlAlignCell(out, kHtmlAlignCentre);
  WriteExportText(out, "<h2>");
  // Each piece up to a line break is escaped by itself and followed by "<br>". The piece after the
  // last break is written after the loop, which also covers a name without breaks.
  std::size_t from = 0;
  for (std::size_t at = name.find(static_cast<char>(services::kCentreNameLineBreak)); at != std::string::npos;
       from = at + 1, at = name.find(static_cast<char>(services::kCentreNameLineBreak), from)) {
    WriteHtmlText(out, std::string_view(name).substr(from, at - from));
    WriteExportText(out, "<br>");
  }
  WriteHtmlText(out, std::string_view(name).substr(from));
  WriteExportText(out, "</h2></td></tr></table>");
  WriteExportNewline(out);
}

}  // namespace

// One object for the whole program, created at the first call. Changes made by the title dialog or
// by a cell writer are seen by all later calls.
HtmlOutputSettings& HtmlOutput() {
  static HtmlOutputSettings settings;
  return settings;
}

// A ColourRef has red in its lowest byte, so taking the bytes from the lowest up gives the red,
// green, blue order of HTML: 0x00FF8000 becomes "0080ff". A text too short for six digits at that
// place is lengthened first.
void FormatColourHex(std::uint32_t colour, std::string& text, std::size_t at) {
  constexpr char kDigits[] = "0123456789abcdef";
  if (text.size() < at + 6) text.resize(at + 6, '0');
  for (int byte = 0; byte < 3; ++byte) {
    const unsigned value = (colour >> (8 * byte)) & 0xFF;
    text[at + 2 * static_cast<std::size_t>(byte)] = kDigits[value >> 4];
    text[at + 2 * static_cast<std::size_t>(byte) + 1] = kDigits[value & 15];
  }
}

void WriteExportText(HtmlBytes& out, std::string_view cp1252) { out.insert(out.end(), cp1252.begin(), cp1252.end()); }

// Quotes are left as they are, so this suits text between tags and not attribute values.
void WriteHtmlText(HtmlBytes& out, std::string_view cp1252) {
  for (char c : cp1252) {
    switch (c) {
      case '&': WriteExportText(out, "&amp;"); break;
      case '<': WriteExportText(out, "&lt;"); break;
      case '>': WriteExportText(out, "&gt;"); break;
      default: out.push_back(static_cast<std::uint8_t>(c));
    }
  }
}

void WriteExportNewline(HtmlBytes& out) { WriteExportText(out, "\r\n"); }

void WriteHtmlBrLine(HtmlBytes& out) {
  WriteExportText(out, "<br>");
  WriteExportNewline(out);
}

void WriteHtmlTableStart(HtmlBytes& out, int border) {
  std::string text = Text(kStrTableStart);
  // The border is the character before the last one of the stored text and is overwritten in
  // place. It has room for one digit, hence the clamp: 12 is written as 9.
  if (text.size() >= 2) text[text.size() - 2] = static_cast<char>('0' + std::clamp(border, 0, 9));
  WriteExportText(out, text);
}

// Leaves table, row and cell open for the caller to close.
void WriteHtmlTableRowCell(HtmlBytes& out, int border) {
  WriteHtmlTableStart(out, border);
  WriteExportText(out, "<tr><td>");
}

// The width is given in characters and written in pixels. Nothing is written after the alignment
// text, so that text has to complete the tag.
void WriteHtmlWidthCell(HtmlBytes& out, int alignId, int chars) {
  WriteExportText(out, Text(kStrWidthCell));
  WriteExportText(out, std::to_string(PixelsOfChars(chars)));
  WriteExportText(out, Text(alignId));
}

void WriteHtmlAlignCell(HtmlBytes& out, int alignId) {
  WriteExportText(out, Text(kStrAlignCell));
  WriteExportText(out, Text(alignId));
}

void WriteHtmlTopCell(HtmlBytes& out) { WriteExportText(out, Text(kStrTopCell)); }

void WriteHtmlCellEndLine(HtmlBytes& out) {
  WriteExportText(out, "</td>");
  WriteExportNewline(out);
}

void WriteHtmlNbsp(HtmlBytes& out, int count) {
  for (int i = 0; i < count; ++i) WriteExportText(out, "&nbsp;");
}

void WriteHtmlBgColourCell(HtmlBytes& out, platform::ColourRef colour) {
  std::string text = Text(kStrBgColourCell);
  // If the stored text is too short to hold the digits it is written unchanged, unlike in
  // WithColourFromEnd, which gives an empty text.
  if (text.size() >= kColourDigitsAt + 6) FormatColourHex(colour, text, kColourDigitsAt);
  WriteExportText(out, text);
}

// An explicit colour comes first, then the colour table, and otherwise the text is black. The
// kinds use the even entries of the table: kind 3 reads entry 6. The caller writes "</font>".
void WriteHtmlKindFontTag(HtmlBytes& out, int kind) {
  const HtmlOutputSettings& s = HtmlOutput();
  platform::ColourRef colour = 0;
  if (s.fontColourChoice == kFontColourExplicit) {
    colour = s.explicitColour;
  } else if (UsesColourTable()) {
    colour = ui::ColourValue(2 * (kind & 3), LoadedColours());
  }
  WriteExportText(out, WithColourFromEnd(kStrKindFont, colour));
}

// Finishes a tag whose name has just been written without its ">". The low four bits of borders
// choose the sides and the next four which of them are dashed: 78 is 14 + 64, so right, bottom and
// left are drawn, the bottom one dashed. A negative value asks for no border at all.
void WriteHtmlStyleAttribute(HtmlBytes& out, const HtmlStyle& style) {
  std::vector<std::string> parts;
  if (style.borders >= 0) {
    int sides = style.borders & 15;
    const int dashed = (style.borders >> kSideBits) & 15;
    // A border value without side bits means the bottom side, not none.
    if (sides == 0) sides = kBottomSide;
    for (int side = 0; side < kSideBits; ++side) {
      if ((sides & (1 << side)) == 0) continue;
      parts.push_back(Text(kStrFirstSide + side) + Text((dashed & (1 << side)) != 0 ? kStrDashed : kStrSolid));
    }
  }
  if (style.width > 0) parts.push_back(Text(kStrStyleWidth) + std::to_string(PixelsOfChars(style.width)) + "px");
  if (style.bold) parts.push_back(Text(kStrStyleBold));
  if (style.background) parts.push_back(WithColourFromEnd(kStrStyleBackground, *style.background, kStyleColourDigits));
  if (style.centred) parts.push_back(Text(kStrStyleCentred));
  // The tag must be ended even if no style was asked for, since callers never write the ">"
  // themselves.
  if (parts.empty()) {
    WriteExportText(out, ">");
    return;
  }
  WriteExportText(out, Text(kStrStyleStart));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) WriteExportText(out, ";");
    WriteExportText(out, parts[i]);
  }
  WriteExportText(out, Text(kStrStyleEnd));
}

// Writes consecutive texts of the string table, one per line. An empty text is skipped together
// with its line end. The last line of the head takes the page's text colour when a colour table is
// in use.
void WriteHtmlTemplateRun(HtmlBytes& out, int firstId, int count) {
  for (int id = firstId; id < firstId + count; ++id) {
    if (services::LoadResString(id).empty()) continue;
    const bool bodyLine = id == kHtmlHeadFirst + kHtmlHeadLines - 1;
    WriteExportText(out, bodyLine && UsesColourTable()
                             ? WithColourFromEnd(id, ui::ColourValue(kPageTextColourSlot, LoadedColours()))
                             : Text(id));
    WriteExportNewline(out);
  }
}

// The texts are the stored code page 1252 bytes; the head says so, after
// "<html>" and "<head>", so that no browser reads them in another code.
void WriteHtmlHead(HtmlBytes& out) {
  constexpr int kLinesBeforeCharset = 2;
  WriteHtmlTemplateRun(out, kHtmlHeadFirst, kLinesBeforeCharset);
  WriteExportText(out, "    <meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">");
  WriteExportNewline(out);
  // The second run goes on from the absolute id, so the last head line is still recognised and
  // coloured.
  WriteHtmlTemplateRun(out, kHtmlHeadFirst + kLinesBeforeCharset, kHtmlHeadLines - kLinesBeforeCharset);
}
void WriteHtmlFoot(HtmlBytes& out) { WriteHtmlTemplateRun(out, kHtmlFootFirst, kHtmlFootLines); }

// Logo, centre name and title are independent, and each is left out when not chosen or empty. The
// logo needs both a stored height and its option bit. An empty title ends the header with nothing
// after it.
void WriteHtmlPageHeader(HtmlBytes& out) {
  const std::uint8_t header = services::pref::Byte(services::pref::kHeaderOptions);
  if (services::pref::Int16(services::pref::kLogoHeight) > 0 && (header & services::pref::kHeaderLogo) != 0) {
    WriteLogoImage(out);
  }
  const std::string name = services::CentreName();
  if ((header & services::pref::kHeaderCentreName) != 0 && !name.empty()) WriteCentreName(out, name);
  const std::string title = platform::Cp1252FromUtf8(services::PrintEngine().title);
  if (title.empty()) return;
  WriteExportText(out, "<h3");
  HtmlStyle centred;
  centred.centred = true;
  WriteHtmlStyleAttribute(out, centred);
  WriteHtmlText(out, title);
  WriteExportText(out, "</h3><br>");
  WriteExportNewline(out);
}

// Mode 0 writes the rule and mode 2 the footer text; modes 1 and 3 write nothing.
void WriteHtmlPageSeparator(HtmlBytes& out) {
  const int mode = services::pref::Byte(services::pref::kHtmlFooterMode) & kFooterModeMask;
  if (mode == 0) WriteExportText(out, Text(kStrRule));
  if (mode == kFooterText) WriteHtmlText(out, HtmlOutput().footerText);
}

const char* HtmlKindName(int kind) { return kKindNames[kind & 3]; }

// Names the kinds that appear in the cells, each in its own colour. A kind of width 0 is left out,
// and so is the page's own kind unless showOwnKind is set. The separator depends on what was
// written before, not on the position in the list.
void WriteHtmlKindLegend(HtmlBytes& out, int pageKind) {
  const HtmlOutputSettings& s = HtmlOutput();
  bool first = true;
  for (int kind : kLegendOrder) {
    if (s.widths[static_cast<std::size_t>(kind)] == 0 || (kind == pageKind && !s.showOwnKind)) continue;
    if (!first) WriteExportText(out, " - ");
    first = false;
    WriteHtmlKindFontTag(out, kind);
    WriteExportText(out, HtmlKindName(kind));
    WriteExportText(out, "</font>");
  }
}

// Returns the column for the next element, counting one for the blank that follows each. In a cell
// 10 wide, an element of width 5 at column 6 would reach 11, so a break is written, it starts at
// column 0 and 6 is returned.
int WriteHtmlCellElement(HtmlBytes& out, int itemKind, int element, int column, int number) {
  const HtmlOutputSettings& s = HtmlOutput();
  const int width = s.widths[static_cast<std::size_t>(itemKind & 3)];
  if (width <= 0) return column + width + 1;
  if (column + width > s.widths[kHtmlCellWidth]) {
    WriteHtmlBrLine(out);
    column = 0;
  }
  WriteHtmlElementInCell(out, itemKind, element, width, number);
  return column + width + 1;
}

// Writes one element without checking that it fits the line. It marks the cell as not empty in the
// shared settings; nothing here clears that mark, so whoever reads it per cell must reset it
// first.
void WriteHtmlElementInCell(HtmlBytes& out, int itemKind, int element, int width, int number) {
  WriteHtmlKindFontTag(out, itemKind & 3);
  std::string text = CellElementText(itemKind, element, width, number);
  // The optional-subject label with its number keeps to the kind's width too.
  if (number != 0 && itemKind == model::kSubjects) text.resize(std::min(text.size(), static_cast<std::size_t>(std::min(width, kMaxNameLength))));
  WriteHtmlText(out, text);
  WriteExportText(out, "</font> ");
  HtmlOutput().cellNotEmpty = true;
}

// Line feeds become "<br>" and carriage returns are dropped, so both kinds of line end give the
// same result.
void WriteHtmlTextLines(HtmlBytes& out, std::string_view cp1252) {
  bool first = true;
  std::string line;
  const auto flush = [&] {
    // The break is written before each line except the first, so "a\nb" gives "a<br>b".
    if (!first) WriteExportText(out, "<br>");
    WriteHtmlText(out, line);
    line.clear();
    first = false;
  };
  for (const char c : cp1252) {
    if (c == '\r') continue;
    if (c == '\n') {
      flush();
      continue;
    }
    line += c;
  }
  // The text after the last line feed has none of its own to flush it. For an empty text this
  // writes nothing.
  flush();
}

}  // namespace print
