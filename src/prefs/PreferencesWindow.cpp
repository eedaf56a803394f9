/*
 * Builds the frame of a preferences dialog in steps that must keep their order. The constructor
 * makes the tab panel, addFoot the help strip and the buttons, and arrangeWithHelp comes last, as
 * it lays out all of these together with the help texts gathered on the way.
 */
#include "PreferencesWindow.h"

#include "prefsWidgets.h"

#include "dialogs/HotHelpStrip.h"

#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

using namespace prefsWidgets;

PreferencesWindow::PreferencesWindow(const QString& title) : QDialog(frontWindow())
{
    // Closing deletes the window, so it has to be created with new and not used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    TabPanel1 = new QTabWidget(this);
}

void PreferencesWindow::addFoot()
{
    // Made before any attachHelp call, which dereferences it.
    hotHelp = new HotHelpStrip(smallSystem(), this);
    m_buttons = saveButtons(this, ButtonCancel, ButtonOK);
    connect(ButtonOK, &QPushButton::clicked, this, &PreferencesWindow::ButtonOK_Action);
    connect(ButtonCancel, &QPushButton::clicked, this, &PreferencesWindow::ButtonCancel_Action);

    attachHelp(TabPanel1, "The tab panel allows you to choose between several sets of "
                          "Preferences. Click the tab name to switch between sets.");
    attachHelp(hotHelp, "Point at items to learn about what they do.");
    attachHelp(ButtonOK, "Save all changes made within this dialog.");
    attachHelp(ButtonCancel, "Don't save any changes made within this dialog.");
}

void PreferencesWindow::ButtonCancel_Action()
{
    reject();
}

void PreferencesWindow::attachHelp(QWidget* control, const char* text)
{
    m_helpTexts << QString::fromUtf8(text);
    hotHelp->attach(control, m_helpTexts.last());
}

QGroupBox* PreferencesWindow::arrangeWithHelp(const QStringList& otherTexts)
{
    // Takes the texts gathered so far; one attached later would not reach the help area.
    QGroupBox* area = helpArea(hotHelp, otherTexts + m_helpTexts);
    arrange(this, TabPanel1, area, m_buttons);
    settle(this);
    return area;
}
