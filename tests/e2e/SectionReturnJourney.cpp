// Escape in the pane goes back to the section the writer left, also after the
// section list changed meanwhile, and each section keeps its caret.
#include "E2E.h"

#include "document/TextClass.h"
#include "framework/EditField.h"
#include "window/SectionListBox.h"
#include "window/SectionListDrag.h"
#include "window/docWindow.h"

#include <QPointer>
#include <QTest>
#include <QTreeWidget>

namespace {

using Driver = std::function<int(QDialog*)>;

// The section the pane shows, by its name in the list.
QString shownSection(docWindow* doc)
{
    const int row = doc->selectedRow();
    return row < 0 ? QString() : doc->topicsList->topLevelItem(row)->text(0);
}

// A list change, made while the second section chosen is shown.
using Change = std::function<void(docWindow*)>;

Change choosing(const QString& caption, const Driver& driver = Driver())
{
    return [=](docWindow*) {
        if (driver)
            E2E::answers().dialogs << driver;
        QVERIFY(E2E::choose({"Section Tools", caption}));
        QVERIFY(E2E::answers().dialogs.isEmpty());
    };
}

// The shown row dragged to the top of the list, as the list's drop does it;
// the drop shows no section, so the writer chooses it again.
void draggingToTheTop(docWindow* doc)
{
    const QString dragged = shownSection(doc);
    QVERIFY(doc->listDrag->topicsList_DragReorderRows(0, -1));
    QVERIFY(E2E::clickSection(doc, dragged));
}

} // namespace

Q_DECLARE_METATYPE(Change)

class SectionReturnJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    void init() { E2E::answers() = {}; }
    // Each row opens the document afresh, also after a row that failed.
    void cleanup()
    {
        if (!m_doc)
            return;
        E2E::answers().buttons << QStringLiteral("Don't Save");
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"));
        m_doc->activateWindow();
        QTRY_COMPARE(E2E::frontDocument(), m_doc.data());
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(E2E::frontDocument() != m_doc);
    }

    void escapeGoesBackToTheSectionLeft_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("then");
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("escapeShows");
        QTest::newRow("nothing changed") << "Three"
                                         << "One" << Change([](docWindow*) {})
                                         << QStringList{"One", "Two", "Three", "Four"} << "Three";
        QTest::newRow("added below the one shown")
            << "Three"
            << "One" << choosing("Add Section...")
            << QStringList{"One", "Untitled", "Two", "Three", "Four"} << "One";
        QTest::newRow("duplicated above")
            << "Three"
            << "One" << choosing("Duplicate Section...")
            << QStringList{"One", "One copy", "Two", "Three", "Four"} << "Three";
        QTest::newRow("removed above")
            << "Four"
            << "Two" << choosing("Remove Section...", E2E::pressing("OK"))
            << QStringList{"One", "Three", "Four"} << "Four";
        QTest::newRow("merged above")
            << "Four"
            << "One" << choosing("Merge Sections...", E2E::ticking({"One", "Two"}))
            << QStringList{"One", "Three", "Four"} << "Four";
        QTest::newRow("rearranged")
            << "Four"
            << "Two" << choosing("Rearrange Sections...", E2E::moving("Four", "Top"))
            << QStringList{"Four", "One", "Two", "Three"} << "Four";
        QTest::newRow("dragged to the top") << "One"
                                            << "Two" << Change(draggingToTheTop)
                                            << QStringList{"Two", "One", "Three", "Four"} << "One";
        // The section left went into the one shown: Escape leaves the pane.
        QTest::newRow("merged away")
            << "Two"
            << "One" << choosing("Merge Sections...", E2E::ticking({"One", "Two"}))
            << QStringList{"One", "Three", "Four"} << "One";
    }
    void escapeGoesBackToTheSectionLeft()
    {
        QFETCH(QString, left);
        QFETCH(QString, then);
        QFETCH(Change, change);
        QFETCH(QStringList, sections);
        QFETCH(QString, escapeShows);
        docWindow* doc = m_doc = E2E::openWritten(
            QString::fromLatin1(QTest::currentDataTag()) + ".qll",
            {{"One", "one"}, {"Two", "two"}, {"Three", "three"}, {"Four", "four"}});
        QVERIFY(doc);
        QVERIFY(E2E::clickSection(doc, left));
        QVERIFY(E2E::clickSection(doc, then));
        change(doc);
        QCOMPARE(doc->sectionNames(), sections);
        const QString before = shownSection(doc);
        const QString text = doc->wpText->Text();
        doc->wpText->setFocus();
        E2E::press(QKeySequence(Qt::Key_Escape));
        QCOMPARE(shownSection(doc), escapeShows);
        if (escapeShows == before)
            QCOMPARE(doc->wpText->Text(), text);
        else
            QCOMPARE(doc->wpText->Text(), doc->theText[doc->selectedRow() + 1]->text);
    }

private:
    QPointer<docWindow> m_doc;
};

QUILLET_E2E_MAIN(SectionReturnJourney)
#include "SectionReturnJourney.moc"
