// Opening a document that is already open brings up nothing new; two files
// whose names differ only in letter case are two documents, and a link to an
// open document is that document.
#include "E2E.h"

#include "framework/EditField.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>

namespace {

QString chapters()
{
    return QDir::homePath() + QStringLiteral("/Chapters");
}

// The titles of the open windows of this journey's documents (the sample
// document of the first start stays open beside them).
QStringList openTitles()
{
    QStringList titles;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        const auto* window = qobject_cast<docWindow*>(widget);
        if (window && window->isVisible() &&
            (window->document.startsWith(chapters()) || window->document.endsWith("Linked.qll")))
            titles << E2E::title(widget);
    }
    titles.sort();
    return titles;
}

void open(const QString& path)
{
    E2E::answers().openFiles = {path};
    QVERIFY(E2E::choose({"File", "Open..."}));
}

} // namespace

class OpeningJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        QDir().mkpath(chapters());
        return {E2E::writeDocument(QStringLiteral("Chapters/Chapter.qll"),
                                   {{QStringLiteral("Upper"), QStringLiteral("The first.")}})};
    }

private slots:
    void initTestCase() { QTRY_VERIFY(E2E::frontDocument()); }
    void init() { E2E::answers() = {}; }

    void namesThatDifferInLetterCaseAreTwoDocuments()
    {
        const QString lower =
            E2E::writeDocument(QStringLiteral("Chapters/chapter.qll"),
                               {{QStringLiteral("Lower"), QStringLiteral("The second.")}});
        open(lower);
        QTRY_COMPARE(E2E::frontDocument()->document, lower);
        QCOMPARE(E2E::frontDocument()->wpText->Text(), QStringLiteral("The second."));
        open(lower);
        QCOMPARE(openTitles(),
                 QStringList({QStringLiteral("Chapter.qll"), QStringLiteral("chapter.qll")}));
        QVERIFY(E2E::choose({"File", "Close"}));
        QTRY_COMPARE(openTitles(), QStringList(QStringLiteral("Chapter.qll")));
    }

    void aLinkToAnOpenDocumentIsThatDocument()
    {
        const QString link = QDir::homePath() + QStringLiteral("/Linked.qll");
        QVERIFY(QFile::link(chapters() + QStringLiteral("/Chapter.qll"), link));
        open(link);
        QCOMPARE(openTitles(), QStringList(QStringLiteral("Chapter.qll")));
        QVERIFY(E2E::answers().messages.isEmpty());
    }
};

QUILLET_E2E_MAIN(OpeningJourney)
#include "OpeningJourney.moc"
