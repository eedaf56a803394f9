/*
 * Reads an RTF stream and hands its text and formatting to an RtfTarget. Parse() is the main loop:
 * braces push and pop copies of the character state, control words go through commandTable() to
 * DoCommand(), and other bytes are decoded into m_text. flushText() passes that buffer on before
 * the receiver is told of a new state, so each piece of text arrives under the formatting it was
 * read with. Tables and skipped destinations are consumed by their own handlers, closing brace
 * included. A style is replayed as a reduced list of commands through DoCommand().
 */
#include "foreign/RtfParser.h"

#include "foreign/RtfColor.h"
#include "foreign/RtfFont.h"
#include "foreign/RtfInput.h"
#include "foreign/RtfModule.h"
#include "foreign/RtfTarget.h"
#include "framework/Seams.h"
#include "settings/GlobalsModuleSettings.h"

#include <QDate>
#include <QLocale>
#include <QSet>
#include <QTime>

namespace {

// Deeper groups share the state of the deepest one kept.
constexpr int kMaxDepth = 4096;
// Fonts or code pages a resolved style keeps, most recent first.
constexpr int kParametersKept = 8;
// Bytes read between two turns of the event loop.
constexpr int kTurnInterval = 4096;

// What a control word makes DoCommand() do; several words may share one value. A new value needs
// its words in commandTable() and a case in DoCommand().
enum class Command {
    Rtf,
    Deff,
    CodePage,
    AnsiCodePage,
    FontTable,
    ColorTable,
    Stylesheet,
    SkipGroup,
    Style,
    Plain,
    Bold,
    Italic,
    Underline,
    Outline,
    Shadow,
    Capitals,
    SmallCapitals,
    UnderlineOn,
    UnderlineOff,
    Font,
    FontSize,
    Expand,
    Foreground,
    Background,
    AlignLeft,
    AlignCentre,
    AlignRight,
    AlignJustify,
    UnicodeSkip,
    Unicode,
    HexChar,
    Text,
    LongDate,
    ShortDate,
    ShortTime,
};

struct Entry
{
    Command command;
    QString text; // what a Text command writes
};

const QHash<QByteArray, Entry>& commandTable()
{
    // Built on the first call and shared afterwards. The keys are in lower case, so a word must
    // pass through lowerWord() before it is looked up; a word that is not found has no effect on
    // the state.
    static const QHash<QByteArray, Entry> table = [] {
        QHash<QByteArray, Entry> t;
        const auto add = [&t](std::initializer_list<const char*> words, Command command,
                              const QString& text = QString()) {
            for (const char* word : words)
                t.insert(QByteArray(word), Entry{command, text});
        };
        add({"rtf"}, Command::Rtf);
        add({"deff"}, Command::Deff);
        add({"ansi", "mac", "pc", "pca"}, Command::CodePage);
        add({"ansicpg", "ansicp"}, Command::AnsiCodePage);
        add({"fonttbl"}, Command::FontTable);
        add({"colortbl"}, Command::ColorTable);
        add({"stylesheet"}, Command::Stylesheet);
        // Destinations whose content is not text of the document. A picture
        // is skipped whatever its kind; of a field only the result is text.
        add({"info",    "pict",    "macpict", "pmmetafile", "wmetafile", "dibitmap", "wbitmap",
             "header",  "headerl", "headerr", "headerf",    "footer",    "footerl",  "footerr",
             "footerf", "fldinst", "xe",      "tc",         "object",    "*"},
            Command::SkipGroup);
        add({"s"}, Command::Style);
        add({"plain"}, Command::Plain);
        add({"b"}, Command::Bold);
        add({"i"}, Command::Italic);
        add({"ul"}, Command::Underline);
        add({"outl"}, Command::Outline);
        add({"shad"}, Command::Shadow);
        add({"caps"}, Command::Capitals);
        add({"smcaps"}, Command::SmallCapitals);
        add({"uld", "uldb", "ulw"}, Command::UnderlineOn);
        add({"ulnone"}, Command::UnderlineOff);
        add({"f"}, Command::Font);
        add({"fs"}, Command::FontSize);
        add({"expnd"}, Command::Expand);
        add({"cf"}, Command::Foreground);
        add({"cb"}, Command::Background);
        add({"pard", "ql"}, Command::AlignLeft);
        add({"qc"}, Command::AlignCentre);
        add({"qr"}, Command::AlignRight);
        add({"qj"}, Command::AlignJustify);
        add({"uc"}, Command::UnicodeSkip);
        add({"u"}, Command::Unicode);
        add({"'"}, Command::HexChar);
        // A backslash before a raw line end also starts a new paragraph: RtfParseCommand()
        // delivers that byte as a word of one character. Without the backslash the main loop drops
        // it.
        add({"par", "line", "row", "\r", "\n", "\x03"}, Command::Text, QStringLiteral("\r"));
        add({"tab", "cell"}, Command::Text, QStringLiteral(" "));
        add({"emdash"}, Command::Text, QString(QChar(0x2014)));
        add({"endash"}, Command::Text, QString(QChar(0x2013)));
        add({"bullet"}, Command::Text, QString(QChar(0x2022)));
        add({"lquote"}, Command::Text, QString(QChar(0x2018)));
        add({"rquote"}, Command::Text, QString(QChar(0x2019)));
        add({"ldblquote"}, Command::Text, QString(QChar(0x201C)));
        add({"rdblquote"}, Command::Text, QString(QChar(0x201D)));
        add({"~"}, Command::Text, QString(QChar(0x00A0)));
        add({"_"}, Command::Text, QStringLiteral("-"));
        add({"{"}, Command::Text, QStringLiteral("{"));
        add({"}"}, Command::Text, QStringLiteral("}"));
        add({"\\"}, Command::Text, QStringLiteral("\\"));
        add({"chdate", "chdpl"}, Command::LongDate);
        add({"chdpa"}, Command::ShortDate);
        add({"chtime"}, Command::ShortTime);
        return t;
    }();
    return table;
}

// Words a style may replay: formatting only. A style never writes text or
// reads from the input where it is used.
bool replayable(Command command)
{
    // A formatting command missing here is silently left out of styles. Style itself must stay
    // out, or replaying a style could start another one.
    switch (command) {
    case Command::CodePage:
    case Command::AnsiCodePage:
    case Command::Plain:
    case Command::Bold:
    case Command::Italic:
    case Command::Underline:
    case Command::Outline:
    case Command::Shadow:
    case Command::Capitals:
    case Command::SmallCapitals:
    case Command::UnderlineOn:
    case Command::UnderlineOff:
    case Command::Font:
    case Command::FontSize:
    case Command::Expand:
    case Command::Foreground:
    case Command::Background:
    case Command::AlignLeft:
    case Command::AlignCentre:
    case Command::AlignRight:
    case Command::AlignJustify:
    case Command::UnicodeSkip:
        return true;
    default:
        return false;
    }
}

// White space may come before the opening, and case does not matter. Empty data does not pass.
bool beginsLikeRtf(const QByteArray& data)
{
    qsizetype start = 0;
    while (start < data.size() && QByteArrayView(" \t\r\n").contains(data.at(start)))
        ++start;
    return data.mid(start, 5).toLower() == "{\\rtf";
}

} // namespace

