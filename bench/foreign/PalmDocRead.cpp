// Our side of the Palm DOC row of bench_foreign: the e-text decoded by the
// reader File > Import uses for it and its text written out as UTF-8, as
// "txt2pdbdoc -d" does. The file is mapped and the text written a piece at a
// time, as a converter would, so the figure is the reader's.
//   bench_palmdoc_read IN.pdb OUT.txt
#include "foreign/DOCModule.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringEncoder>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    QFile in(QString::fromLocal8Bit(argv[1]));
    const uchar* mapped =
        in.open(QIODevice::ReadOnly) && in.size() > 0 ? in.map(0, in.size()) : nullptr;
    if (!mapped)
        return 1;
    const QString text = DOCModule::readDocData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), in.size()));
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (text.isEmpty() || !out.open(QIODevice::WriteOnly))
        return 1;
    constexpr qsizetype kPiece = 64 * 1024;
    QStringEncoder utf8(QStringEncoder::Utf8);
    for (qsizetype at = 0; at < text.size(); at += kPiece) {
        const QByteArray bytes = utf8(QStringView(text).sliced(at, qMin(kPiece, text.size() - at)));
        if (out.write(bytes) != bytes.size())
            return 1;
    }
    return 0;
}
