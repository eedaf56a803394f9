#pragma once

#include <QPointer>
#include <QWidget>

class EditField;
class QCheckBox;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// The Check Spelling palette: walks the bound pane word by word, stops at
// each word the spell checker rejects and offers Ignore All, Learn and Change.
class spellingWindow : public QWidget
{
    Q_OBJECT
public:
    // The one palette, created on first use; closing it ends it.
    static spellingWindow* instance();
    static bool exists();

    QPointer<EditField> linkedEF;

    QGroupBox* GroupBox1 = nullptr;
    QPushButton* pbIgnore = nullptr;
    QPushButton* pbLearn = nullptr;
    QPushButton* pbFindNext = nullptr;
    QPushButton* pbChange = nullptr;
    QTreeWidget* lbSuggestions = nullptr; // one column, headed "Suggestions"
    QCheckBox* ckSkipCaps = nullptr;
    QCheckBox* ckSkipCapitalized = nullptr;
    QLabel* stBadWord = nullptr;
    QProgressBar* pBar = nullptr;
    QLabel* stProgressLabel = nullptr;

    void init(EditField* field);
    void findNext();
    void displaySuggestions(const QString& word);
    void updateButtons();
    void noErrors();

    void pbIgnore_Action();
    void pbLearn_Action();
    void pbChange_Action();
    void lbSuggestions_Change();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    spellingWindow();
    void layOut();
    void placeOnOpening();
    void clearWord();
    // A disabled pane shows no section: checking or correcting it would
    // write text that belongs nowhere.
    bool paneCanChange() const;
    void endScan();
    void recordGeometry();

    // The field the filter watches, held as a plain object: a field being
    // destroyed is no longer an EditField, and linkedEF may not be read then.
    QPointer<QObject> m_watchedField;
};
