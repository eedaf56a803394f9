/*
 * Builds, fills and reads back the document settings window. ask() makes a window through
 * instance(), whose constructor creates the controls before Event_Open loads the globals into
 * them, then sets the background and runs it modally. Changes stay in the controls and tempColor
 * until ButtonOK_Action writes the globals and sets chosenBackground. Event_Open also notes what
 * the fields and pop-ups show, so that OK can leave a setting alone when its control was not
 * touched. Key presses in the number fields pass through eventFilter, which refuses characters
 * that do not belong in them.
 */
#include "documentPrefs.h"

#include "prefsWidgets.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/HotHelpStrip.h"
#include "document/MarginClass.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "framework/TextContrast.h"
#include "printing/PrintGlobals.h"
#include "settings/GlobalsModuleSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Line spacing factors by pop-up position; the item shown as "1" stands for 1.2. The order must
// match the items added in createPrintingTab.
const double leadings[] = {1.2, 1.5, 2, 3};

// The character a key would type, which the key filters judge. Keys that
// type nothing (Return, Escape, arrows, Home, End, Delete) and shortcuts
// such as copy and paste give an empty text and go on as usual.
QString typedCharacter(const QKeyEvent* event)
{
    // Only the first character decides whether the text counts as typed. Tab and Backspace are
    // control characters, not printable ones, so they come out empty too and reach the field
    // unfiltered.
    const QString text = event->text();
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QString();
    if (text.isEmpty() || !text.at(0).isPrint())
        return QString();
    return text;
}

// The swatch: a rounded square in the chosen colour with a sample word in
// the colour the page's text takes on it. It grows with a font too tall for
// its standard size.
class colorSwatch : public QWidget
{
public:
    // The window is kept besides being the first parent, because adding the swatch to a layout
    // moves it under the group box, while painting still needs the window's tempColor.
    explicit colorSwatch(documentPrefs* window) : QWidget(window), m_window(window)
    {
        setFocusPolicy(Qt::NoFocus);
        // A screen reader presses it as a click does.
        AccessibleRole::set(this, QAccessible::PushButton);
        setAccessibleName(QStringLiteral("Text Background Color"));
        // Three text lines high at least: a line spacing of 20 gives a side of 60 rather than 48.
        const int side = std::max(standardSide, fontMetrics().lineSpacing() * 3);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Scales a measure of the 48-pixel design to the real side, multiplying first so that
        // integer division loses little: on a side of 60, 10 becomes 12 and 30 becomes 37.
        const auto at = [this](int standard) { return standard * width() / standardSide; };
        QPainterPath filled;
        filled.addRoundedRect(QRectF(0, 0, width(), height()), 5, 5);
        painter.fillPath(filled, m_window->tempColor);
        painter.setPen(
            TextContrast::readableOn(m_window->tempColor, palette().color(QPalette::Text)));
        painter.drawText(at(10), at(30), QStringLiteral("text"));
        painter.setPen(palette().color(QPalette::WindowText));
        // The outline is one pixel smaller than the fill because the pen is drawn along the edge,
        // and its right and bottom lines would otherwise fall outside the widget.
        painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 5, 5);
    }
    // A plain QWidget ignores a press, which then goes to its parent; accepting it makes Qt
    // deliver the matching release here, where the colour choice starts.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override { m_window->bgColorCanvas_MouseUp(); }

private:
    static constexpr int standardSide = 48;
    documentPrefs* m_window;
};

} // namespace

using namespace prefsWidgets;

// Loading follows construction, as Event_Open writes into controls the constructor has made. The
// window is not shown here.
documentPrefs* documentPrefs::instance()
{
    auto* window = new documentPrefs;
    window->Event_Open();
    return window;
}

// The background is set after loading and before the window is shown, so the swatch first paints
// in the document's colour. Since chosenBackground is filled in ButtonOK_Action and nowhere else,
// it stays empty when the window is cancelled.
std::optional<QColor> documentPrefs::ask(const QColor& background)
{
    documentPrefs* window = instance();
    window->tempColor = background;
    return askModal(window, &documentPrefs::chosenBackground);
}

