// A writer's first look at the settings on a fresh install: the windows show
// what is in force, saving them untouched changes nothing, a document without
// print settings starts from the application's, and the update check says
// plainly that there is no server to ask, at the command and at the next start.
#include "E2E.h"

#include "framework/EditField.h"
#include "framework/FontSubstitutions.h"
#include "prefs/applicationPrefs.h"
#include "prefs/documentPrefs.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

namespace {

// Shared by the writer of the file and the journey that opens it, so both mean the same place.
QString draftPath()
{
    return QDir::homePath() + QStringLiteral("/Draft.qll");
}

// A document as an older build wrote it, without print settings.
void writeDraft()
{
    // A file that cannot be opened is left unwritten without a word here; the journey then fails
    // when it waits for the document's title.
    QFile file(draftPath());
    if (!file.open(QIODevice::WriteOnly))
        return;
    // What matters is what the file lacks: with no element for print settings, the program has to
    // take the margins from elsewhere. The section's name and text are written in base64.
    file.write("<root>\n<Version platform=\"Mac\" version=\"1.0\" product=\"Quillet Light\"/>\n"
               "<SectionData>\n<Section b64=\"T\" name=\"" +
               QByteArray("Opening").toBase64() +
               "\" cursorStart=\"0\" cursorEnd=\"0\" cursorScroll=\"0\" contentType=\"text\">" +
               QByteArray("It was a dark and stormy night.").toBase64() +
               "\n</Section>\n</SectionData>\n</root>\n");
}

// Returns the value after "#key ", so "#printmargins 72,72,72,72" gives "72,72,72,72". The
// multiline option lets ^ and $ match at each line rather than only at the ends of the text. A
// missing key gives an empty string, just like an empty value. The key goes into the pattern
// unescaped, so it must hold no special characters.
QString prefsLine(const QString& key)
{
    const QRegularExpression line(QStringLiteral("^#%1 (.*)$").arg(key),
                                  QRegularExpression::MultilineOption);
    return line.match(E2E::prefsText()).captured(1);
}

QString paneFamily(docWindow* window)
{
    // QFontInfo names the family really used for drawing; the font itself would go on naming the
    // requested one even where another stands in for it.
    return QFontInfo(window->wpText->font()).family();
}

} // namespace

