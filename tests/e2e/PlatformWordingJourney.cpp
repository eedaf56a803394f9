// What the program tells a user names the keys and places of this desktop:
// the hot help of the document window and its dialogs, the windows it shows
// and both manuals. The manual's word on where the section buttons are holds
// in the window.
#include "E2E.h"

#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "dialogs/MoveSectionsDialog.h"
#include "framework/CanvasControl.h"
#include "help/helpWindowWeb.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"
#include "window/SectionSplitBar.h"
#include "window/docWindow.h"
#include "window/sectionCanvasClass.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTest>
#include <QTextBrowser>
#include <QWindow>

#include <utility>

namespace {

// Names of the keys and places of another desktop.
const QRegularExpression otherPlatform(
    QStringLiteral(
        "\\b(Option|Command|Cmd)-|\\b(Option|Command) key\\b|\\bor Command\\b|\\bFinder\\b"),
    QRegularExpression::CaseInsensitiveOption);

// The captions of every window the program shows while the journey runs.
class ShownTexts : public QObject
{
public:
    // Grows for as long as the filter is installed; a journey that wants only its own windows
    // clears it first.
    QStringList texts;

protected:
    // Installed on the application, so it is handed the events of every object in it. Only the
    // Show event of a top-level widget matters; the same event for a control inside a window is
    // passed over, or its captions would be gathered repeatedly.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window && window->isWindow()) {
            // Read at the moment of showing: captions set later are not seen, while those of
            // hidden controls are included.
            for (const QLabel* label : window->findChildren<QLabel*>())
                texts << label->text();
            for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
                texts << button->text();
        }
        // The base class returns false, so the event still reaches its receiver and the windows
        // behave as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Keeps the offending sentences themselves, so a failure can show them; an empty result means that
// none was found.
QStringList namingOtherPlatforms(const QStringList& texts)
{
    return texts.filter(otherPlatform);
}

// The pointer moves onto a control, as the window system reports it.
void hover(QWidget* control)
{
    QWidget* window = control->window();
    // The event goes to the native window, so the centre of the control is converted to that
    // window's coordinates. The window must already be shown, as it may have no handle before.
    QTest::mouseMove(window->windowHandle(), control->mapTo(window, control->rect().center()));
    // Lets the control react before the caller reads the status line.
    QApplication::processEvents();
}

// Every sentence of a dialog's help strip, the pointer entering each control.
QStringList hotHelpOf(QDialog* dialog)
{
    QStringList sentences;
    auto* strip = dialog->findChild<HotHelpStrip*>();
    // The empty list makes the caller's check for expected words fail, so a missing strip is
    // noticed.
    if (!strip)
        return sentences;
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
        // Sent straight to the control and handled before sendEvent() returns, so the strip can be
        // read at once. A control that leaves the strip alone yields the previous sentence again,
        // which is why the caller removes duplicates.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &enter);
        sentences << strip->helpText;
    }
    return sentences;
}

// Every page of a manual as its viewer shows it.
QStringList pagesOf(helpWindowWeb* help)
{
    QStringList pages;
    const CIDictionary<QString>& files = help->index().helpHTML;
    for (int i = 0; i < files.Count(); ++i) {
        help->hViewer->setSource(QUrl::fromLocalFile(files.Value(i)));
        // Plain text leaves out the markup, so a phrase is found even where tags stand between its
        // words.
        pages << help->hViewer->toPlainText();
    }
    return pages;
}

} // namespace

class PlatformWordingJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {E2E::homeCopy(QStringLiteral("Story.qll"))}; }

