#pragma once

#include "framework/CIDictionary.h"
#include "framework/StyledText.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class MarginClass;
class QLocale;
class glossaryObjectClass;
class dragClass;
class StatsClass;
class HTMLSpecialCharClass;
class QDateTime;
class QPrinter;

// The application-wide values that features and formats read: the user's
// settings and the few states every window shares. They stand below the
// features, so a feature reads them without reaching into the application.
// Lists are 1-based: element 0 exists and stays empty, except gStats (all
// rows from 0). A path held as text stands for a file or folder; empty text
// means none.
namespace GlobalsModule {

// Find and replace
inline QString gFind;
inline QString gReplace;
inline QString gFindPressed;
inline bool gFindLimit = false;
inline bool gCaseSensitive = false;
inline bool gReplaceAll = false;
inline bool gFindFast = false;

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

// Saving, backups and opening
inline int gAutosave = 0;
inline int gAutoBackup = 0;
inline QString gAutoBackupLocation; // folder; empty: each document's own folder
inline int gMaxAutoBackup = 0;
inline bool gSaveCopyFirst = false;
inline QString gTemplate;
inline QString gDefaultOpen;
inline QString gImportFolder;
inline bool gAutomaticUpdate = false;
inline bool gQuitting = false;

// Shared between windows: a section drag in progress, and whether a
// document is being opened.
inline std::shared_ptr<dragClass> gDragClassItem;
inline bool gIsOpening = false;

// Statistics, and where each palette stands
inline QList<std::shared_ptr<StatsClass>> gStats{nullptr, nullptr, nullptr, nullptr};
inline int gWordsPerPage = 0;
inline bool gInfoWindowToggle = false;
inline bool gStatsWindowOpen = false;
inline QString gStatsWindowPos;
inline bool gScriptPalette = false;
inline QString gScriptPaletteLocation;
inline bool gSpellingPaletteOpen = false;
inline QString gSpellingWindowPosition;

// HTML and RTF export
inline QString gHTMLCreator;
inline QStringList gHTMLCreatorList{QString()};
inline QString gRTFCreator;
inline QList<std::shared_ptr<HTMLSpecialCharClass>> gHTMLSpecialCharTable{nullptr};

// Clipboard: a styled copy still to be handed over on deactivation, or none.
inline bool gRTFClipboard = false;
inline std::shared_ptr<StyledText> gLastCopyStyle;
inline QString gLastCopyText;

// Text and date helpers
QString returnDateOrTime(int kind);
QString returnDateOrTime(int kind, const QDateTime& moment);
QString returnDateOrTime(int kind, const QDateTime& moment, const QLocale& locale);
QString returnSectionDivider(const QString& name);
QString spaces(int count);
bool enoughRAM(int length, int factor);
QString getStyle(int bits);
QString grabWord(const QString& text, int& position);
QString extractSectionName(const QString& code);
QString removeFilenameExtension(const QString& name);

} // namespace GlobalsModule
