// Documents named as the file system allows rather than as the toolkit
// expects: names of up to 255 bytes, and names whose bytes are not UTF-8.
// Each opens, saves in place, backs up, is handed over and is remembered.
#include "E2E.h"

#include "codeeditor/control/CodeEditField.h"
#include "framework/EditField.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/MenuItem.h"
#include "framework/Mnemonics.h"
#include "scripteditor/ScriptWindow.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/docWindow.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QUrl>

namespace {

QString homeFile(const QByteArray& name)
{
    return QDir::homePath() + u'/' + FileNames::decode(name);
}

// The name of the first start's document: Latin-1 bytes, as an old archive
// or a USB stick written elsewhere leaves them.
QString notesPath()
{
    return homeFile("Notes \xe9t\xe9 \xff\xfe.qll");
}

QByteArray bytesOf(const QString& path)
{
    QFile file;
    return FileSystem::open(file, path, QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A document of one section under the exact name.
QString writeNamed(const QString& path, const QString& text)
{
    const QString plain =
        E2E::writeDocument(QStringLiteral("plain.qll"), {{QStringLiteral("Draft"), text}});
    return FileSystem::rename(plain, path).isEmpty() ? path : QString();
}

QStringList homeEntries()
{
    QStringList names = FileSystem::entries(QDir::homePath());
    names.sort();
    return names;
}

docWindow* showing(const QString& path)
{
    docWindow* front = E2E::frontDocument();
    return front && front->document == path ? front : nullptr;
}

// A script of one line under the exact name.
QString writeScript(const QByteArray& name, const QByteArray& source)
{
    const QString path = homeFile(name);
    QFile file;
    if (!FileSystem::open(file, path, QIODevice::WriteOnly) || file.write(source) != source.size())
        return QString();
    return path;
}

// A later launch as the shell starts it, the file's name last with its bytes
// as they are: the toolkit would start it with the name as it reads it.
int launchNaming(const QStringList& options, const QString& path)
{
    QString escaped;
    for (const char byte : FileNames::encode(path))
        escaped += QStringLiteral("\\%1").arg(uint(uchar(byte)), 3, 8, QLatin1Char('0'));
    QProcess later;
    later.setProcessChannelMode(QProcess::ForwardedChannels);
    later.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral("-c"),
                            QStringLiteral("program=$1; name=$(printf \"$2\"); shift 2; "
                                           "exec \"$program\" \"$@\" \"$name\""),
                            QStringLiteral("sh"), QStringLiteral(QUILLET_BINARY), escaped} +
                    options);
    if (!later.waitForStarted())
        return -1;
    return E2E::exitCode(later);
}

// Saves the front document after typing, as the writer does.
void typeAndSave(const QString& text)
{
    E2E::click(E2E::frontDocument()->wpText->viewport());
    E2E::press(QKeySequence(QStringLiteral("Ctrl+End")));
    E2E::type(text);
    E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
}

} // namespace

class FileNamesJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        // The later start runs a script as it starts.
        if (E2E::isLaterStart())
            return {QStringLiteral("--do-script"),
                    writeScript("Start \xff\xfe.qsc", "Print \"Ran at the start.\"\n")};
        return {writeNamed(notesPath(), QStringLiteral("Summer notes."))};
    }

