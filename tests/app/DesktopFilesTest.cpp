/*
 * Compares what the desktop is told about the program's files, a MIME package and a launcher
 * entry, with the file types the program registers for itself. The set-up registers the program's
 * types and copies the MIME package into the user's data folder, so that QMimeDatabase knows the
 * types when the tests ask. The tests then look types up by name, by extension and by content, and
 * check the launcher's keys against the results.
 */
#include "appvalues/FileTypes.h"
#include "framework/FileTypeRegistry.h"
#include "scripteditor/qscFileTypes.h"

#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString desktopData = QStringLiteral(QUILLET_DESKTOP_DATA);

// Drops the first two characters of each pattern, so "*.qll" gives "qll". It relies on every
// pattern having the plain "*.ext" form.
QStringList globsToExtensions(const QStringList& globs)
{
    QStringList extensions;
    for (const QString& glob : globs)
        extensions << glob.mid(2);
    return extensions;
}

// A key of the launcher's entry, as the desktop reads it.
QString launcherKey(const QString& key)
{
    QFile launcher(desktopData + "/quillet-light.desktop");
    if (!launcher.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Group headers are not looked at: the first line that has the key wins, whichever group it
    // stands in.
    while (!launcher.atEnd()) {
        const QString line = QString::fromUtf8(launcher.readLine()).trimmed();
        // The "=" belongs to the match, so a longer key that merely begins with the same letters
        // is passed over.
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

// Gives the path of the copy, or an empty string when copying fails, which the caller has to
// check.
QString copyWithoutExtension(const QString& source, const QString& folder)
{
    const QString target = folder + "/" + QFileInfo(source).baseName();
    // QFile::copy refuses to overwrite, so a copy left by an earlier row must go first.
    QFile::remove(target);
    return QFile::copy(source, target) ? target : QString();
}

} // namespace

// The desktop's view of the program's files agrees with the program's own.
class DesktopFilesTest : public QObject
{
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void initTestCase()
    {
        // Qt Test runs initTestCase before the _data functions, and those already ask for the
        // registered types.
        FileTypes::_Initialize();
        qscFileTypes::_Initialize();
        // The file types as installed, seen through the private data folder.
        const QString packages =
            QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
            "/mime/packages";
        QVERIFY(QDir().mkpath(packages));
        QVERIFY(QFile::copy(desktopData + "/quillet-light.xml", packages + "/quillet-light.xml"));
    }

    void typesHaveTheProgramsExtensions_data()
    {
        QTest::addColumn<QString>("mimeType");
        QTest::addColumn<QStringList>("extensions");
        QTest::newRow("document") << "application/x-quillet-light"
                                  << FileTypes::qll().extensionList();
        QTest::newRow("older document")
            << "application/x-quillet-xml"
            << FileTypeRegistry::find("Quillet 1.5 (XML)")->extensionList();
        QTest::newRow("script") << "text/x-quillet-script" << QStringList{"qsc", "qls"};
    }

    void typesHaveTheProgramsExtensions()
    {
        QFETCH(QString, mimeType);
        QFETCH(QStringList, extensions);
        const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
        QVERIFY2(type.isValid(), qPrintable(mimeType));
        // The lists are compared in order, so the package must name its patterns in the same order
        // as the program.
        QCOMPARE(globsToExtensions(type.globPatterns()), extensions);
        for (const QString& extension : extensions) {
            // MatchExtension looks at the name alone, so no such file has to exist.
            QCOMPARE(QMimeDatabase().mimeTypeForFile("story." + extension,
                                                     QMimeDatabase::MatchExtension),
                     type);
            QVERIFY(FileTypeRegistry::forPath("story." + extension) ||
                    qscFileTypes::Text.matches("story." + extension));
        }
    }

    // A document that lost its name's extension is still told by its content.
    // (Qt lets an XML declaration win over any rule, so older documents, which
    // carry one, are checked with the desktop's own tools by check-install.)
    void documentsAreKnownByTheirContent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("template") << ":/res/support/templates/Default Template.qll";
        QTest::newRow("sample")
            << ":/res/support/Extras/The Great American Novel (Sample Document).qll";
    }

    void documentsAreKnownByTheirContent()
    {
        QFETCH(QString, file);
        const QString bare = copyWithoutExtension(file, folder.path());
        QVERIFY(!bare.isEmpty());
        QCOMPARE(QMimeDatabase().mimeTypeForFile(bare, QMimeDatabase::MatchContent).name(),
                 QString("application/x-quillet-light"));
    }

    void theLauncherOpensEveryDocumentType()
    {
        QCOMPARE(launcherKey("Exec"), QString("quillet-light %F"));
        // A list that ends in a semicolon would otherwise yield an empty last name, which no type
        // answers to.
        const QStringList opened = launcherKey("MimeType").split(u';', Qt::SkipEmptyParts);
        for (const QString& name : opened)
            QVERIFY2(QMimeDatabase().mimeTypeForName(name).isValid(), qPrintable(name));
        const QMimeDatabase types;
        // The reverse check: each of these extensions must lead to a type the launcher lists.
        for (const char* document :
             {"a.qll", "a.qlx", "a.qsc", "a.qls", "a.txt", "a.rtf", "a.pdb", "a.prc"}) {
            const QString name =
                types.mimeTypeForFile(document, QMimeDatabase::MatchExtension).name();
            // The inner parentheses make a QString first, since two plain character pointers
            // cannot be added.
            QVERIFY2(opened.contains(name), qPrintable(document + (" is " + name)));
        }
    }
};

QTEST_GUILESS_MAIN(DesktopFilesTest)
#include "DesktopFilesTest.moc"
