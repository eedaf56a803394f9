/*
 * Loads the word lists and checks words against them. A read fills a separate Lists value, on the
 * calling thread or in the background, and putInPlace then makes it the shared mainDict, dictCase
 * and soundxDict; a background read gets there through finishReading. mainDict tells whether a
 * word is known, dictCase gives its listed capitals, and soundxDict maps a sound key to the words
 * that share it. findMisspelling cuts text at the characters of stopCharset and passes each piece
 * to checkWord, while returnSuggestions looks up the key from soundexRedefined.
 */
#include "editing/spellingModule.h"

#include "app/GlobalsModule.h"
#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <future>
#include <optional>
#include <utility>

namespace spellingModule {

namespace {

// The file's lines with CR, LF and CR LF alike; nullopt when it is missing,
// or when it is there but cannot be read, which adds the reason to problems.
// It shows nothing, so that it may run on a thread of its own.
std::optional<QStringList> readLines(const QString& path, QStringList& problems)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const BoundedFile::Result read = BoundedFile::read(path, BoundedFile::largestSettingsFile);
    if (!read.ok()) {
        problems << BoundedFile::message(path, read);
        return std::nullopt;
    }
    QString text = QString::fromUtf8(read.bytes);
    // CR LF must be folded before lone CR, or each such line end would become two and add an empty
    // line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// Gives the tab-separated part n, counted from 0, or an empty string when the line has fewer
// parts.
QString field(const QString& line, int n)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    return n < parts.size() ? parts[n] : QString();
}

// Word lists as a read makes them, before they are put in place.
struct Lists
{
    std::shared_ptr<CIDictionary<QString>> main;
    std::shared_ptr<CIDictionary<QString>> cases;
    std::shared_ptr<CIDictionary<QString>> phonetic;
    QStringList learned;
    // Stays false when a main file is missing or unreadable, or when the read was abandoned;
    // putInPlace then installs none of the lists.
    bool loaded = false;
    QStringList problems; // files that are there but could not be read
};

// Enters a word in all three lists. Words with the same key share one phonetic entry: with "later"
// filed, adding "letter" makes the entry for L69 "later|letter".
void fileWord(Lists& lists, const QString& word)
{
    const QString key = soundexRedefined(word);
    lists.main->setValue(word, key);
    lists.cases->setValue(word, word);
    const QString old = lists.phonetic->Lookup(key);
    lists.phonetic->setValue(key, old.isEmpty() ? word : old + QLatin1Char('|') + word);
}

// Set while the end of the program stops a read under way.
std::atomic<bool> readAbandoned{false};

// Touches no shared state, so it may run on a thread of its own.
Lists readLists(const QString& mainList, const QString& phoneticIndex,
                const QString& userDictionary)
{
    Lists lists{std::make_shared<CIDictionary<QString>>(),
                std::make_shared<CIDictionary<QString>>(),
                std::make_shared<CIDictionary<QString>>(),
                {},
                false,
                {}};
    if (mainList.isEmpty() || phoneticIndex.isEmpty() || !QFileInfo::exists(mainList) ||
        !QFileInfo::exists(phoneticIndex))
        return lists;
    const auto words = readLines(mainList, lists.problems);
    const auto index = readLines(phoneticIndex, lists.problems);
    if (!words || !index)
        return lists;
    for (const QString& line : *words) {
        // Tested on each line, so that abandonReading waits for little more than the current one.
        if (readAbandoned)
            return lists;
        const QString word = field(line, 0);
        lists.main->setValue(word, field(line, 1));
        lists.cases->setValue(word, word);
    }
    for (const QString& line : *index) {
        if (readAbandoned)
            return lists;
        lists.phonetic->setValue(field(line, 0), field(line, 1));
    }
    // The user dictionary is optional: without it the read still counts as loaded, and an
    // unreadable one only adds a problem to report.
    if (const auto learned = readLines(userDictionary, lists.problems)) {
        lists.learned = *learned;
        for (const QString& word : lists.learned)
            fileWord(lists, word);
    }
    lists.loaded = true;
    return lists;
}

// A read started in the background and the user dictionary it is for.
std::future<Lists> pendingRead;
// Must keep its value until the read it belongs to is finished, because finishReading passes it on
// to putInPlace.
QString pendingUserDictionary;

// The list files of a read, for pendingUserDictionary.
struct ListFiles
{
    QString mainList;
    QString phoneticIndex;
};
bool readsHeld = false;
// A read asked for while reads are held back.
std::optional<ListFiles> heldRead;

void launchRead(const ListFiles& files)
{
    // std::async copies its arguments, so the thread works on its own strings and not on the
    // shared ones.
    pendingRead = std::async(std::launch::async, readLists, files.mainList, files.phoneticIndex,
                             pendingUserDictionary);
}

void launchHeldRead()
{
    // The exchange empties heldRead as it takes the files, so a held read is launched once.
    if (heldRead)
        launchRead(*std::exchange(heldRead, std::nullopt));
}

// The lists in place; a failed read leaves no lists, so that every word passes.
void putInPlace(Lists lists, const QString& userDictionary)
{
    // Problems gathered by a background read are shown here, on the thread that installs the
    // lists.
    for (const QString& problem : std::as_const(lists.problems))
        Seams::MsgBox(problem);
    if (lists.loaded) {
        mainDict = lists.main;
        dictCase = lists.cases;
        soundxDict = lists.phonetic;
        userDict.append(lists.learned);
    } else {
        Seams::MsgBox(QStringLiteral(
            "Error: Couldn't load the dictionary files. I can't check spelling without them!"));
    }
    // Set after a failed load too, so checkSpelling does not try to load again and still opens the
    // palette.
    initialized = true;
    userDictionaryFile = userDictionary;
    stopCharset = defaultStopCharset();
}

QString supportFolderFile(const char* name)
{
    return GlobalsModule::returnSupportFileLocation(QStringLiteral("Dictionaries")) +
           QLatin1Char('/') + QLatin1String(name);
}

// fileWord uses all three lists without a test, so addWord calls this first in case no read has
// put them in place.
void ensureLists()
{
    if (!mainDict)
        mainDict = std::make_shared<CIDictionary<QString>>();
    if (!soundxDict)
        soundxDict = std::make_shared<CIDictionary<QString>>();
    if (!dictCase)
        dictCase = std::make_shared<CIDictionary<QString>>();
}

// The system's reason when the file could not be replaced, else empty.
QString writeUserDictionary()
{
    // Without a file there is nothing to write, and the empty result counts as success.
    if (userDictionaryFile.isEmpty())
        return QString();
    return FileWriting::replaceFile(userDictionaryFile, userDict.join(QLatin1Char('\n')).toUtf8());
}

} // namespace