private slots:
    void init()
    {
        // What the later start's script said comes before its one journey.
        if (!E2E::isLaterStart())
            E2E::answers() = {};
    }

    // The first start's command line hands the name over byte for byte;
    // the title shows it readably, and the save lands on that very file.
    void aNameThatIsNotUtf8OpensFromTheCommandLineAndSavesInPlace()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QTRY_VERIFY(showing(notesPath()));
        QCOMPARE(E2E::title(E2E::frontDocument()),
                 QStringLiteral("Notes \uFFFDt\uFFFD \uFFFD\uFFFD.qll"));
        const QByteArray before = bytesOf(notesPath());
        typeAndSave(QStringLiteral(" More."));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(!E2E::showsModified(E2E::frontDocument()));
        QVERIFY(bytesOf(notesPath()).contains("<SectionData>"));
        QVERIFY(bytesOf(notesPath()) != before);
        QVERIFY(E2E::menuItem({"File", "Open Recent", "Notes \uFFFDt\uFFFD \uFFFD\uFFFD.qll"}));
        // Nothing was written under the name as the toolkit would spell it.
        QVERIFY(!QFile::exists(FileNames::shown(notesPath())));
    }

    // Backups of such a name keep its bytes.
    void aNameThatIsNotUtf8IsBackedUp()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QVERIFY(showing(notesPath()));
        GlobalsModule::gAutoBackupLocation.clear();
        GlobalsModule::gMaxAutoBackup = 1;
        docWindow* notes = E2E::frontDocument();
        E2E::answers().ticks = notes->typingTime + 1000;
        notes->AutoBackTimer_Action();
        QStringList backups = homeEntries().filter(QStringLiteral(" 001"));
        QCOMPARE(backups.size(), 1);
        QVERIFY(FileNames::encode(backups.first()).startsWith("Notes \xe9t\xe9 \xff\xfe.qll "));
        QCOMPARE(bytesOf(QDir::homePath() + u'/' + backups.first()), bytesOf(notesPath()));
        QVERIFY(E2E::answers().messages.isEmpty());
    }

    // What the file chooser hands back shows each such byte as U+FFFD: it
    // is taken back to the file the chooser showed, which a revert reads.
    void theChoosersNameLeadsBackToTheFile()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        const QString other = writeNamed(homeFile("Caf\xe9.qll"), QStringLiteral("Coffee."));
        E2E::answers().openFiles = {FileNames::shown(other)};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(showing(other));
        E2E::type(QStringLiteral("Tea. "));
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("OK"));
        QVERIFY(E2E::choose({"File", "Revert to Saved..."}));
        QTRY_VERIFY(showing(other) && !E2E::showsModified(E2E::frontDocument()));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // A later launch hands the name to the running program exactly: the
    // shell passes the bytes as they are.
    void aNameThatIsNotUtf8IsHandedOver()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        const QString handed = writeNamed(homeFile("Hand \xfe\xff.qll"), QStringLiteral("Given."));
        QCOMPARE(launchNaming({}, handed), 0);
        QTRY_VERIFY(showing(handed));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // A script named so runs when a later launch asks for it.
    void aScriptWhoseNameIsNotUtf8RunsWhenHandedOver()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QVERIFY(E2E::openWritten(QStringLiteral("Scratch.qll"),
                                 {{QStringLiteral("One"), QStringLiteral("x")}}));
        const QString script = writeScript("Run \xff\xfe.qsc", "Print \"Ran from the launch.\"\n");
        QCOMPARE(launchNaming({QStringLiteral("--do-script")}, script), 0);
        QTRY_COMPARE(E2E::answers().messages, QStringList{QStringLiteral("Ran from the launch.")});
        // A script run counts as a change of the document it ran on.
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // Handed over as a file, such a script opens in the script editor, which
    // saves it in place and saves it as another such name.
    void aScriptFileWhoseNameIsNotUtf8OpensAndSaves()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        const QString script = writeScript("Edit \xff.qsc", "Print \"One\"\n");
        QCOMPARE(launchNaming({}, script), 0);
        ScriptWindow* editor = nullptr;
        QTRY_VERIFY((editor = qobject_cast<ScriptWindow*>(E2E::frontWindow())));
        QCOMPARE(E2E::title(editor), QStringLiteral("Edit \uFFFD.qsc"));
        QCOMPARE(editor->TestField->Text(), QStringLiteral("Print \"One\"\n"));

        E2E::press(QKeySequence(Qt::Key_Down));
        E2E::type(QStringLiteral("Print \"Two\""));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(bytesOf(script), QByteArray("Print \"One\"\nPrint \"Two\""));
        QVERIFY(!E2E::showsModified(editor));

        const QString copy = homeFile("Copy \xfe.qsc");
        E2E::answers().saveFiles = {copy};
        QVERIFY(E2E::choose({"File", "Save As..."}));
        QCOMPARE(bytesOf(copy), bytesOf(script));
        QCOMPARE(E2E::title(editor), QStringLiteral("Copy \uFFFD.qsc"));
        E2E::type(QStringLiteral(" + \"!\""));
        E2E::press(QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(bytesOf(copy).endsWith("Print \"Two\" + \"!\""));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // Every name the file system takes saves in place and backs up: the
    // temporary and backup names fit in 255 bytes however long the name.
    void aLongNameSavesAndBacksUpInPlace_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("250 bytes") << 250;
        QTest::newRow("255 bytes") << 255;
    }
    void aLongNameSavesAndBacksUpInPlace()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QFETCH(int, length);
        const QString folder = QDir::homePath() + QStringLiteral("/Long %1").arg(length);
        QVERIFY(QDir().mkpath(folder));
        const QString path =
            folder + u'/' + QString(length - 4, QChar(u'a' + length % 26)) + QStringLiteral(".qll");
        QVERIFY(
            FileSystem::rename(E2E::writeDocument(QStringLiteral("long.qll"),
                                                  {{QStringLiteral("One"), QStringLiteral("x")}}),
                               path)
                .isEmpty());
        E2E::answers().openFiles = {path};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(showing(path));
        const QByteArray before = bytesOf(path);
        typeAndSave(QStringLiteral(" and more"));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(!E2E::showsModified(E2E::frontDocument()));
        QVERIFY(bytesOf(path) != before);
        QCOMPARE(FileSystem::entries(folder), QStringList{QFileInfo(path).fileName()});

        GlobalsModule::gAutoBackupLocation.clear();
        E2E::answers().ticks = E2E::frontDocument()->typingTime + 1000;
        E2E::frontDocument()->AutoBackTimer_Action();
        QStringList names = FileSystem::entries(folder);
        names.removeOne(QFileInfo(path).fileName());
        QCOMPARE(names.size(), 1);
        QVERIFY(names.first().endsWith(QStringLiteral(" 001")));
        QVERIFY(names.first().startsWith(QFileInfo(path).fileName().left(200)));
        QVERIFY(FileNames::encode(names.first()).size() <= 255);
        QCOMPARE(bytesOf(folder + u'/' + names.first()), bytesOf(path));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // A long name is cut in the middle in Open Recent and in the Window menu,
    // which then stay narrower than the name; each item's tip shows it whole,
    // and the recent item opens that very file.
    void aLongNameIsCutShortInTheMenus()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        const QString name =
            QStringLiteral("Beginning ") + QString(232, u'm') + QStringLiteral(" End.qll");
        const QString path = writeNamed(QDir::homePath() + u'/' + name, QStringLiteral("Long."));
        QVERIFY(!path.isEmpty());
        E2E::answers().openFiles = {path};
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_VERIFY(showing(path));

        const auto itemShowing = [](const QStringList& menu, const QString& tip) -> QAction* {
            QAction* opener = E2E::menuItem(menu);
            if (!opener || !opener->menu())
                return nullptr;
            for (QAction* item : opener->menu()->actions())
                if (item->toolTip() == tip)
                    return item;
            return nullptr;
        };
        const auto verifyCut = [&name](QAction* item) {
            QVERIFY(item);
            const QString caption = Mnemonics::plain(item->text());
            QVERIFY2(caption.startsWith(QStringLiteral("Beginning")) &&
                         caption.endsWith(QStringLiteral(" End.qll")) &&
                         caption.contains(QChar(0x2026)),
                     qPrintable(caption));
            const QMenu* menu = qobject_cast<QMenu*>(item->associatedObjects().value(0));
            QVERIFY(menu);
            const QFontMetrics metrics(menu->font());
            QVERIFY(metrics.horizontalAdvance(caption) <=
                    metrics.averageCharWidth() * MenuItem::widestCaption);
            QVERIFY(menu->sizeHint().width() < metrics.horizontalAdvance(name));
            QVERIFY(menu->toolTipsVisible());
        };
        QAction* recent = itemShowing({"File", "Open Recent"}, path);
        verifyCut(recent);
        QCOMPARE(recent->statusTip(), path);
        QAction* window = itemShowing({"Window"}, name);
        verifyCut(window);

        const QString caption = Mnemonics::plain(recent->text());
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_VERIFY(!showing(path));
        QVERIFY(E2E::choose({QStringLiteral("File"), QStringLiteral("Open Recent"), caption}));
        QTRY_VERIFY(showing(path));
        QVERIFY(E2E::answers().messages.isEmpty());
        QVERIFY(E2E::choose({"File", "Close"}));
    }

    // The recent list keeps the name through the preferences file.
    void theRecentListKeepsTheNameAfterARestart()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        QVERIFY(E2E::prefsText().contains(
            QStringLiteral("#recentdoc file://%1/Notes%20%E9t%E9%20%FF%FE.qll")
                .arg(QString::fromLatin1(QUrl::toPercentEncoding(QDir::homePath(), "/")))));
        QCOMPARE(E2E::startAgain(QStringLiteral("laterStartRunsItsScriptAndOpensTheRecentName")),
                 0);
    }

    void laterStartRunsItsScriptAndOpensTheRecentName()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the later start");
        QTRY_VERIFY(E2E::frontWindow());
        QTRY_COMPARE(E2E::answers().messages, QStringList{QStringLiteral("Ran at the start.")});
        E2E::answers() = {};
        QVERIFY(E2E::choose({"File", "Open Recent", "Notes \uFFFDt\uFFFD \uFFFD\uFFFD.qll"}));
        QTRY_VERIFY(showing(notesPath()));
        QVERIFY(E2E::answers().messages.isEmpty());
    }
};

QUILLET_E2E_MAIN(FileNamesJourney)
#include "FileNamesJourney.moc"
