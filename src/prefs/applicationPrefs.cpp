/*
 * Builds four tabs of controls, loads them from the GlobalsModule settings and writes them back on
 * Save. Control runs in a fixed order: the constructor makes the controls, Event_Open fills them
 * and notes in m_shown what the pop-ups show, and ButtonOK_Action compares against those notes
 * before it stores. A stored value that its pop-up cannot show therefore outlives a Save that did
 * not touch it. The backup folder is edited in tempFolderitem and reaches the settings only on
 * Save. Most help texts go through attachHelp, while eventFilter shows the ones that are built
 * late or stay on display.
 */
#include "applicationPrefs.h"

#include "dateTimeFormats.h"
#include "prefsWidgets.h"
#include "updateWindow.h"

#include "dialogs/DialogAnswer.h"
#include "dialogs/HotHelpStrip.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const QString greeting = QStringLiteral("Point at items to learn about what they do.");
// This text and the next are used twice: CreateControls hands them to arrangeWithHelp so that the
// help area has room for them, and eventFilter shows them. Shared constants keep the measured text
// and the shown text the same.
const QString autoBakHelp = QStringLiteral(
    "Set the number of minutes between automatic backups. If set to zero, autobackup is off.");
const QString AutoBackMaxHelp = QStringLiteral(
    "This will save this many backup versions of each document before overwriting the oldest "
    "backup.");

// Built when the pointer enters, with the time of that moment.
QString secondsHelp()
{
    // CreateControls also calls this once, only so that the help area is measured for a text of
    // this length; eventFilter builds it afresh for display.
    return QStringLiteral("Check this box if you want the on-screen clock to show seconds: ") +
           GlobalsModule::returnDateOrTime(3) +
           QStringLiteral(". (Updating the clock every second can slow down slower Macs.)");
}

// Slot 0 is passed over and null slots are left out, so a position in the result is not an index
// into gGlossaryItems. With slots 1 and 3 filled and slot 2 null, the name from slot 3 stands at
// position 1.
QStringList glossaryNames()
{
    QStringList names;
    for (qsizetype i = 1; i < GlobalsModule::gGlossaryItems.size(); ++i) {
        if (GlobalsModule::gGlossaryItems[i])
            names << GlobalsModule::gGlossaryItems[i]->name;
    }
    return names;
}

// The texts keep the order of the rows, so position i in the list is row i of the pop-up. The date
// and time code depends on this when it turns settings into row indexes and back.
QStringList popupItems(const QComboBox* popup)
{
    QStringList items;
    for (int i = 0; i < popup->count(); ++i)
        items << popup->itemText(i);
    return items;
}

// The position of the item whose text is the number, 0 when none is.
int positionOf(const QComboBox* popup, int number)
{
    // findText compares whole texts, so 1 does not match "10", and answers -1 for no match, which
    // max raises to 0. The pop-up may then show a number that is not the setting; storedNumber
    // keeps that from being saved.
    return std::max(popup->findText(QString::number(number)), 0);
}

int chosenNumber(const QComboBox* popup)
{
    // The number comes from the item's text and not from its row, because the lists have gaps: row
    // 6 of savePopup is "8", so choosing it gives 8.
    return int(Val(popup->currentText()));
}

// The controls one under the other at the top of a group.
void stack(QGroupBox* group, const QList<QWidget*>& controls)
{
    // A layout constructed on the group is installed there at once, and addWidget makes each
    // control a child of the group, which then owns it. The stretch at the end takes the spare
    // height, so the controls are not spread apart.
    auto* column = new QVBoxLayout(group);
    for (QWidget* control : controls)
        column->addWidget(control);
    column->addStretch();
}

} // namespace

using namespace prefsWidgets;

// Each call makes a new window, whatever the name suggests. Event_Open must run once for each
// window: it appends the font sizes without clearing the pop-up, so a second run would list 8 to
// 32 twice.
applicationPrefs* applicationPrefs::instance()
{
    auto* window = new applicationPrefs;
    window->Event_Open();
    return window;
}

// askModal is told which member holds the answer: saved, which ButtonOK_Action sets to true and
// nothing else here changes.
bool applicationPrefs::ask()
{
    return askModal(instance(), &applicationPrefs::saved);
}

applicationPrefs::applicationPrefs() : PreferencesWindow(QStringLiteral("Application Preferences"))
{
    CreateControls();
}

