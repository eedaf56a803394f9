/*
 * Checks the reading of Palm DOC e-texts, from single compressed byte sequences up to whole files
 * picked by File > Import. PalmDocWriter builds databases in memory, and DOCModule::readDocData
 * must give back their text with CR line ends, as UTF-8 where the bytes are valid and by the
 * Windows code page otherwise. Some tests then damage a good database byte by byte to see it
 * refused. A last test compares generated texts with the writer's own idea of the result.
 */
#include "PalmDocWriter.h"

#include "foreign/DOCModule.h"
#include "import/importModule.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Reads four bytes, high byte first, with no bounds check: the caller must make sure that at + 4
// lies within the data.
qsizetype be32At(const QByteArray& data, qsizetype at)
{
    return qsizetype(qFromBigEndian<quint32>(data.constData() + at));
}

} // namespace

class PalmDocTest : public QObject
{
    Q_OBJECT

private slots:
    void decompress_data();
    void decompress();
    void readsTextRecords();
    void decodesText_data();
    void decodesText();
    void decodesAsTheConvertersDo();
    void ignoresDeclaredLength();
    void refusesOtherFiles_data();
    void refusesOtherFiles();
    void importsFiles();
};

// Qt Test calls this before decompress() and runs that once for each row. A byte from 0x80 to 0xBF
// starts a two-byte back reference: after the top two bits come 11 bits of distance and 3 bits of
// length less 3. In the first row 0x800a means distance 1, length 5, so one "a" becomes six.
void PalmDocTest::decompress_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    QTest::newRow("repeat one byte") << QByteArray("a\x80\x0a") << QByteArray(6, 'a');
    // Distance 2, length 6: the copy runs on into bytes it has just written, so it must go byte by
    // byte.
    QTest::newRow("repeat a pair") << QByteArray("ab\x80\x13") << QByteArray("abababab");
    // A byte from 0xC0 up stands for a space and the byte with its top bit cleared: 0xe8 gives a
    // space and "h".
    QTest::newRow("space pair") << QByteArray("A\xe8i") << QByteArray("A hi");
    // The count 3 takes the next three bytes as they are, even those that would otherwise be
    // codes; "B" then stands for itself. The literal is split because C++ would read "AB" as more
    // hex digits of the escape.
    QTest::newRow("literal run") << QByteArray("\x03\xe9\x80"
                                               "AB")
                                 << QByteArray("\xe9\x80"
                                               "AB");
    QTest::newRow("literal run cut short") << QByteArray("x\x05"
                                                         "ab")
                                           << QByteArray("xab");
    // Distance 8 with only one byte written: the reference is dropped, and reading goes on with
    // "z".
    QTest::newRow("reference before the start") << QByteArray("a\x80\x40z") << QByteArray("az");
    QTest::newRow("reference missing its second byte") << QByteArray("ab\x80") << QByteArray("ab");
    QTest::newRow("distance zero") << QByteArray("a\x80\x07") << QByteArray("a");
}

void PalmDocTest::decompress()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(DOCModule::decompress(input), output);
}

void PalmDocTest::readsTextRecords()
{
    // Several records, compressed and not, with every line-end form and a
    // character of the upper half of the code page.
    QByteArray text;
    for (int i = 0; i < 600; ++i)
        text += "Line " + QByteArray::number(i) + " of the caf\xe9 story.\r\n";
    text += "LF\nCR\rend";
    // The pairs must be replaced first; otherwise each CR LF would end up as two CRs. Latin-1 will
    // do here because é has the same code in the Windows code page.
    const QString expected = QString::fromLatin1(text).replace("\r\n", "\r").replace('\n', '\r');
    for (int compression : {1, 2}) {
        PalmDocWriter::Options options;
        options.compression = compression;
        // A record after the text, such as a bookmark, must not show up in the result. The length
        // is given because the data ends in zero bytes.
        options.extraRecords = {QByteArray("BOOKMARK\0\0\0\0", 12)};
        QCOMPARE(DOCModule::readDocData(PalmDocWriter::build(text, options)), expected);
    }
    QVERIFY(expected.contains(QString("café")));

    // A converter given UTF-8 text keeps its bytes.
    QCOMPARE(DOCModule::readDocData(PalmDocWriter::build(QString("Жук and café").toUtf8())),
             QString("Жук and café"));
}

