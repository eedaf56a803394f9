// Find, Replace and Replace All in a document window, and the Find dialog.
#include "../editing/EditingFixture.h"

#include "app/ProgressWindowSink.h"
#include "app/progressWindow.h"
#include "find/FindCommands.h"
#include "find/FindDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

namespace {

// Six sections long enough for Replace All to show its progress window.
QList<std::pair<QString, QString>> sixLongSections()
{
    // Six sections of 6000 letters make the 36000 occurrences that the tests below expect to be
    // reported.
    QList<std::pair<QString, QString>> sections;
    for (int i = 1; i <= 6; ++i)
        sections.append({QStringLiteral("S%1").arg(i), QString(6000, u'a')});
    return sections;
}

void replaceAllAtOnce(docWindow& doc, const QString& find, const QString& replacement)
{
    // FindCommands takes its request from these globals. With gFindLimit off the search covers all
    // sections, and gFindFast makes it one pass instead of a step for each occurrence.
    GlobalsModule::gFindLimit = false;
    GlobalsModule::gFindFast = true;
    GlobalsModule::gFindPressed = QStringLiteral("Replace All");
    GlobalsModule::gFind = find;
    GlobalsModule::gReplace = replacement;
    FindCommands(doc.sectionPane()).FindAndReplaceIt(true);
}

} // namespace

