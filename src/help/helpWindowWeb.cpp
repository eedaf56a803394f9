#include "helpWindowWeb.h"

#include "helpSplitBar.h"

#include "app/GlobalsModule.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

constexpr Qt::Edges leftTopBottom = Qt::LeftEdge | Qt::TopEdge | Qt::BottomEdge;
constexpr Qt::Edges leftRightBottom = Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges rightBottom = Qt::RightEdge | Qt::BottomEdge;
constexpr Qt::Edges allEdges = Qt::LeftEdge | Qt::RightEdge | Qt::TopEdge | Qt::BottomEdge;

QLabel* captionBar(QWidget* parent, const QString& caption)
{
    auto* bar = new QLabel(caption, parent);
    bar->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bar->setIndent(5);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// The arrow keys as one-character texts, as the key handler tests them.
QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    default:
        return event->text();
    }
}

helpWindowWeb* helpWindowFor(QPointer<helpWindowWeb>& instance)
{
    if (!instance) {
        instance = new helpWindowWeb;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, instance.data(),
                         &QObject::deleteLater);
        instance->show();
    }
    return instance;
}

} // namespace

helpWindowWeb* helpWindowWebScriptHelp()
{
    static QPointer<helpWindowWeb> instance;
    return helpWindowFor(instance);
}

helpWindowWeb* helpWindowWebQLHelp()
{
    static QPointer<helpWindowWeb> instance;
    return helpWindowFor(instance);
}

helpWindowWeb::helpWindowWeb()
{
    setWindowTitle(QStringLiteral("Help Window"));
    resize(600, 400);
    setMinimumSize(400, 300);
    setMaximumSize(32000, 32000);
    CreateControls();
}

void helpWindowWeb::place(QWidget* control, const QRect& rect, Qt::Edges locked)
{
    control->setGeometry(rect);
    m_locked.append({control, locked});
}

void helpWindowWeb::CreateControls()
{
    topicsList = new QTreeWidget(this);
    topicsList->setColumnCount(1);
    topicsList->header()->hide();
    topicsList->setSelectionMode(QAbstractItemView::SingleSelection);
    topicsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    topicsList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    topicsList->setFont(QFont(QStringLiteral("Geneva")));
    topicsList->installEventFilter(this);
    place(topicsList, QRect(13, 30, 140, 285), leftTopBottom);

    GroupBox1 = new QGroupBox(QStringLiteral("Search Help"), this);
    QFont bold = GroupBox1->font();
    bold.setBold(true);
    GroupBox1->setFont(bold);
    place(GroupBox1, QRect(13, 333, 575, 55), leftRightBottom);

    findEdit = new QLineEdit(this);
    findEdit->setFont(QFont(QStringLiteral("Geneva")));
    place(findEdit, QRect(20, 356, 425, 22), leftRightBottom);

    findButton = new QPushButton(QStringLiteral("Find"), this);
    findButton->setDefault(true);
    place(findButton, QRect(458, 356, 118, 20), rightBottom);

    moveBar = new helpSplitBar(this);
    place(moveBar, QRect(154, 30, 12, 285), leftTopBottom);

    Label.append(captionBar(this, QStringLiteral("Topics")));
    place(Label[0], QRect(13, 4, 140, 22), Qt::LeftEdge | Qt::TopEdge);

    hViewer = new QTextBrowser(this);
    hViewer->setOpenLinks(true);
    hViewer->setOpenExternalLinks(false);
    place(hViewer, QRect(168, 30, 420, 285), allEdges);

    status = new QLabel(this);
    status->setFont(QApplication::font("QSmallFont"));
    place(status, QRect(168, 320, 420, 16), leftRightBottom);

    Label.append(captionBar(this, QStringLiteral("Help Text")));
    place(Label[1], QRect(168, 4, 420, 22), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);

    connect(topicsList, &QTreeWidget::itemSelectionChanged, this,
            &helpWindowWeb::topicsList_Change);
    connect(topicsList, &QTreeWidget::itemDoubleClicked, this,
            &helpWindowWeb::topicsList_DoubleClick);
    // The list would toggle a folder on a double-click itself; the handler does it.
    topicsList->setExpandsOnDoubleClick(false);
    connect(topicsList, &QTreeWidget::itemExpanded, this, &helpWindowWeb::topicsList_ExpandRow);
    connect(topicsList, &QTreeWidget::itemCollapsed, this,
            [](QTreeWidgetItem* row) { qDeleteAll(row->takeChildren()); });
    connect(findEdit, &QLineEdit::textChanged, this, &helpWindowWeb::findEdit_TextChange);
    connect(findEdit, &QLineEdit::returnPressed, this, [this] {
        if (findButton->isEnabled())
            findButton_Action();
    });
    connect(findButton, &QPushButton::clicked, this, &helpWindowWeb::findButton_Action);
    moveBar->moveBar_MouseDrag = [this](int x) { moveBar_MouseDrag(x); };
    moveBar->moveBar_MouseUp = [this] { helpAdjustColumns(m_helpOldColumn); };
    connect(hViewer, &QTextBrowser::highlighted, this, [this](const QUrl& link) {
        hViewer_StatusChanged(link.isEmpty() ? QString()
                                             : hViewer->source().resolved(link).toString());
    });
    connect(hViewer, &QTextBrowser::sourceChanged, this, &helpWindowWeb::hViewer_TitleChanged);
    m_helpOldColumn = moveBar->x();
}