QString defaultStopCharset()
{
    // The apostrophe, the right single quote and the hyphen are left out, so "don't" and
    // "well-known" are each checked as one word.
    return QStringLiteral(" .,!?:;/<>=+_*()|\\[]{}") + QChar(0x201C) + QChar(0x201D) +
           QChar(0x2018) + QStringLiteral("\r\n\"");
}

void initSpellingSystem(const QString& mainList, const QString& phoneticIndex,
                        const QString& userDictionary)
{
    putInPlace(readLists(mainList, phoneticIndex, userDictionary), userDictionary);
}

void initFromSupportFolder()
{
    initSpellingSystem(supportFolderFile("EnglishUS.txt"), supportFolderFile("EnglishUSdx.txt"),
                       supportFolderFile("userdictionary.txt"));
}

void startReading(const QString& mainList, const QString& phoneticIndex,
                  const QString& userDictionary)
{
    // There is room for one read at a time. An earlier one is put in place first, while
    // pendingUserDictionary still names its file.
    finishReading();
    pendingUserDictionary = userDictionary;
    const ListFiles files{mainList, phoneticIndex};
    if (readsHeld)
        heldRead = files;
    else
        launchRead(files);
}

void startReadingSupportFolder()
{
    startReading(supportFolderFile("EnglishUS.txt"), supportFolderFile("EnglishUSdx.txt"),
                 supportFolderFile("userdictionary.txt"));
}

// While held, startReading only notes its files; releasing the hold launches the noted read.
void holdReading(bool held)
{
    readsHeld = held;
    if (!held)
        launchHeldRead();
}

void abandonReading()
{
    heldRead.reset();
    if (!pendingRead.valid())
        return;
    // The flag makes the thread return at its next line, get waits for that and drops the result,
    // and clearing the flag lets a later read run to its end.
    readAbandoned = true;
    pendingRead.get();
    readAbandoned = false;
}

bool isReading()
{
    return pendingRead.valid() || heldRead;
}

// Blocks until a read under way is done and installs it. A held read is launched even while reads
// are held back. As get leaves the future invalid, a second call does nothing.
void finishReading()
{
    launchHeldRead();
    if (pendingRead.valid())
        putInPlace(pendingRead.get(), pendingUserDictionary);
}

void addWord(const QString& word, bool save)
{
    ensureLists();
    // The three pointers are shared with the live lists, so fileWord changes those directly.
    Lists current{mainDict, dictCase, soundxDict, {}, true, {}};
    fileWord(current, word);
    // An unsaved word stays out of userDict as well, so a later save does not write it to disk.
    if (!save)
        return;
    userDict.append(word);
    const QString reason = writeUserDictionary();
    if (!reason.isEmpty())
        Seams::MsgBox(
            QStringLiteral("Error: Couldn't add “%1” to the user dictionary “%2”: %3. The "
                           "word is known until you quit; the dictionary on disk is "
                           "unchanged.")
                .arg(word, QDir::toNativeSeparators(userDictionaryFile), reason));
}

