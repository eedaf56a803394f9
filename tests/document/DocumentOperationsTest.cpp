/*
 * Runs section edits, arranging, replacing and bookmark scanning on a bare Document and compares
 * the resulting state with the signals that came out. The table-driven test builds a fresh
 * three-section document for each row, attaches a log, runs the row's function and checks names,
 * log, modified flag and revision together. The other tests cover what a row can't express, such
 * as the identity of records or a callback that stops a pass. Sections are numbered from 1, and
 * the case sensitivity of searches is a process-wide global that the replacing tests set first.
 */
#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "editing/DocumentBookmarks.h"
#include "find/DocumentFind.h"

#include <QtTest>

#include <functional>

using Operation = std::function<void(Document&)>;
// Table columns pass their values through Qt's metatype system, so the function type is registered
// with it before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Operation)

namespace {

// A document of sections named by the letters, each holding its name in
// lower case, and unchanged.
std::unique_ptr<Document> lettered(const QString& letters)
{
    auto doc = std::make_unique<Document>();
    for (const QChar letter : letters) {
        // Appending to the list directly bypasses insertSection, which would set the modified
        // flag. The table test needs that flag clear at the start. The first append lands at index
        // 1, since index 0 is not a section.
        doc->theText.append(section(letter, letter.toLower()));
    }
    return doc;
}

QString names(const Document& doc)
{
    QString all;
    // ubound is the number of the last section, so the loop includes it; index 0 is skipped.
    for (int n = 1; n <= doc.ubound(); ++n)
        all += doc.theText[n]->name;
    return all;
}

std::shared_ptr<TextClass> named(const QString& name)
{
    auto section = std::make_shared<TextClass>();
    section->name = name;
    return section;
}

// Every signal of the document, in the order they came.
struct SignalLog
{
    // The connections last as long as the document, while the lambdas keep this log's address. The
    // log must therefore stay where it was built, and the document must emit nothing after the log
    // is gone.
    explicit SignalLog(Document& doc)
    {
        // Makes one slot per signal, so that sectionInserted with 4 is logged as "inserted 4".
        // Only the pointer to the word is kept, so pass string literals.
        auto numbered = [this](const char* what) {
            return [this, what](int n) { add(QLatin1String(what) + ' ' + QString::number(n)); };
        };
        QObject::connect(&doc, &Document::sectionInserted, &doc, numbered("inserted"));
        QObject::connect(&doc, &Document::sectionRemoved, &doc, numbered("removed"));
        QObject::connect(&doc, &Document::sectionRenamed, &doc, numbered("renamed"));
        QObject::connect(&doc, &Document::sectionChanged, &doc, numbered("changed"));
        QObject::connect(&doc, &Document::sectionTextChanged, &doc, numbered("text"));
        QObject::connect(&doc, &Document::sectionsReordered, &doc, [this] { add("reordered"); });
        QObject::connect(&doc, &Document::settingsChanged, &doc, [this] { add("settings"); });
        QObject::connect(&doc, &Document::modifiedChanged, &doc,
                         [this](bool changed) { add(changed ? "modified" : "unmodified"); });
    }
    void add(const QString& entry) { entries.append(entry); }

    QStringList entries;
};

} // namespace

// The document's section operations and the signals a window follows them by,
// with no window.
class DocumentOperationsTest : public QObject
{
    Q_OBJECT
private slots:
    void operationsChangeSectionsAndReport_data();
    void operationsChangeSectionsAndReport();
    void arrangingMovesTheSameRecords();
    void modifiedIsReportedOncePerChangeOfFlag();
    void replaceAllStopsWhereAsked();
    void bookmarkNamesAndCountsFollowTheTexts();
};

