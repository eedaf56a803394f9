#include "printing/PdfJoin.h"

#include <QFile>
#include <QIODevice>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The joined file goes out through a Qt device, so that a save file can
// hold it; a failed write ends the join.
class DevicePipeline : public Pipeline
{
public:
    explicit DevicePipeline(QIODevice& device) : Pipeline("Qt device", nullptr), m_device(device) {}

    void write(unsigned char const* data, size_t length) override
    {
        // A write cut short, as on a full disk, names no reason of its own.
        if (m_device.write(reinterpret_cast<const char*>(data), qint64(length)) != qint64(length))
            throw std::runtime_error(QStringLiteral("it could not be written in full (%1)")
                                         .arg(m_device.errorString())
                                         .toStdString());
    }
    void finish() override {}

private:
    QIODevice& m_device;
};

// A part as it was written: damage is an error, not something to mend.
std::unique_ptr<QPDF> readPart(const QString& file)
{
    auto part = std::make_unique<QPDF>();
    part->setAttemptRecovery(false);
    part->setSuppressWarnings(true);
    part->processFile(QFile::encodeName(file).constData());
    part->pushInheritedAttributesToPage();
    return part;
}

} // namespace

QString PdfJoin::join(const QStringList& files, QIODevice& out)
{
    if (files.isEmpty())
        return QStringLiteral("there are no pages to join");
    try {
        // The parts stay open until the write: their streams are copied then.
        std::vector<std::unique_ptr<QPDF>> parts;
        QPDF joined;
        joined.emptyPDF();
        QPDFPageDocumentHelper pages(joined);
        for (const QString& file : files) {
            parts.push_back(readPart(file));
            for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*parts.back()).getAllPages())
                pages.addPage(page, false);
        }
        QPDF& first = *parts.front();
        QPDFObjectHandle info = first.getTrailer().getKey("/Info");
        if (info.isIndirect())
            joined.getTrailer().replaceKey("/Info", joined.copyForeignObject(info));
        DevicePipeline device(out);
        QPDFWriter writer(joined);
        writer.setOutputPipeline(&device);
        writer.setMinimumPDFVersion(first.getPDFVersion());
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.write();
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return QString();
}
