#include "applicationPrefs.h"

#include "dateTimeFormats.h"
#include "updateWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/HotHelpStrip.h"
#include "document/glossaryObjectClass.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

namespace {

const QString greeting = QStringLiteral("Point at items to learn about what they do.");

QFont smallSystem()
{
    return QApplication::font("QSmallFont");
}

QStringList glossaryNames()
{
    QStringList names;
    for (qsizetype i = 1; i < GlobalsModule::gGlossaryItems.size(); ++i) {
        if (GlobalsModule::gGlossaryItems[i])
            names << GlobalsModule::gGlossaryItems[i]->name;
    }
    return names;
}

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
    return std::max(popup->findText(QString::number(number)), 0);
}

int chosenNumber(const QComboBox* popup)
{
    return int(Val(popup->currentText()));
}

} // namespace

applicationPrefs* applicationPrefs::instance()
{
    auto* window = new applicationPrefs;
    window->Event_Open();
    return window;
}

applicationPrefs::applicationPrefs()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Application Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(600, 420);
    CreateControls();
    showTab(1);
}

template <typename T>
T* applicationPrefs::at(T* control, int left, int top, int width, int height, int tab)
{
    control->setGeometry(left, top, width, height);
    if (tab > 0)
        m_tabControls[tab].append(control);
    return control;
}

void applicationPrefs::CreateControls()
{
    TabPanel1 = at(new QTabBar(this), 15, 14, 565, 24, 0);
    for (const char* caption : {"General", "Section", "Launch", "Saving"})
        TabPanel1->addTab(QString::fromLatin1(caption));
    auto* panel = at(new QFrame(this), 15, 38, 565, 290, 0);
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    connect(TabPanel1, &QTabBar::currentChanged, this, [this](int index) { showTab(index + 1); });

    nullGroup = at(new QGroupBox(this), 15, 335, 368, 65, 0);
    hotHelp = at(new HotHelpStrip(smallSystem(), this), 19, 338, 361, 59, 0);
    ButtonCancel = at(new QPushButton(QStringLiteral("Don't Save"), this), 408, 377, 90, 20, 0);
    ButtonOK = at(new QPushButton(QStringLiteral("Save"), this), 510, 377, 72, 20, 0);
    ButtonOK->setDefault(true);
    connect(ButtonOK, &QPushButton::clicked, this, &applicationPrefs::ButtonOK_Action);
    connect(ButtonCancel, &QPushButton::clicked, this, &applicationPrefs::ButtonCancel_Action);

    createGeneralTab();
    createSectionTab();
    createLaunchTab();
    createSavingTab();
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QCheckBox*>(child) || qobject_cast<QRadioButton*>(child) ||
            qobject_cast<QLabel*>(child))
            child->setFont(smallSystem());
    }
    addHotHelp();
}

