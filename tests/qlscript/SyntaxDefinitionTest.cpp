/*
 * Checks the editor's XML syntax definition against the language it describes. The definition is
 * parsed once into m_document, which the tests then read through text() and keywordsOf() or by tag
 * name. The word lists are compared with the tables in qls, so a keyword or built-in added to the
 * language but not to the XML fails here. The patterns are first compiled, then tried on sample
 * lines.
 */
#include "qlscript/Builtins.h"
#include "qlscript/Token.h"

#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// Text resource 1004, the script editor's syntax definition of the language.
class SyntaxDefinitionTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void isAWellFormedDefinition();
    void listsEveryKeywordAndBuiltin();
    void patternsCompile();
    void blockMarkersAndSymbols_data();
    void blockMarkersAndSymbols();

private:
    QString text(const char* element) const;
    QStringList keywordsOf(const QString& context) const;
    QDomDocument m_document;
};

// Qt Test calls this before the other slots and runs none of them if it fails, so they can rely on
// a parsed document.
void SyntaxDefinitionTest::initTestCase()
{
    QFile file(":/res/TEXT/1004.xml");
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The type is left to auto because Qt versions return either a bool or a result object here,
    // and QVERIFY can test both.
    const auto parsed = m_document.setContent(file.readAll());
    QVERIFY(parsed);
}

QString SyntaxDefinitionTest::text(const char* element) const
{
    // Looks at direct children of the root only. An absent element gives an empty string, and an
    // empty pattern would match every line, so the marker rows that expect false would then fail.
    return m_document.documentElement().firstChildElement(element).text();
}

// Joins the words of every context with this name; an unknown name gives an empty list, so a
// lookup in it fails.
QStringList SyntaxDefinitionTest::keywordsOf(const QString& context) const
{
    QStringList words;
    const QDomNodeList contexts = m_document.elementsByTagName("highlightContext");
    for (int k = 0; k < contexts.size(); ++k) {
        const QDomElement element = contexts.at(k).toElement();
        if (element.attribute("name") != context)
            continue;
        const QDomNodeList strings = element.firstChildElement("keywords").childNodes();
        for (int s = 0; s < strings.size(); ++s)
            words.append(strings.at(s).toElement().text());
    }
    return words;
}

// The reader needs the root as the first node (no declaration before it), a
// version up to 1.2, and text in every element whose text it reads.
void SyntaxDefinitionTest::isAWellFormedDefinition()
{
    const QDomNode first = m_document.firstChild();
    QCOMPARE(first.nodeName(), QString("highlightDefinition"));
    QVERIFY(first.toElement().attribute("version").toDouble() <= 1.2);
    QCOMPARE(text("name"), QString("QLScript"));
    for (const char* name :
         {"name", "blockStartMarker", "blockEndMarker", "entryRegEx", "string"}) {
        // Searches the whole tree, so elements nested in contexts and symbols are checked too, not
        // just the children of the root that text() reaches.
        const QDomNodeList nodes = m_document.elementsByTagName(name);
        for (int k = 0; k < nodes.size(); ++k)
            QVERIFY2(nodes.at(k).hasChildNodes(), name);
    }
    QCOMPARE(m_document.elementsByTagName("contexts").size(), 1);
}

void SyntaxDefinitionTest::listsEveryKeywordAndBuiltin()
{
    const QStringList keywords = keywordsOf("Keyword");
    // Starts at 1, so entry 0 of the table is not looked up. The check goes one way: words found
    // only in the XML do not fail it.
    for (size_t k = 1; k < qls::keywordNames().size(); ++k)
        QVERIFY2(keywords.contains(qls::keywordNames()[k], Qt::CaseInsensitive),
                 qPrintable(qls::keywordNames()[k]));
    const QStringList builtins = keywordsOf("Built-in function");
    for (const QString& name : qls::Builtins::names())
        QVERIFY2(builtins.contains(name, Qt::CaseInsensitive), qPrintable(name));
    // Unlike the checks above, this one is case-sensitive, so the exact spelling has to be in the
    // list.
    QVERIFY(keywordsOf("Command").contains("getSectionName"));
}

void SyntaxDefinitionTest::patternsCompile()
{
    for (const char* name : {"blockStartMarker", "blockEndMarker", "entryRegEx", "string"}) {
        const QDomNodeList nodes = m_document.elementsByTagName(name);
        for (int k = 0; k < nodes.size(); ++k) {
            const QRegularExpression pattern(nodes.at(k).toElement().text());
            // On failure the message shows the pattern and the reason it was refused, as the
            // element name alone would not tell which one it was.
            QVERIFY2(pattern.isValid(),
                     qPrintable(pattern.pattern() + ": " + pattern.errorString()));
        }
    }
}

// Each row is one script line with the answers of both block markers and the symbol name expected
// from it. Else and Case are true twice, because they close the branch before them and open the
// next. An If opens a block only when nothing but a comment follows Then, so "If a Then b = 1" is
// false twice. An empty symbol means that no symbol pattern may match.
void SyntaxDefinitionTest::blockMarkersAndSymbols_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("starts");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("symbol");
    QTest::newRow("block if") << "  If a > 1 Then ' check" << true << false << "";
    QTest::newRow("one-line if") << "If a Then b = 1" << false << false << "";
    QTest::newRow("else") << "Else" << true << true << "";
    QTest::newRow("for") << "for i = 1 To 3" << true << false << "";
    QTest::newRow("next") << "  Next i" << false << true << "";
    QTest::newRow("do") << "Do Until x" << true << false << "";
    QTest::newRow("loop") << "Loop While x" << false << true << "";
    QTest::newRow("double is no do") << "Dim d As Double" << false << false << "";
    QTest::newRow("select") << "Select Case x" << true << false << "";
    QTest::newRow("case") << "Case 1, 2" << true << true << "";
    QTest::newRow("end select") << "End Select" << false << true << "";
    QTest::newRow("sub") << "Sub Greet(name As String)" << true << false << "Greet";
    QTest::newRow("function") << "Function Twice(n As Integer) As Integer" << true << false
                              << "Twice";
    QTest::newRow("end function") << "End Function" << false << true << "";
    QTest::newRow("wend") << "Wend" << false << true << "";
}

void SyntaxDefinitionTest::blockMarkersAndSymbols()
{
    QFETCH(QString, line);
    QFETCH(bool, starts);
    QFETCH(bool, ends);
    QFETCH(QString, symbol);
    // The sample "for i = 1 To 3" is in lower case and still has to match.
    const auto options = QRegularExpression::CaseInsensitiveOption;
    QCOMPARE(QRegularExpression(text("blockStartMarker"), options).match(line).hasMatch(), starts);
    QCOMPARE(QRegularExpression(text("blockEndMarker"), options).match(line).hasMatch(), ends);
    QString found;
    const QDomNodeList symbols = m_document.elementsByTagName("symbol");
    // Tries every symbol pattern and keeps the last match, so found stays empty when none applies.
    for (int k = 0; k < symbols.size(); ++k) {
        const QString pattern = symbols.at(k).firstChildElement("entryRegEx").text();
        const QRegularExpressionMatch match = QRegularExpression(pattern, options).match(line);
        // Takes the whole match, not a group, so the pattern itself must cover just the name: "Sub
        // Greet(name As String)" has to give "Greet", give or take spaces around it.
        if (match.hasMatch())
            found = match.captured().trimmed();
    }
    QCOMPARE(found, symbol);
}

// No widgets are used, so an application object without a GUI is enough. The moc include is needed
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(SyntaxDefinitionTest)
#include "SyntaxDefinitionTest.moc"