// The stack starts with one state outside all groups. popGroup() keeps it, so there is a last
// state to copy even after the document's group has closed.
RtfParser::RtfParser() : m_state{RtfState()} {}

RtfParser::~RtfParser() = default;

QString RtfParser::outcomeMessage(Outcome outcome)
{
    switch (outcome) {
    case Outcome::ExtraBrace:
        return QStringLiteral("The RTF file may be damaged: it has a closing brace too many. "
                              "The text before it was imported.");
    case Outcome::Unclosed:
        return QStringLiteral("The RTF file may be damaged: it ends before all its groups are "
                              "closed. The text read was imported.");
    case Outcome::NotRtf:
        return QStringLiteral("The file does not begin like an RTF file. Its text was imported "
                              "as far as it could be read.");
    case Outcome::Complete:
    case Outcome::Cancelled:
        break;
    }
    return QString();
}

// Neither the state stack nor the font, colour and style tables are cleared here, so a new file
// needs a new parser, as importFile() makes one. The target must outlive the call.
RtfParser::Outcome RtfParser::Parse(const QByteArray& data, RtfTarget& target)
{
    m_input = std::make_unique<RtfInput>(data);
    m_target = &target;
    // Limits the style commands replayed over the whole stream, so that a small file using long
    // styles again and again cannot run without end. A stream of 1000 bytes may replay 104000
    // commands.
    m_replayBudget = 100000 + 4 * data.size();
    // One hundredth of the data: with 25000 bytes the step is 250, and position 12500 shows as 50.
    // Below 100 bytes the step is 0, and the test in the loop then prevents a division by zero.
    m_progressStep = data.size() / 100;
    if (m_progress)
        m_progress->setMaximum(100);
    // A receiver that declines gets no text and no Postprocess() call.
    if (!target.Preprocess())
        return Outcome::Complete;

    Outcome outcome = Outcome::Complete;
    RtfInput& input = *m_input;
    QByteArray word;
    int parameter = 0;
    int turn = 0;
    while (!input.atEnd()) {
        const int c = input.read();
        // Counts passes of this loop; a table or skipped group read by a handler is a single pass.
        // Cancelling leaves the loop but not the function, so the text read so far is still
        // delivered below.
        if (++turn == kTurnInterval) {
            turn = 0;
            Seams::doEvents();
            if (Seams::userCancelled()) {
                outcome = Outcome::Cancelled;
                break;
            }
        }
        if (m_progressStep > 0 && input.position() % m_progressStep == 0)
            updateProgress();
        switch (c) {
        case '{':
            pushGroup();
            break;
        case '}':
            closeGroup(outcome);
            break;
        case '\\':
            RtfModule::RtfParseCommand(input, word, parameter);
            word = RtfModule::lowerWord(word);
            // RtfParseCommand() stops in front of the binary data. Its bytes may look like braces
            // or backslashes, so they must be jumped over before the loop reads on.
            if (word == "bin")
                input.skip(parameter);
            else
                DoCommand(word, parameter);
            break;
        case '\r':
        case '\n':
        case 3:
            break;
        default:
            writeByte(c);
        }
        // The break inside the switch leaves just the switch, so the extra brace is tested again
        // here to end the loop.
        if (outcome == Outcome::ExtraBrace)
            break;
    }
    // One state remains when all groups are closed. Groups beyond kMaxDepth are not on the stack
    // and have to be tested separately.
    if (outcome == Outcome::Complete && (m_state.size() > 1 || m_overflowDepth > 0))
        outcome = Outcome::Unclosed;
    // Asked last, so a message about damaged groups takes precedence over this one.
    if (outcome == Outcome::Complete && !beginsLikeRtf(data))
        outcome = Outcome::NotRtf;
    // Text after the last command or brace is still in the buffer and must reach the receiver
    // before it finishes.
    flushText();
    target.Postprocess();
    return outcome;
}

