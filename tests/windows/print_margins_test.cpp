// Every printed page on A4 and Letter, as a printer with unprintable edges takes it: each item
// of the page (text, line, dot) lies inside the printable area with 10 mm to spare, and no two
// texts stand on one another.
#include <QImage>
#include <QPageSize>
#include <algorithm>

#include "engine/records.h"
#include "print_support.h"

using namespace engine;
using namespace platform;
using testing_support::Page;

namespace {

constexpr double kMmPerInch = 25.4, kPt = kMmPerInch / 72;  // printers give their edges in points

// An item of a page on the sheet, in millimetres from the sheet's top-left corner.
struct Item {
    QRectF box;
    std::string what;
};

// The items of a page as the recording printer placed them: the page's own scale lies at `area`
// on the sheet (device units of `dpi`), texts in the page font at the printer's resolution.
std::vector<Item> itemsOf(const Page& page, const QRectF& area, int dpi) {
    QImage device(1, 1, QImage::Format_Mono);
    device.setDotsPerMeterX(qRound(dpi / kMmPerInch * 1000));
    device.setDotsPerMeterY(qRound(dpi / kMmPerInch * 1000));
    const double mm = kMmPerInch / dpi;  // millimetres a device unit
    std::vector<Item> items;
    for (const DrawCommand& c : page) {
        QTransform t = c.defaultScale
                           ? QTransform::fromScale(dpi / 1440.0, dpi / 1440.0)
                           : QTransform(area.width() / c.scaleWidth, 0, 0, area.height() / c.scaleHeight,
                                        -c.scaleLeft * area.width() / c.scaleWidth,
                                        -c.scaleTop * area.height() / c.scaleHeight);
        t *= QTransform::fromTranslate(area.left(), area.top());
        t *= QTransform::fromScale(mm, mm);
        const QPointF a = t.map(QPointF(c.x1, c.y1)), b = t.map(QPointF(c.x2, c.y2));
        QRectF box;
        if (c.kind == DrawKind::Text) {
            if (c.text.find_first_not_of(' ') == std::string::npos) continue;  // nothing shows
            QFont font("DejaVu Sans");
            font.setPointSizeF(c.fontSize);
            font.setBold(c.fontBold);
            const QFontMetricsF metrics(font, &device);
            box = QRectF(a, QSizeF(metrics.horizontalAdvance(QString::fromStdString(c.text)) * mm,
                                   metrics.height() * mm));
        } else {
            const double half = std::max(1, c.width) * 0.25 / 72 * kMmPerInch / 2;  // pens in 1/4 pt
            box = QRectF(a, b).normalized().adjusted(-half, -half, half, half);
        }
        items.push_back({box, c.text.empty() ? "a line or dot" : c.text});
    }
    return items;
}

}  // namespace

class PrintMargins : public testing_support::PrintTest {
protected:
    // Prints each kind of page and checks every sheet of it.
    void printEveryPage(const std::string& paper) {
        frmtidewyn& w = open();
        setDepth(w, -1.5f);  // a curve below chart datum, labels on both sides of 0
        w.mnudayprint.Click();
        w.mnuhrprint.Click();
        w.mnumonthprint.Click();
        testing_support::FillSunTable(State().SelectedYear, State().SelectedMonth);
        w.mnusunprint.Click();
        // A month of double tides: the listing of every line.
        w.mnumonth.Click();
        for (int i = w.monthspredictions->ListCount() - 1; i >= 7; --i)
            if (!engine::Trim(w.monthspredictions->List(i)).empty())
                w.monthspredictions->insertItem(i + 1, "23:50   9.99");
        w.mnumonthprint.Click();
        ASSERT_EQ(recorder.documents.size(), 5u);

        const QSizeF sheet = recorder.pageSize.size(QPageSize::Millimeter);
        const QRectF allowed =
            QRectF(QPointF(0, 0), sheet)
                .adjusted(recorder.marginsMm.left() + 10, recorder.marginsMm.top() + 10,
                          -recorder.marginsMm.right() - 10, -recorder.marginsMm.bottom() - 10)
                .adjusted(-0.01, -0.01, 0.01, 0.01);  // rounding to whole dots
        for (const auto& document : recorder.documents) {
            for (size_t p = 0; p < document.pages.size(); ++p) {
                SCOPED_TRACE(paper + ", " + document.title + ", sheet " + std::to_string(p + 1));
                const std::vector<Item> items =
                    itemsOf(document.pages[p], document.area, recorder.resolution);
                for (const Item& item : items)
                    EXPECT_TRUE(allowed.contains(item.box))
                        << item.what << " at " << item.box.left() << ", " << item.box.top() << " to "
                        << item.box.right() << ", " << item.box.bottom() << " mm";
                // Texts clear of each other (a hair of overlap for the fonts' leading).
                for (size_t i = 0; i < items.size(); ++i)
                    for (size_t k = i + 1; k < items.size(); ++k) {
                        if (items[i].what == "a line or dot" || items[k].what == "a line or dot") continue;
                        const QRectF both = items[i].box.intersected(items[k].box);
                        EXPECT_FALSE(both.width() > 0.2 && both.height() > 0.2)
                            << "\"" << items[i].what << "\" on \"" << items[k].what << "\"";
                    }
            }
        }
    }
};

TEST_F(PrintMargins, EveryItemOfEveryPageLiesWellInsideThePrintableArea) {
    struct Case {
        const char* paper;
        QPageSize::PageSizeId size;
        QMarginsF printerEdges;
    } cases[] = {{"A4", QPageSize::A4, {6.35, 6.35, 6.35, 6.35}},
                 {"Letter", QPageSize::Letter, {6.35, 6.35, 6.35, 6.35}},
                 {"A4 on a printer of wide edges", QPageSize::A4, {12 * kPt, 15 * kPt, 12 * kPt, 34 * kPt}}};
    for (const Case& c : cases) {
        restart();
        recorder.documents.clear();
        recorder.pageSize = QPageSize(c.size);
        recorder.marginsMm = c.printerEdges;
        printEveryPage(c.paper);
    }
}
