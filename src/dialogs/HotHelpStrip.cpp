#include "dialogs/HotHelpStrip.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

HotHelpStrip::HotHelpStrip(const QFont& font, QWidget* parent) : QWidget(parent)
{
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
}

void HotHelpStrip::setHelpText(const QString& text)
{
    if (helpText == text)
        return;
    helpText = text;
    update();
}

void HotHelpStrip::attach(QWidget* control, const QString& sentence)
{
    m_sentences.insert(control, sentence);
    control->installEventFilter(this);
}

bool HotHelpStrip::eventFilter(QObject* watched, QEvent* event)
{
    const auto found = m_sentences.constFind(watched);
    if (found != m_sentences.constEnd()) {
        if (event->type() == QEvent::Enter)
            setHelpText(found.value());
        else if (event->type() == QEvent::Leave)
            setHelpText(QString());
    }
    return QWidget::eventFilter(watched, event);
}

void HotHelpStrip::paintSunken(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), QColor(220, 220, 220));
    painter.setPen(QPen(palette().color(QPalette::Dark), 2));
    painter.drawLine(0, h - 2, 0, 0);
    painter.drawLine(0, 0, w - 2, 0);
    painter.setPen(QPen(palette().color(QPalette::Light), 2));
    painter.drawLine(w - 2, 0, w - 2, h - 2);
    painter.drawLine(w - 2, h - 2, 0, h - 2);
}

void HotHelpStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (sunken)
        paintSunken(painter);
    else
        painter.eraseRect(rect());
    if (helpText.isEmpty())
        return;
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font());
    // First baseline at y 16, lower for a font too tall to fit above it,
    // wrapped 5 pixels inside each side.
    const QRect area(5, std::max(16 - metrics.ascent(), 0), width() - 10, height());
    painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, helpText);
}
