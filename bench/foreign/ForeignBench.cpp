// Times the RTF reader and the Palm DOC import on generated prose of 100,000
// and 1,000,000 words as steps; the Palm DOC import also as a whole process of
// ours that reads the e-text and writes its text out, alternately with
// "txt2pdbdoc -d" doing the same; and the RTF reader on stylesheets whose
// styles form one long chain of bases, each style used in the text. The
// reading should grow linearly with the size of the file.
#include "BenchCompare.h"
#include "BenchText.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"
#include "import/importModule.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The prose as word processors write it in RTF: bold and italic runs, a
// colour, plain runs, Unicode escapes for what is not ASCII and paragraphs.
QByteArray generateRtf(const QString& text)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}"
                     "{\\f1\\fswiss Helvetica;}}{\\colortbl;\\red200\\green0\\blue0;}"
                     "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\b\\fs28 Heading;}}\n"
                     "\\pard\\plain\\f0\\fs24 ";
    rtf.reserve(text.size() * 11 / 10 + 1024);
    int word = 0;
    bool inGroup = false;
    for (const QChar c : text) {
        if (c == u'\n') {
            rtf += "\\par\n\\pard\\plain\\f0\\fs24 ";
        } else if (c == u' ') {
            ++word;
            if (inGroup)
                rtf += "} ";
            else if (word % 37 == 0)
                rtf += " {\\b ";
            else if (word % 53 == 0)
                rtf += " {\\i\\cf1 ";
            else
                rtf += ' ';
            inGroup = !inGroup && (word % 37 == 0 || word % 53 == 0);
        } else if (c == u'\\' || c == u'{' || c == u'}') {
            rtf += '\\';
            rtf += char(c.unicode());
        } else if (c.unicode() < 0x80) {
            rtf += char(c.unicode());
        } else {
            rtf += "\\u" + QByteArray::number(qint16(c.unicode())) + '?';
        }
    }
    rtf += "\\par}";
    return rtf;
}

// The prose as an e-text: the Windows Latin 1 code page with CR LF line ends.
QByteArray plainText(const QString& text)
{
    QString lines = text;
    lines.replace(u'\n', QStringLiteral("\r\n"));
    return QStringEncoder("windows-1252").encode(lines);
}

void put16(QByteArray& out, quint32 v)
{
    out.append(char(v >> 8)).append(char(v));
}

void put32(QByteArray& out, quint32 v)
{
    put16(out, v >> 16);
    put16(out, v & 0xFFFF);
}

// PalmDOC compression with a hash of three bytes.
QByteArray compress(const QByteArray& text)
{
    QByteArray out;
    QHash<quint32, qsizetype> last;
    qsizetype i = 0;
    while (i < text.size()) {
        int length = 0;
        qsizetype distance = 0;
        if (i + 3 <= text.size()) {
            const quint32 key = quint32(uchar(text[i])) << 16 | quint32(uchar(text[i + 1])) << 8 |
                                uchar(text[i + 2]);
            const qsizetype candidate = last.value(key, -1);
            last.insert(key, i);
            if (candidate >= 0 && i - candidate <= 2047) {
                distance = i - candidate;
                while (length < 10 && i + length < text.size() &&
                       text[i + length] == text[candidate + length])
                    ++length;
            }
        }
        const uchar c = uchar(text[i]);
        if (length >= 3) {
            put16(out, 0x8000 | quint32(distance) << 3 | quint32(length - 3));
            i += length;
        } else if (c == ' ' && i + 1 < text.size() && uchar(text[i + 1]) >= 0x40 &&
                   uchar(text[i + 1]) <= 0x7F) {
            out.append(char(uchar(text[i + 1]) ^ 0x80));
            i += 2;
        } else if (c == 0 || (c >= 0x09 && c <= 0x7F)) {
            out.append(char(c));
            ++i;
        } else {
            out.append(char(1)).append(char(c));
            ++i;
        }
    }
    return out;
}

