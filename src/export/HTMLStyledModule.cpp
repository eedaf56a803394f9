/*
 * Turns a text and its classic style scrap into HTML in one pass. The scrap is first parsed into
 * runs whose starts lie within the text and never go backwards; each run then yields a pair of tag
 * strings, and the stretch up to the next run's start is written between them. Only values that
 * differ from the defaults (black, size 2, Geneva) produce FONT attributes, so plain text carries
 * no FONT tag. The functions share no state beyond the run list.
 */
#include "export/HTMLStyledModule.h"

#include "foreign/RTFexporter.h"
#include "settings/GlobalsModuleSettings.h"

#include <QList>
#include <QtEndian>

namespace HTMLStyledModule {

namespace {

// Bytes from one run to the next; readRuns reads up to byte 19 of each, so a run is used only when
// all of it is present.
constexpr int kRunSize = 20;

struct StyleRun
{
    qsizetype start = 0;
    int font = 0;
    int face = 0;
    int size = 0;
    int red = 0, green = 0, blue = 0;
};

int word(const QByteArray& scrap, qsizetype at)
{
    return qFromBigEndian<qint16>(scrap.constData() + at);
}

// The count is cut to the whole runs present: a scrap of 50 bytes claiming 5 runs gives (50 - 2) /
// 20 = 2. A scrap too short for the count gives none.
QList<StyleRun> readRuns(const QByteArray& scrap, qsizetype textLength)
{
    QList<StyleRun> runs;
    if (scrap.size() < 2)
        return runs;
    const qsizetype claimed = quint16(word(scrap, 0));
    const qsizetype count = qMin(claimed, (scrap.size() - 2) / kRunSize);
    for (qsizetype k = 0; k < count; ++k) {
        const char* run = scrap.constData() + 2 + k * kRunSize;
        StyleRun style;
        style.start = qBound(qsizetype(0), qsizetype(qFromBigEndian<qint32>(run)), textLength);
        // Starts may not run backwards, because encodeAsHTML takes a run's length as the next
        // start minus its own, and QString::mid reads a negative length as "to the end".
        if (!runs.isEmpty())
            style.start = qMax(style.start, runs.last().start);
        style.font = qFromBigEndian<qint16>(run + 8);
        style.face = quint8(run[10]);
        style.size = qFromBigEndian<qint16>(run + 12);
        style.red = qFromBigEndian<qint16>(run + 14);
        style.green = qFromBigEndian<qint16>(run + 16);
        style.blue = qFromBigEndian<qint16>(run + 18);
        runs << style;
    }
    return runs;
}

QString hex(int component)
{
    return QStringLiteral("%1")
        .arg(RTFexporter::normalizeColor(component), 2, 16, QChar('0'))
        .toUpper();
}

// The run's opening tags and, in the same order, its closing tags.
std::pair<QString, QString> tagsOf(const StyleRun& run)
{
    QString attributes;
    if (RTFexporter::normalizeColor(run.red) || RTFexporter::normalizeColor(run.green) ||
        RTFexporter::normalizeColor(run.blue))
        attributes += QStringLiteral(" COLOR = #") + hex(run.red) + hex(run.green) + hex(run.blue);
    // Point size 10 gives 10 / 2 - 3 = 2 and no attribute, 12 gives 3, and 24 gives 9, held at 7.
    const int htmlSize = qBound(1, run.size / 2 - 3, 7);
    if (htmlSize != 2)
        attributes += QStringLiteral(" SIZE = ") + QString::number(htmlSize);
    QString font = RTFexporter::NumToFont2(run.font);
    if (font.isEmpty())
        font = QStringLiteral("Geneva");
    if (font != QLatin1String("Geneva"))
        attributes += QStringLiteral(" FACE = \"") + font + QChar('"');
    QString opening, closing;
    if (!attributes.isEmpty()) {
        opening = QStringLiteral("<FONT") + attributes + QChar('>');
        closing = QStringLiteral("</FONT>");
    }
    const QString style = GlobalsModule::getStyle(run.face);
    if (!style.isEmpty()) {
        for (const QString& letter : style.split(QChar(','))) {
            opening += QChar('<') + letter + QChar('>');
            closing += QStringLiteral("</") + letter + QChar('>');
        }
    }
    return {opening, closing};
}

} // namespace

QString encodeAsHTML(const QString& text, const QByteArray& scrap)
{
    QString html = QStringLiteral("<HTML><BODY>\r");
    const QList<StyleRun> runs = readRuns(scrap, text.size());
    for (qsizetype k = 0; k < runs.size(); ++k) {
        const qsizetype end = k + 1 < runs.size() ? runs[k + 1].start : text.size();
        const auto [opening, closing] = tagsOf(runs[k]);
        html += opening +
                text.mid(runs[k].start, end - runs[k].start)
                    .replace(QChar(13), QStringLiteral("<BR>")) +
                closing;
    }
    return html + QStringLiteral("\r</BODY></HTML>");
}

} // namespace HTMLStyledModule