void applicationPrefs::CreateControls()
{
    TabPanel1->addTab(createGeneralTab(), QStringLiteral("General"));
    TabPanel1->addTab(createSectionTab(), QStringLiteral("Section"));
    TabPanel1->addTab(createLaunchTab(), QStringLiteral("Launch"));
    TabPanel1->addTab(createSavingTab(), QStringLiteral("Saving"));
    // The order of the next three calls matters. addFoot makes the strip that the help texts
    // appear in, addHotHelp registers the texts, and arrangeWithHelp measures what was registered;
    // a text attached after it would have no room reserved.
    addFoot();
    addHotHelp();
    // These three texts are shown by eventFilter and never pass through attachHelp, so they have
    // to be named here to be measured.
    nullGroup = arrangeWithHelp({secondsHelp(), autoBakHelp, AutoBackMaxHelp});
}

// Like the other three tab builders, returns a widget without a parent; addTab in CreateControls
// takes it over, and the groups become its children through the grid.
QWidget* applicationPrefs::createGeneralTab()
{
    auto* tab = new QWidget;
    TabGroupBox = new QGroupBox(QStringLiteral("Tab Key Inserts"));
    tabPopup = new QComboBox;
    // Rows 0 to 11 stand for 1 to 12 spaces and row 12 for a real tab. Event_Open and
    // ButtonOK_Action both use the number 12 for that last row, so a change to this list must be
    // made in all three places.
    for (int i = 1; i <= 12; ++i)
        tabPopup->addItem(QString::number(i));
    tabPopup->addItem(QStringLiteral("<tab>"));
    auto* tabRow = new QHBoxLayout(TabGroupBox);
    tabRow->addWidget(tabPopup);
    tabRow->addWidget(smallLabel(QStringLiteral("spaces")));
    tabRow->addStretch();

    auto* specialGroup = new QGroupBox(QStringLiteral("Special Features"));
    quoteCheck = smallCheck(QStringLiteral("Automatic \"Smart\" Quotes"));
    AutoGlossaryCheck = smallCheck(QStringLiteral("Auto-Expand Glossary"));
    externalGlossariesCheck = smallCheck(QStringLiteral("Use External Glossaries"));
    autoNameCheck = smallCheck(QStringLiteral("Auto-Name New Sections"));
    stack(specialGroup, {quoteCheck, AutoGlossaryCheck, externalGlossariesCheck, autoNameCheck});

    auto* displayGroup = new QGroupBox(QStringLiteral("Display"));
    dateClockCheck = smallCheck(QStringLiteral("Date/Clock"));
    secondsCheck = smallCheck(QStringLiteral("Clock with Seconds"));
    infoDisplayCheck = smallCheck(QStringLiteral("Live Stats"));
    stack(displayGroup, {dateClockCheck, secondsCheck, infoDisplayCheck});
    // The signal comes only when the state changes. A new box is unchecked, so loading an
    // unchecked setting sends nothing, and Event_Open has to set the enabled state itself.
    connect(dateClockCheck, &QCheckBox::toggled, secondsCheck, &QWidget::setEnabled);

    dateGroup = new QGroupBox(QStringLiteral("Date and Time Formats"));
    auto* formats = new QGridLayout(dateGroup);
    // The items show the moment the window opened.
    const QDateTime now = QDateTime::currentDateTime();
    const QString captions[2] = {QStringLiteral("&Primary:"), QStringLiteral("Se&condary:")};
    const QString names[2] = {QStringLiteral("Primary"), QStringLiteral("Secondary")};
    // Index 0 is the primary row and 1 the secondary one, here and in both functions that load and
    // save the choices. The flag i > 0 is how the item builders are told which of the two they are
    // filling.
    for (int i = 0; i < 2; ++i) {
        datePopup[i] = new QComboBox;
        timePopup[i] = new QComboBox;
        // The items are built once, with the one moment taken above, and are later read back from
        // the pop-ups instead of being built again. Rebuilt at Save, their texts would carry a
        // later time and might no longer match the rows on screen.
        datePopup[i]->addItems(dateTimeFormats::dateItems(now, i > 0, glossaryNames()));
        timePopup[i]->addItems(dateTimeFormats::timeItems(now, i > 0, glossaryNames()));
        formats->addWidget(fieldLabel(captions[i], datePopup[i], Qt::AlignRight), i, 0);
        // One caption stands for the row: a screen reader tells the two apart
        // by name, or where it names a pop-up by its item, by description.
        for (QComboBox* popup : {datePopup[i], timePopup[i]}) {
            // Both arguments are filled in one pass: for i = 1 and the time pop-up the result is
            // "Secondary Time Format".
            const QString which = QStringLiteral("%1 %2 Format")
                                      .arg(names[i], popup == datePopup[i] ? "Date" : "Time");
            popup->setAccessibleName(which);
            popup->setAccessibleDescription(which);
        }
        formats->addWidget(datePopup[i], i, 1);
        formats->addWidget(timePopup[i], i, 2);
    }

    pageGroupBox = new QGroupBox(QStringLiteral("Page Calculations"));
    pageEdit = new QLineEdit;
    auto* words = new QVBoxLayout(pageGroupBox);
    words->addWidget(fieldLabel(QStringLiteral("&Words Per Page:"), pageEdit));
    words->addWidget(pageEdit);
    words->addWidget(smallLabel(QStringLiteral("(250 is standard)"), Qt::AlignHCenter));

    auto* grid = new QGridLayout(tab);
    grid->addWidget(TabGroupBox, 0, 0, Qt::AlignTop);
    grid->addWidget(specialGroup, 0, 1);
    grid->addWidget(displayGroup, 0, 2);
    grid->addWidget(dateGroup, 1, 0, 1, 2);
    grid->addWidget(pageGroupBox, 1, 2);
    // Row 2 holds no widget. It takes all the spare height, so the groups above keep their natural
    // size when another tab makes the window taller; the other tabs do the same.
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget* applicationPrefs::createSectionTab()
{
    auto* tab = new QWidget;
    linesGroup = new QGroupBox(QStringLiteral("Section List Divider Lines"));
    displayLinesCheck = smallCheck(QStringLiteral("Display Lines"));
    thinDotRadio = smallRadio(QStringLiteral("Thin Dotted"));
    thinSolidRadio = smallRadio(QStringLiteral("Thin Solid"));
    thickSolidRadio = smallRadio(QStringLiteral("Thick Solid"));
    // The radios share an explicit group because Event_Open must be able to switch its exclusive
    // rule off and on again.
    m_linesGroup = new QButtonGroup(this);
    auto* styles = new QVBoxLayout;
    // The styles stand indented under the box that turns them on.
    styles->setContentsMargins(style()->pixelMetric(QStyle::PM_IndicatorWidth), 0, 0, 0);
    for (QRadioButton* radio : {thinDotRadio, thinSolidRadio, thickSolidRadio}) {
        m_linesGroup->addButton(radio);
        styles->addWidget(radio);
        // The styles are only disabled while the lines are off, not unchecked, so the chosen style
        // is still there when the box is ticked again.
        connect(displayLinesCheck, &QCheckBox::toggled, radio, &QWidget::setEnabled);
    }
    auto* lines = new QVBoxLayout(linesGroup);
    lines->addWidget(displayLinesCheck);
    // Until this call the styles layout belongs to no widget, and neither do the radios in it;
    // joining the group's layout makes them children of linesGroup.
    lines->addLayout(styles);
    lines->addStretch();

    sectionFontSizeGroupBox = new QGroupBox(QStringLiteral("Section List Font/Size"));
    sectionFontPopup = new QComboBox;
    sectionSizePopup = new QComboBox;
    auto* font = new QFormLayout(sectionFontSizeGroupBox);
    font->addRow(fieldLabel(QStringLiteral("&Font:"), sectionFontPopup), sectionFontPopup);
    font->addRow(fieldLabel(QStringLiteral("Si&ze:"), sectionSizePopup), sectionSizePopup);

    sectionTextDividerGroupBox = new QGroupBox(QStringLiteral("Section Text Divider"));
    QLabel* text = explanation(
        QStringLiteral("This is the text that separates Sections when Sections are combined "
                       "when exporting. Leave blank for no text between Sections. Use <Name> for "
                       "the current Section name and <r> to insert blank lines."),
        45);
    sectionInsertVariableButton = new QPushButton(QStringLiteral("Insert &Variable:"));
    sectionInsertVariableButton->setFont(smallSystem());
    // Without focus of its own, the button leaves the keyboard with the text field when it is
    // clicked, so the user can go on typing after choosing an item.
    sectionInsertVariableButton->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a dialog are auto-default unless told otherwise and could then be the one
    // that Return presses. The other buttons on the tabs are set the same way, which leaves that
    // key to the foot of the window.
    sectionInsertVariableButton->setAutoDefault(false);
    auto* variables = new QMenu(sectionInsertVariableButton);
    const QStringList rows{QStringLiteral("Name of the next Section"),
                           QStringLiteral("Return (blank line)")};
    // The row number is all that reaches the handler, so the order of these rows must match its
    // branches: 0 inserts the name mark and 1 the blank line mark. It is captured by value because
    // the loop variable is gone by the time an item is chosen.
    for (int row = 0; row < rows.size(); ++row) {
        connect(variables->addAction(rows[row]), &QAction::triggered, this,
                [this, row] { sectionInsertVariableButton_Action(row); });
    }
    sectionInsertVariableButton->setMenu(variables);
    sectionDividerEdit = new QLineEdit(QStringLiteral("Section: <Name><r>"));
    // The filter sees Return before the field does. Otherwise the key would travel on to the
    // dialog and could press its default button, in place of adding a line mark.
    sectionDividerEdit->installEventFilter(this);
    auto* divider = new QVBoxLayout(sectionTextDividerGroupBox);
    divider->addWidget(text);
    divider->addWidget(sectionInsertVariableButton, 0, Qt::AlignRight);
    divider->addWidget(sectionDividerEdit);
    divider->addStretch();

    auto* grid = new QGridLayout(tab);
    grid->addWidget(linesGroup, 0, 0);
    grid->addWidget(sectionTextDividerGroupBox, 0, 1, 2, 1);
    grid->addWidget(sectionFontSizeGroupBox, 1, 0);
    grid->setRowStretch(2, 1);
    return tab;
}

QWidget* applicationPrefs::createLaunchTab()
{
    auto* tab = new QWidget;
    auto* openGroup = new QGroupBox(QStringLiteral("When Quillet opens:"));
    doNothingRadio = smallRadio(QStringLiteral("Do nothing"));
    doBlankRadio = smallRadio(QStringLiteral("Open blank document"));
    doLastFileRadio = smallRadio(QStringLiteral("Open last frontmost file"));
    doAllRadio = smallRadio(QStringLiteral("Open all previously open files"));
    m_launchGroup = new QButtonGroup(this);
    for (QRadioButton* radio : {doNothingRadio, doBlankRadio, doLastFileRadio, doAllRadio})
        m_launchGroup->addButton(radio);
    stack(openGroup, {doNothingRadio, doBlankRadio, doLastFileRadio, doAllRadio});

    auto* miscGroup = new QGroupBox(QStringLiteral("Misc"));
    splashCheck = new QCheckBox(QStringLiteral("Don't Display Splash Screen"));
    stack(miscGroup, {splashCheck});

    updateGroupBox = new QGroupBox(QStringLiteral("Software Update"));
    autoUpdateCheck = new QCheckBox(QStringLiteral("Automatically check for updates"));
    checkNowButton = new QPushButton(QStringLiteral("&Check Now"));
    checkNowButton->setAutoDefault(false);
    connect(checkNowButton, &QPushButton::clicked, this, &applicationPrefs::checkNowButton_Action);
    auto* update = new QVBoxLayout(updateGroupBox);
    update->addWidget(autoUpdateCheck);
    update->addWidget(checkNowButton, 0, Qt::AlignHCenter);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(openGroup, 0, 0);
    grid->addWidget(miscGroup, 0, 1);
    grid->addWidget(updateGroupBox, 1, 0);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    return tab;
}

QWidget* applicationPrefs::createSavingTab()
{
    auto* tab = new QWidget;
    AutosaveGroupBox = new QGroupBox(QStringLiteral("Automatic Document Save"));
    savePopup = new QComboBox;
    savePopup->addItems({"0", "1", "2", "3", "4", "5", "8", "10", "12", "15", "20", "25", "30"});
    auto* autosave = new QHBoxLayout(AutosaveGroupBox);
    autosave->addWidget(fieldLabel(QStringLiteral("Save current document &every"), savePopup));
    autosave->addWidget(savePopup);
    autosave->addWidget(smallLabel(QStringLiteral("minutes.")));
    autosave->addStretch();

    docSaveGroup = new QGroupBox(QStringLiteral("On Document Save"));
    saveCopyCheck = new QCheckBox(QStringLiteral("Save Copy"));
    saveCopyCheck->setChecked(true);
    stack(docSaveGroup, {saveCopyCheck});

    AutoBackGroup = new QGroupBox(QStringLiteral("Automatic Document Backup"));
    autoBakPopup = new QComboBox;
    autoBakPopup->addItems({"0", "15", "30", "45", "60"});
    AutoBackMaxPopup = new QComboBox;
    AutoBackMaxPopup->addItems(
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "50", "100"});
    AutoBackLocButton = new QPushButton(QStringLiteral("Select &Backup Folder:"));
    AutoBackLocButton->setAutoDefault(false);
    connect(AutoBackLocButton, &QPushButton::clicked, this,
            &applicationPrefs::AutoBackLocButton_Action);
    Placard1 = new QFrame;
    Placard1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    autoBackFolderLabel = smallLabel(QStringLiteral("Label:"));
    // A label guesses by default whether its text is rich text. Plain text makes a folder name
    // with angle brackets in it appear as it is written.
    autoBackFolderLabel->setTextFormat(Qt::PlainText);
    autoBackFolderLabel->setWordWrap(true);
    // Room for a path of two lines, which wraps inside the placard.
    autoBackFolderLabel->setMinimumHeight(2 * autoBackFolderLabel->fontMetrics().lineSpacing());
    auto* placard = new QVBoxLayout(Placard1);
    placard->addWidget(autoBackFolderLabel);
    auto* backup = new QGridLayout(AutoBackGroup);
    backup->addWidget(fieldLabel(QStringLiteral("Backup current document e&very"), autoBakPopup), 0,
                      0);
    backup->addWidget(autoBakPopup, 0, 1);
    backup->addWidget(smallLabel(QStringLiteral("minutes.")), 0, 2);
    backup->addWidget(fieldLabel(QStringLiteral("&Maximum number of Backups:"), AutoBackMaxPopup),
                      1, 0);
    backup->addWidget(AutoBackMaxPopup, 1, 1);
    backup->addWidget(AutoBackLocButton, 2, 0, Qt::AlignLeft);
    backup->addWidget(Placard1, 3, 0, 1, 4);
    // Column 3 is empty apart from the placard that spans it. It takes the spare width, so the
    // pop-ups and the word "minutes." stay close to their captions.
    backup->setColumnStretch(3, 1);

    auto* grid = new QGridLayout(tab);
    grid->addWidget(AutosaveGroupBox, 0, 0);
    grid->addWidget(docSaveGroup, 0, 1);
    grid->addWidget(AutoBackGroup, 1, 0);
    grid->setRowStretch(2, 1);
    return tab;
}

