#include "documentPrefs.h"

#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "document/MarginClass.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "printing/PrintGlobals.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabBar>

namespace {

const double leadings[] = {1.2, 1.5, 2, 3};

QFont smallSystem()
{
    return QApplication::font("QSmallFont");
}

// The character a key would type, which the key filters judge. Keys that
// type nothing (Return, Escape, arrows, Home, End, Delete) and shortcuts
// such as copy and paste give an empty text and go on as usual.
QString typedCharacter(const QKeyEvent* event)
{
    const QString text = event->text();
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QString();
    if (text.isEmpty() || !text.at(0).isPrint())
        return QString();
    return text;
}

// The swatch: a rounded square in the chosen colour with sample words.
class colorSwatch : public QWidget
{
public:
    explicit colorSwatch(documentPrefs* window) : QWidget(window), m_window(window)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QPainterPath filled;
        filled.addRoundedRect(QRectF(0, 0, width(), height()), 5, 5);
        painter.fillPath(filled, m_window->tempColor);
        painter.setPen(Qt::black);
        painter.drawText(10, 20, QStringLiteral("text"));
        painter.setPen(Qt::white);
        painter.drawText(10, 40, QStringLiteral("text"));
        painter.setPen(Qt::black);
        painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 5, 5);
    }
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent*) override { m_window->bgColorCanvas_MouseUp(); }

private:
    documentPrefs* m_window;
};

} // namespace

documentPrefs* documentPrefs::instance()
{
    auto* window = new documentPrefs;
    window->Event_Open();
    return window;
}

documentPrefs::documentPrefs()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Document Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(600, 420);
    CreateControls();
    showTab(1);
}

template <typename T>
T* documentPrefs::at(T* control, int left, int top, int width, int height, int tab)
{
    control->setGeometry(left, top, width, height);
    if (tab > 0)
        m_tabControls[tab].append(control);
    return control;
}

void documentPrefs::CreateControls()
{
    TabPanel1 = at(new QTabBar(this), 17, 9, 565, 24, 0);
    TabPanel1->addTab(QStringLiteral("General"));
    TabPanel1->addTab(QStringLiteral("Printing"));
    auto* panel = at(new QFrame(this), 17, 33, 565, 290, 0);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    connect(TabPanel1, &QTabBar::currentChanged, this, [this](int index) { showTab(index + 1); });
    at(new QGroupBox(this), 17, 335, 373, 62, 0);
    hotHelp = at(new HotHelpStrip(smallSystem(), this), 23, 338, 361, 59, 0);
    ButtonCancel = at(new QPushButton(QStringLiteral("Don't Save"), this), 409, 377, 90, 20, 0);
    ButtonOK = at(new QPushButton(QStringLiteral("Save"), this), 512, 377, 72, 20, 0);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &documentPrefs::ButtonOK_Action);
    connect(ButtonCancel, &QPushButton::clicked, this, &documentPrefs::ButtonCancel_Action);
    createGeneralTab();
    createPrintingTab();

    const auto help = [this](QWidget* control, const char* text) {
        hotHelp->attach(control, QString::fromUtf8(text));
    };
    help(TabPanel1, "The tab panel allows you to choose between several sets of Preferences. "
                    "Click the tab name to switch between sets.");
    help(CheckSectionNewPage, "Enable this to ensure all Sections start on a fresh page.");
    help(hotHelp, "Point at items to learn about what they do.");
    help(ButtonOK, "Save all changes made within this dialog.");
    help(ButtonCancel, "Don't save any changes made within this dialog.");
    help(MarginGroupBox, "Define the top, left, right, and bottom margins used for printing your "
                         "document.");
    help(PopupLineSpacing, "Sets the line spacing (leading) for the entire document (i.e. 2 = "
                           "double space).");
    help(sectionFontSizeGroupBox, "This sets the font and text size of this document's text.");
    help(CheckAutoResize, "This will resize ALL text at print time (i.e. with -2 as the value, 14 "
                          "point text would print as 12). Useful for editing text at a larger "
                          "size. Note:  does not affect headers and footers.");
}

