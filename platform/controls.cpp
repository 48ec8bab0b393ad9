/*
 * Wraps Qt widgets in a small set of controls with a string-based interface: labels, buttons, list
 * boxes, check and option buttons, text boxes, file lists, text areas, menus, an up-down control
 * and timers. Qt's signals and events are turned into Click, DblClick, Change and LostFocus
 * signals, and menu and timer handlers run through Run. A text box can carry a key hook,
 * keyPress_, that sees each character as an int it may replace, or drop by setting it to 0.
 * Typing, pasting, dropping, the middle-button paste and input-method text are all routed through
 * that hook. Two file-level values are shared by every instance: the beep count and the ticking
 * switch that gates all timers.
 */
#include "platform/controls.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QResizeEvent>
#include <algorithm>

#include "platform/app.h"
#include "platform/paths.h"

namespace platform {

namespace {
// A list line's bytes where its text may not carry them (a file's name).
constexpr int kBytesRole = Qt::UserRole + 1;
// Counts every Beep so that BeepCount can report how many have sounded.
int beeps = 0;
// Read only in Timer::sync, so a change reaches a timer at its next construction, SetEnabled or
// SetInterval.
bool ticking = true;

QString captionText(const std::string& caption) {
    QString s = QString::fromStdString(caption);
    // "\r\n" is replaced first so that it becomes one line break, not two.
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}
}  // namespace

void Beep() {
    ++beeps;
    QApplication::beep();
}

int BeepCount() { return beeps; }

namespace {
// The text a key types, as the keyboard reports it with the key.
QString keyText(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return "\r";
        case Qt::Key_Escape: return QString(QChar(0x1b));
        case Qt::Key_Tab: return "\t";
        case Qt::Key_Backspace: return "\b";
        default: break;
    }
    // Ctrl and Alt combinations and keys outside printable ASCII type nothing. Qt's letter keys
    // are upper case, so without Shift they are lowered: Key_A gives "a".
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier) || key < Qt::Key_Space ||
        key > Qt::Key_AsciiTilde)
        return {};
    QChar c(key);
    return modifiers & Qt::ShiftModifier ? QString(c) : QString(c.toLower());
}
}  // namespace

void PressKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* receiver = &target;
    // A window passes the key to its focused control; a single control takes the focus first, so
    // handlers that depend on the focus see it.
    if (target.isWindow()) {
        if (QWidget* f = target.focusWidget()) receiver = f;
    } else {
        target.setFocus(Qt::OtherFocusReason);
    }
    const QString text = keyText(key, modifiers);
    // Sent, not posted: the press reaches a shortcut first, then the control, then its parents.
    QPointer<QWidget> alive(receiver);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(receiver, &press);
    // QPointer becomes null if handling the press deleted the receiver, and then no release is
    // sent.
    if (!alive) return;  // the key deleted its control
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(receiver, &release);
}

// Label

Label::Label(QWidget* parent, const std::string& caption) : QLabel(parent) {
    // Plain text, so a caption holding "<" is not read as markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetCaption(caption);
}

void Label::SetCaption(const std::string& caption) {
    caption_ = caption;
    showCaption();
    if (autoSize_) adjustSize();
}

void Label::showCaption() {
    const QString text = captionText(caption_);
    if (!elideMiddle_) {
        setText(text);
        return;
    }
    // Elided to the width of the contents rectangle; the tooltip carries the full caption only
    // when it was shortened.
    const QString shown = fontMetrics().elidedText(text, Qt::ElideMiddle, contentsRect().width());
    setText(shown);
    setToolTip(shown == text ? QString() : text);
}

void Label::SetElideMiddle(bool on) {
    elideMiddle_ = on;
    if (!on) setToolTip(QString());
    showCaption();
}

void Label::changeEvent(QEvent* e) {
    QLabel::changeEvent(e);
    // A new font changes text widths, so the elision is redone.
    if (elideMiddle_ && e->type() == QEvent::FontChange) showCaption();
}

void Label::resizeEvent(QResizeEvent* e) {
    QLabel::resizeEvent(e);
    if (elideMiddle_) showCaption();
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    if (on) adjustSize();
}

void Label::SetFontBold(bool on) {
    QFont f = font();
    f.setBold(on);
    setFont(f);
}

void Label::SetBoxed() {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setIndent(3);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    // Only a left-button release counts as a click.
    if (e->button() == Qt::LeftButton) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    emit DblClick();
}

CommandButton::CommandButton(QWidget* parent, const std::string& caption)
    : QPushButton(QString::fromStdString(caption), parent) {
    // Not auto-default, so Enter in the dialog does not press a button just because it has the
    // focus.
    setAutoDefault(false);
}

