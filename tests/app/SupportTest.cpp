/*
 * Checks where support files are looked up, when the support folder counts as missing, and what
 * the installer copies, keeps or replaces. init() deletes the support folder, so a test builds its
 * own starting state, runs the installer on a small package from makePackage() or on the shipped
 * one, and compares the files in place. Names in a package carry its rules: a leading "#" means
 * replace and is dropped on the way, and names that begin with a dot are left out.
 */
#include "TestFiles.h"
#include "app/GlobalsModule.h"
#include "app/installModule.h"
#include "appvalues/gorvLibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace GlobalsModule;

namespace {

QString support()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Quillet Light";
}

// The support folder counts as complete only with all six present.
const char* const essentialFolders[] = {"Documentation", "Dictionaries", "HTML Templates",
                                        "templates",     "Glossaries",   "Scripts"};

} // namespace

class SupportTest : public QObject
{
    Q_OBJECT

    QTemporaryDir packages;

    // A package of the installer's shape, in a folder of its own.
    QString makePackage(const QString& name)
    {
        // The packages share one temporary folder, so the name keeps the full and the partial one
        // apart.
        const QString root = packages.filePath(name);
        writeBytes(root + "/Glossaries/Sample.txt", "#glossaryitem a\tb\n");
        writeBytes(root + "/templates/Default Template.qll", "new template");
        writeBytes(root + "/templates/#Replaced.txt", "new replaced");
        // One "#" is taken off and the rest stays: this file arrives as "#Hash.txt".
        writeBytes(root + "/templates/##Hash.txt", "hash");
        writeBytes(root + "/templates/.hidden", "hidden");
        writeBytes(root + "/#Scripts/library.qsc", "new library");
        writeBytes(root + "/.secret/x.txt", "x");
        return root;
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName("Quillet Light"); }
    void init() { gorvLibrary::deleteFolder(support()); }

    void locationsWithoutASupportFolder()
    {
        // Without a support folder a lookup still gives that folder's path, whatever the name, so
        // a caller cannot take the result as proof that something exists.
        QCOMPARE(returnSupportFileLocation(""), support());
        QCOMPARE(returnSupportFileLocation("Scripts"), support());
        QVERIFY(isMissingSupport());
    }

    void nestedNamesFollowTheirParents()
    {
        QDir().mkpath(support() + "/Scripts");
        QCOMPARE(returnSupportFileLocation("Scripts"), support() + "/Scripts");
        // Just the parent is looked for: "Unused Scripts" does not exist here, yet its full path
        // is given.
        QCOMPARE(returnSupportFileLocation("Unused Scripts"),
                 support() + "/Scripts/Unused Scripts");
        // Without "Dictionaries" the nested names give the missing parent.
        QCOMPARE(returnSupportFileLocation("EnglishUS"), support() + "/Dictionaries");
        QDir().mkpath(support() + "/Dictionaries");
        QCOMPARE(returnSupportFileLocation("EnglishUS"), support() + "/Dictionaries/EnglishUS.txt");
        QCOMPARE(returnSupportFileLocation("EnglishUSdx"),
                 support() + "/Dictionaries/EnglishUSdx.txt");
        // With its ending the name is no longer one of the known nested ones, so it lands directly
        // in the support folder.
        QCOMPARE(returnSupportFileLocation("EnglishUS.txt"), support() + "/EnglishUS.txt");
        // The "templates" folder was not made in this test, so the lookup stops at the missing
        // parent, as it did for "EnglishUS" above.
        QCOMPARE(returnSupportFileLocation("Default Template"), support() + "/templates");
    }

    void missingSupportLooksAtTheSixFolders()
    {
        for (const char* folder : essentialFolders)
            QDir().mkpath(support() + "/" + folder);
        QVERIFY(!isMissingSupport());
        QDir(support() + "/Glossaries").removeRecursively();
        QVERIFY(isMissingSupport());
    }