// The journeys are spread over two starts of the program. All but the last run in the first start
// and skip themselves in a later one; the last does the opposite and is launched by the journey
// before it.
class PreferencesJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void init() { E2E::answers() = {}; }

    void untouchedSettingsChangeNothing()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QTRY_VERIFY(E2E::frontDocument() && E2E::frontDocument()->document.isEmpty());
        docWindow* window = E2E::frontDocument();
        // The whole text is kept, so that any line changed by saving shows up, not just the ones
        // examined here.
        const QString prefs = E2E::prefsText();
        // The stored name is Monaco even where the dialog shows a substitute. Saving untouched
        // must not write the substitute's name in its place.
        QVERIFY(prefs.contains(QStringLiteral("#defaultfont Monaco")));
        const QString family = paneFamily(window);

        QString listFont;
        // Both flags start as the opposite of what is expected, so the checks fail if the handler
        // never runs.
        bool blankShown = false;
        bool linesShown = true;
        E2E::answers().dialogs << [&](QDialog* dialog) {
            auto* settings = static_cast<applicationPrefs*>(dialog);
            listFont = settings->sectionFontPopup->currentText();
            blankShown = settings->doBlankRadio->isChecked();
            linesShown = settings->displayLinesCheck->isChecked();
            E2E::clickButton(dialog, QStringLiteral("Save"));
            // Read after the click on Save, which is what sets the result.
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        // The popup shows the family in use on this machine, so the expected name is looked up the
        // same way instead of being written out.
        QCOMPARE(listFont, FontSubstitutions::familyInUse(QStringLiteral("Geneva")));
        QVERIFY(blankShown);
        QVERIFY(!linesShown);
        QCOMPARE(E2E::prefsText(), prefs);

        QString textFont;
        E2E::answers().dialogs << [&](QDialog* dialog) {
            textFont = static_cast<documentPrefs*>(dialog)->fontPopup->currentText();
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        QCOMPARE(textFont, FontSubstitutions::familyInUse(QStringLiteral("Monaco")));
        QCOMPARE(E2E::prefsText(), prefs);
        QCOMPARE(paneFamily(window), family);
        QVERIFY(E2E::answers().unanswered.isEmpty());
    }

    void aDocumentWithoutPrintSettingsStartsFromTheApplications()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        writeDraft();
        E2E::answers().openFiles << draftPath();
        QVERIFY(E2E::choose({"File", "Open..."}));
        QTRY_COMPARE(E2E::title(E2E::frontDocument()), QStringLiteral("Draft.qll"));

        QStringList shown;
        // Makes a handler for each button. The handler outlives this call, so it copies the
        // button's caption, while shown belongs to the test function and is filled by reference
        // from both dialogs.
        const auto margins = [&shown](const QString& button) {
            return [&shown, button](QDialog* dialog) {
                auto* settings = static_cast<documentPrefs*>(dialog);
                for (const QLineEdit* field : settings->MarginEdit)
                    shown << field->text();
                E2E::clickButton(dialog, button);
                return dialog->result();
            };
        };
        // Used in order, one for each of the two commands below: the first leaves without saving,
        // the second saves, and both must show the same margins.
        E2E::answers().dialogs << margins(QStringLiteral("Don't Save"))
                               << margins(QStringLiteral("Save"));
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        // Four margins read in two dialogs make eight entries.
        QCOMPARE(shown, QStringList(8, QStringLiteral("1")));
        // The dialog shows 1 where this line holds 72. Saving the document's settings must leave
        // the application's own line as it was.
        QCOMPARE(prefsLine(QStringLiteral("printmargins")), QStringLiteral("72,72,72,72"));
        QVERIFY(E2E::answers().unanswered.isEmpty());
    }

    // The margins stand in two columns, Left over Top and Right over Bottom:
    // the Tab key goes down a column before it crosses to the next.
    void theTabKeyVisitsTheMarginsColumnByColumn()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QStringList visited;
        E2E::answers().dialogs << [&visited](QDialog* dialog) {
            auto* settings = static_cast<documentPrefs*>(dialog);
            const QStringList captions{"Left", "Right", "Top", "Bottom"};
            // A field on a page that is not in front cannot take the focus, so the page with the
            // margins is brought up first.
            settings->TabPanel1->setCurrentIndex(1);
            dialog->show();
            QApplication::setActiveWindow(dialog);
            // Without an active window there is no focus widget to send keys to. If the wait
            // fails, visited stays empty and the comparison at the end reports it.
            if (QTest::qWaitForWindowActive(dialog)) {
                settings->MarginEdit[0]->setFocus();
                for (int step = 0; step < 3; ++step) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    const auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    // The position in the array picks the caption: Left, Right, Top, Bottom are 0
                    // to 3, so the expected tour from 0 is 2, 1, 3. Focus on anything else gives
                    // position 4, for which value() returns an empty string.
                    const auto at = std::find(std::begin(settings->MarginEdit),
                                              std::end(settings->MarginEdit), field);
                    visited << captions.value(int(at - std::begin(settings->MarginEdit)));
                }
            }
            E2E::clickButton(dialog, QStringLiteral("Don't Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        QCOMPARE(visited, (QStringList{"Top", "Right", "Bottom"}));
    }

    void checkingWithoutAnUpdateServerSaysSo()
    {
        if (E2E::isLaterStart())
            QSKIP("runs in the first start");
        QVERIFY(E2E::choose({"Help", "Check for Updates..."}));
        // Polled, since the message may come after the command has returned.
        QTRY_COMPARE(E2E::answers().messages.size(), 1);
        QVERIFY2(E2E::answers().messages[0].startsWith(QStringLiteral("No update server is set")),
                 qPrintable(E2E::answers().messages[0]));
        QCOMPARE(E2E::answers().beeps, 0);

        // The writer asks for a check at every start, then quits.
        E2E::answers().dialogs << [](QDialog* dialog) {
            E2E::clickButton(dialog, QStringLiteral("Automatically check for updates"));
            E2E::clickButton(dialog, QStringLiteral("Save"));
            return dialog->result();
        };
        QVERIFY(E2E::choose({"File", "Preferences..."}));
        QCOMPARE(prefsLine(QStringLiteral("automaticupdatechecking")), QStringLiteral("true"));
        // Queued ahead of the shortcut, because the questions come up while the program is
        // quitting.
        E2E::answers().dialogs << E2E::pressing(QStringLiteral("Don't Save"))
                               << E2E::pressing(QStringLiteral("Don't Save"));
        QVERIFY(E2E::endsProgram([] { E2E::press(QKeySequence(QStringLiteral("Ctrl+Q"))); }));
        // The name must match the test function below exactly; renaming one means renaming the
        // other. Zero is the result of a start in which that function passed.
        QCOMPARE(E2E::startAgain(QStringLiteral("theNextStartAsksNoServer")), 0);
    }

    void theNextStartAsksNoServer()
    {
        if (!E2E::isLaterStart())
            QSKIP("runs in the start that the journey before makes");
        QTRY_VERIFY(E2E::frontDocument());
        // That nothing appears cannot be polled for, so a late message is given a moment to arrive
        // before the checks.
        QTest::qWait(100);
        QVERIFY2(E2E::answers().messages.isEmpty(), qPrintable(E2E::answers().messages.join('\n')));
        QVERIFY2(E2E::answers().unanswered.isEmpty(),
                 qPrintable(E2E::answers().unanswered.join('\n')));
    }
};

QUILLET_E2E_MAIN(PreferencesJourney)
#include "PreferencesJourney.moc"
