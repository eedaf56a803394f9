// Completion of the word at the caret: the greyed hint at a line end and the popup.
#include "codeeditor/control/CodeEditField.h"

#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/completion/AutocompleteOptions.h"
#include "codeeditor/completion/SuggestionWindow.h"
#include "codeeditor/control/EditFieldGlobals.h"
#include "codeeditor/lines/LineManager.h"
#include "codeeditor/lines/TextLine.h"
#include "codeeditor/text/GapBuffer.h"

namespace {
// The dot counts as part of a word, so a dotted path such as foo.bar is completed as a whole.
const QString kNonWordChar = QStringLiteral("[^\\w\\.]");
const QString kEllipsis = QStringLiteral("\u2026");
} // namespace

// The offsets are shifted by one to suit the scans: the backward scan then begins with the
// character before the caret, the forward scan with the one at the caret. In "x = foo.bar" with
// the caret at 11, the word starts at 4 and has length 7. Between two non-word characters the
// length is 0.
TextSegment CodeEditField::CurrentWord() const
{
    const int start = previousCharInSet(mCaretPos + 1, kNonWordChar);
    const int end = nextCharInSet(mCaretPos - 1, kNonWordChar);
    return TextSegment(start, std::max(end - start, 0));
}

bool CodeEditField::fetchAutocompleteOptions()
{
    // Cleared first, so every early return leaves no options from an earlier word behind.
    mCurrentAutocompleteOptions.reset();
    const TextSegment word = CurrentWord();
    if (word.length() == 0)
        return false;
    const QString prefix = TextStorage->getText(word.offset, word.length()).trimmed();
    if (prefix.isEmpty() || prefix == QStringLiteral(".") || !events.AutocompleteOptionsForPrefix)
        return false;
    std::shared_ptr<AutocompleteOptions> answer = events.AutocompleteOptionsForPrefix(this, prefix);
    if (!answer || answer->Options.isEmpty())
        return false;
    answer->Prefix = prefix;
    // The part after the last dot: "foo.ba" gives "ba". Without a dot, lastIndexOf returns -1 and
    // the whole prefix is kept.
    answer->CurrentPathComponent = prefix.mid(prefix.lastIndexOf(u'.') + 1);
    mCurrentAutocompleteOptions = answer;
    return true;
}

void CodeEditField::AutocompleteEOL()
{
    fetchAutocompleteOptions();
    if (!mCurrentAutocompleteOptions)
        return;
    const AutocompleteOptions& o = *mCurrentAutocompleteOptions;
    if (o.Options.size() >= 2) {
        OptionForTrailingSuggestion = o.LongestCommonPrefix;
        const qsizetype rest = o.LongestCommonPrefix.size() - o.CurrentPathComponent.size();
        // Shows only what is still to be typed: "ba" with common prefix "barcode" leaves "rcode"
        // plus the ellipsis. The clamp to 0 matters because QString::right returns the whole
        // string for a negative count.
        trailingSuggestion = o.LongestCommonPrefix.right(std::max<qsizetype>(rest, 0)) + kEllipsis;
    } else {
        OptionForTrailingSuggestion = o.Options.front();
        trailingSuggestion = o.Options.front().mid(
            EditFieldGlobals::LongestCommonPrefixIndex(o.Options.front(), o.CurrentPathComponent));
    }
    int y = 0;
    // Only the x position is kept for the hint; y is discarded.
    XYAtCharPos(mCaretPos, mCaretline, AutocompleteSuggestionInsertionX, y);
}

void CodeEditField::getFieldXY(int& x, int& y) const
{
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    x = corner.x();
    y = corner.y();
}

void CodeEditField::AutocompleteManual()
{
    if (CurrentWord().length() == 0)
        return;
    // A visible hint is accepted at once. A lone ellipsis means several options share nothing
    // beyond the typed part, so the user has to choose in the popup.
    if (!trailingSuggestion.isEmpty() && trailingSuggestion != kEllipsis) {
        AutocompleteOptionSelected(OptionForTrailingSuggestion);
        return;
    }
    if (!fetchAutocompleteOptions())
        return;
    int x = 0;
    int y = 0;
    XYAtCharPos(mCaretPos, mCaretline, x, y);
    int fieldX = 0;
    int fieldY = 0;
    getFieldXY(fieldX, fieldY);
    currentSuggestionWindow = new SuggestionWindow();
    MessageCenter::registerForMessage(this, currentSuggestionWindow.data());
    // The caret position is relative to the field, so the field's screen corner is added to place
    // the popup.
    currentSuggestionWindow->show(x + fieldX, y + fieldY);
}

// An empty option inserts nothing, but the popup is still detached and the focus restored.
void CodeEditField::AutocompleteOptionSelected(const QString& option)
{
    if (!option.isEmpty()) {
        if (mSelLength > 0) {
            Replace(mSelStart, mSelLength, option, -1);
        } else {
            const QString component = mCurrentAutocompleteOptions
                                          ? mCurrentAutocompleteOptions->CurrentPathComponent
                                          : QString();
            if (AutocompleteAppliesStandardCase) {
                // Only the typed part before the caret is replaced, never more.
                const int typed =
                    std::min(int(component.toUcs4().size()), mCaretPos - CurrentWord().offset);
                Replace(mCaretPos - std::max(typed, 0), std::max(typed, 0), option, -1);
            } else {
                // Keeps the typed letters as they are and inserts only the remainder of the
                // option.
                setSelText(
                    option.mid(EditFieldGlobals::LongestCommonPrefixIndex(option, component)));
            }
        }
    }
    // Unregistering needs the window pointer, so it comes before the pointer is cleared.
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow.clear();
    if (AutoIndentNewLines && IndentBlockEndLine(mCaretline, true) > 0)
        InvalidateLine(mCaretline);
    setFocus();
    Redraw(false);
}

void CodeEditField::AutocompleteCancelled(bool giveFocusBack)
{
    if (giveFocusBack)
        setFocus();
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow.clear();
}

// Asks the event handler anew on each call; the result is null when there is no word or no option.
std::shared_ptr<AutocompleteOptions> CodeEditField::CurrentAutocompleteOptions()
{
    fetchAutocompleteOptions();
    return mCurrentAutocompleteOptions;
}