// The control pointers are passed on as they are, so all four tabs must have been built before
// this runs. A control added to a tab needs its text here too, or in eventFilter if the text has
// to be built on entering.
void applicationPrefs::addHotHelp()
{
    attachHelp(TabGroupBox, "Set the number of spaces inserted when you press the \"tab\" key.");
    attachHelp(quoteCheck, "Turns automatic generation of smart (curly) quotes on or off. If on, "
                           "quotes will be converted as you type.");
    attachHelp(AutoGlossaryCheck,
               "Checking this will cause glossary items to expand automatically as "
               "you type them. Enabling can slow typing.");
    attachHelp(externalGlossariesCheck,
               "Checking this enables any glossary files in your Glossaries "
               "Folder. You must restart Quillet for new files to function.");
    attachHelp(autoNameCheck,
               "If checked, Quillet will automatically name new Sections. Otherwise, it "
               "will prompt you for the name.");
    attachHelp(dateClockCheck,
               "Check to display the date and clock items in the lower right corner of "
               "document windows.");
    attachHelp(infoDisplayCheck,
               "This displays character, word, and paragraph count of the current "
               "text at the bottom of document windows when you pause typing.");
    attachHelp(dateGroup,
               "The date/time insert commands use the primary format by default. You may "
               "use a glossary entry as a secondary date or time format.");
    attachHelp(pageGroupBox,
               "For page count estimates, Quillet divides the number of words in your "
               "document by the number of words per page you enter here.");
    attachHelp(pageEdit,
               "Enter how many words (on average) are on a page. A typical letter-size page "
               "has about 250 words.");
    attachHelp(displayLinesCheck, "Displays dotted divider lines between Sections in List.");
    attachHelp(linesGroup, "Use this to display lines between items in the Section List.");
    attachHelp(sectionFontSizeGroupBox, "This sets the font and text size of the Section List.");
    attachHelp(sectionTextDividerGroupBox,
               "This is where you control what text Quillet inserts "
               "between Sections when you merge them during exporting.");
    attachHelp(sectionDividerEdit,
               "This is the text that will appear between Sections when they are "
               "merged for export. Leave blank for no division.");
    attachHelp(sectionInsertVariableButton,
               "Use this menu to insert blank lines or the Section Name.");
    attachHelp(doNothingRadio, "With this checked, Quillet opens no blank or default document upon "
                               "launch.");
    attachHelp(doBlankRadio,
               "This option opens a blank, untitled document when you launch Quillet.");
    attachHelp(doLastFileRadio,
               "This option allows Quillet to reopen the last used file the next time "
               "you launch the program.");
    attachHelp(doAllRadio, "This option reopens every document that was open when you last quit "
                           "Quillet.");
    attachHelp(splashCheck, "Turns off Quillet's opening 'splash' screen during launch.");
    attachHelp(updateGroupBox,
               "Controls automatic checking the PVN website for Quillet updates. No "
               "information about your machine is transferred. This feature requires "
               "an Internet connection.");
    attachHelp(autoUpdateCheck,
               "If checked, Quillet checks for updates on launch. You should only "
               "enable this if you have a full-time Internet connection. You can "
               "manually check for updates via the 'Check for Updates' command on the "
               "Help menu.");
    attachHelp(checkNowButton, "This will check for new versions right now.");
    attachHelp(AutosaveGroupBox,
               "Set the number of minutes between automatic saves. If set to zero, "
               "autosave is off.");
    attachHelp(docSaveGroup, "For security, saves a backup copy of the file before each save. The "
                             "drawback is saving files takes longer.");
    attachHelp(AutoBackGroup, "Quillet can automatically save backups of your documents to a "
                              "particular folder. Set frequency to 0 to turn off this feature.");
    attachHelp(AutoBackLocButton, "Click to choose a folder where backup documents will be saved.");
    attachHelp(Placard1, "The backup folder location.");
    // These keep their text after the pointer leaves, or build it on entering.
    for (QWidget* control :
         {static_cast<QWidget*>(secondsCheck), static_cast<QWidget*>(autoBakPopup),
          static_cast<QWidget*>(AutoBackMaxPopup)})
        control->installEventFilter(this);
}

