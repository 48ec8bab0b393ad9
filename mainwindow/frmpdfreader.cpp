/*
 * Shows a PDF from the program's PDF folder in a window with a toolbar of page and zoom buttons, a
 * page label, and a File menu to open another PDF, choose a printer, print or close. OpenManual
 * sets the shared file name before showing the window, and Form_Load opens whatever name the state
 * holds, so the name must be set first. Toolbar actions, key presses and the viewer's own page
 * changes all end in ShowPageLabel, which reads the page and the page count back from the viewer.
 * ArrangeControls lays out the toolbar, viewer and label on load and on every resize.
 */
#include "mainwindow/frmpdfreader.h"

#include <QAction>
#include <QEvent>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>

#include "engine/environment.h"
#include "engine/recordfile.h"
#include "engine/state.h"
#include "platform/app.h"
#include "platform/dialogs.h"
#include "platform/pdfview.h"
#include "platform/printer.h"

using namespace engine;
using namespace platform;

namespace {
// The amount codes 38 and 40 move the scroll position by, down or up.
constexpr int kScrollStep = 20;  // pixels per arrow key

// The key goes into the action's data and is what Toolbar1_ButtonClick and ToolbarButton match on;
// the theme icon is tried first, with the style's icon as the fallback.
struct ToolbarButtonDef {
    const char* key;
    const char* caption;
    QStyle::StandardPixmap icon;
    const char* themeIcon;
};
// The toolbar shows the buttons in this order.
const ToolbarButtonDef kButtons[] = {
    {"FIRST", "First", QStyle::SP_MediaSkipBackward, "go-first"},
    {"BACK", "Back", QStyle::SP_ArrowBack, "go-previous"},
    {"NEXT", "Next", QStyle::SP_ArrowForward, "go-next"},
    {"LAST", "Last", QStyle::SP_MediaSkipForward, "go-last"},
    {"ZOOMIN", "Zoom In", QStyle::SP_ArrowUp, "zoom-in"},
    {"ZOOMOUT", "Zoom Out", QStyle::SP_ArrowDown, "zoom-out"},
};

// Both the manual opened on load and the Open PDF dialog start from this folder.
std::string pdfFolder() { return Env().programFolder + "/PDF"; }
}  // namespace

frmPDFReader::frmPDFReader() : Form("Read Manual") {
    QWidget* c = Client();
    Toolbar1 = new QToolBar(c);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Toolbar1->setMovable(false);
    for (const ToolbarButtonDef& b : kButtons) {
        QIcon icon = QIcon::fromTheme(b.themeIcon, style()->standardIcon(b.icon));
        QAction* a = Toolbar1->addAction(icon, b.caption);
        a->setData(QString(b.key));
        std::string key = b.key;
        // The key is captured as its own string copy, so each action's handler keeps its own key.
        connect(a, &QAction::triggered, this, Handler([this, key] { Toolbar1_ButtonClick(key); }));
    }
    GdViewer1 = new PdfView(c);
    lblPage = new Label(c, "Page 1 of N");
    lblPage->setAlignment(Qt::AlignCenter);
    Place(lblPage, 0, 0, 3000, 285);
    connect(GdViewer1, &PdfView::KeyDown, this,
            [this](int code) { Run([=, this] { GdViewer1_ScrollStep(code); }); });
    // Keeps the label in step when the viewer changes page by itself, not only through the toolbar
    // or keys.
    connect(GdViewer1, &PdfView::PageChanged, this, [this](int) { ShowPageLabel(); });

    mnuFile = AddTopMenu(menuBar(), "File");
    mnuOpenPDF = AddMenuItem(mnuFile, "Open PDF", [this] { mnuOpenPDF_Click(); });
    mnuSelectPrinter = AddMenuItem(mnuFile, "Select Printer", [this] { mnuSelectPrinter_Click(); });
    mnuPrint = AddMenuItem(mnuFile, "Print", [this] { mnuPrint_Click(); });
    mnuExit = AddMenuItem(mnuFile, "Exit", [this] { mnuExit_Click(); });
}

void frmPDFReader::OpenManual() {
    // Set before Show, so that Form_Load opens the manual rather than the last file named.
    State().PdfFileName = kManualFileName;
    frmPDFReader& viewer = Get<frmPDFReader>();
    // Clears only the minimised flag and keeps the other window-state flags, so a minimised viewer
    // comes back up.
    viewer.setWindowState(viewer.windowState() & ~Qt::WindowMinimized);
    viewer.Show();
}

void frmPDFReader::Form_Load() {
    // Maximised: the whole of the screen that panels leave free, where the window manager fits
    // the frame. Restored: the same area with the frame inside it, so that no edge is off the
    // screen.
    SetWidth(ScreenWidth());
    SetHeight(ScreenHeight());
    CentreOnScreen();
    setWindowState(windowState() | Qt::WindowMaximized);
    ArrangeControls();

    const std::string& name = State().PdfFileName;
    int status = GdViewer1->Open(pdfFolder() + "/" + name);
    // A file that fails to open still leaves the window shown, with the status and the name in its
    // caption.
    if (status != PdfView::kOpened)
        SetCaption("PDF NOT FOUND STATUS = " + std::to_string(status) + " " + name);
    GdViewer1->SetScrollPosition(0);
    ShowPageLabel();
    GdViewer1->setFocus();
}

