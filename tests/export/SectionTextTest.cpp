// Combining and the text pipeline on a document that no window shows.
#include "export/SectionText.h"
#include "app/GlobalsModule.h"
#include "document/Document.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "export/InsertExpansion.h"

#include <QtTest>

using SectionText::Joining;

// Lets a Joining value travel through a test data column, which stores it in a QVariant. The macro
// specializes a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(SectionText::Joining)

namespace {

void addSections(Document& doc, const QList<std::pair<QString, QString>>& sections)
{
    // The sections go behind what a new document already holds, so the first one added is
    // theText[1].
    for (const auto& [name, text] : sections) {
        doc.theText.append(section(name, text));
    }
}

} // namespace

class SectionTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // In the expected texts each <r> of this pattern turns into a carriage return and <name>
        // into the section's name.
        GlobalsModule::gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
    }

    void combineSections_data()
    {
        QTest::addColumn<Joining>("joining");
        QTest::addColumn<bool>("newPage");
        QTest::addColumn<QString>("range");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("written");
        const QString range = QStringLiteral("A\tB\tC");
        // B is empty, so it gets neither marker nor divider and is missing from the names written.
        const QStringList ac{"A", "C"};
        // A NUL marks the start of each section and a return parts two of them. The length has to
        // be given because fromLatin1 would otherwise stop at the first NUL.
        QTest::newRow("print") << Joining::PrintMarkers << false << range
                               << QString::fromLatin1("\0x\r\0y", 5) << ac;
        // The page code stands behind the marker of the second section; the first section gets
        // none.
        QTest::newRow("print new page") << Joining::PrintMarkers << true << range
                                        << QString::fromLatin1("\0x\r\0<N>y", 8) << ac;
        QTest::newRow("dividers") << Joining::Dividers << false << QString("A\tC")
                                  << "\r\rSection: A\r\rx\r\rSection: C\r\ry" << ac;
        QTest::newRow("one name, case ignored") << Joining::Dividers << false << QString("c")
                                                << "\r\rSection: C\r\ry" << QStringList{"C"};
        // Z names no section, and the walk ends there: A is left out although it exists.
        QTest::newRow("unknown later name stops")
            << Joining::PrintMarkers << false << QString("C\tZ\tA") << QString::fromLatin1("\0y", 2)
            << QStringList{"C"};
        // With no names given, the first section alone is taken.
        QTest::newRow("empty range") << Joining::PrintMarkers << false << QString()
                                     << QString::fromLatin1("\0x", 2) << QStringList{"A"};
    }
    void combineSections()
    {
        QFETCH(Joining, joining);
        QFETCH(bool, newPage);
        QFETCH(QString, range);
        QFETCH(QString, expected);
        QFETCH(QStringList, written);
        Document doc;
        addSections(doc, {{"A", "x"}, {"B", ""}, {"C", "y"}});
        // The setting is global and outlives a row, so each row sets it.
        GlobalsModule::gNewPageForSection = newPage;
        const SectionText::Combined combined = SectionText::combineSections(doc, range, joining);
        QCOMPARE(combined.text, expected);
        QCOMPARE(combined.names, written);
    }

    void emptyDocumentGivesNothing()
    {
        const Document doc;
        const SectionText::Combined combined =
            SectionText::combineSections(doc, QStringLiteral("A"), Joining::PrintMarkers);
        QVERIFY(combined.text.isEmpty());
        QVERIFY(combined.names.isEmpty());
        QVERIFY(SectionText::copyText(doc, QStringLiteral("A")).isEmpty());
        QVERIFY(SectionText::exportText(doc, QStringLiteral("A")).isEmpty());
        QVERIFY(SectionText::printText(doc, 1).isEmpty());
    }

    // The separators an edit field keeps become the program's line ends, in
    // inserted text too; everything else stays as it is.
    void fieldLineEnds()
    {
        Document doc;
        addSections(doc, {{"A", QStringLiteral("a\u2028b<insert B>")},
                          {"B", QStringLiteral("c\u2029d\uFDD0e\uFDD1f")}});
        // U+2028 becomes a line feed, while U+2029 and the two frame marks of a Qt text document,
        // U+FDD0 and U+FDD1, become returns. Section B is converted as it is inserted into A.
        QCOMPARE(SectionText::HTMLHandleInsert(doc.theText[1]->text, doc),
                 QStringLiteral("a\nbc\rd\re\rf"));
        const QString kept = QString::fromLatin1("\0\t\n\r", 4) + QStringLiteral("\u00a0\uFFFC");
        QCOMPARE(SectionText::asFieldText(kept), kept);
    }

    // Ten sections that each insert the next ten times: whatever leaves the
    // document stays within the bound of one expansion.
    void multiplyingInsertsStayBoundedEverywhere()
    {
        Document doc;
        // Written out in full, L1 would hold ten to the ninth copies of "leaf ", about five
        // thousand million characters.
        for (int k = 1; k <= 10; ++k)
            doc.theText.append(
                section(QStringLiteral("L%1").arg(k),
                        k == 10 ? QStringLiteral("leaf ")
                                : QStringLiteral("<insert L%1>").arg(k + 1).repeated(10)));
        const qsizetype bound = InsertExpansion::boundFor(doc.theText) + 4096;
        // L2 is also part of what L1 inserts, yet both together have to fit the bound of a single
        // expansion.
        const QString range = QStringLiteral("L1\tL2");
        for (const QString& text :
             {SectionText::exportText(doc, range), SectionText::copyText(doc, QStringLiteral("L1")),
              SectionText::printText(doc, 1), SectionText::printText(doc, range).text}) {
            // The repeated leaf shows that the inserts were followed down to L10, and the marker
            // below that an insert of L2 was cut short for size.
            QVERIFY(text.contains(QStringLiteral("leaf leaf")));
            QVERIFY2(text.size() <= bound, qPrintable(QString::number(text.size())));
            QVERIFY(text.contains(InsertExpansion::sizeMarker(QStringLiteral("L2"))));
        }
    }
};

QTEST_MAIN(SectionTextTest)
#include "SectionTextTest.moc"