void applicationPrefs::createGeneralTab()
{
    auto label = [this](const QString& text, int l, int t, int w, int h,
                        Qt::Alignment align = Qt::AlignLeft) {
        auto* caption = at(new QLabel(text, this), l, t, w, h, 1);
        caption->setAlignment(align | Qt::AlignVCenter);
    };
    TabGroupBox = at(new QGroupBox(QStringLiteral("Tab Key Inserts"), this), 28, 56, 140, 60, 1);
    tabPopup = at(new QComboBox(this), 42, 85, 50, 20, 1);
    for (int i = 1; i <= 12; ++i)
        tabPopup->addItem(QString::number(i));
    tabPopup->addItem(QStringLiteral("<tab>"));
    label(QStringLiteral("spaces"), 109, 87, 40, 16);
    at(new QGroupBox(QStringLiteral("Special Features"), this), 183, 56, 200, 138, 1);
    quoteCheck =
        at(new QCheckBox(QStringLiteral("Automatic \"Smart\" Quotes"), this), 199, 85, 170, 20, 1);
    AutoGlossaryCheck =
        at(new QCheckBox(QStringLiteral("Auto-Expand Glossary"), this), 199, 111, 170, 20, 1);
    externalGlossariesCheck =
        at(new QCheckBox(QStringLiteral("Use External Glossaries"), this), 199, 137, 170, 20, 1);
    autoNameCheck =
        at(new QCheckBox(QStringLiteral("Auto-Name New Sections"), this), 199, 163, 170, 20, 1);
    at(new QGroupBox(QStringLiteral("Display"), this), 402, 56, 165, 138, 1);
    dateClockCheck = at(new QCheckBox(QStringLiteral("Date/Clock"), this), 418, 84, 130, 20, 1);
    secondsCheck =
        at(new QCheckBox(QStringLiteral("Clock with Seconds"), this), 418, 111, 130, 20, 1);
    infoDisplayCheck = at(new QCheckBox(QStringLiteral("Live Stats"), this), 418, 137, 130, 20, 1);
    connect(dateClockCheck, &QCheckBox::toggled, secondsCheck, &QWidget::setEnabled);
    dateGroup =
        at(new QGroupBox(QStringLiteral("Date and Time Formats"), this), 27, 213, 355, 95, 1);
    label(QStringLiteral("Primary:"), 32, 245, 65, 16, Qt::AlignRight);
    datePopup[0] = at(new QComboBox(this), 105, 243, 125, 22, 1);
    timePopup[0] = at(new QComboBox(this), 243, 243, 125, 22, 1);
    label(QStringLiteral("Secondary:"), 32, 276, 65, 16, Qt::AlignRight);
    datePopup[1] = at(new QComboBox(this), 105, 276, 125, 22, 1);
    timePopup[1] = at(new QComboBox(this), 243, 276, 125, 22, 1);
    // The items show the moment the window opened.
    const QDateTime now = QDateTime::currentDateTime();
    for (int i = 0; i < 2; ++i) {
        datePopup[i]->addItems(dateTimeFormats::dateItems(now, i > 0, glossaryNames()));
        timePopup[i]->addItems(dateTimeFormats::timeItems(now, i > 0, glossaryNames()));
    }
    pageGroupBox =
        at(new QGroupBox(QStringLiteral("Page Calculations"), this), 402, 210, 165, 100, 1);
    label(QStringLiteral("Words Per Page:"), 418, 240, 130, 16);
    pageEdit = at(new QLineEdit(this), 418, 261, 130, 22, 1);
    label(QStringLiteral("(250 is standard)"), 418, 287, 130, 16, Qt::AlignHCenter);
}

void applicationPrefs::createSectionTab()
{
    linesGroup =
        at(new QGroupBox(QStringLiteral("Section List Divider Lines"), this), 34, 59, 200, 135, 2);
    displayLinesCheck =
        at(new QCheckBox(QStringLiteral("Display Lines"), this), 50, 89, 170, 20, 2);
    thinDotRadio = at(new QRadioButton(QStringLiteral("Thin Dotted"), this), 69, 115, 140, 20, 2);
    thinSolidRadio = at(new QRadioButton(QStringLiteral("Thin Solid"), this), 69, 139, 140, 20, 2);
    thickSolidRadio =
        at(new QRadioButton(QStringLiteral("Thick Solid"), this), 69, 163, 140, 20, 2);
    m_linesGroup = new QButtonGroup(this);
    for (QRadioButton* radio : {thinDotRadio, thinSolidRadio, thickSolidRadio}) {
        m_linesGroup->addButton(radio);
        connect(displayLinesCheck, &QCheckBox::toggled, radio, &QWidget::setEnabled);
    }
    sectionFontSizeGroupBox =
        at(new QGroupBox(QStringLiteral("Section List Font/Size"), this), 34, 210, 200, 100, 2);
    at(new QLabel(QStringLiteral("Font:"), this), 43, 240, 50, 20, 2);
    sectionFontPopup = at(new QComboBox(this), 90, 240, 130, 20, 2);
    at(new QLabel(QStringLiteral("Size:"), this), 43, 278, 50, 20, 2);
    sectionSizePopup = at(new QComboBox(this), 90, 277, 130, 20, 2);
    sectionTextDividerGroupBox =
        at(new QGroupBox(QStringLiteral("Section Text Divider"), this), 264, 59, 301, 162, 2);
    auto* explanation =
        at(new QLabel(QStringLiteral("This is the text that separates Sections when Sections are "
                                     "combined when exporting. Leave blank for no text between "
                                     "Sections. Use <Name> for the current Section name and <r> to "
                                     "insert blank lines."),
                      this),
           280, 89, 269, 70, 2);
    explanation->setTextFormat(Qt::PlainText);
    explanation->setWordWrap(true);
    sectionInsertVariableButton = at(new QToolButton(this), 439, 161, 110, 22, 2);
    sectionInsertVariableButton->setText(QStringLiteral("Insert Variable:"));
    sectionInsertVariableButton->setFont(smallSystem());
    sectionInsertVariableButton->setFocusPolicy(Qt::NoFocus);
    sectionInsertVariableButton->setPopupMode(QToolButton::InstantPopup);
    auto* variables = new QMenu(sectionInsertVariableButton);
    const QStringList rows{QStringLiteral("Name of the next Section"),
                           QStringLiteral("Return (blank line)")};
    for (int row = 0; row < rows.size(); ++row) {
        connect(variables->addAction(rows[row]), &QAction::triggered, this,
                [this, row] { sectionInsertVariableButton_Action(row); });
    }
    sectionInsertVariableButton->setMenu(variables);
    sectionDividerEdit =
        at(new QLineEdit(QStringLiteral("Section: <Name><r>"), this), 280, 189, 270, 22, 2);
    sectionDividerEdit->installEventFilter(this);
}

