// Glossary expansion: the abbreviation before the caret (or the selection)
// becomes its expansion from the application glossary or, failing that, the
// external glossaries, with the date and time codes filled in.
#include "glossary/Glossary.h"

#include "dialogs/editGlossaryWindow.h"
#include "document/SectionPane.h"
#include "framework/EditField.h"
#include "framework/TextFunctions.h"
#include "glossary/glossaryObjectClass.h"
#include "settings/GlobalsModuleSettings.h"
#include <algorithm>
#include <functional>

namespace {

// Turns character 7 of the stored text into a carriage return, and works out dates and times only
// when a "#" is present.
QString expansionText(QString text)
{
    text.replace(QChar(7), QChar(13));
    if (text.contains(QLatin1Char('#')))
        text = Glossary::doGlossaryReplace(text);
    return text;
}

} // namespace

namespace Glossary {

int returnGlossaryItem(const QString& name)
{
    const auto& items = GlobalsModule::gGlossaryItems;
    // Entry 0 is passed over, which leaves 0 free to mean that nothing was found. Null entries are
    // skipped, and the first match wins.
    for (int i = 1; i < items.size(); ++i)
        if (items[i] && TextEquals(items[i]->name, name))
            return i;
    return 0;
}

int returnGlobalGlossaryItem(const QString& name)
{
    // The external glossaries match their keys letter case included.
    const auto& keys = GlobalsModule::gGlobalGlossaryDictionary.Keys();
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i] == name)
            return i;
    return -1;
}

void doGlossaryItem(SectionPane& pane, int index)
{
    const auto& items = GlobalsModule::gGlossaryItems;
    if (index < 1 || index >= items.size() || !items[index])
        return;
    // The undo state is saved before the text changes, and only once the index is known to be
    // valid.
    pane.saveUndo();
    pane.pane().setSelText(expansionText(items[index]->text));
}

void doGlobalGlossaryItem(SectionPane& pane, int position)
{
    const auto& dictionary = GlobalsModule::gGlobalGlossaryDictionary;
    if (position < 0 || position >= dictionary.Count())
        return;
    pane.saveUndo();
    pane.pane().setSelText(expansionText(dictionary.Value(position)));
}

void processGlossaryItem(SectionPane& pane)
{
    // Looks the abbreviation up but changes nothing yet: the result is the insertion to run later,
    // or an empty function when no glossary has it. The caller can thus select the word first, and
    // leave the caret alone when there is no match.
    auto expand = [&pane](const QString& abbreviation) {
        if (const int index = returnGlossaryItem(abbreviation)) {
            return std::function<void()>([&pane, index] { doGlossaryItem(pane, index); });
        }
        if (GlobalsModule::gGlobalGlossaryExpand) {
            const int position = returnGlobalGlossaryItem(abbreviation);
            if (position != -1)
                return std::function<void()>(
                    [&pane, position] { doGlobalGlossaryItem(pane, position); });
        }
        return std::function<void()>();
    };
    EditField& field = pane.pane();
    if (field.SelLength() > 0) {
        // A selection is looked up exactly as it stands, spaces included; without a match the word
        // before the caret is not tried.
        if (const auto action = expand(field.SelText()))
            action();
        return;
    }
    const int caret = field.SelStart();
    // At most 51 characters before the caret are searched, so a longer word is cut to its end.
    const int from = std::max(caret - 51, 0);
    const QString window = field.TextBetween(from, caret);
    // White space after the word is dropped first, then everything up to the last space or
    // carriage return.
    QString word = window.trimmed();
    word = word.mid(word.lastIndexOf(QLatin1Char(' ')) + 1);
    word = word.mid(word.lastIndexOf(QChar(13)) + 1);
    if (word.isEmpty())
        return;
    const auto action = expand(word);
    if (!action)
        return;
    // The word ends where the window's trailing white space begins.
    qsizetype end = window.size();
    while (end > 0 && window.at(end - 1).isSpace())
        --end;
    // With "Dear mfg" and two spaces before a caret at 10, end is 8 and the word starts at 5. The
    // selection then runs 5 characters to the caret, so the trailing spaces are replaced too.
    const int wordStart = from + static_cast<int>(end - word.size());
    field.setSelStart(wordStart);
    field.setSelLength(caret - wordStart);
    action();
}

QString doGlossaryReplace(const QString& text)
{
    const QStringList fields = GlobalsModule::gDefaultDateFormats.split(QLatin1Char(','));
    QStringList d;
    for (int i = 0; i < 4; ++i) {
        // A missing or non-numeric field counts as 0. With "1,2", #d takes kind 1, #dd kind 2, and
        // both time codes kind 0.
        const int kind = i < fields.size() ? fields[i].trimmed().toInt() : 0;
        d.append(kind >= 0 && kind <= 4
                     ? GlobalsModule::returnDateOrTime(kind)
                     : QStringLiteral("[Glossary Error: Nested glossaries not allowed.]"));
    }
    QString result = text;
    // The doubled codes go first; otherwise #d would match inside #dd and leave a stray "d".
    result = ReplaceAll(result, QStringLiteral("#dd"), d[1]);
    result = ReplaceAll(result, QStringLiteral("#tt"), d[3]);
    result = ReplaceAll(result, QStringLiteral("#d"), d[0]);
    result = ReplaceAll(result, QStringLiteral("#t"), d[2]);
    return result;
}

} // namespace Glossary
