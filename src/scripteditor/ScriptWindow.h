#pragma once

#include "framework/CIDictionary.h"
#include "framework/MenuTarget.h"
#include "scripteditor/scriptEditorModule.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

class CodeEditField;
class MenuItem;
class PaTrie;
class QPushButton;
class QScrollBar;
class SimpleEditFieldControls;
class DocumentSymbol;

// The window in which one QLScript script is written, kept in its file and
// run: a code editor configured for the language, a status bar above it and
// the shared menu bar of all script windows.
class ScriptWindow : public QMainWindow, public MenuTarget
{
    Q_OBJECT
public:
    explicit ScriptWindow(QWidget* parent = nullptr);
    ~ScriptWindow() override;

    CodeEditField* TestField = nullptr;
    SimpleEditFieldControls* fieldInfo = nullptr;
    QScrollBar* verticalSB = nullptr;
    QScrollBar* horizontalSB = nullptr;
    QPushButton* runScriptButton = nullptr;

    std::unique_ptr<PaTrie> MyAutocomplete;
    int lastLine = 0;
    // The script's file; none while the script is untitled.
    ScriptFile document;
    // How the file stores the text; saving keeps it.
    scriptModule::ScriptEncoding fileEncoding;
    // Line index → compile-error number of the last run; none before it.
    std::optional<QHash<int, int>> errorList;

    // The title without the modified mark.
    QString title() const { return m_title; }
    void setTitle(const QString& title);

    // Files.
    bool save();
    bool saveAs();
    QString insertDefaultTemplate() const;
    static QString returnUserName();
    enum class Encoding { ASCII, UTF8, UTF16, UTF32, SystemDefault };
    static Encoding GuessEncoding(const QByteArray& bytes, bool& swapped);

    // Running and error marks.
    void runScriptButton_Action();
    // Drops the marks and the error list of the previous run.
    void clearErrorMarks();
    void markCompileError(int line, int errorNumber);
    void TestField_GutterClicked(int line);

    // Comment and indent commands.
    void prefixLines(const QString& prefix, bool add);
    void indentLeftOrRight(bool left);
    bool _EditComment_Action();

    // Hover help.
    QString grabWordFast(const QString& lineText, int offset);
    void TestField_MouseMove(int x, int y);

    // The status bar and the line shading.
    void TestField_SelChanged(int line, int column, int length);
    bool TestField_UseBackgroundColorForLine(int line, quint32& colour) const;
    void fieldInfo_SymbolSelected(const std::optional<DocumentSymbol>& symbol);

    // Menus.
    MenuItem* menuItem(const QString& name, int index = -1) const;
    void EnableMenuItems() override;
    void TestField_EnableMenuItems();

    static QString pickAvailableFont(const QString& list);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createControls();
    void wireEditor();
    void TestField_Open();
    void Event_Open();
    bool Event_CancelClose();
    void SetWindowModified(bool modified);
    void AddMenuHandlers();
    void fillFontMenu();
    static void chooseDefaultFont();
    bool writeTo(const QString& path);
    QString proposedFile() const;
    void selectLines(int first, int last);
    void initWordBoundary();
    bool settingsSwitch(bool& flag);

    QString m_title;
    QSet<QChar> wordBoundaryList;
    bool m_boundariesMade = false;
};