void applicationPrefs::createLaunchTab()
{
    at(new QGroupBox(QStringLiteral("When Quillet opens:"), this), 34, 59, 220, 140, 3);
    doNothingRadio = at(new QRadioButton(QStringLiteral("Do nothing"), this), 47, 88, 200, 20, 3);
    doBlankRadio =
        at(new QRadioButton(QStringLiteral("Open blank document"), this), 47, 113, 200, 20, 3);
    doLastFileRadio =
        at(new QRadioButton(QStringLiteral("Open last frontmost file"), this), 47, 140, 200, 20, 3);
    doAllRadio = at(new QRadioButton(QStringLiteral("Open all previously open files"), this), 47,
                    167, 200, 20, 3);
    m_launchGroup = new QButtonGroup(this);
    for (QRadioButton* radio : {doNothingRadio, doBlankRadio, doLastFileRadio, doAllRadio})
        m_launchGroup->addButton(radio);
    at(new QGroupBox(QStringLiteral("Misc"), this), 283, 59, 269, 140, 3);
    splashCheck =
        at(new QCheckBox(QStringLiteral("Don't Display Splash Screen"), this), 296, 88, 220, 20, 3);
    updateGroupBox =
        at(new QGroupBox(QStringLiteral("Software Update"), this), 34, 216, 269, 94, 3);
    autoUpdateCheck = at(new QCheckBox(QStringLiteral("Automatically check for updates"), this), 47,
                         248, 242, 20, 3);
    checkNowButton = at(new QPushButton(QStringLiteral("Check Now"), this), 115, 276, 100, 20, 3);
    checkNowButton->setAutoDefault(false);
    connect(checkNowButton, &QPushButton::clicked, this, &applicationPrefs::checkNowButton_Action);
}

void applicationPrefs::createSavingTab()
{
    AutosaveGroupBox =
        at(new QGroupBox(QStringLiteral("Automatic Document Save"), this), 34, 59, 375, 60, 4);
    at(new QLabel(QStringLiteral("Save current document every"), this), 48, 88, 160, 16, 4);
    savePopup = at(new QComboBox(this), 219, 86, 100, 20, 4);
    savePopup->addItems({"0", "1", "2", "3", "4", "5", "8", "10", "12", "15", "20", "25", "30"});
    at(new QLabel(QStringLiteral("minutes."), this), 334, 88, 60, 16, 4);
    docSaveGroup = at(new QGroupBox(QStringLiteral("On Document Save"), this), 421, 59, 144, 60, 4);
    saveCopyCheck = at(new QCheckBox(QStringLiteral("Save Copy"), this), 432, 86, 117, 18, 4);
    saveCopyCheck->setChecked(true);
    AutoBackGroup =
        at(new QGroupBox(QStringLiteral("Automatic Document Backup"), this), 34, 143, 377, 172, 4);
    at(new QLabel(QStringLiteral("Backup current document every"), this), 49, 174, 175, 16, 4);
    autoBakPopup = at(new QComboBox(this), 234, 172, 100, 20, 4);
    autoBakPopup->addItems({"0", "15", "30", "45", "60"});
    at(new QLabel(QStringLiteral("minutes."), this), 345, 174, 60, 16, 4);
    at(new QLabel(QStringLiteral("Maximum number of Backups:"), this), 49, 206, 165, 16, 4);
    AutoBackMaxPopup = at(new QComboBox(this), 227, 204, 100, 20, 4);
    AutoBackMaxPopup->addItems(
        {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "20", "50", "100"});
    AutoBackLocButton =
        at(new QPushButton(QStringLiteral("Select Backup Folder:"), this), 50, 237, 160, 20, 4);
    AutoBackLocButton->setAutoDefault(false);
    connect(AutoBackLocButton, &QPushButton::clicked, this,
            &applicationPrefs::AutoBackLocButton_Action);
    Placard1 = at(new QLabel(this), 49, 269, 350, 40, 4);
    Placard1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    autoBackFolderLabel = at(new QLabel(QStringLiteral("Label:"), this), 53, 271, 340, 36, 4);
    autoBackFolderLabel->setTextFormat(Qt::PlainText);
    autoBackFolderLabel->setWordWrap(true);
}

