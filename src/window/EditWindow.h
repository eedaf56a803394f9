#pragma once

#include "framework/MenuTarget.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class EditField;
class QLabel;
class QMenuBar;
class TextClass;
class docWindow;

// Shows one section of a document read-only in a window of its own. The view
// window knows its owner and its section by reference, so names with ":" and
// a document saved under a new name keep it tied to both; it closes with its
// owner.
class EditWindow : public QWidget, public MenuTarget
{
    Q_OBJECT

public:
    // Opens a view window of section n of the owner: placed over the owner's
    // editing pane, filled with the section's text and selection, listed in
    // the Window menu, and the section's row marked. Null for no such section.
    static EditWindow* open(docWindow& owner, int n);
    // Opens a view window of section n, telling the user when none can open.
    static void openOrTell(docWindow& owner, int n);
    // Retitles the owner's view windows of section n for the section's new name.
    static void renameViewsOf(const docWindow& owner, int n, const QString& newName);
    // Unmarks the rows whose sections no view window shows any more.
    static void unmarkClosedViews(docWindow& owner);
    // The open view windows of an owner.
    static QList<EditWindow*> windowsOf(const docWindow* owner);
    // Whether a view window of the section is open.
    static bool isShowing(const docWindow* owner, const TextClass* section);
    static void closeWindowsOf(const docWindow* owner);

    QPointer<docWindow> w;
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

    QMenuBar* m_menuBar = nullptr;
    bool m_closing = false;
};
