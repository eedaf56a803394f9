#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "document/docWindow.h"
#include "lifecycle/fileModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdio>

namespace {

constexpr int sectionCount = 1000;
constexpr int wordsPerSection = 1000;

QString sectionText(int n)
{
    static const QStringList words{"the", "quick", "brown", "fox",  "jumps",  "over",   "lazy",
                                   "dog", "Grüße", "naïve", "rain", "letter", "kitchen"};
    QString text;
    text.reserve(wordsPerSection * 7);
    for (int w = 0; w < wordsPerSection; ++w) {
        text += words[(n * 7 + w) % words.size()];
        text += (w % 12 == 11) ? QLatin1Char('\r') : QLatin1Char(' ');
    }
    return text;
}

bool writeDocument(const QString& file)
{
    QPointer<docWindow> window = new docWindow();
    for (int n = 1; n <= sectionCount; ++n) {
        auto section = std::make_shared<TextClass>();
        section->name = QStringLiteral("Chapter %1").arg(n);
        section->text = sectionText(n);
        window->theText.append(section);
        window->topicsList->AddRow(section->name);
    }
    const QString error = fileModule::saveTheDocumentXML(window, file, QStringLiteral("QLL1.0"));
    delete window;
    if (!error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return error.isEmpty();
}

bool openDocument(const QString& file)
{
    QPointer<docWindow> window = new docWindow();
    const QString error = fileModule::loadTheDocumentXML(window, file, false);
    const bool ok = error.isEmpty() && window && window->ubound() == sectionCount;
    delete window;
    if (!ok)
        std::fprintf(stderr, "open failed: %s\n", qPrintable(error));
    return ok;
}

bool bareParse(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(in.readAll());
    qint64 characters = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            characters += reader.text().size();
    }
    return !reader.hasError() && characters > 0;
}

template <typename Step> qint64 timed(const char* label, Step step)
{
    QElapsedTimer clock;
    clock.start();
    const bool ok = step();
    const qint64 ms = clock.elapsed();
    std::printf("%-28s %6lld ms%s\n", label, static_cast<long long>(ms), ok ? "" : "  FAILED");
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3) {
        const QString& mode = args[1];
        const QString& file = args[2];
        bool ok = false;
        if (mode == QLatin1String("write"))
            ok = writeDocument(file);
        else if (mode == QLatin1String("open"))
            ok = openDocument(file);
        else if (mode == QLatin1String("parse"))
            ok = bareParse(file);
        return ok ? 0 : 1;
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Bench.qll"));
    const qint64 save = timed("save 1,000 sections", [&] { return writeDocument(file); });
    const qint64 open = timed("open", [&] { return openDocument(file); });
    const qint64 parse = timed("bare XML parse", [&] { return bareParse(file); });
    std::printf("file size: %lld bytes; open / parse: %.2f\n",
                static_cast<long long>(QFileInfo(file).size()),
                parse > 0 ? double(open) / double(parse) : 0.0);
    return save < 0 || open < 0 || parse < 0 ? 1 : 0;
}