void applicationPrefs::addHotHelp()
{
    const auto help = [this](QWidget* control, const char* text) {
        hotHelp->attach(control, QString::fromUtf8(text));
    };
    help(TabPanel1, "The tab panel allows you to choose between several sets of Preferences. "
                    "Click the tab name to switch between sets.");
    help(hotHelp, "Point at items to learn about what they do.");
    help(ButtonOK, "Save all changes made within this dialog.");
    help(ButtonCancel, "Don't save any changes made within this dialog.");
    help(TabGroupBox, "Set the number of spaces inserted when you press the \"tab\" key.");
    help(quoteCheck, "Turns automatic generation of smart (curly) quotes on or off. If on, "
                     "quotes will be converted as you type.");
    help(AutoGlossaryCheck, "Checking this will cause glossary items to expand automatically as "
                            "you type them. Enabling can slow typing.");
    help(externalGlossariesCheck, "Checking this enables any glossary files in your Glossaries "
                                  "Folder. You must restart Quillet for new files to function.");
    help(autoNameCheck, "If checked, Quillet will automatically name new Sections. Otherwise, it "
                        "will prompt you for the name.");
    help(dateClockCheck, "Check to display the date and clock items in the lower right corner of "
                         "document windows.");
    help(infoDisplayCheck, "This displays character, word, and paragraph count of the current "
                           "text at the bottom of document windows when you pause typing.");
    help(dateGroup, "The date/time insert commands use the primary format by default. You may "
                    "use a glossary entry as a secondary date or time format.");
    help(pageGroupBox, "For page count estimates, Quillet divides the number of words in your "
                       "document by the number of words per page you enter here.");
    help(pageEdit, "Enter how many words (on average) are on a page. A typical letter-size page "
                   "has about 250 words.");
    help(displayLinesCheck, "Displays dotted divider lines between Sections in List.");
    help(linesGroup, "Use this to display lines between items in the Section List.");
    help(sectionFontSizeGroupBox, "This sets the font and text size of the Section List.");
    help(sectionTextDividerGroupBox, "This is where you control what text Quillet inserts "
                                     "between Sections when you merge them during exporting.");
    help(sectionDividerEdit, "This is the text that will appear between Sections when they are "
                             "merged for export. Leave blank for no division.");
    help(sectionInsertVariableButton, "Use this menu to insert blank lines or the Section Name.");
    help(doNothingRadio, "With this checked, Quillet opens no blank or default document upon "
                         "launch.");
    help(doBlankRadio, "This option opens a blank, untitled document when you launch Quillet.");
    help(doLastFileRadio, "This option allows Quillet to reopen the last used file the next time "
                          "you launch the program.");
    help(doAllRadio, "This option reopens every document that was open when you last quit "
                     "Quillet.");
    help(splashCheck, "Turns off Quillet's opening 'splash' screen during launch.");
    help(updateGroupBox, "Controls automatic checking the PVN website for Quillet updates. No "
                         "information about your machine is transferred. This feature requires "
                         "an Internet connection.");
    help(autoUpdateCheck, "If checked, Quillet checks for updates on launch. You should only "
                          "enable this if you have a full-time Internet connection. You can "
                          "manually check for updates via the 'Check for Updates' command on the "
                          "Help menu.");
    help(checkNowButton, "This will check for new versions right now.");
    help(AutosaveGroupBox, "Set the number of minutes between automatic saves. If set to zero, "
                           "autosave is off.");
    help(docSaveGroup, "For security, saves a backup copy of the file before each save. The "
                       "drawback is saving files takes longer.");
    help(AutoBackGroup, "Quillet can automatically save backups of your documents to a "
                        "particular folder. Set frequency to 0 to turn off this feature.");
    help(AutoBackLocButton, "Click to choose a folder where backup documents will be saved.");
    help(Placard1, "The backup folder location.");
    // These keep their text after the pointer leaves, or build it on entering.
    for (QWidget* control :
         {static_cast<QWidget*>(secondsCheck), static_cast<QWidget*>(autoBakPopup),
          static_cast<QWidget*>(AutoBackMaxPopup)})
        control->installEventFilter(this);
}

