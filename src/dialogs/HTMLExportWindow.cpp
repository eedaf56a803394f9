/*
 * Shows the HTML export options and gives back the user's choices, or nothing after Cancel. ask
 * builds the window, fills it from the given preferences and template list, and runs it through
 * askModal, which reads chosen. The radio buttons feed updateButtons, which decides what can be
 * used, and the Export button gathers the controls into a new HTMLPrefsClass. Help texts are
 * attached to the controls and shown in the strip along the bottom.
 */
#include "dialogs/HTMLExportWindow.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/DialogLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Names the control and gives it back with its own type, so that creation, naming and assignment
// fit in one expression.
template <typename Control> Control* named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

// The bold font set for the caption also passes to the group's children, which is why the
// constructor gives them a font of their own.
QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* group = named(new QGroupBox(caption, parent), name);
    QFont font = group->font();
    font.setBold(true);
    group->setFont(font);
    return group;
}

} // namespace

std::optional<HTMLPrefsClass> HTMLExportWindow::ask(const HTMLPrefsClass& shown,
                                                    const QStringList& templates,
                                                    bool severalSections)
{
    auto* dialog = new HTMLExportWindow();
    // The order counts: Event_Open calls updateButtons, which reads several, and it stores tName,
    // which templatePopup_Open then looks up.
    dialog->several = severalSections;
    dialog->Event_Open(shown);
    dialog->templatePopup_Open(templates);
    return askModal(dialog, &HTMLExportWindow::chosen);
}

HTMLExportWindow::HTMLExportWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("HTML Export"));
    HTMLPrefsGroup = groupBox(this, "HTMLPrefsGroup", QStringLiteral("HTML Preferences"));
    caseCheck =
        named(new QCheckBox(QStringLiteral("Use lowercase HTML (i.e. <b>)"), HTMLPrefsGroup),
              "caseCheck");
    okButton = named(new QPushButton(QStringLiteral("&Export..."), this), "okButton");
    okButton->setDefault(true);
    cancelButton = named(new QPushButton(QStringLiteral("&Cancel"), this), "cancelButton");
    cancelButton->setAutoDefault(false);
    fileGroup = groupBox(this, "fileGroup", QStringLiteral("File Options"));
    // Both radio buttons have fileGroup as parent, so Qt keeps them exclusive: checking one
    // unchecks the other.
    onefileRadio = named(new QRadioButton(QStringLiteral("One File"), fileGroup), "onefileRadio");
    onefileRadio->setChecked(true);
    separateRadio =
        named(new QRadioButton(QStringLiteral("Separate Files"), fileGroup), "separateRadio");
    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPointSize(9);
    hotHelp = named(new HotHelpStrip(geneva, this), "hotHelp");
    hotHelp->sunken = true;
    templatePopup = named(new QComboBox(fileGroup), "templatePopup");
    Label = named(new QLabel(QStringLiteral("Template:"), fileGroup), "Label");
    // The captions inside the groups are in the small system font, not bold.
    for (QWidget* control : {static_cast<QWidget*>(caseCheck), static_cast<QWidget*>(onefileRadio),
                             static_cast<QWidget*>(separateRadio),
                             static_cast<QWidget*>(templatePopup), static_cast<QWidget*>(Label)})
        control->setFont(DialogLayout::smallFont());
    // Comes after the controls are made, since it places them in the layouts and sets their tab
    // order.
    layOut();

    hotHelp->attach(HTMLPrefsGroup,
                    QStringLiteral("Control the appearance of the HTML generated."));
    hotHelp->attach(caseCheck, QStringLiteral("The exported HTML codes can be either uppercase or "
                                              "lowercase, as you prefer. This only affects "
                                              "readability of the HTML, not the performance."));
    hotHelp->attach(okButton, QStringLiteral("This button will export the text as HTML according "
                                             "to the options you've set."));
    hotHelp->attach(fileGroup, QStringLiteral("Specify if you want one or more files."));
    hotHelp->attach(onefileRadio,
                    QStringLiteral("This will combine all your Sections into one large HTML file. "
                                   "Sections will be divided by horizontal rules with Section "
                                   "names as <H1> codes."));
    hotHelp->attach(separateRadio,
                    QStringLiteral("This will generate each Section as a separate HTML file. The "
                                   "title and names of the files generate will be the Section "
                                   "names."));
    // The strip explains itself too, when the pointer is over it.
    hotHelp->attach(hotHelp, QStringLiteral("Point at items to learn about what they do."));

    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    // clicked comes from the user's action and not from setChecked, so Event_Open has to call
    // updateButtons itself.
    connect(onefileRadio, &QRadioButton::clicked, this, [this] { updateButtons(); });
    connect(separateRadio, &QRadioButton::clicked, this, [this] { updateButtons(); });
}

