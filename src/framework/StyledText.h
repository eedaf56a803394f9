#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QTextDocument;

// The style of one run of styled text.
struct TextStyle
{
    QString font;    // empty: the field's default font
    double size = 0; // points; 0: the field's default size
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool outline = false; // hollow letters
    bool shadow = false;
    int spacing = 0; // letter spacing: 1 extended, -1 condensed, 0 normal
    QColor color = Qt::black;

    bool operator==(const TextStyle&) const = default;
};

// A run of equally styled characters: [start, start + length) of the text,
// counted in characters from 0.
struct StyleRun
{
    int start = 0;
    int length = 0;
    TextStyle style;

    bool operator==(const StyleRun&) const = default;
};

// Text with style runs that cover it from start to end, in order. Line ends
// are CR, as everywhere in the program.
class StyledText
{
public:
    StyledText() = default;
    explicit StyledText(const QString& plain, const TextStyle& style = TextStyle());

    const QString& Text() const { return m_text; }
    // Replaces the text with plain text in one run of the given style.
    void setText(const QString& plain, const TextStyle& style = TextStyle());

    int StyleRunCount() const { return int(m_runs.size()); }
    const StyleRun& styleRun(int index) const { return m_runs.at(index); }
    QString runText(int index) const;
    const QList<StyleRun>& runs() const { return m_runs; }

    // Appends text in a style; joins the previous run when the style is equal.
    void appendRun(const QString& text, const TextStyle& style);
    // The style at a character position (the last run's at the end).
    TextStyle styleAt(int position) const;

    // Paragraph alignment, one entry per paragraph that is not left-aligned.
    void setAlignment(int paragraph, Qt::Alignment alignment);
    Qt::Alignment alignment(int paragraph) const;

    void clear();
    bool isEmpty() const { return m_text.isEmpty(); }

    // Conversion to and from a QTextDocument (CR line ends become paragraphs).
    void toTextDocument(QTextDocument& document, const TextStyle& defaults = TextStyle()) const;
    static StyledText fromTextDocument(const QTextDocument& document);

    bool operator==(const StyledText&) const = default;

private:
    QString m_text;
    QList<StyleRun> m_runs;
    QList<QPair<int, int>> m_alignments; // paragraph index, Qt::Alignment value
};