void RtfParser::updateProgress()
{
    if (m_progress)
        m_progress->setValue(int(m_input->position() / m_progressStep));
}

void RtfParser::writeByte(int byte)
{
    // ASCII goes straight to the buffer unless a character is waiting for its next byte. After
    // \'83 in Shift_JIS a plain "A" is the second half of a character, not a letter.
    if (byte < 0x80 && !m_decoder.pending())
        m_text += QChar(byte);
    else
        m_decoder.decode(byte, current().encoding, m_text);
}

void RtfParser::flushText()
{
    // Control characters from stray bytes, \'00 or \u0 are no text of the document.
    m_text.removeIf(
        [](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n'; });
    if (m_text.isEmpty())
        return;
    m_target->Write(m_text);
    m_text.clear();
}

void RtfParser::pushGroup()
{
    // The stack holds the outer state too, so the group 4095 levels deep fills it. Deeper ones are
    // merely counted, which keeps braces matched without using more memory.
    if (m_state.size() >= kMaxDepth) {
        ++m_overflowDepth;
        return;
    }
    RtfState copy = m_state.last();
    m_state.append(std::move(copy));
}

bool RtfParser::popGroup()
{
    // Counted groups are the innermost, so they close first; the state on the stack is theirs as
    // well and stays.
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return true;
    }
    // The outermost state belongs to no brace. A closing brace that finds only this one is
    // surplus.
    if (m_state.size() <= 1)
        return false;
    m_state.removeLast();
    return true;
}

void RtfParser::closeGroup(Outcome& outcome)
{
    // The depth and the comparison have to be taken before popGroup() removes the inner state.
    // Sizes are one above the nesting: 2 is the document's own group and 3 the first group inside
    // it. When both states are equal nothing is flushed, and the text around the brace can go out
    // in one piece.
    const qsizetype depth = m_state.size();
    // The brace that closes the document changes nothing: no text follows,
    // and the last paragraph keeps the formatting it ended with.
    const bool changes =
        m_overflowDepth == 0 && depth > 2 && !(m_state.at(depth - 1) == m_state.at(depth - 2));
    if (!popGroup()) {
        outcome = Outcome::ExtraBrace;
        return;
    }
    // The text after the group is in the state before it.
    if (changes) {
        // The receiver still has the state of the closed group, which is the one the buffered text
        // belongs to.
        flushText();
        m_target->SetState(current());
    }
}

void RtfParser::groupReadByHandler(bool closed)
{
    // The handler consumed the brace that closes the group, so the group's
    // formatting ends here as it would at a brace read by the main loop.
    if (closed)
        popGroup();
}

// Changes the parser's state first and informs the receiver at the end. Text buffered before the
// command is therefore written while the receiver still has the old formatting. The word must be
// in lower case. ApplyStyle() calls this function again for every command of a style.
void RtfParser::DoCommand(const QByteArray& word, int parameter)
{
    const auto found = commandTable().constFind(word);
    if (found != commandTable().cend()) {
        // This reference points into the state stack. Handlers that read a whole group remove that
        // element, so it must not be used after them.
        RtfState& state = current();
        // Only a further byte can complete a character begun.
        if (found->command != Command::HexChar)
            m_decoder.reset(m_text);
        switch (found->command) {
        case Command::Rtf:
            m_rtfversion = parameter;
            break;
        case Command::Deff:
            m_defaultfontid = parameter;
            break;
        case Command::CodePage:
            // The encoding is also remembered for the document, because setFontEncoding() returns
            // to it for fonts that name no character set of their own.
            state.SetEncoding(word, 0);
            m_documentEncoding = state.encoding;
            break;
        case Command::AnsiCodePage:
            state.SetEncoding("ansicpg", parameter);
            m_documentEncoding = state.encoding;
            break;
        case Command::FontTable:
            readFontTable();
            break;
        case Command::ColorTable:
            m_colortable = std::make_unique<RtfColor>();
            groupReadByHandler(m_colortable->parse(*m_input));
            break;
        case Command::Stylesheet:
            groupReadByHandler(ParseStylesheet());
            break;
        case Command::SkipGroup:
            groupReadByHandler(RtfModule::RtfIgnoreGroup(*m_input));
            break;
        case Command::Style:
            ApplyStyle(parameter);
            break;
        case Command::Plain:
            state.SetPlain();
            break;
        case Command::Bold:
            // A word without digits arrives with parameter 1, so \b switches on and \b0 switches
            // off, as does any other number. The switches below work alike.
            state.bold = parameter == 1;
            break;
        case Command::Italic:
            state.italic = parameter == 1;
            break;
        case Command::Underline:
            state.underline = parameter == 1;
            break;
        case Command::Outline:
            state.outline = parameter == 1;
            break;
        case Command::Shadow:
            state.shadow = parameter == 1;
            break;
        case Command::Capitals:
            state.capitals = parameter == 1;
            break;
        case Command::SmallCapitals:
            state.smallcapitals = parameter == 1;
            break;
        case Command::UnderlineOn:
            state.underline = true;
            break;
        case Command::UnderlineOff:
            state.underline = false;
            break;
        case Command::Font:
            readFont(parameter);
            break;
        case Command::FontSize:
            // \fs counts half points: \fs24 is a size of 12.
            state.textsize = parameter / 2.0;
            break;
        case Command::Expand:
            // \expnd counts quarter points: \expnd8 gives 2.
            state.expanded = parameter / 4.0;
            break;
        case Command::Foreground:
            // Colour numbers mean nothing before a colour table has been read, and the colour then
            // stays as it was.
            if (m_colortable)
                state.foregroundcolor = m_colortable->getcolor(parameter);
            break;
        case Command::Background:
            if (m_colortable)
                state.backgroundcolor = m_colortable->getcolor(parameter);
            break;
        case Command::AlignLeft:
            state.alignment = 1;
            break;
        case Command::AlignCentre:
            state.alignment = 2;
            break;
        case Command::AlignRight:
            state.alignment = 3;
            break;
        case Command::AlignJustify:
            state.alignment = 4;
            break;
        case Command::UnicodeSkip:
            state.unicodeSkip = qMax(0, parameter);
            break;
        case Command::Unicode:
            readUnicode(parameter);
            break;
        case Command::HexChar:
            // The decoder was not reset for this command, so two escapes in a row can form one
            // double-byte character.
            m_decoder.decode(parameter, state.encoding, m_text);
            break;
        case Command::Text:
            Write(found->text);
            break;
        case Command::LongDate:
            Write(QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
            break;
        case Command::ShortDate:
            Write(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
            break;
        case Command::ShortTime:
            // Hours and minutes, as the program's own short time.
            Write(GlobalsModule::returnDateOrTime(4));
            break;
        }
    }
    // Done for every word, known or not. The order matters: the text goes out first, then the
    // receiver learns the state that holds from here on.
    flushText();
    m_target->SetState(current());
}

void RtfParser::readFontTable()
{
    m_fonttable = std::make_unique<RtfFont>();
    const bool closed = m_fonttable->parse(*m_input);
    // A table cut off by the end of the data is dropped, and the group is left open for Parse() to
    // report.
    if (!closed) {
        m_fonttable.reset();
        return;
    }
    // The default font, with its code page when the table has it, holds for
    // the text of every enclosing group.
    const QString font = m_fonttable->getfont(m_defaultfontid);
    const bool listed = m_fonttable->contains(m_defaultfontid);
    // \deff has to come before the table to count here. The loop covers the whole stack, because a
    // change to the top state alone would vanish with the table's closing brace.
    for (RtfState& state : m_state) {
        state.font = font;
        // A number that is not in the table reads as character set 0 and would replace the
        // document's encoding, so it is left alone.
        if (listed)
            setFontEncoding(state, m_defaultfontid);
    }
    groupReadByHandler(true);
}

void RtfParser::readFont(int id)
{
    // Without a table the number leads to no font, and both font and encoding stay as they are.
    if (!m_fonttable)
        return;
    RtfState& state = current();
    state.font = m_fonttable->getfont(id);
    setFontEncoding(state, id);
}

void RtfParser::setFontEncoding(RtfState& state, int id) const
{
    // A font's own code page wins over its character set; a font without a
    // character set, or with the default one, is in the document's code page.
    const int charset = m_fonttable->getcharset(id);
    // A font with \fcharset204 and no \cpg takes the last branch and passes 204 on. One with
    // neither takes the middle branch, since RtfFont stores -1 for it.
    if (const int codePage = m_fonttable->getcodepage(id); codePage > 0)
        state.SetEncoding("cpg", codePage);
    else if (charset == -1 || charset == 1)
        state.encoding = m_documentEncoding;
    else
        state.SetEncoding("fcharset", charset);
}

// Meaningful after Parse(), once the decoder has met all bytes. The names contain commas, so they
// are joined with semicolons.
QString RtfParser::encodingMessage() const
{
    const QList<int>& codePages = m_decoder.undecodable();
    if (codePages.isEmpty())
        return QString();
    QStringList names;
    for (int codePage : codePages)
        names << RtfDecoder::describeCodePage(codePage);
    return QStringLiteral("Some of its text is in a character set this system cannot read (%1); "
                          "those characters show as “\uFFFD”.")
        .arg(names.join(QStringLiteral("; ")));
}

void RtfParser::readUnicode(int parameter)
{
    const int code = parameter < 0 ? parameter + 65536 : parameter;
    if (code >= 0 && code <= 0xFFFF)
        m_text += QChar(char16_t(code));
    else if (code > 0xFFFF && code <= 0x10FFFF)
        m_text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
    // Drop the fallback: \ucN characters, each a byte, an escape or a control
    // word; a brace ends it early.
    RtfInput& input = *m_input;
    QByteArray word;
    for (int remaining = current().unicodeSkip; remaining > 0 && !input.atEnd();) {
        const int c = input.peek();
        if (c == '{' || c == '}')
            break;
        input.read();
        if (c == '\r' || c == '\n')
            continue;
        if (c == '\\') {
            // The command is read but not carried out, and it counts as one character together
            // with its \bin data.
            int skipParameter = 0;
            RtfModule::RtfParseCommand(input, word, skipParameter);
            if (RtfModule::lowerWord(word) == "bin")
                input.skip(skipParameter);
        }
        --remaining;
    }
}

bool RtfParser::ParseStylesheet()
{
    RtfInput& input = *m_input;
    while (!input.atEnd()) {
        const int c = input.read();
        if (c == '{') {
            RtfStylesheet entry;
            entry.Parse(input);
            // The size before the append is the index the entry is about to get. With a number
            // defined twice, the first definition is the one found.
            if (!m_styleIndex.contains(entry.id))
                m_styleIndex.insert(entry.id, int(m_stylesheets.size()));
            m_stylesheets.append(std::move(entry));
        } else if (c == '}') {
            return true;
        }
    }
    return false;
}

void RtfParser::ApplyStyle(int id)
{
    // A number without a definition changes nothing.
    const int index = m_styleIndex.value(id, -1);
    if (index < 0)
        return;
    // DoCommand() runs while this list is being walked. That works because the list holds
    // replayable words only, and none of them resolves a style or alters m_resolved.
    for (const StyleCommand& command : resolvedStyle(index)) {
        // Once the budget is spent, this and all later styles are passed over, while the text
        // itself is still read.
        if (--m_replayBudget < 0)
            return;
        DoCommand(command.word, command.parameter);
    }
}

// Works with a list instead of recursion, so a long chain of bases does not use up the call stack.
// With style 3 based on 2 and 2 on 1, the chain is 3, 2, 1 and is resolved from 1 upwards. Each
// result is kept, so later styles on the same base start from it.
const QList<RtfParser::StyleCommand>& RtfParser::resolvedStyle(int index)
{
    // The chain of bases not yet resolved, each style at most once, so a cycle ends.
    QList<int> chain;
    QSet<int> seen;
    for (int at = index; at >= 0 && !m_resolved.contains(at) && !seen.contains(at);) {
        chain.append(at);
        seen.insert(at);
        const RtfStylesheet& entry = m_stylesheets.at(at);
        if (entry.sbasedon == RtfStylesheet::kNoStyle || entry.sbasedon == entry.id)
            break;
        // A base that is not defined gives -1 and ends the chain.
        at = m_styleIndex.value(entry.sbasedon, -1);
    }
    // From the base outwards: each style is its base's commands, then its own.
    for (qsizetype i = chain.size() - 1; i >= 0; --i) {
        const RtfStylesheet& entry = m_stylesheets.at(chain.at(i));
        const int base = entry.sbasedon == entry.id ? -1 : m_styleIndex.value(entry.sbasedon, -1);
        // Empty when there is no base. It is also empty where a cycle was cut: if 1 and 2 are
        // based on each other and 1 is asked for, 2 is resolved first without 1, and then 1 on top
        // of 2.
        QList<StyleCommand> commands = m_resolved.value(base);
        for (qsizetype k = 0; k < entry.commands.size(); ++k) {
            const auto found = commandTable().constFind(entry.commands.at(k));
            if (found != commandTable().cend() && replayable(found->command))
                commands.append({entry.commands.at(k), entry.parameters.at(k)});
        }
        m_resolved.insert(chain.at(i), withoutOverridden(commands));
    }
    // The style was either resolved before or is the first link of the chain, so the entry exists.
    return m_resolved[index];
}

QList<RtfParser::StyleCommand> RtfParser::withoutOverridden(const QList<StyleCommand>& commands)
{
    // A formatting word sets the same part of the state whatever came before,
    // so only its last use counts. A font or code page may leave the encoding
    // as it was, so those are kept per parameter, the most recent few only:
    // the result stays small however long the chain.
    QSet<QPair<QByteArray, int>> later;
    QHash<QByteArray, int> perParameterKept;
    QList<StyleCommand> kept;
    // Walks from the end, so the first use met is the last one given: "b 1, fs 24, b 0" becomes
    // "fs 24, b 0".
    for (qsizetype i = commands.size() - 1; i >= 0; --i) {
        const StyleCommand& command = commands.at(i);
        // For these words the parameter is part of the key: "f 1, f 2, f 1" becomes "f 2, f 1".
        // For the others it is set to 0, so that all uses of a word count as the same.
        const bool perParameter = command.word == "f" || command.word.startsWith("ansicp");
        const QPair<QByteArray, int> key{command.word, perParameter ? command.parameter : 0};
        if (later.contains(key))
            continue;
        if (perParameter && ++perParameterKept[command.word] > kParametersKept)
            continue;
        later.insert(key);
        kept.prepend(command);
    }
    return kept;
}
