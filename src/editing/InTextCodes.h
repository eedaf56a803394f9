#pragma once

#include <QList>
#include <QString>

class EditField;

// The codes written into section text: "<bookmark name>", "<link name>",
// "<insert name>", "<bookmark>", "<N>", "<C>", "<tab>". Codes are found
// without regard to case; a named code's name runs from just after the
// keyword's blank up to the first ">".
namespace InTextCodes {

inline const QString kBookmark = QStringLiteral("<bookmark ");
inline const QString kLink = QStringLiteral("<link ");
inline const QString kInsert = QStringLiteral("<insert ");

struct Code
{
    int start = 0; // 0-based
    int length = 0;
    QString name;
};

// Every closed code of the keyword, in text order.
QList<Code> findNamed(const QString& text, const QString& keyword);
// Remove every closed code of the keyword; an opening with no ">" stays.
void removeNamed(QString& text, const QString& keyword);
void removeNamed(EditField& field, const QString& keyword);
// The plain text as export writes it: page and centring codes, bookmarks,
// links and inserts left out and "<tab>" made a tab, in the order the
// document window removes them from its styled scratch field.
QString withoutCodes(QString text);

} // namespace InTextCodes
