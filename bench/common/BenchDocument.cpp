#include "BenchDocument.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "stats/StatsGathering.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"
#include "window/fileModuleWindows.h"

#include <QPointer>

#include <cstdio>

namespace BenchDocument {

namespace {

QString sectionText(const QStringList& paragraphs, qsizetype& next, int words)
{
    QString text;
    int counted = 0;
    while (counted < words && next < paragraphs.size()) {
        const QString& paragraph = paragraphs[next++];
        text += paragraph + QLatin1Char('\r');
        counted += int(paragraph.count(QLatin1Char(' ')) + 1);
    }
    return text;
}

} // namespace

bool write(const QString& path, const QStringList& paragraphs, int wordsPerSection, double caretAt)
{
    QPointer<docWindow> window = new docWindow();
    qsizetype next = 0;
    for (int n = 1; next < paragraphs.size(); ++n) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(n);
        section->text = sectionText(paragraphs, next, wordsPerSection);
        // The counts the program keeps with every section it saves.
        StatsGathering::loadInfo(*section);
        window->theText.append(section);
        window->topicsList->AddRow(section->name);
    }
    if (window->ubound() > 0) {
        TextClass& first = *window->theText[1];
        first.selStart = int(first.text.size() * caretAt);
    }
    // The window records its place and its selected row before it saves; a
    // window never shown has none, so the file gets the first row and the
    // program's own window size.
    QObject::connect(&window->doc(), &Document::aboutToSave, window, [window] {
        window->doc().windowInfo = Document::WindowInfo{60, 60, 0, 0, 0, 0};
    });
    const QString error = fileModule::saveTheDocumentXML(window, path, QStringLiteral("QLL1.0"));
    delete window;
    if (!error.isEmpty())
        std::fprintf(stderr, "%s: %s\n", qPrintable(path), qPrintable(error));
    return error.isEmpty();
}

} // namespace BenchDocument
