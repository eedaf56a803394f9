#include "framework/Seams.h"

#include "framework/SpeechEngine.h"
#include "framework/WindowList.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QAudioDevice>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QHash>
#include <QKeyEvent>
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

Hooks& installed()
{
    static Hooks h;
    return h;
}

const QElapsedTimer& startClock()
{
    static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}

bool& stopFlag()
{
    static bool flag = false;
    return flag;
}

// Watches the keyboard for the stop request while long work runs.
class StopKeyFilter : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool commandPeriod =
                key->key() == Qt::Key_Period && (key->modifiers() & Qt::ControlModifier);
            if (commandPeriod || key->key() == Qt::Key_Escape)
                stopFlag() = true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void ensureStopFilter()
{
    static bool done = false;
    QCoreApplication* app = QCoreApplication::instance();
    if (done || !app)
        return;
    done = true;
    app->installEventFilter(new StopKeyFilter(app));
}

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

Hooks& hooks()
{
    return installed();
}

ScopedHooks::ScopedHooks(const Hooks& replacement) : m_saved(installed())
{
    installed() = replacement;
}

ScopedHooks::~ScopedHooks()
{
    installed() = m_saved;
}

int showMessage(QWidget* parent, const MessageSpec& spec)
{
    if (installed().message)
        return installed().message(parent, spec);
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
    if (installed().beep)
        return installed().beep();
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
    if (installed().runModal)
        return installed().runModal(dialog);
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
    if (installed().openFile)
        return installed().openFile(parent, caption, filter, start);
    QFileDialog dialog(parent, caption, start, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return chosenFile(dialog);
}

QString getSaveFile(QWidget* parent, const QString& caption, const QString& suggestedPath,
                    const QString& filter)
{
    const QString start = startingPlace(suggestedPath);
    if (installed().saveFile)
        return installed().saveFile(parent, caption, start, filter);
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
    if (installed().folder)
        return installed().folder(parent, caption, start);
    QFileDialog dialog(parent, caption, start);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosenFile(dialog);
}

bool selectColor(QColor& color, const QString& prompt)
{
    if (installed().color)
        return installed().color(color, prompt);
    const QColor chosen = QColorDialog::getColor(color, nullptr, prompt);
    if (!chosen.isValid())
        return false;
    color = chosen;
    return true;
}

bool printDialog(QPrinter* printer, QWidget* parent)
{
    if (installed().printDialog)
        return installed().printDialog(printer, parent);
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool pageSetupDialog(QPrinter* printer, QWidget* parent)
{
    if (installed().pageSetupDialog)
        return installed().pageSetupDialog(printer, parent);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool openUrl(const QUrl& url)
{
    if (installed().openUrl)
        return installed().openUrl(url);
    return QDesktopServices::openUrl(url);
}

void speak(const QString& text, bool interrupt)
{
    if (installed().speak)
        return installed().speak(text, interrupt);
    SpeechEngine::instance().say(text, interrupt);
}

bool speechAvailable()
{
    if (installed().speechAvailable)
        return installed().speechAvailable();
    // Until the engines are searched the speech items are offered; the
    // menus are enabled again once the answer is known.
    return SpeechEngine::instance().knownAvailable().value_or(true);
}

void playSound(const QString& path)
{
    if (installed().playSound)
        return installed().playSound(path);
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
    if (installed().optionKey)
        return installed().optionKey();
    return modifiers() & Qt::AltModifier;
}

bool commandKey()
{
    if (installed().commandKey)
        return installed().commandKey();
    return modifiers() & Qt::ControlModifier;
}

bool shiftKey()
{
    if (installed().shiftKey)
        return installed().shiftKey();
    return modifiers() & Qt::ShiftModifier;
}

qint64 ticks()
{
    if (installed().ticks)
        return installed().ticks();
    return startClock().elapsed() * 60 / 1000;
}

qint64 microseconds()
{
    if (installed().microseconds)
        return installed().microseconds();
    return startClock().nsecsElapsed() / 1000;
}

bool userCancelled()
{
    ensureStopFilter();
    const bool stop = stopFlag();
    stopFlag() = false;
    return stop;
}

void requestStop()
{
    stopFlag() = true;
}

void clearStop()
{
    ensureStopFilter();
    stopFlag() = false;
}

void doEvents(int waitMs)
{
    ensureStopFilter();
    if (waitMs > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, waitMs);
    else
        QCoreApplication::processEvents();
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