documentPrefs::documentPrefs() : PreferencesWindow(QStringLiteral("Document Preferences"))
{
    CreateControls();
}

void documentPrefs::CreateControls()
{
    // The tabs must be built before the help texts are attached, because the control pointers
    // passed to attachHelp are null until then.
    TabPanel1->addTab(createGeneralTab(), QStringLiteral("General"));
    TabPanel1->addTab(createPrintingTab(), QStringLiteral("Printing"));
    addFoot();
    attachHelp(CheckSectionNewPage, "Enable this to ensure all Sections start on a fresh page.");
    attachHelp(MarginGroupBox,
               "Define the top, left, right, and bottom margins used for printing your "
               "document.");
    attachHelp(PopupLineSpacing,
               "Sets the line spacing (leading) for the entire document (i.e. 2 = "
               "double space).");
    attachHelp(sectionFontSizeGroupBox,
               "This sets the font and text size of this document's text.");
    attachHelp(CheckAutoResize,
               "This will resize ALL text at print time (i.e. with -2 as the value, 14 "
               "point text would print as 12). Useful for editing text at a larger "
               "size. Note:  does not affect headers and footers.");

    arrangeWithHelp();
}

QWidget* documentPrefs::createGeneralTab()
{
    auto* tab = new QWidget;
    auto* background = new QGroupBox(QStringLiteral("Text Background"));
    QLabel* text = explanation(QStringLiteral("Click to select a text background color for "
                                              "this document. You set the text color via the "
                                              "Default Style in the Stylesheet Palette."),
                               45);
    // The swatch reads tempColor at each painting, so later changes of that colour need just an
    // update() to show.
    bgColorCanvas = new colorSwatch(this);
    auto* backgroundRow = new QHBoxLayout(background);
    backgroundRow->addWidget(text);
    backgroundRow->addStretch();
    backgroundRow->addWidget(bgColorCanvas, 0, Qt::AlignTop);

    sectionFontSizeGroupBox = new QGroupBox(QStringLiteral("Text Font and Size"));
    fontPopup = new QComboBox;
    sizePopup = new QComboBox;
    auto* font = new QFormLayout(sectionFontSizeGroupBox);
    font->addRow(fieldLabel(QStringLiteral("&Font:"), fontPopup), fontPopup);
    font->addRow(fieldLabel(QStringLiteral("Si&ze:"), sizePopup), sizePopup);

    auto* column = new QVBoxLayout(tab);
    column->addWidget(background);
    column->addWidget(sectionFontSizeGroupBox);
    column->addStretch();
    return tab;
}

