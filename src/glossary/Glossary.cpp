// Glossary expansion: the abbreviation before the caret (or the selection)
// becomes its expansion from the application glossary or, failing that, the
// external glossaries, with the date and time codes filled in.
#include "document/docWindow.h"

#include "app/GlobalsModule.h"
#include "dialogs/editGlossaryWindow.h"
#include "glossary/glossaryObjectClass.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

namespace {

QString expansionText(QString text)
{
    text.replace(QChar(7), QChar(13));
    if (text.contains(QLatin1Char('#')))
        text = docWindow::doGlossaryReplace(text);
    return text;
}

} // namespace

int docWindow::returnGlossaryItem(const QString& name) const
{
    const auto& items = GlobalsModule::gGlossaryItems;
    for (int i = 1; i < items.size(); ++i)
        if (items[i] && TextEquals(items[i]->name, name))
            return i;
    return 0;
}

int docWindow::returnGlobalGlossaryItem(const QString& name) const
{
    // The external glossaries match their keys letter case included.
    const auto& keys = GlobalsModule::gGlobalGlossaryDictionary.Keys();
    for (int i = 0; i < keys.size(); ++i)
        if (keys[i] == name)
            return i;
    return -1;
}

void docWindow::doGlossaryItem(int index)
{
    const auto& items = GlobalsModule::gGlossaryItems;
    if (index < 1 || index >= items.size() || !items[index])
        return;
    saveUndo();
    wpText->setSelText(expansionText(items[index]->text));
}

void docWindow::doGlobalGlossaryItem(int position)
{
    const auto& dictionary = GlobalsModule::gGlobalGlossaryDictionary;
    if (position < 0 || position >= dictionary.Count())
        return;
    saveUndo();
    wpText->setSelText(expansionText(dictionary.Value(position)));
}

void docWindow::processGlossaryItem()
{
    auto expand = [this](const QString& abbreviation) {
        if (const int index = returnGlossaryItem(abbreviation)) {
            return std::function<void()>([this, index] { doGlossaryItem(index); });
        }
        if (GlobalsModule::gGlobalGlossaryExpand) {
            const int position = returnGlobalGlossaryItem(abbreviation);
            if (position != -1)
                return std::function<void()>([this, position] { doGlobalGlossaryItem(position); });
        }
        return std::function<void()>();
    };
    if (wpText->SelLength() > 0) {
        if (const auto action = expand(wpText->SelText()))
            action();
        return;
    }
    const int caret = wpText->SelStart();
    const int from = std::max(caret - 51, 0);
    const QString window = wpText->TextBetween(from, caret);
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
    const int wordStart = from + static_cast<int>(end - word.size());
    wpText->setSelStart(wordStart);
    wpText->setSelLength(caret - wordStart);
    action();
}

QString docWindow::doGlossaryReplace(const QString& text)
{
    const QStringList fields = GlobalsModule::gDefaultDateFormats.split(QLatin1Char(','));
    QStringList d;
    for (int i = 0; i < 4; ++i) {
        const int kind = i < fields.size() ? fields[i].trimmed().toInt() : 0;
        d.append(kind >= 0 && kind <= 4
                     ? GlobalsModule::returnDateOrTime(kind)
                     : QStringLiteral("[Glossary Error: Nested glossaries not allowed.]"));
    }
    QString result = text;
    result = ReplaceAll(result, QStringLiteral("#dd"), d[1]);
    result = ReplaceAll(result, QStringLiteral("#tt"), d[3]);
    result = ReplaceAll(result, QStringLiteral("#d"), d[0]);
    result = ReplaceAll(result, QStringLiteral("#t"), d[2]);
    return result;
}
