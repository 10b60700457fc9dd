// What the print engine draws on a page: the header (logo, centre name,
// title), the footer (page number, date and time, right footer text), and
// the texts and lines of the reports with the job's colours, fonts and pen.
#include <algorithm>
#include <string>

#include "platform/os.h"
#include "platform/text_fit.h"
#include "platform/text1252.h"
#include "services/byte_fields.h"
#include "services/centre_name.h"
#include "services/print_names.h"
#include "services/print_service.h"
#include "services/print_canvas_text.h"
#include "services/program_preferences.h"
#include "services/shell_state.h"

namespace services {
namespace {

constexpr int kDateWidthChars = 25;
constexpr int kColourPairBytes = 8;  // text and background colour of a colour kind

platform::Canvas* Page() { return PrintEngine().page; }

// The title takes two lines of its font under the header.
int TitleLinesHeight() {
  const PrintJob& job = PrintEngine();
  return 2 * (job.severalFonts != 0 ? job.titleLineHeight : job.lineHeight);
}

bool HeaderShows(std::uint8_t bit) { return pref::AnyBit(pref::kHeaderOptions, bit); }

bool FooterShowsDate() { return pref::AnyBit(pref::kPrintDateOptions, pref::kPrintDateBit); }

// The centre name's lines (UTF-8).
std::vector<std::string> CentreLines() {
  std::vector<std::string> lines;
  for (const std::string& line : CentreNameLines()) lines.push_back(platform::Utf8From1252(line));
  return lines;
}

std::string RightFooterText() {
  const auto& prefs = ShellState().preferences;
  const auto* begin = prefs.data() + pref::kRightFooter;
  const auto* end = std::find(begin, begin + pref::kRightFooterSize - 1, std::uint8_t{0});
  return platform::Utf8From1252(std::string(begin, end));
}

std::string FooterDate() {
  const platform::LocalTime now = platform::LocalNow();
  return std::to_string(now.day) + "/" + std::to_string(now.month) + "/" + std::to_string(now.year) + "-" +
         std::to_string(now.hour) + ":" + std::to_string(now.minute);
}

// The text colour of the colour kind: black without colour printing or for
// a colour that is not plain RGB.
platform::ColourRef TextColourOf(const PrintJob& job) {
  if ((job.colour & 1) == 0) return 0;
  std::uint32_t colour = job.cellColour;
  const bool cellColoured = (job.colour & 2) != 0 && job.colourKind >= 0 && job.colourKind <= 3;
  if (!cellColoured) {
    const auto& set = ShellState().activeColourSet;
    const std::size_t at = static_cast<std::size_t>(std::clamp(job.colourKind, 0, kPlainColourKind)) * kColourPairBytes;
    colour = at + 4 <= set.size() ? ReadU32(set.data() + at) : 0;
  }
  return colour < kPlainColourLimit ? colour : 0;
}

// The rectangle grown to the font's full height where it is shorter, with
// the text where the rectangle puts it: lines a line height apart, closer
// than the font's height when "Altura extra" takes the leading away, keep
// the tails of g, y and p.
platform::Rect WithFullLineHeight(platform::Rect rect, int fontHeight, unsigned format) {
  const int grow = fontHeight - rect.Height();
  if (grow <= 0) return rect;
  if ((format & platform::kTextSingleLine) != 0 && (format & platform::kTextVCentre) != 0) {
    rect.top -= grow / 2;
    rect.bottom += grow - grow / 2;
  } else if ((format & platform::kTextSingleLine) != 0 && (format & platform::kTextBottom) != 0) {
    rect.top -= grow;
  } else {
    rect.bottom += grow;
  }
  return rect;
}

// Draws in the job's text colour and, with several fonts, in the font of the
// job's category; whole: narrowed as needed for the text (its trailing blanks
// aside) to fit the rectangle's width. The text is never cut above or below
// its font's height. The colour kind and font category go back to plain and
// general.
int DrawPrintTextIn(platform::Canvas* page, std::string_view text, platform::Rect rect, unsigned format, bool whole) {
  PrintJob& job = PrintEngine();
  int drawn = 0;
  if (page != nullptr) {
    page->SetTextColour(TextColourOf(job));
    if (job.severalFonts != 0) page->SelectFont(job.categoryFonts[static_cast<std::size_t>(job.fontCategory & 7)]);
    const platform::Font font = page->CurrentFont();
    if (whole) {
      const std::size_t last = text.find_last_not_of(' ');
      platform::SelectFontToFit(*page, text.substr(0, last == std::string_view::npos ? 0 : last + 1), rect.Width());
    }
    rect = WithFullLineHeight(rect, page->Metrics().height, format);
    drawn = page->DrawText(rect, text, format);
    page->SelectFont(font);
  }
  job.colourKind = kPlainColourKind;
  job.fontCategory = kCategoryGeneral;
  return drawn;
}

}  // namespace

void DrawPageFooter(int footerMode) {
  PrintJob& job = PrintEngine();
  platform::Canvas* page = Page();
  if (page == nullptr) return;
  if (footerMode > 0) {
    DrawPrintText(std::to_string(job.pageCounter), {0, job.pageHeight - 2 * job.lineHeight, job.pageWidth, job.pageHeight},
                  platform::kTextCentre | platform::kTextNoPrefix);
  }
  const int top = job.pageHeight - (job.dateLineHeight + 3);
  if (FooterShowsDate() && footerMode != kFooterNoDate) {
    job.fontCategory = kCategoryDate;
    DrawPrintText(FooterDate(), {0, top, kDateWidthChars * job.charWidth, job.pageHeight},
                  platform::kTextLeft | platform::kTextNoPrefix);
  }
  const std::string right = RightFooterText();
  if (!right.empty()) {
    job.fontCategory = kCategoryDate;
    DrawPrintText(right, {job.pageWidth / 2, top, job.pageWidth, job.pageHeight}, platform::kTextRight | platform::kTextNoPrefix);
  }
}

int MeasurePageHeader(int& height) {
  const PrintJob& job = PrintEngine();
  int width = 0;
  height = job.lineHeight;
  if (HeaderShows(pref::kHeaderLogo)) {
    width = job.logoWidth;
    height = job.logoHeight + 2 * job.lineHeight;
  }
  if (HeaderShows(pref::kHeaderCentreName)) {
    platform::Canvas measure = platform::QueryCanvas();
    measure.SelectFont(job.boldFont);
    for (const std::string& line : CentreLines()) {
      const platform::Size extent = measure.TextExtent(line);
      width = std::max(width, extent.width);
      height += extent.height;
    }
  }
  height += 2 * job.lineHeight;
  return width + 4 * job.charWidth;
}

void DrawLogo(int xOffset) {
  const PrintJob& job = PrintEngine();
  if (Page() == nullptr || job.logo.IsNull()) return;
  const platform::Size size = job.logo.Dimensions();
  const int x = job.leftMargin + xOffset;
  Page()->DrawBitmap(job.logo, {x, job.lineHeight, x + job.logoWidth, job.lineHeight + job.logoHeight},
                     {0, 0, size.width, size.height});
}

void DrawPageHeader(int mode) {
  PrintJob& job = PrintEngine();
  job.linePosition = 0;
  int height = 0;
  const int width = MeasurePageHeader(height);
  if (mode < 0) {
    job.headerHeight = height;
    if (!job.title.empty()) job.linePosition = TitleLinesHeight();
    return;
  }
  if (Page() == nullptr) return;
  SelectPrintBoldFont();
  int y = job.lineHeight;
  if (HeaderShows(pref::kHeaderLogo) && !job.logo.IsNull()) {
    DrawLogo(job.logoWidth < width ? (width - job.logoWidth) / 2 : 0);
    y += job.logoHeight + job.lineHeight;
  }
  const std::vector<std::string> lines = CentreLines();
  if (HeaderShows(pref::kHeaderCentreName) && !lines.empty()) {
    std::string block;
    for (const std::string& line : lines) block += (block.empty() ? "" : "\n") + line;
    DrawPrintText(block, {job.leftMargin, y, job.leftMargin + width, y + 3 * job.lineHeight},
                  platform::kTextCentre | platform::kTextNoPrefix);
  }
  if (mode > 0) DrawPageTitle();
  SelectPrintBodyFont();
}

void DrawPageTitle() {
  PrintJob& job = PrintEngine();
  if (Page() == nullptr || job.title.empty()) return;
  const int titleLines = TitleLinesHeight();
  job.fontCategory = kCategoryTitle;
  DrawPrintText(job.title, {0, job.headerHeight, job.pageWidth, job.headerHeight + titleLines},
                platform::kTextCentre | platform::kTextNoClip | platform::kTextNoPrefix);
  job.linePosition = titleLines;
}

void SelectPrintBoldFont() {
  if (Page() != nullptr) Page()->SelectFont(PrintEngine().boldFont);
}

void SelectPrintBodyFont() {
  if (Page() != nullptr) Page()->SelectFont(PrintEngine().bodyFont);
}

int DrawPrintTextOn(platform::Canvas& page, std::string_view text, platform::Rect rect, unsigned format) {
  return DrawPrintTextIn(&page, text, rect, format, false);
}

int DrawPrintText(std::string_view text, platform::Rect rect, unsigned format) {
  return DrawPrintTextIn(Page(), text, rect, format, false);
}

int DrawPrintTextWhole(std::string_view text, platform::Rect rect, unsigned format) {
  return DrawPrintTextIn(Page(), text, rect, format, true);
}

int PrintTextWidth(std::string_view text, int category) {
  const PrintJob& job = PrintEngine();
  platform::Canvas* page = Page();
  if (page == nullptr) return static_cast<int>(text.size()) * job.charWidth;
  const platform::Font font = page->CurrentFont();
  if (job.severalFonts != 0) page->SelectFont(job.categoryFonts[static_cast<std::size_t>(category & 7)]);
  const int width = page->TextExtent(text).width;
  page->SelectFont(font);
  return width;
}

void DrawPrintLine(int x1, int y1, int x2, int y2) {
  if (Page() == nullptr) return;
  Page()->SelectPen(PrintEngine().pen);
  Page()->MoveTo({x1, y1});
  Page()->LineTo({x2, y2});
}

}  // namespace services