void PalmDocTest::decodesText_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("recordSize");
    QTest::addColumn<QString>("expected");
    // Records of three bytes put the CR at the end of one and the LF at the start of the next.
    // They must still count as one line end, so records cannot be converted one by one without
    // regard to their neighbours.
    QTest::newRow("CR LF split between records") << QByteArray("ab\r\ncd") << 3 << "ab\rcd";
    QTest::newRow("blank lines") << QByteArray("a\n\n\r\n\rb") << 4096 << "a\r\r\r\rb";
    QTest::newRow("UTF-8 beyond the first plane")
        << QByteArray("\xF0\x9F\x98\x80 ok") << 4096 << QString::fromUtf8("\xF0\x9F\x98\x80 ok");
    QTest::newRow("UTF-8 split between records")
        << QByteArray("na\xC3\xAFve") << 3 << QString::fromUtf8("na\xC3\xAFve");
    // One broken sequence makes the reader fall back to the code page, where 0xC3 is Ã. The three
    // rows after this do the same with sequences that look like UTF-8 but are forbidden.
    QTest::newRow("UTF-8 cut off at the end") << QByteArray("caf\xC3") << 4096 << "caf\u00C3";
    QTest::newRow("surrogate in UTF-8 form")
        << QByteArray("\xED\xA0\x80x") << 4096 << "\u00ED\u00A0\u20ACx";
    QTest::newRow("overlong form") << QByteArray("\xC0\xAF") << 4096 << "\u00C0\u00AF";
    // In the code page 0x80 is the euro sign, which tells it from Latin-1, while 0x90 has no
    // character there and stays U+0090.
    QTest::newRow("beyond U+10FFFF")
        << QByteArray("\xF4\x90\x80\x80") << 4096 << "\u00F4\u0090\u20AC\u20AC";
}

void PalmDocTest::decodesText()
{
    QFETCH(QByteArray, text);
    QFETCH(int, recordSize);
    QFETCH(QString, expected);
    for (int compression : {1, 2}) {
        PalmDocWriter::Options options;
        options.compression = compression;
        options.recordSize = recordSize;
        QCOMPARE(DOCModule::readDocData(PalmDocWriter::build(text, options)), expected);
    }
}

void PalmDocTest::ignoresDeclaredLength()
{
    // Record 0's text length only sizes the buffer: a wrong one loses nothing.
    QByteArray text;
    for (int i = 0; i < 2000; ++i)
        text += "word " + QByteArray::number(i) + ' ';
    const QByteArray good = PalmDocWriter::build(text);
    // The database header takes 78 bytes and the record list follows, each entry starting with a
    // four-byte offset. So this is where record 0 begins; its text length lies four bytes further
    // on.
    const qsizetype record0 = be32At(good, 78);
    // Tries a length of nothing, one far too short and the largest possible. Each is written high
    // byte first into a fresh copy, so 10 becomes 00 00 00 0a.
    for (quint32 declared : {0u, 10u, 0xFFFFFFFFu}) {
        QByteArray data = good;
        for (int k = 0; k < 4; ++k)
            data[record0 + 4 + k] = char(declared >> (24 - 8 * k));
        QCOMPARE(DOCModule::readDocData(data), QString::fromLatin1(text));
    }
}

void PalmDocTest::refusesOtherFiles_data()
{
    QTest::addColumn<QByteArray>("data");
    const QByteArray good = PalmDocWriter::build("Some text");
    // Longer than the 78-byte header, so its size alone does not rule it out.
    QTest::newRow("plain text") << QByteArray("Just a plain text file without any zero bytes in "
                                              "it at all, long enough for the header.........");
    QByteArray utf16;
    for (QChar c : QString("A UTF-16 text file that is long enough to fill a header of bytes"))
        utf16.append(char(c.unicode())).append('\0');
    QTest::newRow("utf-16 text") << utf16;
    PalmDocWriter::Options other;
    other.type = "DATA";
    QTest::newRow("other database type") << PalmDocWriter::build("Some text", other);
    PalmDocWriter::Options compression;
    compression.compression = 17480;
    QTest::newRow("unknown compression") << PalmDocWriter::build("Some text", compression);
    QTest::newRow("header only") << good.left(78);
    QByteArray oneRecord = good;
    // Byte 77 is the low byte of the record count. With a count of 1 only record 0 is left, which
    // describes the text but holds none of it.
    oneRecord[77] = 1;
    QTest::newRow("one record") << oneRecord;
    QByteArray beyond = good;
    // List entries are eight bytes long, so this is the high byte of record 1's offset, which now
    // points far past the end.
    beyond[78 + 8] = char(0x7f);
    QTest::newRow("offset beyond the file") << beyond;
    QByteArray decreasing = good;
    // Sets the low byte of record 1's offset to one less than that of record 0, so the records no
    // longer follow each other.
    decreasing[78 + 8 + 3] = char(decreasing.at(78 + 3) - 1);
    QTest::newRow("offsets decreasing") << decreasing;
    QTest::newRow("record list cut off") << good.left(80);
}