bool applicationPrefs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (watched == secondsCheck)
            hotHelp->setHelpText(
                QStringLiteral("Check this box if you want the on-screen clock to show seconds: ") +
                GlobalsModule::returnDateOrTime(3) +
                QStringLiteral(". (Updating the clock every second can slow down slower Macs.)"));
        else if (watched == autoBakPopup)
            hotHelp->setHelpText(QStringLiteral("Set the number of minutes between automatic "
                                                "backups. If set to zero, autobackup is off."));
        else if (watched == AutoBackMaxPopup)
            hotHelp->setHelpText(QStringLiteral("This will save this many backup versions of each "
                                                "document before overwriting the oldest backup."));
    } else if (event->type() == QEvent::Leave && watched == secondsCheck) {
        hotHelp->setHelpText(QString());
    } else if (event->type() == QEvent::KeyPress && watched == sectionDividerEdit) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter both type a carriage return; only Return is code 13.
        const bool isReturn = key->key() == Qt::Key_Return;
        return sectionDividerEdit_KeyDown(isReturn                      ? QString(QChar(13))
                                          : key->key() == Qt::Key_Enter ? QString(QChar(3))
                                                                        : key->text());
    }
    return QDialog::eventFilter(watched, event);
}

void applicationPrefs::showTab(int tab)
{
    for (int t = 1; t <= 4; ++t) {
        for (QWidget* control : std::as_const(m_tabControls[t]))
            control->setVisible(t == tab);
    }
}

void applicationPrefs::Event_Open()
{
    using namespace GlobalsModule;
    gDialogReturn = false;
    tabPopup->setCurrentIndex(
        gTabWidth == QStringLiteral("<tab>") ? 12 : std::clamp(int(gTabWidth.size()) - 1, 0, 12));
    secondsCheck->setChecked(gSecondsClock);
    quoteCheck->setChecked(gSmartQuotes);
    autoUpdateCheck->setChecked(gAutomaticUpdate);
    saveCopyCheck->setChecked(gSaveCopyFirst);
    displayLinesCheck->setChecked(gDisplayLines != 1);
    m_linesGroup->setExclusive(false);
    for (QRadioButton* radio : {thinDotRadio, thinSolidRadio, thickSolidRadio})
        radio->setChecked(false);
    m_linesGroup->setExclusive(true);
    if (gDisplayLines == 1 || gDisplayLines == 2)
        thinDotRadio->setChecked(true);
    else if (gDisplayLines == 3)
        thinSolidRadio->setChecked(true);
    else if (gDisplayLines == 4)
        thickSolidRadio->setChecked(true);
    savePopup->setCurrentIndex(positionOf(savePopup, gAutosave));
    const QStringList launches{"Nothing", "Blank", "Last", "All"};
    const QList<QRadioButton*> launchRadios{doNothingRadio, doBlankRadio, doLastFileRadio,
                                            doAllRadio};
    if (const int launch = int(launches.indexOf(gDefaultOpen)); launch >= 0)
        launchRadios[launch]->setChecked(true);
    sectionDividerEdit->setText(gSectionDividerText);
    sectionDividerEdit->setCursorPosition(int(gSectionDividerText.size()));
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
    tempFolderitem = gAutoBackupLocation;
    autoBackFolderLabel->setText(
        QFileInfo(tempFolderitem).isDir()
            ? QDir::toNativeSeparators(QFileInfo(tempFolderitem).absoluteFilePath())
            : QString());
    autoBakPopup->setCurrentIndex(positionOf(autoBakPopup, gAutoBackup));
    AutoBackMaxPopup->setCurrentIndex(positionOf(AutoBackMaxPopup, gMaxAutoBackup));
    sectionFontPopup->addItems(QFontDatabase::families());
    sectionFontPopup->setCurrentIndex(
        std::max(int(popupItems(sectionFontPopup).lastIndexOf(gSectionListFont)), 0));
    for (int size = 8; size <= 32; ++size)
        sectionSizePopup->addItem(QString::number(size));
    sectionSizePopup->setCurrentIndex(
        gSectionListFontSize >= 8 && gSectionListFontSize <= 32 ? gSectionListFontSize - 8 : 0);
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
    dateTimeFormats::toSettings(choice, popupItems(datePopup[1]), popupItems(timePopup[1]),
                                GlobalsModule::gDefaultDateFormats,
                                GlobalsModule::gDateTimeGlossaryItem);
}

