// A page written a piece at a time has the bytes of the whole page treated at
// once: empty links out, the character set declared, CR line ends made LF.
#include "export/HTMLPageStream.h"
#include "export/HTMLBodyModule.h"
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
    // Each round starts again at the beginning, because a removal can join the text around it into
    // a new empty link: <a hr<a href="">ef="">x</a>y</a>z first becomes <a href="">xy</a>z and
    // then xyz. The loop ends because each round shortens the text.
    for (;;) {
        const qsizetype open = result.indexOf(empty, 0, Qt::CaseInsensitive);
        if (open < 0)
            return result;
        const qsizetype close = result.indexOf(QStringLiteral("</a>"), open, Qt::CaseInsensitive);
        if (close < 0)
            return result;
        // The closing tag goes first: it stands behind the opening one, so removing it leaves the
        // position in open valid.
        result.remove(close, 4);
        result.remove(open, empty.size());
    }
}

QByteArray wholePage(const QString& page, bool strip)
{
    // The order matters: links are stripped from the page as given, and line ends are changed
    // last, so the \r that comes with an added meta tag becomes \n too.
    QString text = exportModule::HTMLDeclareUTF8(strip ? strippedWhole(page) : page);
    return text.replace(QChar(13), QChar(10)).toUtf8();
}

// The bytes of the page that write makes.
QByteArray written(bool strip, const std::function<void(HTMLPageStream&)>& write)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.html"));
    HTMLPageStream out(path, strip);
    write(out);
    QString error;
    // The file is read only after finish has reported success. A failure comes back as text, so
    // the comparison that uses it fails and shows the reason.
    if (!out.finish(error))
        return "failed: " + error.toUtf8();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

QByteArray streamed(const QString& page, bool strip, qsizetype piece)
{
    return written(strip, [&](HTMLPageStream& out) {
        // The last piece is cut to what is left, since sliced must not reach beyond the end.
        for (qsizetype at = 0; at < page.size(); at += piece)
            out.append(QStringView(page).sliced(at, qMin(piece, page.size() - at)));
    });
}

} // namespace

// Checks HTMLPageStream and writeEscaped against results made in one go: the same page or body is
// written in pieces, and the bytes of the two files must be equal. The last test covers a path
// that cannot be opened.
class HTMLPageStreamTest : public QObject
{
    Q_OBJECT

private slots:
    void piecesWriteTheWholePagesBytes_data()
    {
        QTest::addColumn<QString>("page");
        const QString head = QStringLiteral("<html><head><title>T</title></head>\r<body>");
        // The emoji takes two QChars, so pieces of one character split it between two appends; the
        // file must still hold it as one UTF-8 character.
        QTest::newRow("plain") << head + "Text\rmore 😀 text</body></html>";
        QTest::newRow("empty links") << head + "a<a href=\"\">b</a>c<A HREF=\"\">d</A>e</body>";
        QTest::newRow("open without close") << head + "a<a href=\"\">b<a href=\"\">c";
        // An opening tag pairs with the nearest </a> after it, so both links go, 1234 remains and
        // the third </a> stays.
        QTest::newRow("links nested") << head + "<a href=\"\">1<a href=\"\">2</a>3</a>4</a>";
        QTest::newRow("removal makes a link") << head + "<a hr<a href=\"\">ef=\"\">x</a>y</a>z";
        QTest::newRow("declared charset")
            << "<html><head><meta charset=\"latin1\"></head><body>x</body></html>";
        QTest::newRow("no head end") << QString("<head><title>x</title><body>y</body>");
        // This </head> comes late and follows an empty link, so the stream meets it only after
        // body text has gone in.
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
            // Pieces of one and three characters cut through the 11-character opening tag of an
            // empty link, while the last size sends the page in a single append.
            for (const qsizetype piece :
                 {qsizetype(1), qsizetype(3), qsizetype(11), qsizetype(4096), page.size()})
                QCOMPARE(streamed(page, strip, piece), expected);
        }
    }

    // A long body converted a piece at a time is the body converted whole,
    // whatever stands at the pieces' edges and whichever codes pair over lines.
    void bodyWrittenInPiecesIsTheWholeBody_data()
    {
        QTest::addColumn<QString>("body");
        const QString prose = QStringLiteral("a me@example.org and http://x.org/a b ftp://f\rline"
                                             "\r\rparagraph &lt;y@z.org&gt;\r\r\rmore ");
        const QString many = prose.repeated(4000);
        // Codes that pair over lines stand where a piece would end.
        const QString edge(65530, u'x');
        // The body is already escaped, so brackets are written as entities. Further down, mid(4)
        // drops the four characters of &lt; to put a slash between the bracket and the bullet in
        // the closing tag.
        const QString bookmark = QStringLiteral("&lt;") + exportModule::HTMLSpecialChar("\u2022");
        QTest::newRow("prose") << many;
        // The x's fill positions 0 to 65534, so the five line ends start at 65535. They must pair
        // as they would in the whole body: two, two and one left over.
        QTest::newRow("line ends at the edges") << QString(65535, u'x') + QString(5, u'\r') +
                                                       QString(65533, u'y') + "\r\r" +
                                                       QString(70000, u'z') + "\r";
        QTest::newRow("marked passage over paragraphs")
            << many + edge + "&lt;h&gt;&lt;b&gt;raw http://no&lt;/b&gt;\r\r&lt;/h&gt;" + many;
        // A marker without an end covers the rest of the body, so the addresses in all the prose
        // after it must stay unlinked, however far away they are.
        QTest::newRow("marked passage without an end") << edge + "&lt;H&gt;http://x\r\r" + many;
        QTest::newRow("centring before a paragraph break")
            << edge + "&lt;center&gt;title\r\rnext\rline" + many;
        QTest::newRow("bookmark over lines")
            << edge + bookmark + " href=\"#x\"&gt;a\r\rb&lt;/" + bookmark.mid(4) + "&gt;" + many;
    }
    void bodyWrittenInPiecesIsTheWholeBody()
    {
        QFETCH(QString, body);
        for (const bool lcase : {false, true}) {
            // The whole body passes through the same stream, so a difference can come only from
            // the conversion in pieces.
            const QByteArray whole = written(false, [&](HTMLPageStream& out) {
                out.append(HTMLBodyModule::convertEscaped(body, lcase));
            });
            QCOMPARE(written(false,
                             [&](HTMLPageStream& out) {
                                 HTMLBodyModule::writeEscaped(body, lcase, out);
                             }),
                     whole);
        }
    }

    void aFailedWriteIsReported()
    {
        HTMLPageStream out(QStringLiteral("/nonexistent folder/page.html"), true);
        // The folder does not exist, yet append may still be called; the failure is reported by
        // finish, together with its text.
        out.append(u"text");
        QString error;
        QVERIFY(!out.finish(error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(HTMLPageStreamTest)
#include "HTMLPageStreamTest.moc"