void documentPrefs::createGeneralTab()
{
    at(new QGroupBox(QStringLiteral("Text Background"), this), 30, 53, 305, 95, 1);
    auto* explanation =
        at(new QLabel(QStringLiteral("Click to select a text background color for this document. "
                                     "You set the text color via the Default Style in the "
                                     "Stylesheet Palette."),
                      this),
           41, 80, 213, 59, 1);
    explanation->setWordWrap(true);
    explanation->setFont(smallSystem());
    bgColorCanvas = at(new colorSwatch(this), 271, 81, 48, 48, 1);
    sectionFontSizeGroupBox =
        at(new QGroupBox(QStringLiteral("Text Font and Size"), this), 30, 162, 305, 100, 1);
    at(new QLabel(QStringLiteral("Font:"), this), 39, 192, 50, 20, 1)->setFont(smallSystem());
    fontPopup = at(new QComboBox(this), 86, 190, 233, 20, 1);
    at(new QLabel(QStringLiteral("Size:"), this), 39, 230, 50, 20, 1)->setFont(smallSystem());
    sizePopup = at(new QComboBox(this), 86, 228, 233, 20, 1);
}

void documentPrefs::createPrintingTab()
{
    MarginGroupBox = at(new QGroupBox(QStringLiteral("Margins"), this), 30, 54, 250, 90, 2);
    const struct
    {
        const char* caption;
        QRect label;
        QRect field;
        QRect inch;
    } margins[] = {
        {"Left:", {39, 81, 25, 16}, {69, 78, 65, 22}, {138, 79, 5, 16}},
        {"Right:", {155, 81, 40, 16}, {200, 78, 65, 22}, {268, 80, 5, 16}},
        {"Top:", {39, 114, 25, 16}, {69, 111, 65, 22}, {137, 112, 5, 16}},
        {"Bottom:", {155, 114, 40, 16}, {200, 111, 65, 22}, {267, 113, 5, 16}},
    };
    for (int i = 0; i < 4; ++i) {
        const QRect& l = margins[i].label;
        auto* caption = at(new QLabel(QString::fromLatin1(margins[i].caption), this), l.x(), l.y(),
                           l.width(), l.height(), 2);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        caption->setFont(smallSystem());
        const QRect& f = margins[i].field;
        MarginEdit[i] = at(new QLineEdit(this), f.x(), f.y(), f.width(), f.height(), 2);
        MarginEdit[i]->installEventFilter(this);
        const QRect& n = margins[i].inch;
        at(new QLabel(QStringLiteral("\""), this), n.x(), n.y(), n.width(), n.height(), 2)
            ->setFont(smallSystem());
    }
    at(new QGroupBox(QStringLiteral("Printing Options"), this), 30, 164, 376, 80, 2);
    CheckAutoResize = at(new QCheckBox(QStringLiteral("Auto-Resize:"), this), 43, 188, 90, 20, 2);
    CheckAutoResize->setFont(smallSystem());
    AutoResizeEdit = at(new QLineEdit(this), 138, 186, 50, 22, 2);
    AutoResizeEdit->installEventFilter(this);
    at(new QLabel(QStringLiteral("pts"), this), 194, 188, 20, 16, 2)->setFont(smallSystem());
    at(new QLabel(QStringLiteral("Line Spacing:"), this), 253, 190, 70, 16, 2)
        ->setFont(smallSystem());
    PopupLineSpacing = at(new QComboBox(this), 329, 189, 65, 20, 2);
    PopupLineSpacing->addItems({"1", "1.5", "2", "3"});
    CheckSectionNewPage =
        at(new QCheckBox(QStringLiteral("Sections Start On New Page"), this), 43, 210, 200, 20, 2);
    CheckSectionNewPage->setFont(smallSystem());
}

