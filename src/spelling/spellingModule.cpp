#include "spelling/spellingModule.h"

#include "appvalues/GlobalsModuleAppValues.h"
#include "framework/BoundedFile.h"
#include "framework/FileWriting.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <atomic>
#include <future>
#include <optional>
#include <utility>

namespace spellingModule {

namespace {

// The file's text; nullopt when it is missing, or when it is there but
// cannot be read, which adds the reason to problems. It shows nothing, so
// that it may run on a thread of its own.
std::optional<QString> readText(const QString& path, QStringList& problems)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return std::nullopt;
    const BoundedFile::Result read = BoundedFile::read(path, BoundedFile::largestSettingsFile);
    if (!read.ok()) {
        problems << BoundedFile::message(path, read);
        return std::nullopt;
    }
    return QString::fromUtf8(read.bytes);
}

// Hands each line of the text to take, with CR, LF and CR LF alike ending a
// line; the text after the last line end is a line too, empty or not. Stops
// early when take answers false.
template <typename Take> bool eachLine(QStringView text, Take take)
{
    const qsizetype end = text.size();
    for (qsizetype at = 0;;) {
        qsizetype stop = at;
        while (stop < end && text[stop] != u'\n' && text[stop] != u'\r')
            ++stop;
        if (!take(text.sliced(at, stop - at)))
            return false;
        if (stop == end)
            return true;
        at = stop + (text[stop] == u'\r' && stop + 1 < end && text[stop + 1] == u'\n' ? 2 : 1);
    }
}

qsizetype lineCount(QStringView text)
{
    return std::count(text.begin(), text.end(), u'\n') + 1;
}

// The first two tab-separated fields of a line, the second empty when absent.
std::pair<QStringView, QStringView> fields(QStringView line)
{
    const qsizetype tab = line.indexOf(u'\t');
    if (tab < 0)
        return {line, {}};
    const QStringView rest = line.sliced(tab + 1);
    const qsizetype next = rest.indexOf(u'\t');
    return {line.first(tab), next < 0 ? rest : rest.first(next)};
}

// Word lists as a read makes them, before they are put in place.
struct Lists
{
    std::shared_ptr<CIDictionary<QString>> main;
    std::shared_ptr<CIDictionary<QString>> cases;
    std::shared_ptr<CIDictionary<QString>> phonetic;
    QStringList learned;
    bool loaded = false;
    QStringList problems; // files that are there but could not be read
};

// Adds the word to the phonetic index's list for its key.
void filePhonetically(CIDictionary<QString>& phonetic, const QString& key, const QString& word)
{
    QString& words = phonetic.valueRef(key);
    if (words.isEmpty())
        words = word;
    else
        words.append(QLatin1Char('|')).append(word);
}

void fileWord(Lists& lists, const QString& word)
{
    const QString key = soundexRedefined(word);
    lists.main->setValue(word, key);
    lists.cases->setValue(word, word);
    filePhonetically(*lists.phonetic, key, word);
}

// Set while the end of the program stops a read under way.
std::atomic<bool> readAbandoned{false};

// The main list and then the learned words: each word with the value of its
// line (a learned word's with its phonetic key), and the case form of every
// word, the later of two that differ in case winning. Both dictionaries hold
// the same keys in the same order.
bool readMainList(QStringView text, const QStringList& learned, const QStringList& learnedKeys,
                  Lists& lists)
{
    CIDictionary<QString> words;
    QList<QString> forms;
    words.reserve(lineCount(text));
    forms.reserve(words.Count());
    const bool read = eachLine(text, [&](QStringView line) {
        const auto [word, value] = fields(line);
        const QString key = word.toString();
        const int at = words.setValue(key, value.toString());
        if (at == forms.size())
            forms.append(key);
        else
            forms[at] = key;
        return !readAbandoned;
    });
    for (qsizetype i = 0; i < learned.size(); ++i) {
        const int at = words.setValue(learned[i], learnedKeys[i]);
        if (at == forms.size())
            forms.append(learned[i]);
        else
            forms[at] = learned[i];
    }
    *lists.cases = words.withValues(std::move(forms));
    *lists.main = std::move(words);
    return read;
}

bool readPhoneticIndex(QStringView text, Lists& lists)
{
    lists.phonetic->reserve(lineCount(text));
    return eachLine(text, [&](QStringView line) {
        const auto [key, words] = fields(line);
        lists.phonetic->setValue(key.toString(), words.toString());
        return !readAbandoned;
    });
}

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
    const auto words = readText(mainList, lists.problems);
    const auto index = readText(phoneticIndex, lists.problems);
    if (!words || !index)
        return lists;
    QStringList learnedKeys;
    if (const auto learned = readText(userDictionary, lists.problems)) {
        eachLine(*learned, [&](QStringView line) {
            lists.learned.append(line.toString());
            learnedKeys.append(soundexRedefined(lists.learned.last()));
            return true;
        });
    }
    // The two lists fill dictionaries of their own, side by side; the learned
    // words join the phonetic index after its own lists.
    auto phonetic =
        std::async(std::launch::async, readPhoneticIndex, QStringView(*index), std::ref(lists));
    const bool mainRead = readMainList(*words, lists.learned, learnedKeys, lists);
    if (!phonetic.get() || !mainRead)
        return lists;
    for (qsizetype i = 0; i < lists.learned.size(); ++i)
        filePhonetically(*lists.phonetic, learnedKeys[i], lists.learned[i]);
    lists.loaded = true;
    return lists;
}