// The find settings are globals and the tests set them directly in place of the dialog. An
// EditingSeams in a test gathers the messages and beeps the commands give and can answer a modal
// dialog, so the outcome is read from it, from the pane and from the stored sections.
class FindCommandsTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test, so that no find text, option or pressed button is carried over from
    // the one before.
    void init()
    {
        GlobalsModule::gFind.clear();
        GlobalsModule::gReplace.clear();
        GlobalsModule::gFindLimit = true;
        GlobalsModule::gCaseSensitive = false;
        GlobalsModule::gFindFast = false;
        GlobalsModule::gFindPressed.clear();
    }

    void findInSection()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"Notes", "cat dog cat"}});
        GlobalsModule::gFind = QStringLiteral("CAT");
        // A caret at the start finds the occurrence there; the found one is
        // then passed over, and the search wraps round in the section.
        select(*doc, 0);
        // Each round makes a new FindCommands, so the place to go on from can come only from the
        // window and the globals. The two words stand at 0 and 8, and the third search comes back
        // to 0.
        for (const int expected : {0, 8, 0}) {
            FindCommands(doc->sectionPane()).FindIt();
            QCOMPARE(doc->wpText->SelStart(), expected);
            QCOMPARE(doc->wpText->SelLength(), 3);
        }
        // Wrapping round gives no message.
        QVERIFY(seams.messages.isEmpty());
        GlobalsModule::gReplace = QStringLiteral("cow");
        GlobalsModule::gFindPressed = QStringLiteral("Replace");
        // The last search left the first "cat" selected, so Replace changes that one and not the
        // one at 8.
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        QCOMPARE(paneText(*doc), QStringLiteral("cow dog cat"));
        GlobalsModule::gFind = QStringLiteral("xyz");
        FindCommands(doc->sectionPane()).FindIt();
        QCOMPARE(seams.messages.last(), QStringLiteral("Sorry, the text was not found."));
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        // A limited Replace All that finds nothing names the section it looked in, unlike Find
        // just above.
        QCOMPARE(seams.messages.last(), QStringLiteral("\"xyz\" was not found in Section Notes."));
        QCOMPARE(seams.beeps, 1);
    }

    void replaceAllAndUndo()
    {
        EditingSeams seams;
        // The bar stands for a paragraph end in these texts. Section A has two of them and B one,
        // so the count of 2 below shows that the replacing kept to the section shown.
        auto doc = makeEditingWindow({{"A", "a|b|c"}, {"B", "a|b"}});
        GlobalsModule::gFind = QStringLiteral("^P");
        GlobalsModule::gReplace = QStringLiteral("^t");
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        QCOMPARE(paneText(*doc), QStringLiteral("a\tb\tc"));
        QCOMPARE(seams.messages.last(), QStringLiteral("2 occurrences replaced."));
        // The code typed as ^P is stored back in lower case.
        QCOMPARE(GlobalsModule::gFind, QStringLiteral("^p"));
        // One undo takes back both replacements.
        doc->doUndo();
        QCOMPARE(paneText(*doc), cr("a|b|c"));
        // Through all sections in one pass, from the start section on.
        GlobalsModule::gFindLimit = false;
        GlobalsModule::gFindFast = true;
        GlobalsModule::gFind = QStringLiteral("b");
        GlobalsModule::gReplace = QStringLiteral("B");
        // With case counted, "b" does not match the "B" that replaces it. There is one in each
        // section, which makes 2.
        GlobalsModule::gCaseSensitive = true;
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        QCOMPARE(seams.messages.last(), QStringLiteral("2 occurrences replaced."));
        QCOMPARE(doc->theText[2]->text, cr("a|B"));
        QCOMPARE(paneText(*doc), cr("a|B|c"));
    }

    // The pane takes the replacements into the document it shows, near ones
    // in one edit and far ones each in its own, and ends as a pane loaded
    // with the replaced text would: the same text, the caret where the stored
    // one went, no undo history of its own.
    void replaceAllFollowsInPane_data()
    {
        QTest::addColumn<bool>("fast");
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::newRow("one pass, longer") << true << "cat"
                                          << "tiger";
        QTest::newRow("one pass, shorter, case ignored") << true << "CAT"
                                                         << "ox";
        // The ^p in the replacement stands for a paragraph end, so each "cat" becomes "c", a new
        // paragraph and "t".
        QTest::newRow("one pass, paragraph made") << true << "cat"
                                                  << "c^pt";
        QTest::newRow("this section, removed") << false << "cat"
                                               << "";
    }
    void replaceAllFollowsInPane()
    {
        QFETCH(bool, fast);
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        EditingSeams seams;
        const QString far(100, u'x');
        // The first three occurrences lie close together at 0, 4 and 7. The other two, at 111 and
        // 215, have a hundred letters between them and their neighbours.
        const QString text = cr("cat catcat|") + far + QStringLiteral("Cat") + far + cr("|cat end");
        auto doc = makeEditingWindow({{"A", text}, {"B", "cat"}});
        // Kept to show below that the pane edits the document it has and is not given a new one.
        QTextDocument* shown = doc->wpText->document();
        // The search for "Cat" counts case and so finds the one at 111. The caret at 112 then lies
        // inside a word that is about to be replaced, where its new place is least obvious.
        doc->wpText->setSelStart(int(text.indexOf(QStringLiteral("Cat"))) + 1);
        // The one pass rows also go through all sections; the last row stays in the section shown.
        GlobalsModule::gFindLimit = !fast;
        GlobalsModule::gFindFast = fast;
        GlobalsModule::gCaseSensitive = false;
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        GlobalsModule::gFind = find;
        GlobalsModule::gReplace = replacement;
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        QString expected = text;
        // The expected text comes from a plain QString replace, with ^p first turned into the
        // paragraph end it stands for.
        expected.replace(QStringLiteral("cat"), QString(replacement).replace("^p", cr("|")),
                         Qt::CaseInsensitive);
        QCOMPARE(doc->theText[1]->text, expected);
        QCOMPARE(doc->wpText->document(), shown);
        QCOMPARE(paneText(*doc), expected);
        // The caret is compared with the one stored for the section, so the two have to agree
        // wherever the replacement put them.
        QCOMPARE(doc->wpText->SelStart(), doc->theText[1]->selStart);
        QVERIFY(!shown->isUndoAvailable());
    }

    // Through all sections each section's text is replaced where it lies, not
    // beside a second copy, the shown one included: the pass takes no undo
    // snapshot of the old text, and Undo then has nothing older to bring back.
    void replaceAllThroughSectionsReplacesInPlace()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "cat dog|Cat"}, {"B", "a cat"}});
        // Cleared here so that the flag found set further down can come only from the replacing.
        doc->textHasChanged(false);
        GlobalsModule::gFindLimit = false;
        GlobalsModule::gFindFast = true;
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        GlobalsModule::gFind = QStringLiteral("cat");
        GlobalsModule::gReplace = QStringLiteral("ox");
        // constData does not detach, so taking the address leaves the buffer as it is. "ox" is
        // shorter than "cat" and needs no new room; had a second copy shared the text, writing
        // would have moved it to another buffer and the addresses below would differ.
        const QChar* shown = doc->theText[1]->text.constData();
        const QChar* other = doc->theText[2]->text.constData();
        FindCommands(doc->sectionPane()).FindAndReplaceIt(false);
        QCOMPARE(doc->theText[1]->text, cr("ox dog|ox"));
        QCOMPARE(doc->theText[2]->text, QStringLiteral("a ox"));
        QCOMPARE(doc->theText[1]->text.constData(), shown);
        QCOMPARE(doc->theText[2]->text.constData(), other);
        QCOMPARE(paneText(*doc), cr("ox dog|ox"));
        QVERIFY(doc->textHasChanged());
        doc->doUndo();
        QCOMPARE(paneText(*doc), cr("ox dog|ox"));
    }

    // Through all sections the progress window names the section being
    // searched at most every 50 ms; a second Replace All at once reuses the
    // closing window, which is deleted as soon as events run.
    void replaceAllThroughSectionsShowsProgressSparingly_data()
    {
        QTest::addColumn<qint64>("step");
        QTest::addColumn<QStringList>("named");
        // The clock never moves, so after the first section's name the 50 ms are never over.
        QTest::newRow("clock standing still") << qint64(0) << QStringList{"S1"};
        // The steps are in microseconds. With a reading for each section, S2 comes 30 ms after S1,
        // which is too soon, and S3 comes 60 ms after it and is named; S5 follows S3 in the same
        // way.
        QTest::newRow("30 ms a reading") << qint64(30000) << QStringList{"S1", "S3", "S5"};
        QTest::newRow("60 ms a reading")
            << qint64(60000) << QStringList{"S1", "S2", "S3", "S4", "S5", "S6"};
    }

    void replaceAllThroughSectionsShowsProgressSparingly()
    {
        QFETCH(qint64, step);
        EditingSeams seams;
        auto doc = makeEditingWindow(sixLongSections());
        // The sink is declared before the object that installs it, so it is destroyed after it and
        // outlives its use.
        ProgressWindowSink inWindow;
        ScopedProgressSink installed(inWindow);
        qint64 clock = 0;
        QStringList shown;
        // Starts from the hooks in force, so that only the clock is exchanged and messages still
        // reach seams.
        Seams::Hooks hooks = Seams::hooks();
        // The clock is read while the pass runs, which makes it the place to look at the progress
        // window. A label is noted when it differs from the last one noted, so rereading the same
        // name adds nothing.
        hooks.microseconds = [&clock, &shown, step] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<class progressWindow*>(window);
                const QString label = progress ? progress->myLabel->text() : QString();
                if (!label.isEmpty() && (shown.isEmpty() || shown.last() != label))
                    shown.append(label);
            }
            return clock += step;
        };
        Seams::ScopedHooks clockHook(hooks);
        replaceAllAtOnce(*doc, QStringLiteral("a"), QStringLiteral("b"));
        QStringList expected;
        QFETCH(QStringList, named);
        for (const QString& name : named)
            expected.append(QStringLiteral("Searching Section \"%1\"...").arg(name));
        QCOMPARE(shown, expected);

        // The timer fires as soon as the second Replace All lets events run. It forces the
        // deferred deletions at that point, so the window of the first pass is really gone while
        // the second is at work.
        QTimer::singleShot(
            0, [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
        // Scope, speed and pressed button are still those set by replaceAllAtOnce; only the texts
        // change, so that the second pass again finds 36000.
        GlobalsModule::gFind = QStringLiteral("b");
        GlobalsModule::gReplace = QStringLiteral("c");
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        QCOMPARE(seams.messages, QStringList(2, QStringLiteral("36000 occurrences replaced.")));
        QCOMPARE(doc->theText[6]->text, QString(6000, u'c'));
    }

    // Cancel in the progress window stops Replace All through sections: what
    // was replaced stays, the rest is untouched and no count is reported.
    void cancelInProgressWindowStopsReplaceAll()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow(sixLongSections());
        ProgressWindowSink inWindow;
        ScopedProgressSink installed(inWindow);
        qint64 clock = 0;
        Seams::Hooks hooks = Seams::hooks();
        // Each reading moves the clock 60 ms on, more than the 50 ms between two labels, so S2 is
        // sure to be named. Cancel is clicked from inside the pass once that name shows.
        hooks.microseconds = [&clock] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<class progressWindow*>(window);
                if (progress && progress->myLabel->text().contains(QStringLiteral("\"S2\"")))
                    progress->PushButton1->click();
            }
            return clock += 60000;
        };
        Seams::ScopedHooks clockHook(hooks);
        replaceAllAtOnce(*doc, QStringLiteral("a"), QStringLiteral("b"));
        // The stop asked for by Cancel is cleared here, so that it does not reach later work.
        Seams::clearStop();
        // Only the first and the last section are checked; how far the pass got in between is left
        // open.
        QCOMPARE(doc->theText[1]->text, QString(6000, u'b'));
        QCOMPARE(doc->theText[6]->text, QString(6000, u'a'));
        QVERIFY(seams.messages.isEmpty());
    }

    void stepByStepReplaceAllReplacesEachOccurrenceOnce_data()
    {
        QTest::addColumn<QString>("find");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QStringList>("expected");
        // The replacement contains the find text, so a search that looked at its own output would
        // never end. Each section has to gain one dash and no more.
        QTest::newRow("find text ends each section")
            << "-"
            << "--" << QStringList{"a-", "b-"} << 0 << QStringList{"a--", "b--"};
        // The caret stands after the first letter. The search takes the two behind it and comes
        // round for the first, and the three letters become six.
        QTest::newRow("section wholly of the find text")
            << "a"
            << "aa" << QStringList{"aaa"} << 1 << QStringList{"aaaaaa"};
        // From the caret the search takes "ya", then the second section, and comes round to "xa".
        // That last replacement moves the starting place from 3 to 4, and the "yaa" beyond it must
        // not be replaced again.
        QTest::newRow("from the caret round to it")
            << "a"
            << "aa" << QStringList{"xa ya", "a"} << 3 << QStringList{"xaa yaa", "aa"};
        // Here the text gets shorter: "abab" becomes "abb" and, once the search has come round,
        // "bb".
        QTest::newRow("shrinking replacement")
            << "ab"
            << "b" << QStringList{"abab", "ab"} << 2 << QStringList{"bb", "b"};
        QTest::newRow("nothing to replace")
            << "z"
            << "zz" << QStringList{"a", "b"} << 0 << QStringList{"a", "b"};
    }

    void stepByStepReplaceAllReplacesEachOccurrenceOnce()
    {
        QFETCH(QString, find);
        QFETCH(QString, replacement);
        QFETCH(QStringList, texts);
        QFETCH(int, caret);
        QFETCH(QStringList, expected);
        EditingSeams seams;
        QList<std::pair<QString, QString>> sections;
        // The names start at S0, as the size is read before the section is added.
        for (const QString& text : texts)
            sections.append({QStringLiteral("S") + QString::number(sections.size()), text});
        auto doc = makeEditingWindow(sections);
        select(*doc, caret);
        GlobalsModule::gFindLimit = false;
        GlobalsModule::gFindFast = false;
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        GlobalsModule::gFind = find;
        GlobalsModule::gReplace = replacement;
        FindCommands(doc->sectionPane()).FindAndReplaceIt(true);
        doc->selectRow(-1);
        QStringList result;
        int count = 0;
        // The document counts its sections from 1 and the list of texts from 0.
        for (int n = 1; n <= doc->ubound(); ++n) {
            result.append(doc->theText[n]->text);
            // QString::count also counts overlapping matches, but none of these find texts can
            // overlap itself, so the sum is the number of replacements.
            count += int(texts[n - 1].count(find));
        }
        QCOMPARE(result, expected);
        // This is the only message, and its wording differs from that of the one pass. With
        // nothing found it still reports 0.
        QCOMPARE(seams.messages, QStringList{QString::number(count) + " items were replaced."});
    }

    void findThroughSections()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"A", "one"}, {"B", "two"}, {"C", "target here"}});
        GlobalsModule::gFindLimit = false;
        GlobalsModule::gFind = QStringLiteral("target");
        FindCommands(doc->sectionPane()).FindIt();
        // Rows count from 0, so row 2 is section C, the third.
        QCOMPARE(doc->selectedRow(), 2);
        QCOMPARE(doc->wpText->SelStart(), 0);
        GlobalsModule::gFind = QStringLiteral("absent");
        FindCommands(doc->sectionPane()).FindIt();
        QCOMPARE(seams.messages.last(),
                 QStringLiteral("Sorry, the text wasn't found in the document."));
        // The failed search started in C, went round by A and ended in B, which stays selected.
        QCOMPARE(doc->selectedRow(), 1);
    }

    void onlyAFindDialogButtonActs()
    {
        EditingSeams seams;
        auto doc = makeEditingWindow({{"Notes", "cat"}});
        GlobalsModule::gFind = QStringLiteral("cat");
        GlobalsModule::gReplace = QStringLiteral("dog");
        // The button pressed last time is still on record, so a dialog closed without a button
        // would replace everything if that record alone were trusted.
        GlobalsModule::gFindPressed = QStringLiteral("Replace All");
        const QList<std::function<void(FindDialog*)>> dismissals{
            [](FindDialog* dialog) { dialog->close(); },
            [](FindDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); },
        };
        for (const auto& dismiss : dismissals) {
            // Runs in place of the modal loop and dismisses the dialog from within. The reference
            // to dismiss holds because doFind is called in the same round.
            seams.modal = [&dismiss](QDialog* dialog) {
                dismiss(static_cast<FindDialog*>(dialog));
                return 0;
            };
            FindCommands(doc->sectionPane()).doFind();
            QCOMPARE(paneText(*doc), QStringLiteral("cat"));
            // Lets the events posted by closing run, deferred deletions included, before the next
            // dialog is asked for.
            QTest::qWait(0);
        }
        // The settings are the same as before, so the click on the button is what makes the
        // difference.
        seams.modal = [](QDialog* dialog) {
            static_cast<FindDialog*>(dialog)->ButtonReplaceAll->click();
            return 0;
        };
        FindCommands(doc->sectionPane()).doFind();
        QCOMPARE(paneText(*doc), QStringLiteral("dog"));
    }

    void findDialogWritesSettings()
    {
        EditingSeams seams;
        // The dialog fills its fields from the globals when it is made, so they have to be set
        // first.
        GlobalsModule::gFind = QStringLiteral("old^p");
        GlobalsModule::gFindLimit = false;
        FindDialog* dialog = FindDialog::instance();
        QCOMPARE(dialog->FindEdit->text(), QStringLiteral("old^p"));
        QVERIFY(dialog->RadioAll->isChecked());
        dialog->ReplaceEdit->setText(QStringLiteral("a word"));
        // Selects "word", which the inserted code then replaces. Menu 1 belongs to the replacement
        // field and menu 0 to the find field.
        dialog->ReplaceEdit->setSelection(2, 4);
        dialog->InsertMenu_Action(1, QStringLiteral("Paragraph"));
        QCOMPARE(dialog->ReplaceEdit->text(), QStringLiteral("a ^p"));
        dialog->ButtonCancel_Action();
        QCOMPARE(GlobalsModule::gFindPressed, QStringLiteral("Cancel"));
        // Cancel records itself as the button pressed but does not store the fields: the
        // replacement stays empty although the field held "a ^p".
        QCOMPARE(GlobalsModule::gReplace, QString());
        QTest::qWait(0);

        dialog = FindDialog::instance();
        dialog->FindEdit->setText(QStringLiteral("new"));
        dialog->caseCheck->setChecked(true);
        dialog->RadioLimit->setChecked(true);
        // With this set, Replace All gives one beep and leaves gFindFast off, which means the step
        // by step way.
        seams.option = true;
        dialog->ButtonReplaceAll_Action();
        QCOMPARE(seams.beeps, 1);
        QVERIFY(!GlobalsModule::gFindFast);
        QCOMPARE(GlobalsModule::gFind, QStringLiteral("new"));
        QVERIFY(GlobalsModule::gFindLimit);
        QVERIFY(GlobalsModule::gCaseSensitive);
        QCOMPARE(GlobalsModule::gFindPressed, QStringLiteral("Replace All"));
    }

    // The keyboard starts in the find field and Tab walks the dialog as it
    // reads: each field with its Insert menu, the case box, the sections
    // chosen, then the buttons from left to right.
    void tabWalksTheFindDialogInReadingOrder()
    {
        // Makes RadioLimit the checked one. Tab stops only at the checked button of a radio group,
        // so RadioAll is missing from the order below.
        GlobalsModule::gFindLimit = true;
        FindDialog* dialog = FindDialog::instance();
        dialog->show();
        // Without an active window there is no focus widget to follow.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCOMPARE(QApplication::focusWidget(), dialog->FindEdit);
        QList<QWidget*> buttons{dialog->ButtonOK, dialog->ButtonReplaceAll, dialog->ButtonReplace,
                                dialog->ButtonCancel};
        // The buttons are put in order by where they really stand, as their arrangement can differ
        // between platforms. Mapping to the dialog makes the places comparable whatever their
        // parents are.
        std::sort(buttons.begin(), buttons.end(), [dialog](QWidget* a, QWidget* b) {
            return a->mapTo(dialog, QPoint()).x() < b->mapTo(dialog, QPoint()).x();
        });
        // The find field has the focus at the start and so comes last, which also checks that Tab
        // leads back round to it.
        const QList<QWidget*> order =
            QList<QWidget*>{dialog->InsertMenu[0], dialog->ReplaceEdit, dialog->InsertMenu[1],
                            dialog->caseCheck, dialog->RadioLimit} +
            buttons + QList<QWidget*>{dialog->FindEdit};
        for (QWidget* next : order) {
            // The key goes to whichever widget has the focus, so one wrong stop shows at once and
            // does not depend on the steps after it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Closes the dialog and lets it go before the test ends.
        dialog->ButtonCancel_Action();
        QTest::qWait(0);
    }
};

QTEST_MAIN(FindCommandsTest)
#include "FindCommandsTest.moc"
