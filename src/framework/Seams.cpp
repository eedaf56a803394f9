#include "framework/Seams.h"

#include "framework/SpeechEngine.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QAudioDevice>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QMediaDevices>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSoundEffect>
#include <QStandardPaths>

namespace Seams {
namespace {

Qt::KeyboardModifiers modifiers()
{
    return QGuiApplication::queryKeyboardModifiers();
}

// Where a chooser opens: the folder or file given, a bare name in the
// documents folder, and the documents folder when nothing is given; never
// the folder the program happened to be started from.
QString startingPlace(const QString& given)
{
    if (given.isEmpty())
        return documentsFolder();
    if (QFileInfo(given).isRelative())
        return QDir(documentsFolder()).filePath(given);
    return given;
}

// The extension of a chooser's filter entry, "txt" for "Text files (*.txt)";
// empty for one that takes any name.
QString firstExtension(const QString& filterEntry)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.(\\w+)"));
    return pattern.match(filterEntry).captured(1);
}

QString chosenFile(QFileDialog& dialog)
{
    if (runModal(&dialog) != QDialog::Accepted)
        return QString();
    return dialog.selectedFiles().value(0);
}

} // namespace

int showMessage(QWidget* parent, const MessageSpec& spec)
{
    if (hooks().message)
        return hooks().message(parent, spec);
    QMessageBox box(parent);
    box.setIcon(spec.icon);
    box.setWindowTitle(spec.title.isEmpty() ? QApplication::applicationName() : spec.title);
    box.setText(spec.text);
    box.setInformativeText(spec.explanation);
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

void MsgBox(const QString& text, QWidget* parent)
{
    MessageSpec spec;
    spec.text = text;
    spec.cancelButton = 0;
    showMessage(parent, spec);
}

void Beep()
{
    if (hooks().beep)
        return hooks().beep();
    // A tool or test without a GUI application has no bell to ring.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

int runModal(QDialog* dialog)
{
    // A dialog made without an owner belongs to the window the user works in,
    // so that it opens centred over that window and stays in front of it.
    QWidget* front = WindowList::instance().front();
    if (!dialog->parentWidget() && front && front != dialog)
        dialog->setParent(front, dialog->windowFlags());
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
    const QString start = startingPlace(directory);
    if (hooks().openFile)
        return hooks().openFile(parent, caption, filter, start);
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString getSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                    const QString& filter)
{
    const QString start = startingPlace(suggestedPath);
    if (hooks().saveFile)
        return hooks().saveFile(parent, caption, start, filter);
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension takes the chosen type's, before the
    // dialog asks whether to replace a file of that name.
    dialog.setDefaultSuffix(firstExtension(dialog.selectedNameFilter()));
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog](const QString& entry) { dialog.setDefaultSuffix(firstExtension(entry)); });
    return chosenFile(dialog);
}

QString getFolder(QWidget* parent, const QString& caption, const QString& directory)
{
    const QString start = startingPlace(directory);
    if (hooks().folder)
        return hooks().folder(parent, caption, start);
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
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
    if (hooks().printDialog)
        return hooks().printDialog(printer, parent);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool pageSetupDialog(QPrinter* printer, QWidget* parent)
{
    if (hooks().pageSetupDialog)
        return hooks().pageSetupDialog(printer, parent);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool openUrl(const QUrl& url)
{
    if (hooks().openUrl)
        return hooks().openUrl(url);
    return QDesktopServices::openUrl(url);
}

void speak(const QString& text, bool interrupt)
{
    if (hooks().speak)
        return hooks().speak(text, interrupt);
    SpeechEngine::instance().say(text, interrupt);
}

bool speechAvailable()
{
    if (hooks().speechAvailable)
        return hooks().speechAvailable();
    // Until the engines are searched the speech items are offered; the
    // menus are enabled again once the answer is known.
    return SpeechEngine::instance().knownAvailable().value_or(true);
}

void playSound(const QString& path)
{
    if (hooks().playSound)
        return hooks().playSound(path);
    if (QMediaDevices::audioOutputs().isEmpty())
        return Beep();
    // One effect per file, kept loaded so a repeated click starts at once.
    static QHash<QString, QPointer<QSoundEffect>> effects;
    QPointer<QSoundEffect>& effect = effects[path];
    if (!effect) {
        effect = new QSoundEffect(QCoreApplication::instance());
        effect->setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                            : QUrl::fromLocalFile(path));
    }
    if (effect->status() == QSoundEffect::Error)
        return Beep();
    effect->play();
}

bool optionKey()
{
    if (hooks().optionKey)
        return hooks().optionKey();
    return modifiers() & Qt::AltModifier;
}

bool commandKey()
{
    if (hooks().commandKey)
        return hooks().commandKey();
    return modifiers() & Qt::ControlModifier;
}

bool shiftKey()
{
    if (hooks().shiftKey)
        return hooks().shiftKey();
    return modifiers() & Qt::ShiftModifier;
}

void showWatchCursor()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void restoreCursor()
{
    if (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

} // namespace Seams
