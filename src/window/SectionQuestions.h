#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class Document;

// The questions the section commands ask the user: a section's name, and the
// sections a range command works on.
namespace SectionQuestions {

// The names of the document's sections, in order.
QStringList sectionNames(const Document& doc);
// Shows the section-name dialog with a name proposed, refusing the names
// given; answers the trimmed name, or empty after Cancel.
QString runNameDialog(const QString& proposal, const QStringList& refused,
                      const QString& title = QString(), const QString& prompt = QString());
// Asks for the name of a new section, proposing a free one made from
// baseName; empty after Cancel or for a name in use.
QString askSectionName(const Document& doc, const QString& baseName);
// Asks for the sections a range command works on, offering the range chosen
// last; the names joined by TAB, or none after Cancel. The answer is kept as
// the range chosen last.
std::optional<QString> loadSelectionRange(Document& doc);

} // namespace SectionQuestions
