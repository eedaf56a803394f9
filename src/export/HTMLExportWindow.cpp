/*
 * Lets the user choose the export options, loading them from the comma-joined gHTMLExport and
 * storing them back when the export button is pressed. The constructor builds the controls, then
 * Event_Open restores the saved choices and templatePopup_Open fills the menu, in that order,
 * because the menu selects the name left in tName. The rest passes through globals too:
 * gSectionRange decides what is enabled, and gDialogReturn carries the user's answer.
 */
#include "export/HTMLExportWindow.h"

#include "app/GlobalsModule.h"
#include "app/gorvLibrary.h"
#include "app/prefsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/TextFunctions.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Controls are placed in window coordinates; a group's children need them
// relative to the group.
template <typename Control>
Control* place(Control* control, const char* name, const QRect& inWindow,
               const QWidget* group = nullptr)
{
    control->setObjectName(QLatin1String(name));
    // The group must already have its position: with the group at (225, 13), a control given at
    // (238, 64) lands at (13, 51) inside it.
    control->setGeometry(group ? inWindow.translated(-group->pos()) : inWindow);
    return control;
}

QGroupBox* groupBox(QWidget* parent, const char* name, const QString& caption, const QRect& rect)
{
    auto* group = place(new QGroupBox(caption, parent), name, rect);
    QFont font = group->font();
    font.setBold(true);
    group->setFont(font);
    return group;
}

// Fields count from 1: in "T,F,F,T,plain", field(1) is the one-file choice, field(4) the lower
// case and field(5) the name "plain".
QString field(int index)
{
    return NthField(GlobalsModule::gHTMLExport, QStringLiteral(","), index);
}

} // namespace

HTMLExportWindow* HTMLExportWindow::instance()
{
    // The dialog deletes itself on closing, which clears the QPointer, so the next call builds a
    // new one from the current settings; a plain pointer would be left dangling.
    static QPointer<HTMLExportWindow> open;
    if (!open)
        open = new HTMLExportWindow();
    return open;
}

HTMLExportWindow::HTMLExportWindow()
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    // No parent owns the dialog, so closing it has to free it; the controls go with it as its
    // children.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("HTML Export"));
    resize(460, 200);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    HTMLPrefsGroup =
        groupBox(this, "HTMLPrefsGroup", QStringLiteral("HTML Preferences"), {225, 13, 215, 90});
    caseCheck =
        place(new QCheckBox(QStringLiteral("Use lowercase HTML (i.e. <b>)"), HTMLPrefsGroup),
              "caseCheck", {238, 64, 200, 20}, HTMLPrefsGroup);
    okButton =
        place(new QPushButton(QStringLiteral("Export..."), this), "okButton", {361, 120, 80, 20});
    okButton->setDefault(true);
    cancelButton =
        place(new QPushButton(QStringLiteral("Cancel"), this), "cancelButton", {257, 120, 80, 20});
    // Otherwise Cancel would become the default button while it has the focus, and Enter would
    // press it instead of Export.
    cancelButton->setAutoDefault(false);
    fileGroup = groupBox(this, "fileGroup", QStringLiteral("File Options"), {13, 13, 203, 125});
    onefileRadio = place(new QRadioButton(QStringLiteral("One File"), fileGroup), "onefileRadio",
                         {29, 42, 170, 20}, fileGroup);
    onefileRadio->setChecked(true);
    separateRadio = place(new QRadioButton(QStringLiteral("Separate Files"), fileGroup),
                          "separateRadio", {29, 64, 170, 20}, fileGroup);
    QFont geneva(QStringLiteral("Geneva"));
    geneva.setPointSize(9);
    hotHelp = place(new HotHelpStrip(geneva, this), "hotHelp", {14, 151, 430, 36});
    hotHelp->sunken = true;
    templatePopup = place(new QComboBox(fileGroup), "templatePopup", {29, 106, 171, 22}, fileGroup);
    Label = place(new QLabel(QStringLiteral("Template:"), fileGroup), "Label", {29, 88, 170, 16},
                  fileGroup);
    // The captions inside the groups are in the small system font, not bold.
    QFont small = QApplication::font();
    small.setBold(false);
    small.setPointSizeF(small.pointSizeF() * 0.85);
    for (QWidget* control : {static_cast<QWidget*>(caseCheck), static_cast<QWidget*>(onefileRadio),
                             static_cast<QWidget*>(separateRadio),
                             static_cast<QWidget*>(templatePopup), static_cast<QWidget*>(Label)})
        control->setFont(small);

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
    hotHelp->attach(hotHelp, QStringLiteral("Point at items to learn about what they do."));

    connect(okButton, &QPushButton::clicked, this, [this] { okButton_Action(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancelButton_Action(); });
    // The clicked signal comes from the user's clicks, not from setChecked, so Event_Open calls
    // updateButtons itself after restoring the choice.
    connect(onefileRadio, &QRadioButton::clicked, this, [this] { updateButtons(); });
    connect(separateRadio, &QRadioButton::clicked, this, [this] { updateButtons(); });

    Event_Open();
    templatePopup_Open();
}

