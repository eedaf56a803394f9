#pragma once

#include "framework/CIDictionary.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// The script editor's find and replace window. Everything it remembers is
// shared and lasts for the run, so Find Next and Replace work with the same
// terms and options whether the window is open or closed. It acts on the
// code editor that last had the focus.
class FindWindow : public QWidget
{
    Q_OBJECT
public:
    // The open window, or a new one.
    static FindWindow* instance();

    static inline std::shared_ptr<CIDictionary<bool>> findTerms;
    static inline std::shared_ptr<CIDictionary<bool>> replaceTerms;
    static inline QString lastSearchTerm;
    static inline QPointer<FindWindow> CurrentFindWindow;
    static inline bool lastIgnoreCaseValue = true;
    static inline QString lastReplaceTerm;
    static inline bool lastWrapAroundValue = true;
    static inline int lastLeft = -1;
    static inline int lastTop = -1;

    static bool findNext(bool ignoreCase, bool wrapAround, bool redraw, int start);
    static bool findNext();
    static void replace();
    static void replaceAll();
    static void replaceAndFind();
    static void addFindTerm();
    static void addReplaceTerm();

    QComboBox* txtToFind = nullptr;
    QComboBox* txtToReplace = nullptr;
    QCheckBox* ignoreCase = nullptr;
    QCheckBox* wrapAround = nullptr;
    QPushButton* btnReplaceAll = nullptr;
    QPushButton* btnReplace = nullptr;
    QPushButton* btnReplaceAndFind = nullptr;
    QPushButton* btnNext = nullptr;
    QLabel* results = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    FindWindow();
    void CreateControls();
    void Event_Open();
    static void readOptions();
    static void setResults(const QString& text);
};
