#pragma once
// The print engine of every printed report: the one job that can exist at a
// time, set up for a numbered report kind (its printer, orientation and font,
// remembered per kind), the page metrics, the page header (logo, centre name,
// title) and footer (page number, date and time, right footer text), the
// progress dialog "DialogoImp" with its "Cancelar", the end of the job with
// its messages, and the title dialog that comes before it. A report calls, in
// order: RunPrintTitleDialog, SetUpPrinter (after setting the required
// width), StartPrintJob, pages (DrawPageHeader with the title on the first,
// NewPrintPage between pages, EndPrintPage after the last), EndPrintJob and
// ReleasePrinter. A report goes to the chosen printer, into a PDF file the
// user names, or, for a preview, into a PDF opened in the document viewer.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/message.h"
#include "platform/print.h"
#include "platform/types.h"
#include "services/busy_loop.h"

namespace services {

// PrintRequestFlags: bit 0 "Impr. defecto" (no title dialog, the default
// printer without the printer dialog), bit 1 a timetable print.
constexpr std::uint8_t kRequestDefaults = 0x01;
constexpr std::uint8_t kRequestTimetable = 0x02;

// The colour kind of a text: the element kinds 0 to 3, 4 days and periods,
// 5 plain text.
constexpr int kPlainColourKind = 5;
// Colours at or above this are not plain RGB values: they print black.
constexpr std::uint32_t kPlainColourLimit = 0x1000000;
// Font categories of the several-fonts mode.
constexpr int kCategoryGeneral = 0;
constexpr int kCategoryFootnotes = 5;
constexpr int kCategoryTitle = 6;
constexpr int kCategoryDate = 7;

// Footer modes of EndPrintPage and NewPrintPage: above 0 the page number is
// printed; kFooterNoDate leaves out the date and time too.
constexpr int kFooterNumbered = 1;
constexpr int kFooterNoDate = -10;

// The one print job (values in device units unless named otherwise).
struct PrintJob {
  // Modes.
  int preview = 0;                   // the job is shown instead of printed
  std::uint8_t colour = 0;           // bit 0 colour printing, bit 1 texts in the cell colour
  std::uint8_t severalFonts = 0;
  std::uint8_t requestFlags = 0;     // PrintRequestFlags
  bool toPdf = false;                // the title dialog's "Imprimir a archivo PDF"
  std::filesystem::path pdfFile;     // where the PDF goes (asked when empty)
  std::string title;                 // the page header's title (UTF-8)
  // The title code whose title the user accepted for a print that has not
  // started yet (-1 none): should the print fail before it starts, the
  // title dialog shows that title again rather than its first one.
  int titleCodeNotPrinted = -1;
  int copies = 1;
  int backgroundChoice = 0;          // BackgroundTableChoice of a timetable print

  // The job.
  int lastPageResult = 1;            // of the last page started or ended
  int pageCounter = 0;
  // A layout run that prints nothing (StartPageCount): its pages start and
  // end on a canvas that only measures, and are only counted.
  bool countingPages = false;
  std::string documentName;          // at most 32 characters
  platform::WindowHandle progress = platform::kNoWindow;
  std::unique_ptr<BusyLoop> busy;
  std::unique_ptr<platform::PrintJob> job;
  platform::Canvas* page = nullptr;  // the page being drawn, or the measuring canvas
  std::filesystem::path previewFolder;

  // Set by the caller before SetUpPrinter.
  int requiredCharsPerLine = 0;
  int lineWidth = 1;                 // 1 to 8, for the timetables
  // The font of the timetables and listings is kept per element kind, and
  // for the listings by day and period apart.
  int printElementKind = 0;
  bool listingByDayAndPeriod = false;

  // Page metrics.
  int pageWidth = 0;                 // printable area
  int pageHeight = 0;
  int charWidth = 0;
  int lineHeight = 0;
  int leading = 0;                   // internal plus external leading of the body font
  int extraWidth = 0;                // character width minus the font's average width
  int charsPerLine = 0;
  int leftMargin = 0;
  int headerHeight = 0;
  int linePosition = 0;              // the current line, below the header
  int bodyHeight = 0;                // usable height below the header
  // In tenths of a millimetre.
  int pageWidthTenths = 0;
  int pageHeightTenths = 0;
  int physicalWidthTenths = 0;
  int physicalHeightTenths = 0;
  int physicalLeftTenths = 0;
  int physicalTopTenths = 0;
  int pageWidthMm = 0;

  // Several-fonts metrics of the footnotes, title and date categories.
  int footnoteCharWidth = 0;
  int footnoteLineHeight = 0;
  int footnoteExtraWidth = 0;
  int footnoteLeading = 0;
  int titleLineHeight = 0;
  int dateLineHeight = 0;

  // Drawing state: both go back to plain after every text.
  int colourKind = kPlainColourKind;
  int fontCategory = kCategoryGeneral;
  platform::ColourRef cellColour = 0;

