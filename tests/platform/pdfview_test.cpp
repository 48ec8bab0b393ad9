// The PDF view and the print back ends.
#include "platform/pdfview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "engine/test_support.h"
#include "pdf_support.h"
#include "platform/dialogs.h"
#include "platform/printer.h"

using namespace platform;
using testing_support::BandMiddle;
using testing_support::BandPositions;
using testing_support::TempDir;
using testing_support::WriteTestPdf;

class PdfViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The print test later finds one band per printed page, so these page counts fix how many
        // bands each document can give back.
        ASSERT_TRUE(WriteTestPdf(five, 5));
        ASSERT_TRUE(WriteTestPdf(three, 3));
        // A file with a .pdf name but plain text inside, so Open has to judge by content and
        // report kInvalidFile rather than kFileNotFound.
        std::ofstream(notPdf) << "this is not a PDF document\n";
        view.resize(600, 500);
    }
    // The chosen printer is kept outside the fixture by the free functions SetChosenPrinter and
    // ChosenPrinter, so it is cleared here to keep one test's choice from reaching the next.
    void TearDown() override { SetChosenPrinter(""); }

    TempDir dir;
    // Members are built in declaration order, so dir exists before the three file names are taken
    // from it.
    std::string five = dir.file("five.pdf"), three = dir.file("three.pdf"), notPdf = dir.file("notes.pdf");
    PdfView view;
};

TEST_F(PdfViewTest, OpensOnTheFirstPageAndPagesWithinTheDocument) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    EXPECT_EQ(view.PageCount(), 5);
    EXPECT_EQ(view.CurrentPage(), 1);

    // Each step pairs a paging call with the page expected after it; the list walks past both ends
    // to show that paging stops at 1 and at 5.
    struct Step {
        void (PdfView::*op)();
        int page;
    } steps[] = {
        {&PdfView::PreviousPage, 1},  // stays at the first page
        {&PdfView::NextPage, 2},     {&PdfView::NextPage, 3},
        {&PdfView::LastPage, 5},     {&PdfView::NextPage, 5},  // stays at the last page
        {&PdfView::PreviousPage, 4}, {&PdfView::FirstPage, 1},
    };
    // Only the last signal is checked: the steps that stay on a page may emit nothing, and the
    // final FirstPage step must leave page 1 as the last value reported.
    QSignalSpy changes(&view, &PdfView::PageChanged);
    for (const Step& s : steps) {
        (view.*s.op)();
        EXPECT_EQ(view.CurrentPage(), s.page);
    }
    ASSERT_FALSE(changes.isEmpty());
    EXPECT_EQ(changes.last().at(0).toInt(), 1);
}

// Every failed Open below must leave the five-page document, its path and page 4 just as they
// were.
TEST_F(PdfViewTest, AFileThatCannotBeOpenedLeavesTheDocumentShown) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    view.GoToPage(4);
    struct Case {
        std::string path;
        int status;
    } cases[] = {{dir.file("missing.pdf"), PdfView::kFileNotFound},
                 {notPdf, PdfView::kInvalidFile},
                 {dir.file("pipe.pdf"), PdfView::kFileNotFound},  // not opened: it would wait for a writer
                 {dir.path(), PdfView::kFileNotFound}};
    // The pipe is made before the loop; opening a FIFO for reading would block until a writer
    // comes, so Open must turn it away as not found, as it does a directory.
    ASSERT_EQ(::mkfifo(dir.file("pipe.pdf").c_str(), 0644), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(view.Open(c.path), c.status) << c.path;
        EXPECT_EQ(view.LastStatus(), c.status);
        EXPECT_EQ(view.FilePath(), five);
        EXPECT_EQ(view.PageCount(), 5);
        EXPECT_EQ(view.CurrentPage(), 4);
    }
    // A good Open after the failures still replaces the document and starts again at page 1.
    ASSERT_EQ(view.Open(three), PdfView::kOpened);
    EXPECT_EQ(view.PageCount(), 3);
    EXPECT_EQ(view.CurrentPage(), 1);
}

// A document in a folder whose name is not UTF-8, which Qt cannot name, opens by its bytes.
TEST_F(PdfViewTest, ADocumentInAFolderNamedInLatin1Opens) {
    // The byte 0xE9 alone is not valid UTF-8, so this path reaches Open only as its raw bytes.
    const std::string folder = dir.file("caf\xe9");
    std::filesystem::create_directory(folder);
    std::filesystem::copy_file(three, folder + "/three.pdf");
    ASSERT_EQ(view.Open(folder + "/three.pdf"), PdfView::kOpened);
    EXPECT_EQ(view.PageCount(), 3);
    EXPECT_EQ(view.FilePath(), folder + "/three.pdf");
}

// Without a document the count and the current page are both 0, paging does nothing, and Print
// fails with a message and sends no request to the back end.
TEST_F(PdfViewTest, WithoutADocumentThereIsNoPage) {
    EXPECT_EQ(view.Open(dir.file("missing.pdf")), PdfView::kFileNotFound);
    EXPECT_FALSE(view.HasDocument());
    EXPECT_EQ(view.PageCount(), 0);
    EXPECT_EQ(view.CurrentPage(), 0);
    view.NextPage();
    view.LastPage();
    EXPECT_EQ(view.CurrentPage(), 0);
    std::string error;
    PdfFileBackend pdf(dir.file("out.pdf"));
    EXPECT_FALSE(view.Print(pdf, "", 1, 1, error));
    EXPECT_EQ(error, "There is no document to print.");
    EXPECT_TRUE(pdf.Requests().empty());
}

