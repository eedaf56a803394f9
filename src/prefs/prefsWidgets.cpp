/*
 * Supplies the building blocks of the preference windows: controls in the small system font, sizes
 * measured from font metrics, and the common window arrangement. Sizes come from the fonts in use
 * rather than from fixed pixels, so the windows follow larger text. For a window, arrange installs
 * the layout that settle later fixes in size, so settle must come after it. The controls are made
 * without a parent and get one when the caller puts them into a layout.
 */
#include "prefsWidgets.h"

#include "dialogs/HotHelpStrip.h"
#include "framework/FontSubstitutions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

namespace prefsWidgets {

namespace {

// The help strip's first baseline and its side insets.
constexpr int helpBaseline = 16;
// Left free on both sides, so the text wraps at the strip's width minus 10.
constexpr int helpInset = 5;
// The strip is as wide as this many average characters of its font.
constexpr int helpWidthInCharacters = 60;

} // namespace

QFont smallSystem()
{
    // Qt looks the font up by this class name and falls back to the application's default font
    // where none is set for it.
    return QApplication::font("QSmallFont");
}

QLabel* smallLabel(const QString& text, Qt::Alignment alignment)
{
    auto* label = new QLabel(text);
    label->setFont(smallSystem());
    // setAlignment replaces both directions at once, so vertical centring has to be passed along
    // with the horizontal choice.
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLabel* fieldLabel(const QString& caption, QWidget* field, Qt::Alignment alignment)
{
    QLabel* label = smallLabel(caption, alignment);
    // The buddy is what makes the "&" in the caption work as a shortcut to the field.
    label->setBuddy(field);
    return label;
}

QCheckBox* smallCheck(const QString& caption)
{
    auto* check = new QCheckBox(caption);
    check->setFont(smallSystem());
    return check;
}

QRadioButton* smallRadio(const QString& caption)
{
    auto* radio = new QRadioButton(caption);
    radio->setFont(smallSystem());
    return radio;
}

QLabel* explanation(const QString& text, int charactersWide)
{
    QLabel* label = smallLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    // The width must be fixed first, since the height of wrapped text is computed from it on the
    // next line.
    label->setFixedWidth(label->fontMetrics().averageCharWidth() * charactersWide);
    label->setMinimumHeight(label->heightForWidth(label->width()));
    QSizePolicy policy = label->sizePolicy();
    // Stops layouts from asking for a height per width again; the minimum height just set takes
    // its place.
    policy.setHeightForWidth(false);
    label->setSizePolicy(policy);
    return label;
}

int fieldWidth(const QLineEdit* field, int digits)
{
    QStyleOptionFrame frame;
    frame.initFrom(field);
    const QFontMetrics metrics(field->font());
    // Two average characters of slack are added to the digits. With digits 7 wide and an average
    // of 6, seven digits need 49 + 12 = 61, to which the style adds its frame.
    const QSize text(metrics.horizontalAdvance(QString(digits, QLatin1Char('0'))) +
                         2 * metrics.averageCharWidth(),
                     metrics.height());
    return field->style()->sizeFromContents(QStyle::CT_LineEdit, &frame, text, field).width();
}

QWidget* frontWindow()
{
    // A window just closed, such as the splash, may still count as active.
    QWidget* active = QApplication::activeWindow();
    return active && active->isVisible() ? active : nullptr;
}

void settle(QDialog* window)
{
    // The close button stays: a window manager given none of the three
    // buttons offers all of them. Closing the window is as its Escape key.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    // Needs a layout already installed on the window, as layout() is null without one. The fixed
    // constraint makes the window follow its contents and keeps the user from resizing it.
    window->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Hands both buttons back through the reference parameters. The roles let Qt place them in the
// platform's order, whatever order they are added in.
QDialogButtonBox* saveButtons(QWidget* parent, QPushButton*& dontSave, QPushButton*& save)
{
    auto* buttons = new QDialogButtonBox(parent);
    dontSave = buttons->addButton(QStringLiteral("&Don't Save"), QDialogButtonBox::RejectRole);
    save = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
    save->setDefault(true);
    return buttons;
}

void arrange(QDialog* window, QWidget* tabs, QWidget* helpArea, QDialogButtonBox* buttons)
{
    auto* foot = new QHBoxLayout;
    foot->addWidget(helpArea, 1);
    foot->addWidget(buttons, 0, Qt::AlignBottom);
    // Installs the window's layout. A widget can have just one, so this is meant for a window
    // without a layout.
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(tabs);
    layout->addLayout(foot);
}

QGroupBox* helpArea(HotHelpStrip* strip, const QStringList& sentences)
{
    // The frame takes over the strip's present parent, which has to be read before the strip moves
    // into the frame.
    auto* frame = new QGroupBox(strip->parentWidget());
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(2, 2, 2, 2);
    strip->setParent(frame);
    layout->addWidget(strip);
    // Wide enough for the sentences at their standard length, and high enough
    // for the longest of them wrapped at that width.
    const QFontMetrics metrics(strip->font());
    const int width = metrics.averageCharWidth() * helpWidthInCharacters;
    // Space above the first line that puts its baseline at 16: an ascent of 12 leaves 4, and an
    // ascent of 16 or more leaves 0.
    const int top = std::max(helpBaseline, metrics.ascent()) - metrics.ascent();
    int height = 0;
    // The rectangle is practically unlimited in height, so only its width shapes the wrapping.
    // Without sentences the height stays 0 and one descent is added to the top space.
    for (const QString& sentence : sentences)
        height = std::max(height, metrics
                                      .boundingRect(QRect(0, 0, width - 2 * helpInset, 1 << 20),
                                                    Qt::TextWordWrap, sentence)
                                      .height());
    strip->setMinimumSize(width, top + height + metrics.descent());
    return frame;
}

void fillFontFamilies(QComboBox* popup, const QString& stored)
{
    const QStringList families = QFontDatabase::families();
    popup->addItems(families);
    qsizetype chosen = families.lastIndexOf(stored);
    if (chosen < 0)
        chosen = families.lastIndexOf(FontSubstitutions::familyInUse(stored));
    // When neither name is found, the first family is chosen; on a system that lists none, the
    // pop-up stays without a choice.
    popup->setCurrentIndex(int(std::max<qsizetype>(chosen, 0)));
}

} // namespace prefsWidgets
