// A page written a piece at a time has the bytes of the whole page treated at
// once: empty links out, the character set declared, CR line ends made LF.
#include "export/HTMLPageStream.h"
#include "export/exportModule.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// How a whole page lost its empty links before pages were streamed.
QString strippedWhole(const QString& text)
{
    const QString empty = QStringLiteral("<a href=\"\">");
    QString result = text;
    for (;;) {
        const qsizetype open = result.indexOf(empty, 0, Qt::CaseInsensitive);
        if (open < 0)
            return result;
        const qsizetype close = result.indexOf(QStringLiteral("</a>"), open, Qt::CaseInsensitive);
        if (close < 0)
            return result;
        result.remove(close, 4);
        result.remove(open, empty.size());
    }
}

QByteArray wholePage(const QString& page, bool strip)
{
    QString text = exportModule::HTMLDeclareUTF8(strip ? strippedWhole(page) : page);
    return text.replace(QChar(13), QChar(10)).toUtf8();
}

QByteArray streamed(const QString& page, bool strip, qsizetype piece)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    HTMLPageStream out(path, strip);
    for (qsizetype at = 0; at < page.size(); at += piece)
        out.append(QStringView(page).sliced(at, qMin(piece, page.size() - at)));
    QString error;
    if (!out.finish(error))
        return "failed: " + error.toUtf8();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

} // namespace

class HTMLPageStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void piecesWriteTheWholePagesBytes_data()
    {
        QTest::addColumn<QString>("page");
        const QString head = QStringLiteral("<html><head><title>T</title></head>\r<body>");
        QTest::newRow("plain") << head + "Text\rmore 😀 text</body></html>";
        QTest::newRow("empty links") << head + "a<a href=\"\">b</a>c<A HREF=\"\">d</A>e</body>";
        QTest::newRow("open without close") << head + "a<a href=\"\">b<a href=\"\">c";
        QTest::newRow("links nested") << head + "<a href=\"\">1<a href=\"\">2</a>3</a>4</a>";
        QTest::newRow("removal makes a link") << head + "<a hr<a href=\"\">ef=\"\">x</a>y</a>z";
        QTest::newRow("declared charset")
            << "<html><head><meta charset=\"latin1\"></head><body>x</body></html>";
        QTest::newRow("no head end") << QString("<head><title>x</title><body>y</body>");
        QTest::newRow("head end in the body")
            << QString("<html><body>a <a href=\"\">b</a></head> c");
        QTest::newRow("long body")
            << head + QString("word <b>bold</b>\r").repeated(20000) + "<a href=\"\">x</a></body>";
    }
    void piecesWriteTheWholePagesBytes()
    {
        QFETCH(QString, page);
        for (const bool strip : {false, true}) {
            const QByteArray expected = wholePage(page, strip);
            for (const qsizetype piece :
                 {qsizetype(1), qsizetype(3), qsizetype(11), qsizetype(4096), page.size()})
                QCOMPARE(streamed(page, strip, piece), expected);
        }
    }

    void aFailedWriteIsReported()
    {
        HTMLPageStream out(QStringLiteral("/nonexistent folder/page.html"), true);
        out.append(u"text");
        QString error;
        QVERIFY(!out.finish(error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(HTMLPageStreamTest)
#include "HTMLPageStreamTest.moc"
