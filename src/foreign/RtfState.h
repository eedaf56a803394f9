#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// One character state of the RTF reader. The parser keeps a stack of them for
// the nested groups; the receiver is handed copies.
class RtfState
{
public:
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString font = QStringLiteral("System");
    double textsize = 12.0; // points
    bool outline = false;
    bool shadow = false;
    QColor foregroundcolor = QColor(0, 0, 0);
    QColor backgroundcolor = QColor(0, 0, 0);
    double expanded = 0.0; // extra letter spacing in points; negative condenses
    int encoding = 0;      // encoding number of the source bytes (see RtfDecoder)
    bool capitals = false;
    bool smallcapitals = false;
    int alignment = 1;   // 1 left, 2 centred, 3 right, 4 justified
    int unicodeSkip = 1; // fallback characters that follow a \u character

    // Character formatting off; font, size, colours, alignment and code page stay.
    void SetPlain();
    // Chooses the code page from an RTF code-page word ("ansicpg", "cpg",
    // "fcharset" ...) and its number.
    void SetEncoding(const QByteArray& word, int number);

    bool operator==(const RtfState&) const = default;
};
