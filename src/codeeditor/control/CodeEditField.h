/*
 * Declares one widget that keeps a text, its line table, selection, caret, scroll state and undo
 * history together. Qt's events enter through the protected overrides, while the public Event_
 * handlers take plain coordinates or key text and can be called without a Qt event. Edits are made
 * by offset through Insert, Replace and Remove, which are virtual, so code that knows just a base
 * interface can make them too. Code that changes what is visible marks lines with InvalidateLine
 * or InvalidateAllLines and then relies on Redraw. The owner is asked and told things through the
 * events member.
 */
#pragma once

#include "codeeditor/bus/MessageReceiver.h"
#include "codeeditor/control/CharSelection.h"
#include "codeeditor/control/CharSelectionManager.h"
#include "codeeditor/syntax/DocumentSymbol.h"
#include "codeeditor/text/TextSegment.h"
#include "codeeditor/undo/UndoOwner.h"
#include "framework/MenuTarget.h"

#include <QHash>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

// Forward declarations are enough here because the members hold these types by pointer. Code that
// looks inside one of them has to include its header, as the block and folding code does for
// GapBuffer, LineManager and TextLine.
class AutocompleteOptions;
class SuggestionWindow;
class CaretBlinker;
class CodeEditField;
class EditGraphics;
class GapBuffer;
class HighlightDefinition;
class LineHighlighter;
class LineManager;
class MenuBar;
class Message;
class QAction;
class QMenu;
class TextLine;
class UndoManager;

// The owner's handlers, attached by event name; an event without a handler is
// skipped and its result counts as false or null.
struct CodeEditFieldEvents
{
    std::function<void(CodeEditField*)> Open;
    std::function<bool(CodeEditField*, int x, int y)> MouseDown;
    std::function<void(CodeEditField*)> Close;
    std::function<void(CodeEditField*)> LostFocus;
    std::function<void(CodeEditField*)> GotFocus;
    std::function<void(CodeEditField*, int x, int y)> MouseMove;
    std::function<bool(CodeEditField*, const QString& key)> KeyDown;
    std::function<void(CodeEditField*, int line, int column, int length)> SelChanged;
    std::function<void(CodeEditField*, int count)> LineCountChanged;
    std::function<void(CodeEditField*, float width)> MaxLineLengthChanged;
    // The options come back as a shared_ptr, so they stay alive for as long as the control or the
    // handler still holds them. A null pointer means there is nothing to offer for the prefix.
    std::function<std::shared_ptr<AutocompleteOptions>(CodeEditField*, const QString& prefix)>
        AutocompleteOptionsForPrefix;
    std::function<void(CodeEditField*)> TextChanged;
    std::function<void(CodeEditField*, int x, int y)> MouseUp;
    std::function<bool(CodeEditField*, const QString& key, bool hasOptions)>
        ShouldTriggerAutocomplete;
    std::function<bool(CodeEditField*, QMenu* base, int x, int y)> ConstructContextualMenu;
    std::function<void(CodeEditField*)> HighlightingComplete;
    // The colour travels back through the reference and the result says whether to use it. A
    // missing handler counts as false, so the line then keeps its ordinary background.
    std::function<bool(CodeEditField*, int line, quint32& colour)> UseBackgroundColorForLine;
    std::function<void(CodeEditField*, int offset, const QString& text)> TextInserted;
    std::function<void(CodeEditField*, int offset, const QString& text)> TextRemoved;
    std::function<void(CodeEditField*)> EnableMenuItems;
    std::function<void(CodeEditField*)> ScrollValuesChanged;
    std::function<void(CodeEditField*, EditGraphics& g)> PaintOver;
    std::function<void(CodeEditField*, int line, EditGraphics& g, int x, int y, int w, int h)>
        PaintBelowLine;
    std::function<void(CodeEditField*, int line, EditGraphics& g, int x, int y, int w, int h)>
        PaintAboveLine;
    std::function<void(CodeEditField*)> HorizontalScrollValueChanged;
    std::function<void(CodeEditField*)> VerticalScrollValueChanged;
    std::function<void(CodeEditField*, int line, int x, int y)> GutterClicked;
    // A default-constructed QImage is null, and that is how a handler declines to supply an icon
    // for the line.
    std::function<QImage(CodeEditField*, int line)> UseBookmarkIconForLine;
};

