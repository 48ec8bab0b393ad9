/*
 * PrinterPage is a Canvas that prints through a PrintJob from the current back end. Open begins a
 * document on the chosen printer. The constructor sets the drawing area inside the printable area
 * by kMarginMm. Commands passed to record are kept for the current page. A page ended by NewPage
 * begins its next device page only when drawing resumes. paintCommand paints each command shifted
 * into the area. NewPage and EndDoc hand a page's commands to the job's PageDrawn. EndDoc also
 * reports a failed new page seen along the way.
 */
#include "platform/printerpage.h"

#include <QPainter>
#include <cmath>

namespace platform {

namespace {
constexpr double kTwipsPerInch = 1440, kPointsPerInch = 72, kMmPerInch = 25.4;
}

std::unique_ptr<PrinterPage> PrinterPage::Open(const std::string& title, PrintStatus& status,
                                               std::string& reason) {
    status = PrintStatus::Ok;
    std::unique_ptr<PrintJob> job = Printing().BeginDoc(ChosenPrinter(), title, status, reason);
    if (!job) {
        // A back end that gives no job yet leaves the status Ok is still reported as Failed.
        if (status == PrintStatus::Ok) status = PrintStatus::Failed;
        return nullptr;
    }
    return std::unique_ptr<PrinterPage>(new PrinterPage(std::move(job)));
}

PrinterPage::PrinterPage(std::unique_ptr<PrintJob> job) : job_(std::move(job)) {
    // Millimetres become device units: mm / 25.4 × the resolution.
    const double margin = kMarginMm / kMmPerInch * job_->Resolution();
    const QRectF printable = job_->PrintableRect();
    area_ = printable.adjusted(margin, margin, -margin, -margin);
    // The area's offset from the printable area's corner, where the painter's origin lies. A
    // margin of 150 units gives (150, 150).
    fromPainter_ = area_.topLeft() - printable.topLeft();
    SetFontSize(9);
    SetFontBold(false);
    ForeColor = kBlack;
    DrawWidth = 1;
}

PrinterPage::~PrinterPage() = default;

double PrinterPage::deviceWidth() const { return area_.width(); }
double PrinterPage::deviceHeight() const { return area_.height(); }
// At 600 dpi, a twip is 600 / 1440 ≈ 0.417 device units.
double PrinterPage::deviceUnitsPerTwip() const { return job_->Resolution() / kTwipsPerInch; }
double PrinterPage::penScale() const { return kPenPoints * job_->Resolution() / kPointsPerInch; }

QFontMetricsF PrinterPage::fontMetrics(const QFont& f) const {
    return QFontMetricsF(f, job_->Painter().device());
}

// A 4500-unit width at 600 dpi is 4500 / 0.417 ≈ 10800 twips, which is 7.5 inches.
double PrinterPage::PageWidth() const { return deviceWidth() / deviceUnitsPerTwip(); }

void PrinterPage::SetScaleLeft(double left) {
    // Width and height are kept while the origin moves.
    const double width = ScaleWidth(), height = ScaleHeight(), top = ScaleTop();
    Scale(left, top, left + width, top + height);
}

void PrinterPage::SetScaleTop(double top) {
    const double width = ScaleWidth(), height = ScaleHeight(), left = ScaleLeft();
    Scale(left, top, left + width, top + height);
}

void PrinterPage::Print(const std::string& text) {
    // A tab stop is eight average character widths, converted from device units to scale units.
    const double tab = 8 * fontMetrics(font()).averageCharWidth() * ScaleWidth() / deviceWidth();
    size_t start = 0;
    bool first = true;
    while (true) {
        size_t end = text.find_first_of("\r\n", start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only the first line starts at CurrentX; each later line starts at the left edge. Each
        // piece is printed with the position reset, overriding Canvas::Print's own advance.
        const double lineLeft = first ? CurrentX : ScaleLeft();
        const double y = CurrentY;
        double x = lineLeft;
        size_t from = 0;
        while (true) {
            size_t t = line.find('\t', from);
            std::string piece = line.substr(from, t == std::string::npos ? std::string::npos : t - from);
            CurrentX = x;
            CurrentY = y;
            Canvas::Print(piece);
            if (t == std::string::npos) break;
            x += TextWidth(piece);
            // Tabs jump to the next stop: with stops 100 apart, 130 goes to 200, and 200 exactly
            // goes to 300.
            if (tab > 0) x = lineLeft + (std::floor((x - lineLeft) / tab) + 1) * tab;
            from = t + 1;
        }
        first = false;
        if (end == std::string::npos) break;
        // "\r\n" counts as one line break; a lone "\r" or "\n" counts as one too.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    CurrentX = ScaleLeft();
}

void PrinterPage::NewPage() {
    CurrentX = ScaleLeft();  // the next page is written from its top
    CurrentY = ScaleTop();
    // A NewPage with nothing drawn since the last one is ignored, so no blank page is handed on.
    if (!drawn_) return;
    job_->PageDrawn(commands_, area_);
    commands_.clear();
    drawn_ = false;
    // The device's next page is begun by record only when drawing resumes, so a final NewPage
    // leaves no blank sheet.
    pageEnded_ = true;
}

void PrinterPage::record(const DrawCommand& c) {
    if (pageEnded_) {
        // Only the first failure is kept, and drawing goes on regardless.
        if (!job_->NewPage() && failure_.empty()) failure_ = "A new page could not be started.";
        pageEnded_ = false;
    }
    commands_.push_back(c);
    drawn_ = true;
}

void PrinterPage::paintCommand(const DrawCommand& c) {
    QPainter& p = job_->Painter();
    p.save();
    // Commands placed in area coordinates land inside the margins.
    p.translate(fromPainter_);
    paintWith(p, c);
    p.restore();
}

PrintStatus PrinterPage::EndDoc(std::string& reason) {
    // The last page is handed on before the document ends.
    if (drawn_) {
        job_->PageDrawn(commands_, area_);
        commands_.clear();
        drawn_ = false;
    }
    PrintStatus status = job_->EndDoc(reason);
    // A device that finished well still fails when a new page could not be started earlier.
    if (status == PrintStatus::Ok && !failure_.empty()) {
        reason = failure_;
        status = PrintStatus::Failed;
    }
    return status;
}

}  // namespace platform
