// The spell checker's word lists, case rules, suggestions and word finding.
#include "TestFiles.h"
#include "spelling/spellingModule.h"

#include "../framework/ShownMessages.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace spellingModule;

namespace {

// A file that can't be opened reads as empty bytes, so a missing file and an empty one give the
// same result here.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lists live in the module's globals and would outlast a test, so each test drops them before
// it loads its own. Clearing `initialized` also lets the later checks on that flag show what the
// new load did.
void resetLists()
{
    mainDict.reset();
    dictCase.reset();
    soundxDict.reset();
    userDict.clear();
    userDictionaryFile.clear();
    initialized = false;
}

// The lists as the plain reading of the files makes them: CR, LF and CR LF
// end lines, tabs part the fields, later values win and keys keep their
// first spelling.
struct ReferenceLists
{
    // `main` takes a word to the second field of its line, `cases` takes it to the spelling whose
    // capitals count, and `phonetic` takes a sound key to its candidates, joined by "|".
    CIDictionary<QString> main, cases, phonetic;
};

// Breaks the bytes into lines by first making every line end a single LF. Text that ends in a line
// end gives one more, empty line: "the\n" becomes "the" and "".
QStringList referenceLines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // CR LF has to go first. If lone CRs were replaced before it, "A\r\nb" would become "A\n\nb"
    // and gain an empty line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

// A field past the end of the line reads as empty, so the line "C" has field 0 "C" and field 1 "".
QString referenceField(const QString& line, int n)
{
    const QStringList parts = line.split(QLatin1Char('\t'));
    return n < parts.size() ? parts[n] : QString();
}

// The order matters: words, then index, then learned words. Learned words overwrite entries of the
// main list and add to the candidates that the index has already put under their key.
ReferenceLists referenceRead(const QByteArray& words, const QByteArray& index,
                             const QByteArray& learned)
{
    ReferenceLists lists;
    for (const QString& line : referenceLines(words)) {
        // Both lists are keyed by the word without regard to case. After "Bill" and then "bill"
        // there is one entry, with the key "Bill" and the case value "bill".
        lists.main.setValue(referenceField(line, 0), referenceField(line, 1));
        lists.cases.setValue(referenceField(line, 0), referenceField(line, 0));
    }
    for (const QString& line : referenceLines(index))
        lists.phonetic.setValue(referenceField(line, 0), referenceField(line, 1));
    for (const QString& word : referenceLines(learned)) {
        const QString key = soundexRedefined(word);
        lists.main.setValue(word, key);
        lists.cases.setValue(word, word);
        // A learned word goes behind the candidates its key already has. Setting it alone would
        // lose those of the index file.
        const QString old = lists.phonetic.Lookup(key);
        lists.phonetic.setValue(key, old.isEmpty() ? word : old + QLatin1Char('|') + word);
    }
    return lists;
}

// Compares the order of keys and values as well as their content, then looks each key up in upper
// case to prove that lookup ignores case. A failed QCOMPARE leaves only this function, but the
// running test still counts as failed.
void compareLists(const CIDictionary<QString>& loaded, const CIDictionary<QString>& expected)
{
    QCOMPARE(loaded.Keys(), expected.Keys());
    QCOMPARE(loaded.Values(), expected.Values());
    for (const QString& key : expected.Keys())
        QCOMPARE(loaded.Lookup(key.toUpper()), expected.Lookup(key));
}

// The checking rules spelt out with the plain text functions.
bool referenceCheck(const QString& word, bool skipAllCaps, bool skipCapitalized)
{
    // The skip rules come before the list is consulted, so a word that is in no list passes when
    // its box is ticked.
    if (skipAllCaps && isUppercase(word))
        return true;
    if (skipCapitalized && isCapitalized(word))
        return true;
    // With no list loaded every word passes, since there is nothing to hold it against.
    if (!mainDict)
        return true;
    bool numeric = false;
    [[maybe_unused]] const double value = word.toDouble(&numeric);
    if (!mainDict->HasKey(word) && !numeric)
        return false;
    // A word listed in lower case may be typed in any mix of capitals, so "tHE" passes for "the".
    // Other listed words must keep the capitals of their listed spelling.
    return isDictLowercase(word) || caseMatches(word);
}

// Reads a file built into the program through Qt's resource system, whose paths begin with ":/".
// One that can't be opened gives empty bytes.
QByteArray readResource(const char* path)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every slot shares one temporary folder and the module's global lists, so a slot must reset the
// lists and write the files it relies on. Files left by earlier slots stay in the folder until the
// object goes.
class SpellingTest : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    // Loads a main list and index and, optionally, a user dictionary.
    void load(const QByteArray& words, const QByteArray& index, const QByteArray& user = {})
    {
        // The old lists go first and the files are written before the module reads them. The user
        // file is written even when `user` is empty, so that its path always names a real file.
        resetLists();
        writeBytes(path("main.txt"), words);
        writeBytes(path("dx.txt"), index);
        writeBytes(path("user.txt"), user);
        initSpellingSystem(path("main.txt"), path("dx.txt"), path("user.txt"));
    }

private slots:
    // The key is the first letter, then a digit for each coded consonant, with no padding and no
    // fixed length. Vowels, h and apostrophes give no digit, so "Teh" is just "T". Text without
    // letters has an empty key.
    void phoneticKeys_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("key");
        QTest::newRow("spelling") << "spelling"
                                  << "S1784";
        // The doubled l of "spelling" gives one 7, which is why this misspelling gets the same key
        // and can find the right word.
        QTest::newRow("speling") << "speling"
                                 << "S1784";
        QTest::newRow("Teh") << "Teh"
                             << "T";
        // The first letter is kept as a letter, yet the second l still gives its digit: L, then 7
        // for l and 6 for d.
        QTest::newRow("Lloyd") << "Lloyd"
                               << "L76";
        // Doubled letters merge, but equal digits with a vowel between them both stay: ss is 3, ss
        // is 3 and pp is 1.
        QTest::newRow("Mississippi") << "Mississippi"
                                     << "M331";
        // An h parts equal digits as a vowel does: s and c both give 3, and both are kept.
        QTest::newRow("Ashcraft") << "Ashcraft"
                                  << "A33926";
        QTest::newRow("don't") << "don't"
                               << "D86";
        QTest::newRow("digits") << "42"
                                << "";
        QTest::newRow("accent") << "café"
                                << "C2";
    }

    void phoneticKeys()
    {
        QFETCH(QString, word);
        QTEST(soundexRedefined(word), "key");
    }

    void caseRules()
    {
        load("the\nParis\nNASA\niPod\nBill\nbill\n", "");
        // Each capital of the listed spelling must be a capital in the typed word, while extra
        // capitals do no harm. So "PAris" passes for "Paris" and "IPOD" for "iPod", but "Nasa"
        // fails for "NASA".
        const QList<std::pair<QString, bool>> cases = {
            {"the", true},
            {"THE", true},
            {"tHE", true},
            {"Paris", true},
            {"PARIS", true},
            {"PAris", true},
            {"paris", false},
            {"pARIS", false},
            {"NASA", true},
            {"Nasa", false},
            {"iPod", true},
            {"IPOD", true},
            {"ipod", false},
            {"42", true},
            {"zorbly", false},
            {"word’", false},
            // The later of two lines that differ in case wins.
            {"bill", true}};
        for (const auto& [word, accepted] : cases)
            QVERIFY2(checkWord(word, false, false) == accepted, qPrintable(word));
        // Neither word is listed; each passes only through the one skip flag that is set.
        QVERIFY(checkWord(QStringLiteral("ZORBLY"), true, false));
        QVERIFY(checkWord(QStringLiteral("Zorbly"), false, true));
        // The trailing line end makes the empty text a known word.
        QVERIFY(mainDict->HasKey(QString()));
    }

    // Non-ASCII words keep the full case rules ("ß" upper-cases to "SS"),
    // apostrophes belong to the word, and the skip boxes apply first.
    void wordsAcrossScriptsAndApostrophes()
    {
        // One word is listed with a straight apostrophe and one with a curly one, to show that the
        // two are different characters to the checker.
        load("café\nStraße\ndon't\no’clock\n", "");
        struct Case
        {
            const char* word;
            bool skipCaps, skipCapitalized, accepted;
        };
        // "STRASSE" fails because ignoring case does not make it equal to "Straße", which has one
        // letter fewer. "ZORBLY" fails with only the second flag set: a word all in capitals does
        // not count as capitalized.
        const Case cases[] = {
            {"café", false, false, true},     {"CAFÉ", false, false, true},
            {"Café", false, false, true},     {"cafe", false, false, false},
            {"Straße", false, false, true},   {"straße", false, false, false},
            {"STRASSE", false, false, false}, {"groß", true, false, false},
            {"GROSS", true, false, true},     {"ÉCOLE", true, false, true},
            {"Éclair", false, true, true},    {"éclair", false, true, false},
            {"ZORBLY", false, true, false},   {"don't", false, false, true},
            {"Don't", false, false, true},    {"don’t", false, false, false},
            {"o’clock", false, false, true},  {"o'clock", false, false, false},
            {"3.5", false, false, true},      {"-7", false, false, true},
        };
        for (const Case& c : cases)
            QVERIFY2(checkWord(QString::fromUtf8(c.word), c.skipCaps, c.skipCapitalized) ==
                         c.accepted,
                     c.word);
    }

    void misspellingsInARange()
    {
        load("the\ncat\nsat\n", "");
        // Positions used below: "zorbly" starts at 4, "cat" at 11, "blorp" at 20, "cat’s" at 26,
        // the second "sat" at 32 and "qwop" at 36. A full stop, a CR and a closing double quote
        // end a word; the curly apostrophe does not.
        const QString text = QStringLiteral("the zorbly cat, sat.blorp\rcat’s sat”qwop");
        struct Case
        {
            // `to` limits where a word may start, not where it may end.
            qsizetype from, to;
            Misspelling expected;
        };
        // `scannedTo` is the end of the word found, from which a next call can go on, as the
        // second row does from 10. When nothing is found, start is -1, length is 0 and scannedTo
        // equals `to`. With the end at 5, "zorbly" starts in range and is still read whole, up to
        // 10.
        const Case cases[] = {
            {0, text.size(), {4, 6, 10}},
            {10, text.size(), {20, 5, 25}},
            // Only words starting before the end of the range count.
            {0, 4, {-1, 0, 4}},
            {0, 5, {4, 6, 10}},
            // A start inside a word starts a word there.
            {12, text.size(), {12, 2, 14}},
            {26, text.size(), {26, 5, 31}},
            {32, text.size(), {36, 4, 40}},
            {36, 36, {-1, 0, 36}},
        };
        for (const Case& c : cases) {
            const Misspelling found = findMisspelling(text, c.from, c.to, false, false);
            const QString where = QStringLiteral("from %1 to %2").arg(c.from).arg(c.to);
            QVERIFY2(found.start == c.expected.start && found.length == c.expected.length &&
                         found.scannedTo == c.expected.scannedTo,
                     qPrintable(where + QStringLiteral(": %1 %2 %3")
                                            .arg(found.start)
                                            .arg(found.length)
                                            .arg(found.scannedTo)));
        }
    }

    void missingIndexLoadsNothing()
    {
        resetLists();
        const ShownMessages shown;
        // Only the word list is written; "absent.txt" is a name that no slot creates.
        writeBytes(path("main.txt"), "the\n");
        initSpellingSystem(path("main.txt"), path("absent.txt"), QString());
        QCOMPARE(shown.texts(),
                 QStringList{QStringLiteral(
                     "Error: Couldn't load the dictionary files. I can't check spelling "
                     "without them!")});
        // The attempt counts as made although it failed. The word list could be read, but it is
        // not kept without its index.
        QVERIFY(initialized);
        QVERIFY(!mainDict);
    }

    void aUserDictionaryThatIsNoFileIsRefusedAndTheListsLoad()
    {
        resetLists();
        const ShownMessages shown;
        writeBytes(path("main.txt"), "the\n");
        writeBytes(path("dx.txt"), "");
        // The link leads to a device that yields bytes without end, so reading it to its end would
        // never finish. It must be refused by its kind, before any attempt to read it whole.
        QVERIFY(QFile::link("/dev/zero", path("endless.txt")));
        initSpellingSystem(path("main.txt"), path("dx.txt"), path("endless.txt"));
        // The message gives the file's name without its folder.
        QCOMPARE(shown.texts(),
                 QStringList{"Sorry, “endless.txt” is not a file that can be read."});
        QVERIFY(checkWord(QStringLiteral("the"), false, false));
        QVERIFY(userDict.isEmpty());
    }

    // The read runs on a thread of its own; its first use puts the lists in
    // place, and only then, on the program's own thread, does a failure speak.
    void aBackgroundReadIsPutInPlaceByItsFirstUse()
    {
        resetLists();
        const ShownMessages shown;
        writeBytes(path("main.txt"), "Paris\n");
        writeBytes(path("dx.txt"), "P93\tParis\n");
        writeBytes(path("user.txt"), "Zorbly");
        startReading(path("main.txt"), path("dx.txt"), path("user.txt"));
        // Between startReading and finishReading the module's lists stay as they were, so
        // `initialized` is still false here.
        QVERIFY(isReading());
        QVERIFY(!initialized);
        finishReading();
        QVERIFY(!isReading());
        QVERIFY(initialized);
        QCOMPARE(userDictionaryFile, path("user.txt"));
        QCOMPARE(userDict, QStringList{"Zorbly"});
        QVERIFY(checkWord(QStringLiteral("Zorbly"), false, false));
        QVERIFY(!checkWord(QStringLiteral("paris"), false, false));
        // The double s gives one digit, so "Pariss" has the key P93, which the index line leads to
        // "Paris".
        QCOMPARE(returnSuggestions(QStringLiteral("Pariss")), QStringList{"Paris"});

        resetLists();
        // The failure is known to the read alone until finishReading: no message may show before
        // that call.
        startReading(path("main.txt"), path("absent.txt"), QString());
        QVERIFY(shown.texts().isEmpty());
        finishReading();
        QCOMPARE(shown.texts().size(), 1);
        QVERIFY(initialized);
        QVERIFY(!mainDict);
        // A second call has no read to finish, so it must not repeat the message.
        finishReading();
        QCOMPARE(shown.texts().size(), 1);

        resetLists();
        // A link needs a name not yet in use, since QFile::link does not replace an existing file.
        // Hence "zero.txt" and not the name used in the slot before.
        QVERIFY(QFile::link("/dev/zero", path("zero.txt")));
        startReading(path("main.txt"), path("dx.txt"), path("zero.txt"));
        // The count is still the one message of the failed index; the refusal of this link waits
        // for finishReading.
        QCOMPARE(shown.texts().size(), 1);
        finishReading();
        QCOMPARE(shown.texts().last(),
                 QStringLiteral("Sorry, “zero.txt” is not a file that can be read."));
        QVERIFY(checkWord(QStringLiteral("Paris"), false, false));
    }

    // A read asked for while reads are held starts when the hold ends, or
    // at the first use that cannot wait for it.
    void aHeldReadStartsWhenReleasedOrNeeded()
    {
        resetLists();
        writeBytes(path("main.txt"), "Paris\n");
        writeBytes(path("dx.txt"), "P93\tParis\n");
        writeBytes(path("user.txt"), "Zorbly");
        // The hold has to be set before startReading, or the read would begin at once.
        holdReading(true);
        startReading(path("main.txt"), path("dx.txt"), path("user.txt"));
        // A held read already counts as a read under way, although no file has been opened.
        QVERIFY(isReading());
        // Nothing was read yet: the file as it is at the first use counts.
        writeBytes(path("user.txt"), "Quorp");
        finishReading();
        QVERIFY(!isReading());
        QCOMPARE(userDict, QStringList{"Quorp"});

        resetLists();
        // The hold set above is still on, since finishReading ran the first read without lifting
        // it. This read therefore waits until the next line.
        startReading(path("main.txt"), path("dx.txt"), path("user.txt"));
        holdReading(false);
        QVERIFY(isReading());
        finishReading();
        QVERIFY(initialized);
        QCOMPARE(userDict, QStringList{"Quorp"});
        QVERIFY(checkWord(QStringLiteral("Paris"), false, false));
    }

    // The end of the program drops a read under way and puts nothing in place.
    void anAbandonedReadLeavesNoLists()
    {
        resetLists();
        // The 200000 lines come to about 3 MB, which makes it likely that the read is still
        // running when it is abandoned.
        QByteArray words;
        for (int n = 0; n < 200000; ++n)
            words += "word" + QByteArray::number(n) + "\tW600\n";
        writeBytes(path("main.txt"), words);
        writeBytes(path("dx.txt"), "W600\tword\n");
        startReading(path("main.txt"), path("dx.txt"), QString());
        abandonReading();
        QVERIFY(!isReading());
        QVERIFY(!initialized);
        // The same for a read that never began. Lifting the hold afterwards must not start it, and
        // it also leaves reading unheld for the slots that follow.
        holdReading(true);
        startReading(path("main.txt"), path("dx.txt"), QString());
        abandonReading();
        QVERIFY(!isReading());
        holdReading(false);
        QVERIFY(!isReading());
        QVERIFY(!initialized);
    }

    void suggestions()
    {
        QStringList many;
        for (int i = 0; i < 21; ++i)
            many.append(QStringLiteral("sp%1").arg(i));
        // The key S1 gets the 21 words sp0 to sp20. The first index line ends in CR LF, so a stray
        // CR would show up in "spieling".
        load("spelling\n", "S1784\tspelling|spieling\r\nS1\t" + many.join('|').toUtf8() + "\n");
        // Candidates come back in the order of the index line.
        QCOMPARE(returnSuggestions(QStringLiteral("speling")),
                 (QStringList{"spelling", "spieling"}));
        // 21 candidates all stay; a 22nd brings in the two-letter filter.
        QCOMPARE(returnSuggestions(QStringLiteral("spa")).size(), 21);
        // "sip" has the key S1 too and becomes candidate 22. From then on only candidates that
        // share the typed word's first two letters stay: "si" leaves one, "sp" in any case leaves
        // 21 and "su" leaves none.
        addWord(QStringLiteral("sip"), false);
        QCOMPARE(returnSuggestions(QStringLiteral("sip")), QStringList{"sip"});
        QCOMPARE(returnSuggestions(QStringLiteral("SPA")).size(), 21);
        QCOMPARE(returnSuggestions(QStringLiteral("sup")), QStringList{kNoSuggestions});
        // Digits give an empty key, so there is nothing to look up.
        QCOMPARE(returnSuggestions(QStringLiteral("42")), QStringList{kNoSuggestions});
    }

    void learnAndIgnore()
    {
        load("Paris\n", "", "alpha\nbeta");
        QVERIFY(checkWord(QStringLiteral("beta"), false, false));
        // The new entry replaces the spelling "Paris" with "paris", which makes the lower-case
        // form acceptable. With false the word is kept in memory only, as the unchanged file
        // shows.
        addWord(QStringLiteral("paris"), false);
        QVERIFY(checkWord(QStringLiteral("paris"), false, false));
        QCOMPARE(read(path("user.txt")), QByteArray("alpha\nbeta"));
        addWord(QStringLiteral("Zorbly"), true);
        // The line end goes before the new word, because the file did not end in one. Without it
        // the last line would read "betaZorbly".
        QCOMPARE(read(path("user.txt")), QByteArray("alpha\nbeta\nZorbly"));
        // A new run reads the learned word back; the ignored one is gone.
        load("Paris\n", "", read(path("user.txt")));
        QCOMPARE(userDict.size(), 3);
        QVERIFY(checkWord(QStringLiteral("Zorbly"), false, false));
        QVERIFY(!checkWord(QStringLiteral("paris"), false, false));
        // The index file is empty here, so the candidate comes from the learned word alone. The
        // extra e gives no digit, and both spellings share a key.
        QCOMPARE(returnSuggestions(QStringLiteral("Zorbley")), QStringList{"Zorbly"});
    }

    void shippedLists()
    {
        resetLists();
        // The empty third path means that there is no user dictionary.
        initSpellingSystem(QStringLiteral(":/res/support/Dictionaries/EnglishUS.txt"),
                           QStringLiteral(":/res/support/Dictionaries/EnglishUSdx.txt"), QString());
        QVERIFY(mainDict);
        for (const char* word : {"spelling", "The", "Paris", "don't", "42"})
            QVERIFY2(checkWord(QString::fromLatin1(word), false, false), word);
        QVERIFY(!checkWord(QStringLiteral("speling"), false, false));
        QVERIFY(!checkWord(QStringLiteral("paris"), false, false));
        QVERIFY(returnSuggestions(QStringLiteral("speling")).contains(QStringLiteral("spelling")));
    }

    // Line ends of every kind, extra fields, empty lines, keys that differ
    // only in case, learned words and the shipped lists read as the plain
    // reading does.
    void listsReadAsTheirLinesSay()
    {
        // Mixes CR, LF and CR LF, a third field and empty lines. "C" and then "c\tlone" make one
        // entry: key "C", value "lone", case spelling "c".
        const QByteArray words = "A\r\nb\tone\ttwo\rC\n\nc\n\tlone\n\r\nÉcole\nécole\r\rBill\nbill";
        // The second K1 line replaces "a|b" with "c". "K2" has no field and starts empty, then the
        // "k2" line sets it to "d".
        const QByteArray index = "K1\ta|b\r\nK1\tc\nK2\n\nk2\td\te\r";
        const QByteArray learned = "Zorbly\nbill\r\nA\n\nécole\nzorbly\nK";
        const struct
        {
            QByteArray words, index, learned;
        } inputs[] = {{words, index, learned},
                      {readResource(":/res/support/Dictionaries/EnglishUS.txt"),
                       readResource(":/res/support/Dictionaries/EnglishUSdx.txt"), learned}};
        // The second round puts the shipped lists through the same comparison, with the same
        // learned words on top.
        for (const auto& input : inputs) {
            load(input.words, input.index, input.learned);
            const ReferenceLists expected = referenceRead(input.words, input.index, input.learned);
            compareLists(*mainDict, expected.main);
            compareLists(*dictCase, expected.cases);
            compareLists(*soundxDict, expected.phonetic);
        }
    }

    // Words of every shape against the shipped lists, with and without the
    // skip boxes, and after words are learned: the quick checks answer as
    // the rules do.
    void checkingFollowsTheRules()
    {
        load(readResource(":/res/support/Dictionaries/EnglishUS.txt"), "");
        // Guards the rest of the test: had the resource not been read, the words below would be
        // checked against a nearly empty list.
        QVERIFY(mainDict->Count() > 100000);
        addWord(QStringLiteral("Zorbly"), false);
        // A listed spelling with odd capitals; "Quillet" must then fail, since it lacks most of
        // them.
        addWord(QStringLiteral("qUILLET"), false);
        // Holds the letters of "nan" and "inf", digits, signs, blanks and both apostrophes, so
        // that random words often come close to numbers or have letters with unusual case rules.
        const QString alphabet = QStringLiteral("aAeEnNiIfFsStTzZ'’0123456789.-+ éÉßẞ\t");
        // The fixed seed gives the same words on every run, so a failure can be repeated.
        QRandomGenerator random(20261227);
        QStringList words{"inf",    "-NaN",     " nan",    "-inf",    "+Inf",
                          "\tInf ", "infinity", "1e5",     "5.",      "Zorbly",
                          "ZORBLY", "zorbly",   "qUILLET", "Quillet", QString(71, u'a')};
        for (int i = 0; i < 20000; ++i) {
            QString word;
            // Odd turns take a listed word and may change the case of one letter; even turns build
            // one to eight random characters.
            if (i % 2) {
                word = mainDict->Key(int(random.bounded(mainDict->Count())));
                // The bound is one more than the length, so `at` can fall behind the last letter
                // and leave the word as it is. This also keeps the bound above zero for the empty
                // word.
                const int at = int(random.bounded(int(word.size()) + 1));
                if (at < word.size())
                    word[at] = random.bounded(2) ? word[at].toUpper() : word[at].toLower();
            } else {
                for (int n = 1 + int(random.bounded(8)); n > 0; --n)
                    word += alphabet[int(random.bounded(int(alphabet.size())))];
            }
            words.append(word);
        }
        for (const QString& word : std::as_const(words)) {
            // All four settings of the two boxes are tried on each of the 20015 words.
            for (const auto& [skipCaps, skipCapitalized] :
                 {std::pair(false, false), {true, false}, {false, true}, {true, true}})
                QVERIFY2(
                    checkWord(word, skipCaps, skipCapitalized) ==
                        referenceCheck(word, skipCaps, skipCapitalized),
                    qPrintable(
                        QStringLiteral("[%1] %2 %3").arg(word).arg(skipCaps).arg(skipCapitalized)));
        }
    }

    void words()
    {
        load("", "");
        const QString text = QStringLiteral("one two, three");
        // The character before the point decides: at 7, just after "two", the word is found, but
        // at 4, just before it, the result is empty. From inside a word the search goes both ways.
        const QList<std::tuple<int, QString, int>> cases = {
            {5, "two", 4}, {7, "two", 4}, {8, "", 8}, {4, "", 4}, {14, "three", 9}, {0, "", 0}};
        for (const auto& [point, word, before] : cases) {
            // grabWord takes the point and writes the word's start back into the same variable, so
            // it needs a copy that can change.
            int position = point;
            QCOMPARE(grabWord(text, position), word);
            QCOMPARE(position, before);
        }
        int position = 5;
        QCOMPARE(grabWord(QStringLiteral("don’t go"), position), QStringLiteral("don’t"));
    }
};

// Runs the slots under a QCoreApplication, with no need for a display.
QTEST_GUILESS_MAIN(SpellingTest)
#include "SpellingTest.moc"