private slots:
    void initTestCase()
    {
        QTRY_VERIFY(E2E::frontDocument());
        // Installed after the document is up, so the windows of the start itself are not recorded.
        qApp->installEventFilter(&m_shown);
    }
    void init() { E2E::answers() = {}; }

    void hotHelpOfTheDocumentWindow()
    {
        docWindow* window = E2E::frontDocument();
        QVERIFY(E2E::clickSection(window, QStringLiteral("Opening")));
        // The date and the clock take room, and answer the pointer, only while shown.
        const bool clockWasOn = std::exchange(GlobalsModule::gDateClockOn, true);
        window->statusLine().drawClocks();
        QTRY_VERIFY(window->timeDisplay->width() > 0 && window->dateDisplay->width() > 0);
        QStringList said;
        // For the list, the viewport is what lies under the pointer and receives its events, not
        // the list widget around it.
        QList<QWidget*> controls{window->topicsList->viewport(), window->moveBar,
                                 window->timeDisplay, window->dateDisplay};
        for (sectionCanvasClass* button : std::as_const(window->sectionCanvas))
            controls << button;
        for (QWidget* control : std::as_const(controls)) {
            hover(control);
            // Read right after each move, since the next control replaces the sentence.
            said << E2E::statusLine(window);
        }
        GlobalsModule::gDateClockOn = clockWasOn;
        window->statusLine().drawClocks();
        // Guards the check below, which would also pass if the status line had stayed empty.
        QVERIFY2(said.filter(QStringLiteral("click")).size() >= 4, qPrintable(said.join(" | ")));
        QVERIFY2(namingOtherPlatforms(said).isEmpty(),
                 qPrintable(namingOtherPlatforms(said).join(" | ")));
    }

    void hotHelpOfTheRearrangeDialog()
    {
        QStringList said;
        // Runs inside choose(), while said still exists, so capturing it by reference is sound.
        // Rejecting the dialog leaves the order of the sections as it was.
        E2E::answers().dialogs << [&said](QDialog* dialog) {
            if (qobject_cast<MoveSectionsDialog*>(dialog))
                said = hotHelpOf(dialog);
            return int(QDialog::Rejected);
        };
        QVERIFY(E2E::choose({"Section Tools", "Rearrange Sections..."}));
        said.removeDuplicates();
        // Proves that sentences about clicking and about holding a key were read, the ones where a
        // foreign key name would turn up.
        QVERIFY2(!said.filter(QStringLiteral("click")).isEmpty() &&
                     !said.filter(QStringLiteral("Hold down")).isEmpty(),
                 qPrintable(said.join(" | ")));
        QVERIFY2(namingOtherPlatforms(said).isEmpty(),
                 qPrintable(namingOtherPlatforms(said).join(" | ")));
    }

    void windowsShownWhileImporting()
    {
        const QString rtf = QDir::homePath() + QStringLiteral("/note.rtf");
        QFile file(rtf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 A {\\b bold} note.}");
        // Closed before importing, so that all bytes are in the file when the program reads it.
        file.close();
        E2E::answers().openFiles << rtf;
        m_shown.texts.clear();
        QVERIFY(E2E::choose({"File", "Import", "File..."}));
        // Exactly one "stop" caption shows that a window offering to stop did appear during the
        // import, and just once.
        QVERIFY2(m_shown.texts.filter(QStringLiteral("stop")).size() == 1,
                 qPrintable(m_shown.texts.join(" | ")));
        QVERIFY2(namingOtherPlatforms(m_shown.texts).isEmpty(),
                 qPrintable(namingOtherPlatforms(m_shown.texts).join(" | ")));
    }

    void manualsUseThisDesktopsWords()
    {
        docWindow* window = E2E::frontDocument();
        QVERIFY(E2E::choose({"Help", "Quillet Light Manual..."}));
        QTRY_VERIFY(helpWindowWebQLHelp()->isActiveWindow());
        QStringList pages = pagesOf(helpWindowWebQLHelp());
        const QStringList sections = pages.filter(QStringLiteral("Every document holds"));
        // The page is looked up by its wording, so a change to that sentence in the manual has to
        // be followed here.
        QCOMPARE(sections.size(), 1);
        QVERIFY2(sections.first().contains(QStringLiteral("buttons below the section list")),
                 qPrintable(sections.first()));
        // Tests the manual's claim against the real layout. bottom() is the last row inside the
        // list: a list at 0 with height 300 gives 299, and the first button must not start above
        // that.
        QVERIFY(window->sectionCanvas.first()->geometry().top() >=
                window->topicsList->geometry().bottom());

        // The manual is the active window now; the click returns to the document window, whose
        // Help menu is used next.
        E2E::click(window);
        QVERIFY(E2E::choose({"Help", "VEZozideing Manual..."}));
        pages << pagesOf(helpWindowWebScriptHelp());
        // Counts the pages of both manuals together, so an index that came up nearly empty cannot
        // pass as free of foreign words.
        QVERIFY(pages.size() > 10);
        QVERIFY2(namingOtherPlatforms(pages).isEmpty(),
                 qPrintable(namingOtherPlatforms(pages).join(" | ")));
    }

private:
    // A member, so that it lasts through all test functions while it is installed on the
    // application.
    ShownTexts m_shown;
};

QUILLET_E2E_MAIN(PlatformWordingJourney)
#include "PlatformWordingJourney.moc"
