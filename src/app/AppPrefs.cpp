/*
 * Moves the user's settings between the keyed text values of the preferences file and the
 * program's global variables. loadPrefs sets a few start-up values, loads the current file or else
 * the old one, and runs readLists, readSettings and buildColorList; savePrefs turns the globals
 * back into values and then writes the file. Compound values have a reader and a writer that must
 * agree on order and separators, such as readHeaderFooter and headerFooterValue, so change both
 * together. Numbers are brought into a range while reading. The path and glossary lists keep a
 * placeholder in slot 0, and their items start at 1.
 */
#include "app/App.h"

#include "app/GlobalsModule.h"
#include "app/prefsModule.h"
#include "document/MarginClass.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/NumberFunctions.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "glossary/glossaryObjectClass.h"
#include "prefs/UpdateSettings.h"
#include "printing/PrintGlobals.h"
#include "qlscript/QLScript.h"
#include "scripteditor/scriptEditorModule.h"

#include <QDir>
#include <QSet>
#include <QUrl>

#include <climits>
#include <limits>

using namespace GlobalsModule;
using namespace prefsModule;

namespace {

const QString tab = QStringLiteral("\t");
// Separates the nine fields of a header or footer value, which uses commas inside its color field.
const QChar headerFieldSeparator(6);
const QChar tabMark(5);
const QString fiveBlanks = QStringLiteral("     ");
const QString tabSetting = QStringLiteral("<tab>");
// Under the key "tabs" this number stands for the <tab> setting and not for a count of blanks.
const int tabKeyCode = 13;
const int widestTab = 64;

// The ranges numbers from the file are brought into, so that a damaged or
// hand-edited value (a negative timer period, a font larger than any page)
// never reaches the program as it stands.
const int largestFontSize = 500;
const int longestPeriod = 24 * 60; // minutes
const double widestMargin = 720;   // points: ten inches
const double lowestLeading = 0.5;
const double highestLeading = 10;
const int mostBackups = 100;
const int mostDisplayLines = 4;
const int mostWordsPerPage = 100000;
const int leastScriptMemory = 16; // megabytes
const int mostScriptMemory = 64 * 1024;
// Being 64 bits wide, it makes the product with a script memory limit 64 bits wide too: 65536
// megabytes are 68719476736 bytes, more than an int can hold.
const qint64 megabyte = 1024 * 1024;
const int largestLineWeight = 72;

// ---- reading -----------------------------------------------------------------

bool isMissing(const QString& key)
{
    // Asks whether the key occurs at all, so that callers can leave a whole group of settings at
    // its start-up state instead of filling it from an empty value.
    return pDirectiveCount(key) == 0;
}

QString text(const QString& key)
{
    return decodeLineBreaks(pGetDirective(key));
}

bool longBool(const QString& value)
{
    // Reads the long form of a flag; the short form "T" counts as false here. Keys written with
    // setBool are read with this function, keys written with bstr with shortBool.
    return TextEquals(value, QStringLiteral("true")) || TextEquals(value, QStringLiteral("on"));
}

bool shortBool(const QString& value)
{
    return TextEquals(value, QStringLiteral("T"));
}

int integer(const QString& value)
{
    // The value is bounded while it is still a double, because converting a double outside the
    // range of int is undefined. 1e12 becomes 2147483647, and a fraction is cut off, so 12.9
    // becomes 12.
    return int(qBound(double(INT_MIN), Val(value), double(INT_MAX)));
}

int integerIn(const QString& value, int low, int high)
{
    return qBound(low, integer(value), high);
}

// A line break or TAB inside a list field would split it; they travel as the
// characters 7 and 5.
QString encodeField(const QString& value)
{
    return encodeLineBreaks(value).replace(QLatin1Char('\t'), tabMark);
}

QString decodeField(const QString& value)
{
    return QString(value).replace(tabMark, QLatin1Char('\t'));
}

bool hasLineBreak(const QString& value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

// The file is UTF-8 text, but a path need not be: one that holds other bytes
// is written as a file address with its bytes escaped ("file:///home/ann/
// bad%FF.qll"). Every other path is written as it is; as each is absolute,
// none of them starts as such an address does.
const QString storedAddress = QStringLiteral("file://");

QString storedPath(const QString& path)
{
    if (!FileNames::hasRawBytes(path))
        return path;
    // The escaping works on the encoded bytes, so a byte that is not valid UTF-8 survives in a
    // text file. Slashes are exempt and stay as they are.
    return storedAddress + QString::fromLatin1(FileNames::encode(path).toPercentEncoding("/"));
}

QString pathFromStored(const QString& value)
{
    if (!value.startsWith(storedAddress))
        return value;
    // Undoes storedPath in reverse order: drop the prefix, turn the escapes back into bytes, then
    // let FileNames make a path of the bytes. A value without the prefix has already been returned
    // unchanged.
    return FileNames::decode(QByteArray::fromPercentEncoding(
        QStringView(value).sliced(storedAddress.size()).toLatin1()));
}

// Paths of a list key that lead to an existing item, each once, up to limit.
void readPaths(const QString& key, QStringList& list, qsizetype limit)
{
    // The list must already hold its placeholder in slot 0, since the set is built from slot 1
    // onward. Paths already in the list count as seen.
    QSet<QString> seen(list.cbegin() + 1, list.cend());
    const QStringList values = pGetAll(key);
    // The values are copied out before the key is cleared; savePrefs later sets the key again from
    // the list.
    pRemoveAll(key);
    for (const QString& value : values) {
        // The limit counts kept paths without the placeholder, so a skipped value uses up no
        // place. With limit 2, an empty list and the values A, a vanished B, A again, C and D, the
        // list receives A and C.
        if (list.size() - 1 >= limit)
            break;
        const QString path = pathFromStored(value);
        if (!path.isEmpty() && !seen.contains(path) && FileSystem::exists(path)) {
            list.append(path);
            seen.insert(path);
        }
    }
}

void readGlossaryItems()
{
    const QStringList values = pGetAll(QStringLiteral("glossaryitem"));
    pRemoveAll(QStringLiteral("glossaryitem"));
    // Starts over with the empty slot 0, so items from an earlier load are dropped and the first
    // item gets number 1.
    gGlossaryItems = {nullptr};
    gGlossaryItems.reserve(values.size() + 1);
    for (const QString& value : values) {
        auto item = std::make_shared<glossaryObjectClass>();
        item->name = decodeField(NthField(value, tab, 1));
        item->text = decodeField(NthField(value, tab, 2));
        gGlossaryItems.append(item);
    }
}

void readHeaderFooter(const QString& key, pSnippetClass& snippet)
{
    const QStringList fields = pGetDirective(key).split(headerFieldSeparator);
    // Fields are numbered from 1, in the order headerFooterValue joins them. A value with fewer
    // than nine gives empty text for the rest instead of an access past the end.
    const auto field = [&](int n) { return n <= fields.size() ? fields[n - 1] : QString(); };
    const QString color = field(2);
    snippet.fontBold[0] = shortBool(field(1));
    // QColor accepts components from 0 to 255 only, so each is bounded first: "300,-5,128" becomes
    // 255, 0, 128.
    snippet.fontColor[0] = QColor(qBound(0, integer(NthField(color, QStringLiteral(","), 1)), 255),
                                  qBound(0, integer(NthField(color, QStringLiteral(","), 2)), 255),
                                  qBound(0, integer(NthField(color, QStringLiteral(","), 3)), 255));
    snippet.fontItalic[0] = shortBool(field(3));
    snippet.fontName[0] = field(4);
    snippet.fontSize[0] = integerIn(field(5), 0, largestFontSize);
    snippet.fontUnderline[0] = shortBool(field(6));
    snippet.s[0] = decodeField(decodeLineBreaks(field(7)));
    snippet.line = shortBool(field(8));
    snippet.lineWeight = integerIn(field(9), 0, largestLineWeight);
}

QString tabWidthFrom(int n)
{
    // Tested before the widths, so 13 gives the <tab> setting and never thirteen blanks.
    if (n == tabKeyCode)
        return tabSetting;
    if (n < 0)
        return QString();
    // 0 stands for the usual five blanks, 8 gives eight, and 200 is cut to 64.
    return GlobalsModule::spaces(n == 0 ? 5 : qMin(n, widestTab));
}

// A size of 0 or less would make text invisible; such a setting keeps its
// start-up value.
int fontSizeOr(int value, int fallback)
{
    return value > 0 ? qMin(value, largestFontSize) : fallback;
}

void readMargins()
{
    // Without the key, the margins keep their start-up values; reading on would replace all four
    // from an empty text. There is also nothing to fill while no margin object exists.
    if (isMissing(QStringLiteral("printmargins")) || !gPrintMargins)
        return;
    const QString value = pGetDirective(QStringLiteral("printmargins"));
    const auto margin = [&](int n) {
        // Bounds each margin to between 0 and 720 points. The order left, right, top, bottom is
        // the one savePrefs writes.
        return qBound(0.0, Val(NthField(value, QStringLiteral(","), n)), widestMargin);
    };
    gPrintMargins->left = margin(1);
    gPrintMargins->right = margin(2);
    gPrintMargins->top = margin(3);
    gPrintMargins->bottom = margin(4);
}

// Earlier builds stored placeholder hosts under the reserved domain
// "example", which no server answers; they read as unset.
bool isPlaceholder(const QString& address)
{
    // QUrl finds a host only after "//". A bare host name would otherwise be parsed as a path and
    // leave the host empty, so the slashes are put in front when the address has no scheme.
    const QString host =
        QUrl(address.contains(QStringLiteral("://")) ? address : QStringLiteral("//") + address)
            .host();
    // The dot in the suffix limits the match to names under the domain: "a.example" matches,
    // "myexample" does not.
    return host == QStringLiteral("example") || host.endsWith(QStringLiteral(".example"));
}

// The servers of the update check, as far as the file names them.
void readUpdateAddresses()
{
    // Each key is paired with the variable it fills, so one loop applies the same test to all
    // three.
    const QPair<QString, QString*> addresses[] = {
        {QStringLiteral("updateserver"), &UpdateSettings::gUpdateServer},
        {QStringLiteral("productwebsite"), &UpdateSettings::gProductWebHost},
        {QStringLiteral("shortenerhost"), &UpdateSettings::gShortenerHost}};
    for (const auto& [key, address] : addresses) {
        // An empty value or a placeholder leaves the variable as it was, and the next savePrefs
        // writes that kept address back under the key.
        const QString value = pGetDirective(key).trimmed();
        if (!value.isEmpty() && !isPlaceholder(value))
            *address = value;
    }
}

void readSettings(bool readOldFile)
{
    gSecondsClock = longBool(pGetDirective(QStringLiteral("clock")));
    gSmartQuotes = longBool(pGetDirective(QStringLiteral("smartquotes")));
    gSpellingEnabled = longBool(pGetDirective(QStringLiteral("spellingenabled")));
    gDefaultToolbar = longBool(pGetDirective(QStringLiteral("buttonbar")));
    gDateTimeGlossaryItem = text(QStringLiteral("datetimeglossaryitem"));
    gStatsWindowPos = text(QStringLiteral("statswindowpos"));
    gDefaultOpen = text(QStringLiteral("openprefs"));
    gDefaultSectionName = text(QStringLiteral("defaultsection"));
    gDefaultFont = text(QStringLiteral("defaultfont"));
    gDefaultSize = fontSizeOr(integer(pGetDirective(QStringLiteral("defaultsize"))), gDefaultSize);
    gDefaultDateFormats = text(QStringLiteral("dateformats"));
    gAutomaticUpdate = longBool(pGetDirective(QStringLiteral("automaticupdatechecking")));
    readUpdateAddresses();
    gSaveCopyFirst = longBool(pGetDirective(QStringLiteral("savecopyfirst")));
    readMargins();
    gTabWidth = tabWidthFrom(integer(pGetDirective(QStringLiteral("tabs"))));
    gAutosave = integerIn(pGetDirective(QStringLiteral("autosave")), 0, longestPeriod);
    gNewPageForSection = longBool(pGetDirective(QStringLiteral("newsectionpage")));
    gUseHeader = longBool(pGetDirective(QStringLiteral("useheader")));
    gUseFooter = longBool(pGetDirective(QStringLiteral("usefooter")));
    // A spacing of 0 would stack every line on the first; it keeps its start-up value.
    const double leading = Val(pGetDirective(QStringLiteral("leading")));
    // A positive value is still bounded: 0.2 becomes 0.5 and 40 becomes 10.
    if (leading > 0)
        PrintGlobals::gTheLeading = qBound(lowestLeading, leading, highestLeading);
    // Unlike the other sizes, this one may be negative, down to -500.
    gAutoReduce =
        integerIn(pGetDirective(QStringLiteral("autoreduce")), -largestFontSize, largestFontSize);
    const QString headerKeys[] = {QStringLiteral("header"), QStringLiteral("footer")};
    // Index 0 is the header and index 1 the footer, as in savePrefs. A missing key or a missing
    // object leaves that snippet untouched.
    for (int i = 0; i < 2; ++i) {
        if (!isMissing(headerKeys[i]) && PrintGlobals::gHeadFoot[i])
            readHeaderFooter(headerKeys[i], *PrintGlobals::gHeadFoot[i]);
    }
    gAutoExpandGlossary = longBool(pGetDirective(QStringLiteral("autoexpandglossary")));
    gGlobalGlossaryExpand = longBool(pGetDirective(QStringLiteral("usexternalglossaries")));
    gAutoBackup = integerIn(pGetDirective(QStringLiteral("autobackup")), 0, longestPeriod);
    gMaxAutoBackup = integerIn(pGetDirective(QStringLiteral("maxautobackup")), 0, mostBackups);
    const QString backupFolder = pathFromStored(pGetDirective(QStringLiteral("autobackupfolder")));
    // A backup folder that no longer exists, or is not a folder, is dropped here, so the setting
    // then reads as empty.
    gAutoBackupLocation =
        !backupFolder.isEmpty() && FileSystem::isFolder(backupFolder) ? backupFolder : QString();
    gDisplayLines = integerIn(pGetDirective(QStringLiteral("displaylines")), 1, mostDisplayLines);
    const QString styleInfo = pGetDirective(QStringLiteral("displaystyleinfo"));
    // An empty value counts as on here and for the date clock below, whereas the other flags need
    // an explicit "true" or "on".
    gDisplayStyleinfo = styleInfo.isEmpty() || longBool(styleInfo);
    gInfoDisplay = longBool(pGetDirective(QStringLiteral("displaystatsinfo")));
    const QString dateClock = pGetDirective(QStringLiteral("displaydateclock"));
    gDateClockOn = dateClock.isEmpty() || longBool(dateClock);
    gDefaultDividerStyle = text(QStringLiteral("defaultdividerstylesheet"));
    gWordsPerPage = integerIn(pGetDirective(QStringLiteral("wordsperpage")), 0, mostWordsPerPage);
    // Negative numbers have been raised to 0 by the bounds, so they end up at 250 as well.
    if (gWordsPerPage == 0)
        gWordsPerPage = 250;
    gAutoName = longBool(pGetDirective(QStringLiteral("autoname")));
    gSpellingWindowPosition = text(QStringLiteral("spellingwindowposition"));
    gSpellingPaletteOpen = longBool(pGetDirective(QStringLiteral("spellingpaletteopen")));
    gScriptPaletteLocation = text(QStringLiteral("scriptpalettelocation"));
    gScriptPalette = longBool(pGetDirective(QStringLiteral("scriptpalette")));
    // The three script editor flags use the short form, matching the bstr calls in savePrefs.
    scriptModule::alternateLineHighlight =
        shortBool(pGetDirective(QStringLiteral("AlternateLineHighlight")));
    scriptModule::currentLineHighlight =
        shortBool(pGetDirective(QStringLiteral("CurrentLineHighlight")));
    scriptModule::showInvisibles = shortBool(pGetDirective(QStringLiteral("ShowInvisibles")));
    scriptModule::fontName = text(QStringLiteral("ScriptFontName"));
    scriptModule::fontSize =
        integerIn(pGetDirective(QStringLiteral("ScriptFontSize")), 0, largestFontSize);
    gLastRunVersion = text(QStringLiteral("lastrunversion"));
    gNoSplashScreen = longBool(pGetDirective(QStringLiteral("nosplashscreen")));
    gRTFCreator = text(QStringLiteral("rtfcreator"));
    gSectionDividerText = text(QStringLiteral("sectiondividertext"));
    // Only a value from the old preferences file that equals this exact text is replaced by the
    // longer one. Any other divider text is kept, and so is this same text when it comes from the
    // current file.
    if (readOldFile && gSectionDividerText == QStringLiteral("Section: <name><r>"))
        gSectionDividerText = QStringLiteral("<r><r>Section: <name><r><r>");
    gFontMenuFont = text(QStringLiteral("fontmenufont"));
    const QString listFont = text(QStringLiteral("sectionlistfont"));
    // Font name and size share one value, for example "Serif,12". A size of 0 or less keeps the
    // current size, while the name is taken as it stands.
    gSectionListFont = NthField(listFont, QStringLiteral(","), 1);
    gSectionListFontSize =
        fontSizeOr(integer(NthField(listFont, QStringLiteral(","), 2)), gSectionListFontSize);
    gHelpFont = text(QStringLiteral("helpfont"));
    gClickSound = longBool(pGetDirective(QStringLiteral("clicksound")));
    gInfoWindowToggle = longBool(pGetDirective(QStringLiteral("infowindowstaysopen")));
    // The test for the key matters: an absent limit would otherwise be raised to the minimum of 16
    // megabytes instead of keeping its start-up value. The file holds megabytes, the variable
    // bytes.
    if (!isMissing(QStringLiteral("scriptmemorylimit")))
        QLScript::memoryLimit = integerIn(pGetDirective(QStringLiteral("scriptmemorylimit")),
                                          leastScriptMemory, mostScriptMemory) *
                                megabyte;
}

void readLists()
{
    // Gives readPaths the placeholder it relies on. The limit passed next is the largest possible
    // count, so in effect there is none.
    gRememberPath = {QString()};
    readPaths(QStringLiteral("rememberpath"), gRememberPath, std::numeric_limits<qsizetype>::max());
    const QString templatePath = pathFromStored(pGetDirective(QStringLiteral("defaulttemplate")));
    // An empty value keeps the current template. Unlike the paths in the lists, this one is not
    // checked for existence.
    if (!templatePath.isEmpty())
        gTemplate = templatePath;
    readGlossaryItems();
    for (const QString& creator : pGetAll(QStringLiteral("htmlcreatoritem")))
        gHTMLCreatorList.append(decodeLineBreaks(creator));
    gHTMLCreator = text(QStringLiteral("htmlcreator"));
    // This list is added to without being emptied first, so documents already in it count toward
    // the limit and are not entered twice.
    readPaths(QStringLiteral("recentdoc"), gRecentDocs, mostRecentDocs);
}

// ---- writing -----------------------------------------------------------------

void setBool(const QString& key, bool value)
{
    pSetDirective(key, bFullString(value));
}

void setNumber(const QString& key, double value)
{
    // Seventeen significant digits are enough for a double to be read back as exactly the same
    // number, though 0.1 is then written as 0.10000000000000001.
    pSetDirective(key, QString::number(value, 'g', 17));
}

// A path with a line break is never written.
QStringList writablePaths(const QStringList& list)
{
    QStringList paths;
    // Starts at 1 to leave out the placeholder in slot 0, which readLists puts there again.
    for (int i = 1; i < list.size(); ++i) {
        if (!hasLineBreak(list[i]))
            paths.append(storedPath(list[i]));
    }
    return paths;
}

QString writablePath(const QString& path)
{
    // A path that cannot be written becomes an empty value. On the next load that keeps the
    // template as it is, but clears the backup folder.
    return hasLineBreak(path) ? QString() : storedPath(path);
}

QString headerFooterValue(const pSnippetClass& snippet)
{
    // value(0) supplies a default where a snippet has no entry yet; a default color has the
    // components 0, 0, 0 and is written as black.
    const QColor color = snippet.fontColor.value(0);
    // The position of each field is its number in readHeaderFooter, so a new field belongs at the
    // end, where older values simply lack it.
    const QStringList fields = {
        bstr(snippet.fontBold.value(0)),
        QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue()),
        bstr(snippet.fontItalic.value(0)),
        snippet.fontName.value(0),
        QString::number(snippet.fontSize.value(0)),
        bstr(snippet.fontUnderline.value(0)),
        encodeField(snippet.s.value(0)),
        bstr(snippet.line),
        QString::number(snippet.lineWeight)};
    return fields.join(headerFieldSeparator);
}

QStringList glossaryValues()
{
    QStringList values;
    for (int i = 1; i < gGlossaryItems.size(); ++i) {
        // Empty slots are skipped, so items after a gap get lower numbers when they are loaded
        // again.
        if (gGlossaryItems[i])
            values.append(encodeField(gGlossaryItems[i]->name) + tab +
                          encodeField(gGlossaryItems[i]->text));
    }
    return values;
}

QString colorListValue()
{
    // Makes sure there is a color table before the loop below uses it, even when nothing has built
    // one yet.
    if (!gColorByName)
        buildColorList(QString());
    QStringList entries;
    for (int i = 1; i < gColorByName->Count(); ++i) {
        const QString& name = gColorByName->Key(i);
        // A name holding either separator could not be read back.
        if (name.contains(QLatin1Char('\t')) || name.contains(QLatin1Char('#')))
            continue;
        // Each entry is the name, "#" and the hexadecimal color; tabs separate the entries. That
        // is why the check above rejects names with either character.
        entries.append(name + QLatin1Char('#') + colorToHex(gColorByName->Value(i)));
    }
    return entries.join(tab);
}

QString tabsValue()
{
    // A width is saved as its number of blanks, so five blanks become "5", which tabWidthFrom
    // turns into five blanks again.
    return QString::number(gTabWidth == tabSetting ? tabKeyCode : int(gTabWidth.size()));
}

} // namespace

