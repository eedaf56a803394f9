#include "editing/spellingModule.h"

#include "app/GlobalsModule.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <optional>

namespace spellingModule {

namespace {

// The file's lines with CR, LF and CR LF alike; nullopt when unreadable.
std::optional<QStringList> readLines(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(file.readAll());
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

QString listedForm(const QString& word)
{
    return dictCase ? dictCase->Lookup(word, word) : word;
}

bool isNumeric(const QString& word)
{
    bool ok = false;
    word.toDouble(&ok);
    return ok;
}

} // namespace

bool isDictLowercase(const QString& word)
{
    const QString form = listedForm(word);
    return form == form.toLower();
}

bool caseMatches(const QString& word)
{
    const QString form = listedForm(word);
    if (form == word)
        return true;
    for (int i = 0; i < std::min(form.size(), word.size()); ++i)
        if (form.at(i) != word.at(i))
            return word.at(i).isUpper();
    return false;
}

bool checkWord(const QString& word, bool skipAllCaps, bool skipCapitalized)
{
    if (skipAllCaps && isUppercase(word))
        return true;
    if (skipCapitalized && isCapitalized(word))
        return true;
    // Without word lists there is nothing to check against.
    if (!mainDict)
        return true;
    if (mainDict->HasKey(word) || isNumeric(word))
        return isDictLowercase(word) || caseMatches(word);
    return false;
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