QWidget* documentPrefs::createPrintingTab()
{
    auto* tab = new QWidget;
    MarginGroupBox = new QGroupBox(QStringLiteral("Margins"));
    auto* margins = new QGridLayout(MarginGroupBox);
    // Left and Top in the first column, Right and Bottom in the second.
    const char* captions[] = {"&Left:", "&Right:", "&Top:", "&Bottom:"};
    // The index order left, right, top, bottom is shared with the arrays in Event_Open and
    // ButtonOK_Action; changing it in one place would swap margins. Each margin takes three grid
    // columns for caption, field and inch mark, so index 3 (bottom) goes to row 1, columns 3 to 5.
    for (int i = 0; i < 4; ++i) {
        MarginEdit[i] = new QLineEdit;
        // Lets eventFilter judge the keys before the field gets them.
        MarginEdit[i]->installEventFilter(this);
        MarginEdit[i]->setMaximumWidth(fieldWidth(MarginEdit[i], 7));
        const int row = i / 2;
        const int column = (i % 2) * 3;
        margins->addWidget(
            fieldLabel(QString::fromLatin1(captions[i]), MarginEdit[i], Qt::AlignRight), row,
            column);
        margins->addWidget(MarginEdit[i], row, column + 1);
        margins->addWidget(smallLabel(QStringLiteral("\"")), row, column + 2);
    }

    auto* options = new QGroupBox(QStringLiteral("Printing Options"));
    CheckAutoResize = smallCheck(QStringLiteral("Auto-Resize:"));
    AutoResizeEdit = new QLineEdit;
    AutoResizeEdit->installEventFilter(this);
    // The visible caption belongs to the check box, so the field needs a name of its own for
    // screen readers.
    AutoResizeEdit->setAccessibleName(QStringLiteral("Auto-Resize Points"));
    AutoResizeEdit->setMaximumWidth(fieldWidth(AutoResizeEdit, 4));
    PopupLineSpacing = new QComboBox;
    // The positions, not these texts, select the factor in leadings.
    PopupLineSpacing->addItems({"1", "1.5", "2", "3"});
    CheckSectionNewPage = smallCheck(QStringLiteral("Sections Start On New Page"));
    auto* resize = new QHBoxLayout;
    resize->addWidget(CheckAutoResize);
    resize->addWidget(AutoResizeEdit);
    resize->addWidget(smallLabel(QStringLiteral("pts")));
    resize->addSpacing(CheckAutoResize->fontMetrics().averageCharWidth() * 3);
    resize->addWidget(fieldLabel(QStringLiteral("L&ine Spacing:"), PopupLineSpacing));
    resize->addWidget(PopupLineSpacing);
    resize->addStretch();
    auto* printing = new QVBoxLayout(options);
    printing->addLayout(resize);
    printing->addWidget(CheckSectionNewPage);

    auto* column = new QVBoxLayout(tab);
    column->addWidget(MarginGroupBox, 0, Qt::AlignLeft);
    column->addWidget(options);
    column->addStretch();

    // The margins column by column, then the printing options; the order
    // holds only between widgets of one window, so it is set once the tab
    // holds them all.
    DialogLayout::tabOrder({MarginEdit[0], MarginEdit[2], MarginEdit[1], MarginEdit[3],
                            CheckAutoResize, AutoResizeEdit, PopupLineSpacing,
                            CheckSectionNewPage});
    return tab;
}

void documentPrefs::Event_Open()
{
    using namespace GlobalsModule;
    // The margins object is made at start; a missing one shows the standard inch.
    const MarginClass margins = gPrintMargins ? *gPrintMargins : MarginClass{72, 72, 72, 72};
    // Margins are kept in points, 72 to the inch, and shown in inches.
    const double points[] = {margins.left, margins.right, margins.top, margins.bottom};
    for (int i = 0; i < 4; ++i) {
        // Twelve significant digits can shorten the value: 100 points show as 1.38888888889, which
        // does not convert back to exactly 100. The note taken next lets OK skip a field left as
        // it is.
        MarginEdit[i]->setText(QString::number(pixelsToInches(points[i]), 'g', 12));
        m_shown.note(MarginEdit[i]);
    }
    // A leading outside the table matches nothing and leaves the pop-up on its first item; it
    // survives OK as long as the pop-up is not touched.
    for (int i = 0; i < 4; ++i) {
        if (PrintGlobals::gTheLeading == leadings[i])
            PopupLineSpacing->setCurrentIndex(i);
    }
    // Zero means off, so one number holds both the check mark and the amount.
    CheckAutoResize->setChecked(gAutoReduce != 0);
    AutoResizeEdit->setText(QString::number(gAutoReduce));
    CheckSectionNewPage->setChecked(gNewPageForSection);
    fillFontFamilies(fontPopup, gDefaultFont);
    for (int size = 8; size <= 32; ++size)
        sizePopup->addItem(QString::number(size));
    // Position is size minus 8, so 12 selects position 4. A size outside 8 to 32 shows the first
    // item, yet stays stored unless the pop-up is changed.
    sizePopup->setCurrentIndex(gDefaultSize >= 8 && gDefaultSize <= 32 ? gDefaultSize - 8 : 0);
    // Noted after the pop-ups are filled and set; an earlier note would record something other
    // than what the user first sees, and untouched pop-ups would look changed.
    for (const QComboBox* popup : {fontPopup, sizePopup, PopupLineSpacing})
        m_shown.note(popup);
    hotHelp->setHelpText(QStringLiteral("Point at items to learn about what they do."));
}

