/*
 * Puts a code editor, its scroll bars, an info strip and a Run button into a script window and
 * connects them. The editor reports through a table of callbacks that wireEditor fills; these
 * supply completions, line colours and the position display, and keep the modified mark in step
 * with the text. Font and display settings are held in scriptModule and the menu bar is a single
 * instance, so both are common to all script windows. Closing goes through Event_CancelClose,
 * which may ask about unsaved text and keep the window open.
 */
#include "scripteditor/ScriptWindow.h"

#include "appvalues/AppServices.h"
#include "appvalues/Resources.h"
#include "appvalues/gorvLibrary.h"
#include "codeeditor/completion/AutocompleteOptions.h"
#include "codeeditor/completion/PaTrie.h"
#include "codeeditor/control/CodeEditField.h"
#include "codeeditor/lines/EditGraphics.h"
#include "codeeditor/lines/HighlightDefinition.h"
#include "framework/AccessibleRole.h"
#include "framework/DialogLayout.h"
#include "framework/FileNames.h"
#include "framework/Seams.h"
#include "scripteditor/ScriptMenuBar.h"
#include "scripteditor/SimpleEditFieldControls.h"
#include "scripting/qlsClass.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>

namespace {

// Language words, then the script commands offered for completion.
const char* const keywordText =
    "loop array boolean module byref byval call next case nil catch not class object color "
    "const private declare protected dim public raise double redim downto return else return "
    "elseif select end self exception single exit static false step finally string function "
    "then handles true implements until wend inherits while integer assigns extends paramarray "
    "appendText askSaveFile contains deleteAllSections deleteSection duplicateSection "
    "findAndReplace getClipboard getSectionList getSectionText getSelectedText isNumber "
    "joinSections joinArray newDocument newSection pad rearrangeSections renameSection "
    "returnChar setClipboard setSectionText splitString switchToSection tabChar today typeText";

// In order of preference: pickAvailableFont takes the first one that can be shown.
const char* const preferredFonts =
    "Monaco;Courier;Courier New;Geneva;American Typewriter;Helvetica;Arial";

// Starts with an empty range, so there is nothing to scroll until a range is set. With tracking
// on, valueChanged is sent during a drag and the text moves along with it.
void configureScrollBar(QScrollBar* bar)
{
    bar->setRange(0, 0);
    bar->setSingleStep(1);
    bar->setPageStep(20);
    bar->setTracking(true);
}

} // namespace

ScriptWindow::ScriptWindow(QWidget* parent) : QMainWindow(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(663, 600);
    setMaximumSize(32000, 32000);
    // Runs within the editor mark their compile errors in the script windows.
    qlsClass::markEditorError = scriptModule::markCompileError;
    ScriptMenuBar::instance()->installOn(this);
    // The order matters from here on: the controls must exist, with the editor's callbacks set,
    // before the title is given and the two open steps run.
    createControls();
    AddMenuHandlers();
    // Set before the editor opens, because TestField_Open sets the modified state and Qt needs the
    // [*] mark in the title for that.
    setTitle(QStringLiteral("Untitled Script 1.qsc"));
    TestField->Event_Open();
    Event_Open();
    // F1 brings the scripting manual, as the help key does on this desktop.
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    addAction(help);
    connect(help, &QAction::triggered, this, [] {
        if (AppServices* app = AppServices::current())
            app->showHelp(true);
    });
}

// Defined here, where PaTrie.h is included: destroying the unique_ptr in MyAutocomplete needs the
// complete type.
ScriptWindow::~ScriptWindow() = default;

