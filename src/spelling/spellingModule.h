#pragma once

#include "framework/CIDictionary.h"

#include <QString>
#include <QStringList>

#include <memory>

// The spell checker's word lists, shared by every window for the whole run:
// the main list, the phonetic index, the case form of every known word and
// the words the user has learned.
namespace spellingModule {

inline std::shared_ptr<CIDictionary<QString>> mainDict;
inline std::shared_ptr<CIDictionary<QString>> dictCase;
inline std::shared_ptr<CIDictionary<QString>> soundxDict;
inline QStringList userDict;
inline QString userDictionaryFile;
// The characters that end a word.
QString defaultStopCharset();
inline QString stopCharset = defaultStopCharset();
inline bool initialized = false;

inline const QString kNoSuggestions = QStringLiteral("No suggestions found.");

// Paths of the main list, the phonetic index and the user dictionary; an
// empty path stands for a file that is absent.
void initSpellingSystem(const QString& mainList, const QString& phoneticIndex,
                        const QString& userDictionary);
// The three files of the support folder's "Dictionaries" folder.
void initFromSupportFolder();
// The same reads on a thread of their own, so that start-up need not wait
// for them; finishReading puts the lists in place, waiting if need be.
void startReading(const QString& mainList, const QString& phoneticIndex,
                  const QString& userDictionary);
void startReadingSupportFolder();
// While held, a read asked for waits to be started until the hold ends or
// the lists are needed: the start-up holds it until its first window is drawn.
void holdReading(bool held);
// For the end of the program: stops a read under way and drops it, so that
// no thread outlives the objects it uses.
void abandonReading();
// True from the request of a read until its lists are in place.
bool isReading();
// The commands that use the lists call it first; nothing when no read is
// pending.
void finishReading();
void addWord(const QString& word, bool save);

QString soundexRedefined(const QString& word);
QString cleanString(const QString& text);
bool checkWord(QStringView word, bool skipAllCaps, bool skipCapitalized);
bool isUppercase(const QString& word);
bool isCapitalized(const QString& word);
bool isDictLowercase(const QString& word);
bool caseMatches(const QString& word);
QStringList returnSuggestions(const QString& word);
struct Misspelling
{
    qsizetype start = -1; // 0-based, -1 when every word passed
    qsizetype length = 0;
    qsizetype scannedTo = 0; // where a further scan resumes
};
// The first word starting in text[from, to) that checkWord rejects. Words are
// the runs of characters between those of stopCharset; one that crosses to is
// checked whole.
Misspelling findMisspelling(QStringView text, qsizetype from, qsizetype to, bool skipAllCaps,
                            bool skipCapitalized);
// position is an insertion point; it comes back as the one before the word.
QString grabWord(const QString& text, int& position);
int findBackward(int position, const QString& text, const QString& stops);
int findForward(int position, const QString& text, const QString& stops);

} // namespace spellingModule
