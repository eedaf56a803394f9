#include "stats/StatusLine.h"

#include "appvalues/AppServices.h"
#include "document/Document.h"
#include "document/SectionPane.h"
#include "framework/AccessibleRole.h"
#include "framework/CanvasControl.h"
#include "framework/EditField.h"
#include "framework/FloatingPalette.h"
#include "framework/MenuTarget.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "glossary/Glossary.h"
#include "settings/GlobalsModuleSettings.h"
#include "stats/InfoLine.h"
#include "stats/StatsDialog.h"
#include "stats/StatsGathering.h"

#include <QDateTime>
#include <QFontMetrics>
#include <QPainter>
#include <QTimer>
#include <QVariant>

namespace {

const char* const kShownText = "statusLineText";
// What a screen reader calls an area while it shows nothing.
const char* const kEmptyName = "statusLineName";

// Stores the text an area shows and repaints the area when it changed.
void show(CanvasControl* area, const QString& text, bool cutToWidth)
{
    if (!area)
        return;
    if (area->Paint && area->property(kShownText).toString() == text)
        return;
    area->setProperty(kShownText, text);
    area->setAccessibleName(text.isEmpty() ? area->property(kEmptyName).toString() : text);
    // The date and the clock take the room their text needs.
    if (!cutToWidth)
        area->setMinimumWidth(QFontMetrics(InfoLine::statusFont()).horizontalAdvance(text));
    area->Paint = [area, text, cutToWidth](QPainter& painter) {
        InfoLine::paint(painter, area->width(), area->height(), text, cutToWidth);
    };
    area->update();
}

} // namespace

StatusLine::StatusLine(SectionPane& pane, const Controls& controls)
    : m_pane(pane), m_controls(controls)
{
    bindAreas();
    drawClocks();
}

void StatusLine::bindAreas()
{
    CanvasControl* info = m_controls.info;
    // To a screen reader the information line reads as text, and the date and
    // the clock are buttons that insert them.
    AccessibleRole::set(info, QAccessible::StaticText);
    AccessibleRole::set(m_controls.date, QAccessible::PushButton);
    AccessibleRole::set(m_controls.time, QAccessible::PushButton);
    m_controls.date->setProperty(kEmptyName, QStringLiteral("Date"));
    m_controls.time->setProperty(kEmptyName, QStringLiteral("Time"));
    info->MouseDown = [this](int, int) { return infoDisplay_MouseDown(); };
    info->MouseEnter = [this] {
        OkayToDrawInfo = true;
        updateStats();
    };
    const auto hint = [this](CanvasControl* area, const QString& text) {
        area->setAccessibleDescription(text);
        area->MouseEnter = [this, text] { drawInfo(text); };
        area->MouseExit = [this] { drawInfo(QString()); };
    };
    hint(m_controls.time,
         QStringLiteral(
             "Click to insert the time. Alt-click insert the time in your secondary format."));
    hint(m_controls.date,
         QStringLiteral(
             "Click to insert the date. Alt-click insert the date in your secondary format."));
    m_controls.time->MouseDown = [this](int, int) { return InsertTime(); };
    m_controls.date->MouseDown = [this](int, int) { return InsertDate(); };
}

bool StatusLine::infoDisplay_MouseDown()
{
    if (Seams::optionKey()) {
        if (AppServices* app = AppServices::current())
            app->showHelp(false);
        return true;
    }
    OkayToDrawInfo = true;
    updateStats();
    return false;
}

void StatusLine::drawInfo(const QString& text)
{
    show(m_controls.info, GlobalsModule::isActive ? text : QString(), true);
}

void StatusLine::updateDisplay()
{
    updateStats();
}

void StatusLine::updateStats()
{
    if (m_pane.shownSection() < 1 || !GlobalsModule::gInfoDisplay || !OkayToDrawInfo)
        return;
    EditField& pane = m_pane.pane();
    // The selection is counted where it stands in the pane's text, which
    // matches the pane offset for offset: nothing long is copied or counted
    // again at every key.
    const QString text = m_pane.paneText();
    const qsizetype start = qBound(0, pane.SelStart(), int(text.size()));
    const qsizetype length = qBound(qsizetype(0), qsizetype(pane.SelLength()), text.size() - start);
    bufferedInfo = InfoLine::runningCounts(m_pane.paneCharacters(), text.size(),
                                           QStringView(text).sliced(start, length));
    drawInfo(bufferedInfo);
    OkayToDrawInfo = false;
    pane.document()->setModified(false);
}

