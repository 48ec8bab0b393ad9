#pragma once
// A printed document drawn as a picture box is drawn: a Canvas in twips on a job of the
// installed print back end, for the printer chosen for the run. The page's own scale is the
// printer's printable area less a margin of kMarginMm on every side, so that nothing is drawn
// where printers cut it off; every document starts at that scale (origin at its top left),
// line width 1, 9 pt, bold off, black. A page is begun by the first thing drawn on it, so a
// new page that nothing is drawn on adds no blank sheet.

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/printer.h"

namespace platform {

class PrinterPage : public Canvas {
public:
    // Opens a document named `title` on Printing() for ChosenPrinter(); nothing, with the
    // status and the reason, when it cannot be started.
    static std::unique_ptr<PrinterPage> Open(const std::string& title, PrintStatus& status,
                                             std::string& reason);
    ~PrinterPage() override;

    // Margin inside the printable area, in millimetres.
    static constexpr double kMarginMm = 10;
    // Points of pen width per unit of DrawWidth, at any printer resolution.
    static constexpr double kPenPoints = 0.25;

    // The page's width in twips: the width of the area within the margins, which the default
    // scale covers.
    double PageWidth() const;
    // Moves the origin: the scale's left and top edges, its size kept.
    void SetScaleLeft(double left);
    void SetScaleTop(double top);
    // Lines break at CR LF, a lone CR or a lone LF; lines after the first start at the scale's
    // left edge. A tab moves to the next stop, every 8 average character widths from where the
    // line starts.
    void Print(const std::string& text) override;
    // Ends the page; what follows is written from the next page's top left.
    void NewPage();
    // Ends the document: Failed, with the reason, when a page or the job failed.
    [[nodiscard]] PrintStatus EndDoc(std::string& reason);

protected:
    double deviceWidth() const override;
    double deviceHeight() const override;
    double deviceUnitsPerTwip() const override;
    void paintCommand(const DrawCommand& c) override;
    void record(const DrawCommand& c) override;
    QFontMetricsF fontMetrics(const QFont& f) const override;
    // One unit of DrawWidth is kPenPoints.
    double penScale() const override;

private:
    explicit PrinterPage(std::unique_ptr<PrintJob> job);
    std::unique_ptr<PrintJob> job_;
    QRectF area_;             // the area within the margins, on the sheet in device units
    QPointF fromPainter_;     // its top left from the painter's origin
    bool drawn_ = false;      // something is on the current page
    bool pageEnded_ = false;  // NewPage ended the page; the next drawing begins another
    std::string failure_;
};

}  // namespace platform