// The toolbar across the top, the page under it, the page label one label height below it.
void frmPDFReader::ArrangeControls() {
    const int px = ToTwips(1);
    const int W = WidthOf(Client()), H = HeightOf(Client());
    const int toolbarHeight = ToTwips(Toolbar1->sizeHint().height());
    Place(Toolbar1, 0, 0, W, toolbarHeight);
    // The client height less the toolbar and 2.4 pixels in twips: with H 9000, a toolbar of 450
    // and px 15, this gives 9000 - (450 + 36) = 8514.
    int viewerHeight = static_cast<int>(H - (toolbarHeight + 1.2 * 2 * px));
    Place(GdViewer1, 0, toolbarHeight, W, viewerHeight);
    const int labelHeight = HeightOf(lblPage);
    SetLeftOf(lblPage, W / 2 - WidthOf(lblPage) / 2);
    // Three label heights are taken off the viewer: with a label of 285, the viewer shrinks to
    // 7659 and the label's top sits at 450 + 7659 + 285 = 8394. std::max keeps the viewer's height
    // from going negative in a tiny window.
    int labelTop = viewerHeight - 3 * labelHeight;
    SetHeightOf(GdViewer1, std::max(0, labelTop));
    SetTopOf(lblPage, toolbarHeight + labelTop + labelHeight);
}

void frmPDFReader::Form_Resize() { ArrangeControls(); }

void frmPDFReader::ShowPageLabel() {
    lblPage->SetCaption("Page " + std::to_string(GdViewer1->CurrentPage()) + " of " +
                        std::to_string(GdViewer1->PageCount()));
}

QAction* frmPDFReader::ToolbarButton(const std::string& key) const {
    for (QAction* a : Toolbar1->actions())
        if (a->data().toString().toStdString() == key) return a;
    // Returned when no action carries the key.
    return nullptr;
}

void frmPDFReader::Toolbar1_ButtonClick(const std::string& key) {
    if (key == "FIRST") GdViewer1->FirstPage();
    else if (key == "BACK") GdViewer1->PreviousPage();
    else if (key == "NEXT") GdViewer1->NextPage();
    else if (key == "LAST") GdViewer1->LastPage();
    else if (key == "ZOOMIN") GdViewer1->ZoomIn();
    else if (key == "ZOOMOUT") GdViewer1->ZoomOut();
    // Runs even for an unknown key, which moves nothing.
    ShowPageLabel();
}

void frmPDFReader::GdViewer1_ScrollStep(int keyCode) {
    switch (keyCode) {
        case 33: GdViewer1->PreviousPage(); break;
        case 34: GdViewer1->NextPage(); break;
        case 38: GdViewer1->SetScrollPosition(GdViewer1->ScrollPosition() - kScrollStep); break;
        case 40: GdViewer1->SetScrollPosition(GdViewer1->ScrollPosition() + kScrollStep); break;
        // Any other code leaves without refreshing the label.
        default: return;
    }
    ShowPageLabel();
}

// The document shown stays until another has been opened.
void frmPDFReader::mnuOpenPDF_Click() {
    FileDialogRequest request;
    request.title = "Open PDF";
    request.initialFolder = pdfFolder();
    request.filter = "PDF|*.pdf";
    std::optional<std::string> path = FileDialog(request);
    // A cancelled dialog or an empty path leaves everything as it was.
    if (!path || path->empty()) return;
    // A folder, a pipe or a link that cannot be followed is named and refused, unopened.
    if (const std::optional<std::string> fault = NotARegularFile(*path)) {
        MsgBox("The file could not be opened:\r\n" + *path + "\r\n" + *fault, kOkOnly | kExclamation);
        return;
    }
    int status = GdViewer1->Open(*path);
    if (status != PdfView::kOpened) {
        MsgBox("The file could not be opened:\r\n" + *path + "\r\n" + PdfView::StatusText(status),
               kOkOnly | kExclamation);
        return;
    }
    // Clears a "PDF NOT FOUND" caption that Form_Load may have left.
    SetCaption("Read Manual");
    ShowPageLabel();
}

void frmPDFReader::mnuSelectPrinter_Click() { SelectPrinter(); }

void frmPDFReader::mnuPrint_Click() {
    const int pages = GdViewer1->PageCount();
    SetMousePointer(MousePointer::Hourglass);
    std::string error;
    // Every page is printed, 1 to PageCount. The pointer is reset before any message box opens.
    bool printed = GdViewer1->Print(Printing(), ChosenPrinter(), 1, pages, error);
    SetMousePointer(MousePointer::Default);
    if (!printed) MsgBox("The document could not be printed:\r\n" + error, kOkOnly | kExclamation);
}

void frmPDFReader::mnuExit_Click() { Unload(); }