// Writes the window back to the globals and closes it. Margins, spacing, font and size are written
// just when their controls changed, while the resize amount and the new page option are written
// each time. The caller receives the background through chosenBackground, not through a global.
void documentPrefs::ButtonOK_Action()
{
    using namespace GlobalsModule;
    chosenBackground = tempColor;
    // The globals may hold no margins object yet, and the pointers taken below need one to point
    // into.
    if (!gPrintMargins)
        gPrintMargins = std::make_shared<MarginClass>();
    // Same order as MarginEdit: left, right, top, bottom.
    double* fields[] = {&gPrintMargins->left, &gPrintMargins->right, &gPrintMargins->top,
                        &gPrintMargins->bottom};
    // An untouched field keeps the margin its shortened inches stand for.
    for (int i = 0; i < 4; ++i) {
        // The text is inches and the stored value points, so a typed 0.5 becomes 36.
        if (!m_shown.untouched(MarginEdit[i]))
            *fields[i] = InchesToPixels(Val(MarginEdit[i]->text()));
    }
    // The index is -1 when nothing is selected, which must not reach the table.
    const int spacing = PopupLineSpacing->currentIndex();
    if (spacing >= 0 && spacing < 4 && !m_shown.untouched(PopupLineSpacing))
        PrintGlobals::gTheLeading = leadings[spacing];
    // Unchecked stores 0, which Event_Open reads as off. The number is clamped before the cast
    // because converting a double beyond the range of int is undefined in C++; one thousand
    // million fits a 32-bit int.
    gAutoReduce = CheckAutoResize->isChecked()
                      ? int(std::clamp(Val(AutoResizeEdit->text()), -1.0e9, 1.0e9))
                      : 0;
    if (!m_shown.untouched(fontPopup))
        gDefaultFont = fontPopup->currentText();
    // Runs for an untouched pop-up as well, so the setting never leaves here empty.
    if (gDefaultFont.isEmpty())
        gDefaultFont = QStringLiteral("Geneva");
    if (!m_shown.untouched(sizePopup)) {
        const int size = int(Val(sizePopup->currentText()));
        gDefaultSize = size < 8 ? 10 : size;
    }
    gNewPageForSection = CheckSectionNewPage->isChecked();
    // Comes last, so the modal call ends after the settings are complete.
    accept();
}

// The picker works on a copy, and tempColor changes only when a colour was confirmed. The swatch
// needs update() because changing the colour does not repaint it.
void documentPrefs::bgColorCanvas_MouseUp()
{
    QColor chosen = tempColor;
    if (Seams::selectColor(chosen, QStringLiteral("Select a new text background color"))) {
        tempColor = chosen;
        bgColorCanvas->update();
    }
}

// Answers true for a key to be refused. Digits (codes 48 to 57) and the period (46) pass; a minus
// sign or a comma does not. An empty key counts as code 0 and is refused, so eventFilter sorts
// those out beforehand.
bool documentPrefs::MarginEdit_KeyDown(const QString& key)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 9 || code == 46 || code == 8)
        return false;
    return code < 48 || code > 57;
}

// As MarginEdit_KeyDown, but with a minus sign in place of the period, for whole amounts such as
// -2. It judges one character without regard to where it lands in the field.
bool documentPrefs::AutoResizeEdit_KeyDown(const QString& key)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 9 || key == QStringLiteral("-") || code == 8)
        return false;
    return code < 48 || code > 57;
}

bool documentPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const QString key = typedCharacter(static_cast<QKeyEvent*>(event));
        // Keys that type nothing must go on to the field, or the arrows, Backspace and shortcuts
        // would stop working there.
        if (key.isEmpty())
            return QDialog::eventFilter(watched, event);
        if (watched == AutoResizeEdit)
            return AutoResizeEdit_KeyDown(key);
        // True from the check ends the event here, so the character never enters the field; false
        // lets the field handle it as usual.
        for (QLineEdit* field : MarginEdit) {
            if (watched == field)
                return MarginEdit_KeyDown(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}
