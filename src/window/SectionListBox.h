#pragma once

#include <QPoint>
#include <QTreeWidget>

class Document;
class SectionListDrag;
class SectionListOwner;

// The section list: one row per section, a colour chip per row, italics for a
// section with an open view window. Rows drag out as sections, reorder within
// the list, and take dropped sections, text and files. Its events go to the
// topicsList_ handlers of its owner and, for drags and the pointer, to the
// owner's SectionListDrag.
class SectionListBox : public QTreeWidget
{
    Q_OBJECT
public:
    SectionListBox(SectionListOwner& owner, QWidget* parent);
    // The drags, drops and pointer moves go there from now on.
    void setDragHandler(SectionListDrag* drags) { m_drags = drags; }

    int ListIndex() const;
    int ListCount() const { return topLevelItemCount(); }
    QString List(int row) const;
    void setList(int row, const QString& text);
    QString Text() const { return List(ListIndex()); }
    void AddRow(const QString& text);
    void RemoveRow(int row);
    bool CellItalic(int row) const;
    void setCellItalic(int row, bool italic);
    // Divider lines under the rows: 1 none, 2 thin dotted, 3 thin solid, 4 thick.
    int gridLines() const { return m_gridLines; }
    void setGridLines(int style);
    void setListFont(const QString& family, int size);

    // Keeps one row per section of the document, named as the section, from
    // now on. The window connects its own bookkeeping first, so that it runs
    // before a row comes or goes (Qt calls slots in the order connected).
    void followDocument(const Document& doc);
    const Document* document() const { return m_doc; }

    // Selects a row without reporting it; the window runs the swap itself.
    void selectQuietly(int row);
    // The row under a point of the viewport, -1 for none.
    int rowAt(const QPoint& point) const;
    // A key typed in the list is choosing the row: the list keeps the keyboard.
    bool choosingByKey() const { return m_choosingByKey; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    // Drags a row out; the row stays unselected, and the pane keeps the section it shows.
    void dragRow(int row);
    bool accepts(const QDropEvent* event) const;
    void showRowsFrom(int row);
    void rowInserted(int n);
    int dropRow(const QDropEvent* event) const;

    SectionListOwner& m_owner;
    SectionListDrag* m_drags = nullptr;
    const Document* m_doc = nullptr;
    int m_gridLines = 1;
    bool m_quiet = false;
    bool m_choosingByKey = false;
    int m_pressedRow = -1; // pressed with the left button; a release selects it
    QPoint m_pressPoint;
    int m_draggedRow = -1; // while a row drag is under way
};
