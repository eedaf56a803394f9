#pragma once

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QPainter;
class QWidget;
class pLineClass;

// The print engine: it lays the print text out into pages of lines of style
// runs, draws them into the preview picture or onto the printer, and is the
// print preview window. Arrays are 1-based; element 0 stays unused.
class PrintDialog : public QDialog
{
    Q_OBJECT
public:
    explicit PrintDialog(QWidget* parent = nullptr);
    ~PrintDialog() override;

    // Style bank: one entry per style run of the print text.
    QList<bool> STBold{false}, STItalic{false}, STUnderline{false};
    QList<QString> STFont{QString()};
    QList<int> STSize{0};
    QList<QColor> STColor{QColor(Qt::black)};
    QList<int> STStartChar{0};

    int leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int pageWidth = 0, pageHeight = 0;

    QList<std::shared_ptr<pLineClass>> pages{nullptr};
    int currentPage = 0;
    int currentLine = 0;
    int currentSnippet = 0;
    int totalPages = 0;
    int x = 0, y = 0;
    QImage p; // the preview's page picture, printer page size in points
    QList<QString> sectionList{QString()};
    QString defaultSection;
    int theSectionNumber = 0;
    bool pressed = false;
    int progValue = 0;
    bool doProgress = false;

    QLabel* LabelPage = nullptr;
    QCheckBox* CheckHeader = nullptr;
    QCheckBox* CheckFooter = nullptr;
    QWidget* Preview = nullptr;

    // Page model
    void addPage();
    void addLine();
    void addSnippet(bool bold, const QColor& color, bool italic, const QString& font, int size,
                    bool underline, const QString& text);
    void buildStyleBank2();
    void buildStyleBankOLD();
    static int StringToBinary(const QByteArray& s);
    static int inlineChars(const QByteArray& s, int skip, int count);
    static QColor RGBshort(int red, int green, int blue);
    static QString nthFieldFast(QString& s, const QString& delimiter);
    int getMaxPointSize(int page, int line) const;
    static int myStringWidth(const QPainter& g, const QString& s);
    static void setStyle(QPainter& g, bool bold, const QColor& color, bool italic,
                         const QString& font, int size, bool underline);

    // Line wrapping
    QString wrapText(const QPainter& g, const QString& s) const;
    QString wrapText2(const QPainter& g, const QString& s, int w) const;

    // Pagination
    void buildDoc();

    // Drawing
    void drawLine(QPainter& g, int page, int line);
    void displayPage(QPainter& g, int page);
    void drawHeader(QPainter& g, int page);
    void drawFooter(QPainter& g, int page);

private:
    void setRunStyle(QPainter& g, int run) const;
    void layoutSegment(QPainter& g, int run, QString t);
    int startMarkers(QString& stretch);
    void endLine();
    void checkPage();
    QString forcedCut(const QPainter& g, const QString& t) const;
    void drawHeadFoot(QPainter& g, int page, bool header);
};
