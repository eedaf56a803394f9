/*
 * Sends menu commands to real document windows and checks what they leave in the windows, the
 * globals, the preferences file and the clipboard. No dialog waits for a user: a test installs
 * hooks, the command opens its dialog, and the hook plays the changes, presses OK or Cancel and
 * hands back the result. The dialogs and documents exchange many settings through GlobalsModule
 * and PrintGlobals, so init resets shared state before each test. The preferences file must be
 * marked before the command runs for a rewrite to show.
 */
#include "DocFixture.h"

#include "RangeAnswer.h"
#include "app/App.h"
#include "app/prefsModule.h"
#include "appvalues/FileTypes.h"
#include "document/MarginClass.h"
#include "document/docPrintingClass.h"
#include "framework/Seams.h"
#include "prefs/applicationPrefs.h"
#include "prefs/documentPrefs.h"
#include "printing/PrintGlobals.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

// The Preferences and Document Settings commands and Copy Sections.
class PreferenceCommandsTest : public QObject
{
    Q_OBJECT
private slots:
    void init();

    void preferencesOkAppliesToTheDocuments();
    void preferencesCancelChangesNothing();
    void documentSettingsOkStoresWholePoints();
    void documentSettingsCancelKeepsTheDocument();
    void copySections_data();
    void copySections();
    void commandsAreInTheMenuTable();

private:
    QString prefsPath() const;
    // Marks the preferences file so a rewrite can be seen.
    void markPrefsFile() const;
    bool prefsRewritten() const;
};

namespace {

// Answers the preference windows: `edit` plays the user's changes, the window
// is closed with OK or Cancel.
Seams::Hooks prefsHooks(bool ok, std::function<void(QDialog*)> edit = {})
{
    // The hook copies both arguments, so it stays usable after this function has returned.
    Seams::Hooks hooks;
    hooks.runModal = [ok, edit](QDialog* dialog) {
        // An empty function means no changes; calling one would throw.
        if (edit)
            edit(dialog);
        // The dialog's real type decides which buttons are pressed, and the changes come first so
        // that OK finds them. A dialog of another type gets no button pressed, and its current
        // result is returned.
        if (auto* application = dynamic_cast<applicationPrefs*>(dialog))
            ok ? application->ButtonOK_Action() : application->ButtonCancel_Action();
        else if (auto* document = dynamic_cast<documentPrefs*>(dialog))
            ok ? document->ButtonOK_Action() : document->ButtonCancel_Action();
        return dialog->result();
    };
    return hooks;
}

std::unique_ptr<docWindow> shownDocument(const QList<std::pair<QString, QString>>& sections)
{
    auto doc = makeDocument(sections);
    doc->show();
    return doc;
}

} // namespace

// QTest calls this before every test function and every data row, so the intervals, display flags
// and last copy set by one do not reach the next.
void PreferenceCommandsTest::init()
{
    resetDocumentGlobals();
    GlobalsModule::gAutosave = 0;
    GlobalsModule::gAutoBackup = 0;
    GlobalsModule::gInfoDisplay = true;
    GlobalsModule::gDisplayLines = 1;
    GlobalsModule::gLastCopyText.clear();
    GlobalsModule::gLastCopyStyle.reset();
}

