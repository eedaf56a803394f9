#pragma once

#include "framework/MenuTarget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class EditField;
class QLabel;
class QMenuBar;
class SectionListBox;
class SectionPane;
class TextClass;

// Shows one section of a document read-only in a window of its own. The view
// window knows its owner and its section by reference, so names with ":" and
// a document saved under a new name keep it tied to both, and retitles
// itself when either changes; it closes with its owner. It reaches the owner
// through the owner's pane and marks the section's row in the owner's list.
class EditWindow : public QWidget, public MenuTarget
{
    Q_OBJECT

public:
    // Opens a view window of section n of the pane's document: placed over
    // the editing pane, filled with the section's text and selection, listed
    // in the Window menu, and the section's row marked. Null for no such
    // section.
    static EditWindow* open(SectionPane& owner, SectionListBox& list, int n);
    // Opens a view window of section n, telling the user when none can open.
    static void openOrTell(SectionPane& owner, SectionListBox& list, int n);
    // Unmarks the rows whose sections no view window shows any more.
    static void unmarkClosedViews(SectionPane& owner, SectionListBox& list);
    // The open view windows of an owner window.
    static QList<EditWindow*> windowsOf(const QWidget* owner);
    // Whether a view window of the section is open.
    static bool isShowing(const QWidget* owner, const TextClass* section);
    static void closeWindowsOf(const QWidget* owner);

    // The owner's window, and its pane while the window lives.
    QPointer<QWidget> w;
    std::weak_ptr<TextClass> section;
    bool firstOpen = false;

    EditField* wpText = nullptr;
    QLabel* Canvas1 = nullptr;
    QLabel* StaticText1 = nullptr;

    // Sets the title to the owner's title, ":" and the section's name.
    void refreshTitle();
    // Finds GlobalsModule::gFind from the caret, or after the start of a
    // selection, wrapping around; false, after telling the user, when the
    // text holds no match.
    bool find();

    bool _EditSelectAll_Action();
    bool _FileClose_Action();
    bool _UtilitiesFind_Action();
    bool _UtilitiesFindAgain_Action();
    void EnableMenuItems() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    EditWindow();
    void Event_Activate();
    int sectionNumber() const;
    int menuBarHeight() const;

    SectionPane* m_pane = nullptr;
    QPointer<SectionListBox> m_list;
    QMenuBar* m_menuBar = nullptr;
    bool m_closing = false;
};
