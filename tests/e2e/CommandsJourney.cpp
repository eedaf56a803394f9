// The commands of a document window, chosen from its menus the way a writer
// would, each answered dialog driven through the seams.
#include "E2E.h"

#include "dialogs/NameSectionDialog.h"
#include "find/FindDialog.h"
#include "framework/EditField.h"
#include "framework/WindowList.h"
#include "help/helpWindowWeb.h"
#include "printing/PrintDialog.h"
#include "stats/StatsDialog.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

namespace {

using Driver = std::function<int(QDialog*)>;

// initTestCase() requires the front document to be this very path, so the file name here has to
// match the one commandLine() copies.
QString storyPath()
{
    return QDir::homePath() + QStringLiteral("/Story.qll");
}

// Looked up afresh on each call, so the answer changes with the window in front. A test that opens
// another window keeps the pointer it got before.
docWindow* story()
{
    return E2E::frontDocument();
}

// With no document in front this gives an empty list, so a comparison fails with a message instead
// of reading through a null pointer.
QStringList sectionNames()
{
    return story() ? story()->sectionNames() : QStringList();
}

// Captures the name by value, because the driver runs after this function has returned. For a
// dialog of another type it answers Rejected and changes nothing; otherwise the result is whatever
// the click on OK left in the dialog.
Driver naming(const QString& name)
{
    return [name](QDialog* dialog) {
        auto* names = qobject_cast<NameSectionDialog*>(dialog);
        if (!names)
            return int(QDialog::Rejected);
        names->NameEdit->setText(name);
        E2E::clickButton(dialog, QStringLiteral("OK"));
        return dialog->result();
    };
}

// Clicks in the order given, so the caption that closes the dialog belongs last, as in "Check All"
// and then "OK".
Driver pressingAll(const QStringList& captions)
{
    return [captions](QDialog* dialog) {
        for (const QString& caption : captions)
            E2E::clickButton(dialog, caption);
        return dialog->result();
    };
}

// Fills both fields, sets the range, then clicks the button, which has to come last because it
// acts on what the dialog holds at that moment. RadioAll searches every section, RadioLimit stands
// for the narrower range.
Driver finding(const QString& find, const QString& replace, bool allSections, const QString& button)
{
    return [=](QDialog* dialog) {
        auto* finder = qobject_cast<FindDialog*>(dialog);
        if (!finder)
            return int(QDialog::Rejected);
        finder->FindEdit->setText(find);
        finder->ReplaceEdit->setText(replace);
        (allSections ? finder->RadioAll : finder->RadioLimit)->click();
        E2E::clickButton(dialog, button);
        return dialog->result();
    };
}

QString paneText()
{
    return story()->wpText->Text();
}

} // namespace

// Lets QTest keep a Driver in a data column and QFETCH take it out again, both of which go through
// Qt's meta-type system.
Q_DECLARE_METATYPE(Driver)

class CommandsJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    // Waits for the document, then selects Opening. The first row of sectionTools() counts on
    // that: it expects the new section between Opening and Middle.
    void initTestCase()
    {
        QTRY_VERIFY(story() && story()->document == storyPath());
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Opening")));
    }
    void init() { E2E::answers() = {}; }

    // One after another on the same document: each row starts where the
    // previous one left the list.
    void sectionTools_data()
    {
        // Column names and types have to match the QFETCH lines in sectionTools() exactly, as they
        // are looked up by name while the tests run.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<Driver>("driver");
        QTest::addColumn<QStringList>("sections");
        // New and duplicated sections take their names by themselves.
        QTest::newRow("add") << "Add Section..." << Driver()
                             << QStringList{"Opening", "Untitled", "Middle"};
        // No row selects a section, so each tool works on the selection left by the row before.
        // Here that is the new "Untitled", which becomes "Finale".
        QTest::newRow("rename") << "Rename Section..." << naming("Finale")
                                << QStringList{"Opening", "Finale", "Middle"};
        QTest::newRow("duplicate") << "Duplicate Section..." << Driver()
                                   << QStringList{"Opening", "Finale", "Finale copy", "Middle"};
        QTest::newRow("rearrange") << "Rearrange Sections..." << E2E::moving("Finale", "Top")
                                   << QStringList{"Finale", "Opening", "Finale copy", "Middle"};
        // An empty section goes without a question.
        QTest::newRow("remove") << "Remove Section..." << Driver()
                                << QStringList{"Opening", "Finale copy", "Middle"};
    }
    void sectionTools()
    {
        QFETCH(QString, caption);
        QFETCH(Driver, driver);
        QFETCH(QStringList, sections);
        // An empty Driver tests as false and is not queued. Queued anyway, it would stay in the
        // list and fail the check below that all answers were used.
        if (driver)
            E2E::answers().dialogs << driver;
        QVERIFY(E2E::choose({"Section Tools", caption}));
        QVERIFY2(E2E::answers().unanswered.isEmpty(),
                 qPrintable(E2E::answers().unanswered.join(", ")));
        // The counterpart of the check before it: a driver still waiting here means the command
        // never opened the dialog the row expects.
        QVERIFY(E2E::answers().dialogs.isEmpty());
        QCOMPARE(sectionNames(), sections);
        QVERIFY(E2E::showsModified(story()));
    }

    void openSectionAsViewWindow()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        // Kept because story() follows the front window, which is about to change.
        docWindow* owner = story();
        QVERIFY(E2E::choose({"Section Tools", "Open Section as View Window"}));
        QTRY_VERIFY(E2E::frontWindow() != owner);
        QVERIFY(E2E::title(E2E::frontWindow()).contains(QStringLiteral("Middle")));
        E2E::frontWindow()->close();
        QTRY_COMPARE(E2E::frontWindow(), owner);
        // The section is no longer marked as open elsewhere.
        QVERIFY(E2E::isEnabled({"Section Tools", "Open Section as View Window"}));
    }

    // Later tests read the words put in here: "snow" and "dog" turn up again in the export and the
    // merge, so the order of these tests matters.
    void findAndReplaceInOneAndInAllSections()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Opening")));
        E2E::answers().dialogs << finding("rain", "snow", false, "Replace All");
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QVERIFY(paneText().contains(QStringLiteral("The snow fell.")));

        // Opening is still the current section and "cat" stands in Middle, so only a search
        // through all sections can reach it. The pane shows one section at a time, hence the click
        // on Middle before its text is compared.
        E2E::answers().dialogs << finding("cat", "dog", true, "Replace All");
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        QCOMPARE(paneText(), QStringLiteral("A dog sat on the mat."));

        E2E::answers().dialogs << finding("mat", QString(), false, "Find");
        QVERIFY(E2E::choose({"Edit", "Find"}));
        QCOMPARE(story()->wpText->SelText(), QStringLiteral("mat"));
        QVERIFY(E2E::isEnabled({"Edit", "Find Again"}));
    }

    void infoOpensTheStatisticsWindow()
    {
        QVERIFY(E2E::choose({"Utilities", "Info (Statistics)..."}));
        QTRY_VERIFY(StatsDialog::isOpen() && StatsDialog::instance()->isVisible());
        QVERIFY(StatsDialog::instance()->windowTitle().contains(QStringLiteral("Story.qll")));
        QVERIFY(StatsDialog::instance()->statList->topLevelItemCount() > 0);
        StatsDialog::instance()->close();
        // Waits until the document is active again, since the next test works on the front
        // document. The cast gives QCOMPARE the same type on both sides.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(story()));
    }

    void insertDateAndTime()
    {
        E2E::click(story()->wpText->viewport());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
        // With the caret at the end, everything from this position on is what the command
        // inserted. If the pane holds "A dog sat on the mat.", before is 21 and mid(21) is the
        // date alone.
        const int before = int(paneText().size());
        E2E::press(QKeySequence(QStringLiteral("Ctrl+Shift+D")));
        const QString date = paneText().mid(before);
        QVERIFY(!date.isEmpty());
        QVERIFY(date.contains(QString::number(QDate::currentDate().year())));
        QVERIFY(E2E::choose({"Utilities", "Insert", "Time"}));
        // Strictly greater, so the time must add at least one character after the date.
        QVERIFY(paneText().size() > before + date.size());
    }

    void helpOpensTheManual()
    {
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual..."}));
        QTRY_VERIFY(dynamic_cast<helpWindowWeb*>(E2E::frontWindow()));
        QVERIFY(E2E::frontWindow()->isVisible());
        // Closed before the second manual is asked for; otherwise the next wait could be met by
        // this window.
        E2E::frontWindow()->close();
        QVERIFY(E2E::choose({"Help", "VEZozideing Manual..."}));
        QTRY_VERIFY(dynamic_cast<helpWindowWeb*>(E2E::frontWindow()));
        E2E::frontWindow()->close();
        // Collected before the wait, so a failure message lists the windows and their visibility
        // as they were right after closing.
        QStringList titles;
        for (QWidget* w : WindowList::instance().windows())
            titles << w->windowTitle() + "/" + QString::number(w->isVisible());
        QTRY_VERIFY2(story(), qPrintable(titles.join(", ")));
    }

    // The maker the Help menu writes to and shows is the package's maintainer.
    void helpReachesTheMaintainer()
    {
        QVERIFY(E2E::choose({"Help", "Email Bug Report..."}));
        QVERIFY(E2E::choose({"Help", "Go to PVN Website..."}));
        // Comparing the whole list also pins the order and rules out a further address. The two
        // macros must expand to string literals, as they are joined to their neighbours at compile
        // time.
        QCOMPARE(E2E::answers().urls,
                 (QList<QUrl>{QUrl(QStringLiteral("mailto:" QUILLET_CONTACT)),
                              QUrl(QStringLiteral(QUILLET_HOMEPAGE "/support.html"))}));
    }

    void exportAsTextWritesTheChosenSections()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Middle")));
        // What the click set going runs before the next key, as between a
        // user's actions.
        QCoreApplication::processEvents();
        const QString exported = QDir::homePath() + QStringLiteral("/Story.txt");
        // The export first asks which sections to take and then for a file name, so one answer is
        // queued for each.
        E2E::answers().dialogs << pressingAll({"Check All", "OK"});
        E2E::answers().saveFiles << exported;
        E2E::press(QKeySequence(QStringLiteral("Ctrl+E")));
        QTRY_VERIFY(QFile::exists(exported));
        QVERIFY(E2E::fileBytes(exported).contains("A dog sat on the mat."));
        QVERIFY(E2E::fileBytes(exported).contains("The snow fell."));
    }

    void printPreviewShowsPages()
    {
        // Stays 0 unless the second dialog really is a PrintDialog, so a wrong or absent preview
        // fails the check at the end.
        int pages = 0;
        E2E::answers().dialogs << pressingAll({"Check All", "OK"});
        E2E::answers().dialogs << [&pages](QDialog* dialog) {
            if (auto* preview = qobject_cast<PrintDialog*>(dialog))
                pages = preview->printLayout().totalPages;
            return int(QDialog::Accepted);
        };
        QVERIFY(E2E::choose({"File", "Print Preview..."}));
        QVERIFY(pages >= 1);
    }

    void mergeSectionsCombinesTheChosenOnes()
    {
        QVERIFY(E2E::clickSection(story(), QStringLiteral("Opening")));
        E2E::answers().dialogs << pressingAll({"Check All", "OK"});
        QVERIFY(E2E::choose({"Section Tools", "Merge Sections..."}));
        QCOMPARE(sectionNames().size(), 1);
        // The merged section's name is taken from the list rather than assumed.
        QVERIFY(E2E::clickSection(story(), sectionNames().first()));
        QVERIFY(paneText().contains(QStringLiteral("stormy night")));
        QVERIFY(paneText().contains(QStringLiteral("A dog sat on the mat.")));
    }

    // Last: Quit ends the program.
    void quitAsksAndCancelKeepsTheProgram()
    {
        // First the refused quit, after which the document must still be visible and modified;
        // only then is there something left to save in the second round.
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Cancel"));
        QVERIFY(!E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(story() && story()->isVisible());
        QVERIFY(E2E::showsModified(story()));

        // The file holds section names as Base64 of their UTF-8 bytes. The name is read before
        // quitting, while the window can still be asked.
        const QByteArray merged = sectionNames().first().toUtf8().toBase64();
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Save"));
        QVERIFY(E2E::endsProgram([] { QVERIFY(E2E::choose({"File", "Quit"})); }));
        QVERIFY(E2E::fileBytes(storyPath()).contains(merged));
    }
};

QUILLET_E2E_MAIN(CommandsJourney)
#include "CommandsJourney.moc"
