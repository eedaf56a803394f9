#pragma once

#include "PreferencesWindow.h"
#include "ShownValues.h"

#include <QColor>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;

// The modal window that edits the front document's print margins, spacing,
// print size adjustment, background colour and text font through the
// settings globals; its caller applies them to the document.
class documentPrefs : public PreferencesWindow
{
public:
    // A fresh window, built hidden, its settings loaded.
    static documentPrefs* instance();
    // Shows a fresh window modally with the document's background colour;
    // answers the background chosen after OK, or none after Cancel.
    static std::optional<QColor> ask(const QColor& background);

    static double pixelsToInches(double points) { return points / 72.0; }
    static double InchesToPixels(double inches) { return inches * 72.0; }

    QColor tempColor = Qt::black;

    QWidget* bgColorCanvas = nullptr;
    QGroupBox* sectionFontSizeGroupBox = nullptr;
    QComboBox* fontPopup = nullptr;
    QComboBox* sizePopup = nullptr;
    QGroupBox* MarginGroupBox = nullptr;
    QLineEdit* MarginEdit[4] = {nullptr, nullptr, nullptr, nullptr};
    QCheckBox* CheckAutoResize = nullptr;
    QLineEdit* AutoResizeEdit = nullptr;
    QComboBox* PopupLineSpacing = nullptr;
    QCheckBox* CheckSectionNewPage = nullptr;

    void ButtonOK_Action() override;
    void bgColorCanvas_MouseUp();
    static bool MarginEdit_KeyDown(const QString& key);
    static bool AutoResizeEdit_KeyDown(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    documentPrefs();
    void CreateControls();
    QWidget* createGeneralTab();
    QWidget* createPrintingTab();
    void Event_Open();

    std::optional<QColor> chosenBackground;

    // What the fields and pop-ups showed at opening.
    ShownValues m_shown;
};
