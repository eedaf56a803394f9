#include "framework/Seams.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace Seams {
namespace {

// Where a chooser opens: the folder or file given, a bare name in the
// documents folder, and the documents folder when nothing is given or the
// folder given is gone; never the folder the program happened to be started
// from.
QString startingPlace(const QString& given, bool namesFile)
{
    if (given.isEmpty())
        return documentsFolder();
    const QFileInfo info(given);
    if (info.isRelative())
        return QDir(documentsFolder()).filePath(given);
    if (FileSystem::isFolder(namesFile ? info.absolutePath() : given))
        return given;
    return namesFile ? QDir(documentsFolder()).filePath(info.fileName()) : documentsFolder();
}

// The extension of a chooser's filter entry, "txt" for "Text files (*.txt)";
// empty for one that takes any name.
QString firstExtension(const QString& filterEntry)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filterEntry).captured(1);
}

// The toolkit's chooser shows every byte of a name that is not UTF-8 as
// U+FFFD, and hands the name back so: it is taken back to the name it shows.
QString chosenFile(QFileDialog& dialog)
{
    if (runModal(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

QString chosenName(const QString& chosen)
{
    return chosen.isEmpty() ? chosen : FileSystem::resolveShown(chosen);
}

// A window made without an owner belongs to the window the user works in,
// so that it opens centred over that window and stays in front of it.
QWidget* ownerFor(QWidget* parent, const QWidget* shown)
{
    if (parent)
        return parent;
    QWidget* front = WindowList::instance().front();
    return front != shown ? front : nullptr;
}

void showText(QMessageBox& box, const MessageSpec& spec)
{
    box.setIcon(QMessageBox::Icon(spec.icon));
    box.setWindowTitle(spec.title.isEmpty() ? QApplication::applicationName() : spec.title);
    box.setText(spec.text);
    box.setInformativeText(spec.explanation);
}

int showMessageBox(QWidget* parent, const MessageSpec& spec)
{
    QMessageBox box(ownerFor(parent, nullptr));
    showText(box, spec);
    QList<QPushButton*> buttons;
    for (const QString& caption : spec.buttons)
        buttons.append(box.addButton(caption, QMessageBox::ActionRole));
    if (spec.defaultButton >= 0 && spec.defaultButton < buttons.size())
        box.setDefaultButton(buttons[spec.defaultButton]);
    if (spec.cancelButton >= 0 && spec.cancelButton < buttons.size())
        box.setEscapeButton(buttons[spec.cancelButton]);
    box.exec();
    return int(buttons.indexOf(static_cast<QPushButton*>(box.clickedButton())));
}

void ringBell()
{
    // A tool or test without a GUI application has no bell to ring.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

// Wherever the dialogs are linked, messages and the bell take their desktop form.
[[maybe_unused]] const bool desktopInstalled = [] {
    desktop().message = showMessageBox;
    desktop().beep = ringBell;
    return true;
}();

QPointer<QMessageBox>& noticeBox(const QString& key)
{
    static QHash<QString, QPointer<QMessageBox>> boxes;
    return boxes[key];
}

} // namespace

void showNotice(const QString& key, const MessageSpec& spec)
{
    if (hooks().notice)
        return hooks().notice(key, spec);
    QPointer<QMessageBox>& box = noticeBox(key);
    if (!box) {
        box = new QMessageBox(ownerFor(nullptr, nullptr));
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->setStandardButtons(QMessageBox::Ok);
        QObject::connect(box, &QDialog::finished, box, &QObject::deleteLater);
    }
    showText(*box, spec);
    box->show();
    box->raise();
}

bool noticeShown(const QString& key)
{
    if (hooks().noticeShown)
        return hooks().noticeShown(key);
    const QPointer<QMessageBox>& box = noticeBox(key);
    return box && box->isVisible();
}

int runModal(QDialog* dialog)
{
    if (!dialog->parentWidget())
        if (QWidget* owner = ownerFor(nullptr, dialog))
            dialog->setParent(owner, dialog->windowFlags());
    if (hooks().runModal)
        return hooks().runModal(dialog);
    return dialog->exec();
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString besideDocument(const QString& documentPath, const QString& name)
{
    if (documentPath.isEmpty())
        return name;
    const QDir folder = QFileInfo(documentPath).absoluteDir();
    return name.isEmpty() ? folder.absolutePath() : folder.filePath(name);
}

QString getOpenFile(QWidget* parent, const QString& caption, const QString& filter,
                    const QString& directory)
{
    const QString start = startingPlace(directory, false);
    if (hooks().openFile)
        return chosenName(hooks().openFile(parent, caption, filter, start));
    QFileDialog dialog(parent, caption, FileNames::shown(start), filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenName(chosenFile(dialog));
}

QString getSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                    const QString& filter)
{
    const QString start = startingPlace(suggestedPath, true);
    if (hooks().saveFile)
        return chosenName(hooks().saveFile(parent, caption, start, filter));
    QFileDialog dialog(parent, caption, FileNames::shown(start), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the chosen type's, before the
    // dialog asks whether to replace a file of that name.
    dialog.setDefaultSuffix(firstExtension(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& entry) { dialog.setDefaultSuffix(firstExtension(entry)); });
    return chosenName(chosenFile(dialog));
}

QString getFolder(QWidget* parent, const QString& caption, const QString& directory)
{
    const QString start = startingPlace(directory, false);
    if (hooks().folder)
        return chosenName(hooks().folder(parent, caption, start));
    QFileDialog dialog(parent, caption, FileNames::shown(start));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenName(chosenFile(dialog));
}

bool selectColor(QColor& color, const QString& prompt)
{
    if (hooks().color)
        return hooks().color(color, prompt);
    const QColor chosen = QColorDialog::getColor(color, nullptr, prompt);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool printDialog(QPrinter* printer, QWidget* parent)
{
    parent = ownerFor(parent, nullptr);
    if (hooks().printDialog)
        return hooks().printDialog(printer, parent);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool pageSetupDialog(QPrinter* printer, QWidget* parent)
{
    parent = ownerFor(parent, nullptr);
    if (hooks().pageSetupDialog)
        return hooks().pageSetupDialog(printer, parent);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool askReplace(QWidget* parent, const QString& title, const QString& text)
{
    MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    spec.title = title;
    spec.text = text;
    spec.buttons = {QStringLiteral("Cancel"), QStringLiteral("Replace")};
    spec.defaultButton = 0;
    spec.cancelButton = 0;
    return showMessage(parent, spec) == 1;
}

bool openUrl(const QUrl& url)
{
    if (hooks().openUrl)
        return hooks().openUrl(url);
    if (QDesktopServices::openUrl(url))
        return true;
    // Without a program for it the desktop does nothing, so say so.
    MsgBox(QStringLiteral(
               "Sorry, I couldn't open \"%1\": no program on this computer is set to open it.")
               .arg(url.toDisplayString(QUrl::PreferLocalFile)));
    return false;
}

} // namespace Seams
