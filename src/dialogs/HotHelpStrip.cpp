/*
 * Shows one sentence about whatever control the pointer is over. attach() stores a sentence per
 * control and filters that control's events, so Enter and Leave reach setHelpText(), which
 * repaints the strip. Every sentence, attached or shown, also passes through learn(), which raises
 * the height the size hints report. Attaching the sentences before the dialog is shown therefore
 * settles the height before the pointer moves.
 */
#include "dialogs/HotHelpStrip.h"

#include "framework/AccessibleRole.h"
#include "framework/TextContrast.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace {

// The text stands this far inside the strip's edges.
constexpr int kInset = 5;

} // namespace

HotHelpStrip::HotHelpStrip(const QFont& font, QWidget* parent) : QWidget(parent)
{
    // The font comes first because the minimum width, and later each sentence's height, is
    // measured with it.
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    AccessibleRole::set(this, QAccessible::StaticText);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumWidth(fontMetrics().averageCharWidth() * 48);
}

void HotHelpStrip::setHelpText(const QString& text)
{
    if (helpText == text)
        return;
    helpText = text;
    setAccessibleName(text);
    learn(text);
    update();
}

void HotHelpStrip::attach(QWidget* control, const QString& sentence)
{
    m_sentences.insert(control, sentence);
    control->installEventFilter(this);
    learn(sentence);
}

void HotHelpStrip::learn(const QString& sentence)
{
    // Measured at the least width, where a sentence wraps into the most lines. With an average
    // character 6 wide the strip is 288 wide and wraps at 278.
    const QRect wrapped = fontMetrics().boundingRect(
        QRect(0, 0, minimumWidth() - 2 * kInset, QWIDGETSIZE_MAX), Qt::TextWordWrap, sentence);
    // The height only grows, so a shorter sentence never makes the dialog jump.
    if (wrapped.height() <= m_textHeight)
        return;
    m_textHeight = wrapped.height();
    updateGeometry();
}

QSize HotHelpStrip::minimumSizeHint() const
{
    // Two lines at the least, so a strip shown empty keeps its place.
    const int lines = std::max(m_textHeight, 2 * fontMetrics().lineSpacing());
    return QSize(minimumWidth(), lines + 2 * kInset);
}

QSize HotHelpStrip::sizeHint() const
{
    return minimumSizeHint();
}

QRect HotHelpStrip::textArea() const
{
    return rect().adjusted(kInset, kInset, -kInset, -kInset);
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
    // The base class lets the event through, so the control still gets its own Enter and Leave.
    return QWidget::eventFilter(watched, event);
}

// The sunken area is the window's colour a shade towards its text, so it
// stands out on light and dark desktops alike.
QColor HotHelpStrip::sunkenColor() const
{
    const QColor window = palette().color(QPalette::Window);
    const QColor text = palette().color(QPalette::WindowText);
    constexpr float shade = 0.08f;
    // Each channel goes 8% of the way to the text: window 1.0 and text 0.0 give 0.92.
    return QColor::fromRgbF(window.redF() + (text.redF() - window.redF()) * shade,
                            window.greenF() + (text.greenF() - window.greenF()) * shade,
                            window.blueF() + (text.blueF() - window.blueF()) * shade);
}

void HotHelpStrip::paintSunken(QPainter& painter)
{
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), sunkenColor());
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
    // The background is painted by now, so an emptied strip loses its old sentence.
    if (helpText.isEmpty())
        return;
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(sunken ? TextContrast::readableOn(sunkenColor(), text) : text);
    painter.drawText(textArea(), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, helpText);
}
