#include "printing/PdfJoin.h"

#include <QFile>
#include <QIODevice>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The joined file as it goes out through a Qt device, so that a save file
// can hold it: where each object begins, for the cross-reference table. A
// failed write ends the join.
class JoinedFile
{
public:
    explicit JoinedFile(QIODevice& device) : m_device(device) {}

    void write(std::string_view bytes)
    {
        // A write cut short, as on a full disk, names no reason of its own.
        if (m_device.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            throw std::runtime_error(QStringLiteral("it could not be written in full (%1)")
                                         .arg(m_device.errorString())
                                         .toStdString());
        m_at += qint64(bytes.size());
    }

    // A number for an object written later; numbers start at 1.
    int reserve()
    {
        m_offsets.push_back(-1);
        return int(m_offsets.size());
    }
    void writeObject(int number, std::string_view body)
    {
        m_offsets[number - 1] = m_at;
        write(std::to_string(number) + " 0 obj\n");
        write(body);
        write("\nendobj\n");
    }

    // The cross-reference table and the trailer: every number reserved has
    // its object written by now.
    void finish(int catalog, int info)
    {
        const qint64 table = m_at;
        write("xref\n0 " + std::to_string(m_offsets.size() + 1) + "\n0000000000 65535 f \n");
        std::string entries;
        char entry[21];
        for (const qint64 offset : m_offsets) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n",
                          static_cast<long long>(offset));
            entries += entry;
        }
        write(entries);
        std::string trailer = "trailer\n<< /Size " + std::to_string(m_offsets.size() + 1) +
                              " /Root " + std::to_string(catalog) + " 0 R";
        if (info > 0)
            trailer += " /Info " + std::to_string(info) + " 0 R";
        write(trailer + " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n");
    }

private:
    QIODevice& m_device;
    qint64 m_at = 0;
    std::vector<qint64> m_offsets; // by object number - 1
};

// One part copied into the joined file: its pages and every object they
// reach, each under a number of the joined file, written as it is reached.
// Streams pass through as they are, compressed or not.
class PartCopy
{
public:
    PartCopy(JoinedFile& out, int pageTree) : m_out(out), m_pageTree(pageTree) {}

    // The number the object goes under, written before this answers.
    int copy(QPDFObjectHandle object)
    {
        const int number = numberOf(object);
        while (!m_waiting.empty()) {
            QPDFObjectHandle next = m_waiting.front();
            m_waiting.pop_front();
            writeObject(next);
        }
        return number;
    }

    // Pages hang from the joined file's page tree, not the part's.
    void addPage(QPDFObjectHandle page) { m_pages.insert(page.getObjGen()); }

private:
    int numberOf(QPDFObjectHandle object)
    {
        const auto [at, added] = m_numbers.try_emplace(object.getObjGen(), 0);
        if (added) {
            at->second = m_out.reserve();
            m_waiting.push_back(object);
        }
        return at->second;
    }

    void writeObject(QPDFObjectHandle object)
    {
        const int number = m_numbers.at(object.getObjGen());
        std::string body;
        if (!object.isStream()) {
            unparseDirect(object, body, m_pages.count(object.getObjGen()) > 0);
            m_out.writeObject(number, body);
            return;
        }
        // The length is the data's own; the part's may be an object of its own.
        const std::shared_ptr<Buffer> data = object.getRawStreamData();
        QPDFObjectHandle dictionary = object.getDict().shallowCopy();
        dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(qint64(data->getSize())));
        unparseDirect(dictionary, body, false);
        body += "\nstream\n";
        body.append(reinterpret_cast<const char*>(data->getBuffer()), data->getSize());
        body += "\nendstream";
        m_out.writeObject(number, body);
    }

    // A value inside an object: one of its own goes by its number.
    void unparse(QPDFObjectHandle value, std::string& into)
    {
        if (value.isIndirect())
            into += std::to_string(numberOf(value)) + " 0 R";
        else
            unparseDirect(value, into, false);
    }

    void unparseDirect(QPDFObjectHandle value, std::string& into, bool page)
    {
        if (value.isArray()) {
            into += '[';
            for (QPDFObjectHandle item : value.aitems()) {
                unparse(item, into);
                into += ' ';
            }
            into += ']';
        } else if (value.isDictionary()) {
            into += "<<";
            for (const std::string& key : value.getKeys()) {
                into += QPDFObjectHandle::newName(key).unparse() + ' ';
                if (page && key == "/Parent")
                    into += std::to_string(m_pageTree) + " 0 R";
                else
                    unparse(value.getKey(key), into);
                into += ' ';
            }
            into += ">>";
        } else {
            into += value.unparse();
        }
    }

    JoinedFile& m_out;
    const int m_pageTree;
    std::set<QPDFObjGen> m_pages;
    std::map<QPDFObjGen, int> m_numbers;
    std::deque<QPDFObjectHandle> m_waiting;
};

// A part as it was written: damage is an error, not something to mend.
void readPart(QPDF& part, const QString& file)
{
    part.setAttemptRecovery(false);
    part.setSuppressWarnings(true);
    part.processFile(QFile::encodeName(file).constData());
    part.pushInheritedAttributesToPage();
}

} // namespace

// The parts are read one at a time and their objects written as they are
// reached, so the join holds one part, not the whole job.
QString PdfJoin::join(const QStringList& files, QIODevice& out)
{
    if (files.isEmpty())
        return QStringLiteral("there are no pages to join");
    try {
        JoinedFile joined(out);
        const int pageTree = joined.reserve();
        const int catalog = joined.reserve();
        int info = 0;
        std::string kids;
        int count = 0;
        for (const QString& file : files) {
            QPDF part;
            readPart(part, file);
            PartCopy copy(joined, pageTree);
            // The header and the document information are the first part's.
            if (&file == &files.front()) {
                joined.write("%PDF-" + part.getPDFVersion() + "\n%\xE2\xE3\xCF\xD3\n");
                QPDFObjectHandle details = part.getTrailer().getKey("/Info");
                if (details.isIndirect())
                    info = copy.copy(details);
            }
            const std::vector<QPDFPageObjectHelper> pages =
                QPDFPageDocumentHelper(part).getAllPages();
            for (const QPDFPageObjectHelper& page : pages)
                copy.addPage(page.getObjectHandle());
            for (const QPDFPageObjectHelper& page : pages) {
                kids += std::to_string(copy.copy(page.getObjectHandle())) + " 0 R ";
                ++count;
            }
        }
        joined.writeObject(pageTree, "<< /Type /Pages /Kids [" + kids + "] /Count " +
                                         std::to_string(count) + " >>");
        joined.writeObject(catalog,
                           "<< /Type /Catalog /Pages " + std::to_string(pageTree) + " 0 R >>");
        joined.finish(catalog, info);
    } catch (const std::exception& error) {
        return QString::fromLocal8Bit(error.what());
    }
    return QString();
}