// Builds the layout: the info strip and Run button across the top, the editor below with a scroll
// bar at its right and one underneath.
void ScriptWindow::createControls()
{
    auto* central = new QWidget(this);
    fieldInfo = new SimpleEditFieldControls(central);
    verticalSB = new QScrollBar(Qt::Vertical, central);
    horizontalSB = new QScrollBar(Qt::Horizontal, central);
    configureScrollBar(verticalSB);
    configureScrollBar(horizontalSB);
    TestField = new CodeEditField(central);
    AccessibleRole::set(TestField, QAccessible::EditableText);
    TestField->setAccessibleName(QStringLiteral("Script"));
    runScriptButton = new QPushButton(QStringLiteral("Run Script"), central);
    // Without a focus policy, a click on Run leaves the keyboard focus in the editor.
    runScriptButton->setFocusPolicy(Qt::NoFocus);
    runScriptButton->setFont(DialogLayout::smallFont());

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(fieldInfo, 1);
    top->addWidget(runScriptButton);
    auto* grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addLayout(top, 0, 0, 1, 2);
    grid->addWidget(TestField, 1, 0);
    grid->addWidget(verticalSB, 1, 1);
    grid->addWidget(horizontalSB, 2, 0);
    setCentralWidget(central);

    // Base settings. TestField_Open sets some of them again with other values: the left margin
    // goes from 4 to 8, and the right margin marker and dirty line marks are turned off there.
    CodeEditField& e = *TestField;
    e.EnableAutocomplete = true;
    e.AutocompleteAppliesStandardCase = true;
    e.AutoCloseBrackets = false;
    e.HighlightMatchingBrackets = true;
    e.HighlightMatchingBracketsMode = 0;
    e.BracketHighlightColor = 0xFFFF00;
    e.AutoIndentNewLines = true;
    e.setDisplayInvisibleCharacters(false);
    e.setEnableLineFoldings(false);
    e.ClearHighlightedRangesOnTextChange = true;
    e.setTextFont(QStringLiteral("smallSystem"));
    e.setTextSize(0);
    e.setTextColor(0x000000);
    e.setTextSelectionColor(0x000000);
    e.setCaretColor(0x000000);
    e.setLeftMarginOffset(4);
    e.setDisplayRightMarginMarker(true);
    e.setRightMarginAtPixel(0);
    e.setBackColor(0xFFFFFF);
    e.setBorder(true);
    e.setBorderColor(0x888888);
    e.setDisplayLineNumbers(true);
    e.setLineNumbersColor(0x888888);
    e.setLineNumbersTextFont(QStringLiteral("System"));
    e.setLineNumbersTextSize(9);
    e.setThickInsertionPoint(true);
    e.setGutterBackgroundColor(0xEEEEEE);
    e.setGutterSeparationLineColor(0x888888);
    e.setDisplayDirtyLines(true);
    e.setDirtyLinesColor(0xFF9999);
    e.setIgnoreRepaint(false);
    wireEditor();

    fieldInfo->SymbolSelected = [this](const DocumentSymbol& s) { fieldInfo_SymbolSelected(s); };
    // An empty optional: this window hands the info strip no symbol table of its own.
    fieldInfo->GetSymbols = [] { return std::optional<QHash<QString, DocumentSymbol>>(); };
    // These carry the bars' movements to the editor. The editor gets the bars themselves in
    // TestField_Open.
    connect(verticalSB, &QScrollBar::valueChanged, this,
            [this](int value) { TestField->setScrollPosition(value); });
    connect(horizontalSB, &QScrollBar::valueChanged, this,
            [this](int value) { TestField->setScrollPositionX(value); });
    connect(runScriptButton, &QPushButton::clicked, this, [this] { runScriptButton_Action(); });
}

// Fills the editor's callback table. The lambdas hold this window's pointer, so they must not be
// called once the window is gone; the editor is a child of the window.
void ScriptWindow::wireEditor()
{
    CodeEditFieldEvents& ev = TestField->events;
    ev.Open = [this](CodeEditField*) { TestField_Open(); };
    ev.AutocompleteOptionsForPrefix = [this](CodeEditField*, const QString& prefix) {
        auto options = std::make_shared<AutocompleteOptions>();
        options->Prefix = prefix;
        // Until TestField_Open has built the word tree, the result holds only the prefix and no
        // options.
        if (MyAutocomplete)
            options->Options = MyAutocomplete->wordsForPrefix(prefix, options->LongestCommonPrefix);
        return options;
    };
    // Character 9 is Tab. It completes only when there are options and the Option key is up;
    // otherwise completion is not triggered.
    ev.ShouldTriggerAutocomplete = [](CodeEditField*, const QString& key, bool hasOptions) {
        return key == QString(QChar(9)) && hasOptions && !Seams::optionKey();
    };
    ev.SelChanged = [this](CodeEditField*, int line, int column, int length) {
        TestField_SelChanged(line, column, length);
    };
    // SelChanged updates the current symbol only while there is at least one, so the last one
    // shown is cleared here when none are left.
    ev.HighlightingComplete = [this](CodeEditField*) {
        if (TestField->SymbolCount() == 0)
            fieldInfo->setCurrentSymbol(std::nullopt);
    };
    ev.TextChanged = [this](CodeEditField*) { SetWindowModified(TestField->IsDirty()); };
    ev.UseBackgroundColorForLine = [this](CodeEditField*, int line, quint32& colour) {
        return TestField_UseBackgroundColorForLine(line, colour);
    };
    // Frames the caret's line with a rule on its first and last pixel row: with y 40 and h 16 they
    // are drawn at 40 and 55.
    ev.PaintBelowLine = [this](CodeEditField*, int line, EditGraphics& g, int x, int y, int w,
                               int h) {
        if (!scriptModule::currentLineHighlight || line != TestField->CaretLine())
            return;
        g.ForeColor = 0xCCCCCC;
        g.DrawLine(x, y + h - 1, x + w, y + h - 1);
        g.DrawLine(x, y, x + w, y);
    };
    ev.GutterClicked = [this](CodeEditField*, int line, int, int) {
        TestField_GutterClicked(line);
    };
    ev.MouseMove = [this](CodeEditField*, int x, int y) { TestField_MouseMove(x, y); };
    ev.EnableMenuItems = [this](CodeEditField*) { TestField_EnableMenuItems(); };
}