// Zoom moves by a factor of 1.25 each step; 40 steps change it by far more than the 24-fold span
// from 0.25 to 6.0, so either start reaches the bounds.
TEST_F(PdfViewTest, ZoomStepsAndStaysWithinBounds) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    double start = view.Zoom();
    view.ZoomIn();
    EXPECT_NEAR(view.Zoom(), start * 1.25, 1e-9);
    view.ZoomOut();
    view.ZoomOut();
    EXPECT_NEAR(view.Zoom(), start / 1.25, 1e-9);
    for (int i = 0; i < 40; ++i) view.ZoomOut();
    EXPECT_NEAR(view.Zoom(), 0.25, 1e-9);
    for (int i = 0; i < 40; ++i) view.ZoomIn();
    EXPECT_NEAR(view.Zoom(), 6.0, 1e-9);
}

// After four steps in, the page is larger than the fixed 600 by 500 view, so a position of 60 can
// be kept, while a negative one is held at 0.
TEST_F(PdfViewTest, ScrollPositionMovesWithinTheZoomedPage) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    for (int i = 0; i < 4; ++i) view.ZoomIn();
    EXPECT_EQ(view.ScrollPosition(), 0);
    view.SetScrollPosition(60);
    EXPECT_EQ(view.ScrollPosition(), 60);
    view.SetScrollPosition(-5);
    EXPECT_EQ(view.ScrollPosition(), 0);
}

// Each key reaches the owner as a numeric code, such as PageUp 33, Home 36, Down 40, and A as 65;
// takeLast removes each signal so every check sees only its own key.
TEST_F(PdfViewTest, KeysReachTheOwnerAsVirtualKeyCodes) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    QSignalSpy keys(&view, &PdfView::KeyDown);
    struct Case {
        Qt::Key key;
        int code;
    } cases[] = {{Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_Up, 38},
                 {Qt::Key_Down, 40},   {Qt::Key_Home, 36},     {Qt::Key_A, 65}};
    for (const Case& c : cases) {
        QTest::keyClick(&view, c.key);
        ASSERT_FALSE(keys.isEmpty());
        EXPECT_EQ(keys.takeLast().at(0).toInt(), c.code);
    }
    // The view leaves paging to its owner.
    EXPECT_EQ(view.CurrentPage(), 1);
}

// The first print sends one request carrying the printer name and the file name as title; the
// second prints only pages 2 and 3, in order, within 0.02 of their bands.
TEST_F(PdfViewTest, PrintsTheChosenPagesInOrderToThePrinterAsked) {
    ASSERT_EQ(view.Open(five), PdfView::kOpened);
    PdfFileBackend pdf(dir.file("printed.pdf"));
    std::string error;
    ASSERT_TRUE(view.Print(pdf, "Office Laser", 1, 5, error)) << error;
    ASSERT_EQ(pdf.Requests().size(), 1u);
    EXPECT_EQ(pdf.Requests()[0].printer, "Office Laser");
    EXPECT_EQ(pdf.Requests()[0].title, "five.pdf");
    std::vector<double> bands = BandPositions(pdf.Path());
    ASSERT_EQ(bands.size(), 5u);
    for (int k = 1; k <= 5; ++k) EXPECT_NEAR(bands[k - 1], BandMiddle(k), 0.02) << "page " << k;

    PdfFileBackend part(dir.file("part.pdf"));
    ASSERT_TRUE(view.Print(part, "", 2, 3, error)) << error;
    bands = BandPositions(part.Path());
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_NEAR(bands[0], BandMiddle(2), 0.02);
    EXPECT_NEAR(bands[1], BandMiddle(3), 0.02);
}

TEST(Printing, SystemPrinterWithoutPrintersSaysSo) {
    std::string error;
    PrintStatus status = PrintStatus::Ok;
    // The printer list comes from the function passed in, so an empty list gives NoPrinter, while
    // a name missing from the list gives Failed; BeginDoc returns nullptr in both cases.
    SystemPrinterBackend none([] { return QStringList(); });
    EXPECT_EQ(none.BeginDoc("", "Manual", status, error), nullptr);
    EXPECT_EQ(status, PrintStatus::NoPrinter);
    EXPECT_EQ(error, "No printer is installed on this computer.");

    SystemPrinterBackend other([] { return QStringList{"Office Laser"}; });
    EXPECT_EQ(other.BeginDoc("Gone Printer", "Manual", status, error), nullptr);
    EXPECT_EQ(status, PrintStatus::Failed);
    EXPECT_EQ(error, "The printer \"Gone Printer\" is not available.");
}

TEST(Printing, SelectPrinterKeepsTheChoiceAndCancelKeepsTheOldOne) {
    ScriptedDialogs dialogs;
    // The scripted dialog answers in turn: first a printer name, then no answer, which stands for
    // Cancel.
    dialogs.printerAnswers = {std::string("Office Laser"), std::nullopt};
    EXPECT_TRUE(SelectPrinter());
    EXPECT_EQ(ChosenPrinter(), "Office Laser");
    EXPECT_FALSE(SelectPrinter());
    EXPECT_EQ(ChosenPrinter(), "Office Laser");
    EXPECT_EQ(dialogs.printerRequests, 2);
    SetChosenPrinter("");
}

TEST(Printing, ThePrinterBackEndCanBeReplaced) {
    TempDir dir;
    PdfFileBackend pdf(dir.file("x.pdf"));
    SetPrintBackend(&pdf);
    EXPECT_EQ(&Printing(), &pdf);
    // Passing nullptr goes back to the system printer back end.
    SetPrintBackend(nullptr);
    EXPECT_NE(dynamic_cast<SystemPrinterBackend*>(&Printing()), nullptr);
}
