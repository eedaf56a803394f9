// Glossary expansion in the editing pane.
#include "../editing/EditingFixture.h"

#include "glossary/Glossary.h"
#include "glossary/glossaryObjectClass.h"

#include <QTest>

class GlossaryTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // These globals outlive a test, so init puts them back before each one. Index 0 of the
        // item list holds a null placeholder, and real entries start at 1.
        GlobalsModule::gGlobalGlossaryExpand = true;
        GlobalsModule::gGlossaryItems = {nullptr};
        GlobalsModule::gGlobalGlossaryDictionary.Clear();
        GlobalsModule::gDefaultDateFormats = QStringLiteral("1,2,4,3");
    }

    void glossaryExpansion()
    {
        EditingSeams seams;
        auto item = std::make_shared<glossaryObjectClass>();
        item->name = QStringLiteral("sig");
        item->text = QStringLiteral("Best") + QChar(7) + QStringLiteral("wishes");
        GlobalsModule::gGlossaryItems = {nullptr, item};
        GlobalsModule::gGlobalGlossaryDictionary.setValue(QStringLiteral("ext"),
                                                          QStringLiteral("external"));
        auto doc = makeEditingWindow({{"A", ""}});
        // The cases fix the matching rules. An item name matches in either case, a dictionary key
        // only as written ("x EXT" stays), just the last word is replaced ("sig sig" keeps its
        // first), blanks after the word go, and a tab does not start a new word, so "a\tsig" finds
        // nothing.
        const QList<std::pair<QString, QString>> cases = {
            {"Hi sig", "Hi Best|wishes"},
            {"Hi SIG", "Hi Best|wishes"},
            {"sig sig", "sig Best|wishes"},
            {"x ext  ", "x external"},
            {"x EXT", "x EXT"},
            {"a\tsig", "a\tsig"},
        };
        for (const auto& [typed, expanded] : cases) {
            doc->wpText->setText(typed);
            select(*doc, typed.size());
            Glossary::processGlossaryItem(doc->sectionPane());
            QCOMPARE(paneText(*doc), cr(expanded));
        }
        doc->wpText->setText(QStringLiteral("Hi sig"));
        select(*doc, 6);
        Glossary::processGlossaryItem(doc->sectionPane());
        // A single undo must take back the whole expansion.
        doc->doUndo();
        QCOMPARE(paneText(*doc), QStringLiteral("Hi sig"));
        // An unknown code such as #x stays in the text as typed.
        QVERIFY(Glossary::doGlossaryReplace(QStringLiteral("#DD #tT #x")).endsWith(" #x"));
        // With "9" as the date formats, #d must give the error text instead of a date.
        GlobalsModule::gDefaultDateFormats = QStringLiteral("9");
        QCOMPARE(Glossary::doGlossaryReplace(QStringLiteral("#d")),
                 QStringLiteral("[Glossary Error: Nested glossaries not allowed.]"));
    }
};

QTEST_MAIN(GlossaryTest)
#include "GlossaryTest.moc"
