/*
 * Checks how classic resource forks turn into ClassicDocument values. The tests list typed
 * resources, which the read() helper writes out as fork bytes, parses again with ResourceFork and
 * hands to ClassicDocument::read. The field parsers are tested first on their own, since the
 * tab-separated settings are made of such fields. After that come a full document, a fork without
 * settings and values outside their ranges.
 */
#include "ResourceForkWriter.h"

#include "foreign/ClassicDocument.h"
#include "framework/ResourceFork.h"

#include <QtTest>

using ResourceForkWriter::Resource;

class ClassicDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void fieldRules();
    void readsSectionsAndSettings();
    void missingSettingsTakeDefaults();
    void clampsToTheDocument();
};

namespace {

// Goes through real fork bytes instead of filling a document by hand, so the fork parser is
// exercised too. A caller that passes no progress list still supplies a callback; the names are
// then dropped.
ClassicDocument read(const QList<Resource>& resources, QStringList* progress = nullptr)
{
    const auto fork = ResourceFork::fromFileData(ResourceForkWriter::fork(resources));
    Q_ASSERT(fork);
    ClassicDocument document;
    document.read(*fork, [progress](const QString& name) {
        if (progress)
            progress->append(name);
    });
    return document;
}

} // namespace

void ClassicDocumentTest::fieldRules()
{
    using D = ClassicDocument;
    // Fields are separated by tabs and counted from 1. Two tabs in a row enclose an empty field,
    // so field 3 of this text is empty and "c" is field 4. A number past the last field gives an
    // empty string as well.
    QCOMPARE(D::field("a\tb\t\tc", 2), QString("b"));
    QCOMPARE(D::field("a\tb\t\tc", 3), QString());
    QCOMPARE(D::field("a\tb", 7), QString());
    QCOMPARE(D::numberField("1.5"), 1.5);
    // A number is read from the start of the text up to the first character that does not fit:
    // "-12px" gives -12, while "px12" has no leading number and gives 0.
    QCOMPARE(D::numberField("-12px"), -12.0);
    QCOMPARE(D::numberField("px12"), 0.0);
    QCOMPARE(D::numberField(""), 0.0);
    // The fraction is cut off, not rounded, and a number too large for an int stops at the maximum
    // instead of wrapping round.
    QCOMPARE(D::wholeField("7.9"), 7);
    QCOMPARE(D::wholeField("99999999999"), std::numeric_limits<int>::max());
    QVERIFY(D::flagField("T"));
    QVERIFY(D::flagField("t"));
    // Only the single letter counts as true, in either case; a whole word does not.
    QVERIFY(!D::flagField("True"));
    QVERIFY(!D::flagField(""));
    QCOMPARE(D::colorField("255,128,0"), QColor(255, 128, 0));
    QCOMPARE(D::colorField("10 20 30"), QColor(10, 20, 30));
    // Components are held to 0–255 and a missing one is 0, so "300, -4" becomes 255, 0, 0. Commas
    // and blanks both separate.
    QCOMPARE(D::colorField("300, -4"), QColor(255, 0, 0));
}

