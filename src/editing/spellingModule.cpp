#include "editing/spellingModule.h"

#include "app/GlobalsModule.h"
#include "framework/BoundedFile.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace spellingModule {

namespace {

// The file's lines with CR, LF and CR LF alike; nullopt when unreadable.
std::optional<QStringList> readLines(const QString& path)
{
    const auto bytes = BoundedFile::readSettingsFile(path);
    if (!bytes)
        return std::nullopt;
    QString text = QString::fromUtf8(*bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

QString field(const QString& line, int n)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    return n < parts.size() ? parts[n] : QString();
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

void fileWord(const QString& word)
{
    ensureLists();
    const QString key = soundexRedefined(word);
    mainDict->setValue(word, key);
    dictCase->setValue(word, word);
    const QString old = soundxDict->Lookup(key);
    soundxDict->setValue(key, old.isEmpty() ? word : old + QLatin1Char('|') + word);
}

bool writeUserDictionary()
{
    QSaveFile file(userDictionaryFile);
    if (userDictionaryFile.isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    file.write(userDict.join(QLatin1Char('\n')).toUtf8());
    return file.commit();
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
    if (!loadDictionaries(mainList, phoneticIndex, userDictionary))
        Seams::MsgBox(QStringLiteral(
            "Error: Couldn't load the dictionary files. I can't check spelling without them!"));
    initialized = true;
    userDictionaryFile = userDictionary;
    stopCharset = defaultStopCharset();
}

void initFromSupportFolder()
{
    const QString folder = GlobalsModule::returnSupportFileLocation(QStringLiteral("Dictionaries"));
    auto file = [&folder](const char* name) {
        return folder + QLatin1Char('/') + QLatin1String(name);
    };
    initSpellingSystem(file("EnglishUS.txt"), file("EnglishUSdx.txt"), file("userdictionary.txt"));
}

bool loadDictionaries(const QString& mainList, const QString& phoneticIndex,
                      const QString& userDictionary)
{
    if (mainList.isEmpty() || phoneticIndex.isEmpty() || !QFileInfo::exists(mainList) ||
        !QFileInfo::exists(phoneticIndex))
        return false;
    const auto words = readLines(mainList);
    const auto index = readLines(phoneticIndex);
    if (!words || !index)
        return false;
    ensureLists();
    dictCase = std::make_shared<CIDictionary<QString>>();
    for (const QString& line : *words) {
        const QString word = field(line, 0);
        mainDict->setValue(word, field(line, 1));
        dictCase->setValue(word, word);
    }
    for (const QString& line : *index)
        soundxDict->setValue(field(line, 0), field(line, 1));
    if (const auto learned = readLines(userDictionary)) {
        for (const QString& word : *learned) {
            userDict.append(word);
            fileWord(word);
        }
    }
    return true;
}

void addWord(const QString& word, bool save)
{
    fileWord(word);
    if (!save)
        return;
    userDict.append(word);
    // A failed write keeps the word learned for this run.
    writeUserDictionary();
}

QString cleanString(const QString& text)
{
    QString letters;
    for (QChar c : text)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            letters += c.toUpper();
    return letters;
}

QString soundexRedefined(const QString& word)
{
    if (mapping.isEmpty())
        for (QChar digit : QStringLiteral("01360240043788015936020505"))
            mapping.append(QString(digit));
    const QString w = cleanString(word);
    if (w.isEmpty())
        return QString();
    QString key(w.at(0));
    QString prev = QStringLiteral("*");
    for (int i = 1; i < w.size(); ++i) {
        const QString& d = mapping.at(w.at(i).unicode() - 'A');
        if (d == prev)
            continue;
        if (d != QLatin1String("0"))
            key += d;
        prev = d;
    }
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
        return isLowercaseView(form) || caseMatchesForm(word, form);
    }
    return false;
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
