#pragma once

#include "framework/MenuTarget.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// Asks for a font size, 1 to 999, for the pane's selection. The size comes in
// and goes out in GlobalsModule::gFontSize; GlobalsModule::gDialogReturn is
// true after OK and false after Cancel.
class FontSizeDialog : public QDialog, public MenuTarget
{
    Q_OBJECT

public:
    static FontSizeDialog* instance();

    static constexpr int kLargestSize = 999;

    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QLineEdit* EditField1 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void EnableMenuItems() override;

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FontSizeDialog();
    void Event_Open();
    bool EditField1_KeyDown(const class QKeyEvent& key);
};
