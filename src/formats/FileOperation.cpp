/*
 * Carries the state of one save or load and the steps around it: progress, lookup in the XML tree,
 * version attributes and section ranges. Progress is counted even while no window shows, which
 * lets checkProgress() pass on what was done before it opened one. Both range conversions take the
 * section names from the document as it stands, so a load needs its sections in place first.
 */
#include "formats/FileOperation.h"

#include "document/Document.h"
#include "document/TextClass.h"
#include "formats/FileSettings.h"
#include "formats/sectionRows.h"
#include "framework/ProgressSink.h"
#include "framework/SeamsCore.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {

QStringList sectionNames(const Document& document)
{
    // The empty entry at 0 makes the index equal the section number: names[1] is section 1.
    QStringList names{QString()};
    for (int n = 1; n <= document.ubound(); ++n)
        names.append(document.theText[n]->name);
    return names;
}

} // namespace

// Document and settings are held by reference and must outlive the run; pageSetup is a copy, so
// changing it leaves the settings alone.
FileOperation::FileOperation(Document& document, const FileSettings& settings)
    : theDoc(document), settings(settings), pageSetup(settings.pageSetup)
{
}

void FileOperation::prog(const QString& label, qint32 amount)
{
    if (doTheProgress)
        ProgressSink::current().updateProgress(label, amount);
    progAmount += amount;
}

void FileOperation::checkProgress()
{
    // An automatic save gets its window after more than 120 ticks: at 120 it still runs silently,
    // at 121 it beeps.
    if (!doTheProgress && settings.autoSave && Seams::ticks() - timeStatus > 120) {
        Seams::Beep();
        doTheProgress = true;
    }
    if (doTheProgress && !ProgressSink::current().running()) {
        ProgressSink::current().startProgress(saveString, QString(), 0);
        prog(QString(), progAmount);
    }
}

QList<XmlNode> FileOperation::findNode(const QString& name, bool firstOnly) const
{
    QList<XmlNode> found;
    const XmlElement root = xmlDoc.documentElement();
    for (XmlNode child = root.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement() && child.nodeName().compare(name, Qt::CaseInsensitive) == 0) {
            found.append(child);
            if (firstOnly)
                break;
        }
    }
    return found;
}

void FileOperation::readVersionXML(const QList<XmlNode>& nodes)
{
    version.clear();
    platform.clear();
    product.clear();
    if (nodes.isEmpty() ||
        nodes.first().nodeName().compare(QLatin1String("Version"), Qt::CaseInsensitive) != 0)
        return;
    const XmlElement element = nodes.first().toElement();
    version = element.attribute(QStringLiteral("version"));
    platform = element.attribute(QStringLiteral("platform"));
    product = element.attribute(QStringLiteral("product"));
}

QString FileOperation::returnSectionRange() const
{
    return sectionRows::sectionRangeToNumbers(theDoc.theSectionRange, sectionNames(theDoc));
}

void FileOperation::setSectionRange(const QString& numbers)
{
    theDoc.theSectionRange = sectionRows::sectionRangeToNames(numbers, sectionNames(theDoc));
}

void FileOperation::yield()
{
    // Shared by all runs. It is restarted after the events have run, so the 20 ms pause excludes
    // their own time.
    static QElapsedTimer sinceLast;
    if (!QCoreApplication::instance())
        return;
    if (sinceLast.isValid() && sinceLast.elapsed() < 20)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}