// Sees the events of four controls: the seconds box, the two backup pop-ups and the divider field.
// Enter and Leave are only observed and go on to the base class, so the controls still get them
// and draw their hover state; a key is held back only when the key handler answers true.
bool applicationPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == secondsCheck)
            hotHelp->setHelpText(secondsHelp());
        else if (watched == autoBakPopup)
            hotHelp->setHelpText(autoBakHelp);
        else if (watched == AutoBackMaxPopup)
            hotHelp->setHelpText(AutoBackMaxHelp);
    } else if (event->type() == QEvent::Leave && watched == secondsCheck) {
        // Only the seconds box clears the strip on leaving. The two backup texts stay until
        // another text replaces them.
        hotHelp->setHelpText(QString());
    } else if (event->type() == QEvent::KeyPress && watched == sectionDividerEdit) {
        // The cast is sound because the type was checked first: an event of type KeyPress is a
        // QKeyEvent.
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter both type a carriage return; only Return is code 13.
        const bool isReturn = key->key() == Qt::Key_Return;
        // The handler's answer goes straight back to Qt, where true stops the key and false lets
        // the field have it. The keypad's Enter arrives as code 3, fails the test for 13 and so
        // passes through.
        return sectionDividerEdit_KeyDown(isReturn                      ? QString(QChar(13))
                                          : key->key() == Qt::Key_Enter ? QString(QChar(3))
                                                                        : key->text());
    }
    return QDialog::eventFilter(watched, event);
}

