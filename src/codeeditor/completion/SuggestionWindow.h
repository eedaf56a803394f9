#pragma once

#include <QListWidget>
#include <QStringList>
#include <QTimer>
#include <QWidget>

// The completion popup: a frameless floating list below the caret, driven from
// the keyboard. It talks to its control over the bus, with itself as the type:
// kind 1 cancel (key 2: give the focus back), 2 ask for options (the control
// adds them as key 3), 3 a key for the editor (key 2), 4 the chosen option (key 2).
class SuggestionWindow : public QWidget
{
public:
    static constexpr int KindCancel = 1;
    static constexpr int KindAskOptions = 2;
    static constexpr int KindKey = 3;
    static constexpr int KindOption = 4;

    SuggestionWindow();

    void show(int x, int y);
    // The popup's handling of a key typed into its list; false leaves the key
    // to the list (the arrows).
    bool optionList_KeyDown(const QString& key);
    void optionList_LostFocus() { cancel(false); }

    bool optionSubmitted = false;
    QListWidget optionList;
    QTimer Timer1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void submit(const QString& option);
    void cancel(bool giveFocusBack);
    bool loadSuggestions(const QStringList* options);
    bool askAndLoad();
    void send(int kind, const QVariant& value);
    // Where a window at the point may stand on its screen.
    static QRect screenArea(QPoint at);
};