void PreferenceCommandsTest::markPrefsFile() const
{
    // The folder may not exist on a first run. Opening for writing empties the file, so the mark
    // becomes its whole content. A failed QVERIFY here leaves only this helper, and the calling
    // test goes on.
    QDir().mkpath(prefsModule::preferencesFolder());
    QFile file(prefsPath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("untouched");
}

bool PreferenceCommandsTest::prefsRewritten() const
{
    QFile file(prefsPath());
    // Any content other than the mark counts as a rewrite. A file that can't be opened counts as
    // not rewritten.
    return file.open(QIODevice::ReadOnly) && file.readAll() != "untouched";
}

QString PreferenceCommandsTest::prefsPath() const
{
    // Uses the file name that main gives the application, so the mark lands in the file that the
    // commands are expected to write.
    return prefsModule::preferencesFolder() + QLatin1Char('/') + App()->prefFilename;
}

void PreferenceCommandsTest::preferencesOkAppliesToTheDocuments()
{
    auto back = shownDocument({{"A", "a"}});
    auto front = shownDocument({{"B", "b"}});
    QTest::qWait(20); // the application becomes active before the command
    // Both timers run beforehand so that the test can tell which window reacts: switching the info
    // display off must stop the front one and leave this one going.
    back->statsTimer->start(1000);
    const int backAutosave = back->autosaveTimer->interval();
    front->statsTimer->start(1000);
    // Font size and intervals are changed in the globals directly, while the info display goes
    // through its check box, which OK has to take over.
    Seams::ScopedHooks scoped(prefsHooks(true, [](QDialog* dialog) {
        GlobalsModule::gSectionListFontSize = 15;
        GlobalsModule::gAutosave = 5;
        GlobalsModule::gAutoBackup = 7;
        static_cast<applicationPrefs*>(dialog)->infoDisplayCheck->setChecked(false);
    }));

    markPrefsFile();
    QVERIFY(front->HandleMenuCommand(QStringLiteral("filePreferences"), 0));

    QVERIFY(front->textHasChanged());
    QVERIFY(!back->textHasChanged());
    QVERIFY(prefsRewritten());
    // Only this window takes the new timer settings.
    QCOMPARE(front->autosaveTimer->interval(), 5 * 60000);
    QCOMPARE(front->AutoBackTimer->interval(), 7 * 60000);
    QVERIFY(front->autosaveTimer->isActive());
    QVERIFY(!front->statsTimer->isActive());
    QCOMPARE(back->autosaveTimer->interval(), backAutosave);
    QVERIFY(back->statsTimer->isActive());
    // Every document's section list shows the new font size.
    QCOMPARE(front->topicsList->font().pointSize(), 15);
    QCOMPARE(back->topicsList->font().pointSize(), 15);
}

void PreferenceCommandsTest::preferencesCancelChangesNothing()
{
    auto doc = shownDocument({{"A", "a"}});
    Seams::ScopedHooks scoped(prefsHooks(false));
    markPrefsFile();
    // The command counts as handled even when the window is cancelled.
    QVERIFY(doc->HandleMenuCommand(QStringLiteral("filePreferences"), 0));
    QVERIFY(!doc->textHasChanged());
    QVERIFY(!prefsRewritten());
}

void PreferenceCommandsTest::documentSettingsOkStoresWholePoints()
{
    auto doc = shownDocument({{"A", "a"}});
    doc->docPrint = std::make_shared<docPrintingClass>();
    // Starting values that differ from the ones set in the window, apart from the line spacing,
    // which is left alone and must come back as 1.5.
    doc->docPrint->leftMargin = 36;
    doc->docPrint->autoResize = 2;
    doc->docPrint->lineSpacing = 1.5;
    doc->wpText->setBackColor(QColor(Qt::yellow));
    // Filled in by the hook while the window is open, to show that the document's own margin and
    // colour were loaded before the user could change them.
    double shownLeft = 0;
    QColor shownColor;
    Seams::ScopedHooks scoped(prefsHooks(true, [&](QDialog* dialog) {
        auto* window = static_cast<documentPrefs*>(dialog);
        shownLeft = GlobalsModule::gPrintMargins->left;
        shownColor = window->tempColor;
        // Fields left alone keep the settings as they stand.
        GlobalsModule::gPrintMargins->left = 21.6; // 0.3 inch
        GlobalsModule::gPrintMargins->bottom = 72.9;
        GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Serif");
        GlobalsModule::gDefaultSize = 18;
        window->CheckAutoResize->setChecked(true);
        window->AutoResizeEdit->setText(QStringLiteral("-1"));
        window->CheckSectionNewPage->setChecked(true);
        window->tempColor = QColor(Qt::cyan);
    }));

    markPrefsFile();
    QVERIFY(doc->HandleMenuCommand(QStringLiteral("FileDocumentPreferences"), 0));

    QCOMPARE(shownLeft, 36.0);
    QCOMPARE(shownColor, QColor(Qt::yellow));
    // Fractions of a point are cut off, not rounded: 21.6 is stored as 21 and 72.9 as 72, where
    // rounding would give 22 and 73.
    QCOMPARE(doc->docPrint->leftMargin, 21);
    QCOMPARE(doc->docPrint->bottomMargin, 72);
    QCOMPARE(doc->docPrint->autoResize, -1);
    QCOMPARE(doc->docPrint->lineSpacing, 1.5);
    QVERIFY(doc->docPrint->sectionsNewPage);
    QCOMPARE(doc->wpText->TextFont(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(doc->wpText->TextSize(), 18.0);
    QCOMPARE(doc->wpText->BackColor(), QColor(Qt::cyan));
    QVERIFY(doc->textHasChanged());
    QVERIFY(prefsRewritten());
}

void PreferenceCommandsTest::documentSettingsCancelKeepsTheDocument()
{
    auto doc = shownDocument({{"A", "a"}});
    doc->docPrint = std::make_shared<docPrintingClass>();
    doc->docPrint->topMargin = 50;
    doc->docPrint->lineSpacing = 2.0;
    doc->docPrint->sectionsNewPage = true;
    const QString font = doc->wpText->TextFont();
    Seams::ScopedHooks scoped(prefsHooks(false, [](QDialog*) {
        // These changes reach only the globals. The document's margin of 50 and its font must
        // survive them, because Cancel copies nothing back.
        GlobalsModule::gPrintMargins->top = 10;
        GlobalsModule::gDefaultFont = QStringLiteral("DejaVu Serif");
    }));

    markPrefsFile();
    QVERIFY(doc->HandleMenuCommand(QStringLiteral("FileDocumentPreferences"), 0));

    QCOMPARE(doc->docPrint->topMargin, 50);
    QCOMPARE(doc->wpText->TextFont(), font);
    QVERIFY(!doc->textHasChanged());
    QVERIFY(!prefsRewritten());
    // The globals keep what the document handed them.
    QCOMPARE(PrintGlobals::gTheLeading, 2.0);
    QVERIFY(GlobalsModule::gNewPageForSection);
}

void PreferenceCommandsTest::copySections_data()
{
    QTest::addColumn<QString>("range");
    QTest::addColumn<bool>("cancelled");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("message");

    // The text that the test puts on the clipboard first. Rows that copy nothing expect to find it
    // still there.
    const QString none = QStringLiteral("before");
    QTest::newRow("one section, no divider") << "B" << false << "bee"
                                             << "1 Sections placed on clipboard.";
    // With several sections, each one that has text is preceded by a divider with its name. C is
    // empty and adds no text or divider, yet the message counts 3.
    QTest::newRow("several, empty ones counted")
        << "A\tC\tB" << false << "\r\rSection: A\r\ralpha\r\rSection: B\r\rbee"
        << "3 Sections placed on clipboard.";
    // The insert code becomes B's text "bee", the link code vanishes and the tab code becomes a
    // tab, so "x ", "bee", "y", tab and "z" join up.
    QTest::newRow("insert expanded, codes gone") << "D" << false << "x beey\tz"
                                                 << "1 Sections placed on clipboard.";
    QTest::newRow("cancelled") << "B" << true << none << QString();
    QTest::newRow("nothing ticked") << "" << false << none << QString();
}

void PreferenceCommandsTest::copySections()
{
    QFETCH(QString, range);
    QFETCH(bool, cancelled);
    QFETCH(QString, copied);
    QFETCH(QString, message);

    auto doc = shownDocument(
        {{"A", "alpha"}, {"B", "bee"}, {"C", ""}, {"D", "x <insert B><link http://e.org>y<tab>z"}});
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // Set beforehand so that clearing it can be seen: a finished copy drops the style, and a copy
    // that is cancelled or has nothing ticked leaves it.
    GlobalsModule::gLastCopyStyle = std::make_shared<StyledText>();
    QStringList shown;
    Seams::Hooks hooks;
    hooks.runModal = [&](QDialog* dialog) {
        answerRange(dialog, range, cancelled);
        return dialog->result();
    };
    // Collects the message instead of showing it, so the test can also prove that no message came.
    hooks.message = [&](QWidget*, const Seams::MessageSpec& spec) {
        shown.append(spec.text);
        return 0;
    };
    Seams::ScopedHooks scoped(hooks);

    // Unlike the two preference commands, this one returns false, whether or not anything was
    // copied.
    QVERIFY(!doc->HandleMenuCommand(QStringLiteral("EditCopySections"), 0));

    QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList(message));
    // No wait cursor may be left behind, on the cancelled path either.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    if (message.isEmpty()) {
        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QVERIFY(GlobalsModule::gLastCopyStyle);
        return;
    }
    QCOMPARE(GlobalsModule::gLastCopyText, copied);
    QString clipboard = QGuiApplication::clipboard()->text();
    // The clipboard may hand back line feeds or paragraph separators where the copied text had
    // carriage returns, so all are made carriage returns before comparing. gLastCopyText is
    // compared as it is.
    clipboard.replace(QChar(10), QChar(13)).replace(QChar(0x2029), QChar(13));
    QCOMPARE(clipboard, copied);
    QVERIFY(!GlobalsModule::gLastCopyStyle);
}

void PreferenceCommandsTest::commandsAreInTheMenuTable()
{
    auto doc = makeDocument({{"A", "a"}});
    // The names must match the strings passed to HandleMenuCommand above; a failure prints the
    // missing one.
    for (const char* item : {"filePreferences", "FileDocumentPreferences", "EditCopySections"})
        QVERIFY2(doc->HasMenuHandler(QString::fromLatin1(item)), item);
}

int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    // The word class is needed because a function named App hides the type. The file types are set
    // up before the application, and the file name before any test asks for the path.
    class App app(argc, argv);
    app.prefFilename = QStringLiteral("Quillet Light Prefs.txt");
    PreferenceCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PreferenceCommandsTest.moc"