// The file options at the left; the HTML preferences at the right with the
// buttons under them; the help area along the bottom.
void HTMLExportWindow::layOut()
{
    auto* file = new QVBoxLayout(fileGroup);
    file->addWidget(onefileRadio);
    file->addWidget(separateRadio);
    file->addWidget(Label);
    file->addWidget(templatePopup);
    templatePopup->setMinimumWidth(DialogLayout::charactersWide(templatePopup, 24));

    auto* prefs = new QVBoxLayout(HTMLPrefsGroup);
    prefs->addWidget(caseCheck);
    prefs->addStretch();

    auto* layout = new QGridLayout(this);
    // The file group spans two rows, beside the preferences and the buttons.
    layout->addWidget(fileGroup, 0, 0, 2, 1);
    layout->addWidget(HTMLPrefsGroup, 0, 1);
    layout->addWidget(DialogLayout::buttonRow(this, okButton, cancelButton), 1, 1, Qt::AlignBottom);
    layout->addWidget(hotHelp, 2, 0, 1, 2);
    // Spare height goes to the top row, so the buttons and the help strip keep their own height;
    // the two columns share spare width equally.
    layout->setRowStretch(0, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // The file options come first, as they are read.
    DialogLayout::tabOrder(
        {onefileRadio, separateRadio, templatePopup, caseCheck, okButton, cancelButton});
}

// With no templates the popup stays empty, and the answer then carries an empty template name.
void HTMLExportWindow::templatePopup_Open(const QStringList& templates)
{
    if (templates.isEmpty())
        return;
    templatePopup->addItems(templates);
    // A stored name that is not in the list gives index -1, which leaves the popup with no choice
    // shown rather than picking the first template.
    templatePopup->setCurrentIndex(static_cast<int>(templates.indexOf(tName)));
}

// Loads the preferences into the controls and keeps the template name for the popup, which is
// filled later. Setting the states comes before updateButtons, since that reads separateRadio.
void HTMLExportWindow::Event_Open(const HTMLPrefsClass& shown)
{
    (shown.oneFile ? onefileRadio : separateRadio)->setChecked(true);
    caseCheck->setChecked(shown.lcase);
    tName = shown.templateName;
    updateButtons();
}

// The file options work only with several sections, and the template only when separate files are
// chosen as well. Disabling leaves the checked state and the popup's text as they are, so
// okButton_Action still reads them.
void HTMLExportWindow::updateButtons()
{
    fileGroup->setEnabled(several);
    onefileRadio->setEnabled(several);
    separateRadio->setEnabled(several);
    templatePopup->setEnabled(several && separateRadio->isChecked());
}

// Builds the answer from a new HTMLPrefsClass rather than from the one shown. chosen is set before
// accept() ends the modal run, because askModal reads it right afterwards.
void HTMLExportWindow::okButton_Action()
{
    HTMLPrefsClass answer;
    answer.oneFile = onefileRadio->isChecked();
    answer.lcase = caseCheck->isChecked();
    answer.templateName = templatePopup->currentText();
    chosen = answer;
    accept();
}

// Clearing chosen makes the answer empty, which ask's caller can tell apart from a set of
// preferences.
void HTMLExportWindow::cancelButton_Action()
{
    chosen.reset();
    reject();
}
