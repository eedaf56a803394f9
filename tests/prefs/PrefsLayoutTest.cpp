// The preference windows and the update window at the standard font and at
// larger ones: every caption fits its control, nothing is elided, and the
// windows grow with the font instead of clipping it.
#include "app/GlobalsModule.h"
#include "document/MarginClass.h"
#include "prefs/UpdateSettings.h"
#include "prefs/applicationPrefs.h"
#include "prefs/documentPrefs.h"
#include "prefs/updateWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTcpServer>
#include <QTest>

namespace {

// What does not fit in a shown window: a caption wider or taller than its
// control, a tab narrower than its caption, a control outside its window.
QStringList clipped(QWidget* window)
{
    QStringList problems;
    // Adds one line to the problems when either dimension falls short; the line gives the room
    // there is and then the room needed.
    const auto check = [&problems](const QWidget* widget, QSize room, QSize needed) {
        if (room.width() < needed.width() || room.height() < needed.height())
            problems << QStringLiteral("%1 \"%2\": %3x%4 for %5x%6")
                            .arg(QString::fromLatin1(widget->metaObject()->className()),
                                 widget->property("text").toString())
                            .arg(room.width())
                            .arg(room.height())
                            .arg(needed.width())
                            .arg(needed.height());
    };
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // Pages of tabs that are not showing are passed over here; clippedOnEveryTab brings each
        // to the front in turn.
        if (!widget->isVisible())
            continue;
        // A widget's position is relative to its parent, so it is mapped to the window before the
        // two rectangles are compared.
        const QRect inWindow(widget->mapTo(window, QPoint(0, 0)), widget->size());
        if (!window->rect().contains(inWindow))
            problems << QStringLiteral("%1 outside the window")
                            .arg(QString::fromLatin1(widget->metaObject()->className()));
        // A wrapped label can take any width, so what counts is the height its text needs at the
        // width it was given. The needed width of 0 makes the width test pass.
        if (const auto* label = qobject_cast<QLabel*>(widget); label && label->wordWrap())
            check(label, label->size(), {0, label->heightForWidth(label->width())});
        else if (qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget) ||
                 qobject_cast<QGroupBox*>(widget))
            check(widget, widget->size(), widget->sizeHint());
        // The size hint of the whole bar would not show which caption is cut, so each tab is
        // measured against its own text. TextShowMnemonic keeps the ampersand of a mnemonic from
        // counting as a visible character.
        if (const auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, tabs->tabRect(i).size(),
                      tabs->fontMetrics().size(Qt::TextShowMnemonic, tabs->tabText(i)));
        }
    }
    return problems;
}

// Every tab of a window, each checked while it shows.
QStringList clippedOnEveryTab(QWidget* window)
{
    auto* tabs = window->findChild<QTabBar*>();
    QStringList problems;
    // A window without a tab bar is still checked once, as it stands.
    for (int i = 0; i < (tabs ? tabs->count() : 1); ++i) {
        if (tabs)
            tabs->setCurrentIndex(i);
        // Lets the page change and its layout take effect; sizes read before that could belong to
        // the old page.
        QApplication::processEvents();
        problems << clipped(window);
    }
    return problems;
}

// What is wrong with a window shown on each of its tabs: clipped captions and
// buttons without a mnemonic. The window is closed afterwards.
QStringList layoutProblems(QDialog* window)
{
    window->show();
    // Before the window is exposed its sizes need not be final, so there is nothing to measure and
    // this is reported as the only problem.
    if (!QTest::qWaitForWindowExposed(window))
        return {QStringLiteral("not shown")};
    QStringList problems = clippedOnEveryTab(window);
    // Qt marks a mnemonic with an ampersand in the caption. Buttons on hidden pages are found too,
    // so one pass after the tabs is enough.
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        if (!button->text().contains(QLatin1Char('&')))
            problems << QStringLiteral("no mnemonic in \"%1\"").arg(button->text());
    window->close();
    return problems;
}

} // namespace

// Shows the three windows at several font sizes and collects what layoutProblems finds. The
// application font is shared by the whole program, so cleanup puts it back after each test.
class PrefsLayoutTest : public QObject
{
    Q_OBJECT

    QFont m_font;
    // Listens but sends no answer, so the check of the update window stays waiting while its
    // layout is measured.
    QTcpServer m_silentServer;

private slots:
    void initTestCase()
    {
        // Taken before a test changes the font. Each scale starts from this one, so the 2.0 row is
        // twice the standard size and not twice the 1.5 row.
        m_font = QApplication::font();
        QVERIFY(m_silentServer.listen(QHostAddress::LocalHost));
        UpdateSettings::gUpdateServer =
            QStringLiteral("http://127.0.0.1:%1").arg(m_silentServer.serverPort());
        GlobalsModule::gPrintMargins = std::make_shared<MarginClass>(MarginClass{72, 72, 72, 72});
        GlobalsModule::gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
        GlobalsModule::gAutoBackupLocation = QDir::homePath();
    }

    void cleanup()
    {
        // The font registered under "QSmallFont" is an entry of its own beside the default one, so
        // both have to be restored.
        QApplication::setFont(m_font);
        QApplication::setFont(m_font, "QSmallFont");
    }

    void nothingIsClipped_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("standard font") << 1.0;
        QTest::newRow("font half as large again") << 1.5;
        QTest::newRow("font twice as large") << 2.0;
    }

    void nothingIsClipped()
    {
        QFETCH(double, scale);
        QFont font = m_font;
        // With a standard font of 10 points, for example, the rows give 10, 15 and 20 points.
        font.setPointSizeF(m_font.pointSizeF() * scale);
        QApplication::setFont(font);
        QApplication::setFont(font, "QSmallFont");

        // Asked for after the fonts are set, so that the contents are sized for the font under
        // test.
        applicationPrefs* application = applicationPrefs::instance();
        // Read before the loop below closes the window. The last check wants more than 600 * scale
        // * 0.8, which is 720 at 1.5 and 960 at 2.0, so growth may lag a fifth behind the font.
        const QSize applicationSize = application->sizeHint();
        // The casts to the common base are needed because a braced list must have one element
        // type.
        for (QDialog* window :
             {static_cast<QDialog*>(application), static_cast<QDialog*>(documentPrefs::instance()),
              static_cast<QDialog*>(updateWindow::instance())}) {
            const QStringList problems = layoutProblems(window);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        }
        // The window takes the size its contents ask for at that font.
        if (scale > 1)
            QVERIFY(applicationSize.width() > 600 * scale * 0.8);
    }

    void windowsCarryNoMinimiseOrMaximiseButton()
    {
        QPointer<applicationPrefs> application = applicationPrefs::instance();
        QPointer<documentPrefs> document = documentPrefs::instance();
        QPointer<updateWindow> update = updateWindow::instance();
        for (QWidget* window :
             {static_cast<QWidget*>(application.data()), static_cast<QWidget*>(document.data()),
              static_cast<QWidget*>(update.data())}) {
            const Qt::WindowFlags flags = window->windowFlags();
            // Masking with both hints at once makes the test fail if either button is present.
            QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            window->close();
        }
    }
};

QTEST_MAIN(PrefsLayoutTest)
#include "PrefsLayoutTest.moc"
