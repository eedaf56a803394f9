#pragma once

#include "helpIndex.h"

#include <QList>
#include <QRect>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTreeWidget;
class QTreeWidgetItem;
class helpSplitBar;

// A browser over one folder of manual pages: the topic list on the left, the
// page on the right, a search at the foot. Closing only hides it.
class helpWindowWeb : public QWidget
{
public:
    helpWindowWeb();

    void helpShow(const QString& folder);
    void helpAdjustColumns(int x);

    bool Event_KeyDown(const QString& key);
    void hViewer_StatusChanged(const QString& statusText);
    void findButton_Action();

    const helpIndex& index() const { return m_index; }
    bool helpInited() const { return m_helpInited; }
    int helpOldColumn() const { return m_helpOldColumn; }

    QTreeWidget* topicsList = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* findEdit = nullptr;
    QPushButton* findButton = nullptr;
    helpSplitBar* moveBar = nullptr;
    QList<QLabel*> Label; // the caption bars over the list (0) and the page (1)
    QTextBrowser* hViewer = nullptr;
    QLabel* status = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void layOut();
    void setListWidth(int width);
    void helpInit(const QString& folder);
    void helpDisplayTopics();
    void fitListToTopics();
    void helpShowTopic(const QString& title);
    void helpSelectTopic(const QString& title);
    void topicsList_Change();
    void topicsList_DoubleClick();
    void topicsList_ExpandRow(QTreeWidgetItem* row);
    void hViewer_TitleChanged(const QUrl& page);
    void findEdit_TextChange();
    void moveBar_MouseDrag(int x);

    QTreeWidgetItem* selectedRow() const;
    QList<QTreeWidgetItem*> visibleRows() const;

    helpIndex m_index;
    bool m_helpInited = false;
    bool m_helpDontChange = false;
    int m_helpOldColumn = 154;
};

// The one window of each manual, built on first use.
helpWindowWeb* helpWindowWebScriptHelp();
helpWindowWeb* helpWindowWebQLHelp();