void ClassicDocumentTest::readsSectionsAndSettings()
{
    QStringList progress;
    // The byte \x8e is é in Mac Roman, the encoding of both names and texts here. A section's
    // text, caret and selection length come from three resources that share one name and id.
    // "Notes" has no CPOS or SLEN, and "Empty" has a text of no bytes.
    const ClassicDocument document = read(
        {{"TEXT", 128, "Caf\x8e", "First line\rsecond \x8e"},
         {"CPOS", 128, "Caf\x8e", "3"},
         {"SLEN", 128, "Caf\x8e", "4"},
         {"TEXT", 129, "Notes", "Windows\r\nand Unix\nends"},
         {"TEXT", 130, "Empty", ""},
         {"WPOS", 128, "Window Position", "40\t60\t700\t500\t180\t1"},
         {"BBAR", 128, "Buttonbar State", "off"},
         {"HEAD", 128, "Header Info", "T\t255,0,0\tF\tGeneva\t10\tT\tLeft\nMiddle\nRight\tT\t2"},
         {"RANG", 128, "Section Range Info", "Caf\x8e\nNotes"},
         {"PRIN", 128, "Document Printing Prefs", "72\t36\t54\t18\t-2\t1.5\tT\tF\tT"},
         {"HTML", 128, "HTML Export Prefs", "F\tT\tF\tT\tPlain"},
         {"PGPT", 128, "Page Setup Settings", QByteArray("\0\x01\x02", 3)},
         {"BgCl", 128, "Text Background Color", "250 240 230"},
         {"Dfst", 128, "Default style", "Body"}},
        &progress);

    QCOMPARE(document.sections.size(), 3);
    const ClassicDocument::Section& first = document.sections.at(0);
    QCOMPARE(first.name, QString("Café"));
    QCOMPARE(first.text, QString("First line\rsecond é"));
    QCOMPARE(first.selStart, 3);
    QCOMPARE(first.selLength, 4);
    // CR LF becomes a single CR and a lone LF becomes CR, so stored texts have one kind of line
    // end.
    QCOMPARE(document.sections.at(1).text, QString("Windows\rand Unix\rends"));
    QCOMPARE(document.sections.at(1).selStart, 0);
    QCOMPARE(document.sections.at(2).text, QString());
    // The callback gets the decoded name once per section, in order, and an empty section is
    // reported too.
    QCOMPARE(progress, QStringList({"Café", "Notes", "Empty"}));

    QVERIFY(document.windowPosition);
    QCOMPARE(document.windowPosition->left, 40);
    QCOMPARE(document.windowPosition->top, 60);
    QCOMPARE(document.windowPosition->width, 700);
    QCOMPARE(document.windowPosition->height, 500);
    QCOMPARE(document.windowPosition->column, 180);
    QCOMPARE(document.windowPosition->row, 1);
    QVERIFY(!document.toolbar);

    // The HEAD fields run in order: bold, colour, italic, font, size, underline, text, line, line
    // weight. Tabs already separate the fields, so the three parts of the text are stored with
    // line feeds between them and come back joined by tabs.
    QVERIFY(document.header);
    QVERIFY(document.header->fontBold[0]);
    QCOMPARE(document.header->fontColor[0], QColor(255, 0, 0));
    QVERIFY(!document.header->fontItalic[0]);
    QCOMPARE(document.header->fontName[0], QString("Geneva"));
    QCOMPARE(document.header->fontSize[0], 10);
    QVERIFY(document.header->fontUnderline[0]);
    QCOMPARE(document.header->s[0], QString("Left\tMiddle\tRight"));
    QVERIFY(document.header->line);
    QCOMPARE(document.header->lineWeight, 2);
    QVERIFY(!document.footer);

    QCOMPARE(document.sectionRange, QString("Café\tNotes"));
    QVERIFY(document.printing);
    // The four margins differ so that a swapped pair would show. In the flags at the end, the
    // footer comes before the header.
    QCOMPARE(document.printing->topMargin, 72);
    QCOMPARE(document.printing->bottomMargin, 36);
    QCOMPARE(document.printing->leftMargin, 54);
    QCOMPARE(document.printing->rightMargin, 18);
    QCOMPARE(document.printing->autoResize, -2);
    QCOMPARE(document.printing->lineSpacing, 1.5);
    QVERIFY(document.printing->sectionsNewPage);
    QVERIFY(!document.printing->useFooter);
    QVERIFY(document.printing->useHeader);

    // Each flag here is the opposite of its default, which missingSettingsTakeDefaults() checks,
    // so a field that was skipped could not pass unnoticed.
    QVERIFY(!document.htmlPrefs.oneFile);
    QVERIFY(document.htmlPrefs.generateTOC);
    QVERIFY(!document.htmlPrefs.lcase);
    QVERIFY(document.htmlPrefs.keepFonts);
    QCOMPARE(document.htmlPrefs.templateName, QString("Plain"));
    QCOMPARE(document.background, QColor(250, 240, 230));
    QCOMPARE(document.defaultStyle, QString("Body"));
}

void ClassicDocumentTest::missingSettingsTakeDefaults()
{
    // The fork has one resource, of a type that yields neither a section nor a setting, so what is
    // checked below are pure defaults.
    const ClassicDocument document = read({{"STLS", 128, "Styles", "ignored"}});
    QVERIFY(document.sections.isEmpty());
    QVERIFY(!document.windowPosition);
    QVERIFY(document.toolbar);
    QVERIFY(!document.header && !document.footer && !document.printing && !document.background);
    QVERIFY(document.sectionRange.isEmpty());
    QVERIFY(document.htmlPrefs.oneFile);
    QVERIFY(!document.htmlPrefs.generateTOC);
    QVERIFY(document.htmlPrefs.lcase);
    QVERIFY(!document.htmlPrefs.keepFonts);
    QVERIFY(document.htmlPrefs.templateName.isEmpty());
    QCOMPARE(document.defaultStyle, QString("Normal"));
}

void ClassicDocumentTest::clampsToTheDocument()
{
    ClassicDocument document =
        read({{"TEXT", 128, "One", "12345"},
              {"CPOS", 128, "One", "99"},
              {"SLEN", 128, "One", "7"},
              {"TEXT", 129, "Two", "abc"},
              {"CPOS", 129, "Two", "1"},
              {"SLEN", 129, "Two", "-5"},
              {"WPOS", 128, "Window Position", "-99999\t5\t-3\t90000\t5000\t9"}});
    // The caret is limited first: 99 in a text of five characters becomes 5. Nothing is left to
    // select after it, so the length 7 becomes 0.
    QCOMPARE(document.sections.at(0).selStart, 5);
    QCOMPARE(document.sections.at(0).selLength, 0);
    QCOMPARE(document.sections.at(1).selStart, 1);
    QCOMPARE(document.sections.at(1).selLength, 0);
    // Far-off positions and sizes are pulled into range: left -99999 to -32000, width -3 to 100,
    // height 90000 to 32000. The column 5000 ends at 100, the same as the corrected width, and row
    // 9 at 1, the last of two sections counted from 0.
    QCOMPARE(document.windowPosition->left, -32000);
    QCOMPARE(document.windowPosition->width, 100);
    QCOMPARE(document.windowPosition->height, 32000);
    QCOMPARE(document.windowPosition->column, 100);
    QCOMPARE(document.windowPosition->row, 1);

    // Four fields only: no column and the first row.
    document =
        read({{"TEXT", 128, "One", "x"}, {"WPOS", 128, "Window Position", "1\t2\t300\t400"}});
    QCOMPARE(document.windowPosition->column, 0);
    QCOMPARE(document.windowPosition->row, 0);
}

QTEST_MAIN(ClassicDocumentTest)
#include "ClassicDocumentTest.moc"
