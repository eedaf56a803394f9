#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class StatsClass;
class StatusLine;
class QTreeWidget;

// The floating statistics window: one table of the rows that the last
// gathering left in GlobalsModule::gStats, sortable by any column.
class StatsDialog : public QWidget
{
    Q_OBJECT

public:
    // The open window, made (and shown) when there is none.
    static StatsDialog* instance();
    // True while a statistics window exists.
    static bool isOpen();

    // The document window in front, as this window reads it.
    struct FrontDocument
    {
        StatusLine* statusLine = nullptr;       // none while no document window is in front
        std::optional<QString> selectedSection; // the name of its selected section
    };
    // How to find the document window in front; the window layer supplies it,
    // and until it does there is none.
    static void setFrontDocument(std::function<FrontDocument()> front);

    // Rebuilds the table from GlobalsModule::gStats. (Hides QWidget::update,
    // which this window never needs for itself.)
    void update();
    // Sorts the section rows by a column; Option reverses the order.
    void sortColumns(int column);
    // Writes the window's place and size into GlobalsModule::gStatsWindowPos.
    void savePosition();

    QTreeWidget* statList = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* updateAllButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StatsDialog();
    static FrontDocument frontDocument();
    void statList_Open();
    void Event_Open();
    void gatherOrEmpty(bool allSections);
    void fillRows(bool summaryRowsFirst);
    void boldSpecialItems();
    void setColumnWidths();
    void fitColumns();
    int neededWidth(int column) const;
    int countsWidth() const;
    int listChrome() const;
    QSize openingSize() const;

    QList<std::shared_ptr<StatsClass>> m_shown; // the records behind the rows, in row order
};
