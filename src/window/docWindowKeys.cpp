// The editing pane's key handling: undo timing, smart quotes while typing,
// glossary expansion, moving between sections, moving and selecting by line,
// deleting by word, the Help key, and Edit > Swap Characters.
#include "glossary/Glossary.h"
#include "window/docWindow.h"

#include "app/App.h"
#include "app/Resources.h"
#include "framework/EditField.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"
#include "settings/GlobalsModuleSettings.h"
#include "spelling/EFSpellingClass.h"
#include "stats/StatusLine.h"
#include "window/SectionListBox.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {

const QChar kReturn(13);
const QChar kOpenDouble(0x201C);
const QChar kCloseDouble(0x201D);
const QChar kOpenSingle(0x2018);
const QChar kCloseSingle(0x2019);

bool isDelimiter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('?') ||
           c == QLatin1Char('!') || c == kReturn;
}

void setFormat(EditField& pane, int start, int end, const std::function<void(QTextCharFormat&)>& f)
{
    QTextCursor cursor(pane.document());
    cursor.setPosition(start);
    cursor.setPosition(std::min(end, pane.Length()), QTextCursor::KeepAnchor);
    QTextCharFormat format;
    f(format);
    cursor.mergeCharFormat(format);
}

} // namespace

int docWindow::moveCursor(const QString& kind, int position)
{
    const QString text = wpText->Text();
    const int length = static_cast<int>(text.size());
    auto at = [&](int i) { return i >= 0 && i < length ? text.at(i) : QChar(); };
    int result = wpText->SelStart();
    if (kind == QLatin1String("startline")) {
        int i = position - 2;
        while (i >= 0 && at(i) != kReturn)
            --i;
        result = i < 0 ? 0 : i + 1;
    } else if (kind == QLatin1String("endline")) {
        int i = std::max(position + 1, 0);
        while (i < length && at(i) != kReturn)
            ++i;
        result = i;
    } else if (kind == QLatin1String("wordforward")) {
        int i = std::max(position, 0);
        while (i < length && at(i) == QLatin1Char(' '))
            ++i;
        while (i < length && !isDelimiter(at(i)))
            ++i;
        result = i < length ? i + 1 : length;
    } else if (kind == QLatin1String("wordbackward")) {
        int i = std::min(position - 2, length - 1);
        while (i > 0 && at(i) == QLatin1Char(' '))
            --i;
        while (i >= 0 && !isDelimiter(at(i)))
            --i;
        result = i < 0 ? 0 : i + 1;
    }
    return std::clamp(result, 0, length);
}

