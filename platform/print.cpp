// Printers (CUPS through Qt), page metrics and print jobs.
#include "platform/print.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>

#include "platform/internal/canvas_qt.h"
#include "platform/internal/print_hooks.h"
#include "platform/os.h"

namespace platform {
namespace {

// The printer the user chose in the print set-up; empty: the default one.
struct PrinterChoice {
  std::string name;
  bool landscape = false;
};

PrinterChoice& Choice() {
  static PrinterChoice choice;
  return choice;
}

PrintTestHooks& TestHooks() {
  static PrintTestHooks hooks;
  return hooks;
}

std::function<void(Canvas&)>& PageObserver() {
  static std::function<void(Canvas&)> observer;
  return observer;
}

bool IsTestPrinter(std::string_view name) {
  return !TestHooks().printerName.empty() && name == TestHooks().printerName;
}

// Resolution of PDF output: a common laser printer's.
constexpr int kPdfResolution = 600;

QPageLayout::Orientation OrientationOf(bool landscape) {
  return landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

std::unique_ptr<QPrinter> PdfPrinter(const std::filesystem::path& file) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  if (!file.empty()) printer->setOutputFileName(QtString(file.string()));
  printer->setResolution(kPdfResolution);
  printer->setPageSize(QPageSize(QPageSize::A4));
  printer->setPageOrientation(OrientationOf(Choice().landscape));
  return printer;
}

// A printer set up for the chosen printer; null when there is none.
std::unique_ptr<QPrinter> ChosenPrinter() {
  const std::string name = ChosenPrinterName();
  if (name.empty()) return nullptr;
  if (IsTestPrinter(name)) return PdfPrinter(TestHooks().pdfFile);
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setPrinterName(QtString(name));
  if (!printer->isValid()) return nullptr;
  printer->setPageOrientation(OrientationOf(Choice().landscape));
  return printer;
}

PageMetrics MetricsOf(QPrinter& printer) {
  PageMetrics m;
  m.widthPixels = printer.width();
  m.heightPixels = printer.height();
  m.widthMm = printer.widthMM();
  m.heightMm = printer.heightMM();
  m.dpiX = printer.logicalDpiX();
  m.dpiY = printer.logicalDpiY();
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect page = printer.pageRect(QPrinter::DevicePixel).toRect();
  m.physicalWidth = paper.width();
  m.physicalHeight = paper.height();
  m.offsetX = page.left() - paper.left();
  m.offsetY = page.top() - paper.top();
  return m;
}

}  // namespace

void SetPrintTestHooks(PrintTestHooks hooks) {
  TestHooks() = std::move(hooks);
  if (!IsTestPrinter(Choice().name)) Choice().name.clear();
}

void SetPrintedPageObserver(std::function<void(Canvas&)> observer) { PageObserver() = std::move(observer); }

std::vector<std::string> PrinterNames() {
  std::vector<std::string> names;
  if (!TestHooks().printerName.empty()) names.push_back(TestHooks().printerName);
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  return names;
}

std::string DefaultPrinterName() {
  if (!TestHooks().printerName.empty()) return TestHooks().printerName;
  return QPrinterInfo::defaultPrinterName().toStdString();
}

std::string ChosenPrinterName() {
  return Choice().name.empty() ? DefaultPrinterName() : Choice().name;
}

bool ChosenPrinterLandscape() { return Choice().landscape; }

bool SetChosenPrinter(std::string_view name, bool landscape) {
  if (!IsTestPrinter(name) && QPrinterInfo::printerInfo(QtString(name)).isNull()) return false;
  Choice() = PrinterChoice{std::string(name), landscape};
  return true;
}

void SetChosenOrientation(bool landscape) { Choice().landscape = landscape; }

PageMetrics ChosenPrinterMetrics() {
  const auto printer = ChosenPrinter();
  return printer ? MetricsOf(*printer) : PageMetrics{};
}

PageMetrics PdfPageMetrics() { return MetricsOf(*PdfPrinter({})); }

struct PrintJob::State {
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  std::optional<Canvas> page;
  std::optional<Canvas> measure;
  std::filesystem::path pdfFile;  // the file the document becomes at its end
  std::filesystem::path pdfTemp;  // where it is written until then
  int pages = 0;
  bool started = false;
};

namespace {

// A PDF is written into a new file beside the chosen one, which it replaces
// whole at the end: a stopped print leaves the old file as it was, and a
// link planted at the chosen name is replaced, not followed.
std::filesystem::path PdfTemporaryBeside(const std::filesystem::path& target) {
  RemoveTemporaryFilesOf(target);
  TemporaryFile temp = CreateTemporaryFileBeside(target);
  if (temp.file == kNoFile) return {};
  CloseFile(temp.file);
  return temp.path;
}

bool PutPdfInPlace(const std::filesystem::path& temp, const std::filesystem::path& target) {
  if (!std::filesystem::exists(temp)) return false;
  const FileHandle written = OpenFile(temp, OpenMode::OpenExisting, FileAccess::ReadWrite);
  const bool synced = written != kNoFile && SyncFile(written);
  CloseFile(written);
  if (!synced || !RenameOver(temp, target)) {
    DeleteFileAt(temp);
    return false;
  }
  return SyncFolder(target.has_parent_path() ? target.parent_path() : std::filesystem::path("."));
}

}  // namespace

PrintJob::PrintJob() : state_(std::make_unique<State>()) {}

PrintJob::~PrintJob() {
  if (state_->started) Abort();
}

bool PrintJob::Start(std::string_view title, const std::filesystem::path& pdfFile) {
  if (state_->started) return false;
  const std::filesystem::path target = pdfFile.empty() && IsTestPrinter(ChosenPrinterName()) ? TestHooks().pdfFile : pdfFile;
  const std::filesystem::path temp = target.empty() ? std::filesystem::path() : PdfTemporaryBeside(target);
  if (!target.empty() && temp.empty()) return false;
  std::unique_ptr<QPrinter> printer = target.empty() ? ChosenPrinter() : PdfPrinter(temp);
  if (!printer) return false;
  printer->setDocName(QtString(title));
  if (!state_->painter.begin(printer.get())) {
    if (!temp.empty()) DeleteFileAt(temp);
    return false;
  }
  state_->printer = std::move(printer);
  state_->pdfFile = target;
  state_->pdfTemp = temp;
  state_->pages = 0;
  state_->started = true;
  return true;
}

PageMetrics PrintJob::Metrics() const {
  return state_->printer ? MetricsOf(*state_->printer) : ChosenPrinterMetrics();
}

int PrintJob::BeginPage() {
  if (!state_->started) return kPageFailed;
  if (state_->page) return kPageDone;
  // The painter starts on the first page; every later page is a new one.
  if (state_->pages > 0 && !state_->printer->newPage()) return kPageFailed;
  state_->page.emplace(CanvasOnPainter(state_->painter));
  if (PageObserver()) PageObserver()(*state_->page);
  return kPageDone;
}

Canvas& PrintJob::Page() {
  if (state_->page) return *state_->page;
  if (!state_->measure) state_->measure.emplace(QueryCanvas());
  return *state_->measure;
}

int PrintJob::EndPage() {
  if (!state_->page) return kPageFailed;
  state_->page.reset();
  ++state_->pages;
  if (TestHooks().pageResult) return TestHooks().pageResult(state_->pages);
  return kPageDone;
}

bool PrintJob::End() {
  if (!state_->started) return false;
  state_->page.reset();
  state_->started = false;
  bool ended = state_->painter.end();
  state_->printer.reset();
  if (!state_->pdfTemp.empty()) ended = PutPdfInPlace(state_->pdfTemp, state_->pdfFile) && ended;
  state_->pdfTemp.clear();
  return ended;
}

void PrintJob::Abort() {
  state_->page.reset();
  if (!state_->started) return;
  state_->started = false;
  state_->printer->abort();
  state_->painter.end();
  state_->printer.reset();
  // A dropped PDF leaves no half-written file behind, and the old one whole.
  if (!state_->pdfTemp.empty()) DeleteFileAt(state_->pdfTemp);
  state_->pdfTemp.clear();
}

int PrintJob::PagesPrinted() const { return state_->pages; }

bool PrintJob::Started() const { return state_->started; }

}  // namespace platform