// A read started in the background and the user dictionary it is for.
std::future<Lists> pendingRead;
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
    pendingRead = std::async(std::launch::async, readLists, files.mainList, files.phoneticIndex,
                             pendingUserDictionary);
}

void launchHeldRead()
{
    if (heldRead)
        launchRead(*std::exchange(heldRead, std::nullopt));
}

// The lists in place; a failed read leaves no lists, so that every word passes.
void putInPlace(Lists lists, const QString& userDictionary)
{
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
    initialized = true;
    userDictionaryFile = userDictionary;
    stopCharset = defaultStopCharset();
}

QString supportFolderFile(const char* name)
{
    return GlobalsModule::returnSupportFileLocation(QStringLiteral("Dictionaries")) +
           QLatin1Char('/') + QLatin1String(name);
}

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
    if (userDictionaryFile.isEmpty())
        return QString();
    return FileWriting::replaceFile(userDictionaryFile, userDict.join(QLatin1Char('\n')).toUtf8());
}

} // namespace

QString defaultStopCharset()
{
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
    readAbandoned = true;
    pendingRead.get();
    readAbandoned = false;
}

bool isReading()
{
    return pendingRead.valid() || heldRead;
}

void finishReading()
{
    launchHeldRead();
    if (pendingRead.valid())
        putInPlace(pendingRead.get(), pendingUserDictionary);
}

void addWord(const QString& word, bool save)
{
    ensureLists();
    Lists current{mainDict, dictCase, soundxDict, {}, true, {}};
    fileWord(current, word);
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

QString cleanString(const QString& text)
{
    QString letters(text.size(), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(letters.data());
    char16_t* out = begin;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u >= u'a' && u <= u'z')
            *out++ = char16_t(u - (u'a' - u'A'));
        else if (u >= u'A' && u <= u'Z')
            *out++ = u;
    }
    letters.truncate(out - begin);
    return letters;
}

QString soundexRedefined(const QString& word)
{
    // The digit of each letter A to Z.
    static constexpr char mapping[] = "01360240043788015936020505";
    const QString w = cleanString(word);
    if (w.isEmpty())
        return QString();
    QString key(w.size(), Qt::Uninitialized);
    auto* const begin = reinterpret_cast<char16_t*>(key.data());
    char16_t* out = begin;
    *out++ = w.at(0).unicode();
    char prev = '*';
    for (qsizetype i = 1; i < w.size(); ++i) {
        const char d = mapping[w.at(i).unicode() - 'A'];
        if (d == prev)
            continue;
        if (d != '0')
            *out++ = char16_t(d);
        prev = d;
    }
    key.truncate(out - begin);
    return key;
}

bool isUppercase(const QString& word)
{
    return word == word.toUpper();
}