void HTMLExportWindow::templatePopup_Open()
{
    const auto files = gorvLibrary::contents(
        GlobalsModule::returnSupportFileLocation(QStringLiteral("HTML Templates")),
        QStringLiteral(".html"), true);
    // With no templates the menu stays empty, and okButton_Action then stores an empty name.
    if (!files || files->isEmpty())
        return;
    QStringList names;
    for (const QFileInfo& file : *files) {
        QString name = file.fileName();
        // Both "plain-doc.html" and "plain-toc.html" come down to "plain", which is added once.
        // The removals are case-sensitive and apply wherever the text stands in the name.
        name.remove(QStringLiteral(".html"))
            .remove(QStringLiteral("-toc"))
            .remove(QStringLiteral("-doc"));
        if (!names.contains(name))
            names << name;
    }
    templatePopup->addItems(names);
    if (tName.isEmpty())
        tName = field(5);
    // A name not in the list gives -1, which leaves nothing selected and currentText empty.
    templatePopup->setCurrentIndex(static_cast<int>(names.indexOf(tName)));
}

void HTMLExportWindow::Event_Open()
{
    // On an empty setting the constructor's defaults stand: one file, upper case.
    if (!GlobalsModule::gHTMLExport.isEmpty()) {
        (TextEquals(field(1), QStringLiteral("T")) ? onefileRadio : separateRadio)
            ->setChecked(true);
        caseCheck->setChecked(TextEquals(field(4), QStringLiteral("T")));
        tName = field(5);
    }
    updateButtons();
}

void HTMLExportWindow::updateButtons()
{
    // A single section counts as 1 and turns the file options off; two joined by a TAB count as 2
    // and turn them on. Disabling leaves the radio buttons checked as they were, so
    // okButton_Action still stores that choice after a single-section export.
    const bool several = CountFields(GlobalsModule::gSectionRange, QStringLiteral("\t")) != 1;
    fileGroup->setEnabled(several);
    onefileRadio->setEnabled(several);
    separateRadio->setEnabled(several);
    templatePopup->setEnabled(several && separateRadio->isChecked());
}

void HTMLExportWindow::okButton_Action()
{
    using prefsModule::bstr;
    // The positions must match those that Event_Open reads. One file, lower case and template
    // "plain" make "T,F,F,T,plain"; the second and third are written as F whatever was stored
    // before.
    GlobalsModule::gHTMLExport = bstr(onefileRadio->isChecked()) + QStringLiteral(",F,F,") +
                                 bstr(caseCheck->isChecked()) + QChar(',') +
                                 templatePopup->currentText();
    GlobalsModule::gDialogReturn = true;
    accept();
}

void HTMLExportWindow::cancelButton_Action()
{
    GlobalsModule::gDialogReturn = false;
    reject();
}
