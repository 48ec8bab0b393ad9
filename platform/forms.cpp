/*
 * Implements Form windows and their helpers: a registry that maps each window class to its one
 * live instance, twip geometry for windows and controls, placement that keeps frames on the
 * screen, modal showing, and the Esc and Enter buttons. Get creates an instance, registers it and
 * calls load. Unload and the destructor remove it from the registry, so the next Get makes a new
 * one. Closing, surface resizes, activation and double-clicks are passed to Run as calls of the
 * virtual Form_ handlers, and the close box goes through Unload. ShowModal waits in a nested event
 * loop or a replaceable runner, then hides the window, and FocusReturn hands the focus back.
 */
#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <map>

#include "platform/app.h"
#include "platform/picturebox.h"

namespace platform {

namespace {
// Keyed by type_index, so each class has at most one entry.
std::map<std::type_index, Form*>& registry() {
    static std::map<std::type_index, Form*> forms;
    return forms;
}
// Left empty, ShowModal waits in its own nested event loop.
ModalRunner modalRunner;

Qt::CursorShape shapeOf(MousePointer p) {
    switch (p) {
        case MousePointer::Arrow: return Qt::ArrowCursor;
        case MousePointer::Cross: return Qt::CrossCursor;
        case MousePointer::Hourglass: return Qt::WaitCursor;
        case MousePointer::ArrowHourglass: return Qt::BusyCursor;
        // SetPointer handles Default before calling this; anything unlisted gets the arrow.
        default: return Qt::ArrowCursor;
    }
}
}  // namespace

void Place(QWidget* w, int left, int top, int width, int height) {
    // ToPixels rounds to the nearest pixel: 100 twips is 6.67, plus 0.5, so 7 px. The readers
    // below multiply back, so 7 px reads as 105 twips.
    w->setGeometry(ToPixels(left), ToPixels(top), ToPixels(width), ToPixels(height));
}
void PlacePixels(QWidget* w, int left, int top, int width, int height) {
    w->setGeometry(left, top, width, height);
}
int LeftOf(const QWidget* w) { return ToTwips(w->x()); }
int TopOf(const QWidget* w) { return ToTwips(w->y()); }
int WidthOf(const QWidget* w) { return ToTwips(w->width()); }
int HeightOf(const QWidget* w) { return ToTwips(w->height()); }
void SetLeftOf(QWidget* w, int left) { w->move(ToPixels(left), w->y()); }
void SetTopOf(QWidget* w, int top) { w->move(w->x(), ToPixels(top)); }
void SetWidthOf(QWidget* w, int width) { w->resize(ToPixels(width), w->height()); }
void SetHeightOf(QWidget* w, int height) { w->resize(w->width(), ToPixels(height)); }
void SetPointer(QWidget* w, MousePointer p) {
    if (p == MousePointer::Default) w->unsetCursor();
    else w->setCursor(shapeOf(p));
}

FocusReturn::FocusReturn(QWidget* owner) {
    QWidget* active = QApplication::activeWindow();
    // The focus is recorded only when that window is active now, so a control in some other window
    // is never taken.
    window_ = owner ? owner->window() : active;
    if (window_ && window_ == active) focus_ = QApplication::focusWidget();
}

FocusReturn::~FocusReturn() {
    // QPointer is null if the window was deleted meanwhile; a hidden window is left alone.
    if (!window_ || !window_->isVisible()) return;
    window_->activateWindow();
    // The old control gets the focus back only if it is still visible and still in the same
    // window.
    if (focus_ && focus_->window() == window_ && focus_->isVisible())
        focus_->setFocus(Qt::ActiveWindowFocusReason);
}

void SetModalRunner(ModalRunner runner) { modalRunner = std::move(runner); }

namespace detail {
Form* findForm(std::type_index type) {
    auto it = registry().find(type);
    return it == registry().end() ? nullptr : it->second;
}
void addForm(std::type_index type, Form* form) { registry()[type] = form; }
// Found by pointer, since the caller knows nothing else. Both Unload and the destructor call this,
// and the second call finds nothing.
void removeForm(Form* form) {
    for (auto it = registry().begin(); it != registry().end(); ++it)
        if (it->second == form) {
            registry().erase(it);
            return;
        }
}
// The order is type_index order, not the order of loading; LoadedWith returns the first match in
// this order.
std::vector<Form*> loadedForms() {
    std::vector<Form*> forms;
    for (const auto& [type, form] : registry()) forms.push_back(form);
    return forms;
}
}  // namespace detail

void DestroyAllForms() {
    // The copy and clear come first, so each destructor's removeForm finds nothing and the loop
    // never walks a map that is changing. No Form_Unload runs.
    auto forms = registry();
    registry().clear();
    for (auto& [type, form] : forms) delete form;
}

Form::Form(const std::string& designCaption) : QMainWindow(nullptr) {
    // Hiding or closing never deletes the window; only Unload's deleteLater or DestroyAllForms do.
    setAttribute(Qt::WA_DeleteOnClose, false);
    surface_ = new PictureBox(this);
    surface_->SetAutoRedraw(true);
    surface_->SetBorder(false);
    surface_->SetBackColor(0xF0F0F0);  // the window colour
    setCentralWidget(surface_);
    // eventFilter turns the surface's resizes into Form_Resize.
    surface_->installEventFilter(this);
    connect(surface_, &PictureBox::DblClick, this, [this] { Run([this] { Form_DblClick(); }); });
    setWindowTitle(QString::fromStdString(designCaption));
}

Form::~Form() { detail::removeForm(this); }

QWidget* Form::Client() { return surface_; }

void Form::load() { Form_Load(); }

void Form::Show() {
    // After Unload, for example one called from its own Form_Load, the window is never shown
    // again.
    if (unloaded_) return;
    show();
    raise();
    activateWindow();
}

void Form::ShowModal(Form* owner) {
    if (unloaded_) return;
    modal_ = true;
    setWindowModality(Qt::ApplicationModal);
    // self turns null if the window is deleted while it waits, and the cleanup below is then
    // skipped.
    QPointer<Form> self(this);
    // A window is not its own owner for the focus's return.
    FocusReturn back(owner && owner != this ? owner : nullptr);
    show();
    raise();
    activateWindow();
    if (modalRunner) {
        modalRunner(*this);
    } else if (self && isVisible()) {
        QEventLoop loop;
        connect(this, &Form::hidden, &loop, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    // Whichever way the wait ended, the window leaves modal state and hidden.
    if (self) {
        self->modal_ = false;
        self->setWindowModality(Qt::NonModal);
        if (self->isVisible()) self->hide();
    }
    // back still restores the focus while the exception leaves this function.
    if (ProgramEnding()) throw EndProgramRequest{};
}

void Form::Hide() { hide(); }

void Form::Unload() {
    if (unloaded_) return;
    bool cancel = false;
    // A handler that sets cancel keeps the window loaded and shown.
    Form_Unload(cancel);
    if (cancel) return;
    unloaded_ = true;
    // Taken out of the registry at once, so a Get from later events creates a new instance.
    // deleteLater defers the deletion, so the handler that called Unload may still use this.
    detail::removeForm(this);
    hide();
    deleteLater();
}

int Form::Left() const { return ToTwips(x()); }
int Form::Top() const { return ToTwips(y()); }
int Form::Width() const { return ToTwips(width()); }
int Form::Height() const { return ToTwips(height()); }
void Form::SetLeft(int twips) { move(ToPixels(twips), y()); }
void Form::SetTop(int twips) { move(x(), ToPixels(twips)); }
// Through resizeTo, so a fixed window gets its new fixed size.
void Form::SetWidth(int twips) { resizeTo(ToPixels(twips), height()); }
void Form::SetHeight(int twips) { resizeTo(width(), ToPixels(twips)); }

QRect KeptWithin(const QRect& area, const QRect& window) {
    // A window larger than the area is first cut to it, which keeps each clamp's low bound at or
    // below its high bound. For example, in 0,0 800x600 a 400x300 window at 100,500 gives left
    // clamp(100,0,400)=100 and top clamp(500,0,300)=300.
    const QSize size = window.size().boundedTo(area.size());
    const int left = std::clamp(window.left(), area.left(), area.left() + area.width() - size.width());
    const int top = std::clamp(window.top(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(left, top), size};
}

QRect CentredIn(const QRect& area, const QSize& size) {
    return KeptWithin(area,
                      QRect(area.left() + (area.width() - size.width()) / 2,
                            area.top() + (area.height() - size.height()) / 2, size.width(), size.height()));
}

namespace {
QRect primaryArea() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Without any screen, a 1024x768 area is assumed.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}
}  // namespace

int Form::ScreenLeft() { return ToTwips(primaryArea().left()); }
int Form::ScreenTop() { return ToTwips(primaryArea().top()); }
int Form::ScreenWidth() { return ToTwips(primaryArea().width()); }
int Form::ScreenHeight() { return ToTwips(primaryArea().height()); }

QRect Form::availableArea() const {
    QScreen* s = screen();
    return s ? s->availableGeometry() : primaryArea();
}

// What the frame adds to the window's size. Until the window is shown its frame is not known:
// the window manager frames it as it framed the windows already shown.
QSize Form::frameEdges() const {
    const QSize own = frameGeometry().size() - size();
    // Once the window is shown or framed, its own edges are known.
    if (isVisible() || !own.isNull()) return own;
    // The edges are borrowed from the first visible plain window with a frame; with none, the zero
    // size of its own edges is returned.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->windowType() == Qt::Window) {
            const QSize other = w->frameGeometry().size() - w->size();
            if (!other.isNull()) return other;
        }
    return own;
}

// pos() of a top-level window is its frame's top left corner.
QRect Form::frame() const { return {pos(), size() + frameEdges()}; }

// The frame at `place`: the window is made smaller by what it is larger, and moved. A window
// of fixed size keeps its size, as its controls are laid out for it: on a screen too small for
// it, its title bar stays on the screen.
void Form::placeFrame(const QRect& place) {
    // A place of 800x600 with edges of 10x30 gives a window of 790x570. A fixed window is moved
    // but never resized.
    const QSize inner = place.size() - frameEdges();
    if (border_ != BorderStyle::Fixed && inner != size()) resizeTo(inner.width(), inner.height());
    move(place.topLeft());
}

void Form::CentreOnScreen() { placeFrame(CentredIn(availableArea(), frame().size())); }

void Form::CentreOn(const Form& owner) {
    // Centred on the owner's frame, and kept within the owner's screen area.
    const QRect o = owner.frame(), f = frame();
    const QRect centred(o.left() + (o.width() - f.width()) / 2, o.top() + (o.height() - f.height()) / 2,
                        f.width(), f.height());
    placeFrame(KeptWithin(owner.availableArea(), centred));
}

void Form::KeepOnScreen() { placeFrame(KeptWithin(availableArea(), frame())); }

void Form::SetBorderStyle(BorderStyle style) {
    border_ = style;
    if (style == BorderStyle::Fixed) {
        setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        // Freezes the current size; resizeTo keeps it in step with later SetWidth and SetHeight
        // calls.
        setFixedSize(size());
    } else {
        setWindowFlags(Qt::Window);
        // Lifts the fixed size that Fixed set.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

void Form::resizeTo(int widthPixels, int heightPixels) {
    if (border_ == BorderStyle::Fixed) setFixedSize(widthPixels, heightPixels);
    else resize(widthPixels, heightPixels);
}

void Form::SetCancelButton(QAbstractButton* button) { cancel_ = button; }

void Form::SetDefaultButton(QAbstractButton* button) {
    // Only push buttons have a default look; the old button loses it before the new one gets it.
    if (auto* old = qobject_cast<QPushButton*>(default_.data())) old->setDefault(false);
    default_ = button;
    if (auto* b = qobject_cast<QPushButton*>(button)) b->setDefault(true);
}

void Form::SetEnterButton(QWidget* control, QAbstractButton* button) {
    enterButtons_.emplace_back(control, button);
}

QAbstractButton* Form::enterButtonFor(QWidget* focus) const {
    // A focused push button takes Enter itself.
    if (auto* b = qobject_cast<QPushButton*>(focus)) return b;
    // Walks up from the focus to the form, so a control inside a registered container finds that
    // container's button. The nearest registered ancestor wins, and among pairs for one control
    // the first registered does.
    for (QWidget* w = focus; w && w != this; w = w->parentWidget())
        for (const auto& [control, button] : enterButtons_)
            if (control == w) return button;
    return default_;
}

void Form::keyPressEvent(QKeyEvent* e) {
    // Dropping the keypad modifier lets the keypad's Enter count as unmodified.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    QAbstractButton* button = nullptr;
    if (mods == Qt::NoModifier) {
        if (e->key() == Qt::Key_Escape) button = cancel_;
        else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
            button = enterButtonFor(focusWidget());
    }
    // A hidden or disabled button lets the key pass on to QMainWindow.
    if (button && button->isVisible() && button->isEnabled()) {
        e->accept();
        button->click();  // its handler runs as for a click with the mouse
        return;
    }
    QMainWindow::keyPressEvent(e);
}

std::string Form::Caption() const { return windowTitle().toStdString(); }
void Form::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Form::SetMousePointer(MousePointer p) {
    pointer_ = p;
    SetPointer(this, p);
}

void Form::closeEvent(QCloseEvent* e) {
    // Qt never closes the window itself; Unload decides, and its handler may cancel.
    e->ignore();
    Run([this] { Unload(); });
}

void Form::hideEvent(QHideEvent* e) {
    QMainWindow::hideEvent(e);
    // hidden ends ShowModal's nested loop.
    emit hidden();
}

bool Form::eventFilter(QObject* watched, QEvent* e) {
    // The event is not consumed; the surface still handles it.
    if (watched == surface_ && e->type() == QEvent::Resize) Run([this] { Form_Resize(); });
    return QMainWindow::eventFilter(watched, e);
}

bool Form::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Run([this] { Form_Activate(); });
    return QMainWindow::event(e);
}

}  // namespace platform