  // Drawing objects.
  platform::Font bodyFont;
  platform::Font boldFont;
  std::array<platform::Font, 8> categoryFonts;
  platform::Pen pen;
  std::array<bool, 6> hatchBrushMade{};
  int brushesMade = 0;               // hatch brushes created in this job

  // The logo: its bitmap and its printed size.
  platform::Bitmap logo;
  int logoWidth = 0;
  int logoHeight = 0;

  // A dialog that counts the reports printed while it is open: a job that
  // ends well sets bit 0 of its flags and repaints it.
  platform::WindowHandle countingDialog = platform::kNoWindow;
  std::uint8_t countingFlags = 0;
};
PrintJob& PrintEngine();

// The logo file beside the settings file.
constexpr const char* kLogoFileName = "logo.bmp";

// The controls of the title dialog that read the school's data, handed in
// by the report (print::RunTitleStep fills them); left empty they stay
// hidden.
struct TitleStepExtras {
  // 113 "Tabla fondo": the background table of a timetable print (offered
  // with kRequestTimetable): the new choice, or -1.
  std::function<int(platform::WindowHandle dialog, int choice)> chooseBackground;
  // 115 and 116: the kinds whose level-63 elements the tutorship prints
  // output, and the drawing of the button.
  std::function<void(platform::WindowHandle dialog)> chooseLevel63;
  std::function<void(const platform::DrawItemInfo& item)> drawLevel63;
  // The title of the codes whose text the report prepares (569, the
  // substitutions of a day; 4927, 4928 and 4952, the department
  // distribution's prints).
  std::string preparedTitle;
  // With "Impr. defecto" the report asks the number of copies itself once
  // its pages are laid out (the timetable print shows how many of its
  // timetables take more than a page).
  bool copiesAfterLayout = false;
};

// The legend of the free-cells prints ("Título impresión y siglas"): whether
// the widest column leaves room for the legend letters, whether the legend
// prints, and its five lines (UTF-8, at most 59 characters each).
constexpr int kLegendLines = 5;
struct PrintLegendChoice {
  bool fits = false;
  bool printLegend = false;
  std::array<std::string, kLegendLines> lines;
};

// The title step before the printer set-up ("Título impresión"): 0 when
// cancelled, 1 when accepted, 3 when accepted with "Salida a archivo de
// texto". The title code is a string id, or two (low and high 16 bits)
// joined, or 0 for no title. With "Impr. defecto" (kRequestDefaults) no
// dialog shows: the title comes from the code, and the timetables, the
// timetables by subject and the sheets ask only for the number of copies.
// The report bit (one bit) keeps its kind's colour and several-fonts choices.
int RunPrintTitleDialog(platform::WindowHandle owner, int titleCode, int reportBit,
                        const TitleStepExtras& extras = {});
// "Título impresión y siglas", the title step of the free-cells prints: the
// title (from the string, none for 0), the legend lines (offered only when
// they fit; "Sin siglas" prints without them), the job's choices and the
// background table. 1 when accepted, 0 when cancelled; the report's request
// flags stay unless the background table is chosen.
int RunPrintTitleLegendDialog(platform::WindowHandle owner, int titleStringId, PrintLegendChoice& legend,
                              const TitleStepExtras& extras);
// The title of a title code: in the dialog a field label shows without its
// accelerator mark and trailing colon.
std::string PrintTitleOfCode(int titleCode, bool inDialog);
// The header checks 900 "Nombre centro" and 901 "Logotipo centro" from the
// header options (never 0).
void SyncHeaderChecks(platform::WindowHandle dialog);
// A click on 900 (centreName) or 901: with a logo, a set bit gives way to
// the other one and a clear bit is added; the checks follow.
void ToggleHeaderCheck(platform::WindowHandle dialog, bool centreName);
// "Tabla fondo: " and the table (1-4 or "Ninguna") on button 113.
void ShowBackgroundTableText(platform::WindowHandle dialog, int choice);
// "Confirmación para imprimir y número de copias": the copies (1-99), or -1
// when cancelled. longTimetables (the timetables longer than a page) is
// shown when not negative.
int PideNumCopias(platform::WindowHandle owner, int longTimetables);

// Sets up the printer, the font and the page metrics for a report kind (0 to
// 31) with the font categories of the mask; nonzero when ready, 0 when there
// is no printer or the user cancelled (then nothing stays held). The line
// width of the timetables is set by the caller before.
int SetUpPrinter(platform::WindowHandle owner, int reportKind, int categoryMask);
// The body font size of a report kind that has none stored: 9 points scaled
// by the characters per line at 9 points over the required characters plus
// those of 20 mm, rounded, at most 10.
int AutomaticPrintPoints(int charsPerLine, int requiredChars, int charsIn20Mm);
// The printer of "Impr. defecto" with the report kind's orientation: false
// when the request asks for the printer dialog (neither defaults nor a
// landscape kind) or there is no default printer.
bool PrinterFromProfile(int reportKind);
// The width of 20 mm on the page (the largest left margin), in pixels.
int PixelsOf20Mm(const PrintJob& job);
// After the caller changed the character width or line height: the
// characters per line, the left margin (centring the required width, at
// most 20 mm), the header and the body height.
void ComputePageMargins();
// Narrows the character width and the line height by the extra width and
// height (0 to 10) of the timetable options, then ComputePageMargins.
void ApplyExtraWidthHeight(int extraWidth, int extraHeight);

// Starts the document with the document name and shows its progress dialog;
// the stop flag is cleared; the first page is begun with the header of the
// mode (DrawPageHeader's: -1 only measures it, for pages that draw all they
// show). False after a message.
bool StartPrintJob(platform::WindowHandle owner, std::string_view documentName, int firstHeaderMode = 1);
// Starts a page (the first one, or the next after EndPrintPage) with its
// header (DrawPageHeader's mode: 1 with the title); false when the job has
// failed or was stopped.
bool StartPrintPage(int headerMode = 0);
// Counts the page, draws its footer (footer mode above 0: the page number;
// kFooterNoDate: no date either) and ends it; nonzero when the job must stop.
int EndPrintPage(int footerMode);
// Ends the page, starts the next one and draws its header without the
// title; nonzero when the job must stop.
int NewPrintPage(int footerMode);
// A run of the report's layout that prints nothing, for a report that must
// know its pages before it prints: between the two calls the pages start
// and end as in a job (the page counter counts them, the page header takes
// its place) on the printer set up, and nothing is drawn or spooled.
void StartPageCount();
void EndPageCount();
// A job of pages under the document name: printPage draws the page being
// printed and returns true when it was the last; every page ends with the
// footer mode. Nothing when the job cannot start.
void PrintPageRun(platform::WindowHandle owner, std::string_view documentName, int footerMode,
                  const std::function<bool()>& printPage);
// Takes one waiting message: Escape or "Cancelar" stop the job. Nonzero when
// the job is to stop.
int PollPrintCancel();
// Ends the document: aborts it with "Impresión cancelada por el usuario"
// after a stop, or with the spooler's error; re-enables the windows and
// closes the progress dialog.
void EndPrintJob(platform::WindowHandle owner);
void ReleasePrinter();
// Removes the previews of this run (the folders with their PDF that the
// viewer was given); at the end of the run. A preview that never reached the
// viewer is removed at once.
void RemovePreviewFiles();

// The page header: mode below 0 measures only (header height, and the
// title's two lines in the line offset); 0 draws the logo and the centre
// name; above 0 the title too.
void DrawPageHeader(int mode);
// The title under the header of a page started without it, the line
// position moved below it; nothing without a title.
void DrawPageTitle();
// The footer of the page (see EndPrintPage).
void DrawPageFooter(int footerMode);
// The header's width; its height (with two lines under it) in height.
int MeasurePageHeader(int& height);
// The logo at the left margin + x offset, one line below the page top.
void DrawLogo(int xOffset);
void SelectPrintBoldFont();
void SelectPrintBodyFont();

// Text and lines on the page with the job's colours, fonts and pen. The
// colour kind and font category are set before a text and go back to plain
// after it. The text is UTF-8; returns the height drawn.
int DrawPrintText(std::string_view text, platform::Rect rect, unsigned format);
void DrawPrintLine(int x1, int y1, int x2, int y2);

// One line of a plain listing at the line position, starting a new page when
// the page is full; non-zero when the job must stop.
int PrintListingLine(std::string_view text, unsigned flags);

// After a set-up the report cannot use, before the set-up that follows at
// once: releases the printer but keeps the PDF file this print goes to, so
// that the user picks only another font (and printer) and can still cancel.
void ReleasePrinterForAnotherSetUp();
// Runs the set-up until the page holds at least the characters per line and
// the lines asked for, showing "La fuente elegida es demasiado grande" and
// setting up again otherwise; false when the user gives up.
// A report that asks for its font by more characters than it needs gives
// the fewest that must fit (0: all those asked for). The font categories
// are those of SetUpPrinter.
bool SetUpPrinterFor(platform::WindowHandle owner, int reportKind, int charsPerLine, int linesPerPage,
                     int fewestChars = 0, int categoryMask = 1);

// A plain listing under a title: the title dialog with the string, the
// printer set up until 20 lines of `charsPerLine` fit, the document named
// after the title (at most 32 characters), then the lines (code page 1252)
// under the page headers.
void PrintTitledListing(platform::WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::vector<std::string>& lines);
// The same with lines laid out for the characters that fit on a line of the
// page set up; a font that fits at least `fewestChars` (0: `charsPerLine`)
// is taken.
void PrintTitledListing(platform::WindowHandle owner, int titleStringId, int reportKind, int charsPerLine,
                        const std::function<std::vector<std::string>(int charsPerLine)>& linesFor, int fewestChars = 0);

}  // namespace services