// ListBox

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, which comes with clearing or losing the current row, raises no Click.
        if (row >= 0) emit Click();
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { emit DblClick(); });
}

// A press on the line already selected is a click too; a press that selects a line clicks once,
// through the change of row.
void ListBox::mousePressEvent(QMouseEvent* e) {
    const int before = currentRow();
    QListWidget::mousePressEvent(e);
    const QListWidgetItem* pressed = itemAt(e->position().toPoint());
    // The press must land on the line that was already current and leave it current; while signals
    // are blocked no Click is raised either.
    if (pressed && before >= 0 && row(pressed) == before && currentRow() == before && !signalsBlocked())
        emit Click();
}

void ListBox::focusInEvent(QFocusEvent* e) {
    // The view makes its first line current when it takes the focus without one.
    const bool hadCurrent = currentIndex().isValid();
    // The blocker keeps the row the view picks on focus from raising Click; that row is then
    // undone, so focus alone selects nothing.
    const QSignalBlocker quiet(this);
    QListWidget::focusInEvent(e);
    if (!hadCurrent && currentIndex().isValid()) setCurrentRow(-1);
}

void ListBox::AddItem(const std::string& item) { addItem(QString::fromStdString(item)); }

// takeItem hands the item over to the caller, so it is deleted here.
void ListBox::RemoveItem(int index) { delete takeItem(index); }

void ListBox::Clear() {
    // Clearing raises no signals at all, including Click or a row change.
    blockSignals(true);
    clear();
    blockSignals(false);
}

std::string ListBox::List(int index) const {
    QListWidgetItem* it = item(index);
    if (!it) return {};
    // A file's name is its bytes, which its text may not carry.
    const QVariant bytes = it->data(kBytesRole);
    // Lines added by AddItem carry no bytes, so their text is returned; an index with no item
    // gives "".
    return bytes.isValid() ? bytes.toByteArray().toStdString() : it->text().toStdString();
}

void ListBox::SetListIndex(int index) { setCurrentRow(index); }

// With no current row, currentRow is -1, item returns null and the result is "".
std::string ListBox::Text() const { return List(currentRow()); }

void ListBox::SetItemData(int index, long value) {
    // Stored as qlonglong; ItemData returns 0 for an index with no item.
    if (QListWidgetItem* it = item(index)) it->setData(Qt::UserRole, QVariant::fromValue<qlonglong>(value));
}

long ListBox::ItemData(int index) const {
    QListWidgetItem* it = item(index);
    return it ? static_cast<long>(it->data(Qt::UserRole).toLongLong()) : 0;
}

// CheckBox and OptionButton

CheckBox::CheckBox(QWidget* parent, const std::string& caption)
    : QCheckBox(QString::fromStdString(caption), parent) {
    // stateChanged also fires for changes made through SetValue, so those raise Click as well.
    connect(this, &QCheckBox::stateChanged, this, [this](int) { emit Click(); });
}

int CheckBox::Value() const {
    switch (checkState()) {
        case Qt::Checked: return 1;
        case Qt::PartiallyChecked: return 2;
        default: return 0;
    }
}

void CheckBox::SetValue(int v) {
    setCheckState(v == 1 ? Qt::Checked : v == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    // Setting 2 makes the box tristate in Qt; 0 or 1 turns that off again, so the user's clicks go
    // back to two states.
    if (v != 2) setTristate(false);
}

OptionButton::OptionButton(QWidget* parent, const std::string& caption)
    : QRadioButton(QString::fromStdString(caption), parent) {
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        // toggled fires when the button is turned off as well; only turning on counts as a click.
        if (on) emit Click();
    });
}

void OptionButton::SetValue(bool v) { setChecked(v); }

// TextBox

TextBox::TextBox(QWidget* parent, const std::string& text) : QLineEdit(QString::fromStdString(text), parent) {
    setDragEnabled(false);
    setAcceptDrops(true);  // a drop goes through the key hook like a paste
    // textChanged also fires on SetText, so a programmatic change raises Change too.
    connect(this, &QLineEdit::textChanged, this, [this](const QString&) { emit Change(); });
}

void TextBox::SetText(const std::string& t) {
    // The bytes are kept because ShownPath's text may not carry them; Text returns them for as
    // long as the shown text is unedited.
    setBytes_ = t;
    setText(ShownPath(t));
}

std::string TextBox::Text() const {
    const QString shown = text();
    return shown == ShownPath(setBytes_) ? setBytes_ : shown.toStdString();
}