void helpWindowWeb::resizeEvent(QResizeEvent* event)
{
    const QSize old = event->oldSize().isValid() ? event->oldSize() : QSize(600, 400);
    const int dw = event->size().width() - old.width();
    const int dh = event->size().height() - old.height();
    for (const LockedControl& entry : std::as_const(m_locked)) {
        QRect r = entry.control->geometry();
        if (entry.locked & Qt::RightEdge) {
            if (entry.locked & Qt::LeftEdge)
                r.setWidth(r.width() + dw);
            else
                r.moveLeft(r.left() + dw);
        }
        if (entry.locked & Qt::BottomEdge) {
            if (entry.locked & Qt::TopEdge)
                r.setHeight(r.height() + dh);
            else
                r.moveTop(r.top() + dh);
        }
        entry.control->setGeometry(r);
    }
}

void helpWindowWeb::helpAdjustColumns(int x)
{
    topicsList->resize(x - topicsList->x() - 2, topicsList->height());
    Label[0]->resize(topicsList->width(), Label[0]->height());
    moveBar->move(x, moveBar->y());
    const int viewerLeft = x + 15;
    const int viewerWidth = width() - viewerLeft - 15;
    hViewer->setGeometry(viewerLeft, hViewer->y(), viewerWidth, hViewer->height());
    Label[1]->setGeometry(viewerLeft, Label[1]->y(), viewerWidth, Label[1]->height());
    status->setGeometry(viewerLeft, status->y(), viewerWidth, status->height());
    m_helpOldColumn = x;
    update();
}

void helpWindowWeb::moveBar_MouseDrag(int x)
{
    x = std::max(x, 100);
    x = std::min(x, width() - 300);
    m_helpOldColumn = x;
    helpAdjustColumns(x);
}

void helpWindowWeb::helpShow(const QString& folder)
{
    if (!m_helpInited) {
        if (folder.isEmpty() || !QFileInfo(folder).isDir())
            return;
        helpInit(folder);
    }
    show();
    raise();
    activateWindow();
}

void helpWindowWeb::helpInit(const QString& folder)
{
    findEdit->clear();
    m_index.scan(folder);
    helpDisplayTopics();
    if (topicsList->topLevelItemCount() > 0)
        topicsList->setCurrentItem(topicsList->topLevelItem(0));
    m_helpInited = true;
}