QByteArray palmDoc(const QByteArray& text)
{
    QList<QByteArray> records;
    for (qsizetype at = 0; at < text.size(); at += 4096)
        records.append(compress(text.mid(at, 4096)));
    QByteArray record0;
    put16(record0, 2);
    put16(record0, 0);
    put32(record0, quint32(text.size()));
    put16(record0, quint32(records.size()));
    put16(record0, 4096);
    put32(record0, 0);
    records.prepend(record0);
    QByteArray out("Benchmark");
    out.resize(60, '\0');
    out += "TEXtREAd";
    out.resize(76, '\0');
    put16(out, quint32(records.size()));
    quint32 offset = quint32(78 + records.size() * 8 + 2);
    for (int i = 0; i < records.size(); ++i) {
        put32(out, offset);
        put32(out, quint32(i));
        offset += quint32(records[i].size());
    }
    put16(out, 0);
    for (const QByteArray& r : records)
        out += r;
    return out;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

double secondsOf(const std::function<bool()>& step)
{
    QElapsedTimer timer;
    timer.start();
    if (!step())
        std::printf("  (a reader returned no text)\n");
    return double(timer.nsecsElapsed()) / 1e9;
}

void run(int words, QTemporaryDir& dir)
{
    const QString prose = BenchText::generate(words);
    const int runs = BenchCompare::runs();
    const QString size = QStringLiteral("%1 words").arg(words);

    const QByteArray rtf = generateRtf(prose);
    const QString rtfPath = dir.filePath(QStringLiteral("bench.rtf"));
    writeFile(rtfPath, rtf);
    BenchCompare::printStep(QStringLiteral("RTF read, %1 (%2 bytes)").arg(size).arg(rtf.size()),
                            runs, [&] {
                                return secondsOf([&] {
                                    RtfStyledText target;
                                    RtfParser().Parse(rtf, target);
                                    return !target.Text().isEmpty();
                                });
                            });

    const QByteArray pdb = palmDoc(plainText(prose));
    const QString pdbPath = dir.filePath(QStringLiteral("bench.pdb"));
    writeFile(pdbPath, pdb);
    // The reader File > Import picks by the file's content, in this process
    // and as a whole process of ours that writes the text out.
    BenchCompare::printStep(
        QStringLiteral("Palm DOC read, %1 (%2 bytes)").arg(size).arg(pdb.size()), runs, [&] {
            return secondsOf([&] {
                const auto imported = importModule::readFile(pdbPath);
                return imported.kind == importModule::Kind::PalmDoc && !imported.text.isEmpty();
            });
        });
    const QString ourText = dir.filePath(QStringLiteral("ours.txt"));
    const auto docProcess = BenchCompare::alternate(
        runs,
        [&] {
            return BenchCompare::timeProcess(QCoreApplication::applicationDirPath() +
                                                 QStringLiteral("/bench_palmdoc_read"),
                                             {pdbPath, ourText});
        },
        [&] {
            return BenchCompare::timeProcess("txt2pdbdoc",
                                             {"-d", pdbPath, dir.filePath("txt2pdbdoc.txt")});
        });
    BenchCompare::printRow(
        QStringLiteral("Palm DOC read and written out, %1, whole process [goal: at most 1x]")
            .arg(size),
        docProcess, QStringLiteral("txt2pdbdoc -d"));
}

// Styles each based on the one before, every one used for a paragraph.
QByteArray styleChainRtf(int styles)
{
    const auto id = [](int s) { return QByteArray::number(1000 + s); };
    QByteArray rtf = "{\\rtf1\\ansi{\\stylesheet{\\s1000\\b Base;}";
    for (int s = 1; s < styles; ++s)
        rtf += "{\\s" + id(s) + "\\sbasedon" + id(s - 1) + (s % 2 ? "\\i" : "\\i0") + "\\fs" +
               QByteArray::number(20 + s % 8) + " Style " + QByteArray::number(s) + ";}\n";
    rtf += "}\n";
    for (int s = 0; s < styles; ++s)
        rtf += "\\pard\\s" + id(s) + " Paragraph in its style.\\par\n";
    return rtf + "}";
}

void runStyleChain(int styles)
{
    const QByteArray rtf = styleChainRtf(styles);
    QElapsedTimer timer;
    timer.start();
    RtfStyledText target;
    RtfParser().Parse(rtf, target);
    std::printf("Styles   %9d styles %9lld bytes  %8.3f s\n", styles, qlonglong(rtf.size()),
                timer.elapsed() / 1000.0);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    if (argc > 1) {
        run(QByteArray(argv[1]).toInt(), dir);
        return 0;
    }
    for (int words : {100000, 1000000})
        run(words, dir);
    for (int styles : {10000, 100000})
        runStyleChain(styles);
    return 0;
}
