#pragma once

#include "framework/CIDictionary.h"

#include <QColor>
#include <QDialog>
#include <QStringList>

#include <optional>

class HotHelpStrip;
class QPushButton;
class QTreeWidget;

// Puts the sections of a document into a new order: moves, sorting, dragging
// and going back to the opening order.
class MoveSectionsDialog : public QDialog
{
    Q_OBJECT

public:
    static MoveSectionsDialog* instance();

    // Shows the sections in their order, coloured, in the font given. Answers
    // every row's name followed by a TAB after Done, or none when the dialog
    // was closed otherwise.
    static std::optional<QString> ask(const QStringList& names, const CIDictionary<QColor>& colors,
                                      const QFont& font);

    // Adds a row at the end, coloured from the colour list.
    void AddRow(const QString& name);
    // Each section's colour by name; black means none.
    void setBgColorList(const CIDictionary<QColor>& colors);

    QTreeWidget* ListBox1 = nullptr;
    QPushButton* UpButton = nullptr;
    QPushButton* DownButton = nullptr;
    QPushButton* topButton = nullptr;
    QPushButton* botButton = nullptr;
    QPushButton* sortButton = nullptr;
    QPushButton* revertButton = nullptr;
    QPushButton* OKButton = nullptr;
    HotHelpStrip* hotHelp = nullptr;
    // The order Revert goes back to, names separated by a TAB.
    QString openingOrder;

    QStringList rowTexts() const;
    void doMoveUp();
    void doMoveDown();
    void doTop();
    void doBottom();
    void sortButton_Action();
    void revertButton_Action();
    void OKButton_Action();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MoveSectionsDialog();
    enum class Move { Up, Down, Top, Bottom };
    void runMove(Move move);
    void moveUp(int first);
    void moveDown(bool lastSelected);
    void moveTop(int first);
    void moveBottom(int first, int count);
    void buildSelectionList();
    int returnRow(const QString& name) const;
    void rebuildList();
    void reselectList();
    void ListBox1_Change();
    bool ListBox1_KeyDown(int key);
    void setRows(const QStringList& names);
    void recolor();

    QStringList theList;
    QStringList selectionList{QString()}; // 1-based
    std::optional<CIDictionary<QColor>> bgColorList;

    std::optional<QString> chosen;
};
