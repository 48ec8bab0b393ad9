/*
 * Shows a PDF one page at a time in a QPdfView, tracking the page, the zoom and the open file.
 * Open builds a fresh QPdfDocument. It loads the file by name when Qt can carry the name, or from
 * a QFile opened on the path's bytes otherwise. The view's document is swapped only on success.
 * Page moves funnel through GoToPage, which clamps to the document. The zoom fits the page to the
 * width until the user zooms. Print renders each page to an image and draws it through a PrintJob
 * from a back end. Mapped keys leave as virtual-key codes through KeyDown.
 */
#include "platform/pdfview.h"

#include <unistd.h>

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

#include "engine/recordfile.h"
#include "platform/paths.h"
#include "platform/printer.h"

namespace platform {

namespace {
// Each step multiplies or divides the factor, for example 1.0, 1.25, 1.5625, and the result is
// clamped to the range below.
constexpr double kZoomStep = 1.25;
constexpr double kMinZoom = 0.25, kMaxZoom = 6.0;
// Pages are printed from images of at most this resolution.
constexpr int kMaxPrintDpi = 300;

// A rendered page has a transparent background; paper is white.
QImage onWhite(const QImage& page) {
    // RGB32 has no alpha, so wherever the rendered page is transparent the white fill shows
    // through.
    QImage out(page.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, page);
    return out;
}

int virtualKey(const QKeyEvent& e) {
    switch (e.key()) {
        case Qt::Key_PageUp: return 33;
        case Qt::Key_PageDown: return 34;
        case Qt::Key_End: return 35;
        case Qt::Key_Home: return 36;
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: break;
    }
    // Qt's codes for digits and letters equal their ASCII upper-case values, which is what KeyDown
    // reports. Every other key gives 0.
    if ((e.key() >= Qt::Key_0 && e.key() <= Qt::Key_9) || (e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z))
        return e.key();
    return 0;
}
}  // namespace

// The status numbers are QPdfDocument error values cast to int. kUnknownError and any other number
// take the default text.
std::string PdfView::StatusText(int status) {
    switch (status) {
        case kOpened: return "The file was opened.";
        case kNotYetAvailable: return "The file could not be read completely.";
        case kFileNotFound: return "The file was not found.";
        case kInvalidFile: return "The file is not a PDF document or is damaged.";
        case kPasswordRequired: return "The document is protected by a password.";
        case kUnsupportedSecurity: return "The document's protection is not supported.";
        default: return "The file could not be opened.";
    }
}

PdfView::PdfView(QWidget* parent) : QPdfView(parent) {
    setPageMode(PageMode::SinglePage);
    setZoomMode(ZoomMode::Custom);
    setZoomFactor(1.0);
    setFocusPolicy(Qt::StrongFocus);
    // The navigator counts pages from 0; the signal re-reads CurrentPage so listeners get pages
    // counted from 1.
    connect(pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this](int) { emit PageChanged(CurrentPage()); });
}

// The view drops its pointer before document_ deletes the document it points to.
PdfView::~PdfView() { setDocument(nullptr); }

int PdfView::Open(const std::string& path) {
    auto doc = std::make_unique<QPdfDocument>();
    std::unique_ptr<QFile> source;
    QPdfDocument::Error e = QPdfDocument::Error::None;
    if (engine::NotARegularFile(path)) {
        e = QPdfDocument::Error::FileNotFound;  // nothing but a regular file is opened
    } else if (QtCanName(path)) {
        // A nameable path is loaded by name, and no QFile is kept.
        e = doc->load(ShownPath(path));
    } else {
        // A name Qt cannot carry is opened by its bytes, and read from the open file.
        const int fd = engine::OpenForReading(path);
        source = std::make_unique<QFile>();
        // AutoCloseHandle hands the descriptor to the QFile only when open succeeds. A failed open
        // leaves it to be closed here.
        if (fd < 0 || !source->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0) ::close(fd);
            e = QPdfDocument::Error::FileNotFound;
        } else {
            // The document reads from the QFile, which is why the file is kept in source_ for as
            // long as the document is shown.
            doc->load(source.get());
            e = doc->error();
        }
    }
    // A load that reports no error but leaves the document not Ready counts as a failure.
    if (e == QPdfDocument::Error::None && doc->status() != QPdfDocument::Status::Ready)
        e = QPdfDocument::Error::Unknown;
    status_ = static_cast<int>(e);
    // On failure the new document and its file are destroyed here, and the document shown before
    // stays.
    if (status_ != kOpened) return status_;
    setDocument(doc.get());
    document_ = std::move(doc);  // the old document goes only now
    // The old document was destroyed by the line above, before the old file it read from is
    // released here.
    source_ = std::move(source);
    path_ = path;
    userZoomed_ = false;
    // The fit is computed for the new document before it is shown from its first page.
    setZoomFactor(fittingZoom());
    GoToPage(1);
    SetScrollPosition(0);
    // The navigator signals only a change of page; a new document shown from page 1 after another
    // on page 1 is no change.
    emit PageChanged(CurrentPage());
    return status_;
}

