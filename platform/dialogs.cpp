/*
 * Shows message boxes, file dialogs and the printer choice. Each first checks `script`, the
 * ScriptedDialogs in force; if there is one, it records the question and returns the next queued
 * answer instead of showing anything. A real dialog has the active window as its parent and keeps
 * a FocusReturn alive while it runs. After `exec` returns, a dialog throws EndProgramRequest when
 * ProgramEnding() is true, so the caller never acts on the answer. File filters come in as
 * "description|patterns" pairs and are rewritten in Qt's form.
 */
#include "platform/dialogs.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStringList>
#include <algorithm>

#include "platform/app.h"
#include "platform/forms.h"
#include "platform/paths.h"

namespace platform {

namespace {
// Set by a ScriptedDialogs' constructor, so the one constructed last is in force; null when none
// is installed.
ScriptedDialogs* script = nullptr;

// Null when no window of the program is active; the dialogs then open without a parent.
QWidget* activeParent() { return QApplication::activeWindow(); }
}  // namespace

// Patterns match without regard to case ("UK.hc" and "UK.HC" alike): each pattern is given in
// its lower and upper case too. The description keeps its words; Qt reads the patterns from
// the brackets, so those are written afresh.
std::string QtFileFilter(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Steps over description and pattern pairs; a last description with no patterns after it is
    // dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        // Any bracketed patterns in the description are cut off: "Harmonics (*.HC)" keeps
        // "Harmonics" and gets fresh brackets from the patterns.
        qsizetype bracket = desc.indexOf('(');
        if (bracket >= 0) desc = desc.left(bracket);
        desc = desc.trimmed();
        QStringList patterns;
        // Patterns are split on semicolons or blanks. Each is added as given, then in lower and
        // upper case, with no repeats: "*.hc" gives "*.hc *.HC".
        for (const QString& p : parts[i + 1].split(QRegularExpression("[; ]"), Qt::SkipEmptyParts))
            for (const QString& form : {p, p.toLower(), p.toUpper()})
                if (!patterns.contains(form)) patterns << form;
        out << desc + " (" + patterns.join(' ') + ")";
    }
    // Qt separates filters with ";;".
    return out.join(";;").toStdString();
}

namespace {
QString qtFilter(const std::string& filter) { return QString::fromStdString(QtFileFilter(filter)); }
}  // namespace

ScriptedDialogs::ScriptedDialogs() { script = this; }
// Clears the pointer only while it is still this one, so destroying a ScriptedDialogs that is no
// longer in force leaves the current one in place.
ScriptedDialogs::~ScriptedDialogs() {
    if (script == this) script = nullptr;
}

int TitleBarWidth(const std::string& title) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);  // as many window managers draw it
    const QFontMetrics fm(font);
    // Seven line heights of the bold title font make room for the icon and the three buttons.
    return fm.horizontalAdvance(QString::fromStdString(title)) + 7 * fm.height();
}

