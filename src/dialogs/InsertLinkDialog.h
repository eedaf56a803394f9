#pragma once

#include "dialogs/AnsweringDialog.h"
#include "editing/Links.h"

#include <optional>

class QComboBox;
class QPushButton;
class QRadioButton;

// Picks a section and whether an insert or a link tag for it goes into the
// text.
class InsertLinkDialog : public AnsweringDialog<Links::LinkTag>
{
    Q_OBJECT

public:
    using Tag = Links::LinkTag;

    // Offers the sections, the first one chosen, and the insert tag or the
    // link tag; answers the tag chosen, or none after Cancel.
    static std::optional<Tag> ask(const QStringList& sections, bool insert);

    QComboBox* listPopup = nullptr;
    QPushButton* PushButton1 = nullptr; // OK
    QPushButton* PushButton2 = nullptr; // Cancel
    QRadioButton* insertRadio = nullptr;
    QRadioButton* linkRadio = nullptr;

    void PushButton1_Action();
    void PushButton2_Action();

private:
    InsertLinkDialog();
    void updateOK();
};
