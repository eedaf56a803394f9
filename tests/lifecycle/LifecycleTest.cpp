/*
 * Drives the real application object, its document windows and its dialogs through opening,
 * saving, closing, reverting, importing, backing up and quitting, and checks the state left
 * behind. Hooks installed once at the start stand in for beeps, message boxes, file dialogs and
 * modal dialogs, so a test sets the answer in a member and later reads what was recorded there.
 * Documents come either from memory or from files written to a temporary folder shared by the
 * whole run. Windows delete themselves through posted events, so a test must send the deferred
 * deletes before it can see that a window is gone. Visible windows are closed after each test,
 * while hidden ones must be deleted by the test that made them.
 */
#include "app/AboutBox.h"
#include "app/App.h"
#include "app/GlobalsModule.h"
#include "app/Menu.h"
#include "app/ScrollingCanvasClass2.h"
#include "app/installModule.h"
#include "appvalues/FileTypes.h"
#include "appvalues/Resources.h"
#include "dialogs/ConfirmDialog.h"
#include "dialogs/InfoPalette.h"
#include "document/HTMLPrefsClass.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "document/docPrintingClass.h"
#include "foreign/PalmDocWriter.h"
#include "framework/EditField.h"
#include "framework/MenuBar.h"
#include "framework/MenuItem.h"
#include "framework/Seams.h"
#include "game/C4Module.h"
#include "game/C4Window.h"
#include "lifecycle/GlobalsModuleBackups.h"
#include "lifecycle/docFileModule.h"
#include "lifecycle/fileModule.h"
#include "window/ConfirmSaveDialog.h"
#include "window/CurrentDocument.h"
#include "window/SectionListBox.h"
#include "window/WindowFileCommands.h"
#include "window/WindowSaveTarget.h"
#include "window/docWinModule.h"
#include "window/docWindow.h"
#include "window/docWindows.h"
#include "window/fileModuleWindows.h"

#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Replaces whatever the file held, since WriteOnly truncates. A failed QVERIFY returns from this
// helper only: the test is marked as failed, but its caller runs on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Builds a window in memory that is never shown, so openDocuments() and closeAll() pass it by; the
// caller shows or deletes it. Sections and list rows are added in step: theText counts from 1 and
// the rows from 0, so the section in theText[1] belongs to row 0. The QPointer turns null once the
// window is deleted, which is how tests detect that.
QPointer<docWindow> documentWith(const QStringList& names)
{
    QPointer<docWindow> window = new docWindow();
    for (const QString& name : names) {
        // The text follows from the name: "Alpha" holds "Alpha text", which the revert test later
        // looks for.
        window->theText.append(section(name, name + QStringLiteral(" text")));
        window->topicsList->AddRow(name);
    }
    return window;
}

// Visible document windows, the most recently shown first.
QList<docWindow*> openDocuments()
{
    QList<docWindow*> windows;
    for (docWindow* window : documentWindowsFrontToBack()) {
        if (window->isVisible())
            windows.append(window);
    }
    return windows;
}