void helpWindowWeb::helpDisplayTopics()
{
    topicsList->clear();
    const CIDictionary<bool>& indent = m_index.helpIndent;
    for (int i = 0; i < indent.Count(); ++i) {
        if (indent.Value(i))
            continue;
        auto* row = new QTreeWidgetItem(topicsList, QStringList(indent.Key(i)));
        if (i + 1 < indent.Count() && indent.Value(i + 1))
            row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void helpWindowWeb::topicsList_ExpandRow(QTreeWidgetItem* row)
{
    if (row->childCount() > 0)
        return;
    const CIDictionary<bool>& indent = m_index.helpIndent;
    for (int i = m_index.helpReturnIndex(row->text(0)) + 1; i < indent.Count(); ++i) {
        if (!indent.Value(i))
            break;
        new QTreeWidgetItem(row, QStringList(indent.Key(i)));
    }
}

QTreeWidgetItem* helpWindowWeb::selectedRow() const
{
    // The selection changes before the current item does, so the change
    // handler asks the selection.
    const QList<QTreeWidgetItem*> selected = topicsList->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

QList<QTreeWidgetItem*> helpWindowWeb::visibleRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (int i = 0; i < topicsList->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = topicsList->topLevelItem(i);
        rows.append(row);
        if (row->isExpanded()) {
            for (int c = 0; c < row->childCount(); ++c)
                rows.append(row->child(c));
        }
    }
    return rows;
}

void helpWindowWeb::helpShowTopic(const QString& title)
{
    if (const auto file = m_index.helpHTML.find(title))
        hViewer->setSource(QUrl::fromLocalFile(*file));
}

void helpWindowWeb::topicsList_Change()
{
    if (!m_helpDontChange) {
        QTreeWidgetItem* row = selectedRow();
        helpShowTopic(row ? row->text(0) : QString());
    }
    m_helpDontChange = false;
}

void helpWindowWeb::topicsList_DoubleClick()
{
    if (QTreeWidgetItem* row = selectedRow())
        row->setExpanded(!row->isExpanded());
}

void helpWindowWeb::hViewer_TitleChanged(const QUrl& page)
{
    QString title = m_index.titleForFile(page.toLocalFile());
    if (title.isEmpty())
        title = hViewer->documentTitle();
    m_helpDontChange = true;
    helpSelectTopic(title);
}

void helpWindowWeb::helpSelectTopic(const QString& title)
{
    if (m_index.helpHTML.HasKey(title)) {
        QTreeWidgetItem* opened = nullptr;
        int r = 0;
        QList<QTreeWidgetItem*> rows = visibleRows();
        while (r < rows.size()) {
            QTreeWidgetItem* row = rows[r];
            if (TextEquals(row->text(0), title)) {
                if (selectedRow() != row)
                    topicsList->setCurrentItem(row);
                break;
            }
            const bool closedFolder =
                row->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator && !row->isExpanded();
            if (closedFolder) {
                if (opened) {
                    opened->setExpanded(false);
                    rows = visibleRows();
                    r = int(rows.indexOf(opened)) + 1;
                    opened = nullptr;
                } else {
                    row->setExpanded(true);
                    rows = visibleRows();
                    opened = row;
                    ++r;
                }
            } else {
                ++r;
            }
        }
    }
    m_helpDontChange = false;
}

void helpWindowWeb::hViewer_StatusChanged(const QString& statusText)
{
    QString text;
    if (statusText.contains(QLatin1Char('/'))) {
        QString address = statusText;
        address.replace(QStringLiteral("%20"), QStringLiteral(" "));
        text = QStringLiteral("Go to file \"") + address.mid(address.lastIndexOf('/') + 1);
    }
    status->setText(text);
    status->repaint();
}

bool helpWindowWeb::Event_KeyDown(const QString& key)
{
    if (findEdit->hasFocus())
        return false;
    QTreeWidgetItem* current = selectedRow();
    if (!current)
        return true;
    const QList<QTreeWidgetItem*> rows = visibleRows();
    const int r = int(rows.indexOf(current));
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    switch (code) {
    case 29:
        if (!current->isExpanded())
            current->setExpanded(true);
        return true;
    case 28:
        if (current->isExpanded())
            current->setExpanded(false);
        return true;
    case 30:
        topicsList->setCurrentItem(rows[r > 0 ? r - 1 : rows.size() - 1]);
        return true;
    case 31:
        topicsList->setCurrentItem(rows[r + 1 < rows.size() ? r + 1 : 0]);
        return true;
    default:
        return false;
    }
}

void helpWindowWeb::keyPressEvent(QKeyEvent* event)
{
    if (!Event_KeyDown(keyText(event)))
        QWidget::keyPressEvent(event);
}

bool helpWindowWeb::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == topicsList && event->type() == QEvent::KeyPress)
        return Event_KeyDown(keyText(static_cast<QKeyEvent*>(event)));
    return QWidget::eventFilter(watched, event);
}

void helpWindowWeb::closeEvent(QCloseEvent* event)
{
    if (GlobalsModule::gQuitting) {
        event->accept();
        return;
    }
    hide();
    event->ignore();
}

void helpWindowWeb::findEdit_TextChange()
{
    findButton->setText(QStringLiteral("Find"));
    findButton->setEnabled(!findEdit->text().isEmpty());
}

void helpWindowWeb::findButton_Action()
{
    findButton->setText(QStringLiteral("Find Next"));
    const QString wanted = findEdit->text();
    const int n = int(m_index.helpSearchText.size());
    QTreeWidgetItem* current = selectedRow();
    const int s = current ? m_index.helpReturnIndex(current->text(0)) : -1;
    // The pages are searched in reading order; a topic's position is that of
    // its first page.
    int start = 0;
    if (s >= 0) {
        const QString selected = m_index.helpIndent.Key(s);
        for (int i = 0; i < n; ++i) {
            if (TextEquals(m_index.pageTitle(i), selected)) {
                start = i + 1;
                break;
            }
        }
    }
    for (int step = 0; step < n; ++step) {
        const int i = (start + step) % n;
        if (m_index.helpSearchText[i].contains(wanted, Qt::CaseInsensitive)) {
            helpSelectTopic(m_index.pageTitle(i));
            return;
        }
    }
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("Sorry, I couldn't find \u2018") + wanted +
                      QStringLiteral("\u2019 anywhere in the help files."),
                  this);
    findButton->setText(QStringLiteral("Find"));
}
