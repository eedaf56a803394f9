/*
 * Makes, finds and refreshes script windows, and decodes script files in a way that lets the same
 * bytes be written back. Opening a path runs from openScriptAt through shownScript, which swaps
 * the path for the file object an open window already holds, to openTheFile, which brings that
 * window forward or reads, decodes and shows the file in a new one. Lookup, refresh and error
 * marking walk the same list of windows, scriptWindows. The font and display settings are shared
 * variables of the namespace, which refreshAllWindows copies into the editors.
 */
#include "scripteditor/scriptEditorModule.h"

#include "appvalues/AppServices.h"
#include "appvalues/Resources.h"
#include "codeeditor/control/CodeEditField.h"
#include "framework/BoundedFile.h"
#include "framework/Seams.h"
#include "framework/WindowList.h"
#include "framework/WindowPlacement.h"
#include "scripteditor/ScriptWindow.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace scriptModule {

namespace {

// Script windows in the program's window order, hidden ones after the rest.
QList<ScriptWindow*> scriptWindows()
{
    QList<ScriptWindow*> result;
    for (QWidget* w : WindowList::instance().windows())
        if (auto* sw = qobject_cast<ScriptWindow*>(w))
            result.append(sw);
    // The contains test keeps a window found in both lists from appearing twice.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* sw = qobject_cast<ScriptWindow*>(w); sw && !result.contains(sw))
            result.append(sw);
    return result;
}

QString decode(const QByteArray& bytes, const ScriptEncoding& encoding)
{
    // With its default flags the decoder drops a leading byte order mark, so the text is without
    // it and encode must write it again.
    return QStringDecoder(encoding.name.toLatin1().constData()).decode(bytes);
}

// The bytes of the text as a file in the encoding holds them; none when a
// character has no form there.
std::optional<QByteArray> encode(const QString& text, const ScriptEncoding& encoding)
{
    QStringEncoder encoder(encoding.name.toLatin1().constData(),
                           encoding.byteOrderMark ? QStringConverter::Flag::WriteBom
                                                  : QStringConverter::Flag::Default);
    // The conversion runs when the result is stored as a QByteArray, so hasError has to be asked
    // after this line.
    QByteArray bytes = encoder.encode(text);
    if (encoder.hasError())
        return std::nullopt;
    return bytes;
}

QString toCarriageReturns(QString text)
{
    // Pairs go first: "a\r\nb" becomes "a\rb", while replacing the single line feeds first would
    // leave two returns and an extra empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(u'\n', u'\r');
    return text;
}

// Fitted to the screen, over the window the script was opened from, or down
// and right of the script window it was opened from, so that each stays in
// sight.
void placeNewWindow(ScriptWindow* window)
{
    if (AppServices* app = AppServices::current())
        app->adjustWindowSize(window);
    const QWidget* from = WindowPlacement::workingWindow();
    if (qobject_cast<const ScriptWindow*>(from))
        WindowPlacement::cascadeFrom(window, from);
    else
        WindowPlacement::centreOn(window, from);
}

} // namespace

ScriptWindow* NewDocument()
{
    auto* window = new ScriptWindow;
    // Counted up before use, so the first window of a run is "Untitled Script 1.qsc".
    ++untitledWindowCount;
    window->setTitle(QStringLiteral("Untitled Script ") + QString::number(untitledWindowCount) +
                     QStringLiteral(".qsc"));
    window->TestField->setText(window->insertDefaultTemplate());
    // The writer starts below the template: the palette lists a script only
    // while its header stays the first line.
    window->TestField->setSelStart(window->TestField->TextLength());
    placeNewWindow(window);
    WindowList::instance().bringToFront(window);
    return window;
}

// Guesses the encoding, decodes, then encodes the text again and compares it with the bytes. A
// guess that does not reproduce them exactly is dropped for Mac Roman, so the encoding handed back
// belongs to the text returned with it.
QString decodeScript(const QByteArray& bytes, ScriptEncoding* encoding)
{
    bool swapped = false;
    ScriptEncoding found;
    switch (ScriptWindow::GuessEncoding(bytes, swapped)) {
    case ScriptWindow::Encoding::ASCII:
        // ASCII bytes are the same in UTF-8, so the default name without a mark stands.
        break;
    case ScriptWindow::Encoding::UTF8:
        found.byteOrderMark = bytes.startsWith("\xEF\xBB\xBF");
        break;
    case ScriptWindow::Encoding::UTF16: {
        // Without a mark the flag tells the byte order.
        found.byteOrderMark = bytes.startsWith("\xFE\xFF") || bytes.startsWith("\xFF\xFE");
        // A mark decides alone: FE FF is big-endian, FF FE little-endian. Without one, swapped is
        // relative to this machine, so on a little-endian processor swapped data is read as
        // UTF-16BE and unswapped data as UTF-16LE.
        const bool bigEndianData = found.byteOrderMark ? bytes.startsWith("\xFE")
                                   : QSysInfo::ByteOrder == QSysInfo::BigEndian ? !swapped
                                                                                : swapped;
        found.name = bigEndianData ? QStringLiteral("UTF-16BE") : QStringLiteral("UTF-16LE");
        break;
    }
    default:
        // No stated encoding: the program's own scripts of old are Mac Roman,
        // which also gives every other byte a character of its own.
        found.name = QStringLiteral("macintosh");
        break;
    }
    QString text = decode(bytes, found);
    // Bytes the guess cannot give back (a stray surrogate, a cut UTF-16
    // character) are Mac Roman too, so saving unchanged keeps them.
    if (encode(text, found) != bytes) {
        // Text that cannot be encoded comes here as well, because an optional without a value is
        // unequal to the bytes.
        found = ScriptEncoding{QStringLiteral("macintosh"), false};
        text = decode(bytes, found);
    }
    if (encoding)
        *encoding = found;
    return text;
}

