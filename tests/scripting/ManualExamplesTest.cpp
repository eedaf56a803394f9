// Every code example of the shipped manuals compiles and runs against a real
// document, as a reader would try it.
#include "ScriptingFixture.h"

#include "appvalues/FileTypes.h"
#include "appvalues/gorvLibrary.h"
#include "framework/WindowList.h"
#include "scripting/qlsClass.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTest>

namespace {

const QString kDocumentation = QStringLiteral(":/res/support/Documentation");

struct Example
{
    QString page;
    QString source;
};

// The ampersand is decoded last so that each entity is decoded once: "&amp;lt;" must become
// "&lt;", and decoding the ampersand first would turn it into "<".
QString unescaped(QString html)
{
    html.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    html.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    html.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    return html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

QList<Example> shippedExamples()
{
    // The lazy group stops at the nearest closing tag, which keeps two examples on one page apart,
    // and the dot option lets an example span several lines.
    static const QRegularExpression pre(QStringLiteral("<pre>(.*?)</pre>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    QList<Example> examples;
    QDirIterator pages(kDocumentation, {QStringLiteral("*.html")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        auto matches = pre.globalMatch(gorvLibrary::readText(page));
        while (matches.hasNext())
            examples.append(
                {page.mid(kDocumentation.size() + 1), unescaped(matches.next().captured(1))});
    }
    return examples;
}

// What the scripting context reports when a script fails to compile or stops.
bool isFailure(const QString& message)
{
    // Only the start is compared, because line numbers and details follow it.
    for (const char* start :
         {"Script error in line", "Script runtime error", "Unknown Runtime error",
          "NilObjectException", "OutOfBoundsException"})
        if (message.startsWith(QLatin1String(start)))
            return true;
    return false;
}

// The cast passes over windows that are not documents. The changed mark is cleared before each
// close.
void closeOtherDocuments(const docWindow* keep)
{
    for (QWidget* window : WindowList::instance().windows())
        if (auto* doc = qobject_cast<docWindow*>(window); doc && doc != keep) {
            doc->textHasChanged(false);
            doc->close();
        }
}

} // namespace

class ManualExamplesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GlobalsModule::gDefaultSectionName = QStringLiteral("Untitled");
        GlobalsModule::gAutoName = true;
    }

    void everyExampleRuns()
    {
        const QList<Example> examples = shippedExamples();
        // Without a minimum, a wrong resource path would give an empty list and the loop would
        // pass having run nothing.
        QVERIFY(examples.size() >= 40);
        for (const Example& example : examples) {
            // Hooks and document are new for each example, so one example's edits cannot affect
            // the next. The document is declared later and therefore destroyed first, while the
            // hooks still answer.
            ScriptingSeams seams;
            auto doc = makeDocument({{"One", "first words"}, {"Two", "second"}, {"Three", "3"}});
            App()->runScript(QStringLiteral("Example"), example.source);
            closeOtherDocuments(doc.get());
            // Ordinary Print output arrives here too and is let through; only the failure texts
            // count.
            for (const QString& message : seams.messages)
                QVERIFY2(!isFailure(message),
                         qPrintable(example.page + u'\n' + example.source + u'\n' + message));
        }
    }

    void everyCommandHasItsEntryAndAnExample()
    {
        // The three pages are searched as one text, so a command may have its entry on whichever
        // of them suits it.
        const QString pages =
            gorvLibrary::readText(kDocumentation + QStringLiteral("/qlscripting_html/04-commands/"
                                                                  "02-sections.html")) +
            gorvLibrary::readText(kDocumentation + QStringLiteral("/qlscripting_html/04-commands/"
                                                                  "03-text.html")) +
            gorvLibrary::readText(kDocumentation + QStringLiteral("/qlscripting_html/04-commands/"
                                                                  "04-utilities.html"));
        QString examples;
        for (const Example& example : shippedExamples())
            examples += example.source + u'\n';
        qlsClass context;
        for (const QString& name : context.scriptMethods().names()) {
            // The heading must match the command's spelling exactly, while an example may write it
            // in other capitals.
            QVERIFY2(pages.contains(QStringLiteral("<h2>%1</h2>").arg(name)), qPrintable(name));
            QVERIFY2(examples.contains(name, Qt::CaseInsensitive), qPrintable(name));
        }
    }
};

int main(int argc, char** argv)
{
    FileTypes::_Initialize();
    // The word "class" is needed because the function App() hides the class of the same name.
    class App app(argc, argv);
    ManualExamplesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ManualExamplesTest.moc"