    void fullInstallFillsReplacesAndKeeps()
    {
        const QString package = makePackage("full");
        // Three user files for three rules: a plain name in the package keeps the user's file, a
        // "#" file replaces it, and a "#" folder takes away even files the package does not have.
        writeBytes(support() + "/templates/Default Template.qll", "user's template");
        writeBytes(support() + "/templates/Replaced.txt", "old replaced");
        writeBytes(support() + "/Scripts/mine.qsc", "user's script");
        installModule::runInstaller(package, "Quillet Light", true);
        QCOMPARE(readBytes(support() + "/templates/Default Template.qll"),
                 QByteArray("user's template"));
        QCOMPARE(readBytes(support() + "/templates/Replaced.txt"), QByteArray("new replaced"));
        QCOMPARE(readBytes(support() + "/templates/#Hash.txt"), QByteArray("hash"));
        QCOMPARE(readBytes(support() + "/Glossaries/Sample.txt"),
                 QByteArray("#glossaryitem a\tb\n"));
        // A replacing folder goes whole.
        QVERIFY(!QFileInfo::exists(support() + "/Scripts/mine.qsc"));
        QCOMPARE(readBytes(support() + "/Scripts/library.qsc"), QByteArray("new library"));
        // Dot names are passed over at both levels, a file within a folder and a whole folder at
        // the top.
        QVERIFY(!QFileInfo::exists(support() + "/templates/.hidden"));
        QVERIFY(!QFileInfo::exists(support() + "/.secret"));
        // Installed files belong to the user.
        QVERIFY(QFileInfo(support() + "/Glossaries/Sample.txt").isWritable());
    }

    void partialInstallOnlyFillsWhatIsMissing()
    {
        const QString package = makePackage("partial");
        // Writing this file also brings the "templates" folder into being, which is what the
        // partial install goes by.
        writeBytes(support() + "/templates/Replaced.txt", "old replaced");
        installModule::runInstaller(package, "Quillet Light", false);
        QVERIFY(QFileInfo::exists(support() + "/Glossaries/Sample.txt"));
        QCOMPARE(readBytes(support() + "/templates/Replaced.txt"), QByteArray("old replaced"));
        // The folder exists, so the partial install skips it whole and does not add this missing
        // file. "Glossaries" and "Scripts" were absent and are filled.
        QVERIFY(!QFileInfo::exists(support() + "/templates/Default Template.qll"));
        QVERIFY(QFileInfo::exists(support() + "/Scripts/library.qsc"));
    }

    // Whatever the shipped package holds, a full install puts all of it in place.
    void theShippedPackageInstallsCompletely()
    {
        // An empty package name stands for the shipped package, the one walked below.
        installModule::runInstaller(QString(), QString(), true);
        QVERIFY(!isMissingSupport());
        int files = 0;
        QDirIterator it(installModule::defaultPackage, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString source = it.next();
            // The rest of the path starts with a slash, so "/." finds a dot name at any depth and
            // "/#" a marked one: "/#Scripts/library.qsc" becomes "/Scripts/library.qsc".
            QString relative = source.mid(installModule::defaultPackage.size());
            if (relative.contains("/."))
                continue;
            relative.replace("/#", "/");
            QVERIFY2(QFileInfo::exists(support() + relative), qPrintable(relative));
            ++files;
        }
        // An empty or absent package would skip the loop and pass without having compared
        // anything.
        QVERIFY(files > 0);
        QVERIFY(QFileInfo::exists(support() + "/HTML Templates/default-doc.html"));
        // The walk lists files and would not notice a folder without any, so these two are checked
        // by name.
        QVERIFY(QFileInfo(support() + "/Scripts/Unused Scripts").isDir());
        QVERIFY(QFileInfo(support() + "/Extras").isDir());
    }
};

QTEST_GUILESS_MAIN(SupportTest)
#include "SupportTest.moc"