// Each row starts from sections A, B and C and gives an operation, the names expected afterwards
// and the exact log. The order within the log counts: the operation's own signal comes before
// "modified". An operation that is refused or changes nothing logs nothing.
void DocumentOperationsTest::operationsChangeSectionsAndReport_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::addColumn<QString>("namesAfter");
    QTest::addColumn<QStringList>("reports");

    const QStringList none;
    // Converts the lambda to Operation, because a table cell must have exactly its column's type
    // and a bare lambda has a type of its own.
    const auto op = [](Operation f) { return f; };
    // With three sections, 4 is the highest position accepted, one past the last. Positions 5 and
    // 0 are refused in the rows below.
    QTest::newRow("insert at end") << op([](Document& d) { d.insertSection(4, named("D")); })
                                   << "ABCD" << QStringList{"inserted 4", "modified"};
    QTest::newRow("insert first") << op([](Document& d) { d.insertSection(1, named("Z")); })
                                  << "ZABC" << QStringList{"inserted 1", "modified"};
    QTest::newRow("insert past end")
        << op([](Document& d) { d.insertSection(5, named("Z")); }) << "ABC" << none;
    QTest::newRow("insert at 0") << op([](Document& d) { d.insertSection(0, named("Z")); }) << "ABC"
                                 << none;
    QTest::newRow("insert no record")
        << op([](Document& d) { d.insertSection(1, nullptr); }) << "ABC" << none;
    QTest::newRow("remove middle") << op([](Document& d) { d.removeSection(2); }) << "AC"
                                   << QStringList{"removed 2", "modified"};
    QTest::newRow("remove out of range") << op([](Document& d) {
        d.removeSection(0);
        d.removeSection(4);
    }) << "ABC" << none;
    QTest::newRow("rename") << op([](Document& d) { d.renameSection(3, "Q"); }) << "ABQ"
                            << QStringList{"renamed 3", "modified"};
    QTest::newRow("set text") << op([](Document& d) { d.setSectionText(1, "new"); }) << "ABC"
                              << QStringList{"text 1", "modified"};
    // Relies on a newly built section already having this colour, so that setting it again is no
    // change.
    QTest::newRow("same colour") << op([](Document& d) { d.setSectionColor(1, QColor(0, 0, 0)); })
                                 << "ABC" << none;
    QTest::newRow("new colour") << op([](Document& d) {
        d.setSectionColor(2, QColor(237, 24, 30));
    }) << "ABC" << QStringList{"changed 2", "modified"};
    // The second number is where the section ends up: moving 1 to 3 turns ABC into BCA, and moving
    // 3 to 1 gives CAB.
    QTest::newRow("move down") << op([](Document& d) { d.moveSection(1, 3); }) << "BCA"
                               << QStringList{"reordered", "modified"};
    QTest::newRow("move up") << op([](Document& d) { d.moveSection(3, 1); }) << "CAB"
                             << QStringList{"reordered", "modified"};
    QTest::newRow("move nowhere") << op([](Document& d) { d.moveSection(2, 2); }) << "ABC" << none;
    // The new order is given as names separated by tabs and matched without regard to case. The
    // result tells whether the order changed. A failing QVERIFY here returns only from the lambda,
    // so the checks after the operation still run.
    QTest::newRow("arrange") << op([](Document& d) { QVERIFY(d.arrangeSections("c\tA\tb")); })
                             << "CAB" << QStringList{"reordered", "modified"};
    QTest::newRow("arrange as it stands")
        << op([](Document& d) { QVERIFY(!d.arrangeSections("A\tB\tC")); }) << "ABC" << none;
    QTest::newRow("arrange unknown names")
        << op([](Document& d) { QVERIFY(!d.arrangeSections("X\tY")); }) << "ABC" << none;
    QTest::newRow("settings") << op([](Document& d) { d.settingsWereChanged(); }) << "ABC"
                              << QStringList{"settings", "modified"};
    QTest::newRow("replace in one") << op([](Document& d) {
        QCOMPARE(DocumentFind::replaceInSection(d, 2, "b", "xx"), 1);
        QCOMPARE(d.theText[2]->text, QStringLiteral("xx"));
        QCOMPARE(d.theText[1]->text, QStringLiteral("a"));
    }) << "ABC" << QStringList{"text 2", "modified"};
    QTest::newRow("replace finds nothing")
        << op([](Document& d) { QCOMPARE(DocumentFind::replaceInSection(d, 2, "z", "xx"), 0); })
        << "ABC" << none;
    // The replacement contains the searched letter, so a pass that searched its own output again
    // would count more than 2. Both hits lie in one section and give a single "text 2". Setting
    // the text directly beforehand emits nothing.
    QTest::newRow("replace all") << op([](Document& d) {
        d.theText[2]->text = QStringLiteral("bab");
        QCOMPARE(DocumentFind::replaceAll(d, "B", "<b>"), 2);
        QCOMPARE(d.theText[2]->text, QStringLiteral("<b>a<b>"));
        QCOMPARE(d.theText[3]->text, QStringLiteral("c"));
    }) << "ABC" << QStringList{"text 2", "modified"};
}

