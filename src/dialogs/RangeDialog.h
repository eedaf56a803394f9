#pragma once

#include "dialogs/AnsweringDialog.h"

#include <functional>
#include <optional>

class HotHelpStrip;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Chooses the sections a range command works on: a checklist of every
// section, each name a row.
class RangeDialog : public AnsweringDialog<QString>
{
    Q_OBJECT

public:
    // Offers the sections, the rows named in the TAB-joined range on; answers
    // the names of the rows that are on, joined by TAB, or none after Cancel.
    static std::optional<QString> ask(const QStringList& sections, const QString& range);
    static RangeDialog* instance();

    // The mark of a row that is on.
    static QString onMark();
    // Adds a row for each name, on when the name is one of the TAB-separated
    // names of range, letter case ignored.
    void AddRows(const QStringList& names, const QString& range);

    QString originalList;      // every section name, joined by TAB
    QString originalSelection; // the range the dialog opened with

    QTreeWidget* ListBox1 = nullptr;
    QPushButton* CheckAllButton = nullptr;
    QPushButton* UncheckAllButton = nullptr;
    QPushButton* InvertButton = nullptr;
    QPushButton* revertButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QPushButton* OKButton = nullptr;
    HotHelpStrip* hotHelp = nullptr;

    void checkAll();
    void unCheckAll();
    void invertAll();
    void revertButton_Action();
    void OKButton_Action();
    void cancelButton_Action();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RangeDialog();
    void toggleSelectedRow();
    void toggleRow(QTreeWidgetItem* item);
    bool Event_KeyDown(const QString& key);
    void setAllMarks(const std::function<QString(const QString&)>& mark);
};