bool isCapitalized(const QString& word)
{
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

namespace {

// Without a digit, only "inf" and "nan" (signed, spaces around) read as
// numbers: the costly parse is left for those.
bool mayReadAsNumber(QStringView asciiWord, bool digit)
{
    if (digit)
        return true;
    const QStringView bare = asciiWord.trimmed();
    return (bare.size() == 3 || bare.size() == 4) && bare.contains(u'n', Qt::CaseInsensitive);
}

bool formAllowed(QStringView word, QStringView form)
{
    return form == word || isLowercaseView(form) || caseMatchesForm(word, form);
}

// Whether a listed or numeric word is written in a case the lists allow.
bool caseAllowed(QStringView word, const QString& key)
{
    return formAllowed(word, listedForm(word, key));
}

// The case form of the main list's entry at, found without a second look-up
// when the case list holds the same key at the same place, as the lists read
// and learned words make them.
QStringView listedFormAt(QStringView word, const QString& key, int at)
{
    if (dictCase && at < dictCase->Count()) {
        const QString& mine = mainDict->Key(at);
        const QString& theirs = dictCase->Key(at);
        if ((mine.constData() == theirs.constData() && mine.size() == theirs.size()) ||
            mine == theirs)
            return dictCase->Value(at);
    }
    return listedForm(word, key);
}

bool checkOtherWord(QStringView word, bool skipAllCaps, bool skipCapitalized)
{
    if (skipAllCaps && isUppercaseView(word))
        return true;
    if (skipCapitalized && isCapitalizedView(word))
        return true;
    if (!mainDict)
        return true;
    const QString& key = folded(word);
    return (mainDict->foldedValue(key) || isNumeric(word)) && caseAllowed(word, key);
}

} // namespace

namespace {

// What an ASCII character is to the checks; an upper-case letter's flag is
// the bit that makes it lower case.
enum AsciiKind : quint8 { Upper = 0x20, Lower = 0x01, Digit = 0x02 };

constexpr std::array<quint8, 0x80> asciiKinds = [] {
    std::array<quint8, 0x80> kinds{};
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        kinds[c] = Upper;
    for (char16_t c = u'a'; c <= u'z'; ++c)
        kinds[c] = Lower;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        kinds[c] = Digit;
    return kinds;
}();

// Words up to this long are folded on the stack.
constexpr qsizetype kShortWord = 64;

} // namespace

// ASCII words, nearly all of a text, are looked at once: the one pass that
// folds them also tells the skip boxes what they need.
bool checkWord(QStringView word, bool skipAllCaps, bool skipCapitalized)
{
    if (word.isEmpty() || word.size() > kShortWord)
        return checkOtherWord(word, skipAllCaps, skipCapitalized);
    char16_t buffer[kShortWord];
    quint8 first = 0;
    quint8 rest = 0;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const char16_t c = word[i].unicode();
        if (c >= 0x80)
            return checkOtherWord(word, skipAllCaps, skipCapitalized);
        const quint8 kind = asciiKinds[c];
        (i == 0 ? first : rest) |= kind;
        buffer[i] = c | (kind & Upper);
    }
    if (skipAllCaps && !((first | rest) & Lower))
        return true;
    if (skipCapitalized && !(first & Lower) && !(rest & Upper))
        return true;
    // Without word lists there is nothing to check against.
    if (!mainDict)
        return true;
    const QString key = QString::fromRawData(reinterpret_cast<const QChar*>(buffer), word.size());
    const int at = mainDict->foldedIndex(key);
    if (at >= 0)
        return formAllowed(word, listedFormAt(word, key, at));
    return mayReadAsNumber(word, (first | rest) & Digit) && isNumeric(word) &&
           caseAllowed(word, key);
}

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
    if (candidates.size() > 21) {
        const QString head = word.left(2);
        for (qsizetype i = candidates.size() - 1; i >= 0; --i)
            if (candidates[i].left(2).compare(head, Qt::CaseInsensitive) != 0)
                candidates.removeAt(i);
    }
    if (candidates.isEmpty())
        candidates.append(kNoSuggestions);
    return candidates;
}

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
    return static_cast<int>(text.size()) + 1;
}

QString grabWord(const QString& text, int& position)
{
    const int a = findBackward(position, text, stopCharset);
    const int b = findForward(position, text, stopCharset);
    const int length = b - a - 1;
    position = a;
    return length > 0 ? text.mid(a, length) : QString();
}

} // namespace spellingModule