void documentPrefs::showTab(int tab)
{
    for (int t = 1; t <= 2; ++t) {
        for (QWidget* control : std::as_const(m_tabControls[t]))
            control->setVisible(t == tab);
    }
}

void documentPrefs::Event_Open()
{
    using namespace GlobalsModule;
    gDialogReturn = false;
    tempColor = gReturnColor;
    // The margins object is made at start; a missing one shows the standard inch.
    const MarginClass margins = gPrintMargins ? *gPrintMargins : MarginClass{72, 72, 72, 72};
    const double points[] = {margins.left, margins.right, margins.top, margins.bottom};
    for (int i = 0; i < 4; ++i)
        MarginEdit[i]->setText(QString::number(pixelsToInches(points[i]), 'g', 12));
    for (int i = 0; i < 4; ++i) {
        if (PrintGlobals::gTheLeading == leadings[i])
            PopupLineSpacing->setCurrentIndex(i);
    }
    CheckAutoResize->setChecked(gAutoReduce != 0);
    AutoResizeEdit->setText(QString::number(gAutoReduce));
    CheckSectionNewPage->setChecked(gNewPageForSection);
    const QStringList fonts = QFontDatabase::families();
    fontPopup->addItems(fonts);
    fontPopup->setCurrentIndex(std::max(int(fonts.lastIndexOf(gDefaultFont)), 0));
    for (int size = 8; size <= 32; ++size)
        sizePopup->addItem(QString::number(size));
    sizePopup->setCurrentIndex(gDefaultSize >= 8 && gDefaultSize <= 32 ? gDefaultSize - 8 : 0);
    hotHelp->setHelpText(QStringLiteral("Point at items to learn about what they do."));
}

void documentPrefs::ButtonOK_Action()
{
    using namespace GlobalsModule;
    gReturnColor = tempColor;
    if (!gPrintMargins)
        gPrintMargins = std::make_shared<MarginClass>();
    double* fields[] = {&gPrintMargins->left, &gPrintMargins->right, &gPrintMargins->top,
                        &gPrintMargins->bottom};
    for (int i = 0; i < 4; ++i)
        *fields[i] = InchesToPixels(Val(MarginEdit[i]->text()));
    if (const int spacing = PopupLineSpacing->currentIndex(); spacing >= 0 && spacing < 4)
        PrintGlobals::gTheLeading = leadings[spacing];
    gAutoReduce = CheckAutoResize->isChecked()
                      ? int(std::clamp(Val(AutoResizeEdit->text()), -1.0e9, 1.0e9))
                      : 0;
    gDefaultFont =
        fontPopup->currentText().isEmpty() ? QStringLiteral("Geneva") : fontPopup->currentText();
    const int size = int(Val(sizePopup->currentText()));
    gDefaultSize = size < 8 ? 10 : size;
    gNewPageForSection = CheckSectionNewPage->isChecked();
    gDialogReturn = true;
    accept();
}

void documentPrefs::ButtonCancel_Action()
{
    GlobalsModule::gDialogReturn = false;
    reject();
}

void documentPrefs::bgColorCanvas_MouseUp()
{
    QColor chosen = tempColor;
    if (Seams::selectColor(chosen, QStringLiteral("Select a new text background color"))) {
        tempColor = chosen;
        bgColorCanvas->update();
    }
}

bool documentPrefs::MarginEdit_KeyDown(const QString& key)
{
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 9 || code == 46 || code == 8)
        return false;
    return code < 48 || code > 57;
}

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
        if (key.isEmpty())
            return QDialog::eventFilter(watched, event);
        if (watched == AutoResizeEdit)
            return AutoResizeEdit_KeyDown(key);
        for (QLineEdit* field : MarginEdit) {
            if (watched == field)
                return MarginEdit_KeyDown(key);
        }
    }
    return QDialog::eventFilter(watched, event);
}
