/*
 * Works out which stretch of a field's text surrounds the caret and selects it, and sets a
 * document window's title with its file path. Both scans run on a copy of the text, so the field
 * changes only once a non-empty range is known.
 */
#include "window/docWinModule.h"

#include "framework/EditField.h"
#include "framework/FileNames.h"
#include "window/docWindow.h"

namespace docWinModule {

namespace {

int wordStart(const QString& text, int caret)
{
    // Stops at index 1 because the character before k is read too. A blank or CR right after "<"
    // is kept in the selection; otherwise the selection starts after it.
    for (int k = caret - 1; k >= 1; --k) {
        const QChar c = text.at(k);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\r'))
            return text.at(k - 1) == QLatin1Char('<') ? k : k + 1;
    }
    return 0;
}

int wordEnd(const QString& text, int caret)
{
    const int length = static_cast<int>(text.size());
    if (caret >= length - 1)
        return length;
    // Starts one character before the caret, so a caret just behind ">" still ends there. In "see
    // <i> now" with the caret at 5, the start is 4 and the end 7, which selects "<i>".
    for (int j = caret == 0 ? 0 : caret - 1; j <= length - 2; ++j) {
        const QChar c = text.at(j);
        if (c == QLatin1Char('>') || c == QLatin1Char('\r'))
            return j < length - 2 ? j + 1 : length;
    }
    return length;
}

} // namespace

bool selectCurrentWord(EditField* field)
{
    if (!field)
        return false;
    const QString text = field->Text();
    // Keeps the caret within the text, since both scans index from it. An empty text gives start
    // and end 0, and so false.
    const int caret = std::clamp(field->SelStart(), 0, static_cast<int>(text.size()));
    const int start = caret == 0 ? 0 : wordStart(text, caret);
    const int end = wordEnd(text, caret);
    if (end - start <= 0)
        return false;
    field->setSelStart(start);
    field->setSelLength(end - start);
    return true;
}

void setTitle(docWindow& window, const QString& title)
{
    // A file's name may hold bytes that are not UTF-8; the title shows them.
    window.setWindowTitle(FileNames::shown(title) + QStringLiteral("[*]"));
    window.setWindowFilePath(window.document);
}

} // namespace docWinModule
