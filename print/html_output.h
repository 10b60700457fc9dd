#pragma once
// The reports written as HTML pages for the school's website: the timetables
// (data kind 69), the listings (85), the small timetables (101), the
// department distribution (149) and the listing of listed blocks or units
// (165), each one document of code page 1252 with the centre's logo beside
// it.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/types.h"

namespace print {

constexpr int kHtmlTimetablesKind = 69;
constexpr int kHtmlListingsKind = 85;
constexpr int kHtmlSmallTimetablesKind = 101;
constexpr int kHtmlDistributionKind = 149;
constexpr int kHtmlBlockUnitListingKind = 165;

// Registers the writers of the HTML data kinds with the file layer and the
// logo written beside every page; the department distribution registers its
// own document.
void RegisterHtmlOutputs();
// Registers the writer of an HTML data kind: the document appended to the
// bytes of the file being written.
void RegisterHtmlDocument(int kind, void (*write)(std::vector<std::uint8_t>& out));

// What an HTML output asks beside the title: "Incluir también nombre de "
// with the plural name of a kind (not offered for a negative kind) and the
// answer; a question of the report once the colours are read (false stops).
struct HtmlOutputAsk {
  int namesKind = -1;
  bool names = false;
  std::function<bool()> beforeFile;
};

// "Título html" with the report's title: 1 when accepted, 0 when cancelled.
int RunTituloHtml(platform::WindowHandle owner, const std::string& defaultTitle, HtmlOutputAsk* ask = nullptr);

// The course of an HTML output once its report is prepared: "Título html",
// the colours of the chosen table, the file chosen with the "*.htm" mask, the
// logo beside it and the document. True when the file was written.
bool RunHtmlOutput(platform::WindowHandle owner, int dataKind, const std::string& defaultTitle, HtmlOutputAsk* ask = nullptr);

// The colours an HTML output keeps in a record of the timetable's print
// options: the colour table of the texts (low four bits of byte 28) and,
// for the timetables, the background choice (byte 29); a free timetable
// reads them and keeps nothing.
struct HtmlRecordColours {
  int record = 0;
  bool keepsBackground = false;
  bool storesBack = true;
};

// RunHtmlOutput, not on the default printer, with the colours the record
// keeps (the background none unless it keeps one) and stored back after.
bool RunHtmlOutputWithRecordColours(platform::WindowHandle owner, int dataKind, const std::string& defaultTitle,
                                    const HtmlRecordColours& colours, HtmlOutputAsk* ask = nullptr);

// Writes the document of the data kind that the last output prepared to the
// path, with the logo beside it: WriteDataFile's answer (1, or -1 after a
// message, the old file left as it was).
int WriteHtmlOutput(int dataKind, const std::string& path);

// "Salida HTML" of the listing of listed blocks or units (ListedUnits(),
// its elements chosen): the title, the file and "Terminado correctamente".
void ExportBlockUnitListingHtml(platform::WindowHandle owner);

// The logo beside the page: nothing unless the header shows a logo and its
// bitmap can be read; it also gives the image tag its size.
void WriteLogoBitmapFile(const std::string& pagePath);
// A bitmap as a Windows BMP file of 24 bits per pixel, rows bottom up.
std::vector<std::uint8_t> BmpFileBytes(const platform::Bitmap& bitmap);

}  // namespace print
