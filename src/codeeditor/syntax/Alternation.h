#pragma once

#include <QList>
#include <QRegularExpressionMatch>
#include <QString>

// One level's combined pattern: every member's pattern in a group of its own,
// joined by "|", with the number of the group that wraps each member.
class Alternation
{
public:
    void add(const QString& memberPattern);
    // The index of the member that matched, -1 when the group found is not a
    // member's (a miscounted pattern).
    int resolve(const QRegularExpressionMatch& match) const;

    QString searchPattern;
    int subExpressionCount = 0;
    QList<int> subExpressionIndex;
};