// Keeps the letters A to Z only, in capitals: "don't" gives "DONT".
QString cleanString(const QString& text)
{
    QString letters;
    for (QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            letters += c.toUpper();
    return letters;
}

// The key is the first letter followed by the digits of the later ones, without zeros and without
// a digit equal to the one before. "letter" gives L, skips E, adds 6 for T, skips the second T and
// the E, and adds 9 for R: L69, the same as "later".
QString soundexRedefined(const QString& word)
{
    // The digit of each letter A to Z.
    static constexpr char mapping[] = "01360240043788015936020505";
    const QString w = cleanString(word);
    if (w.isEmpty())
        return QString();
    QString key(w.at(0));
    char prev = '*';
    for (int i = 1; i < w.size(); ++i) {
        const char d = mapping[w.at(i).unicode() - 'A'];
        if (d == prev)
            continue;
        if (d != '0')
            key += QLatin1Char(d);
        // A zero is remembered though not written, so equal digits on both sides of a vowel are
        // both kept.
        prev = d;
    }
    return key;
}

// Text without letters, such as "123", counts as uppercase too.
bool isUppercase(const QString& word)
{
    return word == word.toUpper();
}

bool isCapitalized(const QString& word)
{
    // "Paris" passes and "McCoy" does not, since the rest must be lowercase.
    const QString lower = word.toLower();
    return !lower.isEmpty() && word == lower.left(1).toUpper() + lower.mid(1);
}

namespace {

bool isAscii(QStringView word)
{
    for (QChar c : word)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

bool isAsciiUpper(QChar c)
{
    return c >= QLatin1Char('A') && c <= QLatin1Char('Z');
}

bool isAsciiLower(QChar c)
{
    return c >= QLatin1Char('a') && c <= QLatin1Char('z');
}

bool hasAsciiLower(QStringView word)
{
    return std::any_of(word.begin(), word.end(), isAsciiLower);
}

bool hasAsciiUpper(QStringView word)
{
    return std::any_of(word.begin(), word.end(), isAsciiUpper);
}

// The word folded as the lists fold their keys, in a buffer reused between
// calls so that checking a long text allocates nothing per word.
const QString& folded(QStringView word)
{
    // The returned reference is to this buffer, one for each thread, so the next call on the same
    // thread overwrites it. Callers must be done with the key by then.
    thread_local QString buffer;
    if (!isAscii(word)) {
        buffer = word.toString().toCaseFolded();
        return buffer;
    }
    buffer.resize(word.size());
    QChar* out = buffer.data();
    for (QChar c : word)
        *out++ = isAsciiUpper(c) ? QChar(c.unicode() + ('a' - 'A')) : c;
    return buffer;
}

// The case form the lists know for a word, given the word folded.
QStringView listedForm(QStringView word, const QString& key)
{
    const QString* form = dictCase ? dictCase->foldedValue(key) : nullptr;
    // The view points into the list's own string or into word, so it must not outlive either. An
    // unlisted word serves as its own form.
    return form ? QStringView(*form) : word;
}

bool isNumeric(QStringView word)
{
    bool ok = false;
    [[maybe_unused]] const double value = word.toDouble(&ok);
    return ok;
}

// Full case mapping can change a non-ASCII text's length ("ß" to "SS"), so
// only ASCII takes the quick tests.
bool isUppercaseView(QStringView word)
{
    return isAscii(word) ? !hasAsciiLower(word) : isUppercase(word.toString());
}

bool isCapitalizedView(QStringView word)
{
    if (!isAscii(word))
        return isCapitalized(word.toString());
    // The empty test comes first because front and sliced need at least one character.
    return !word.isEmpty() && !isAsciiLower(word.front()) && !hasAsciiUpper(word.sliced(1));
}

bool isLowercaseView(QStringView form)
{
    if (!isAscii(form))
        return form == form.toString().toLower();
    return !hasAsciiUpper(form);
}

bool caseMatchesForm(QStringView word, QStringView form)
{
    if (form == word)
        return true;
    // The first differing character decides. Against "Paris", "PARIS" differs at "A", a capital,
    // and passes; "paris" differs at "p" and fails.
    for (qsizetype i = 0; i < std::min(form.size(), word.size()); ++i)
        if (form.at(i) != word.at(i))
            return word.at(i).isUpper();
    return false;
}

// Membership in stopCharset, with a table for ASCII.
class StopSet
{
public:
    explicit StopSet(const QString& stops) : m_others(stops)
    {
        for (QChar c : stops)
            if (c.unicode() < 0x80)
                m_ascii[c.unicode()] = true;
    }
    bool contains(QChar c) const
    {
        return c.unicode() < 0x80 ? m_ascii[c.unicode()] : m_others.contains(c);
    }

private:
    bool m_ascii[0x80] = {};
    QString m_others;
};

} // namespace

bool isDictLowercase(const QString& word)
{
    return isLowercaseView(listedForm(word, folded(word)));
}

bool caseMatches(const QString& word)
{
    return caseMatchesForm(word, listedForm(word, folded(word)));
}

// True means that the word passes. The skip options are tried first, so a skipped word passes
// whether or not it is listed.
bool checkWord(QStringView word, bool skipAllCaps, bool skipCapitalized)
{
    if (skipAllCaps && isUppercaseView(word))
        return true;
    if (skipCapitalized && isCapitalizedView(word))
        return true;
    // Without word lists there is nothing to check against.
    if (!mainDict)
        return true;
    const QString& key = folded(word);
    if (mainDict->foldedValue(key) || isNumeric(word)) {
        const QStringView form = listedForm(word, key);
        // A word listed in lowercase passes with any capitals, so "house" also admits "House" and
        // "HOUSE". Other forms must satisfy caseMatchesForm. An unlisted number is its own form
        // and passes.
        return isLowercaseView(form) || caseMatchesForm(word, form);
    }
    return false;
}

// Returns the start and length of the first failing word and the offset to go on from, or a start
// of -1. The offset from should lie at a word's edge, as a word entered midway is checked from
// there.
Misspelling findMisspelling(QStringView text, qsizetype from, qsizetype to, bool skipAllCaps,
                            bool skipCapitalized)
{
    const StopSet stops(stopCharset);
    const qsizetype end = text.size();
    qsizetype i = std::max<qsizetype>(from, 0);
    while (i < std::min(to, end)) {
        if (stops.contains(text[i])) {
            ++i;
            continue;
        }
        qsizetype after = i + 1;
        // Runs to end and not to the limit, so a word begun before it is checked whole. In "the
        // cat sat" with a limit of 5, "cat" is read up to 7, and 7 is returned as the place to go
        // on.
        while (after < end && !stops.contains(text[after]))
            ++after;
        if (!checkWord(text.sliced(i, after - i), skipAllCaps, skipCapitalized))
            return {i, after - i, after};
        i = after;
    }
    return {-1, 0, std::max(i, to)};
}

QStringList returnSuggestions(const QString& word)
{
    const QString key = soundexRedefined(word);
    const QString entry = soundxDict ? soundxDict->Lookup(key) : QString();
    QStringList candidates = entry.isEmpty() ? QStringList() : entry.split(QLatin1Char('|'));
    // A long list is narrowed to words that share the first two letters, ignoring case. Going
    // backwards keeps removals from shifting the entries still to be tested.
    if (candidates.size() > 21) {
        const QString head = word.left(2);
        for (qsizetype i = candidates.size() - 1; i >= 0; --i)
            if (candidates[i].left(2).compare(head, Qt::CaseInsensitive) != 0)
                candidates.removeAt(i);
    }
    // The narrowing may remove everything, so this test comes after it; callers get at least one
    // entry, which may be kNoSuggestions.
    if (candidates.isEmpty())
        candidates.append(kNoSuggestions);
    return candidates;
}

// Positions count from 1. Gives the nearest stop at or before position, or 0 when there is none.
int findBackward(int position, const QString& text, const QString& stops)
{
    if (position > text.size() || stops.isEmpty())
        return 0;
    for (int p = position; p >= 1; --p)
        if (stops.contains(text.at(p - 1)))
            return p;
    return 0;
}

int findForward(int position, const QString& text, const QString& stops)
{
    if (position < 1 || position > text.size() || stops.isEmpty())
        return 0;
    for (int p = position; p <= text.size(); ++p)
        if (stops.contains(text.at(p - 1)))
            return p;
    // With no stop ahead the end of the text acts as one, just past the last character.
    return static_cast<int>(text.size()) + 1;
}

// Takes the word around a position counted from 1 and moves position to the stop before it. In
// "the cat" at 6 the stops are 4 and 8, so the length is 3 and mid(4, 3) gives "cat"; stop
// position 4 is also the offset of the next character.
QString grabWord(const QString& text, int& position)
{
    const int a = findBackward(position, text, stopCharset);
    const int b = findForward(position, text, stopCharset);
    const int length = b - a - 1;
    position = a;
    // On a stop character both searches return the same position, the length is -1 and the word is
    // empty.
    return length > 0 ? text.mid(a, length) : QString();
}

} // namespace spellingModule