void PalmDocTest::refusesOtherFiles()
{
    QFETCH(QByteArray, data);
    // A refusal is an empty string, not an error, so it looks the same as an empty e-text.
    QCOMPARE(DOCModule::readDocData(data), QString());
}

void PalmDocTest::importsFiles()
{
    // File > Import picks the reader by the content, whatever the name says.
    QTemporaryDir dir;
    // Writes a file and returns its path. The QFile is closed when the lambda ends, so the data is
    // on disk before readFile() opens it.
    const auto write = [&dir](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(data);
        return file.fileName();
    };
    const QByteArray book = PalmDocWriter::build("Chapter 1\nIt was a dark night.");
    const auto imported = importModule::readFile(write("book.txt", book));
    QCOMPARE(imported.kind, importModule::Kind::PalmDoc);
    QVERIFY(imported.read);
    QCOMPARE(imported.text, QString("Chapter 1\rIt was a dark night."));
    QCOMPARE(imported.problem, QString());

    // Cutting at 80 bytes keeps the whole header but only two bytes of the record list, so the
    // file is refused although its type is right.
    const auto damaged = importModule::readFile(write("damaged.pdb", book.left(80)));
    QVERIFY(!damaged.read);
    QCOMPARE(damaged.problem, QString("\"damaged.pdb\" is not a text, RTF or Palm DOC file."));

    const auto missing = importModule::readFile(dir.filePath("missing.pdb"));
    QCOMPARE(missing.kind, importModule::Kind::Unreadable);
    QVERIFY(!missing.read);
}

// Generated texts of ASCII, every upper byte of the code page, UTF-8
// letters and all line ends, plain and compressed, in few records or many.
void PalmDocTest::decodesAsTheConvertersDo()
{
    // CR and LF occur alone and in both orders, so neighbouring pieces can also form pairs by
    // chance. The letters take two, three and four bytes in UTF-8.
    const QList<QByteArray> pieces{
        "a",    "word ",       "\r",       "\n",           "\r\n",
        "\n\r", "caf\xc3\xa9", "\xd0\x96", "\xe2\x80\x94", "\xf0\x9f\x98\x80",
        "\x00"};
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    QRandomGenerator random(20261227);
    for (int round = 0; round < 300; ++round) {
        QByteArray text;
        // Every third round leaves out stray upper bytes and so stays valid UTF-8. In the others
        // about one piece in forty is a single byte from 0x80 to 0xFF, which will usually force
        // the code page.
        const bool utf8Only = round % 3 == 0;
        for (int n = int(random.bounded(1500)); n > 0; --n) {
            if (!utf8Only && random.bounded(40) == 0)
                text += char(0x80 + random.bounded(0x80));
            else
                text += pieces[int(random.bounded(int(pieces.size())))];
        }
        PalmDocWriter::Options options;
        // Even rounds are stored plain, odd ones compressed. Rounds divisible by 4 keep the
        // writer's usual record size, so compressed texts always come in small records here.
        options.compression = 1 + round % 2;
        // Small records make a long e-text of many, read in stretches on
        // several threads, with line ends and letters cut between them.
        if (round % 4 != 0)
            options.recordSize = 1 + int(random.bounded(40));
        const QString read = DOCModule::readDocData(PalmDocWriter::build(text, options));
        // An empty text is accepted with an empty result, whatever converted() makes of it. On
        // failure the input is printed as hex, since its line ends and stray bytes would be
        // unreadable.
        QVERIFY2(read == PalmDocWriter::converted(text) || (read.isEmpty() && text.isEmpty()),
                 text.toHex().constData());
    }
}

QTEST_MAIN(PalmDocTest)
#include "PalmDocTest.moc"