void applicationPrefs::Event_Open()
{
    using namespace GlobalsModule;
    // Apart from the word "<tab>", the setting is the inserted text itself, and its length gives
    // the row: four spaces give row 3. An empty setting gives -1, which is raised to row 0, and a
    // length above 12 is held at row 12. The word needs its own test because its five characters
    // would otherwise select row 4.
    tabPopup->setCurrentIndex(
        gTabWidth == QStringLiteral("<tab>") ? 12 : std::clamp(int(gTabWidth.size()) - 1, 0, 12));
    secondsCheck->setChecked(gSecondsClock);
    quoteCheck->setChecked(gSmartQuotes);
    autoUpdateCheck->setChecked(gAutomaticUpdate);
    saveCopyCheck->setChecked(gSaveCopyFirst);
    // In gDisplayLines 1 means no lines, and 2, 3 and 4 mean thin dotted, thin solid and thick
    // solid.
    displayLinesCheck->setChecked(gDisplayLines != 1);
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // all three are cleared. A setting outside 1 to 4 then leaves no style checked, which
    // ButtonOK_Action understands as no change.
    m_linesGroup->setExclusive(false);
    for (QRadioButton* radio : {thinDotRadio, thinSolidRadio, thickSolidRadio})
        radio->setChecked(false);
    m_linesGroup->setExclusive(true);
    // With lines off, thin dotted is still checked beforehand, so that ticking the box gives a
    // definite style; Save then stores 2.
    if (gDisplayLines == 1 || gDisplayLines == 2)
        thinDotRadio->setChecked(true);
    else if (gDisplayLines == 3)
        thinSolidRadio->setChecked(true);
    else if (gDisplayLines == 4)
        thickSolidRadio->setChecked(true);
    // A stored 7 is not in this list, so row 0 is shown, but the setting stays 7 as long as the
    // pop-up is left on that row.
    savePopup->setCurrentIndex(positionOf(savePopup, gAutosave));
    const QStringList launches{"Nothing", "Blank", "Last", "All"};
    const QList<QRadioButton*> launchRadios{doNothingRadio, doBlankRadio, doLastFileRadio,
                                            doAllRadio};
    // Any other word, none on a fresh start among them, opens a blank document.
    m_launchShown = launchRadios[std::max(int(launches.indexOf(gDefaultOpen)), 1)];
    m_launchShown->setChecked(true);
    sectionDividerEdit->setText(gSectionDividerText);
    // The cursor waits at the end, so a mark chosen from the menu before the user has clicked in
    // the field is added after the existing text.
    sectionDividerEdit->setCursorPosition(int(gSectionDividerText.size()));
    // Zero counts as not set, since page estimates divide by this number. The setting itself is
    // changed at once, so 250 holds even if the window is closed without saving.
    if (gWordsPerPage == 0)
        gWordsPerPage = 250;
    pageEdit->setText(QString::number(gWordsPerPage));
    pageEdit->selectAll();
    AutoGlossaryCheck->setChecked(gAutoExpandGlossary);
    externalGlossariesCheck->setChecked(gGlobalGlossaryExpand);
    infoDisplayCheck->setChecked(gInfoDisplay);
    dateClockCheck->setChecked(gDateClockOn);
    splashCheck->setChecked(gNoSplashScreen);
    setupDateTimePopups();
    autoNameCheck->setChecked(gAutoName);
    // A working copy: the folder button changes only this, and closing without Save leaves
    // gAutoBackupLocation as it was.
    tempFolderitem = gAutoBackupLocation;
    // A folder that cannot be found now, on a drive that is not mounted for instance, leaves the
    // label blank. tempFolderitem still holds its path, so Save does not lose it.
    autoBackFolderLabel->setText(
        QFileInfo(tempFolderitem).isDir()
            ? QDir::toNativeSeparators(QFileInfo(tempFolderitem).absoluteFilePath())
            : QString());
    autoBakPopup->setCurrentIndex(positionOf(autoBakPopup, gAutoBackup));
    AutoBackMaxPopup->setCurrentIndex(positionOf(AutoBackMaxPopup, gMaxAutoBackup));
    fillFontFamilies(sectionFontPopup, gSectionListFont);
    for (int size = 8; size <= 32; ++size)
        sectionSizePopup->addItem(QString::number(size));
    // The row is the size less 8, so size 12 is row 4. A size outside 8 to 32 shows row 0 and is
    // kept by storedNumber unless another row is chosen.
    sectionSizePopup->setCurrentIndex(
        gSectionListFontSize >= 8 && gSectionListFontSize <= 32 ? gSectionListFontSize - 8 : 0);
    // The notes must come after every one of these pop-ups has its row. A row set later would look
    // like the user's choice, and Save would overwrite the setting with it. The date and time
    // pop-ups are not noted, because saveDateTimePopups writes them on every Save.
    for (const QComboBox* popup :
         {tabPopup, savePopup, autoBakPopup, AutoBackMaxPopup, sectionFontPopup, sectionSizePopup})
        m_shown.note(popup);
    // The dependent controls follow their check boxes from the start.
    secondsCheck->setEnabled(dateClockCheck->isChecked());
    for (QRadioButton* radio : {thinDotRadio, thinSolidRadio, thickSolidRadio})
        radio->setEnabled(displayLinesCheck->isChecked());
    hotHelp->setHelpText(greeting);
}

