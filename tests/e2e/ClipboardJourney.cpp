// Styled text copied from a document reaches other programs as RTF once the
// program goes to the background; Copy Sections copies whole sections.
#include "E2E.h"
#include "TextStyles.h"

#include "app/App.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"
#include "framework/EditField.h"
#include "window/docWindow.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMimeData>
#include <QTest>

class ClipboardJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine()
    {
        const QString path = QDir::homePath() + QStringLiteral("/Story.qll");
        QFile::copy(QStringLiteral(QUILLET_FIXTURES "/e2e/Story.qll"), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return {path};
    }

private slots:
    void initTestCase() { QTRY_VERIFY(E2E::frontDocument()); }
    void init() { E2E::answers() = {}; }

    void copyKeepsTwoFontsAndAColourForOtherPrograms()
    {
        docWindow* story = E2E::frontDocument();
        const QStringList families = QFontDatabase::families();
        QVERIFY(families.size() >= 2);
        StyledText styled;
        const TextStyle plain = plainStyle(families[0], 12);
        TextStyle red = plainStyle(families[1], 12);
        red.color = QColor(220, 0, 0);
        styled.appendRun(QStringLiteral("Two fonts "), plain);
        styled.appendRun(QStringLiteral("and red"), red);
        E2E::click(story->wpText->viewport());
        story->wpText->setStyledText(styled);

        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Select All")}));
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Copy")}));
        App()->Event_Deactivate();

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("text/rtf")));
        QCOMPARE(data->text(), QStringLiteral("Two fonts and red"));
        RtfStyledText read;
        QCOMPARE(RtfParser().Parse(data->data(QStringLiteral("text/rtf")), read),
                 RtfParser::Outcome::Complete);
        QCOMPARE(read.styledText().runs(), styled.runs());
        App()->Event_Activate();
        story->textHasChanged(false);
    }

    // Copy Sections puts the chosen sections with their dividers on the
    // clipboard, as plain text and as HTML for other programs.
    void copySectionsPutsTheChosenSectionsOnTheClipboard()
    {
        E2E::answers().dialogs = {E2E::ticking({"Opening", "Middle"})};
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Copy Sections...")}));
        QVERIFY(E2E::answers().unanswered.isEmpty());
        QCOMPARE(E2E::answers().messages, QStringList("2 Sections placed on clipboard."));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // The pane's text as the last test left it, not the text last saved.
        QCOMPARE(data->text(), QStringLiteral("\n\nSection: Opening\n\nTwo fonts and red\n\n"
                                              "Section: Middle\n\nA cat sat on the mat."));
        QVERIFY(data->html().contains(QStringLiteral("A cat sat on the mat.")));
    }

    // Other programs on Linux break lines at LF: the plain text handed over
    // keeps every line break of the copy.
    void copiedLinesReachOtherProgramsWithTheirBreaks()
    {
        docWindow* story = E2E::frontDocument();
        E2E::click(story->wpText->viewport());
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Select All")}));
        E2E::type(QStringLiteral("first"));
        E2E::press(QKeySequence(Qt::Key_Return));
        E2E::type(QStringLiteral("second"));
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Select All")}));
        QVERIFY(E2E::choose({QStringLiteral("Edit"), QStringLiteral("Copy")}));
        App()->Event_Deactivate();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data && data->hasFormat(QStringLiteral("text/rtf")));
        QCOMPARE(data->text(), QStringLiteral("first\nsecond"));
        App()->Event_Activate();
        story->textHasChanged(false);
    }
};

QUILLET_E2E_MAIN(ClipboardJourney)
#include "ClipboardJourney.moc"
