// Times Replace All over a long text in both case modes and the loading of
// the spell checker's word lists, which runs at every start.
#include "app/GlobalsModule.h"
#include "find/FindReplaceModule.h"
#include "spelling/spellingModule.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Builds one long text in memory, replaces a word throughout it with case ignored and then with
// case respected, and last loads the word lists from the program's built-in resources. Each step
// prints its count beside its time, so a run that found or loaded nothing shows.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int megabytes = argc > 1 ? std::max(1, atoi(argv[1])) : 4;
    QString text;
    const QString line = QStringLiteral("The quick brown fox jumps over the lazy dog.\r");
    // Size counts UTF-16 units, not bytes. Each line has 45 and holds "fox" once, so the default 4
    // gives 93,207 lines.
    while (text.size() < megabytes * 1024 * 1024)
        text += line;
    QTextStream out(stdout);
    for (bool exact : {false, true}) {
        GlobalsModule::gCaseSensitive = exact;
        // Each mode starts from a fresh copy, because the replacement changes the string it is
        // given.
        QString work = text;
        QElapsedTimer timer;
        timer.start();
        const int count =
            FindReplaceModule::fastFindReplace(QStringLiteral("fox"), QStringLiteral("cat"), work);
        out << (exact ? "exact" : "blind") << " replace: " << count << " in " << timer.elapsed()
            << " ms\n";
    }
    QElapsedTimer timer;
    timer.start();
    spellingModule::initSpellingSystem(QStringLiteral(":/res/support/Dictionaries/EnglishUS.txt"),
                                       QStringLiteral(":/res/support/Dictionaries/EnglishUSdx.txt"),
                                       QString());
    out << "word lists: " << (spellingModule::mainDict ? spellingModule::mainDict->Count() : 0)
        << " words in " << timer.elapsed() << " ms\n";
    return 0;
}
