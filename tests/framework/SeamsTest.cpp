#include "framework/Seams.h"
#include "framework/SoundSeams.h"
#include "framework/WindowList.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QUrl>

class SeamsTest : public QObject
{
    Q_OBJECT

private slots:
    void hooksAnswerAndAreRestored()
    {
        int beeps = 0;
        {
            Seams::Hooks h;
            h.beep = [&] { ++beeps; };
            h.message = [](QWidget*, const Seams::MessageSpec& spec) {
                return int(spec.buttons.indexOf("Don't Save"));
            };
            h.ticks = [] { return qint64(600); };
            Seams::ScopedHooks scope(h);
            Seams::Beep();
            Seams::MessageSpec spec;
            spec.buttons = {"Save", "Cancel", "Don't Save"};
            QCOMPARE(Seams::showMessage(nullptr, spec), 2);
            QCOMPARE(Seams::ticks(), qint64(600));
        }
        QCOMPARE(beeps, 1);
        QVERIFY(!Seams::hooks().beep);

        QStringList spoken;
        Seams::Hooks speech;
        speech.speak = [&](const QString& text, bool interrupt) {
            spoken << text + (interrupt ? " (interrupting)" : "");
        };
        Seams::ScopedHooks speechScope(speech);
        Seams::speak("Hello");
        Seams::speak("queued", false);
        QCOMPARE(spoken, QStringList({"Hello (interrupting)", "queued"}));
        QVERIFY(Seams::ticks() < 600);
    }

    // With the dialogs linked, a message without a hook is a message box and
    // the bell rings, not the core's error output.
    void desktopFormComesWithTheDialogs()
    {
        QVERIFY(Seams::desktop().message);
        QVERIFY(Seams::desktop().beep);
    }

    // A message without an owner stands over the window the user works in,
    // not in the middle of the screen.
    void ownerlessMessageBelongsToTheFrontWindow()
    {
        QWidget front;
        front.show();
        QVERIFY(QTest::qWaitForWindowExposed(&front));
        WindowList::instance().bringToFront(&front);
        QWidget* owner = nullptr;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                owner = box->parentWidget();
                box->done(0);
            }
        });
        Seams::MessageSpec spec;
        spec.text = QStringLiteral("Saved.");
        spec.buttons = {QStringLiteral("OK")};
        Seams::desktop().message(nullptr, spec);
        QCOMPARE(owner, &front);
    }

    // A notice does not wait for its answer: shown again while it is up, the
    // one box takes the new text; once closed, the next is a box of its own.
    void aNoticeIsOneBoxBroughtUpToDate()
    {
        const auto boxes = [] {
            QList<QMessageBox*> shown;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
                    shown << box;
            return shown;
        };
        Seams::MessageSpec spec;
        spec.text = QStringLiteral("Couldn't open “a”.");
        Seams::showNotice("missing", spec);
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(Seams::noticeShown("missing"));
        QVERIFY(!Seams::noticeShown("other"));
        spec.text = QStringLiteral("Couldn't open 2 files.");
        Seams::showNotice("missing", spec);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first()->text(), spec.text);

        QTest::keyClick(boxes().first(), Qt::Key_Return);
        QVERIFY(!Seams::noticeShown("missing"));
        QTRY_VERIFY(boxes().isEmpty());
        spec.text = QStringLiteral("Couldn't open “b”.");
        Seams::showNotice("missing", spec);
        QCOMPARE(boxes().size(), 1);
        QCOMPARE(boxes().first()->text(), spec.text);
        boxes().first()->close();
    }

    // Handing a folder to a desktop with no program for it says so instead
    // of doing nothing.
    void aPlaceNoProgramOpensIsReported()
    {
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", QByteArray()); // no launcher to be found
        QString shown;
        QTimer::singleShot(0, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->done(0);
            }
        });
        const bool opened = Seams::openUrl(QUrl::fromLocalFile(QDir::tempPath()));
        qputenv("PATH", path);
        QVERIFY(!opened);
        QVERIFY2(shown.contains(QDir::tempPath()), qPrintable(shown));
    }

    void modalDialogIsDrivenByTheHook()
    {
        Seams::Hooks h;
        h.runModal = [](QDialog* d) {
            d->accept();
            return int(d->result());
        };
        Seams::ScopedHooks scope(h);
        QDialog dialog;
        QCOMPARE(Seams::runModal(&dialog), int(QDialog::Accepted));
    }

    void stopRequestIsReadOnce()
    {
        Seams::clearStop();
        QVERIFY(!Seams::userCancelled());
        QWidget w;
        w.show();
        QTest::keyClick(&w, Qt::Key_Period, Qt::ControlModifier);
        QVERIFY(Seams::userCancelled());
        QVERIFY(!Seams::userCancelled());
    }

    void watchCursorNestsAndRestores()
    {
        {
            Seams::WatchCursor outer;
            QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
            {
                Seams::WatchCursor inner;
            }
            QVERIFY(QApplication::overrideCursor());
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);
        Seams::restoreCursor(); // one restore too many is harmless
    }
};

QTEST_MAIN(SeamsTest)
#include "SeamsTest.moc"
