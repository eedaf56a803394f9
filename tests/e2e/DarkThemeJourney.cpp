// A desktop with a dark theme: every text the program draws, in every window
// the user can reach, reads on what it is drawn on (WCAG's 4.5:1 for body
// text). The colours are read from the paint calls the windows make, so a
// colour fixed in the code shows however the palette says it should look.
#include "DrawnText.h"
#include "E2E.h"
#include "WindowTable.h"

#include "dialogs/HotHelpStrip.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/TextContrast.h"
#include "prefs/documentPrefs.h"
#include "window/SectionListBox.h"
#include "window/docWindow.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFile>
#include <QPalette>
#include <QSet>
#include <QStyleFactory>
#include <QTest>

namespace {

// A dark palette as a dark desktop theme gives it; its own pairs read.
QPalette darkPalette()
{
    const QColor window(45, 45, 48);
    const QColor text(230, 230, 230);
    const QColor dimmed(128, 128, 128);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::AlternateBase, QColor(40, 40, 44));
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::PlaceholderText, QColor(150, 150, 150));
    dark.setColor(QPalette::Button, QColor(60, 60, 64));
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::ToolTipBase, QColor(60, 60, 64));
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Light, QColor(80, 80, 84));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 70));
    dark.setColor(QPalette::Mid, QColor(52, 52, 56));
    dark.setColor(QPalette::Dark, QColor(25, 25, 27));
    dark.setColor(QPalette::Shadow, QColor(10, 10, 10));
    dark.setColor(QPalette::Highlight, QColor(38, 79, 120));
    dark.setColor(QPalette::HighlightedText, Qt::white);
    dark.setColor(QPalette::Link, QColor(120, 170, 255));
    dark.setColor(QPalette::LinkVisited, QColor(190, 150, 255));
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, dimmed);
    return dark;
}

// The fixture story with colours of its own: a light and a dark section
// colour, and the white page it stores.
QString colouredStory()
{
    const QString path = E2E::homeCopy(QStringLiteral("Story.qll"));
    QByteArray bytes = E2E::fileBytes(path);
    const QByteArray none = "bgColor=\"000000\"";
    bytes.replace(bytes.indexOf(none), none.size(), "bgColor=\"FFEE88\"");
    bytes.replace(bytes.indexOf(none), none.size(), "bgColor=\"203060\"");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

QString nameOf(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// A help strip shows a sentence while the pointer is over a control: the
// pointer goes over each control until one has a sentence.
void showHelp(QWidget* window)
{
    for (HotHelpStrip* strip : window->findChildren<HotHelpStrip*>()) {
        for (QWidget* control : window->findChildren<QWidget*>()) {
            if (!strip->helpText.isEmpty())
                break;
            QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(control, &enter);
        }
    }
}

// Reads every text the window's widgets draw; the widgets that drew one go
// into drew.
void readWindow(QWidget* window, QStringList& faults, QSet<const QWidget*>& drew)
{
    QVERIFY(QTest::qWaitForWindowExposed(window));
    showHelp(window);
    QApplication::processEvents();
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* widget : std::as_const(widgets)) {
        // Greyed-out text is meant to recede.
        if (!widget->isVisibleTo(window) || widget->window() != window || !widget->isEnabled())
            continue;
        for (const DrawnText& drawn : drawnTexts(widget)) {
            if (drawn.text.trimmed().isEmpty())
                continue;
            drew << widget;
            const double contrast = TextContrast::ratio(drawn.ink, drawn.ground);
            if (contrast >= TextContrast::kReadable)
                continue;
            faults << QStringLiteral("%1: %2 \"%3\" is %4 on %5, %6:1")
                          .arg(WindowTable::nameOf(window), nameOf(widget), drawn.text.left(40),
                               drawn.ink.name(), drawn.ground.name())
                          .arg(contrast, 0, 'f', 1);
            break; // one fault a widget tells enough
        }
    }
    for (const HotHelpStrip* strip : window->findChildren<HotHelpStrip*>())
        if (strip->isVisibleTo(window) && !drew.contains(strip))
            faults << WindowTable::nameOf(window) +
                          QStringLiteral(": the help strip shows nothing");
}

void readWindow(QWidget* window, QStringList& faults)
{
    QSet<const QWidget*> drew;
    readWindow(window, faults, drew);
}

} // namespace

class DarkThemeJourney : public QObject
{
    Q_OBJECT

public:
    static QStringList commandLine() { return {}; }

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(darkPalette());
        const QString story = colouredStory();
        QVERIFY(!story.isEmpty());
        WindowTable::openStory(story);
    }

    void init() { WindowTable::showOpening(); }

    // The page keeps the white the document stores, and the pane, the
    // section list and the status line with its date and clock all read.
    void documentWindowReads()
    {
        docWindow* story = E2E::frontDocument();
        QCOMPARE(story->wpText->BackColor(), QColor(Qt::white));
        QSet<const QWidget*> drew;
        WindowTable::verifyNone(WindowTable::lookAtDocument(
            [&drew](QWidget* window, QStringList& faults) { readWindow(window, faults, drew); }));
        for (const QWidget* part :
             {story->wpText->viewport(), story->topicsList->viewport(),
              static_cast<QWidget*>(story->infoDisplay), static_cast<QWidget*>(story->dateDisplay)})
            QVERIFY2(drew.contains(part), qPrintable(nameOf(part) + " drew no text"));
    }

    // The page in a colour the writer picks in Document Settings: dark or
    // light, its text reads on it.
    void pickedPageReads_data()
    {
        QTest::addColumn<QColor>("page");
        QTest::newRow("navy") << QColor(0x20, 0x30, 0x60);
        QTest::newRow("cream") << QColor(0xFF, 0xF8, 0xDC);
    }

    void pickedPageReads()
    {
        QFETCH(QColor, page);
        docWindow* story = E2E::frontDocument();
        E2E::answers().colors << page;
        E2E::answers().dialogs << [](QDialog* dialog) {
            auto* settings = dynamic_cast<documentPrefs*>(dialog);
            if (!settings)
                return int(QDialog::Rejected);
            dialog->show();
            E2E::click(settings->bgColorCanvas);
            return E2E::pressing(QStringLiteral("Save"))(dialog);
        };
        QVERIFY(E2E::choose({"File", "Document Settings..."}));
        QCOMPARE(story->wpText->BackColor(), page);
        QStringList faults;
        readWindow(story, faults);
        WindowTable::verifyNone(faults);
    }

    void everyWindowReads_data() { WindowTable::addRowData(); }

    void everyWindowReads()
    {
        QFETCH(int, row);
        const auto look = [](QWidget* window, QStringList& faults) { readWindow(window, faults); };
        WindowTable::verifyNone(WindowTable::visit(WindowTable::rows()[row], look));
    }
};

QUILLET_E2E_MAIN(DarkThemeJourney)
#include "DarkThemeJourney.moc"
