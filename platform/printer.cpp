/*
 * Holds the printer chosen for the run and an installed back end in file-scope state, and
 * implements PrintJob over a QPagedPaintDevice with three back ends. Each BeginDoc builds a
 * device, wraps it in a job and calls Begin, so the painter is active on the first page when the
 * job is handed back. The caller then paints, calls NewPage between pages and finishes with
 * EndDoc. RecordingJob also writes what happens into its back end's documents list. Printing picks
 * the installed back end or a system one made on first use.
 */
#include "platform/printer.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/dialogs.h"

namespace platform {

namespace {
std::string chosenPrinter;
// Not owned: whoever calls SetPrintBackend keeps the back end alive while it is installed.
PrintBackend* installedBackend = nullptr;
}  // namespace

const std::string& ChosenPrinter() { return chosenPrinter; }
void SetChosenPrinter(const std::string& name) { chosenPrinter = name; }

bool SelectPrinter() {
    // The dialog starts from the current choice. A cancel leaves the choice unchanged.
    std::optional<std::string> name = ChoosePrinter(chosenPrinter);
    if (!name) return false;
    chosenPrinter = *name;
    return true;
}

PrintJob::PrintJob(std::unique_ptr<QPagedPaintDevice> device, std::unique_ptr<QIODevice> output)
    : output_(std::move(output)), device_(std::move(device)) {}

PrintJob::~PrintJob() {
    // The painter is ended while the device it paints on still exists.
    if (painter_.isActive()) painter_.end();
}

bool PrintJob::Begin(std::string& error) {
    if (!painter_.begin(device_.get())) {
        error = "The printer could not be started.";
        return false;
    }
    return true;
}

QRect PrintJob::PageRect() const {
    // PrintableRect's size moved to the origin. The two rectangles differ only by the printable
    // area's offset on the sheet.
    return QRect(QPoint(0, 0), device_->pageLayout().paintRectPixels(Resolution()).size());
}

QRect PrintJob::PrintableRect() const { return device_->pageLayout().paintRectPixels(Resolution()); }

// The vertical resolution is used for both axes.
int PrintJob::Resolution() const { return device_->logicalDpiY(); }

bool PrintJob::NewPage() { return device_->newPage(); }

PrintStatus PrintJob::EndDoc(std::string& error) {
    // A job never begun or already ended counts as finished, so a second EndDoc changes nothing.
    if (!painter_.isActive()) return PrintStatus::Ok;
    if (!painter_.end()) {
        error = "The document could not be finished.";
        return PrintStatus::Failed;
    }
    // Only a QPrinter has a printer state to check; a PDF writer is judged by end alone.
    if (auto* printer = dynamic_cast<QPrinter*>(device_.get());
        printer && printer->printerState() == QPrinter::Error) {
        error = "The printer reported an error.";
        return PrintStatus::Failed;
    }
    return PrintStatus::Ok;
}

SystemPrinterBackend::SystemPrinterBackend(PrinterList list) : list_(std::move(list)) {
    if (!list_) list_ = [] { return QPrinterInfo::availablePrinterNames(); };
}

std::unique_ptr<PrintJob> SystemPrinterBackend::BeginDoc(const std::string& printer, const std::string& title,
                                                         PrintStatus& status, std::string& error) {
    status = PrintStatus::Failed;
    QStringList names = list_();
    // An empty list is reported as NoPrinter, the one status a caller tells apart from other
    // failures.
    if (names.isEmpty()) {
        status = PrintStatus::NoPrinter;
        error = "No printer is installed on this computer.";
        return nullptr;
    }
    auto device = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!printer.empty()) {
        // An unknown name leaves the status Failed, not NoPrinter, since other printers exist.
        if (!names.contains(QString::fromStdString(printer))) {
            error = "The printer \"" + printer + "\" is not available.";
            return nullptr;
        }
        device->setPrinterName(QString::fromStdString(printer));
    }
    // The printer's own paper (Letter, A4...): QPrinter keeps A4 from its construction otherwise,
    // and the queue would be sent A4 whatever paper it holds.
    const QPageSize paper = QPrinterInfo::printerInfo(device->printerName()).defaultPageSize();
    // An invalid size keeps the device's own page size.
    if (paper.isValid()) device->setPageSize(paper);
    device->setDocName(QString::fromStdString(title));
    auto job = std::make_unique<PrintJob>(std::move(device));
    // When Begin fails, the status stays Failed and error holds Begin's reason.
    if (!job->Begin(error)) return nullptr;
    status = PrintStatus::Ok;
    return job;
}