// Each character goes to the hook, which may replace it; a result of 0 or 8 rejects the whole
// text. With a hook that upper-cases 'a', "ab" is accepted as "Ab".
bool TextBox::filtered(const QString& text, QString& accepted) {
    accepted.clear();
    for (QChar ch : text) {
        int key = ch.unicode();
        if (keyPress_) keyPress_(key);
        if (key == 0 || key == 8) return false;
        accepted += QChar(key);
    }
    return true;
}

bool TextBox::insertFiltered(const QString& text) {
    QString accepted;
    if (!filtered(text, accepted)) {
        if (beepOnDrop_) Beep();
        return false;
    }
    if (!accepted.isEmpty()) insert(accepted);
    return true;
}

// Pasted and dropped text is trimmed only when a hook is set.
bool TextBox::insertPasted(const QString& text) { return insertFiltered(keyPress_ ? text.trimmed() : text); }

// Unlike filtered, a rejected character is only skipped and typing goes on; a hook result of 8
// deletes backwards as Backspace would.
void TextBox::TypeText(const std::string& text) {
    for (QChar ch : QString::fromStdString(text)) {
        int key = ch.unicode();
        if (keyPress_) keyPress_(key);
        if (key == 0) {
            if (beepOnDrop_) Beep();
        } else if (key == 8) {
            backspace();
        } else {
            insert(QString(QChar(key)));
        }
    }
}

// Enter gives 13 and Ctrl plus a letter gives 1 to 26 (Ctrl+A is 1, Ctrl+V is 22). Shift is not in
// the mask, so Ctrl+Shift+A is still 1; Ctrl with Alt or Meta gives 0.
int TextBox::controlCode(const QKeyEvent& e) {
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) return 13;
    const Qt::KeyboardModifiers held =
        e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (held == Qt::ControlModifier && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
        return e.key() - Qt::Key_A + 1;
    return 0;
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (controlKeys_ && keyPress_ && !isReadOnly()) {
        if (const int code = controlCode(*e)) {
            int key = code;
            keyPress_(key);
            if (key == 0) {
                if (beepOnDrop_) Beep();
                return;
            }
            // When the hook changed the code, a printable replacement is inserted and a control
            // character is swallowed; the original key is not handled either way.
            if (key != code) {
                if (key >= ' ') insert(QString(QChar(key)));
                return;
            }
            // Kept: the key does what it does in any text box (Ctrl+V pastes through the hook).
        }
    }
    // The paste shortcut goes through insertPasted, so pasted text passes the hook too.
    if (e->matches(QKeySequence::Paste)) {
        if (!isReadOnly()) insertPasted(QApplication::clipboard()->text());
        return;
    }
    if (!keyPress_ || isReadOnly()) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    // Backspace is offered to the hook as 8; a result of 0 cancels it.
    if (e->key() == Qt::Key_Backspace) {
        int key = 8;
        keyPress_(key);
        if (key != 0) QLineEdit::keyPressEvent(e);
        else if (beepOnDrop_) Beep();
        return;
    }
    QString t = e->text();
    // Keys with no printable text, such as arrows or Delete, or with Ctrl or Alt held, keep their
    // normal editing behaviour.
    bool printable =
        !t.isEmpty() && t.at(0).isPrint() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    insertFiltered(t);
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // The control that takes the focus has it already.
    const QWidget* next = QApplication::focusWidget();
    // LostFocus is raised only when the focus moves to another control in the same window, not
    // when the window loses activation or no control takes the focus.
    if (next && next != this && next->window() == window()) emit LostFocus();
}

void TextBox::mouseDoubleClickEvent(QMouseEvent* e) {
    QLineEdit::mouseDoubleClickEvent(e);
    emit DblClick();
}

void TextBox::contextMenuEvent(QContextMenuEvent* e) {
    // The standard menu's paste would pass the key hook by; offer a guarded one instead.
    QMenu* menu = createStandardContextMenu();
    for (QAction* a : menu->actions()) {
        if (a->text().contains("Paste")) {
            // Drops the standard paste connection from the action whose text contains "Paste", so
            // only the guarded paste runs.
            disconnect(a, nullptr, nullptr, nullptr);
            connect(a, &QAction::triggered, this, [this] {
                if (!isReadOnly()) insertPasted(QApplication::clipboard()->text());
            });
        }
    }
    // Shown without a loop of its own; it goes when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // popup returns at once, and WA_DeleteOnClose frees the menu when it closes.
    menu->popup(e->globalPos());
}

