// Build-time tool: turns a folder of HTML manual pages into one PDF.
// Usage: quillet-manualpdf <folder> <output.pdf> <title>
#include "ManualPdfWriter.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // Runs during the build, where there is no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: quillet-manualpdf <folder> <output.pdf> <title>\n");
        return 2;
    }
    ManualPdfWriter writer(args[1], args[3]);
    if (!writer.write(args[2])) {
        std::fprintf(stderr, "%s\n", qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
