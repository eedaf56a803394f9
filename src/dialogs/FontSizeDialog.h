#pragma once

#include "dialogs/AnsweringDialog.h"
#include "framework/MenuTarget.h"

#include <optional>

class QLineEdit;
class QPushButton;

// Asks for a font size, 1 to 999, for the pane's selection.
class FontSizeDialog : public AnsweringDialog<int>, public MenuTarget
{
    Q_OBJECT

public:
    // Offers the size shown; answers the size chosen, or none after Cancel.
    static std::optional<int> ask(int shown);

    static constexpr int kLargestSize = 999;

    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QLineEdit* EditField1 = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();
    void EnableMenuItems() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FontSizeDialog();
    void Event_Open(int shown);
    bool EditField1_KeyDown(const class QKeyEvent& key);
};
