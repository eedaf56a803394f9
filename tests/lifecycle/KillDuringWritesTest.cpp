// The program killed (kill -9) at a random moment while it writes: a save,
// an automatic save, a backup, an HTML export page, the pages of an export to
// separate files (which reach the disk together), a Save As. Every file it
// was writing is afterwards the old version or the new one, whole; what the
// write left beside it is the program's own, and goes at the next look.
//
// The writes run in a child process (this executable, started again with
// --writer), which writes one version after another until it is killed.
// QUILLET_KILL_RUNS sets how many kills each kind of write gets.
#include "document/Document.h"
#include "document/NamedSection.h"
#include "document/TextClass.h"
#include "export/HTMLPageWriter.h"
#include "export/PlatformTextFile.h"
#include "export/exportModule.h"
#include "formats/FileSettings.h"
#include "framework/FileSystem.h"
#include "framework/ReplacingFile.h"
#include "lifecycle/GlobalsModuleBackups.h"
#include "lifecycle/fileModule.h"
#include "settings/GlobalsModuleSettings.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>

namespace {

// A version's text: long enough that writing it takes a while, and telling
// its own number and length, so a torn copy cannot pass for a version.
QString versionText(int version)
{
    const QString head = QStringLiteral("Version %1.").arg(version);
    return head + QString(200000 + version % 7 * 5000, QChar(u'a' + version % 26)) + head;
}

QString page(int version)
{
    return QStringLiteral("<html><body><p>") + versionText(version) +
           QStringLiteral("</p></body></html>");
}

// The version a document file holds whole; -1 when it holds none.
int documentVersion(const QString& path)
{
    Document document;
    FileSettings settings;
    if (!fileModule::loadTheDocumentXML(document, path, false, settings).isEmpty() ||
        document.ubound() != 1)
        return -1;
    const QString text = document.theText[1]->text;
    const int version = text.section(u' ', 1, 1).section(u'.', 0, 0).toInt();
    // The reader keeps the line break written before the section's end.
    return text.trimmed() == versionText(version) ? version : -1;
}

int pageVersion(const QString& path)
{
    QFile file;
    if (!FileSystem::open(file, path, QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromUtf8(file.readAll());
    const int at = int(text.indexOf(QStringLiteral("Version ")));
    const int version = at < 0 ? -1 : text.mid(at + 8).section(u'.', 0, 0).toInt();
    return exportModule::HTMLDeclareUTF8(page(version)).replace(u'\r', u'\n') == text ? version
                                                                                      : -1;
}

Document& documentOf(int version)
{
    static Document document;
    if (document.ubound() < 1)
        document.theText.append(section(QStringLiteral("Draft"), QString()));
    document.theText[1]->text = versionText(version);
    document.setModified(true);
    return document;
}

void say(const char* word)
{
    std::fputs(word, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: writes versions of its kind into the folder until killed.
int runWriter(const QString& kind, const QString& folder)
{
    const QString document = folder + QStringLiteral("/Draft.qll");
    FileSettings settings;
    settings.saveCopyFirst = true;
    settings.autoSave = kind == QLatin1String("autosave");
    GlobalsModule::gMaxAutoBackup = 3;
    say("writing");
    for (int version = 1;; ++version) {
        QString error;
        if (kind == QLatin1String("save") || kind == QLatin1String("autosave")) {
            error = fileModule::saveTheDocumentXML(documentOf(version), document,
                                                   QStringLiteral("QLL1.0"), settings);
        } else if (kind == QLatin1String("saveas")) {
            error = fileModule::saveTheDocumentXML(
                documentOf(version), folder + QStringLiteral("/Draft %1.qll").arg(version),
                QStringLiteral("QLL1.0"), settings);
        } else if (kind == QLatin1String("pages")) {
            HTMLPageWriter pages;
            for (int n = 1; n <= 12; ++n)
                pages.write(folder + QStringLiteral("/page-%1.html").arg(n), page(version + n));
            QString failed;
            pages.finish(failed, error);
        } else if (kind == QLatin1String("backup")) {
            error =
                fileModule::copyFile(document, GlobalsModule::returnBackupFile(folder, document));
        } else if (version % 2 == 0) {
            exportModule::writePage(folder + QStringLiteral("/page.html"),
                                    exportModule::HTMLDeclareUTF8(page(version)), error);
        } else {
            PlatformTextFile file(folder + QStringLiteral("/page.html"));
            file.append(exportModule::HTMLDeclareUTF8(page(version)));
            file.commit(error);
        }
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
    }
}

} // namespace

class KillDuringWritesTest : public QObject
{
    Q_OBJECT

    int m_runs = 0;
    int m_kills = 0;
    int m_cutShort = 0; // kills that came while a write was under way

    // Starts the writer and kills it a random moment after it began.
    static void killWriterAfterAWhile(const QString& kind, const QString& folder)
    {
        QProcess writer;
        writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        writer.start(QCoreApplication::applicationFilePath(),
                     {QStringLiteral("--writer"), kind, folder});
        QVERIFY(writer.waitForStarted());
        QVERIFY(writer.waitForReadyRead(20000));
        QTest::qSleep(int(QRandomGenerator::global()->bounded(400)));
        ::kill(pid_t(writer.processId()), SIGKILL);
        QVERIFY(writer.waitForFinished(20000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
    }

    // What lies beside the files after the kill: only what the program
    // recognises as its own, and once it has looked, nothing of it.
    void onlyLeftoversOfTheProgram(const QString& folder, const QStringList& kept)
    {
        const QString document = folder + QStringLiteral("/Draft.qll");
        bool cutShort = false;
        for (const QString& name : FileSystem::entries(folder)) {
            if (kept.contains(name))
                continue;
            QVERIFY2(ReplacingFile::isTemporaryName(name) ||
                         fileModule::isSafetyCopyOf(folder + u'/' + name, document),
                     qPrintable(name));
            cutShort = true;
        }
        m_cutShort += cutShort;
        fileModule::removeLeftovers(document);
        QStringList left = FileSystem::entries(folder);
        left.sort();
        QStringList wanted = kept;
        wanted.sort();
        QCOMPARE(left, wanted);
    }

private slots:
    void initTestCase()
    {
        m_runs = qMax(1, qEnvironmentVariableIntValue("QUILLET_KILL_RUNS"));
        if (!qEnvironmentVariableIsSet("QUILLET_KILL_RUNS"))
            m_runs = 6;
    }

    void cleanupTestCase()
    {
        qInfo("%d kills, %d of them during a write; none left a torn file", m_kills, m_cutShort);
    }

    void aKilledWriteLeavesTheOldFileOrTheNewOne_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"save", "autosave", "backup", "export", "pages", "saveas"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void aKilledWriteLeavesTheOldFileOrTheNewOne()
    {
        QFETCH(QString, kind);
        for (int run = 0; run < m_runs; ++run) {
            const QTemporaryDir folder;
            const QString document = folder.filePath(QStringLiteral("Draft.qll"));
            FileSettings settings;
            QCOMPARE(fileModule::saveTheDocumentXML(documentOf(0), document,
                                                    QStringLiteral("QLL1.0"), settings),
                     QString());
            killWriterAfterAWhile(kind, folder.path());
            ++m_kills;

            QStringList kept{QStringLiteral("Draft.qll")};
            QVERIFY(documentVersion(document) >= 0);
            for (const QString& name : FileSystem::entries(folder.path())) {
                const QString path = folder.filePath(name);
                if (name.startsWith(QStringLiteral("Draft ")) && name.endsWith(u'l')) {
                    QVERIFY2(documentVersion(path) > 0, qPrintable(name));
                    kept << name;
                } else if (name.contains(QStringLiteral(".qll "))) {
                    if (kind == QLatin1String("backup")) {
                        QCOMPARE(bytesOf(path), bytesOf(document));
                        kept << name;
                    }
                } else if (name == QLatin1String("page.html") ||
                           (name.startsWith(QStringLiteral("page-")) && name.endsWith(u'l'))) {
                    QVERIFY2(pageVersion(path) > 0, qPrintable(name));
                    kept << name;
                }
            }
            onlyLeftoversOfTheProgram(folder.path(), kept);
        }
    }

private:
    static QByteArray bytesOf(const QString& path)
    {
        QFile file;
        return FileSystem::open(file, path, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() == 4 && arguments[1] == QLatin1String("--writer"))
        return runWriter(arguments[2], arguments[3]);
    KillDuringWritesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "KillDuringWritesTest.moc"
