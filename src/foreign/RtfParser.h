#pragma once

#include "foreign/RtfDecoder.h"
#include "foreign/RtfState.h"
#include "foreign/RtfStylesheet.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QProgressBar>
#include <QString>

#include <memory>

class RtfColor;
class RtfFont;
class RtfInput;
class RtfTarget;

// Reads an RTF stream and hands its text and character states to a receiver.
// The input is treated as hostile: groups nest without recursion, the state
// stack and the replay of styles are bounded, and every count from the file
// is clamped to the data.
class RtfParser
{
public:
    enum class Outcome {
        Complete,
        Cancelled,  // the user stopped the import
        ExtraBrace, // a closing brace too many ended the reading
        Unclosed,   // the data ended inside a group
        NotRtf,     // the data does not begin like an RTF file
    };

    RtfParser();
    ~RtfParser();

    void SetProgressBar(QProgressBar* bar) { m_progress = bar; }
    // Reads the whole stream into the receiver. The text read is in the
    // receiver in every outcome.
    Outcome Parse(const QByteArray& data, RtfTarget& target);
    // The message for a damaged stream; empty when there is nothing to tell.
    static QString outcomeMessage(Outcome outcome);
    // Names the code pages whose characters could not be read; empty when
    // every character was read.
    QString encodingMessage() const;

    int rtfversion() const { return m_rtfversion; }
    int defaultfontid() const { return m_defaultfontid; }
    const QList<RtfStylesheet>& stylesheets() const { return m_stylesheets; }
    const RtfFont* fonttable() const { return m_fonttable.get(); }
    const RtfColor* colortable() const { return m_colortable.get(); }
    const RtfState& currentState() const { return m_state.last(); }

private:
    RtfState& current() { return m_state.last(); }
    void DoCommand(const QByteArray& word, int parameter);
    bool ParseStylesheet();
    struct StyleCommand
    {
        QByteArray word;
        int parameter = 0;
    };
    void ApplyStyle(int id);
    // The formatting words a style replays, its bases' included; worked out
    // once per style.
    const QList<StyleCommand>& resolvedStyle(int index);
    static QList<StyleCommand> withoutOverridden(const QList<StyleCommand>& commands);
    void Write(const QString& text) { m_text += text; }
    void flushText();
    void pushGroup();
    bool popGroup();
    void closeGroup(Outcome& outcome);
    // A handler read through the closing brace of the current group.
    void groupReadByHandler(bool closed);
    void readFont(int id);
    void setFontEncoding(RtfState& state, int id) const;
    void readFontTable();
    void readUnicode(int parameter);
    void writeByte(int byte);
    void updateProgress();

    QList<RtfState> m_state; // the current state is the last
    int m_overflowDepth = 0; // groups nested beyond the stack's limit
    int m_rtfversion = 0;
    std::unique_ptr<RtfInput> m_input;
    QList<RtfStylesheet> m_stylesheets;
    QHash<int, int> m_styleIndex;               // style number to its first entry
    QHash<int, QList<StyleCommand>> m_resolved; // entry to its replayed words
    std::unique_ptr<RtfColor> m_colortable;
    std::unique_ptr<RtfFont> m_fonttable;
    int m_defaultfontid = 0;
    RtfTarget* m_target = nullptr;
    QPointer<QProgressBar> m_progress;
    qint64 m_progressStep = 0;
    qint64 m_replayBudget = 0;
    RtfDecoder m_decoder;
    int m_documentEncoding = RtfDecoder::kMacRoman; // set by \ansi, \mac, \ansicpg ...
    QString m_text;                                 // text not yet handed to the receiver
};