void TextBox::mouseReleaseEvent(QMouseEvent* e) {
    // The middle button pastes the selection where the press put the cursor.
    if (e->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
        if (!isReadOnly()) insertPasted(QApplication::clipboard()->text(QClipboard::Selection));
        e->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void TextBox::dropEvent(QDropEvent* e) {
    if (isReadOnly() || !e->mimeData()->hasText()) {
        e->ignore();
        return;
    }
    // The cursor moves to the drop point first, so the text goes where it was dropped.
    setCursorPosition(cursorPositionAt(e->position().toPoint()));
    if (insertPasted(e->mimeData()->text())) {
        e->acceptProposedAction();
        setFocus(Qt::MouseFocusReason);
    } else {
        // Ignored when the hook rejects the text, so the drag source sees the drop refused.
        e->ignore();
    }
}

void TextBox::inputMethodEvent(QInputMethodEvent* e) {
    // Composition-only events carry no committed text and pass unchanged.
    if (e->commitString().isEmpty() || isReadOnly()) {
        QLineEdit::inputMethodEvent(e);
        return;
    }
    QString accepted;
    const bool kept = filtered(e->commitString(), accepted);
    if (!kept && beepOnDrop_) Beep();
    // The copy keeps the preedit and its attributes; only the committed text is replaced, by the
    // filtered text or by nothing.
    QInputMethodEvent copy(e->preeditString(), e->attributes());
    copy.setCommitString(kept ? accepted : QString(), e->replacementStart(), e->replacementLength());
    QLineEdit::inputMethodEvent(&copy);
}

// FileListBox

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {}

void FileListBox::SetPath(const std::string& folder) {
    path_ = folder;
    Refresh();
}

void FileListBox::SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    Refresh();
}

void FileListBox::SetHidden(std::vector<std::string> names) {
    hidden_ = std::move(names);
    Refresh();
}

std::string FileListBox::FilePath() const {
    const std::string name = FileName();
    // Joined with "/"; empty when no line is selected.
    return name.empty() ? std::string() : path_ + "/" + name;
}

void FileListBox::Refresh() {
    // The selected name is remembered so that the same file stays selected after the list is
    // rebuilt.
    const std::string selected = FileName();
    // The folder's files by their bytes, whatever their encoding, whose names match the pattern
    // in any case.
    std::vector<std::string> names;
    if (!path_.empty()) ListFolder(path_, Entries::Files, names);
    std::erase_if(names, [&](const std::string& name) {
        return !QDir::match(QString::fromStdString(pattern_), ShownPath(name)) ||
               std::find(hidden_.begin(), hidden_.end(), name) != hidden_.end();
    });
    // Rebuilding the list and reselecting a line raise no Click.
    const QSignalBlocker quiet(this);
    clear();
    for (const std::string& name : names) {
        auto* line = new QListWidgetItem(ShownPath(name), this);
        line->setData(kBytesRole, QByteArray::fromStdString(name));
        if (name == selected) setCurrentRow(count() - 1);
    }
}

TextArea::TextArea(QWidget* parent, const std::string& text)
    : QPlainTextEdit(QString::fromStdString(text), parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // A maxLength_ of 0 or less means no limit. With a limit of 5, pasting "abcdefg" leaves
        // "abcde", moves the cursor to the end and beeps. The signals are blocked for the cut, so
        // Change is raised once.
        if (maxLength_ > 0 && toPlainText().size() > maxLength_) {
            QString t = toPlainText().left(maxLength_);
            blockSignals(true);
            setPlainText(t);
            moveCursor(QTextCursor::End);
            blockSignals(false);
            Beep();
        }
        emit Change();
    });
}

// Menus

void MenuItem::SetVisible(bool v) {
    // A MenuItem without an action ignores setters and reports false or "".
    if (action_) action_->setVisible(v);
}
bool MenuItem::Visible() const { return action_ && action_->isVisible(); }
void MenuItem::SetEnabled(bool v) {
    if (action_) action_->setEnabled(v);
}
bool MenuItem::Enabled() const { return action_ && action_->isEnabled(); }
void MenuItem::SetChecked(bool v) {
    if (!action_) return;
    // The action is made checkable on the first SetChecked.
    action_->setCheckable(true);
    action_->setChecked(v);
}
bool MenuItem::Checked() const { return action_ && action_->isChecked(); }
void MenuItem::SetCaption(const std::string& caption) {
    if (action_) action_->setText(QString::fromStdString(caption));
}
std::string MenuItem::Caption() const { return action_ ? action_->text().toStdString() : std::string(); }
void MenuItem::Click() {
    // Only plain items are triggered; an item that opens a submenu does nothing.
    if (action_ && !menu_) action_->trigger();
}