void StatusLine::showSectionCounts()
{
    // Drawn once the section's text is in the pane, not while it loads.
    OkayToDrawInfo = true;
    updateStats();
}

void StatusLine::statsTimer_Action(int typingTime)
{
    if (Seams::ticks() - typingTime <= 120)
        return;
    // Read while the writer rests, so that the first key after the pause
    // takes its undo snapshot without copying the text.
    m_pane.paneText();
    if (m_pane.pane().document()->isModified()) {
        bufferedInfo.clear();
        OkayToDrawInfo = true;
        updateStats();
    }
}

void StatusLine::drawClocks()
{
    if (!GlobalsModule::gDateClockOn) {
        drawDate(QString());
        drawTime(QString());
        return;
    }
    const QDateTime now = QDateTime::currentDateTime();
    const bool seconds = GlobalsModule::gSecondsClock;
    drawTime(GlobalsModule::returnDateOrTime(seconds ? 3 : 4, now));
    const int period = seconds ? 1000 : 60000;
    if (m_controls.clock->interval() != period)
        m_controls.clock->setInterval(period);
    theDate = GlobalsModule::returnDateOrTime(2, now);
    drawDate(theDate);
}

void StatusLine::drawDate(const QString& text)
{
    show(m_controls.date, text, false);
}

void StatusLine::drawTime(const QString& text)
{
    show(m_controls.time, text, false);
}

void StatusLine::gatherStats(bool allSections)
{
    // The pane's text is counted as it stands, stored without a swap: a swap
    // takes a new undo snapshot, and the gathering runs whenever the window
    // comes to the front.
    const int shown = m_pane.shownSection();
    if (shown > 0)
        m_pane.storeForChange();
    const QString selected = m_pane.pane().SelText();
    const auto& sections = m_pane.document().theText;
    GlobalsModule::gStats =
        allSections ? StatsGathering::gatherFull(sections, selected)
                    : StatsGathering::gatherBrief(sections, shown - 1, selected,
                                                  shown > 0 ? std::optional(m_pane.paneLength())
                                                            : std::nullopt);
    m_pane.makeCurrent();
    StatsDialog* window = StatsDialog::instance();
    window->setWindowTitle(u'"' + m_pane.title() + QStringLiteral("\" Statistics"));
    window->show();
    window->update();
}

void StatusLine::insertDateOrTime(int format)
{
    // With no section shown there is nothing to insert into.
    if (m_pane.shownSection() == 0)
        return;
    if (format >= 0 && format <= 4) {
        const QString moment = GlobalsModule::returnDateOrTime(format);
        m_pane.saveUndo();
        m_pane.pane().setSelText(moment);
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
        Glossary::doGlossaryItem(m_pane, item);
}

int StatusLine::dateFormat(int field)
{
    return NthField(GlobalsModule::gDefaultDateFormats, QStringLiteral(","), field)
        .trimmed()
        .toInt();
}

bool StatusLine::InsertDate()
{
    insertDateOrTime(dateFormat(Seams::optionKey() ? 2 : 1));
    return false;
}

bool StatusLine::InsertTime()
{
    insertDateOrTime(dateFormat(Seams::optionKey() ? 4 : 3));
    return false;
}

void StatusLine::addMenuHandlers(MenuTarget& target)
{
    target.AddMenuHandler(QStringLiteral("UtilitiesInfo"), [this] { return UtilitiesInfo(); });
    target.AddMenuHandler(QStringLiteral("InsertTime"), [this] { return InsertTime(); });
    target.AddMenuHandler(QStringLiteral("InsertDate"), [this] { return InsertDate(); });
    target.AddMenuEnabler([this, &target] {
        const bool selected = m_pane.shownSection() != 0;
        target.EnableIfHandled(QStringLiteral("UtilitiesInfo"));
        target.EnableIfHandled(QStringLiteral("InsertTime"), selected);
        target.EnableIfHandled(QStringLiteral("InsertDate"), selected);
    });
}

bool StatusLine::UtilitiesInfo()
{
    if (!GlobalsModule::gInfoWindowToggle && StatsDialog::isOpen()) {
        StatsDialog::instance()->close();
    } else {
        gatherStats(false);
        FloatingPalette::present(StatsDialog::instance());
    }
    return false;
}