// The reusable code-editor control: a custom-drawn widget over a gap buffer and a
// line table, with its own gutter, caret, scrolling, keys and grouped undo. All
// drawing goes into a back buffer; DrawContents composes a frame, Redraw runs it
// and asks for a repaint, and paintEvent only shows the last frame.
class CodeEditField : public QWidget, public MessageReceiver, public UndoOwner, public MenuTarget
{
public:
    // The usual Qt ownership applies: a parent widget deletes this control when it is itself
    // destroyed.
    explicit CodeEditField(QWidget* parent = nullptr);
    // Must be defined where GapBuffer, LineManager, UndoManager and EditGraphics are complete
    // types. They are merely declared in this header, and a unique_ptr cannot delete an incomplete
    // type, so a defaulted body here would not compile.
    ~CodeEditField() override;

    CodeEditFieldEvents events;

    // Lifecycle handlers (the owner may call Open and Close itself).
    void Event_Open();
    void Event_Close();
    void Event_GotFocus();
    void Event_LostFocus();
    // Receives the key as text. While a Qt key event is being handled, the physical key and the
    // modifiers are found in currentVirtualKey and currentModifiers instead.
    bool Event_KeyDown(const QString& key);
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // Mouse and drag handlers; contextual says the click asks for the contextual menu.
    bool Event_MouseDown(int x, int y, bool contextual = false);
    void Event_MouseMove(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    bool Event_DragEnter();
    bool Event_DragOver(int x, int y);
    void Event_DropObject(const QString& text);
    void handleDoubleClick();
    void HandleDragOnGutter(int x, int y);
    void HandleVerticalMouseDrag(int x, int y);
    void HandleHorizontalMouseDrag(int x, int y);
    void HandleTextDrag(int x, int y);
    bool checkDoubleClick(int x, int y);
    // Starts the system drag of the selected text and returns when it ends; tests
    // replace it so that no drag loop runs.
    static inline std::function<void(CodeEditField*, const QString&, const QImage&)> StartTextDrag;
    // The menu-enabling handler: the Edit items follow the selection and the
    // clipboard, then the owner's EnableMenuItems runs.
    void EnableMenuItems() override;
    bool Event_ConstructContextualMenu(QMenu* base, int x, int y);

    // Edit menu commands; each answers true.
    bool _EditSelectAll_Action();
    bool _EditCopy_Action();
    bool _EditClear_Action();
    bool _EditCut_Action();
    bool _EditPaste_Action();
    // The Edit item of that name ("EditCut", "EditCopy", "EditPaste", "EditClear",
    // "EditSelectAll"): the own item of the menu bar of the control's window (or
    // of the application's), or the control's stand-in while no menu bar exists.
    QAction* editAction(const QString& name) const;

    // Coordinates and hit testing.
    int CharPosAtXY(int x, int y);
    // Answers through x and y. showPartner passes blockBeginPosX and blockBeginPosY straight in,
    // so the bracket mark is kept as a position on the control and not as a text offset.
    void XYAtCharPos(int offset, int& x, int& y);
    void XYAtCharPos(int offset, int line, int& x, int& y);
    float XposForOffset(TextLine& line, int offset);
    int offsetForXPos(TextLine& line, int x);
    EditGraphics& tmpPicture();
    int CharPosAtLineNum(int line) const;
    // Turns a document offset into a line index, counted from 0. showPartner needs it to
    // invalidate the right line, and ToggleLineFold to learn whether the caret's line has just
    // been hidden.
    int LineNumAtCharPos(int offset) const;
    void ViewToCharPos(int line, int offset);
    void ViewToCharPos(int offset);

    // Editing.
    void Insert(int offset, const QString& text) override;
    // Offsets and lengths count whole code points, not UTF-16 units: the indentation code measures
    // its strings with toUcs4().size() before it passes them here or moves the caret by them. A
    // character outside the basic plane counts 1, although QString::size() gives 2 for it. The
    // indentation methods pass -1 as eventID.
    void Replace(int offset, int length, const QString& text, int eventID) override;
    void Remove(int offset, int length, bool moveCaret) override;
    void DeleteChars(bool forward);
    void AppendText(const QString& text);
    void HandleTextChanged();
    bool HandleKeyDown(const QString& key);

    // Selection, caret and words (the part of the behaviour half the control needs).
    void changeSelection(int start, int length);
    void updateDesiredColumn(int offset);
    int nextNonAlpha(int offset) const;
    int previousNonAlpha(int offset) const;
    void enableBlinker(bool on);
    // The blink timer's tick: the caret's phase turns and a bracket partner's
    // mark goes.
    void blinkCaret();
    void SelectAll();
    void moveCaretLeft();
    void moveCaretRight();
    void moveCaretUp();
    void moveCaretDown();
    void SelectLine(int line, bool redraw);
    static bool IsAlpha(const QString& c);
    static bool IsWhitespace(const QString& c);
    static bool matchesRegex(const QString& pattern, const QString& text);
    int nextAlpha(int offset) const;
    int previousAlpha(int offset) const;
    int nextCharInSet(int offset, const QString& pattern) const;
    int previousCharInSet(int offset, const QString& pattern) const;
    // leadingWhitespace takes the result as the exclusive end of the indent. It passes the end of
    // the line's text as limit, so a blank line gives its spaces and tabs without its line
    // delimiter.
    int nextNonWhitespace(int offset, int limit) const;
    int previousNonWhitespace(int offset) const;
    void HighlightCharacterRange(int offset, int length, quint32 colour, bool rounded);
    void ClearHighlightedCharacterRanges();
    // Selects the next literal occurrence at or after start (negative: after the
    // selection); answers its offset or -1.
    int Find(const QString& text, bool ignoreCase, bool wrapAround, bool redraw, int start);

    // Brackets and indentation.
    bool IsBlockChar(const QString& text);
    // Both searches answer the partner's offset, or -1 when the text holds no partner or the
    // argument is not a single bracket of the expected kind. PreviousBlockChar wants a closing
    // bracket and looks back, NextBlockChar wants an opening one and looks ahead.
    int PreviousBlockChar(const QString& closing, int offset) const;
    int NextBlockChar(const QString& opening, int offset) const;
    void HighlightOpeningBlock(const QString& closing, int offset);
    void HighlightClosingBlock(const QString& opening, int offset);
    // One tab per level. A count of 0 or less gives an empty string, so callers need no check of
    // their own.
    static QString indentStr(int count);
    static QString Reverse(const QString& text);
    // Gives the line the indent of the line above, one or more levels deeper or shallower as the
    // syntax definition says, and answers how many characters were put in front. 0 means the text
    // was left alone. With moveCaret the caret moves along with the text it stood in.
    int IndentNewLine(int line, const std::shared_ptr<TextLine>& textLine, bool moveCaret);
    // Lines up a line that closes a block with the line that opened it. The result is the length
    // of the new indent, so 0 can mean either that nothing was changed or that the line now starts
    // at the left edge.
    int IndentBlockEndLine(int line, bool moveCaret);
    // A negative result means that no enclosing block was found; FoldBlockAtCaretPos and
    // SymbolAtLine both test for that before they use the line.
    int OpeningBlockLineForLine(int line) const;
    // Rebuilds the indent from the line above, whatever the line had before. The first line has
    // none above it and is left as it is. Unlike IndentNewLine it does not ask AutoIndentNewLines,
    // since it is an explicit command.
    int ReindentLine(int line);
    void ReindentText(int first, int last);
    void ReindentText();

    // Folding and bookmarks.
    int FoldingOffset();
    // Does nothing while line folding is switched off. It marks lines for drawing but does not
    // call Redraw, so the caller has to see to the repaint.
    void ToggleLineFold(int line);
    void FoldBlockAtCaretPos();
    void AddBookmark(int line);
    void ClearBookmark(int line);
    void ClearBookmarks();
    // Line numbers in ascending order, because they are the keys of a QMap.
    QList<int> BookmarkList() const;
    // The presence of the key is what counts; the stored bool is not looked at.
    bool LineHasBookmark(int line) const { return BookmarkTable.contains(line); }

    // Completion.
    TextSegment CurrentWord() const;
    bool fetchAutocompleteOptions();
    void AutocompleteEOL();
    void AutocompleteManual();
    void getFieldXY(int& x, int& y) const;
    void AutocompleteOptionSelected(const QString& option);
    void AutocompleteCancelled(bool giveFocusBack);
    std::shared_ptr<AutocompleteOptions> CurrentAutocompleteOptions();

    // Document symbols, with offsets from the start of the text.
    void ReHighlight();
    // Builds a new table at each call. The lines keep symbol offsets relative to their own start,
    // and the line's offset is added on the copy, so a result goes out of date with the next edit.
    QHash<QString, DocumentSymbol> DocumentSymbols() const;
    std::optional<DocumentSymbol> SymbolAtLine(int line) const;
    // Goes by mCaretline, so that field has to be current before the call.
    std::optional<DocumentSymbol> CaretSymbol() const { return SymbolAtLine(mCaretline); }
    // Counts table entries without testing whether their lines still exist. DocumentSymbols leaves
    // such entries out, so its result can be smaller than this number.
    int SymbolCount() const { return int(CurrentDocumentSymbols.size()); }

    // Clipboard, undo and saving.
    void Copy();
    void Paste();
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    void ResetUndo();
    bool IsDirty() const;
    void ResetUndoDirtyFlag();
    void ClearDirtyLines();
    // Writes the whole text, its line ends as they are, in the encoding (empty:
    // as UTF-8) through a safe save; false, with the dirty state unchanged, when
    // any step fails or a character has no form in the encoding.
    bool Save(const QString& path, const QString& fileTypeName, const QString& encoding,
              bool byteOrderMark = false);
    bool Save(const QString& path, const QString& encoding);
    // Why the last Save failed, for the user.
    const QString& SaveError() const { return mSaveError; }

    // Repaint requests, icons and line access.
    void Redraw(bool onlyIfCaretVisible);
    // Marks a line as needing to be drawn again; the drawing itself is a separate step. The
    // bookmark methods show the pattern: change the state, invalidate, then call Redraw(false).
    void InvalidateLine(int line);
    void InvalidateAllLines();
    QImage LineIcon(int line) const;
    void setLineIcon(int line, const QImage& picture);
    void ClearLineIcons();
    QString GetLine(int line) const;
    int LineCount() const;

    // Painting: composes one frame into target (sized to the control).
    void DrawContents(QImage& target);
    void PaintCaret(int position, EditGraphics& g);
    void PaintHighlightedBlock(EditGraphics& g);
    QImage SelectedTextDragImage();

    // Scrolling.
    void SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical);
    void changeScrollValues(int x, int top);
    void CalculateMaxVerticalSB();
    void CalculateMaxHorizontalSB();
    void PageUp();
    void PageDown();
    void ScrollHome();
    void ScrollEnd();

