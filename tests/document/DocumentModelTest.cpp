/*
 * Pins down the rules of the document model that other code builds on: the shape of an empty
 * document, how changes are counted and signalled, and how section names are kept free of TABs. It
 * works on a plain Document with no window, so a core application is enough to run it.
 */
#include "document/Document.h"
#include "document/TextClass.h"

#include <QSignalSpy>
#include <QtTest>

// The document model alone: this test links it without the window.
class DocumentModelTest : public QObject
{
    Q_OBJECT
private slots:
    void newDocumentHasTheShapesReadersRelyOn();
    void changeReportsCountAsRevisions();
    void sectionNamesHoldNoTab();
};

void DocumentModelTest::newDocumentHasTheShapesReadersRelyOn()
{
    Document document;
    QCOMPARE(document.ubound(), 0);
    QCOMPARE(document.theText.size(), 1);
    // Slot 0 is a null placeholder, so sections count from 1 and ubound() is the size less one.
    // Loops must start at 1.
    QVERIFY(!document.theText[0]);
    QCOMPARE(document.docHeadFoot.size(), 2);
    QVERIFY(!document.docHeadFoot[0] && !document.docHeadFoot[1]);
    QVERIFY(!document.isModified());
    QVERIFY(!document.paneColor.isValid());
    QVERIFY(!document.windowInfo);
    document.theText.append(std::make_shared<TextClass>());
    QCOMPARE(document.ubound(), 1);
}

void DocumentModelTest::changeReportsCountAsRevisions()
{
    Document document;
    QSignalSpy changes(&document, &Document::modifiedChanged);
    // Clearing a flag that is already clear does nothing: no revision, no signal.
    document.setModified(false);
    QCOMPARE(document.revision(), quint64(0));
    QCOMPARE(changes.count(), 0);
    document.setModified(true);
    document.setModified(true);
    // Two reports of a change count as two revisions, but the flag flips once and so signals once.
    // Clearing it signals again and leaves the revision at 2.
    QCOMPARE(document.revision(), quint64(2));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes[0].value(0).toBool(), true);
    document.setModified(false);
    QCOMPARE(document.revision(), quint64(2));
    QCOMPARE(changes.count(), 2);
    QVERIFY(!document.isModified());
}

// Names travel joined by TABs: a TAB in a new or changed name becomes a blank.
void DocumentModelTest::sectionNamesHoldNoTab()
{
    Document document;
    auto section = std::make_shared<TextClass>();
    section->name = QStringLiteral("Act\tOne");
    document.insertSection(1, section);
    QCOMPARE(document.theText[1]->name, QStringLiteral("Act One"));
    // One blank for each TAB and no trimming, so the leading TAB stays as a leading blank.
    document.renameSection(1, QStringLiteral("\tScene\t2"));
    QCOMPARE(document.theText[1]->name, QStringLiteral(" Scene 2"));
}

QTEST_GUILESS_MAIN(DocumentModelTest)
#include "DocumentModelTest.moc"