bool canEncode(const QString& text, const ScriptEncoding& encoding)
{
    return encode(text, encoding).has_value();
}

bool openTheFile(const ScriptFile& file)
{
    if (!file)
        return true;
    for (ScriptWindow* window : scriptWindows()) {
        // Compares the shared pointers, not the paths: a second object for the same path does not
        // match.
        if (window->document == file) {
            WindowList::instance().bringToFront(window);
            return true;
        }
    }
    const BoundedFile::Result read =
        BoundedFile::read(file->absoluteFilePath(), BoundedFile::largestImport);
    if (!read.ok()) {
        // An unreadable file ends without a message from here; the other failures are reported.
        if (read.status != BoundedFile::Status::Unreadable)
            Seams::MsgBox(BoundedFile::message(file->absoluteFilePath(), read));
        return true;
    }
    const QByteArray& bytes = read.bytes;

    auto* window = new ScriptWindow;
    // Kept hidden until text, size and place are set, so that the window does not appear half
    // built.
    window->hide();
    window->document = file;
    window->setTitle(file->fileName());
    window->TestField->setText(decodeScript(bytes, &window->fileEncoding));
    window->TestField->ClearDirtyLines();
    // The library script can be edited in its window but not run from it.
    if (file->fileName().compare(QStringLiteral("library.qsc"), Qt::CaseInsensitive) == 0)
        window->runScriptButton->setEnabled(false);
    // The size is set before placeNewWindow, which fits and positions the window by it.
    window->resize(calcWidestLine(window->TestField->Text()), 600);
    placeNewWindow(window);
    window->show();
    WindowList::instance().bringToFront(window);
    return true;
}

ScriptFile shownScript(const QString& path)
{
    // Both sides are absolute paths compared as exact text; symbolic links are not resolved.
    // Windows without a document, such as new untitled ones, are passed over.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (ScriptWindow* window : scriptWindows())
        if (window->document && window->document->absoluteFilePath() == wanted)
            return window->document;
    return nullptr;
}

void openScriptAt(const QString& path)
{
    // Reusing the object of an open window is what makes the identity test in openTheFile succeed;
    // a fresh object would open the file a second time.
    const ScriptFile shown = shownScript(path);
    openTheFile(shown ? shown
                      : std::make_shared<const QFileInfo>(QFileInfo(path).absoluteFilePath()));
}

void refreshAllWindows()
{
    for (ScriptWindow* window : scriptWindows()) {
        CodeEditField* editor = window->TestField;
        // The settings go in before the lines are invalidated, so the redraw works with the new
        // font and size.
        editor->setDisplayInvisibleCharacters(showInvisibles);
        editor->setTextFont(fontName);
        editor->setTextSize(fontSize);
        editor->InvalidateAllLines();
        editor->Redraw(false);
    }
}

ScriptWindow* frontmostWindow()
{
    return WindowList::instance().frontOf<ScriptWindow>();
}

int widthForWidestLine(int widestLine, int availableScreenWidth)
{
    // On a screen 1440 wide, a widest line of 500 gives 575. A widest line of 1400 gives 1475,
    // which is over the limit of 1390, so the width becomes 1340.
    const int width = widestLine + 75;
    return width > availableScreenWidth - 50 ? availableScreenWidth - 100 : width;
}

int calcWidestLine(const QString& text)
{
    QFont font(fontName);
    // QFont takes only pixel sizes above zero; with fontSize at 0 the font keeps its default size.
    if (fontSize > 0)
        font.setPixelSize(fontSize);
    const QFontMetrics metrics(font);
    int widest = 0;
    // The pair stands first in the pattern, so "\r\n" counts as one line end.
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    for (const QString& line : text.split(lineEnd))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen a width of 1024 is assumed. Empty text measures 0 and so gives a window 75
    // wide.
    const int available = screen ? screen->availableGeometry().width() : 1024;
    return widthForWidestLine(widest, available);
}

void markCompileError(int line, int errorNumber)
{
    for (ScriptWindow* window : scriptWindows())
        window->markCompileError(line, errorNumber);
}

std::shared_ptr<CIDictionary<QString>> parseQLCommands(const QString& text)
{
    auto list = std::make_shared<CIDictionary<QString>>();
    for (const QString& line : toCarriageReturns(text).split(u'\r')) {
        const QStringList fields = line.split(u'\t');
        // value() gives an empty string for a field that is not there, so a line without a tab
        // becomes a name with an empty description. Text after a second tab is dropped.
        list->setValue(fields.value(0), fields.value(1));
    }
    return list;
}

void loadQLCommands()
{
    // Replaces the whole list at once; a holder of the earlier shared pointer keeps its own list.
    qlCommandsList = parseQLCommands(QLScommands());
}

} // namespace scriptModule