    // Bus.
    void receiveMessage(Message& message) override;
    void LineCountChanged(int count);
    void MaxLineLengthChanged(int line);
    void LineChanged(int line, const std::shared_ptr<TextLine>& textLine);
    void LineHighlighted(int line);
    void LineSymbolsRemoved(const QStringList& symbols);
    void Highlight();

    // Text, selection and scrolling properties.
    QString Text() const;
    void setText(const QString& text);
    int TextLength() const override;
    QString SelText() const;
    void setSelText(const QString& text);
    int SelStart() const { return mSelStart; }
    void setSelStart(int value) override;
    int SelLength() const { return mSelLength; }
    void setSelLength(int value);
    int CaretPos() const override { return mCaretPos; }
    void setCaretPos(int value);
    int CaretLine() const { return mCaretline; }
    int caretDesiredColumn();
    int ScrollPosition() const { return mscrollPosition; }
    void setScrollPosition(int value);
    int ScrollPositionX() const { return mScrollPositionX; }
    void setScrollPositionX(int value);
    // Null means that the text has no syntax definition. Indentation then merely copies the line
    // above, and closing lines are not matched to their opening ones.
    std::shared_ptr<HighlightDefinition> SyntaxDefinition() const { return mSyntaxDefinition; }
    void setSyntaxDefinition(std::shared_ptr<HighlightDefinition> definition);
    bool IgnoreRepaint() const { return mIgnorerepaint; }
    void setIgnoreRepaint(bool on) { mIgnorerepaint = on; }
    // Shared by all controls of the program. It is read from a QPointer, so it becomes null when
    // that control is destroyed and must be tested before use.
    static CodeEditField* CurrentFocusedField() { return mCurrentfocusedfield; }

