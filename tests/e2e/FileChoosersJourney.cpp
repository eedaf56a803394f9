// File choosers start beside the document in front, or in the documents
// folder for a document never saved; a name typed without an extension takes
// the chosen filter's, and the Import chooser names what it reads.
#include "E2E.h"

#include "framework/Seams.h"
#include "window/docWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

namespace {

// Without a name the path has no trailing slash, so it can be compared directly with a chooser's
// folder.
QString home(const QString& name = QString())
{
    return name.isEmpty() ? QDir::homePath() : QDir::home().filePath(name);
}

QString documents(const QString& name = QString())
{
    return home(name.isEmpty() ? QStringLiteral("Documents") : QStringLiteral("Documents/") + name);
}

// Where the choosers of these commands start, in order.
QStringList startsOf(const QList<QStringList>& commands)
{
    // Old entries are dropped so that only these commands count. Journeys queue no paths for them,
    // so each chooser is cancelled and the next command finds the same document.
    E2E::answers().chooserStarts.clear();
    // A command that is missing or disabled ends the run with a list naming it, so the failed
    // comparison shows which one it was.
    for (const QStringList& command : commands)
        if (!E2E::choose(command))
            return {QStringLiteral("not chosen: ") + command.join(QStringLiteral(" > "))};
    return E2E::answers().chooserStarts;
}

// The real save dialog, as the user fills it in: the file type of a filter
// entry chosen, then a name typed.
std::function<int(QDialog*)> typing(const QString& name, const QString& filter, QString& start)
{
    // The driver runs after this function has returned: name and filter are copied, while start is
    // a reference and must outlive the dialog.
    return [name, filter, &start](QDialog* dialog) {
        auto* chooser = qobject_cast<QFileDialog*>(dialog);
        auto* types =
            chooser ? chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")) : nullptr;
        auto* field =
            chooser ? chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
        // These are the object names inside Qt's own file dialog; a dialog without them is
        // rejected.
        if (!types || !field)
            return int(QDialog::Rejected);
        start = chooser->directory().absolutePath();
        const int entry = types->findText(filter);
        types->setCurrentIndex(entry);
        // QComboBox sends these signals only for a user's choice, not for setCurrentIndex, so they
        // are emitted by hand to make the dialog take up the filter.
        emit types->activated(entry);
        emit types->textActivated(filter);
        field->setText(name);
        E2E::clickButton(chooser, QStringLiteral("Save"));
        return chooser->result();
    };
}

} // namespace

class FileChoosersJourney : public QObject
{
    Q_OBJECT

public:
    // Called in main before the program starts, so the copy is in place when its path is opened
    // from the command line.
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(documents()));
        // The document may appear only some time after start-up has finished, so the check is
        // repeated until it does.
        QTRY_VERIFY(E2E::frontDocument());
        QVERIFY(E2E::clickSection(E2E::frontDocument(), QStringLiteral("Opening")));
    }
    // Runs before each journey, so replies left over from one cannot answer the next.
    void init() { E2E::answers() = {}; }

    void aSavedDocumentsChoosersStartInItsFolder()
    {
        // The export alone asks for a range, so one driver is enough for the five commands.
        E2E::answers().dialogs << E2E::ticking({"Opening"});
        const QStringList starts = startsOf({{"File", "Open..."},
                                             {"File", "Import", "File..."},
                                             {"File", "Import", "Folder..."},
                                             {"File", "Export", "as Text..."},
                                             {"File", "Save As..."}});
        QCOMPARE(starts, QStringList({home(), home(), home(), home("Opening Exported Text"),
                                      home("Story.qll")}));
    }

    void aNewDocumentsChoosersStartInTheDocumentsFolder()
    {
        QVERIFY(E2E::choose({"File", "New..."}));
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        // Read before the commands run, because the suggested file is this title with the
        // extension added.
        const QString title = E2E::title(E2E::frontDocument());
        const QStringList starts = startsOf({{"File", "Open..."}, {"File", "Save As..."}});
        QCOMPARE(starts, QStringList({documents(), documents(title + QStringLiteral(".qll"))}));
        // The journeys share one program and run in order, so the next one needs Story.qll in
        // front again.
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
    }

    // A document whose folder was removed while it was open: the choosers
    // start in the documents folder, never where the program was started.
    void aDocumentWhoseFolderIsGoneChoosesFromTheDocumentsFolder()
    {
        // writeDocument does not create folders.
        QVERIFY(QDir().mkpath(home(QStringLiteral("Gone"))));
        const QString path = E2E::writeDocument(QStringLiteral("Gone/Lost.qll"),
                                                {{QStringLiteral("Opening"), QStringLiteral("x")}});
        E2E::answers().openFiles = {path};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::frontDocument()->document, path);
        // Removed only once the document is open, so its window still holds a path into a folder
        // that no longer exists.
        QVERIFY(QDir(home(QStringLiteral("Gone"))).removeRecursively());
        const QStringList starts = startsOf({{"File", "Open..."}, {"File", "Save As..."}});
        // Only the folder is replaced; the file keeps its own name as the suggestion.
        QCOMPARE(starts, QStringList({documents(), documents(QStringLiteral("Lost.qll"))}));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(E2E::title(E2E::frontWindow()), QStringLiteral("Story.qll"));
    }

    void aNameTypedWithoutExtensionTakesTheFilters()
    {
        const auto answering = Seams::hooks().saveFile;
        // Without this hook the save dialog comes through runModal and draws on the same queue as
        // the range dialog. Two exports therefore need four drivers, range and save in turn.
        Seams::hooks().saveFile = nullptr; // the real dialog, driven below
        QString start;
        E2E::answers().dialogs << E2E::ticking({"Opening"})
                               << typing(QStringLiteral("story"),
                                         QStringLiteral("Text files (*.txt)"), start)
                               << E2E::ticking({"Opening"})
                               << typing(QStringLiteral("notes"), QStringLiteral("All files (*)"),
                                         start);
        QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        QVERIFY(E2E::choose({"File", "Export", "as Text..."}));
        // Put back before the results are compared, because a failed comparison leaves the
        // function at once.
        Seams::hooks().saveFile = answering;

        QCOMPARE(start, home());
        QVERIFY(E2E::answers().unanswered.isEmpty());
        // "story" gains .txt from its filter, while "notes" under "All files (*)" stays as typed.
        QVERIFY(E2E::fileBytes(home("story.txt")).contains("stormy night"));
        QVERIFY(E2E::fileBytes(home("notes")).contains("stormy night"));
    }

    void theImportChooserNamesWhatItReads()
    {
        QStringList filters;
        const auto answering = Seams::hooks().openFile;
        // The hook refers to a local list, so it has to be replaced before this function ends. Its
        // null answer cancels the import.
        Seams::hooks().openFile = [&filters](QWidget*, const QString&, const QString& filter,
                                             const QString&) {
            filters << filter;
            return QString();
        };
        QVERIFY(E2E::choose({"File", "Import", "File..."}));
        Seams::hooks().openFile = answering;
        // value(0) gives an empty string when no chooser opened, so the comparison fails instead
        // of reading past the list. Qt separates filters with two semicolons.
        QCOMPARE(filters.value(0).split(QStringLiteral(";;")),
                 QStringList({"All readable files (*.txt *.text *.ascii *.rtf *.pdb *.prc)",
                              "Text (*.txt *.text *.ascii)", "RTF (*.rtf)",
                              "Palm DOC (*.pdb *.prc)", "All files (*)"}));
    }
};

QUILLET_E2E_MAIN(FileChoosersJourney)
#include "FileChoosersJourney.moc"
