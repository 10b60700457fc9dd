#pragma once
// The pieces every HTML page of the reports is built from: the head and
// foot, the page header (logo, centre name, title), what separates two
// pages, the tags whose digits or widths the writers fill in, one element
// name inside a table cell and the legend of the element kinds. Each piece is
// appended to the bytes of the file being written, in code page 1252 with CR
// LF line ends. Texts that come from the school's data or from the user are
// escaped ("&", "<" and ">"); the tags of the string table are written as
// they stand.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace print {

using HtmlBytes = std::vector<std::uint8_t>;

// String-table texts of the pages.
constexpr int kHtmlHeadFirst = 10000;
constexpr int kHtmlHeadLines = 7;
constexpr int kHtmlFootFirst = 10010;
constexpr int kHtmlFootLines = 2;
constexpr int kHtmlAlignLeft = 10018;
constexpr int kHtmlAlignCentre = 10019;
constexpr int kHtmlAlignRight = 10020;
constexpr int kHtmlAlignCentreTop = 10024;

// The text colours of a page: 0-3 the colour tables 1-4, 4 none (black), 5
// the one explicit colour a page writer set for the cell it writes.
constexpr int kFontColourNone = 4;
constexpr int kFontColourExplicit = 5;
// The widths of a page: the element kinds' texts, the cell, the extra width
// in tenths, the extra height, and three numbers of the report.
constexpr int kHtmlWidthCount = 10;
constexpr int kHtmlCellWidth = 4;
constexpr int kHtmlExtraWidth = 5;

// The settings of the one HTML output running.
struct HtmlOutputSettings {
  int fontColourChoice = 0;
  platform::ColourRef explicitColour = 0;
  std::array<int, kHtmlWidthCount> widths{};
  bool showOwnKind = false;  // the legend names the page's own kind too ("Unidades completas")
  std::string footerText;    // code page 1252
  int logoPixelWidth = 0;
  int logoPixelHeight = 0;
  bool cellNotEmpty = false;  // an element was written in the current cell
};
HtmlOutputSettings& HtmlOutput();

// Six lowercase hexadecimal digits over text[at .. at + 5]: the low byte of
// the colour, then the second and third (a colour stored red first gives
// the HTML order red, green, blue).
void FormatColourHex(std::uint32_t colour, std::string& text, std::size_t at);

// A text as it stands, and a text of the school or the user escaped.
void WriteExportText(HtmlBytes& out, std::string_view cp1252);
void WriteHtmlText(HtmlBytes& out, std::string_view cp1252);
// The text split at its line feeds (carriage returns left out), each line
// escaped, "<br>" between lines.
void WriteHtmlTextLines(HtmlBytes& out, std::string_view cp1252);
void WriteExportNewline(HtmlBytes& out);
// "<br>" and CR LF.
void WriteHtmlBrLine(HtmlBytes& out);
// Text 10016 with its border digit (0-9).
void WriteHtmlTableStart(HtmlBytes& out, int border);
// A table, its first row and cell.
void WriteHtmlTableRowCell(HtmlBytes& out, int border);
// A cell as wide as the characters (with the extra width) in pixels of the
// screen's fixed font, then the alignment text.
void WriteHtmlWidthCell(HtmlBytes& out, int alignId, int chars);
void WriteHtmlAlignCell(HtmlBytes& out, int alignId);
void WriteHtmlTopCell(HtmlBytes& out);
// "</td>" and CR LF.
void WriteHtmlCellEndLine(HtmlBytes& out);
// `count` non-breaking spaces ("&nbsp;").
void WriteHtmlNbsp(HtmlBytes& out, int count);
void WriteHtmlBgColourCell(HtmlBytes& out, platform::ColourRef colour);
// Text 10015 in the text colour of the element kind.
void WriteHtmlKindFontTag(HtmlBytes& out, int kind);

// The rest of an opening tag: its inline style, or ">" alone with no part.
// Borders: -1 none; else the sides (2 right, 4 bottom, 8 left; 0 means the
// bottom) in the low four bits and the dashed ones in the next four.
struct HtmlStyle {
  int borders = -1;
  int width = 0;  // characters
  bool bold = false;
  std::optional<platform::ColourRef> background;
  bool centred = false;
};
void WriteHtmlStyleAttribute(HtmlBytes& out, const HtmlStyle& style);

// The string-table texts first .. first + count - 1, each with CR LF; the
// head's last line takes the page text colour of the colour table.
void WriteHtmlTemplateRun(HtmlBytes& out, int firstId, int count);
// The document's head lines, with the declaration of its code page.
void WriteHtmlHead(HtmlBytes& out);
void WriteHtmlFoot(HtmlBytes& out);
// The logo image, the centre name and the title, as the header asks.
void WriteHtmlPageHeader(HtmlBytes& out);
// What separates two pages: the centred rule.
void WriteHtmlPageSeparator(HtmlBytes& out);
// "Asignatura", "Grupo", "Aula" or "Profesor".
const char* HtmlKindName(int kind);
// The names of the kinds a page of the kind shows in its cells, each in its
// colour, joined by " - ".
void WriteHtmlKindLegend(HtmlBytes& out, int pageKind);
// One element in a cell at the column, wrapping to a new line when it would
// pass the cell width (kind 0-3, or kind + 4 for the display number; with a
// number, a group's level label or a subject's many-subjects text). Returns
// the next column.
int WriteHtmlCellElement(HtmlBytes& out, int itemKind, int element, int column, int number);
// The element's text in its kind's colour and a blank, at the width.
void WriteHtmlElementInCell(HtmlBytes& out, int itemKind, int element, int width, int number);

}  // namespace print
