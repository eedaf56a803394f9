#pragma once

#include <QHash>
#include <QWidget>

class QPainter;

// The help strip at the bottom of a dialog: it shows a sentence about the
// control under the pointer and empties when the pointer leaves it. It is
// as high as the longest sentence it has shown needs at its least width, so
// that no sentence is cut.
class HotHelpStrip : public QWidget
{
    Q_OBJECT

public:
    HotHelpStrip(const QFont& font, QWidget* parent);

    QString helpText;
    // Drawn as a sunken grey area instead of on the dialog's background.
    bool sunken = false;
    void setHelpText(const QString& text);

    // Shows the sentence while the pointer is inside the control.
    void attach(QWidget* control, const QString& sentence);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor sunkenColor() const;
    void paintSunken(QPainter& painter);
    void learn(const QString& sentence);
    QRect textArea() const;
    QHash<QObject*, QString> m_sentences;
    int m_textHeight = 0; // of the tallest sentence at the least width
};
