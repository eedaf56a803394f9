/*
 * Filters the events of an edit field and its viewport, passing keys, left clicks, mouse entry and
 * dropped URLs to the owner, whose answer to a key or click decides whether the field still sees
 * it. A context-menu event first settles the caret, then selects the word there and builds a menu
 * from the spelling lists and the owner's items. The chosen item acts on that selection, so the
 * word must stay selected while the menu is open.
 */
#include "spelling/EFSpellingClass.h"

#include "framework/EditField.h"
#include "framework/KeyText.h"
#include "framework/Seams.h"
#include "spelling/PaneEventSink.h"
#include "spelling/spellingModule.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>
#include <QUrl>

// Holds a value only while the owner handles a key or mouse press, so the modifier functions
// answer for that event even if the keys have since been released. It is static and thus shared by
// every pane.
std::optional<int> EFSpellingClass::s_eventModifiers;

namespace {

const QChar kOpenMark(0x2018);
const QChar kCloseMark(0x2019);

// The object name is what ContextualMenuAction later goes by; the caption "-" makes a separator.
QAction* appendItem(QMenu* menu, const QString& name, const QString& caption)
{
    QAction* item = caption == QLatin1String("-") ? menu->addSeparator() : menu->addAction(caption);
    item->setObjectName(name);
    return item;
}

// The word between the opening mark and the closing mark that ends a caption.
QString captionWord(const QString& caption)
{
    const qsizetype open = caption.indexOf(kOpenMark);
    if (open < 0 || !caption.endsWith(kCloseMark))
        return QString();
    // In "Learn ‘teh’" the opening mark is at 6 and the size is 11, so 3 characters from 7 are
    // taken. Using the final closing mark keeps an apostrophe inside a word such as don’t.
    return caption.mid(open + 1, caption.size() - open - 2);
}

} // namespace

EFSpellingClass::EFSpellingClass(EditField* pane, PaneEventSink& owner)
    : QObject(pane), m_pane(pane), w(owner)
{
    setObjectName(QStringLiteral("EFSpellingClass"));
    pane->setContextMenuPolicy(Qt::DefaultContextMenu);
    // Key events reach the pane itself, but clicks and drops reach its viewport, so both are
    // watched.
    pane->installEventFilter(this);
    pane->viewport()->installEventFilter(this);
}

bool EFSpellingClass::optionKey()
{
    return s_eventModifiers ? (*s_eventModifiers & Qt::AltModifier) : Seams::optionKey();
}

bool EFSpellingClass::commandKey()
{
    // On macOS Qt reports the Command key as ControlModifier and the Control key as MetaModifier.
    return s_eventModifiers ? (*s_eventModifiers & Qt::ControlModifier) : Seams::commandKey();
}

bool EFSpellingClass::shiftKey()
{
    return s_eventModifiers ? (*s_eventModifiers & Qt::ShiftModifier) : Seams::shiftKey();
}

bool EFSpellingClass::controlKey()
{
    const int modifiers =
        s_eventModifiers ? *s_eventModifiers : int(QGuiApplication::queryKeyboardModifiers());
    return modifiers & Qt::MetaModifier;
}

QString EFSpellingClass::keyText(int qtKey, const QString& text)
{
    if (const QString classic = classicKeyText(qtKey); !classic.isEmpty())
        return classic;
    if (!text.isEmpty() && text.at(0).isPrint())
        return text.left(1);
    // With Control (Meta) held the event carries no printable text.
    if (qtKey >= Qt::Key_Space && qtKey <= Qt::Key_AsciiTilde)
        return QString(QChar(qtKey)).toLower();
    return QString();
}

bool EFSpellingClass::keyPress(QKeyEvent* event)
{
    const QString key = keyText(event->key(), event->text());
    if (key.isEmpty())
        return false;
    s_eventModifiers = int(event->modifiers());
    const bool dealt = w.wpText_KeyDown(key);
    s_eventModifiers.reset();
    return dealt;
}