void applicationPrefs::setupDateTimePopups()
{
    const QStringList dates[2] = {popupItems(datePopup[0]), popupItems(datePopup[1])};
    const QStringList times[2] = {popupItems(timePopup[0]), popupItems(timePopup[1])};
    // Two settings become four row indexes, a date and a time for each of the two formats. The
    // item texts go along because a glossary entry is stored apart from the format numbers and has
    // to be found among the rows.
    const dateTimeFormats::Choice choice = dateTimeFormats::fromSettings(
        GlobalsModule::gDefaultDateFormats, GlobalsModule::gDateTimeGlossaryItem, dates, times);
    for (int i = 0; i < 2; ++i) {
        datePopup[i]->setCurrentIndex(choice.date[i]);
        timePopup[i]->setCurrentIndex(choice.time[i]);
    }
}

void applicationPrefs::saveDateTimePopups()
{
    dateTimeFormats::Choice choice;
    for (int i = 0; i < 2; ++i) {
        choice.date[i] = datePopup[i]->currentIndex();
        choice.time[i] = timePopup[i]->currentIndex();
    }
    // Only the secondary lists are passed, in contrast to loading, which passes both rows of each
    // kind. The two settings at the end are what the choice is written to.
    dateTimeFormats::toSettings(choice, popupItems(datePopup[1]), popupItems(timePopup[1]),
                                GlobalsModule::gDefaultDateFormats,
                                GlobalsModule::gDateTimeGlossaryItem);
}

