#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QString>

#include <memory>
#include <optional>

class QPaintDevice;

// The drawing surface the editor's painting code works on: a pen state in the
// framework's terms (font name and size, style flags, fore colour, pen size)
// over a QPainter, measuring with QFontMetricsF on the same device.
class EditGraphics
{
public:
    explicit EditGraphics(QPaintDevice* device);
    ~EditGraphics();
    EditGraphics(const EditGraphics&) = delete;
    EditGraphics& operator=(const EditGraphics&) = delete;

    // The font of a name and size as the control uses it: pixel size, kerning off;
    // "System" and "SmallSystem" are the platform's fonts, size 0 the default size.
    static QFont makeFont(const QString& name, int size, bool bold, bool italic, bool underline);

    const QString& TextFont() const { return mTextFont; }
    void setTextFont(const QString& name);
    int TextSize() const { return mTextSize; }
    void setTextSize(int size);
    bool Bold() const { return mBold; }
    void setBold(bool on);
    bool Italic() const { return mItalic; }
    void setItalic(bool on);
    bool Underline() const { return mUnderline; }
    void setUnderline(bool on);

    quint32 ForeColor = 0;
    int PenWidth = 1;
    int PenHeight = 1;

    int Width() const;
    int Height() const;
    double StringWidth(const QString& text);
    int TextHeight();
    int TextAscent();
    int StringHeight(const QString& text, int wrapWidth);

    void DrawString(const QString& text, double x, double y, int wrapWidth = 0);
    void FillRect(double x, double y, double width, double height);
    void DrawRect(double x, double y, double width, double height);
    void DrawLine(double x1, double y1, double x2, double y2);
    void FillRoundRect(double x, double y, double width, double height, double cornerWidth,
                       double cornerHeight);
    void DrawOval(double x, double y, double width, double height);
    void DrawPicture(const QImage& picture, double x, double y);
    void DrawPicture(const QImage& picture, double x, double y, double width, double height,
                     double sourceX, double sourceY, double sourceWidth, double sourceHeight);

    QPainter& painter();
    const QFont& font();

private:
    const QFontMetricsF& metrics();
    void fontChanged();

    QPaintDevice* device;
    std::unique_ptr<QPainter> mPainter;
    QString mTextFont;
    int mTextSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
    std::optional<QFont> mFont;
    std::optional<QFontMetricsF> mMetrics;
};
