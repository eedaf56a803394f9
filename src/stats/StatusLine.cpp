#include "stats/StatusLine.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "document/CanvasControl.h"
#include "document/docWindow.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "glossary/Glossary.h"
#include "stats/InfoLine.h"
#include "stats/StatsDialog.h"
#include "stats/StatsGathering.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QVariant>

namespace StatusLine {
namespace {

const char* const kShownText = "statusLineText";

// Stores the text an area shows and repaints the area when it changed.
void show(CanvasControl* area, const QString& text, bool cutToWidth)
{
    if (!area)
        return;
    if (area->Paint && area->property(kShownText).toString() == text)
        return;
    area->setProperty(kShownText, text);
    // The date and the clock take the room their text needs.
    if (!cutToWidth)
        area->setMinimumWidth(QFontMetrics(InfoLine::statusFont()).horizontalAdvance(text));
    area->Paint = [area, text, cutToWidth](QPainter& painter) {
        InfoLine::paint(painter, area->width(), area->height(), text, cutToWidth);
    };
    area->update();
}

bool infoDisplay_MouseDown(docWindow& window)
{
    if (Seams::optionKey()) {
        if (class App* app = App())
            app->showHelp(false);
        return true;
    }
    window.OkayToDrawInfo = true;
    window.updateStats();
    return false;
}

void infoDisplay_MouseEnter(docWindow& window)
{
    window.OkayToDrawInfo = true;
    window.updateStats();
}

} // namespace

void bind(docWindow& window)
{
    docWindow* w = &window;
    window.infoDisplay->MouseDown = [w](int, int) { return infoDisplay_MouseDown(*w); };
    window.infoDisplay->MouseEnter = [w] { infoDisplay_MouseEnter(*w); };

    window.timeDisplay->MouseEnter = [w] {
        w->drawInfo(QStringLiteral(
            "Click to insert the time. Alt-click insert the time in your secondary format."));
    };
    window.timeDisplay->MouseExit = [w] { w->drawInfo(QString()); };
    window.timeDisplay->MouseDown = [w](int, int) {
        InsertTime(*w);
        return false;
    };
    window.dateDisplay->MouseEnter = [w] {
        w->drawInfo(QStringLiteral(
            "Click to insert the date. Alt-click insert the date in your secondary format."));
    };
    window.dateDisplay->MouseExit = [w] { w->drawInfo(QString()); };
    window.dateDisplay->MouseDown = [w](int, int) {
        InsertDate(*w);
        return false;
    };

    QObject::connect(window.clockTimer, &QTimer::timeout, w, [w] { w->clockTimer_Action(); });
    QObject::connect(window.statsTimer, &QTimer::timeout, w, [w] { w->statsTimer_Action(); });
    window.drawClocks();
}

void insertDateOrTime(docWindow& window, int format)
{
    if (format >= 0 && format <= 4) {
        const QString moment = GlobalsModule::returnDateOrTime(format);
        window.saveUndo();
        window.wpText->setSelText(moment);
        return;
    }
    if (format < 5 || format > 8)
        return;
    // A layout of the user's own: the glossary item named for dates (5, 7)
    // or times (6, 8), which takes its own undo snapshot.
    const int field = format == 5 || format == 7 ? 1 : 2;
    const QString name =
        NthField(GlobalsModule::gDateTimeGlossaryItem, QStringLiteral("\t"), field);
    if (name.isEmpty())
        return;
    if (const int item = Glossary::returnGlossaryItem(name))
        Glossary::doGlossaryItem(window.sectionPane(), item);
}

int dateFormat(int field)
{
    return NthField(GlobalsModule::gDefaultDateFormats, QStringLiteral(","), field)
        .trimmed()
        .toInt();
}

bool InsertDate(docWindow& window)
{
    insertDateOrTime(window, dateFormat(Seams::optionKey() ? 2 : 1));
    return false;
}

bool InsertTime(docWindow& window)
{
    insertDateOrTime(window, dateFormat(Seams::optionKey() ? 4 : 3));
    return false;
}

bool UtilitiesInfo(docWindow& window)
{
    if (!GlobalsModule::gInfoWindowToggle && StatsDialog::isOpen())
        StatsDialog::instance()->close();
    else
        window.gatherStats(false);
    return false;
}

int returnTotalBytes(docWindow& window)
{
    return StatsGathering::returnTotalBytes(window.theText);
}

void drawDate(docWindow& window, const QString& text)
{
    show(window.dateDisplay, text, false);
}

void drawTime(docWindow& window, const QString& text)
{
    show(window.timeDisplay, text, false);
}

} // namespace StatusLine

// ---- the document window's statistics operations ---------------------------

void docWindow::updateDisplay()
{
    updateStats();
}

void docWindow::drawInfo(const QString& text)
{
    StatusLine::show(infoDisplay, GlobalsModule::isActive ? text : QString(), true);
}

void docWindow::updateStats()
{
    if (selectedRow() < 0 || !GlobalsModule::gInfoDisplay || !OkayToDrawInfo)
        return;
    bufferedInfo = InfoLine::runningCounts(paneText(), wpText->SelText());
    drawInfo(bufferedInfo);
    OkayToDrawInfo = false;
    wpText->document()->setModified(false);
}

void docWindow::statsTimer_Action()
{
    if (Seams::ticks() - typingTime <= 120)
        return;
    // Read while the writer rests, so that the first key after the pause
    // takes its undo snapshot without copying the text.
    paneText();
    if (wpText->document()->isModified()) {
        bufferedInfo.clear();
        OkayToDrawInfo = true;
        updateStats();
    }
}

void docWindow::clockTimer_Action()
{
    drawClocks();
}

void docWindow::drawClocks()
{
    if (!GlobalsModule::gDateClockOn) {
        StatusLine::drawDate(*this, QString());
        StatusLine::drawTime(*this, QString());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const bool seconds = GlobalsModule::gSecondsClock;
    StatusLine::drawTime(*this, GlobalsModule::returnDateOrTime(seconds ? 3 : 4, now));
    const int period = seconds ? 1000 : 60000;
    if (clockTimer->interval() != period)
        clockTimer->setInterval(period);
    theDate = GlobalsModule::returnDateOrTime(2, now);
    StatusLine::drawDate(*this, theDate);
}

void docWindow::loadInfo(int n)
{
    if (n >= 1 && n <= ubound() && theText[n])
        StatsGathering::loadInfo(*theText[n]);
}

void docWindow::loadInfo()
{
    for (int n = 1; n <= ubound(); ++n)
        loadInfo(n);
}

void docWindow::gatherStats(bool allSections)
{
    const int row = selectedRow();
    if (row >= 0)
        selectRow(row); // stores the pane into its section first
    const QString selected = wpText->SelText();
    GlobalsModule::gStats = allSections
                                ? StatsGathering::gatherFull(theText, selected)
                                : StatsGathering::gatherBrief(theText, selectedRow(), selected);
    GlobalsModule::gCurrentDoc = this;
    StatsDialog* window = StatsDialog::instance();
    window->setWindowTitle(u'"' + windowTitleText() + QStringLiteral("\" Statistics"));
    window->show();
    window->update();
}
