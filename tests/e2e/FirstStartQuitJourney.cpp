// A writer's first start with a long manuscript on the command line: they
// quit the moment the first window shows, while the manuscript is still being
// read. The program finishes reading it, then ends as Quit does.
#include "E2E.h"

#include "framework/WindowList.h"
#include "window/docWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTest>
#include <QTimer>

namespace {

QString manuscriptPath()
{
    return QDir::homePath() + QStringLiteral("/Manuscript.qll");
}

// Large enough to be read under the progress window.
void writeManuscript()
{
    QFile file(manuscriptPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write("<root>\n<Version platform=\"Mac\" version=\"1.0\" product=\"Quillet Light\"/>\n"
               "<SectionData>\n");
    const QByteArray paragraph =
        QByteArray("The rain kept falling on Maple Street. ").repeated(250);
    for (int n = 1; n <= 40; ++n)
        file.write("<Section b64=\"T\" name=\"" + ("Chapter " + QByteArray::number(n)).toBase64() +
                   "\" cursorStart=\"0\" cursorEnd=\"0\" cursorScroll=\"0\" contentType=\"text\">" +
                   paragraph.toBase64() + "\n</Section>\n");
    file.write("</SectionData>\n</root>\n");
}

bool manuscriptIsOpen()
{
    for (QWidget* window : WindowList::instance().windows())
        if (auto* document = qobject_cast<docWindow*>(window);
            document && document->document == manuscriptPath())
            return true;
    return false;
}

// What the quit met when it was asked for.
struct QuitAsked
{
    bool asked = false;
    bool beforeTheManuscript = false; // the start-up had yet to open it
};

QuitAsked& quitAsked()
{
    static QuitAsked state;
    return state;
}

// Asks the program to quit on the first turn after the first document window
// shows, as a window system or a quick hand would.
class QuitAtFirstWindow : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<docWindow*>(watched) &&
            !quitAsked().asked) {
            quitAsked().asked = true;
            QTimer::singleShot(0, qApp, [] {
                quitAsked().beforeTheManuscript = !manuscriptIsOpen();
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

void watchForTheFirstWindow()
{
    qApp->installEventFilter(new QuitAtFirstWindow(qApp));
}

QList<docWindow*> documentWindows()
{
    QList<docWindow*> documents;
    for (QWidget* window : WindowList::instance().windows())
        if (auto* document = qobject_cast<docWindow*>(window))
            documents << document;
    return documents;
}

} // namespace

class FirstStartQuitJourney : public QObject
{
    Q_OBJECT

public:
    FirstStartQuitJourney() { qAddPreRoutine(watchForTheFirstWindow); }

    static QStringList commandLine()
    {
        writeManuscript();
        return {manuscriptPath()};
    }

private slots:
    void quitWhileTheManuscriptIsReadEndsOnceItIsOpen()
    {
        QVERIFY(quitAsked().asked);
        QVERIFY(quitAsked().beforeTheManuscript);
        // The quit that waited for the start-up ends the program by itself.
        QVERIFY(E2E::endsProgram(
            [] { QVERIFY(QTest::qWaitFor([] { return documentWindows().isEmpty(); })); }));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        // Both documents were open when it ran.
        QVERIFY(E2E::prefsText().contains(manuscriptPath()));
        QVERIFY(E2E::prefsText().contains(QStringLiteral("(Sample Document).qll")));
    }
};

QUILLET_E2E_MAIN(FirstStartQuitJourney)
#include "FirstStartQuitJourney.moc"