MenuItem AddTopMenu(QMenuBar* bar, const std::string& caption, std::function<void()> handler) {
    QMenu* m = bar->addMenu(QString::fromStdString(caption));
    // A click on a top menu opens it: its handler runs as it opens.
    if (handler) QObject::connect(m, &QMenu::aboutToShow, m, [handler] { Run(handler); });
    return MenuItem(m->menuAction(), m);
}

MenuItem AddSubmenu(const MenuItem& parent, const std::string& caption) {
    QMenu* m = parent.Submenu()->addMenu(QString::fromStdString(caption));
    return MenuItem(m->menuAction(), m);
}

MenuItem AddMenuItem(const MenuItem& parent, const std::string& caption, std::function<void()> handler) {
    // A caption of "-" makes a separator, and any handler is ignored.
    if (caption == "-") return MenuItem(parent.Submenu()->addSeparator());
    QAction* a = parent.Submenu()->addAction(QString::fromStdString(caption));
    if (handler) QObject::connect(a, &QAction::triggered, a, [handler](bool) { Run(handler); });
    return MenuItem(a);
}

// UpDown

UpDown::UpDown(QWidget* parent, int32_t min, int32_t max, int32_t increment)
    : QWidget(parent),
      min_(min),
      max_(max),
      increment_(increment),
      up_(new QToolButton(this)),
      down_(new QToolButton(this)) {
    setFocusPolicy(Qt::StrongFocus);
    // The up arrow steps by +1 increment and the down arrow by -1.
    const std::pair<QToolButton*, int> arrows[] = {{up_, 1}, {down_, -1}};
    for (const auto& [arrow, direction] : arrows) {
        arrow->setArrowType(direction > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setAutoRepeat(true);
        arrow->setFocusPolicy(Qt::NoFocus);
        // Pressed comes with the press and with each repeat while the arrow is held, never
        // with the release.
        connect(arrow, &QToolButton::pressed, this, [this, d = direction] { step(d); });
    }
    showLimits();
}

QSize UpDown::sizeHint() const { return {17, 22}; }

void UpDown::SetValue(int32_t v) {
    // Values out of range or equal to the current one are ignored, with no Change.
    if (v < min_ || v > max_ || v == value_) return;
    value_ = v;
    showLimits();
    emit Change();
}

void UpDown::step(int direction) {
    // Worked in 64 bits, so value plus increment cannot overflow: at 2147483646 with an increment
    // of 5, next is 2147483651, which is above any int32_t max and is refused.
    const int64_t next = static_cast<int64_t>(value_) + static_cast<int64_t>(direction) * increment_;
    if (next < min_ || next > max_) return;
    SetValue(static_cast<int32_t>(next));
}

void UpDown::showLimits() {
    // An arrow is disabled when one step would leave the range: with min 0, max 10, increment 3
    // and value 9, up is off because 12 > 10.
    up_->setEnabled(static_cast<int64_t>(value_) + increment_ <= max_);
    down_->setEnabled(static_cast<int64_t>(value_) - increment_ >= min_);
}

void UpDown::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Up) step(1);
    else if (e->key() == Qt::Key_Down) step(-1);
    else QWidget::keyPressEvent(e);  // Esc, Enter and the rest go on to the window
}

void UpDown::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // A margin round the arrows for the focus frame.
    const QRect r = rect().adjusted(1, 1, -1, -1);
    // With an odd height the down arrow gets the extra pixel.
    const int half = r.height() / 2;
    up_->setGeometry(r.left(), r.top(), r.width(), half);
    down_->setGeometry(r.left(), r.top() + half, r.width(), r.height() - half);
}

void UpDown::paintEvent(QPaintEvent*) {
    if (!hasFocus()) return;
    // A frame in the highlight colour, as a text box with the focus has.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Highlight));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Timer

Timer::Timer(QObject* parent, int intervalMs, std::function<void()> handler)
    : QObject(parent), handler_(std::move(handler)) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Fire(); });
    // The timer starts only if it is enabled, ticking is on and the interval is above 0.
    sync();
}

void Timer::SetEnabled(bool on) {
    enabled_ = on;
    sync();
}

void Timer::SetInterval(int ms) {
    timer_.setInterval(ms);
    sync();
}

void Timer::Fire() {
    // Run stops an exception from leaving the timeout slot.
    if (handler_) Run(handler_);
}

void Timer::SetTicking(bool on) { ticking = on; }

void Timer::sync() {
    // start restarts the countdown from the full interval; an interval of 0 or less, a disabled
    // timer or ticking off stops it.
    if (enabled_ && ticking && timer_.interval() > 0) timer_.start();
    else timer_.stop();
}

}  // namespace platform
