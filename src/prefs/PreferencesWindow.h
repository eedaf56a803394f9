#pragma once

#include <QDialog>
#include <QStringList>

class HotHelpStrip;
class QDialogButtonBox;
class QGroupBox;
class QPushButton;
class QTabWidget;

// A modal preference window: tabs over a help strip that tells about the
// control under the pointer, and "Don't Save" and "Save" at its foot.
class PreferencesWindow : public QDialog
{
public:
    QTabWidget* TabPanel1 = nullptr;
    HotHelpStrip* hotHelp = nullptr;
    QPushButton* ButtonCancel = nullptr;
    QPushButton* ButtonOK = nullptr;

    // Writes the settings back and closes the window.
    virtual void ButtonOK_Action() = 0;
    void ButtonCancel_Action();

protected:
    // A window over the one in front, its tabs still empty.
    explicit PreferencesWindow(const QString& title);

    // The help strip and the buttons, made once the tabs are filled so that
    // the buttons come last in the Tab key's order.
    void addFoot();
    // The strip shows the text while the pointer is over the control.
    void attachHelp(QWidget* control, const char* text);
    // Lays the window out, its help area large enough for every text
    // attached and the others given, which the subclass shows itself.
    // Answers the help area.
    QGroupBox* arrangeWithHelp(const QStringList& otherTexts = {});

private:
    QDialogButtonBox* m_buttons = nullptr;
    QStringList m_helpTexts;
};
