/*
 * Shows completion options in a floating list and reports the outcome over the bus. show asks the
 * control for options, sizes the list and takes the focus; the event filter then gets each key
 * before the list does, and ordinary keys go to the editor, after which the options are asked for
 * again. The window ends through submit or cancel, which share optionSubmitted and start the timer
 * that closes it.
 */
#include "codeeditor/completion/SuggestionWindow.h"

#include "codeeditor/bus/Message.h"
#include "codeeditor/bus/MessageCenter.h"
#include "codeeditor/completion/AutocompleteOptions.h"
#include "framework/KeyText.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

SuggestionWindow::SuggestionWindow()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    resize(120, 300);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The list is both a member and, through the layout, a child widget. Members are destroyed
    // before the QWidget base, so it has left the child list by the time the base deletes
    // children.
    layout->addWidget(&optionList);
    // The window is as tall as its rows, not as the list's own minimum.
    optionList.setMinimumSize(1, 1);
    optionList.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionList.installEventFilter(this);
    connect(&optionList, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { submit(item->text()); });
    Timer1.setInterval(10);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &QWidget::close);
}

QRect SuggestionWindow::screenArea(QPoint at)
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void SuggestionWindow::send(int kind, const QVariant& value)
{
    Message message(this, this);
    message.addInfo(1, kind);
    if (value.isValid())
        message.addInfo(2, value);
    MessageCenter::sendMessage(message);
}

bool SuggestionWindow::askAndLoad()
{
    Message message(this, this);
    message.addInfo(1, KindAskOptions);
    MessageCenter::sendMessage(message);
    // sendMessage delivers before it returns, so the control's answer is already in key 3; with no
    // answer the pointer is null.
    const auto options = message.Info(3).value<std::shared_ptr<AutocompleteOptions>>();
    if (!options)
        return false;
    return loadSuggestions(&options->Options);
}

void SuggestionWindow::show(int x, int y)
{
    if (!askAndLoad()) {
        // Never shown, so never closed: nothing else would free it.
        deleteLater();
        return;
    }
    // Its bottom stays on the screen the caret is on, above the task bars.
    const QRect area = screenArea(QPoint(x, y));
    // QRect::bottom() is the last row inside, hence the + 1. With an area 1080 high from 0, y 900
    // and height 300 give 1080 < 1200, so y becomes 780.
    if (area.bottom() + 1 < y + height())
        y = area.bottom() + 1 - height();
    move(x, y);
    QWidget::show();
    activateWindow();
    optionList.setFocus();
}

bool SuggestionWindow::loadSuggestions(const QStringList* options)
{
    optionList.clear();
    if (options)
        optionList.addItems(*options);
    if (optionList.count() > 0)
        optionList.setCurrentRow(0);
    const int half = screenArea(pos()).height() / 2;
    const int row = optionList.count() > 0 ? optionList.sizeHintForRow(0) : 0;
    const int rows = optionList.count() * row + 2 * optionList.frameWidth();
    // Five rows of 18 with a frame of 1 give 92; thirty give 542, cut to 520 on a screen area 1040
    // high.
    resize(120, std::min(rows, half));
    return true;
}

bool SuggestionWindow::optionList_KeyDown(const QString& key)
{
    const int code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 27:
    case 8:
    case 127:
        cancel(true);
        return true;
    case 9:
    case 13:
    case 3:
    case 32:
        submit(QString());
        return true;
    case 28:
    case 29:
    case 30:
    case 31:
        return false;
    default:
        break;
    }
    send(KindKey, key);
    // The editor handles the key during the send, and a loss of focus there may already have ended
    // the popup.
    if (optionSubmitted)
        return true;
    Message message(this, this);
    message.addInfo(1, KindAskOptions);
    MessageCenter::sendMessage(message);
    const auto options = message.Info(3).value<std::shared_ptr<AutocompleteOptions>>();
    if (!options) {
        cancel(true);
        return true;
    }
    loadSuggestions(&options->Options);
    if (optionList.count() == 0)
        cancel(true);
    return true;
}

bool SuggestionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &optionList) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            QString text =
                key->key() == Qt::Key_Delete ? QString(QChar(127)) : classicKeyText(key->key());
            if (text.isEmpty())
                text = key->text();
            // Keys without text, such as a modifier alone, go on to the list.
            if (text.isEmpty())
                return false;
            return optionList_KeyDown(text);
        }
        if (event->type() == QEvent::FocusOut)
            optionList_LostFocus();
    }
    return QWidget::eventFilter(watched, event);
}

void SuggestionWindow::submit(const QString& option)
{
    if (optionSubmitted)
        return;
    // Set before the send: if the control takes the focus back while handling it, the FocusOut
    // calls cancel, which must then do nothing.
    optionSubmitted = true;
    QString chosen = option;
    if (chosen.isEmpty() && optionList.currentItem())
        chosen = optionList.currentItem()->text();
    send(KindOption, chosen);
    Timer1.start();
}

void SuggestionWindow::cancel(bool giveFocusBack)
{
    if (optionSubmitted)
        return;
    optionSubmitted = true;
    send(KindCancel, giveFocusBack);
    Timer1.start();
}