// Prepares the editor for use: loads the command list if no window has done so yet, builds the
// completion words, then applies the shared display settings and the syntax colouring.
void ScriptWindow::TestField_Open()
{
    if (!scriptModule::qlCommandsList)
        scriptModule::loadQLCommands();
    TestField->SetScrollbars(horizontalSB, verticalSB);

    MyAutocomplete = std::make_unique<PaTrie>();
    // The word list has repeats, such as "return", which must go into the tree only once. The
    // comparison is case-sensitive.
    QSet<QString> added;
    for (const QString& raw : QString::fromLatin1(keywordText).split(u' ', Qt::SkipEmptyParts)) {
        const QString word = raw.trimmed();
        if (added.contains(word))
            continue;
        MyAutocomplete->addKey(word);
        added.insert(word);
    }

    // Must come before fontName and fontSize are read below, since both may still be unset.
    chooseDefaultFont();
    CodeEditField& e = *TestField;
    e.setTextFont(scriptModule::fontName);
    e.setTextSize(scriptModule::fontSize);
    e.setDisplayInvisibleCharacters(scriptModule::showInvisibles);
    e.setDisplayRightMarginMarker(false);
    e.HighlightMatchingBrackets = true;
    e.EnableAutocomplete = true;
    e.AutoIndentNewLines = true;
    e.setLeftMarginOffset(8);
    e.setTabWidth(3);
    e.setDisplayDirtyLines(false);
    e.setEnableLineFoldings(false);
    e.setThickInsertionPoint(true);

    auto definition = std::make_shared<HighlightDefinition>();
    // A failed load is reported but does not stop the window from opening; the definition object
    // is handed to the editor either way.
    if (!definition->loadFromXml(VEZozidedefinition()))
        Seams::MsgBox(QStringLiteral("Error loading syntax definition!"), this);
    e.setSyntaxDefinition(definition);

    e.setFocus();
    // Resets the line marks and then takes the window's modified mark from the editor's own state,
    // after the setup above.
    e.ClearDirtyLines();
    SetWindowModified(e.IsDirty());
}

void ScriptWindow::Event_Open()
{
    fillFontMenu();
}

// Settled before the editor takes its font, so the first window of a session
// looks like every later one.
void ScriptWindow::chooseDefaultFont()
{
    // An empty name or a size of 0 means nothing has been chosen yet. Each is settled separately,
    // so a chosen font keeps its name while the size falls back to 14.
    if (scriptModule::fontName.isEmpty())
        scriptModule::fontName = pickAvailableFont(QString::fromLatin1(preferredFonts));
    if (scriptModule::fontSize == 0)
        scriptModule::fontSize = 14;
}