bool docWindow::wpText_KeyDown(const QString& key)
{
    if (key.isEmpty())
        return false;
    const ushort code = key.at(0).unicode();
    const bool option = EFSpellingClass::optionKey();
    const bool command = EFSpellingClass::commandKey();
    const bool shift = EFSpellingClass::shiftKey();
    const bool control = EFSpellingClass::controlKey();
    const bool arrow = code >= 28 && code <= 31;
    EditField& pane = *wpText;
    auto setChanged = [&pane](bool changed) { pane.document()->setModified(changed); };
    auto charBefore = [&pane]() {
        const int s = pane.SelStart();
        return s > 0 ? pane.TextBetween(s - 1, s).at(0) : QChar();
    };
    auto replaceBefore = [&pane](QChar c) {
        pane.setSelStart(pane.SelStart() - 1);
        pane.setSelLength(1);
        pane.setSelText(QString(c));
    };
    auto selectRange = [&pane](int from, int to) {
        pane.setSelStart(std::min(from, to));
        pane.setSelLength(std::abs(to - from));
    };

    const QString fable = QStringLiteral("Gorv fable");
    if (code == 13 && pane.Length() == fable.size() && TextEquals(pane.Text(), fable)) {
        pane.hide();
        pane.setText(laugh());
        setFormat(pane, 0, 59, [](QTextCharFormat& f) {
            f.setFontPointSize(18);
            f.setFontWeight(QFont::Bold);
        });
        setFormat(pane, 1, 60, [](QTextCharFormat& f) { f.setFontItalic(true); });
        setFormat(pane, 60, 88, [](QTextCharFormat& f) { f.setFontItalic(true); });
        pane.show();
        return true;
    }
    setChanged(false);
    if (command && code == 8) {
        menuDeleteSection(false);
        return true;
    }
    if (code == 27 && previousSection != -1) {
        const int row = selectedRow();
        selectRow(previousSection);
        previousSection = row;
        return true;
    }
    if (Seams::ticks() - typingTime > 300)
        saveUndo();
    typingTime = static_cast<int>(Seams::ticks());
    if (code == 5) {
        if (::App())
            ::App()->showHelp(false);
        return true;
    }
    if (GlobalsModule::gAutoExpandGlossary && (code == 13 || code == 32) && !shift)
        Glossary::processGlossaryItem(sectionPane());
    if (arrow)
        statusLine().OkayToDrawInfo = true;
    if (option) {
        const int rows = rowCount();
        if (code == 8 && pane.SelLength() == 0) {
            const int caret = pane.SelStart();
            selectRange(shift ? caret : moveCursor(QStringLiteral("wordbackward"), caret),
                        shift ? moveCursor(QStringLiteral("wordforward"), caret) : caret);
            pane.setSelText(QString());
            return true;
        }
        if (code == 30 || code == 31) {
            if (rows > 0) {
                const int row = selectedRow();
                if (code == 30)
                    selectRow(row <= 0 ? rows - 1 : row - 1);
                else
                    selectRow(row == -1 || row >= rows - 1 ? 0 : row + 1);
            }
            return true;
        }
        if (code == 9) {
            Glossary::processGlossaryItem(sectionPane());
            return true;
        }
    }
    if (shift && code == 8 && pane.SelLength() == 0) {
        if (pane.SelStart() < pane.Length()) {
            pane.setSelLength(1);
            pane.setSelText(QString());
        }
        return true;
    }
    if (GlobalsModule::gSmartQuotes && control) {
        const QChar p = charBefore();
        if (p == kOpenDouble || p == kCloseDouble) {
            replaceBefore(QLatin1Char('"'));
            return true;
        }
        if (p == kOpenSingle || p == kCloseSingle) {
            replaceBefore(QLatin1Char('\''));
            return true;
        }
    }
    if (control) {
        const int start = pane.SelStart();
        const int end = start + pane.SelLength();
        switch (code) {
        case 28: {
            const int anchor = pane.SelLength() > 0 ? end : start;
            const int target = moveCursor(QStringLiteral("startline"), start);
            shift ? selectRange(target, anchor) : pane.setSelStart(target);
            return true;
        }
        case 29: {
            const int target = moveCursor(QStringLiteral("endline"), end);
            shift ? selectRange(start, target) : pane.setSelStart(target);
            return true;
        }
        case 30:
            shift ? selectRange(0, start) : pane.setSelStart(0);
            return true;
        case 31:
            shift ? selectRange(start, pane.Length()) : pane.setSelStart(pane.Length());
            return true;
        default:
            break;
        }
        if (code >= '0' && code <= '9') {
            Glossary::doGlossaryItem(sectionPane(), code == '0' ? 10 : code - '0');
            return true;
        }
    }
    if (code == 9) {
        pane.setSelText(GlobalsModule::gTabWidth);
        return true;
    }
    if (arrow)
        statusLine().updateDisplay();
    if (GlobalsModule::gSmartQuotes && (code == 34 || code == 39)) {
        const bool dbl = code == 34;
        const QChar open = dbl ? kOpenDouble : kOpenSingle;
        const QChar close = dbl ? kCloseDouble : kCloseSingle;
        const QChar straight = dbl ? QLatin1Char('"') : QLatin1Char('\'');
        const QChar p = charBefore();
        if (p == open || p == straight)
            replaceBefore(close);
        else if (p == close)
            replaceBefore(open);
        else
            pane.setSelText(
                QString(p.isNull() || p == QLatin1Char(' ') || p == kReturn ? open : close));
        return true;
    }
    setChanged(true);
    return false;
}

void docWindow::doTwiddle()
{
    saveUndo();
    doingUndo = true;
    StyledText styled = wpText->styledText();
    const int length = wpText->Length();
    const int selected = wpText->SelLength();
    if (selected > 1)
        wpText->setSelStart(wpText->SelStart() + 1);
    const int q = wpText->SelStart();
    QString text = styled.Text();
    if (length >= 2) {
        const int a = q == 0 ? 0 : (q >= length ? length - 2 : q - 1);
        std::swap(text[a], text[a + 1]);
    }
    StyledText swapped;
    for (const StyleRun& run : styled.runs())
        swapped.appendRun(text.mid(run.start, run.length), run.style);
    wpText->setStyledText(swapped);
    wpText->setSelStart(std::max(selected > 0 ? q - 1 : q, 0));
    wpText->setSelLength(selected);
    doingUndo = false;
}
