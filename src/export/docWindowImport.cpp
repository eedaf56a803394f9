// The document window's import of files and folders as new sections.
#include "document/docWindow.h"

#include "app/App.h"
#include "app/GlobalsModule.h"
#include "app/progressWindow.h"
#include "document/SectionListBox.h"
#include "document/TextClass.h"
#include "foreign/DOCModule.h"
#include "foreign/RtfEditField.h"
#include "foreign/RtfImport.h"
#include "framework/EditField.h"
#include "framework/FileTypeRegistry.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// A plain file's text: UTF-8 when it is valid, else the Windows code page;
// every line end becomes CR.
QString readPlainText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = file.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1252")(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    text.replace(QChar(10), QChar(13));
    return text;
}

bool isImportableType(const QString& path)
{
    const QString type = FileTypeRegistry::macType(path);
    return TextEquals(type, QStringLiteral("TEXT")) || TextEquals(type, QStringLiteral("PRC ")) ||
           TextEquals(type, QStringLiteral("BINA"));
}

} // namespace

bool docWindow::_ImportFile_Action()
{
    GlobalsModule::gImportFolder = Seams::getOpenFile(
        this, QStringLiteral("Import File"),
        FileTypeRegistry::filter(QStringLiteral("simpletext;binary;prc;exportrtf")));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importFile(GlobalsModule::gImportFolder);
    GlobalsModule::gImportFolder.clear();
    return true;
}

bool docWindow::_ImportFolder_Action()
{
    GlobalsModule::gImportFolder = Seams::getFolder(this, QStringLiteral("Import Folder"));
    if (!GlobalsModule::gImportFolder.isEmpty())
        importDoc();
    return true;
}

// Imports one file as at most one new section: RTF after the selected
// section and selected, anything else at the end without changing the pane.
void docWindow::importFile(const QString& path)
{
    hiddenEdit4->setText(QString());
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    if (RtfImport::isRtfName(fileName)) {
        hiddenRTFEdit->setText(QString());
        if (!QFileInfo(path).isReadable())
            return;
        RtfImport::importFile(path, *hiddenRTFEdit, this);
        addDroppedSection(GlobalsModule::removeFilenameExtension(fileName), hiddenRTFEdit->Text());
        return;
    }
    QString text = DOCModule::readDocFile(path);
    if (text.isEmpty())
        text = readPlainText(path);
    if (text.isEmpty())
        return;
    if (GlobalsModule::gTabWidth != QStringLiteral("<tab>"))
        text.replace(QChar(9), GlobalsModule::gTabWidth);
    auto section = std::make_shared<TextClass>();
    theText.append(section);
    section->name = App()->checkNameMatch(this, GlobalsModule::removeFilenameExtension(fileName));
    section->text = text;
    topicsList->AddRow(section->name);
}

void docWindow::importDoc()
{
    if (!GlobalsModule::gImportFolder.isEmpty()) {
        const QFileInfoList entries = QDir(GlobalsModule::gImportFolder)
                                          .entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                             QDir::System | QDir::NoDotAndDotDot,
                                                         QDir::Name | QDir::IgnoreCase);
        if (!entries.isEmpty()) {
            progressWindow()->startProgress(QStringLiteral("Importing files..."), QString(),
                                            int(entries.size()));
            for (const QFileInfo& entry : entries) {
                if (!entry.isDir() && !entry.isHidden() && isImportableType(entry.filePath())) {
                    progressWindow()->updateProgress(
                        QStringLiteral("Importing file \"%1\"...").arg(entry.fileName()), 1);
                    importFile(entry.filePath());
                }
                Seams::doEvents();
            }
            progressWindow()->stopProgress();
        }
        GlobalsModule::gImportFolder.clear();
    }
    buildNamedBookmarks();
}