bool EFSpellingClass::eventFilter(QObject* watched, QEvent* event)
{
    // Events can still arrive while the pane is being destroyed, when the pointer is already null.
    if (!m_pane)
        return false;
    const bool onViewport = watched == m_pane->viewport();
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched == m_pane)
            return keyPress(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        if (onViewport) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Other buttons go on to the field; a right-click is dealt with as a ContextMenu
            // event.
            if (mouse->button() != Qt::LeftButton)
                break;
            s_eventModifiers = int(mouse->modifiers());
            const QPoint p = mouse->position().toPoint();
            const bool dealt = w.wpText_MouseDown(p.x(), p.y());
            s_eventModifiers.reset();
            return dealt;
        }
        break;
    case QEvent::Enter:
        if (watched == m_pane)
            w.wpText_MouseEnter();
        break;
    case QEvent::ContextMenu: {
        const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        // A menu opened from the keyboard keeps the caret where it is.
        if (menuEvent->reason() == QContextMenuEvent::Mouse)
            placeCaretAt(menuEvent->globalPos());
        showContextualMenu(menuEvent->globalPos());
        return true;
    }
    case QEvent::Drop:
        if (onViewport) {
            auto* drop = static_cast<QDropEvent*>(event);
            // Drops without URLs, such as dragged text, are left to the field.
            if (drop->mimeData()->hasUrls()) {
                w.wpText_DropObject(drop->mimeData());
                drop->acceptProposedAction();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return false;
}

// A right-click beside the selection puts the caret after the character under
// the pointer, so that the menu speaks of the word clicked, not of a word
// elsewhere; a right-click on the selection leaves it to the menu.
void EFSpellingClass::placeCaretAt(const QPoint& globalPosition)
{
    const QPoint point = m_pane->viewport()->mapFromGlobal(globalPosition);
    const QTextCursor cursor = m_pane->cursorForPosition(point);
    int at = cursor.position();
    // cursorForPosition gives the nearest gap between characters. On the left half of the d in
    // "cat dog" that is 4, so at becomes 5, the d's 1-based position; 4 would mean the space and
    // find no word. At a block's end no character follows on that line.
    if (!cursor.atBlockEnd() && point.x() >= m_pane->cursorRect(cursor).center().x())
        ++at;
    const int start = m_pane->SelStart();
    // A selection starting at 4 with length 3 covers at values 5 to 7.
    if (m_pane->SelLength() > 0 && at > start && at <= start + m_pane->SelLength())
        return;
    m_pane->setSelStart(at);
    m_pane->setSelLength(0);
}

void EFSpellingClass::showContextualMenu(const QPoint& globalPosition)
{
    auto* menu = new QMenu(m_pane);
    // popup returns at once, so the menu must outlive this call and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    ConstructContextualMenu(menu);
    connect(menu, &QMenu::triggered, this, [this](QAction* item) { ContextualMenuAction(item); });
    menu->popup(globalPosition);
}

void EFSpellingClass::ConstructContextualMenu(QMenu* menu)
{
    // Until the lists are in place checkWord accepts every word, and a misspelling would be
    // offered for lookup.
    spellingModule::finishReading();
    EditField& field = *m_pane;
    field.setSelLength(0);
    int position = field.SelStart();
    // With the caret at 5 in "cat dog", grabWord returns "dog" and sets position to 4, the value
    // setSelStart needs to select it.
    const QString word = spellingModule::grabWord(field.Text(), position);
    if (!word.isEmpty()) {
        field.setSelStart(position);
        field.setSelLength(static_cast<int>(word.size()));
        if (spellingModule::checkWord(word, false, false)) {
            appendItem(menu, QStringLiteral("lookup"), QStringLiteral("Lookup in Dictionary"));
        } else {
            for (const QString& guess : spellingModule::returnSuggestions(word)) {
                QAction* item = appendItem(menu, QStringLiteral("guess"), guess);
                // The placeholder for no suggestions is shown but cannot be chosen, or it would
                // replace the word.
                item->setEnabled(guess != spellingModule::kNoSuggestions);
            }
            appendItem(menu, QStringLiteral("Separator"), QStringLiteral("-"));
            appendItem(menu, QStringLiteral("learn"),
                       QStringLiteral("Learn ") + kOpenMark + word + kCloseMark);
            appendItem(menu, QStringLiteral("ignore"),
                       QStringLiteral("Ignore ") + kOpenMark + word + kCloseMark);
        }
        appendItem(menu, QStringLiteral("Separator"), QStringLiteral("-"));
    }
    w.wpText_ConstructContextualMenu(menu);
}

bool EFSpellingClass::ContextualMenuAction(QAction* item)
{
    const QString name = item->objectName();
    if (name == QLatin1String("learn") || name == QLatin1String("ignore")) {
        // Learn also saves the word to the user dictionary; Ignore makes it known only until the
        // program quits.
        spellingModule::addWord(captionWord(item->text()), name == QLatin1String("learn"));
        return true;
    }
    if (name == QLatin1String("lookup")) {
        Seams::openUrl(QUrl(QStringLiteral("dict:///") +
                            QString::fromLatin1(QUrl::toPercentEncoding(m_pane->SelText()))));
        return true;
    }
    if (name == QLatin1String("guess")) {
        // Replaces the word selected when the menu was built.
        m_pane->setSelText(item->text());
        return true;
    }
    // The owner's own answer is dropped, as false here only means that the item was not a spelling
    // one.
    w.wpText_ContextualMenuAction(item->text());
    return false;
}