// Stores all four tabs, whichever is in front. Check boxes and the divider text are written as
// they stand; pop-ups with a note in m_shown are written only if their row has changed.
void applicationPrefs::ButtonOK_Action()
{
    using namespace GlobalsModule;
    // The reverse of the loading step: row 12 stores the word and row 3 stores four spaces. A
    // longer run of spaces, which was shown as row 12, is kept if the row is the same.
    if (!m_shown.untouched(tabPopup))
        gTabWidth = tabPopup->currentIndex() == 12 ? QStringLiteral("<tab>")
                                                   : spaces(tabPopup->currentIndex() + 1);
    gSecondsClock = secondsCheck->isChecked();
    gAutosave = storedNumber(savePopup, gAutosave);
    gSmartQuotes = quoteCheck->isChecked();
    gGlobalGlossaryExpand = externalGlossariesCheck->isChecked();
    gInfoDisplay = infoDisplayCheck->isChecked();
    gDateClockOn = dateClockCheck->isChecked();
    gAutoName = autoNameCheck->isChecked();
    gAutomaticUpdate = autoUpdateCheck->isChecked();
    gSaveCopyFirst = saveCopyCheck->isChecked();
    // An empty field means the standard 250 and not zero; other text is read as a number and cut
    // to a whole one.
    gWordsPerPage = pageEdit->text().isEmpty() ? 250 : int(Val(pageEdit->text()));
    const QList<std::pair<QRadioButton*, const char*>> launches{{doNothingRadio, "Nothing"},
                                                                {doBlankRadio, "Blank"},
                                                                {doLastFileRadio, "Last"},
                                                                {doAllRadio, "All"}};
    // The word is stored only when a radio other than the one checked at opening is chosen, so a
    // word that none of the four stands for is not replaced by an untouched window.
    for (const auto& [radio, word] : launches) {
        if (radio->isChecked() && radio != m_launchShown)
            gDefaultOpen = QString::fromLatin1(word);
    }
    saveDateTimePopups();
    // There is no final else on purpose of the value: with the box ticked and no style checked, as
    // after loading a 7, the setting stays 7.
    if (!displayLinesCheck->isChecked())
        gDisplayLines = 1;
    else if (thinDotRadio->isChecked())
        gDisplayLines = 2;
    else if (thinSolidRadio->isChecked())
        gDisplayLines = 3;
    else if (thickSolidRadio->isChecked())
        gDisplayLines = 4;
    gNoSplashScreen = splashCheck->isChecked();
    if (!m_shown.untouched(sectionFontPopup))
        gSectionListFont = sectionFontPopup->currentText();
    gSectionListFontSize = storedNumber(sectionSizePopup, gSectionListFontSize);
    gSectionDividerText = sectionDividerEdit->text();
    gAutoExpandGlossary = AutoGlossaryCheck->isChecked();
    gAutoBackupLocation = tempFolderitem;
    gAutoBackup = storedNumber(autoBakPopup, gAutoBackup);
    gMaxAutoBackup = storedNumber(AutoBackMaxPopup, gMaxAutoBackup);
    // Set before accept(), which ends the modal run; whoever started the window reads the member
    // after that.
    saved = true;
    accept();
}

