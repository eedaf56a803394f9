// Times the RTF reader and the Palm DOC reader on generated texts of 100,000
// and 1,000,000 words, and the same files through other programs' converters
// when they are installed ("abiword --to=txt", "txt2pdbdoc -d"), and the RTF
// reader on stylesheets whose styles form one long chain of bases, each
// style used in the text. The reading should grow linearly with the size of
// the file.
#include "foreign/DOCModule.h"
#include "foreign/RtfParser.h"
#include "foreign/RtfStyledText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>

namespace {

const char* const kWords[] = {"the",      "quiet", "writer",  "opened", "a",     "chapter",
                              "caf\\'e9", "night", "letters", "river",  "under", "lamp"};

// About nine bytes of RTF per word, with bold and italic runs, escapes,
// Unicode characters and paragraphs, as word processors write them.
QByteArray generateRtf(int words)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman Times;}"
                     "{\\f1\\fswiss Helvetica;}}{\\colortbl;\\red200\\green0\\blue0;}"
                     "{\\stylesheet{\\s0 Normal;}{\\s1\\sbasedon0\\b\\fs28 Heading;}}\n";
    rtf.reserve(qsizetype(words) * 10 + 1024);
    for (int i = 0; i < words; ++i) {
        if (i % 120 == 0)
            rtf += "\\par\n\\pard\\plain\\f0\\fs24 ";
        const char* word = kWords[i % 12];
        if (i % 37 == 0)
            rtf += QByteArray("{\\b ") + word + "} ";
        else if (i % 53 == 0)
            rtf += QByteArray("{\\i\\cf1 ") + word + "} ";
        else if (i % 97 == 0)
            rtf += "\\u8212? ";
        else if (i % 4 == 0)
            rtf += QByteArray("{\\loch ") + word + "} ";
        else
            rtf += QByteArray(word) + ' ';
    }
    rtf += "\\par}";
    return rtf;
}

QByteArray plainText(int words)
{
    QByteArray text;
    text.reserve(qsizetype(words) * 7);
    for (int i = 0; i < words; ++i) {
        text += QByteArray(kWords[i % 12]).replace("\\'e9", "\xe9");
        text += i % 120 == 119 ? '\n' : ' ';
    }
    return text;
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

double timeOtherProgram(const QString& program, const QStringList& arguments)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return -1;
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(-1);
    return timer.elapsed() / 1000.0;
}

void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(data);
}

void report(const char* what, int words, qsizetype bytes, double seconds, double other,
            const char* otherName)
{
    std::printf("%-8s %9d words %10lld bytes  %8.3f s", what, words, qlonglong(bytes), seconds);
    if (other >= 0)
        std::printf("   %s %8.3f s (%.1fx)", otherName, other, other / seconds);
    else
        std::printf("   (%s not installed)", otherName);
    std::printf("\n");
}

void run(int words, QTemporaryDir& dir)
{
    const QByteArray rtf = generateRtf(words);
    const QString rtfPath = dir.filePath(QStringLiteral("bench.rtf"));
    writeFile(rtfPath, rtf);
    QElapsedTimer timer;
    timer.start();
    RtfStyledText target;
    RtfParser().Parse(rtf, target);
    const double rtfSeconds = timer.elapsed() / 1000.0;
    const double abiword = timeOtherProgram(
        "abiword", {"--to=txt", "--to-name=" + dir.filePath("abiword.txt"), rtfPath});
    report("RTF", words, rtf.size(), rtfSeconds, abiword, "abiword");

    const QByteArray pdb = palmDoc(plainText(words));
    const QString pdbPath = dir.filePath(QStringLiteral("bench.pdb"));
    writeFile(pdbPath, pdb);
    timer.restart();
    const QString text = DOCModule::readDocFile(pdbPath);
    const double docSeconds = timer.elapsed() / 1000.0;
    const double txt2pdbdoc =
        timeOtherProgram("txt2pdbdoc", {"-d", pdbPath, dir.filePath("txt2pdbdoc.txt")});
    report("PalmDOC", words, pdb.size(), docSeconds, txt2pdbdoc, "txt2pdbdoc -d");
    if (text.isEmpty() || target.Text().isEmpty())
        std::printf("  (a reader returned no text)\n");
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