void ScriptWindow::fillFontMenu()
{
    ScriptMenuBar* bar = ScriptMenuBar::instance();
    MenuItem* fontMenu = bar->Lookup(QStringLiteral("SettingsFont"));
    const QStringList families = QFontDatabase::families();
    if (!fontMenu || fontMenu->childItems().size() >= 5 || families.isEmpty())
        return;
    const QString group = QStringLiteral("ScriptFontMenuItem");
    // The first family takes over the placeholder row with index 0, so the loop below starts at 1
    // and makes one clone for each further family.
    if (MenuItem* first = bar->Lookup(group, 0)) {
        first->setCaption(families.first());
        first->setVisible(true);
    }
    for (int i = 1; i < families.size(); ++i) {
        MenuItem* member = bar->InstallClone(group, families[i]);
        // Ends the list at the first clone that cannot be made; the rows added so far stay.
        if (!member)
            break;
        member->setAutoEnable(true);
        member->setCheckable(true);
        member->setVisible(true);
    }
}

// Tries the names between semicolons from left to right. If neither Monaco nor Courier can be
// shown but Courier New can, the result is "Courier New"; if none can, it is "System".
QString ScriptWindow::pickAvailableFont(const QString& list)
{
    // A name the font substitutions map to an installed family is shown too.
    const auto shown = [](const QString& name) {
        const QStringList substitutes = QFont::substitutes(name);
        return gorvLibrary::fontAvailable(name) ||
               std::any_of(substitutes.begin(), substitutes.end(), gorvLibrary::fontAvailable);
    };
    for (const QString& name : list.split(u';'))
        if (shown(name))
            return name;
    return QStringLiteral("System");
}

void ScriptWindow::setTitle(const QString& title)
{
    m_title = title;
    // Qt replaces [*] with its modified mark, or with nothing while the window is unmodified.
    // m_title keeps the title without it.
    setWindowTitle(FileNames::shown(title) + QStringLiteral("[*]"));
}

void ScriptWindow::SetWindowModified(bool modified)
{
    setWindowModified(modified);
}

void ScriptWindow::TestField_SelChanged(int line, int column, int length)
{
    QString info = QString::number(line) + u':' + QString::number(column);
    if (length > 0)
        info += QStringLiteral(" (") + QString::number(length) + u')';
    fieldInfo->setTextSelectionInfo(info);
    // The symbol is looked up only when the caret changes line, so moving within a line costs no
    // search.
    if (line != lastLine && TestField->SymbolCount() >= 1)
        fieldInfo->setCurrentSymbol(TestField->CaretSymbol());
    lastLine = line;
}

bool ScriptWindow::TestField_UseBackgroundColorForLine(int line, quint32& colour) const
{
    if (scriptModule::currentLineHighlight && line == TestField->CaretLine()) {
        colour = 0xEEEEEE;
        return true;
    }
    if (scriptModule::alternateLineHighlight && line % 2 == 0) {
        colour = 0xEDF3FF;
        return true;
    }
    return false;
}

// A symbol is stored by character offset, which is turned into a line number to select that line.
// No symbol leaves the selection alone.
void ScriptWindow::fieldInfo_SymbolSelected(const std::optional<DocumentSymbol>& symbol)
{
    if (symbol)
        TestField->SelectLine(TestField->LineNumAtCharPos(symbol->Offset), true);
}

void ScriptWindow::closeEvent(QCloseEvent* event)
{
    // An ignored event keeps the window open. An accepted one closes it, and WA_DeleteOnClose then
    // deletes it.
    if (Event_CancelClose())
        event->ignore();
    else
        event->accept();
}

// Returns true when the window must stay open. A clean document closes without a question.
bool ScriptWindow::Event_CancelClose()
{
    if (!TestField->IsDirty())
        return false;
    Seams::MessageSpec spec;
    spec.icon = QMessageBox::Warning;
    spec.text = QStringLiteral("Do you want to save changes to this document before closing?");
    spec.explanation = QStringLiteral("If you don't save, your changes will be lost.");
    // The positions in this list are the numbers used by defaultButton, cancelButton and the cases
    // below: 0 is Don't Save, 1 Cancel and 2 Save. Reordering the buttons means changing all of
    // them.
    spec.buttons = {QStringLiteral("Don't Save"), QStringLiteral("Cancel"), QStringLiteral("Save")};
    spec.defaultButton = 2;
    spec.cancelButton = 1;
    switch (Seams::showMessage(this, spec)) {
    case 0:
        return false;
    case 2:
        // If save() returns false the window stays open, so the text is not lost.
        return !save();
    // Cancel, and any result other than the two above, keeps the window open.
    default:
        return true;
    }
}