// The chosen item's number, or the setting as it was while the pop-up shows
// what it showed at opening.
int applicationPrefs::storedNumber(const QComboBox* popup, int setting) const
{
    // With a stored 7 shown as "0", an unchanged row gives back 7, while choosing "8" gives 8. The
    // caller passes the current setting and assigns the result to it, so the untouched case writes
    // the same value again.
    return m_shown.untouched(popup) ? setting : chosenNumber(popup);
}

void applicationPrefs::AutoBackLocButton_Action()
{
    const QString folder =
        Seams::getFolder(this, QStringLiteral("Select Backup Folder:"), tempFolderitem);
    // An empty answer means that no folder was chosen, and the earlier one is kept.
    if (!folder.isEmpty())
        tempFolderitem = folder;
    // The empty case is handled apart because an absolute path cannot be asked of an empty one;
    // the label stays blank until there is a folder.
    autoBackFolderLabel->setText(
        tempFolderitem.isEmpty()
            ? QString()
            : QDir::toNativeSeparators(QFileInfo(tempFolderitem).absoluteFilePath()));
}

void applicationPrefs::checkNowButton_Action()
{
    // Runs on top of this window, which stays open with its edits still unsaved, so the settings
    // are as they were before any change made here.
    Seams::runModal(updateWindow::instance());
}

// insert() works at the cursor and replaces selected text, so a mark can go into the middle of the
// divider. Any other row does nothing.
void applicationPrefs::sectionInsertVariableButton_Action(int row)
{
    if (row == 0)
        sectionDividerEdit->insert(QStringLiteral("<Name>"));
    else if (row == 1)
        sectionDividerEdit->insert(QStringLiteral("<r>"));
}

// Answers whether the key was used up. True keeps Return from the field and the dialog; every
// other key gets false and is typed as usual.
bool applicationPrefs::sectionDividerEdit_KeyDown(const QString& key)
{
    if (key != QString(QChar(13)))
        return false;
    sectionDividerEdit->insert(QStringLiteral("<r>"));
    return true;
}