void applicationPrefs::ButtonOK_Action()
{
    using namespace GlobalsModule;
    gTabWidth = tabPopup->currentIndex() == 12 ? QStringLiteral("<tab>")
                                               : spaces(tabPopup->currentIndex() + 1);
    gSecondsClock = secondsCheck->isChecked();
    gAutosave = chosenNumber(savePopup);
    gSmartQuotes = quoteCheck->isChecked();
    gGlobalGlossaryExpand = externalGlossariesCheck->isChecked();
    gInfoDisplay = infoDisplayCheck->isChecked();
    gDateClockOn = dateClockCheck->isChecked();
    gAutoName = autoNameCheck->isChecked();
    gAutomaticUpdate = autoUpdateCheck->isChecked();
    gSaveCopyFirst = saveCopyCheck->isChecked();
    gWordsPerPage = pageEdit->text().isEmpty() ? 250 : int(Val(pageEdit->text()));
    const QList<std::pair<QRadioButton*, const char*>> launches{{doNothingRadio, "Nothing"},
                                                                {doBlankRadio, "Blank"},
                                                                {doLastFileRadio, "Last"},
                                                                {doAllRadio, "All"}};
    for (const auto& [radio, word] : launches) {
        if (radio->isChecked())
            gDefaultOpen = QString::fromLatin1(word);
    }
    saveDateTimePopups();
    if (!displayLinesCheck->isChecked())
        gDisplayLines = 1;
    else if (thinDotRadio->isChecked())
        gDisplayLines = 2;
    else if (thinSolidRadio->isChecked())
        gDisplayLines = 3;
    else if (thickSolidRadio->isChecked())
        gDisplayLines = 4;
    gNoSplashScreen = splashCheck->isChecked();
    gSectionListFont = sectionFontPopup->currentText();
    gSectionListFontSize = chosenNumber(sectionSizePopup);
    gSectionDividerText = sectionDividerEdit->text();
    gAutoExpandGlossary = AutoGlossaryCheck->isChecked();
    gAutoBackupLocation = tempFolderitem;
    gAutoBackup = chosenNumber(autoBakPopup);
    gMaxAutoBackup = chosenNumber(AutoBackMaxPopup);
    gDialogReturn = true;
    accept();
}

void applicationPrefs::ButtonCancel_Action()
{
    GlobalsModule::gDialogReturn = false;
    reject();
}

void applicationPrefs::AutoBackLocButton_Action()
{
    const QString folder =
        Seams::getFolder(this, QStringLiteral("Select Backup Folder:"), tempFolderitem);
    if (!folder.isEmpty())
        tempFolderitem = folder;
    autoBackFolderLabel->setText(
        tempFolderitem.isEmpty()
            ? QString()
            : QDir::toNativeSeparators(QFileInfo(tempFolderitem).absoluteFilePath()));
}

void applicationPrefs::checkNowButton_Action()
{
    Seams::runModal(updateWindow::instance());
}

void applicationPrefs::sectionInsertVariableButton_Action(int row)
{
    if (row == 0)
        sectionDividerEdit->insert(QStringLiteral("<Name>"));
    else if (row == 1)
        sectionDividerEdit->insert(QStringLiteral("<r>"));
}

bool applicationPrefs::sectionDividerEdit_KeyDown(const QString& key)
{
    if (key != QString(QChar(13)))
        return false;
    sectionDividerEdit->insert(QStringLiteral("<r>"));
    return true;
}
