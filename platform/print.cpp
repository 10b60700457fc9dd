// Printers (CUPS through Qt), page metrics and print jobs.
#include "platform/print.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <optional>
#include <span>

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

// The bytes of a PDF go through the window layer's file handle: Qt's PDF
// writer drops the errors of its device, so a write the disk refused is
// remembered here and read when the document ends.
class PdfFileDevice : public QIODevice {
 public:
  explicit PdfFileDevice(FileHandle file) : file_(file) { open(QIODevice::WriteOnly | QIODevice::Unbuffered); }
  bool Failed() const { return failed_; }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data), static_cast<std::size_t>(size));
    if (!failed_ && FileWrite(file_, bytes) == size) return size;
    failed_ = true;
    return -1;
  }

 private:
  FileHandle file_;
  bool failed_ = false;
};

// A PDF writer on the device with the page layout of the PDF files.
std::unique_ptr<QPdfWriter> PdfWriterOn(QIODevice& device, std::string_view title) {
  auto writer = std::make_unique<QPdfWriter>(&device);
  writer->setResolution(kPdfResolution);
  writer->setPageLayout(PdfPrinter({})->pageLayout());
  writer->setTitle(QtString(title));
  return writer;
}

// A PDF is written into a new file beside the chosen one, which it replaces
// whole at the end: a stopped or failed print leaves the old file as it was,
// and a link planted at the chosen name is replaced, not followed.
struct PdfOutput {
  std::filesystem::path target;  // the file the document becomes at its end
  TemporaryFile temp;            // where it is written until then
  std::unique_ptr<PdfFileDevice> device;
  std::unique_ptr<QPdfWriter> writer;
};

std::unique_ptr<PdfOutput> OpenPdfOutput(const std::filesystem::path& target, std::string_view title) {
  RemoveTemporaryFilesOf(target);
  auto output = std::make_unique<PdfOutput>();
  output->target = target;
  output->temp = CreateTemporaryFileBeside(target);
  if (output->temp.file == kNoFile) return nullptr;
  output->device = std::make_unique<PdfFileDevice>(output->temp.file);
  output->writer = PdfWriterOn(*output->device, title);
  return output;
}

// The temporary, written whole, takes the chosen file's place; otherwise it
// goes and the chosen file stays as it was.
bool ClosePdfOutput(PdfOutput& output, bool whole) {
  output.writer.reset();
  whole = whole && !output.device->Failed() && SyncFile(output.temp.file);
  output.device.reset();
  whole = CloseFile(output.temp.file) && whole;
  if (!whole || !RenameOver(output.temp.path, output.target)) {
    DeleteFileAt(output.temp.path);
    return false;
  }
  return SyncFolder(output.target.has_parent_path() ? output.target.parent_path() : std::filesystem::path("."));
}

struct PrintJob::State {
  std::unique_ptr<QPrinter> printer;  // a job on a printer
  std::unique_ptr<PdfOutput> pdf;     // or into a PDF file
  QPainter painter;
  std::optional<Canvas> page;
  std::optional<Canvas> measure;
  int pages = 0;
  bool started = false;

  QPagedPaintDevice* Device() const {
    return printer ? static_cast<QPagedPaintDevice*>(printer.get()) : static_cast<QPagedPaintDevice*>(pdf->writer.get());
  }
};

PrintJob::PrintJob() : state_(std::make_unique<State>()) {}

PrintJob::~PrintJob() {
  if (state_->started) Abort();
}

bool PrintJob::Start(std::string_view title, const std::filesystem::path& pdfFile) {
  if (state_->started) return false;
  const std::filesystem::path target = pdfFile.empty() && IsTestPrinter(ChosenPrinterName()) ? TestHooks().pdfFile : pdfFile;
  if (target.empty()) {
    state_->printer = ChosenPrinter();
    if (!state_->printer) return false;
    state_->printer->setDocName(QtString(title));
  } else {
    state_->pdf = OpenPdfOutput(target, title);
    if (!state_->pdf) return false;
  }
  if (!state_->painter.begin(state_->Device())) {
    if (state_->pdf) ClosePdfOutput(*state_->pdf, false);
    state_->printer.reset();
    state_->pdf.reset();
    return false;
  }
  state_->pages = 0;
  state_->started = true;
  return true;
}

PageMetrics PrintJob::Metrics() const {
  if (state_->printer) return MetricsOf(*state_->printer);
  return state_->pdf ? PdfPageMetrics() : ChosenPrinterMetrics();
}

int PrintJob::BeginPage() {
  if (!state_->started) return kPageFailed;
  if (state_->page) return kPageDone;
  // The painter starts on the first page; every later page is a new one.
  if (state_->pages > 0 && !state_->Device()->newPage()) return kPageFailed;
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
  if (state_->pdf) ended = ClosePdfOutput(*state_->pdf, ended);
  state_->pdf.reset();
  return ended;
}

void PrintJob::Abort() {
  state_->page.reset();
  if (!state_->started) return;
  state_->started = false;
  if (state_->printer) state_->printer->abort();
  state_->painter.end();
  state_->printer.reset();
  // A dropped PDF leaves no half-written file behind, and the old one whole.
  if (state_->pdf) ClosePdfOutput(*state_->pdf, false);
  state_->pdf.reset();
}

int PrintJob::PagesPrinted() const { return state_->pages; }

bool PrintJob::Started() const { return state_->started; }

}  // namespace platform
