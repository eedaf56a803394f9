#pragma once

#include "formats/colorText.h"
#include "framework/CIDictionary.h"
#include "framework/StyledText.h"

#include "framework/MenuItem.h"
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class MarginClass;
class glossaryObjectClass;
class dragClass;
class docWindow;
class StatsClass;
class HTMLSpecialCharClass;
class QDateTime;
class QPrinter;
class QWidget;
class windowItemClass;

// The state the whole application shares. Every subsystem reads and assigns
// these directly. Lists are 1-based: element 0 exists and stays empty, except
// gStats (all rows from 0) and iSectionIconPushed (elements 0 to 5).
// A path held as text stands for a file or folder; empty text means none.
namespace GlobalsModule {

// Find and replace
inline QString gFind;
inline QString gReplace;
inline QString gFindPressed;
inline bool gFindLimit = false;
inline bool gCaseSensitive = false;
inline bool gReplaceAll = false;
inline bool gFindFast = false;

// Answers of modal dialogs
inline QString gTheResult;
inline bool gDialogReturn = false;
inline QString gDialogString;
inline QString gSectionName;
inline QString gSectionRange;
inline QString gMoveSectionList;
inline int gFontSize = 0;
inline QString gHTMLExport;
inline QColor gReturnColor = QColor(Qt::black);

// Printing
inline std::shared_ptr<MarginClass> gPrintMargins;
inline bool gUseHeader = false;
inline bool gUseFooter = false;
inline bool gNewPageForSection = false;
inline int gAutoReduce = 0;
inline QString gPrinterSettings;
inline std::shared_ptr<QPrinter> printer;
inline bool gPrintPreview = false;

// Fonts, dates and display
inline QString gDefaultFont;
inline int gDefaultSize = 0;
inline QString gSectionListFont;
inline int gSectionListFontSize = 0;
inline QString gFontMenuFont;
inline QString gHelpFont;
inline int gDisplayLines = 0;
inline bool gInfoDisplay = false;
inline bool gDisplayStyleinfo = false;
inline bool gDateClockOn = false;
inline bool gSecondsClock = false;
inline QString gDefaultDateFormats;
inline bool gDefaultToolbar = false;
inline bool gNoSplashScreen = false;
inline bool gClickSound = false;
inline bool isActive = false;

// Sections and typing
inline QString gDefaultSectionName;
inline bool gAutoName = false;
inline QString gSectionDividerText;
inline QString gDefaultDividerStyle;
inline QString gTabWidth;
inline bool gSmartQuotes = false;

// Glossaries
inline QList<std::shared_ptr<glossaryObjectClass>> gGlossaryItems{nullptr};
inline CIDictionary<QString> gGlobalGlossaryDictionary;
inline bool gAutoExpandGlossary = false;
inline bool gGlobalGlossaryExpand = false;
inline QString gDateTimeGlossaryItem;
inline QList<QPointer<MenuItem>> gGlossaryMenuItems{nullptr};
inline QList<QPointer<MenuItem>> gBookmarkMenuItems{nullptr};

// Saving, backups and opening
inline int gAutosave = 0;
inline int gAutoBackup = 0;
inline QString gAutoBackupLocation; // folder; empty: each document's own folder
inline int gMaxAutoBackup = 0;
inline bool gSaveCopyFirst = false;
inline QString gTemplate;
inline QString gDefaultOpen;
inline QStringList gRememberPath{QString()};
inline QStringList gOpenLater{QString()};
inline QString gImportFolder;
inline QString gLastRunVersion;
inline bool gAutomaticUpdate = false;
inline bool gQuitting = false;

// Recent documents and windows
inline QStringList gRecentDocs{QString()};
// How many documents the Open Recent menu lists.
inline constexpr int mostRecentDocs = 10;
inline QList<QPointer<MenuItem>> gRecentDocsMenuItem{nullptr};
inline QList<std::shared_ptr<windowItemClass>> gWindowMenuItems{nullptr};
// Document windows opened since start-up, counted from -1.
inline int gNumWindowsOpen = -1;
inline QPointer<docWindow> gCurrentDoc;
inline std::shared_ptr<dragClass> gDragClassItem;
inline bool gIsOpening = false;

// Palettes and statistics
inline std::shared_ptr<CIDictionary<bool>> gOpenPaletteList;
inline bool gStatsWindowOpen = false;
inline QString gStatsWindowPos;
inline QList<std::shared_ptr<StatsClass>> gStats{nullptr, nullptr, nullptr, nullptr};
inline int gWordsPerPage = 0;
inline bool gInfoWindowToggle = false;
inline bool gScriptPalette = false;
inline QString gScriptPaletteLocation;
inline bool gSpellingPaletteOpen = false;
inline QString gSpellingWindowPosition;
inline bool gSpellingEnabled = false;
inline bool gStylePaletteOpen = false;
inline QString gStylePalettePosition;

// Colours: the named colours, by name and by value. The value table is keyed
// by the colour's six hexadecimal digits. Both are absent until built.
inline std::shared_ptr<CIDictionary<QColor>> gColorByName;
inline std::shared_ptr<CIDictionary<QString>> gColorByValue;

// HTML and RTF export
inline QString gHTMLCreator;
inline QStringList gHTMLCreatorList{QString()};
inline QString gRTFCreator;
inline QList<std::shared_ptr<HTMLSpecialCharClass>> gHTMLSpecialCharTable{nullptr};

// Clipboard: a styled copy still to be handed over on deactivation, or none.
inline bool gRTFClipboard = false;
inline std::shared_ptr<StyledText> gLastCopyStyle;
inline QString gLastCopyText;

// Pictures prepared at start-up
inline QImage iCantEdit;
inline QImage iDragButton;
inline QImage iFirst;
inline QImage iPrevious;
inline QImage iNext;
inline QImage iLast;
inline QImage iSectionNew;
inline QImage iSectionName;
inline QImage iSectionDup;
inline QImage iSectionMerge;
inline QImage iSectionMove;
inline QImage iSectionTrash;
inline QList<QImage> iSectionIconPushed{QImage(), QImage(), QImage(), QImage(), QImage(), QImage()};
inline QImage iSectionNewDisabled;
inline QImage iSectionNameDisabled;
inline QImage iSectionDupDisabled;
inline QImage iSectionMergeDisabled;
inline QImage iSectionMoveDisabled;
inline QImage iSectionTrashDisabled;

// About box
inline QString creditString;

// Window menu, recent documents and palettes
void addWindowMenu(QWidget* window);
void removeWindowMenu(QWidget* window);
void updatePalettes(bool activated);
void addRecentFile(const QString& path);
void trimRecentFiles();
void hidePalettes();
void showPalettes();

// Support folder
QString returnSupportFileLocation(const QString& name);
bool isNewerVersion();
bool isNewerVersion(const QString& lastRun, int major, int minor, int bug);
bool isMissingSupport();
// Starts reading the support folder's three dictionary files for the spell
// checker; its first use waits for them.
void initSpelling();

// Colours
using colorText::colorToHex;
using colorText::convertColorString;
using colorText::hexToColor;
using colorText::stringToColor;
QString returnColorName(const QColor& color);
QString returnColorName(int position);
void buildColorList(const QString& list);
QColor returnColor(const QString& name);

// Text and date helpers
QString returnDateOrTime(int kind);
QString returnDateOrTime(int kind, const QDateTime& moment);
QString returnSectionDivider(const QString& name);
QString spaces(int count);
QString returnDefaultTemplate(const QString& kind);
bool enoughRAM(int length, int factor);
QString getStyle(int bits);
QString grabWord(const QString& text, int& position);
QString extractSectionName(const QString& code);
QString removeFilenameExtension(const QString& name);

// Button icons
QImage MakeGrayIcon(const QImage& source);

} // namespace GlobalsModule