std::unique_ptr<PrintJob> PdfFileBackend::BeginDoc(const std::string& printer, const std::string& title,
                                                   PrintStatus& status, std::string& error) {
    status = PrintStatus::Failed;
    // Requests are noted before anything can fail, so failed documents are listed too.
    requests_.push_back({printer, title});
    // Each document is written to the same path.
    auto device = std::make_unique<QPdfWriter>(QString::fromStdString(path_));
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setResolution(resolution);
    device->setTitle(QString::fromStdString(title));
    auto job = std::make_unique<PrintJob>(std::move(device));
    if (!job->Begin(error)) {
        // Begin's reason is replaced by one that names the file.
        error = "The file " + path_ + " could not be written.";
        return nullptr;
    }
    status = PrintStatus::Ok;
    return job;
}

namespace {
class RecordingJob : public PrintJob {
public:
    RecordingJob(std::unique_ptr<QPagedPaintDevice> device, std::unique_ptr<QIODevice> output,
                 RecordingPrintBackend& backend, size_t document)
        : PrintJob(std::move(device), std::move(output)), backend_(backend), document_(document) {}
    bool NewPage() override {
        // sheets starts at 1 for the page Begin opens, and each further page adds one.
        ++backend_.documents.at(document_).sheets;
        return PrintJob::NewPage();
    }
    void PageDrawn(const std::vector<DrawCommand>& commands, const QRectF& area) override {
        // Entries are reached by index through at, since documents may reallocate while later
        // documents begin.
        backend_.documents.at(document_).pages.push_back(commands);
        // The area is overwritten on each page, so the last page's area is kept.
        backend_.documents.at(document_).area = area;
    }
    PrintStatus EndDoc(std::string& error) override {
        PrintStatus status = PrintJob::EndDoc(error);
        // endFailure applies only when the device itself finished without error.
        if (status == PrintStatus::Ok && !backend_.endFailure.empty()) {
            error = backend_.endFailure;
            status = PrintStatus::Failed;
        }
        backend_.documents.at(document_).ended = status == PrintStatus::Ok;
        return status;
    }

private:
    RecordingPrintBackend& backend_;
    size_t document_;
};
}  // namespace

std::unique_ptr<PrintJob> RecordingPrintBackend::BeginDoc(const std::string& printer,
                                                          const std::string& title, PrintStatus& status,
                                                          std::string& error) {
    status = PrintStatus::Failed;
    auto buffer = std::make_unique<QBuffer>();
    // The buffer is opened for writing before the PDF writer uses it. It is passed to the job as
    // its output, so it outlives the writer.
    buffer->open(QIODevice::WriteOnly);
    auto device = std::make_unique<QPdfWriter>(buffer.get());
    // With 6.35 mm margins at 600 dpi, each edge loses 6.35 / 25.4 × 600 = 150 device units.
    device->setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, marginsMm, QPageLayout::Millimeter));
    device->setResolution(resolution);
    documents.push_back({printer, title, {}, {}, 1, false});
    auto job =
        std::make_unique<RecordingJob>(std::move(device), std::move(buffer), *this, documents.size() - 1);
    // A document whose Begin fails stays in the list with ended false.
    if (!job->Begin(error)) return nullptr;
    status = PrintStatus::Ok;
    return job;
}

PrintBackend& Printing() {
    static SystemPrinterBackend system;
    return installedBackend ? *installedBackend : system;
}

void SetPrintBackend(PrintBackend* backend) { installedBackend = backend; }

}  // namespace platform