    // Appearance properties.
    QString TextFont() const { return mTextFont; }
    void setTextFont(const QString& name);
    int TextSize() const { return mTextSize; }
    void setTextSize(int size);
    int TextHeight();
    // Stores the value and does nothing more: no line is invalidated and no frame is asked for. A
    // caller that wants the new height shown must request that itself.
    void setTextHeight(int value) { mTextHeight = value; }
    quint32 TextColor() const { return mTextColor; }
    void setTextColor(quint32 colour);
    quint32 BackColor() const { return mBackColor; }
    void setBackColor(quint32 colour);
    quint32 TextSelectionColor() const { return mTextselectioncolor; }
    void setTextSelectionColor(quint32 colour);
    quint32 CaretColor() const { return mCaretColor; }
    void setCaretColor(quint32 colour);
    bool ThickInsertionPoint() const { return mThickInsertionPoint; }
    // Like setTextHeight, a bare store without a repaint.
    void setThickInsertionPoint(bool on) { mThickInsertionPoint = on; }
    bool Border() const { return mDrawFrame; }
    void setBorder(bool on);
    quint32 BorderColor() const { return mFrameColor; }
    void setBorderColor(quint32 colour);
    int LeftMarginOffset() const { return mLeftMarginOffset; }
    void setLeftMarginOffset(int value);
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int width);
    bool DisplayInvisibleCharacters() const { return mDisplayInvisibleCharacters; }
    void setDisplayInvisibleCharacters(bool on);
    bool DisplayLineNumbers() const { return mDisplayLineNumbers; }
    void setDisplayLineNumbers(bool on);
    QString LineNumbersTextFont() const { return mLinenumberstextfont; }
    void setLineNumbersTextFont(const QString& name);
    int LineNumbersTextSize() const { return mLinenumberstextsize; }
    void setLineNumbersTextSize(int size);
    quint32 LineNumbersColor() const { return mLineNumbersColor; }
    void setLineNumbersColor(quint32 colour);
    quint32 GutterBackgroundColor() const { return mGutterBackgroundColor; }
    void setGutterBackgroundColor(quint32 colour);
    quint32 GutterSeparationLineColor() const { return mGutterSeparationLineColor; }
    void setGutterSeparationLineColor(quint32 colour);
    bool EnableLineFoldings() const { return mEnablelinefoldings; }
    void setEnableLineFoldings(bool on);
    int LineNumOffset();
    // Puts the stored offset back to the 0 it has in a new control. GutterWidth goes through
    // LineNumOffset() and does not read this field directly.
    void resetLineNumOffset() { mlineNumOffset = 0; }
    int GutterWidth() { return LineNumOffset(); }
    bool DisplayDirtyLines() const { return mDisplaydirtylines; }
    void setDisplayDirtyLines(bool on);
    quint32 DirtyLinesColor() const { return mDirtylinescolor; }
    void setDirtyLinesColor(quint32 colour);
    bool DisplayRightMarginMarker() const { return mDisplayrightmarginmarker; }
    void setDisplayRightMarginMarker(bool on);
    int RightMarginAtPixel();
    void setRightMarginAtPixel(int value);
    int MaxVisibleLines();

    // The five images are shared by all controls and handed out by reference. A caller that wants
    // to draw into one should take a copy; QImage copies cheaply and detaches when written to.
    static const QImage& BlockStartImage();
    static const QImage& BlockEndImage();
    static const QImage& BlockFoldedImage();
    static const QImage& BookmarkImage();
    static const QImage& RightMarginLineImage();

    // Owned parts, read by the behaviour half and the owner.
    std::unique_ptr<GapBuffer> TextStorage;
    // Maps line numbers to TextLine objects, which carry the offset, the block flags and the
    // symbols of a line. getLine can answer null, so its result is tested before use. Fetch a line
    // again after an edit rather than trust one read before it.
    std::unique_ptr<LineManager> lines;
    std::unique_ptr<UndoManager> UndoMgr;
    QPointer<LineHighlighter> highlighter;
    QPointer<CaretBlinker> caretBlinker;
    // Keyed by line number. IndentBlockEndLine depends on the ascending order: it walks from the
    // first key and stops at the line it is working on.
    QMap<int, bool> modifiedLines;
    CharSelectionManager HighlightedRanges;
    QMap<int, bool> BookmarkTable;
    // From a symbol's key to the line that holds it. The weak pointers do not keep a removed line
    // alive, so a reader must lock one and also check that the line still lists the key.
    QHash<QString, std::weak_ptr<TextLine>> CurrentDocumentSymbols;

    bool CaretState = false;
    bool hasFocus = false;
    int CurrentEventID = 0;
    bool typing = false;
    int desiredColumnCharPos = 0;
    bool EnableAutocomplete = false;
    bool HighlightMatchingBrackets = true;
    // 0 stores the partner's position in blockBeginPosX and blockBeginPosY. Any other value stores
    // a one-character coloured range in MatchingBlockHighlight and invalidates its line.
    int HighlightMatchingBracketsMode = 0;
    // Copied into the range when a partner is marked, so a change of colour shows from the next
    // mark on.
    quint32 BracketHighlightColor = 0xFFFF00;
    std::optional<CharSelection> MatchingBlockHighlight;
    // -1 in both means that no partner is marked; clearBracketMark returns them to that.
    int blockBeginPosX = -1;
    int blockBeginPosY = -1;
    // Governs IndentNewLine and IndentBlockEndLine. With it off, ReindentText still copies indents
    // from line to line, but it no longer lines closing lines up with their opening ones.
    bool AutoIndentNewLines = true;
    bool AutoCloseBrackets = false;
    bool ClearHighlightedRangesOnTextChange = true;
    std::optional<DataRange> DragTextSelection;
    int DragTextPos = 0;
    QString trailingSuggestion;
    QString OptionForTrailingSuggestion;
    bool AutocompleteAppliesStandardCase = true;
    // A QPointer, because the window can be closed and destroyed while the control lives on; test
    // it before use.
    QPointer<SuggestionWindow> currentSuggestionWindow;
    int AutocompleteSuggestionInsertionX = 0;
    int linesOnScreen = 0;
    int selectedLine = 0;
    int lastMouseDownX = 0;
    int lastMouseDownY = 0;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    int lastClickTicks = 0;
    int lastDragTicks = 0;
    bool DragTextOnDrag = false;
    // A single slot for the whole program, so a control that receives a drop can tell whether the
    // text came from itself or from another control. It turns null if the source is destroyed.
    static inline QPointer<CodeEditField> DragSource;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void makeEditActions();
    // Runs one step of the undo history (an undo or a redo) and shows its result.
    void replayUndoStep(void (UndoManager::*step)());
    MenuBar* menuBar() const;
    bool asyncKeyDown(int virtualKeyCode) const;
    bool optionKeyDown() const;
    bool shiftKeyDown() const;
    bool commandKeyDown() const;
    int lineTextEnd(int line) const;
    int movingEnd() const;
    void showPartnerOfCharAt(int offset);
    void showPartner(int partner);
    void clearBracketMark();
    QString leadingWhitespace(const TextLine& line) const;
    // Brings isBlockStart and isBlockEnd of one line up to date at once, for code that cannot wait
    // for the background highlighter.
    void refreshBlockFlags(int line);
    int maxTop();
    void paintGutterBackground();
    void paintGutterRow(int e, TextLine& line, double y);
    void paintTextRow(EditGraphics& g, int e, TextLine& line, double y, double textX,
                      const CharSelection& selection);
    void paintRange(EditGraphics& g, const CharSelection& s, int e, double top, int h);
    void typeKey(QString key);
    void deleteKey();

    QString mTextFont;
    QString mSaveError;
    int mTextSize = 0;
    bool mDisplayLineNumbers = false;
    int mLeftMarginOffset = 0;
    int mscrollPosition = 0;
    bool mDrawFrame = false;
    quint32 mBackColor = 0;
    quint32 mFrameColor = 0;
    int mTextHeight = 0;
    int mlineNumOffset = 0;
    int mSelStart = 0;
    int mSelLength = 0;
    bool cursorIsIbeam = true;
    quint32 mCaretColor = 0;
    quint32 mGutterBackgroundColor = 0;
    quint32 mLineNumbersColor = 0;
    quint32 mGutterSeparationLineColor = 0;
    int mCaretPos = 0;
    int mScrollPositionX = 0;
    quint32 mTextColor = 0;
    QImage Gutter;
    int mCaretline = 0;
    float lastLongestLinePixels = 0;
    int lastLongestLineLength = 0;
    // -1 stands for no line, as 0 is a valid line index.
    int lastLongestLineIndex = -1;
    QPointer<QScrollBar> horizontalSB;
    QPointer<QScrollBar> verticalSB;
    // Starts on, so a new control has to be released with setIgnoreRepaint(false) or by other code
    // that clears it. ReindentText keeps it on while it works through its lines.
    bool mIgnorerepaint = true;
    std::shared_ptr<AutocompleteOptions> mCurrentAutocompleteOptions;
    std::shared_ptr<HighlightDefinition> mSyntaxDefinition;
    QImage mBackBuffer;
    QImage mFrame;
    bool frameStale = true;
    QMap<int, bool> invalidLines;
    bool fullRefresh = false;
    int lastDrawnTopLine = 0;
    std::optional<CharSelection> previouslyDrawnSelection;
    bool mDisplayInvisibleCharacters = false;
    QImage sharedTmpImage;
    // Declared after sharedTmpImage on purpose to be kept: members are destroyed in reverse order,
    // so the graphics object goes before the image declared ahead of it.
    std::unique_ptr<EditGraphics> sharedTmpPicture;
    int mTabwidth = 4;
    bool mThickInsertionPoint = true;
    // Off by default. ToggleLineFold and FoldBlockAtCaretPos return at once until it is switched
    // on.
    bool mEnablelinefoldings = false;
    int mRightmargin = 0;
    bool mDisplayrightmarginmarker = false;
    bool mDisplaydirtylines = false;
    quint32 mDirtylinescolor = 0xFF9999;
    quint32 mTextselectioncolor = 0;
    QString mLinenumberstextfont = QStringLiteral("System");
    int mLinenumberstextsize = 9;
    bool opened = false;
    bool closed = false;
    // The physical key and modifiers of the key event being handled.
    int currentVirtualKey = -1;
    Qt::KeyboardModifiers currentModifiers;
    bool handlingKeyEvent = false;
    // Keyed by the item names that editAction takes. These are plain pointers, so the table itself
    // deletes no action.
    QHash<QString, QAction*> editActions;
    // Empty until IsBlockChar is first called, then kept for the life of the control.
    QString blockCharsPattern;

    static inline QPointer<CodeEditField> mCurrentfocusedfield;
    static inline QImage mBlockstartimage;
    static inline QImage mBlockendimage;
    static inline QImage mBlockfoldedimage;
    static inline QImage mBookmarkimage;
    static inline QImage mRightmarginlineimage;
};
