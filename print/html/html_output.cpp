// The course every HTML output follows and the writers of its data kinds.
#include "print/html_output.h"

#include <algorithm>

#include "files/files.h"
#include "files/notifications.h"
#include "files/print_settings.h"
#include "model/model.h"
#include "print/html/html_documents.h"
#include "print/html/html_writer.h"
#include "print/html_colour_set.h"
#include "services/print_primitives.h"
#include "services/print_service.h"

namespace print {
namespace {

// The colour table of the element texts, read for one output (none with
// "Ninguna") and freed after it.
class HtmlColourScope {
 public:
  // A choice of kFontColourNone or above counts as loaded without reading a table, so only a table
  // that was wanted and could not be read makes Loaded() false.
  HtmlColourScope()
      : loaded_(HtmlOutput().fontColourChoice >= kFontColourNone ||
                LoadHtmlColourSet(HtmlOutput().fontColourChoice) != nullptr) {}
  ~HtmlColourScope() { FreeHtmlColourSet(); }
  // A copy would free the shared colour table while the other object still needs it.
  HtmlColourScope(const HtmlColourScope&) = delete;
  HtmlColourScope& operator=(const HtmlColourScope&) = delete;
  bool Loaded() const { return loaded_; }

 private:
  bool loaded_;
};

}  // namespace

// Adapts a document writer to the form the files layer calls. The extra number is ignored and
// success is always reported, so a document writer has no way to signal a failure.
void RegisterHtmlDocument(int kind, void (*write)(HtmlBytes&)) {
  files::RegisterDataKindWriter(kind, [write](std::vector<std::uint8_t>& out, int) {
    write(out);
    return true;
  });
}

// Has to run before any of these kinds is written, because the files layer reaches the document
// writers through this registration.
void RegisterHtmlOutputs() {
  RegisterHtmlDocument(kHtmlTimetablesKind, WriteHtmlTimetableDocument);
  RegisterHtmlDocument(kHtmlListingsKind, WriteHtmlListingDocument);
  RegisterHtmlDocument(kHtmlSmallTimetablesKind, WriteHtmlSmallTimetables);
  RegisterHtmlDocument(kHtmlBlockUnitListingKind, WriteHtmlBlockUnitListingDocument);
  files::Notifications().writeHtmlLogo = WriteLogoBitmapFile;
}

// Asks for the title, loads the colours, runs the caller's beforeFile step and then chooses and
// writes the file. False at any step ends the run there.
bool RunHtmlOutput(platform::WindowHandle owner, int dataKind, const std::string& defaultTitle, HtmlOutputAsk* ask) {
  if (RunTituloHtml(owner, defaultTitle, ask) <= 0) return false;
  // Loaded after the dialog, so the table matches the choice that stands then, and kept until the
  // function returns, because the texts need it while the file is written.
  const HtmlColourScope colours;
  if (!colours.Loaded()) return false;
  if (ask != nullptr && ask->beforeFile && !ask->beforeFile()) return false;
  return files::ChooseInterchangeFile(owner, dataKind - files::kKindInterchangeBase, true) == 1;
}

bool RunHtmlOutputWithRecordColours(platform::WindowHandle owner, int dataKind, const std::string& defaultTitle,
                                    const HtmlRecordColours& colours, HtmlOutputAsk* ask) {
  services::PrintJob& job = services::PrintEngine();
  HtmlOutputSettings& html = HtmlOutput();
  // A damaged file may hold any value: past "Ninguna" there is no table.
  html.fontColourChoice = std::min(files::HtmlColourTable(colours.record), kFontColourNone);
  // A record that keeps no background prints without a colour table, whatever an earlier output
  // left in the shared job.
  job.backgroundChoice = colours.keepsBackground ? files::HtmlBackground(colours.record) : services::kBackgroundNoTable;
  job.requestFlags = static_cast<std::uint8_t>(job.requestFlags & ~services::kRequestDefaults);
  const bool written = RunHtmlOutput(owner, dataKind, defaultTitle, ask);
  // Stored back whether or not a file was written, so the choices are kept even when the user
  // cancels the file.
  if (colours.storesBack) {
    files::SetHtmlColourTable(colours.record, html.fontColourChoice);
    if (colours.keepsBackground) files::SetHtmlBackground(colours.record, job.backgroundChoice);
  }
  return written;
}

// Writes to a known path without asking anything. A missing colour table gives -1 before any file
// is touched. The logo goes first because it sets the pixel sizes the page's image tag uses.
int WriteHtmlOutput(int dataKind, const std::string& path) {
  const HtmlColourScope colours;
  if (!colours.Loaded()) return -1;
  WriteLogoBitmapFile(path);
  return files::WriteDataFile(dataKind, path, model::ParameterWord(model::kBackupModeOffset));
}

}  // namespace print