void App::loadPrefs()
{
    // These values and the color list are set before any file is tried, so they stand when neither
    // file can be loaded. Once a file loads, readSettings assigns the tab width, smart quotes and
    // autosave from it.
    gTabWidth = fiveBlanks;
    gSmartQuotes = true;
    gAutosave = 5;
    buildColorList(QString());
    bool readOldFile = false;
    if (!pLoadThePreferencesFile(prefFilename)) {
        // The old file is tried only if the current one does not load. readOldFile then tells
        // readSettings to convert the former divider text.
        if (!pLoadThePreferencesFile(oldPrefName))
            return;
        readOldFile = true;
    }
    readLists();
    readSettings(readOldFile);
    // Builds the colors a second time, now with the list from the file in place of the empty text
    // used above.
    buildColorList(pGetDirective(QStringLiteral("colorlist")));
}

void App::savePrefs()
{
    // From here to the color list, the values are only set in memory under their keys; the file
    // itself is written at the end.
    pSetDirective(QStringLiteral("version"), QStringLiteral("1.0"));
    pSetAll(QStringLiteral("rememberpath"), writablePaths(gRememberPath));
    pSetDirective(QStringLiteral("defaulttemplate"), writablePath(gTemplate));
    setBool(QStringLiteral("clock"), gSecondsClock);
    setBool(QStringLiteral("smartquotes"), gSmartQuotes);
    setBool(QStringLiteral("spellingenabled"), gSpellingEnabled);
    setBool(QStringLiteral("buttonbar"), gDefaultToolbar);
    pSetDirective(QStringLiteral("datetimeglossaryitem"), gDateTimeGlossaryItem);
    pSetDirective(QStringLiteral("statswindowpos"), gStatsWindowPos);
    pSetDirective(QStringLiteral("openprefs"), gDefaultOpen);
    pSetDirective(QStringLiteral("defaultsection"), gDefaultSectionName);
    pSetDirective(QStringLiteral("defaultfont"), gDefaultFont);
    pSetDirective(QStringLiteral("defaultsize"), QString::number(gDefaultSize));
    pSetDirective(QStringLiteral("dateformats"), gDefaultDateFormats);
    setBool(QStringLiteral("automaticupdatechecking"), gAutomaticUpdate);
    pSetDirective(QStringLiteral("updateserver"), UpdateSettings::gUpdateServer);
    pSetDirective(QStringLiteral("productwebsite"), UpdateSettings::gProductWebHost);
    pSetDirective(QStringLiteral("shortenerhost"), UpdateSettings::gShortenerHost);
    setBool(QStringLiteral("savecopyfirst"), gSaveCopyFirst);
    // Without a margin object the key is not touched, so margins loaded earlier are not replaced.
    // The header and footer below are treated the same way.
    if (gPrintMargins) {
        // Uses the same seventeen digits as setNumber, so margins do not drift from one save to
        // the next.
        const auto number = [](double v) { return QString::number(v, 'g', 17); };
        pSetDirective(QStringLiteral("printmargins"),
                      QStringList{number(gPrintMargins->left), number(gPrintMargins->right),
                                  number(gPrintMargins->top), number(gPrintMargins->bottom)}
                          .join(QLatin1Char(',')));
    }
    pSetDirective(QStringLiteral("tabs"), tabsValue());
    pSetDirective(QStringLiteral("autosave"), QString::number(gAutosave));
    setBool(QStringLiteral("newsectionpage"), gNewPageForSection);
    setBool(QStringLiteral("useheader"), gUseHeader);
    setBool(QStringLiteral("usefooter"), gUseFooter);
    setNumber(QStringLiteral("leading"), PrintGlobals::gTheLeading);
    pSetDirective(QStringLiteral("autoreduce"), QString::number(gAutoReduce));
    if (PrintGlobals::gHeadFoot[0])
        pSetDirective(QStringLiteral("header"), headerFooterValue(*PrintGlobals::gHeadFoot[0]));
    if (PrintGlobals::gHeadFoot[1])
        pSetDirective(QStringLiteral("footer"), headerFooterValue(*PrintGlobals::gHeadFoot[1]));
    pSetAll(QStringLiteral("glossaryitem"), glossaryValues());
    // Leaves out slot 0, as the loops over the other lists do by starting at 1.
    pSetAll(QStringLiteral("htmlcreatoritem"), gHTMLCreatorList.mid(1));
    pSetDirective(QStringLiteral("htmlcreator"), gHTMLCreator);
    pSetAll(QStringLiteral("recentdoc"), writablePaths(gRecentDocs));
    setBool(QStringLiteral("autoexpandglossary"), gAutoExpandGlossary);
    setBool(QStringLiteral("usexternalglossaries"), gGlobalGlossaryExpand);
    pSetDirective(QStringLiteral("stylepalette"),
                  bstr(gStylePaletteOpen) + QLatin1Char(',') + gStylePalettePosition);
    pSetDirective(QStringLiteral("autobackup"), QString::number(gAutoBackup));
    pSetDirective(QStringLiteral("maxautobackup"), QString::number(gMaxAutoBackup));
    pSetDirective(QStringLiteral("autobackupfolder"), writablePath(gAutoBackupLocation));
    pSetDirective(QStringLiteral("displaylines"), QString::number(gDisplayLines));
    setBool(QStringLiteral("displaystyleinfo"), gDisplayStyleinfo);
    setBool(QStringLiteral("displaystatsinfo"), gInfoDisplay);
    setBool(QStringLiteral("displaydateclock"), gDateClockOn);
    pSetDirective(QStringLiteral("defaultdividerstylesheet"), gDefaultDividerStyle);
    pSetDirective(QStringLiteral("wordsperpage"), QString::number(gWordsPerPage));
    setBool(QStringLiteral("autoname"), gAutoName);
    pSetDirective(QStringLiteral("spellingwindowposition"), gSpellingWindowPosition);
    setBool(QStringLiteral("spellingpaletteopen"), gSpellingPaletteOpen);
    pSetDirective(QStringLiteral("scriptpalettelocation"), gScriptPaletteLocation);
    setBool(QStringLiteral("scriptpalette"), gScriptPalette);
    pSetDirective(QStringLiteral("AlternateLineHighlight"),
                  bstr(scriptModule::alternateLineHighlight));
    pSetDirective(QStringLiteral("CurrentLineHighlight"), bstr(scriptModule::currentLineHighlight));
    pSetDirective(QStringLiteral("ShowInvisibles"), bstr(scriptModule::showInvisibles));
    pSetDirective(QStringLiteral("ScriptFontName"), scriptModule::fontName);
    pSetDirective(QStringLiteral("ScriptFontSize"), QString::number(scriptModule::fontSize));
    // Writes the version now running and not gLastRunVersion, so the next start can read which
    // version saved last.
    pSetDirective(QStringLiteral("lastrunversion"), shortVersion());
    setBool(QStringLiteral("nosplashscreen"), gNoSplashScreen);
    pSetDirective(QStringLiteral("rtfcreator"), gRTFCreator);
    pSetDirective(QStringLiteral("sectiondividertext"), gSectionDividerText);
    pSetDirective(QStringLiteral("fontmenufont"), gFontMenuFont);
    pSetDirective(QStringLiteral("sectionlistfont"),
                  gSectionListFont + QLatin1Char(',') + QString::number(gSectionListFontSize));
    pSetDirective(QStringLiteral("helpfont"), gHelpFont);
    setBool(QStringLiteral("clicksound"), gClickSound);
    setBool(QStringLiteral("infowindowstaysopen"), gInfoWindowToggle);
    // Converts bytes back to the megabytes readSettings expects. The division drops any part of a
    // megabyte.
    pSetDirective(QStringLiteral("scriptmemorylimit"),
                  QString::number(QLScript::memoryLimit / megabyte));
    pSetDirective(QStringLiteral("colorlist"), colorListValue());
    // The start-up names the file; before it nothing is written, nor over a
    // file that could not be read.
    if (prefFilename.isEmpty() || pIsLeftUnread(prefFilename))
        return;
    QString reason;
    // Said once while the saves keep failing: the preferences are written
    // at every opened document and at quit.
    static bool failing = false;
    const bool failed = !pSaveThePreferencesFile(prefFilename, &reason);
    if (failed && !failing)
        Seams::MsgBox(QStringLiteral("Error: Couldn't save the preferences “%1”: %2. Settings "
                                     "changed now last until you quit.")
                          .arg(QDir::toNativeSeparators(preferencesFolder() + QLatin1Char('/') +
                                                        prefFilename),
                               reason));
    // A successful save clears the flag, so a later failure is reported anew: fail, fail, success,
    // fail shows two messages.
    failing = failed;
}