// Marks each visible window as unchanged before closing it, so no confirm-save question gets in
// the way. The closed windows are deleted only when the deferred deletes are sent, so that comes
// last.
void closeAll()
{
    for (docWindow* window : openDocuments()) {
        window->dontSave = true;
        window->textHasChanged(false);
        window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the private slots as tests, once for each row where a slot of the same name ending
// in _data supplies a table. The private part above them holds the hooks' answers and records.
class LifecycleTest : public QObject
{
    Q_OBJECT

private:
    // One folder serves all the tests, so files stay until the object is destroyed and a later
    // test can meet a file of an earlier one. Tests therefore use names of their own.
    QTemporaryDir m_dir;
    Seams::Hooks m_hooks;
    std::unique_ptr<Seams::ScopedHooks> m_scope;
    // Values are "Save", "Cancel", "Nosave" or "d" for the D key; anything else closes the dialog
    // without a button. init() leaves it alone, so a test that expects the question sets it first.
    QString m_closeAnswer; // which button the confirm-save dialog gets
    QString m_question;    // the question it showed
    // Empty stands for a save dialog that was cancelled, which is the state init() sets up.
    QString m_saveAs;      // what the save dialog answers
    bool m_confirmRevert = true;
    int m_beeps = 0;
    QStringList m_messages;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes a document with these sections through the application's own save code and returns
    // its full path. The window used for it is never shown and is deleted at once, so no open
    // document is left behind.
    QString savedDocument(const QString& name, const QStringList& sections)
    {
        QPointer<docWindow> window = documentWith(sections);
        const QString file = path(name);
        // On failure QCOMPARE expands to a plain return, which would not compile in a function
        // returning QString. The void lambda gives it a place to return from; the path is returned
        // even after a failed save. An empty string from the save means that there was no error.
        [&] { QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString()); }();
        delete window;
        return file;
    }

private slots:
    // Runs once, before the first test. The hooks must be in place before a window can ask
    // anything, since a real modal dialog would stop the run.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_hooks.beep = [this] { ++m_beeps; };
        // Keeps the text for the tests and picks the cancel button where the message has one,
        // otherwise button 0, so the cautious answer is the default.
        m_hooks.message = [this](QWidget*, const Seams::MessageSpec& spec) {
            m_messages.append(spec.text);
            return spec.cancelButton >= 0 ? spec.cancelButton : 0;
        };
        m_hooks.saveFile = [this](QWidget*, const QString&, const QString&, const QString&) {
            return m_saveAs;
        };
        // Answers the dialog directly instead of showing it and waiting. The confirm-save dialog
        // gets the click or key named by m_closeAnswer, after its question was noted; the plain
        // confirm dialog follows m_confirmRevert. Other dialogs are left untouched.
        m_hooks.runModal = [this](QDialog* dialog) {
            // The word class is needed because a function called ConfirmSaveDialog hides the type
            // of that name. The same holds for AboutBox, C4Window and App further down.
            if (auto* confirm = qobject_cast<class ConfirmSaveDialog*>(dialog)) {
                m_question = confirm->question->text();
                if (m_closeAnswer == "Save")
                    confirm->saveButton->click();
                else if (m_closeAnswer == "Cancel")
                    confirm->cancelButton->click();
                else if (m_closeAnswer == "Nosave")
                    confirm->nosaveButton->click();
                else if (m_closeAnswer == "d")
                    QTest::keyClick(confirm, Qt::Key_D);
                else
                    confirm->close();
            } else if (auto* ask = qobject_cast<ConfirmDialog*>(dialog)) {
                (m_confirmRevert ? ask->okButton : ask->cancelButton)->click();
            }
            return 1;
        };
        m_scope = std::make_unique<Seams::ScopedHooks>(m_hooks);
        // Tests rely on these values: new documents start with a section called "Untitled", and an
        // imported tab becomes five spaces.
        GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
        GlobalsModule::gTabWidth = QStringLiteral("     ");
        GlobalsModule::gSaveCopyFirst = true;
    }

    // Runs before each test and each data row. The template, the import folder and the pending
    // text import are emptied because they change what newDoc() and openFile() do. Other globals,
    // such as gMaxAutoBackup and gAutosave, keep what the last test gave them, so a test that
    // depends on them sets them itself.
    void init()
    {
        m_beeps = 0;
        m_messages.clear();
        m_question.clear();
        m_saveAs.clear();
        m_confirmRevert = true;
        GlobalsModule::gQuitting = false;
        GlobalsModule::gTemplate.clear();
        App()->openAsText.clear();
        GlobalsModule::gImportFolder.clear();
    }

    // Runs even when a check failed halfway, so visible windows of a broken test do not spoil the
    // window counts of the next.
    void cleanup() { closeAll(); }

    // Only "Nosave" and the D key let the window go. Choosing Save is not enough: with m_saveAs
    // empty the save dialog gives no path, so nothing is saved and the window must stay.
    void closeAnswers_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("don't save") << "Nosave" << true;
        QTest::newRow("d key") << "d" << true;
        QTest::newRow("cancel") << "Cancel" << false;
        QTest::newRow("no answer") << "" << false;
        QTest::newRow("save, dialog cancelled") << "Save" << false;
    }
    // Closes a changed, untitled window while a quit is under way, once for each answer, and
    // checks whether the window survives.
    void closeAnswers()
    {
        QFETCH(QString, answer);
        QFETCH(bool, closes);
        QPointer<docWindow> window = documentWith({"One"});
        docWinModule::setTitle(*window, "Untitled 4");
        window->show();
        window->textHasChanged(true);
        // Set beforehand so that a refused close can be seen to clear it.
        GlobalsModule::gQuitting = true;
        m_closeAnswer = answer;
        window->close();
        // close() only schedules the deletion. Without this call the QPointer would still be set
        // for the answers that do close the window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_question, QString("Do you want to save \"Untitled 4\" before closing?"));
        QCOMPARE(window.isNull(), closes);
        if (!closes) {
            QVERIFY(window->textHasChanged());
            QVERIFY(!GlobalsModule::gQuitting); // the quit is called off with the close
        }
        // A beep is expected only when the dialog was dismissed without an answer.
        QCOMPARE(m_beeps, answer.isEmpty() ? 1 : 0);
    }

    void confirmKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("answer");
        QTest::newRow("return") << int(Qt::Key_Return) << "Save";
        QTest::newRow("escape") << int(Qt::Key_Escape) << "Cancel";
        QTest::newRow("D") << int(Qt::Key_D) << "Nosave";
    }
    // Shows the dialog itself, without the runModal hook, and checks which answer each key leaves
    // in chosen.
    void confirmKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, answer);
        // Calls the function, not a constructor: it hands out the same window for as long as that
        // window exists.
        QPointer<class ConfirmSaveDialog> dialog = ConfirmSaveDialog();
        QCOMPARE(ConfirmSaveDialog(), dialog.data()); // fetched twice: one window
        dialog->show();
        QTest::keyClick(dialog, Qt::Key(key));
        // Read before the deferred deletes are sent, because the key press also schedules the
        // dialog for deletion.
        QCOMPARE(dialog->chosen, answer);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    // m_question was emptied by init() and is filled only when the confirm-save dialog runs, so an
    // empty string at the end proves that nothing was asked.
    void unchangedClosesWithoutAsking()
    {
        QPointer<docWindow> window = documentWith({"One"});
        window->show();
        window->textHasChanged(false);
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(window.isNull());
        QVERIFY(m_question.isEmpty());
    }

    // Follows one document from its first save, asked for on closing, to a second save through the
    // menu. The first turns the answer "Chosen" into "Chosen.qll" and ties the window to that
    // file.
    void saveOnCloseAddsExtensionAndAdoptsFile()
    {
        QPointer<docWindow> window = documentWith({"One"});
        window->show();
        window->textHasChanged(true);
        m_closeAnswer = "Save";
        m_saveAs = path("Chosen");
        // No deferred deletes are sent before the checks below, so the window object can still be
        // read after this call.
        QVERIFY(!window->fileCommands().doFileClose());
        QVERIFY(QFileInfo::exists(path("Chosen.qll")));
        QCOMPARE(window->windowTitleText(), QString("Chosen.qll"));
        QCOMPARE(window->document, path("Chosen.qll"));
        QCOMPARE(window->windowFilePath(), path("Chosen.qll"));
        // Save now writes there without asking.
        m_saveAs = path("Elsewhere.qll");
        window->textHasChanged(true);
        window->HandleMenuCommand(QStringLiteral("FileSave"), 0);
        QVERIFY(!window->textHasChanged());
        // m_saveAs was pointed here only as a trap: had the second save asked for a name, this
        // file would now exist.
        QVERIFY(!QFileInfo::exists(path("Elsewhere.qll")));
    }

    // The window claims a file that was never written. Saving must report that and leave the
    // changed flag set, so the user's work still counts as unsaved.
    void saveOfMissingFileSaysSo()
    {
        QPointer<docWindow> window = documentWith({"One"});
        window->document = path("gone.qll");
        window->textHasChanged(true);
        window->HandleMenuCommand(QStringLiteral("FileSave"), 0);
        QCOMPARE(m_messages, QStringList{"Error: File Missing. Try Save As..."});
        QVERIFY(window->textHasChanged());
        delete window;
    }

    // Goes through three reverts: one refused in the dialog, one carried out, and one whose file
    // has been deleted. Only the second may replace the window.
    void revertReplacesOnlyWhenReopened()
    {
        const QString file = savedDocument("Revert.qll", {"Alpha", "Beta"});
        App()->openFile(file);
        QCOMPARE(openDocuments().size(), 1);
        QPointer<docWindow> old = openDocuments().first();
        // Differs from the "Alpha text" on disk, so the text shows later whether the file was
        // really read again.
        old->theText[1]->text = "changed";
        old->textHasChanged(true);
        m_confirmRevert = false;
        old->HandleMenuCommand(QStringLiteral("FileRevert"), 0);
        QVERIFY(old && old->isVisible());
        // A refused revert must also clear this flag, or it would still be set when the next file
        // is opened.
        QVERIFY(!App()->amReverting);

        m_confirmRevert = true;
        old->HandleMenuCommand(QStringLiteral("FileRevert"), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The reverted document arrives in a new window, and the old one is deleted rather than
        // refilled. That is why the count stays at 1 while this pointer becomes null.
        QVERIFY(old.isNull());
        QCOMPARE(openDocuments().size(), 1);
        QCOMPARE(openDocuments().first()->theText[1]->text, QString("Alpha text"));

        // A file that cannot be read again leaves the window and its changes.
        QPointer<docWindow> current = openDocuments().first();
        current->textHasChanged(true);
        QFile::remove(file);
        current->HandleMenuCommand(QStringLiteral("FileRevert"), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(current && current->isVisible());
        QVERIFY(current->textHasChanged());
        QCOMPARE(m_messages.last(), QString("Couldn't open text file."));
    }

    // Checks how the file name decides the outcome: an upper-case QLL opens as the document
    // itself, a qlx file as a converted copy, and a name without extension is judged by its
    // content.
    void openingByName()
    {
        const QString light = savedDocument("Report.QLL", {"A"});
        // A date far in the past makes it obvious if opening touches the file, because its
        // modification time would jump to today.
        const QDateTime written(QDate(2001, 2, 3), QTime(4, 5, 6));
        {
            // setFileTime() needs an open file. The inner block closes it again before the
            // application opens the same path.
            QFile dated(light);
            QVERIFY(dated.open(QIODevice::ReadOnly) &&
                    dated.setFileTime(written, QFileDevice::FileModificationTime));
        }
        App()->openFile(light);
        // The second call must bring up the window that is already open, so the count below stays
        // at 1.
        App()->openFile(light);
        QCOMPARE(QFileInfo(light).lastModified(), written);
        QCOMPARE(openDocuments().size(), 1);
        QCOMPARE(openDocuments().first()->windowTitleText(), QString("Report.QLL"));
        QCOMPARE(openDocuments().first()->windowFilePath(), QFileInfo(light).absoluteFilePath());
        // The list of recent files has its newest entry at index 1, not 0.
        QCOMPARE(GlobalsModule::gRecentDocs.value(1), QFileInfo(light).absoluteFilePath());
        QVERIFY(!openDocuments().first()->textHasChanged());
        // Qt's own modified mark on the window has to follow textHasChanged() both ways.
        QVERIFY(!openDocuments().first()->isWindowModified());
        openDocuments().first()->textHasChanged(true);
        QVERIFY(openDocuments().first()->isWindowModified());
        openDocuments().first()->textHasChanged(false);
        closeAll();

        QFile::copy(light, path("a.qlx.b.qlx"));
        App()->openFile(path("a.qlx.b.qlx"));
        App()->openFile(path("a.qlx.b.qlx"));
        QCOMPARE(openDocuments().size(), 2); // converted copies never count as open
        // Each ".qlx" is taken out of the title, not just the last: "a.qlx.b.qlx" becomes "a.b",
        // followed by the converted mark.
        QCOMPARE(openDocuments().first()->windowTitleText(), QString("a.b (converted)"));
        // A converted copy keeps no path of its source, so it counts as a document not yet saved.
        QVERIFY(openDocuments().first()->document.isEmpty());
        QVERIFY(openDocuments().first()->windowFilePath().isEmpty());
        closeAll();

        // No extension, but a document inside: opened, not imported.
        QFile::copy(light, path("noextension"));
        App()->openFile(path("noextension"));
        QCOMPARE(openDocuments().size(), 1);
        QCOMPARE(openDocuments().first()->theText[1]->name, QString("A"));
        QCOMPARE(openDocuments().first()->windowTitleText(), QString("noextension"));
    }

    // Saves a document with row 1 selected, changes the stored row to 9 in the file and opens it
    // again. The document has only rows 0 and 1, so no row may be selected.
    void storedRowOutsideSelectsNone()
    {
        QPointer<docWindow> window = documentWith({"A", "B"});
        window->selectRow(1);
        const QString file = path("Rows.qll");
        QCOMPARE(fileModule::saveTheDocumentXML(window, file, "QLL1.0"), QString());
        delete window;
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray text = in.readAll();
        in.close();
        // Finds the closing quote of the windowinfo value: the inner search gives the opening
        // quote, the outer one starts just after it. The selected row is the last field, so the
        // character before the closing quote is the digit 1, which becomes 9.
        const qsizetype at = text.indexOf("windowinfo=");
        const qsizetype end = text.indexOf('"', text.indexOf('"', at) + 1);
        text.replace(end - 1, 1, "9");
        writeFile(file, text);
        App()->openFile(file);
        QCOMPARE(openDocuments().first()->selectedRow(), -1);
        QCOMPARE(openDocuments().first()->oldCategory, 0);
    }

    // A full windowinfo has six fields, with the list width fifth and the selected row sixth.
    // These rows leave out some or all of them.
    void olderDocumentShowsItsFirstSection_data()
    {
        QTest::addColumn<QByteArray>("misc");
        QTest::newRow("no Misc") << QByteArray();
        // The tabs between the fields are written as character references because an XML parser
        // turns a literal tab inside an attribute into a space.
        QTest::newRow("four window fields")
            << QByteArray("<Misc windowinfo=\"40&#9;60&#9;700&#9;500\"/>");
        QTest::newRow("one window field") << QByteArray("<Misc windowinfo=\"40\"/>");
    }
    // Without a stored row, the first section must be selected, with its text in the editor and
    // ready for typing.
    void olderDocumentShowsItsFirstSection()
    {
        QFETCH(QByteArray, misc);
        // A row stored by an earlier document must not carry over.
        App()->openFile(savedDocument("Earlier.qll", {"A", "B", "C"}));
        closeAll();
        const QString file = path("Older.qlx");
        writeFile(file, "<root><Version product=\"Quillet\" version=\"1.0\"/>" + misc +
                            "<SectionData><Section name=\"One\">first</Section>"
                            "<Section name=\"Two\">second</Section></SectionData></root>");
        App()->openFile(file);
        QCOMPARE(openDocuments().size(), 1);
        docWindow& window = *openDocuments().first();
        QCOMPARE(window.selectedRow(), 0);
        QCOMPARE(window.wpText->Text(), QString("first"));
        QVERIFY(window.wpText->isEnabled());
    }

    // The window for an opened document: a row for each section, then the
    // file's pane colour and list width, then the stored row selected.
    void openedDocumentGetsItsRowsColourAndRow()
    {
        // Ends in qlx, so it does not clash with the Rows.qll written by another test in the same
        // folder.
        const QString file = path("Rows.qlx");
        writeFile(file, "<root><Version product=\"Quillet\" version=\"1.0\"/>"
                        "<Misc backgroundcolor=\"FFFFCC\" "
                        "windowinfo=\"40&#9;60&#9;700&#9;500&#9;180&#9;2\"/><SectionData>"
                        "<Section name=\"A\">a</Section><Section name=\"B\">b</Section>"
                        "<Section name=\"C\">third</Section></SectionData></root>");
        App()->openFile(file);
        QCOMPARE(openDocuments().size(), 1);
        docWindow& window = *openDocuments().first();
        QCOMPARE(window.rowCount(), 3);
        QCOMPARE(window.topicsList->List(0), QString("A"));
        QCOMPARE(window.topicsList->List(2), QString("C"));
        // The colour is stored as hexadecimal red, green and blue: FF, FF and CC give 255, 255 and
        // 204.
        QCOMPARE(window.wpText->BackColor(), QColor(255, 255, 204));
        QCOMPARE(window.oldColumn, 180);
        // Rows count from 0, so the stored 2 selects the third section, C, and the editor must
        // hold its text.
        QCOMPARE(window.selectedRow(), 2);
        QCOMPARE(window.wpText->Text(), QString("third"));
        // Adding rows, colouring the pane and selecting a row while opening must not count as an
        // edit.
        QVERIFY(!window.textHasChanged());
    }

    // A file that cannot be read makes no window, so the document in front
    // stays the one the statistics and palettes follow.
    void failedOpenLeavesTheCurrentDocument()
    {
        App()->openFile(savedDocument("Current.qll", {"Kept"}));
        QCOMPARE(openDocuments().size(), 1);
        docWindow* current = openDocuments().first();
        // Set by hand, so the last check does not depend on whether the test window was ever
        // activated.
        GlobalsModule::gCurrentDoc = current;
        const QString damaged = path("Damaged.qll");
        // Misc is never closed, so the end tag of root does not match and the XML parser has to
        // give up.
        writeFile(damaged, "<root>\n<Misc>\n</root>");
        App()->openFile(damaged);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(openDocuments().size(), 1);
        QVERIFY(m_messages.last().startsWith("Sorry, can't open this file. Bad XML"));
        QCOMPARE(GlobalsModule::gCurrentDoc.data(), current);
    }

    // The counters run on from earlier tests, so both are read first and only the difference is
    // checked. With numUntitleds at 3, for example, the new window must be called "Untitled 4".
    void blankDocument()
    {
        const int before = App()->numUntitleds;
        const int opened = GlobalsModule::gNumWindowsOpen;
        App()->newDoc();
        QCOMPARE(openDocuments().size(), 1);
        QCOMPARE(GlobalsModule::gNumWindowsOpen, opened + 1);
        docWindow& window = *openDocuments().first();
        QCOMPARE(window.windowTitleText(), "Untitled " + QString::number(before + 1));
        // ubound() is the highest index in use. As sections count from 1, a value of 1 means
        // exactly one section.
        QCOMPARE(window.ubound(), 1);
        QCOMPARE(window.theText[1]->name, QString("Untitled"));
        QCOMPARE(window.selectedRow(), 0);
        QVERIFY(!window.textHasChanged());
        QVERIFY(window.HTMLPrefs->oneFile && window.HTMLPrefs->lcase);
        QVERIFY(window.docPrint->lineSpacing > 0);
    }

    // A template supplies the content of a new document but not its path. When the template file
    // is open itself, newDoc() must fall back to a blank document.
    void newUsesTemplateUnlessItIsOpen()
    {
        const QString file = savedDocument("Template.qll", {"From template"});
        GlobalsModule::gTemplate = file;
        App()->newDoc();
        QCOMPARE(openDocuments().size(), 1);
        QCOMPARE(openDocuments().first()->theText[1]->name, QString("From template"));
        QVERIFY(openDocuments().first()->document.isEmpty());
        closeAll();
        App()->openFile(file); // the template itself, open for editing
        App()->newDoc();
        QCOMPARE(openDocuments().size(), 2);
        // The newest window comes first in openDocuments(), so this looks at the blank one and not
        // at the template.
        QCOMPARE(openDocuments().first()->theText[1]->name, QString("Untitled"));
    }

    // A text file becomes the first section, named after the file. Line ends are stored as a
    // single carriage return, so the pair \r\n shrinks to \r, and the tab turns into the five
    // spaces of gTabWidth.
    void importTextFile()
    {
        writeFile(path("notes.txt"), "one\ttwo\r\nthree");
        App()->openFile(path("notes.txt"));
        QCOMPARE(openDocuments().size(), 1);
        docWindow& window = *openDocuments().first();
        QCOMPARE(window.theText[1]->name, QString("notes.txt"));
        QCOMPARE(window.theText[1]->text, QString("one     two\rthree"));
        QCOMPARE(window.topicsList->List(0), QString("notes.txt"));
        QVERIFY(App()->openAsText.isEmpty());

        closeAll();
        // The name clashes with the default section name of a new document. The imported section
        // therefore gets a number, although it ends up as the first section itself.
        writeFile(path("Untitled"), "same name as the first section");
        App()->openFile(path("Untitled"));
        QCOMPARE(openDocuments().first()->theText[1]->name, QString("Untitled 1"));
    }

    // Two ways to fail: the RTF file is never created, while the picture exists but holds no text
    // to import.
    void unreadableImportLeavesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing RTF file") << "missing.rtf";
        QTest::newRow("picture") << "picture.png";
    }

    // Expects exactly one message and one beep for a failed import, with no empty window and no
    // pending import left over.
    void unreadableImportLeavesNothing()
    {
        QFETCH(QString, name);
        // The length is given because the data contains zero bytes. Without it the QByteArray
        // would end before the first one, after 8 of the 16 bytes.
        writeFile(path("picture.png"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        App()->openFile(path(name));
        QVERIFY(openDocuments().isEmpty());
        QVERIFY(App()->openAsText.isEmpty());
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(m_beeps, 1);
    }

    // Each row pairs the file's bytes with the text that must survive and the start of the
    // message; an empty message means that none may appear. Text after a surplus closing brace is
    // dropped, while a file cut off in the middle keeps everything up to its end.
    void rtfImportKeepsTheTextOfADamagedFile_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("sound") << QByteArray("{\\rtf1 All {\\b well}.}") << "All well."
                               << QString();
        QTest::newRow("closing brace too many")
            << QByteArray("{\\rtf1 Kept.}} lost") << "Kept."
            << "\"story.rtf\": The RTF file may be damaged: it has a closing brace too many.";
        QTest::newRow("truncated")
            << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Times;}}\\f0 Chapter one was never fin")
            << "Chapter one was never fin"
            << "\"story.rtf\": The RTF file may be damaged: it ends before all its groups";
        QTest::newRow("plain text named rtf")
            << QByteArray("Just a note.") << "Just a note."
            << "\"story.rtf\": The file does not begin like an RTF file.";
    }

    // Damage is reported, yet the document still opens with whatever could be read.
    void rtfImportKeepsTheTextOfADamagedFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, text);
        QFETCH(QString, problem);
        writeFile(path("story.rtf"), content);
        App()->openFile(path("story.rtf"));
        QCOMPARE(openDocuments().size(), 1);
        docWindow& window = *openDocuments().first();
        QVERIFY(window.isVisible());
        QCOMPARE(window.theText[1]->name, QString("story.rtf"));
        QCOMPARE(window.theText[1]->text, text);
        // Imported text exists in no document file yet, so the window counts as changed from the
        // start.
        QVERIFY(window.textHasChanged());
        // A sound file must stay silent, and a damaged one must give one message, not one for each
        // fault.
        QCOMPARE(m_messages.size(), problem.isEmpty() ? 0 : 1);
        if (!problem.isEmpty())
            QVERIFY2(m_messages.first().startsWith(problem), qPrintable(m_messages.first()));
        QVERIFY(App()->openAsText.isEmpty());
    }

    // Mixes files that can be imported with a picture, a sub-folder and a damaged RTF file, and
    // expects one section for each readable file in a single new document.
    void folderImport()
    {
        const QString folder = path("folder");
        QDir().mkpath(folder + "/sub");
        writeFile(folder + "/a.txt", "alpha");
        writeFile(folder + "/b.md", "beta");
        writeFile(folder + "/c.jpg", QByteArray("\xff\xd8\xff\xe0\0\x10JFIF\0", 11));
        writeFile(folder + "/d.pdb", PalmDocWriter::build("delta\nline"));
        writeFile(folder + "/e.rtf", "{\\rtf1 epsilon");
        writeFile(folder + "/README", "read me");
        // newDoc() takes its content from this folder when it is set, and empties it again as
        // checked below.
        GlobalsModule::gImportFolder = folder;
        App()->newDoc();
        QCOMPARE(openDocuments().size(), 1);
        docWindow& window = *openDocuments().first();
        QStringList names;
        QStringList texts;
        for (int n = 1; n <= window.ubound(); ++n) {
            names.append(window.theText[n]->name);
            texts.append(window.theText[n]->text);
        }
        // The order ignores upper and lower case: README comes after e.rtf, where a plain
        // comparison of characters would put it first.
        QCOMPARE(names, (QStringList{"a.txt", "b.md", "d.pdb", "e.rtf", "README"}));
        QCOMPARE(texts, (QStringList{"alpha", "beta", "delta\rline", "epsilon", "read me"}));
        // The picture and the sub-folder are skipped with a beep each; the
        // damaged RTF file is named in a message after the window opened.
        QCOMPARE(m_beeps, 3);
        // Two of the three beeps belong to the skipped entries, which leaves one for the damaged
        // RTF file.
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith("\"e.rtf\": The RTF file may be damaged"));
        QVERIFY(window.isVisible());
        QVERIFY(GlobalsModule::gImportFolder.isEmpty());
        QVERIFY(window.textHasChanged());
    }

    // "Chapter" is taken, and so are the numbers 1 and 2, which makes 3 the first free one. The
    // section "chapter 2" blocks its number despite the small c, so names are compared without
    // regard to case.
    void checkNameMatch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("unique");
        QTest::newRow("taken twice") << "Chapter"
                                     << "Chapter 3";
        QTest::newRow("free") << "Prologue"
                              << "Prologue";
    }
    void checkNameMatch()
    {
        QFETCH(QString, name);
        QFETCH(QString, unique);
        QPointer<docWindow> window = documentWith({"Chapter", "Chapter 1", "chapter 2"});
        QCOMPARE(App()->checkNameMatch(window, name), unique);
        delete window;
    }

    // The window lies far up and to the left of the screen. It must land 10 pixels right of and 50
    // below the screen's top left corner, so at (10, 50) when the screen starts at (0, 0).
    void windowOffEveryScreenIsMoved()
    {
        QWidget window;
        window.setGeometry(-5000, -5000, 300, 200);
        App()->adjustWindowSize(&window);
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(window.geometry().topLeft(), screen.topLeft() + QPoint(10, 50));
    }

    // A window just under the top of the screen's working area stays: no
    // menu bar of the desktop's own lies above it.
    void windowAtTheTopOfTheScreenStays()
    {
        QWidget window;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        window.setGeometry(QRect(available.topLeft() + QPoint(30, 5), QSize(300, 200)));
        window.show();
        // The window system may shift a window while showing it, so the position is read only
        // after that, and compared with itself rather than with the position asked for.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect placed = window.geometry();
        App()->adjustWindowSize(&window);
        QCOMPARE(window.geometry(), placed);
    }

    // Backup numbers are handed out in turn until gMaxAutoBackup is reached; after that the oldest
    // file is to be overwritten. Names must also differ for files that share a name but lie in
    // different folders.
    void backupsRotateAndStayApart()
    {
        const QString folder = path("backups");
        QDir().mkpath(folder);
        const QString a = path("Notes.qll");
        QDir().mkpath(path("other"));
        const QString b = path("other/Notes.qll");
        GlobalsModule::gMaxAutoBackup = 3;
        QVERIFY(GlobalsModule::returnBackupFileFolderitem(folder, a, 1) !=
                GlobalsModule::returnBackupFileFolderitem(folder, b, 1));
        // The number is padded to three digits, so 12 ends in " 012".
        QVERIFY(GlobalsModule::returnBackupFileFolderitem(folder, a, 12).endsWith(" 012"));
        // Times are set explicitly, one minute apart and all in the past, because files written in
        // quick succession could carry the same time and leave the oldest undecided.
        const QDateTime base = QDateTime::currentDateTime().addDays(-1);
        for (int n = 1; n <= 3; ++n) {
            const QString file = GlobalsModule::returnBackupFile(folder, a);
            QVERIFY(file.endsWith(QStringLiteral(" 00%1").arg(n)));
            writeFile(file, "x");
            QFile f(file);
            // ReadWrite opens the file without truncating it, and setFileTime() needs it open.
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.setFileTime(base.addSecs(n * 60), QFileDevice::FileModificationTime);
        }
        // All three numbers are used, and 001 is the oldest at one minute past base, so it is
        // next.
        QVERIFY(GlobalsModule::returnBackupFile(folder, a).endsWith(" 001"));
        QFile f(GlobalsModule::returnBackupFileFolderitem(folder, a, 1));
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Making 001 the newest, at ten minutes, leaves 002 as the oldest at two minutes, so the
        // choice must move on to 002.
        f.setFileTime(base.addSecs(600), QFileDevice::FileModificationTime);
        f.close();
        QVERIFY(GlobalsModule::returnBackupFile(folder, a).endsWith(" 002"));
        GlobalsModule::gMaxAutoBackup = 0;
        // With a limit of 0 the answer is 001 again, although that file is now the newest.
        QVERIFY(GlobalsModule::returnBackupFile(folder, a).endsWith(" 001"));
        QCOMPARE(GlobalsModule::returnBackupFile(path("no such folder"), a), QString());
    }

    // The window's text differs from its file on purpose. A backup equal to the file shows that
    // the bytes on disk are copied and not the unsaved text in memory.
    void backupCopiesTheFileOnDisk()
    {
        const QString file = savedDocument("Backed.qll", {"On disk"});
        QPointer<docWindow> window = documentWith({"In memory"});
        window->document = file;
        // With no backup folder set, the backup is looked for below in the document's own folder.
        GlobalsModule::gAutoBackupLocation.clear();
        GlobalsModule::gMaxAutoBackup = 2;
        WindowSaveTarget target(*window);
        docFileModule::doAutoBackup(target);
        const QString backup = GlobalsModule::returnBackupFileFolderitem(m_dir.path(), file, 1);
        QFile in(backup);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), original.readAll());
        delete window;
    }

    // The autosave timer may be shortened for a while, but must always get back to its full,
    // repeating period. Settings are in minutes and timer intervals in milliseconds, so 5 becomes
    // 300000.
    void timersReturnToTheirFullPeriod()
    {
        GlobalsModule::gAutosave = 5;
        GlobalsModule::gAutoBackup = 10;
        QPointer<docWindow> window = documentWith({"A"});
        window->suspendTimers(true);
        QVERIFY(!window->autosaveTimer->isActive() && !window->AutoBackTimer->isActive());
        window->suspendTimers(false);
        for (QTimer* timer : {window->autosaveTimer, window->AutoBackTimer})
            QVERIFY(!timer->isSingleShot() && timer->isActive());
        QCOMPARE(window->autosaveTimer->interval(), 5 * 60000);
        QCOMPARE(window->AutoBackTimer->interval(), 10 * 60000);
        // Zero switches autosave off: resuming must then leave the timer stopped.
        GlobalsModule::gAutosave = 0;
        window->suspendTimers(false);
        QVERIFY(!window->autosaveTimer->isActive());
        GlobalsModule::gAutosave = 5;
        // Changing the setting alone does not start the timer, so it is resumed again before the
        // next checks.
        window->suspendTimers(false);
        window->autosaveTimer_Action(); // nothing to do: no file
        window->AutoBackTimer_Action();
        QVERIFY(!window->autosaveTimer->isSingleShot() && window->autosaveTimer->isActive());
        QCOMPARE(window->autosaveTimer->interval(), 5 * 60000);
        QCOMPARE(window->AutoBackTimer->interval(), 10 * 60000);

        // Typing holds the save back, polling every 60 ms.
        window->document = savedDocument("Typing.qll", {"A"});
        window->textHasChanged(true);
        // Pretends that a key was pressed just now. The action must then put off the save and
        // leave the text marked as changed.
        window->typingTime = int(Seams::ticks());
        window->autosaveTimer_Action();
        QVERIFY(window->autosaveTimer->isSingleShot());
        QCOMPARE(window->autosaveTimer->interval(), 60);
        QVERIFY(window->textHasChanged());
        // 400 ticks since the last key are long enough: the save goes ahead, and the timer returns
        // from 60 ms to five minutes.
        window->typingTime = int(Seams::ticks()) - 400;
        window->autosaveTimer_Action();
        QVERIFY(!window->textHasChanged());
        QCOMPARE(window->autosaveTimer->interval(), 5 * 60000);
        GlobalsModule::gAutosave = 0;
        window->fileCommands().resetSaveTimer();
        QVERIFY(!window->autosaveTimer->isActive());
        delete window;
    }

    // Opens two saved documents with an untitled one between them. Quitting must list the saved
    // ones from back to front and leave out the untitled one, which has no path to reopen.
    void quitRemembersSavedDocumentsBackmostFirst()
    {
        const QString first = savedDocument("First.qll", {"A"});
        const QString second = savedDocument("Second.qll", {"B"});
        App()->openFile(first);
        App()->newDoc();
        App()->openFile(second);
        App()->_FileQuit_Action();
        QVERIFY(GlobalsModule::gQuitting);
        // The list counts from 1, so its first entry is an empty string.
        QCOMPARE(GlobalsModule::gRememberPath,
                 QStringList({QString(), QFileInfo(first).absoluteFilePath(),
                              QFileInfo(second).absoluteFilePath()}));
        // Cleared before cleanup() closes the windows, so they close as in normal use and not as
        // part of a quit.
        GlobalsModule::gQuitting = false;
    }

    // The recent list stores full paths, while the menu shows just the file name. Captions are
    // refreshed by Event_EnableMenuItems(), so that call has to come before the check.
    void recentCaptionsAreFileNames()
    {
        const QString file = savedDocument("Recent one.qll", {"A"});
        GlobalsModule::addRecentFile(QFileInfo(file).absoluteFilePath());
        App()->Event_EnableMenuItems();
        const auto& items = GlobalsModule::gRecentDocsMenuItem;
        QVERIFY(items.size() >= 2);
        QCOMPARE(items[1]->Caption(), QString("Recent one.qll"));
    }

    // With the option key held, the help commands open the PDF manuals and say so in their
    // captions; without it the captions are plain.
    void manualsOpenAsPdfWithOption()
    {
        installModule::runInstaller(QString(), QString(), true);
        QStringList opened;
        bool option = true;
        // Starts from a copy of the shared hooks, so beeps, messages and dialogs are still
        // answered while two more hooks are set.
        Seams::Hooks hooks = m_hooks;
        // Reads the local variable by reference, so changing option later changes the key's state
        // without installing new hooks.
        hooks.optionKey = [&] { return option; };
        hooks.openUrl = [&](const QUrl& url) {
            opened.append(QFileInfo(url.toLocalFile()).fileName());
            return true;
        };
        Seams::ScopedHooks scope(hooks);
        App()->Event_EnableMenuItems();
        QVERIFY(HelpInstructions()->isEnabled());
        QCOMPARE(HelpInstructions()->Caption(), QString("Quillet Light Manual (PDF version)..."));
        QCOMPARE(HelpVEZozideingManual()->Caption(),
                 QString("VEZozideing Manual (PDF version)..."));
        App()->_HelpInstructions_Action();
        App()->_HelpVEZozideingManual_Action();
        QCOMPARE(opened, QStringList({"Quillet Light Manual.pdf", "Quillet Scripting Manual.pdf"}));
        // Each page of the HTML manual starts a page of the PDF, after the title page.
        QFile pdf(GlobalsModule::returnSupportFileLocation("Quillet Light Manual.pdf"));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF-"));
        int pages = 0;
        for (QDirIterator it(GlobalsModule::returnSupportFileLocation("qllightmanual_html"),
                             {"*.html"}, QDir::Files, QDirIterator::Subdirectories);
             it.hasNext(); it.next())
            ++pages;
        // The line break in the pattern keeps out "/Type /Pages", the entry for the whole page
        // tree. Twelve HTML pages, for example, must give 13 matches, one of them the title page.
        QCOMPARE(bytes.count("/Type /Page\n"), 1 + pages);

        option = false;
        // The captions do not follow the key by themselves; they change only when the menus are
        // enabled again.
        App()->Event_EnableMenuItems();
        QCOMPARE(HelpInstructions()->Caption(), QString("Quillet Light Manual..."));
        QCOMPARE(HelpVEZozideingManual()->Caption(), QString("VEZozideing Manual..."));
    }

    // The same box serves as splash screen and as About window, depending on App()->splash when it
    // is made. As a splash it ignores clicks and keys and shows status texts; otherwise it scrolls
    // the credits and a key closes it.
    void aboutBoxModes()
    {
        App()->splash = true;
        QPointer<class AboutBox> splash = AboutBox();
        splash->show();
        QVERIFY(!splash->creditTimer->isActive());
        QVERIFY(!splash->Event_MouseDown(1, 1));
        QTest::keyClick(splash, Qt::Key_Escape);
        QVERIFY(splash->isVisible());
        splash->updateStatus("Loading preferences...");
        QCOMPARE(splash->status->text(), QString("Loading preferences..."));
        splash->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Closing the splash clears the flag, so the next call gives the ordinary About window.
        QVERIFY(!App()->splash);

        QPointer<class AboutBox> about = AboutBox();
        QVERIFY(about != splash);
        about->show();
        QVERIFY(about->creditTimer->isActive());
        QCOMPARE(about->creditTimer->interval(), 20);
        ScrollingCanvasClass2& credits = *about->creditCanvas;
        GlobalsModule::creditString = "Thanks to everyone";
        // No event loop runs between show() and these checks, so the 20 ms timer cannot move x by
        // itself. One animate() step takes it 2 to the left, from 400 to 398.
        QCOMPARE(credits.x, 400);
        credits.animate();
        QCOMPARE(credits.x, 398);
        GlobalsModule::creditString.clear();
        // With the credit text emptied, one step from 1 leads to -1, past the edge, and x goes
        // back to 400.
        credits.x = 1;
        credits.animate();
        QCOMPARE(credits.x, 400); // past the left edge: starts again at the right
        QTest::keyClick(about, Qt::Key_A);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(about.isNull());
    }

    // The version, status and copyright stand clear of the artwork.
    void aboutBoxTextsLeaveTheArtworkFree()
    {
        App()->splash = false;
        QPointer<class AboutBox> about = AboutBox();
        about->show();
        QVERIFY(QTest::qWaitForWindowExposed(about));
        // Takes the artwork to start at the top left corner of the window, in the size of its
        // picture.
        const QRect artwork(QPoint(0, 0), aboutboxnew4().size());
        for (const QLabel* text : {about->VLabel, about->status, about->copyrightStatic})
            QVERIFY2(!text->geometry().intersects(artwork), qPrintable(text->objectName()));
        about->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Needs the palette hidden at the start and leaves it hidden again. Each call flips its
    // visibility, and the handler returns false both times.
    void infoCommandTogglesThePalette()
    {
        QVERIFY(!InfoPalette::instance()->isVisible());
        QVERIFY(!App()->_WindowInfo_Action());
        QVERIFY(InfoPalette::instance()->isVisible());
        QVERIFY(!App()->_WindowInfo_Action());
        QVERIFY(!InfoPalette::instance()->isVisible());
    }

    // Checks how a click is turned into a column, then plays a move and takes it back by undo and
    // by starting a new game.
    void gameWindowGeometry()
    {
        QPointer<class C4Window> game = C4Window();
        QCOMPARE(C4Module::c4CellSize, 13);
        // Seven columns of 13 pixels make 91.
        QCOMPARE(C4Module::c4BoardSize, 91);
        QCOMPARE(C4Module::c4Offset, 4);
        // The column is the distance from the offset divided by the cell size: 16 gives 12 / 13,
        // column 0, and 18 gives 14 / 13, column 1. The second value does not matter here, as 200
        // lies below the board and still counts.
        QCOMPARE(C4Module::c4ColumnClick(5, 0), 0);
        QCOMPARE(C4Module::c4ColumnClick(16, 50), 0);
        QCOMPARE(C4Module::c4ColumnClick(18, 200), 1);
        QCOMPARE(C4Module::c4ColumnClick(94, 0), 6);
        // The grid lines lie at 4 plus multiples of 13, up to 95 at the right edge, and belong to
        // no column.
        for (int gridLine : {4, 17, 30, 95})
            QCOMPARE(C4Module::c4ColumnClick(gridLine, 0), C4Module::empty);
        QVERIFY(!game->undoAvailable());
        // One key press adds two turns, so the count goes from 0 to 2.
        game->Event_KeyDown("4");
        QCOMPARE(C4Module::c4TurnCount, 2);
        QVERIFY(game->undoAvailable());
        // There are seven columns, so 8 must be ignored and the count stays.
        game->Event_KeyDown("8");
        QCOMPARE(C4Module::c4TurnCount, 2);
        // Edit > Undo of the window's own menu bar takes the move back.
        game->show();
        game->activateWindow();
        // The menu bar in use is asked for only once the window is active, because the command has
        // to reach this window.
        QVERIFY(QTest::qWaitForWindowActive(game));
        MenuBar* bar = MenuBar::current();
        QVERIFY(game->findChild<QMenuBar*>());
        // Menu items keep their old state until this is called, so it comes before each look at
        // isEnabled().
        bar->EnableMenuItems();
        QVERIFY(bar->Lookup("EditUndo")->isEnabled());
        QVERIFY(bar->dispatch("EditUndo"));
        // Undo takes back both turns of the last move, which empties the board again and so must
        // disable the command.
        QCOMPARE(C4Module::c4TurnCount, 0);
        bar->EnableMenuItems();
        QVERIFY(!bar->Lookup("EditUndo")->isEnabled());
        game->Event_KeyDown("4");
        // The key n starts a new game, seen by the count falling from 2 to 0.
        game->Event_KeyDown("n");
        QCOMPARE(C4Module::c4TurnCount, 0);
        QCOMPARE(game->windowTitle(), QString("C4"));
        game->Button_Action(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(game.isNull());
    }
};

// File types are set up before the application object exists. The test object is created after the
// application and so destroyed before it, which its windows and hooks need. The exit code is not 0
// when a test fails.
int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    class App app(argc, argv);
    // Fixes the resolution, so that sizes and positions do not vary with the screen the tests run
    // on.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    LifecycleTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "LifecycleTest.moc"