void DocumentOperationsTest::operationsChangeSectionsAndReport()
{
    QFETCH(Operation, operation);
    QFETCH(QString, namesAfter);
    QFETCH(QStringList, reports);
    GlobalsModule::gCaseSensitive = false;
    auto doc = lettered("ABC");
    // Attached before the operation runs, so the log holds everything the operation emits.
    SignalLog log(*doc);
    const quint64 revision = doc->revision();
    operation(*doc);
    QCOMPARE(names(*doc), namesAfter);
    QCOMPARE(log.entries, reports);
    // Whatever was reported left the document changed, at a new revision.
    QCOMPARE(doc->isModified(), !reports.isEmpty());
    QCOMPARE(doc->revision() > revision, !reports.isEmpty());
}

void DocumentOperationsTest::arrangingMovesTheSameRecords()
{
    auto doc = lettered("ABCD");
    // Copies the shared pointers, not the records, so the comparisons below test identity. D was
    // fourth and comes first, hence before[4] at index 1.
    const QList<std::shared_ptr<TextClass>> before = doc->theText;
    QVERIFY(doc->arrangeSections("D\tB\tA\tC"));
    QCOMPARE(names(*doc), QStringLiteral("DBAC"));
    // Whatever holds a section (its view windows, the pane's cache) still does.
    QCOMPARE(doc->theText[1], before[4]);
    QCOMPARE(doc->theText[3], before[1]);
    QCOMPARE(doc->theText[4]->text, QStringLiteral("c"));
}

// The rename sets the flag and reports it; the text change finds it already set and reports only
// itself. Clearing the flag twice reports "unmodified" once.
void DocumentOperationsTest::modifiedIsReportedOncePerChangeOfFlag()
{
    auto doc = lettered("AB");
    SignalLog log(*doc);
    doc->renameSection(1, "X");
    doc->setSectionText(2, "y");
    doc->setModified(false);
    doc->setModified(false);
    QCOMPARE(log.entries, QStringList({"renamed 1", "modified", "text 2", "unmodified"}));
}

void DocumentOperationsTest::replaceAllStopsWhereAsked()
{
    GlobalsModule::gCaseSensitive = false;
    auto doc = lettered("ABC");
    for (int n = 1; n <= 3; ++n)
        doc->theText[n]->text = QStringLiteral("one two");
    QList<int> visited;
    // The callback gets each section's number before that section is changed, and false ends the
    // pass. For 1 it answers true and the text is replaced; for 2 it answers false, so 3 is never
    // visited.
    const int count = DocumentFind::replaceAll(*doc, "TWO", "2", [&](int n) {
        visited.append(n);
        return n < 2;
    });
    // The section the pass stopped at stays as it was.
    QCOMPARE(count, 1);
    QCOMPARE(visited, QList<int>({1, 2}));
    QCOMPARE(doc->theText[1]->text, QStringLiteral("one 2"));
    QCOMPARE(doc->theText[2]->text, QStringLiteral("one two"));
}

void DocumentOperationsTest::bookmarkNamesAndCountsFollowTheTexts()
{
    auto doc = lettered("ABC");
    QCOMPARE(doc->bookmarkCount(), 0);
    doc->theText[1]->text = QStringLiteral("<bookmark Start>x<BOOKMARK end>");
    // The second code has no closing bracket, so it is neither counted as a bookmark nor removed.
    doc->theText[3]->text = QStringLiteral("<bookmark Last> <bookmark open");
    DocumentBookmarks::buildNamedBookmarks(*doc);
    // An empty entry fills index 0 so that bookmarks, like sections, count from 1: four entries
    // mean three bookmarks. The tag is matched in either case and the names keep their spelling.
    QCOMPARE(doc->namedBookmarks, QStringList({QString(), "Start", "end", "Last"}));
    QCOMPARE(doc->bookmarkCount(), 3);

    SignalLog log(*doc);
    QVERIFY(DocumentBookmarks::removeAllBookmarks(*doc));
    QCOMPARE(doc->theText[1]->text, QStringLiteral("x"));
    QCOMPARE(doc->theText[3]->text, QStringLiteral(" <bookmark open"));
    // Section 2 holds no bookmark and sends no signal. "modified" appears once, after the first
    // text that changed.
    QCOMPARE(log.entries, QStringList({"text 1", "modified", "text 3"}));
    QVERIFY(!DocumentBookmarks::removeAllBookmarks(*doc));
    DocumentBookmarks::buildNamedBookmarks(*doc);
    QCOMPARE(doc->bookmarkCount(), 0);
}

// Starts without a GUI application, so nothing tested here may need a window.
QTEST_GUILESS_MAIN(DocumentOperationsTest)
#include "DocumentOperationsTest.moc"
