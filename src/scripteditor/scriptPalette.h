#pragma once

#include "scripteditor/scriptEditorModule.h"

#include <QList>
#include <QString>
#include <QToolButton>
#include <QWidget>

class QMenu;
class QTreeWidget;
class QTreeWidgetItem;

// The floating palette listing the script files of the Scripts folder, with
// the five small buttons under the list. One instance at most; the
// application shows it and keeps its geometry in the preferences.
class scriptPalette : public QWidget
{
    Q_OBJECT

public:
    // The palette, made on first use (not shown).
    static scriptPalette* instance();
    // Whether the palette exists now.
    static bool exists();

    // The row's item (a ScriptFile) lives in this role of column 0.
    static constexpr int itemRole = Qt::UserRole;
    static ScriptFile rowFile(const QTreeWidgetItem* row);
    // The path of the row's item; empty for no row.
    static QString rowPath(const QTreeWidgetItem* row);

    QString sourceFolder;
    QTreeWidget* scriptLB = nullptr;
    QList<QToolButton*> tinyButton; // 0 New, 1 Edit, 2 Dup, 3 Hide, 4 Run

    void init(const QString& folder);
    QString returnUniqueFile(const QString& file);
    void doCommand(const QString& name);
    static QString returnFirstCommentLines(const QString& text);

    // ---- list events ---------------------------------------------------------
    void scriptLB_ExpandRow(QTreeWidgetItem* row);
    void scriptLB_Change();
    void scriptLB_DoubleClick();
    bool scriptLB_ConstructContextualMenu(QMenu* menu);
    bool scriptLB_ContextualMenuAction(const QString& caption);
    bool scriptLB_KeyDown(const QString& key);
    void scriptLB_CellAction(QTreeWidgetItem* row);
    void tinyButton_Action(int index);

    // The path of the selected row's item; empty when no row is selected.
    QString selectedItem() const;
    QTreeWidgetItem* selectedRow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    scriptPalette();
    // Scripts act on the front document: without one there is nothing to run.
    static bool hasFrontDocument();
    void createControls();
    void layOut();
    void storeGeometry();
    void updateList();
    void addRow(QTreeWidgetItem* parent, const QString& path);
    void reopenFolders(QTreeWidgetItem* row, const QStringList& openNames);
    void renameScript();
    void showContextualMenu(const QPoint& at);

    QTreeWidgetItem* m_renaming = nullptr;
};