namespace {
// A message box sizes itself by its text and leaves little room for the title: a row as wide
// as the title needs keeps it from being cut short, within the screen.
void widenForTitle(QMessageBox& box) {
    // Only a grid layout can take the spanning row; any other layout leaves the box as it sizes
    // itself.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    int width = TitleBarWidth(box.windowTitle().toStdString());
    // Capped at nine tenths of the screen's available width, so a long title cannot push the box
    // off screen.
    if (QScreen* s = box.screen()) width = std::min(width, s->availableGeometry().width() * 9 / 10);
    const QMargins m = grid->contentsMargins();
    // A zero-height spacer in a new bottom row across every column. Its width, less the margins,
    // sets the box's least width without adding height.
    grid->addItem(new QSpacerItem(width - m.left() - m.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}
}  // namespace

bool TellSave(const engine::FileResult& r, const std::string& refused, int style, const std::string& title) {
    // Not saved: `refused` with the reason after it, and false.
    if (!r.saved()) {
        MsgBox(refused + r.message, style, title);
        return false;
    }
    // Saved with a warning, or with a notice of what was done first.
    if (!r.message.empty()) MsgBox(r.message, style, title);
    return true;
}

int MsgBox(const std::string& prompt, int style, const std::string& title) {
    std::string shownTitle = title.empty() ? kProgramCaption : title;
    // The low three bits choose the buttons; bits 0x70 choose the icon.
    int buttons = style & 7;
    if (script) {
        script->messages.push_back({prompt, style, shownTitle});
        if (!script->messageAnswers.empty()) {
            int a = script->messageAnswers.front();
            script->messageAnswers.pop_front();
            return a;
        }
        // Scripted with no answer queued: Yes for a Yes/No box, otherwise Ok, even for Ok/Cancel.
        return buttons == kYesNo ? kYes : kOk;
    }
    FocusReturn back;
    QMessageBox box(activeParent());
    box.setWindowTitle(QString::fromStdString(shownTitle));
    QString text = QString::fromStdString(prompt);
    // CR LF and lone CR become LF, so the text breaks lines as a Label caption does.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    box.setText(text);
    switch (style & 0x70) {
        case kCritical: box.setIcon(QMessageBox::Critical); break;
        case kQuestion: box.setIcon(QMessageBox::Question); break;
        case kExclamation: box.setIcon(QMessageBox::Warning); break;
        case kInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon);
    }
    if (buttons == kYesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    } else if (buttons == kOkCancel) {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
    }
    widenForTitle(box);
    int r = box.exec();
    if (ProgramEnding()) throw EndProgramRequest{};
    switch (r) {
        case QMessageBox::Yes: return kYes;
        case QMessageBox::No: return kNo;
        case QMessageBox::Cancel: return kCancel;
        // Any other result, Ok included, returns kOk.
        default: return kOk;
    }
}

namespace {
// The nearest folder at or above `folder` whose name Qt can carry.
std::string nameableFolder(std::string folder) {
    // Drops the last path component until Qt can carry the name, stopping at "/" or at one
    // character. "/a/b" gives "/a", "/a" gives "/", and a name with no slash also gives "/".
    while (!QtCanName(folder) && folder.size() > 1) {
        const size_t slash = folder.find_last_of('/');
        folder = slash == std::string::npos || slash == 0 ? "/" : folder.substr(0, slash);
    }
    return folder;
}

std::string unnamableFolder(const std::string& folder) {
    return "The folder " + PathBytes(ShownPath(folder)) +
           " cannot be opened in the file dialog: its name is not in UTF-8, which the dialog "
           "needs. Choose a file in another folder, or give the folder a name in UTF-8.";
}
}  // namespace

std::optional<std::string> FileDialog(const FileDialogRequest& request) {
    // A folder whose name the dialog cannot carry is told, and the dialog opens on the nearest
    // folder above it that it can.
    const std::string folder = nameableFolder(request.initialFolder);
    // Goes through MsgBox, so under a script this warning is recorded in `messages` ahead of the
    // file request.
    if (folder != request.initialFolder)
        MsgBox(unnamableFolder(request.initialFolder), kOkOnly | kExclamation);
    if (script) {
        FileDialogRequest asked = request;
        // The request is recorded with the folder the dialog would open on, not the one asked for.
        asked.initialFolder = folder;  // where the dialog opens
        script->fileRequests.push_back(asked);
        if (script->fileAnswers.empty()) return std::nullopt;
        auto a = script->fileAnswers.front();
        script->fileAnswers.pop_front();
        return a;
    }
    QString start = ShownPath(folder);
    // The start is the folder joined to the file name, or the file name alone when the folder is
    // empty.
    if (!request.fileName.empty())
        start = start.isEmpty() ? ShownPath(request.fileName) : start + "/" + ShownPath(request.fileName);
    FocusReturn back;
    QFileDialog::Options options;
    // Qt confirms an overwrite unless told not to, so confirmation stays only when the request
    // asks for it.
    if (!request.promptOverwrite) options |= QFileDialog::DontConfirmOverwrite;
    QString chosen = request.save
                         ? QFileDialog::getSaveFileName(activeParent(), QString::fromStdString(request.title),
                                                        start, qtFilter(request.filter), nullptr, options)
                         : QFileDialog::getOpenFileName(activeParent(), QString::fromStdString(request.title),
                                                        start, qtFilter(request.filter), nullptr, options);
    if (ProgramEnding()) throw EndProgramRequest{};
    // An empty name from Qt means the user cancelled.
    if (chosen.isEmpty()) return std::nullopt;
    return PathBytes(chosen);
}

void MakePrinterChoice(QPrintDialog& dialog) {
    dialog.setWindowTitle("Select Printer");
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText("&Select");
}

std::optional<std::string> ChoosePrinter(const std::string& current) {
    if (script) {
        // A scripted printer choice is only counted; the current name is not recorded.
        ++script->printerRequests;
        if (script->printerAnswers.empty()) return std::nullopt;
        auto a = script->printerAnswers.front();
        script->printerAnswers.pop_front();
        return a;
    }
    // With no printer installed, the dialog is not shown: a message, then nothing.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        MsgBox("No printer is installed on this computer.", kOkOnly | kExclamation);
        return std::nullopt;
    }
    FocusReturn back;
    QPrinter printer;
    // The named printer is preselected; an empty name leaves QPrinter's default.
    if (!current.empty()) printer.setPrinterName(QString::fromStdString(current));
    QPrintDialog dialog(&printer, activeParent());
    MakePrinterChoice(dialog);
    int r = dialog.exec();
    if (ProgramEnding()) throw EndProgramRequest{};
    if (r != QDialog::Accepted) return std::nullopt;
    // The name of the printer selected in the dialog when it was closed with Select.
    return printer.printerName().toStdString();
}

}  // namespace platform