int PdfView::PageCount() const { return document_ ? document_->pageCount() : 0; }

int PdfView::CurrentPage() const { return document_ ? pageNavigator()->currentPage() + 1 : 0; }

void PdfView::GoToPage(int page) {
    if (!document_ || PageCount() == 0) return;
    // With 10 pages, 0 becomes 1 and 15 becomes 10, so PreviousPage on page 1 and NextPage on the
    // last page stay put.
    page = std::clamp(page, 1, PageCount());
    pageNavigator()->jump(page - 1, QPointF(0, 0), zoomFactor());
}

void PdfView::FirstPage() { GoToPage(1); }
void PdfView::PreviousPage() { GoToPage(CurrentPage() - 1); }
void PdfView::NextPage() { GoToPage(CurrentPage() + 1); }
void PdfView::LastPage() { GoToPage(PageCount()); }

void PdfView::ZoomIn() {
    userZoomed_ = true;
    setZoomFactor(std::min(kMaxZoom, zoomFactor() * kZoomStep));
}

void PdfView::ZoomOut() {
    userZoomed_ = true;
    setZoomFactor(std::max(kMinZoom, zoomFactor() / kZoomStep));
}

double PdfView::fittingZoom() const {
    if (!document_ || PageCount() == 0) return 1.0;
    const QMargins m = documentMargins();
    // The scroll bar's width is kept free whether or not it shows, so fitting the page never makes
    // one appear.
    const double room = viewport()->width() - m.left() - m.right() - verticalScrollBar()->sizeHint().width();
    // Points are converted to screen pixels. A 612-point page at 96 dpi is 816 pixels, so 600
    // pixels of room give 600/816 ≈ 0.735.
    const double page =
        document_->pagePointSize(std::max(0, CurrentPage() - 1)).width() * logicalDpiX() / 72.0;
    // A page that already fits stays at its own size; the fit only ever shrinks, never below
    // kMinZoom.
    if (page <= 0 || room <= 0 || room >= page) return 1.0;
    return std::max(kMinZoom, room / page);
}

void PdfView::resizeEvent(QResizeEvent* e) {
    QPdfView::resizeEvent(e);
    // Once the user has zoomed, resizing keeps the chosen factor until the next Open.
    if (!userZoomed_) setZoomFactor(fittingZoom());
}

int PdfView::ScrollPosition() const { return verticalScrollBar()->value(); }
void PdfView::SetScrollPosition(int position) { verticalScrollBar()->setValue(position); }

bool PdfView::Print(PrintBackend& backend, const std::string& printer, int first, int last,
                    std::string& error) {
    if (!document_ || PageCount() == 0) {
        error = "There is no document to print.";
        return false;
    }
    // The range is clamped to the document: 1 to 999 on 5 pages prints 1 to 5, and 7 to 9 leaves
    // first above last.
    first = std::max(first, 1);
    last = std::min(last, PageCount());
    if (first > last) {
        error = "There are no pages to print.";
        return false;
    }
    // With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
    // title.
    std::string title = path_.substr(path_.find_last_of('/') + 1);
    PrintStatus status = PrintStatus::Ok;
    std::unique_ptr<PrintJob> job = backend.BeginDoc(printer, title, status, error);
    if (!job) return false;
    const QRect area = job->PageRect();
    // On a 1200 dpi device, pages are rendered at 300 dpi and stretched onto the target.
    const double dpi = std::min(job->Resolution(), kMaxPrintDpi);
    for (int page = first; page <= last; ++page) {
        // BeginDoc leaves the first page begun, so a new page is started only between pages.
        if (page > first && !job->NewPage()) {
            error = "A new page could not be started.";
            return false;
        }
        // The page at its own size, smaller when it does not fit the printed page.
        QSizeF points = document_->pagePointSize(page - 1);
        // A 612-point width at a device resolution of 600 is 5100 device units.
        QSizeF size = points * (job->Resolution() / 72.0);
        if (size.width() > area.width() || size.height() > area.height())
            size.scale(area.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(area.left() + (area.width() - size.width()) / 2, area.top()), size);
        // Following that example, 5100 units at a 300 dpi cap render 2550 pixels wide. A zero size
        // is raised to 1 by 1 so render gets a real image.
        QSize pixels = (size * (dpi / job->Resolution())).toSize();
        job->Painter().drawImage(target,
                                 onWhite(document_->render(page - 1, pixels.expandedTo(QSize(1, 1)))));
    }
    return job->EndDoc(error) == PrintStatus::Ok;
}

void PdfView::keyPressEvent(QKeyEvent* e) {
    int code = virtualKey(*e);
    if (code == 0) {
        // Unmapped keys keep QPdfView's own handling. Mapped ones are accepted and only reported.
        QPdfView::keyPressEvent(e);
        return;
    }
    e->accept();
    emit KeyDown(code);
}

}  // namespace platform
