#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class RtfInput;

// One entry of an RTF stylesheet: its number, base style, name and the
// control words that define it.
class RtfStylesheet
{
public:
    static constexpr int kNoStyle = 222;

    int sbasedon = kNoStyle;
    int snext = -1;
    QList<QByteArray> commands; // lower case
    QList<int> parameters;      // one per command
    int id = kNoStyle;
    QString label;

    // Reads the entry's group; its opening brace has been read.
    void Parse(RtfInput& input);
};
