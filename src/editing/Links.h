#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class SectionPane;

// Link and insert codes: writing them through the Section/Link Tag dialog,
// and following a code or a name to its section or bookmark.
namespace Links {

// The code that goes into the text for a section.
struct LinkTag
{
    bool insert = false; // an insert code, else a link code
    QString section;
};
// Offers the sections, and the insert code or the link code first; answers
// the code chosen, or none after Cancel.
using AskLinkTag = std::function<std::optional<LinkTag>(const QStringList& sections, bool insert)>;
void insertLink(SectionPane& pane, const AskLinkTag& askTag);
// Shows the section or bookmark that a link or insert code, or a bare name,
// names; whether there was one.
bool isHotLink(SectionPane& pane, const QString& text);
// A Command-click on a word: follows it as a link, or else opens it as an
// address, one with an @ as a mail address; a word that is neither beeps.
void followWord(SectionPane& pane, const QString& word);

} // namespace Links
