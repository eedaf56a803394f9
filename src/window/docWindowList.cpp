// The section list's own handlers and its contextual menu.
#include "window/docWindow.h"

#include "appvalues/AppServices.h"
#include "appvalues/GlobalsModuleAppValues.h"
#include "document/TextClass.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "sections/SectionCommands.h"
#include "sections/SectionMenuCommands.h"
#include "settings/GlobalsModuleSettings.h"
#include "window/EditWindow.h"
#include "window/SectionListBox.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void docWindow::topicsList_Open()
{
    topicsList->setDragEnabled(true);
    topicsList->setListFont(GlobalsModule::gSectionListFont, GlobalsModule::gSectionListFontSize);
}

bool docWindow::topicsList_KeyDown(const QString& key)
{
    // The Help key opens the manual; every other key keeps the list's own.
    if (key != QString(QChar(5)))
        return false;
    if (AppServices* app = AppServices::current())
        app->showHelp(false);
    return true;
}

bool docWindow::topicsList_IsViewed(const TextClass* section) const
{
    return EditWindow::isShowing(this, section);
}

void docWindow::topicsList_DoubleClick()
{
    // List rows count from 0 and sections from 1, hence the row + 1 below; a double click with no
    // row selected does nothing.
    const int row = topicsList->ListIndex();
    if (row < 0)
        return;
    // Command opens a view window for any row, Option only for a row that is not italic. Option on
    // an italic row therefore falls through to renaming, like a plain double click.
    if (Seams::commandKey() || (Seams::optionKey() && !topicsList->CellItalic(row)))
        EditWindow::openOrTell(sectionPane(), *topicsList, row + 1);
    else
        m_sectionCommands->doRenameSection();
}

// The captions are also the keys that topicsList_ContextualMenuAction compares, so a caption
// changed here must be changed there too.
void docWindow::topicsList_ConstructContextualMenu(QMenu* menu, int x, int y)
{
    const int selected = topicsList->ListIndex();
    const int count = topicsList->ListCount();
    // An italic row gets no view item, the same rule the menu enabler applies to
    // UtilitiesOpenViewWindow.
    if (selected != -1 && !topicsList->CellItalic(selected)) {
        menu->addAction(QStringLiteral("Open View Window"));
        menu->addSeparator();
    }
    menu->addAction(QStringLiteral("New Section"));
    if (selected != -1) {
        menu->addAction(QStringLiteral("Rename Section"));
        menu->addAction(QStringLiteral("Duplicate Section"));
    }
    // Merging and rearranging need at least two sections but no selection.
    if (count > 1) {
        menu->addAction(QStringLiteral("Merge Sections"));
        menu->addAction(QStringLiteral("Rearrange Sections"));
    }
    // The last remaining section is never offered for deletion.
    if (count > 1 && selected != -1)
        menu->addAction(QStringLiteral("Delete Section"));
    menu->addSeparator();

    // Colours act on the row under the pointer; a click on no row offers none.
    const int row = topicsList->rowAt(QPoint(x, y));
    // Besides a click below the rows, this stops a row without a section from indexing past the
    // end of theText.
    if (row < 0 || row + 1 > ubound())
        return;
    const QString current = GlobalsModule::returnColorName(theText[row + 1]->bgColor);
    // Without a colour table the count is 1, which leaves just the None and Custom items.
    const int named = GlobalsModule::gColorByName ? GlobalsModule::gColorByName->Count() : 1;
    // The last slot of the table is shown as None and one extra turn adds Custom. With a count of
    // 9, items 1 to 8 carry colour names, 9 is None and 10 is Custom.
    for (int j = 1; j <= named + 1; ++j) {
        const QString name = GlobalsModule::returnColorName(j);
        QString text = QStringLiteral("Section Color: ") + name;
        bool checked = TextEquals(name, current);
        if (j == named) {
            text = QStringLiteral("Section Color: None");
            // No colour is stored as black, as choosing None sets it, so the check mark goes by
            // that name and not by the slot's own.
            checked = TextEquals(current, QStringLiteral("Black"));
        } else if (j == named + 1) {
            text = QStringLiteral("Section Color: Custom");
        }
        QAction* action = menu->addAction(text);
        // The row travels with the action because the row under the pointer need not be the
        // selected one.
        action->setData(row);
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

// The section commands and the view window work on the selection, while the colour commands use
// tag, the row from 0, and so pass tag + 1.
bool docWindow::topicsList_ContextualMenuAction(const QString& text, int tag)
{
    SectionMenuCommands& sections = *m_sectionCommands;
    if (text == QLatin1String("New Section"))
        sections.menuAddSection();
    else if (text == QLatin1String("Rename Section"))
        sections.doRenameSection();
    else if (text == QLatin1String("Duplicate Section"))
        sections.menuDuplicateSection();
    else if (text == QLatin1String("Merge Sections"))
        sections.menuMergeSections();
    else if (text == QLatin1String("Rearrange Sections"))
        sections.menuRearrangeSections();
    else if (text == QLatin1String("Delete Section"))
        sections.menuDeleteSection(Seams::optionKey());
    else if (text == QLatin1String("Open View Window"))
        EditWindow::openOrTell(sectionPane(), *topicsList, topicsList->ListIndex() + 1);
    else if (text == QLatin1String("Section Color: None"))
        m_doc->setSectionColor(tag + 1, QColor(0, 0, 0));
    else if (text == QLatin1String("Section Color: Custom")) {
        // theText is read directly here, so the number must lie from 1 to ubound(); a tag of -1
        // would give 0 and is dropped.
        if (tag + 1 < 1 || tag + 1 > ubound())
            return true;
        // The chooser gets a copy of the present colour to start from, and the section changes
        // only if a colour is accepted.
        QColor color = theText[tag + 1]->bgColor;
        if (Seams::selectColor(color, QStringLiteral("Choose a row color")))
            m_doc->setSectionColor(tag + 1, color);
    } else if (text.startsWith(QLatin1String("Section Color: "))) {
        // The prefix is 15 characters long, so "Section Color: Blue" leaves "Blue". None and
        // Custom share the prefix and must be tested before this branch.
        m_doc->setSectionColor(tag + 1, SectionCommands::chooseColor(sectionPane(), text.mid(15)));
    }
    return true;
}
