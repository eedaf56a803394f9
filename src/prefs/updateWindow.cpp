/*
 * Fetches a small page from the update server, compares the version it names with the running one,
 * and offers to download the file it points to. Building the window starts the fetch. From then on
 * replies drive the work: the page handler reads the feed or follows a shortener page, and the
 * download handler checks the file before it is committed. m_reply, m_file, m_received and
 * m_digest hold the transfer in hand, and a null m_file tells the download handlers that there is
 * nothing left to do. The ways out drop the transfer before the window goes, so that a late signal
 * finds nothing to act on.
 */
#include "updateWindow.h"

#include "UpdateSettings.h"
#include "prefsWidgets.h"
#include "updateFeed.h"

#include "framework/BoundedFile.h"
#include "framework/FileNames.h"
#include "framework/FileSystem.h"
#include "framework/FileWriting.h"
#include "framework/ReplacingFile.h"
#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QLabel>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A shortener page naming another shortener page must not lead on for ever.
constexpr int maxRedirects = 3;

bool isShortenerLink(const QString& address)
{
    // Without a configured host the search text would be a bare "/", which is found in any web
    // address, so the empty host is ruled out first.
    const QString& host = UpdateSettings::gShortenerHost;
    return !host.isEmpty() && InStr(address, host + QLatin1Char('/')) > 0;
}

// Only https goes over the network; plain http is for this machine alone.
bool isSecure(const QUrl& url)
{
    if (url.scheme() == QStringLiteral("https"))
        return !url.host().isEmpty();
    if (url.scheme() != QStringLiteral("http"))
        return false;
    const QHostAddress host(url.host());
    return url.host() == QStringLiteral("localhost") || (!host.isNull() && host.isLoopback());
}

// Outside text for a message box, escaped so that it never shows as markup.
QString asPlainText(const QString& text)
{
    // Escaping comes before the line breaks are turned into tags, or the added tags would be
    // escaped too. The pair "\r\n" is replaced before its single characters, so that one line end
    // gives one break and not two.
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p>") + escaped + QStringLiteral("</p>");
}

} // namespace

updateWindow* updateWindow::instance()
{
    // The window deletes itself when closed, which clears this QPointer; the next call then builds
    // a fresh window and so starts a new check.
    static QPointer<updateWindow> window;
    if (!window)
        window = new updateWindow;
    return window;
}

updateWindow::updateWindow()
    : QDialog(prefsWidgets::frontWindow()), runningMajor(QUILLET_VERSION_MAJOR),
      runningMinor(QUILLET_VERSION_MINOR), runningBug(QUILLET_VERSION_PATCH)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Update"));

    StaticText1 = new QLabel(QStringLiteral("Checking for updates..."));
    // As wide as the longest status line, so that the window keeps its size.
    const QFontMetrics metrics(StaticText1->font());
    // The third sample stands for a long progress line: 999999 * 1024 is 1,023,998,976, which
    // still fits an int and shows as 999,999KB.
    StaticText1->setMinimumWidth(
        std::max({metrics.horizontalAdvance(StaticText1->text()),
                  metrics.horizontalAdvance(QStringLiteral("This version is current.")),
                  metrics.horizontalAdvance(updateFeed::progressText(999999 * 1024))}));
    ProgressBar1 = new QProgressBar;
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    hp = new QNetworkAccessManager(this);
    auto* buttons = new QDialogButtonBox;
    PushButton1 = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(buttons);
    prefsWidgets::settle(this);
    // Comes last because it uses the progress bar and the network manager made above.
    Event_Open();
}

void updateWindow::Event_Open()
{
    // With minimum and maximum both 0, QProgressBar shows a busy indicator instead of a share
    // done, until a total size is known.
    ProgressBar1->setMaximum(0);
    if (!UpdateSettings::hasUpdateServer()) {
        // Said from the modal loop, where a reply would arrive.
        QTimer::singleShot(0, this, [this] {
            Seams::MsgBox(QStringLiteral("No update server is set, so there is nowhere to check "
                                         "for updates. (The setting \"updateserver\" of the "
                                         "preferences file names one.)"),
                          this);
            close();
        });
        return;
    }
    get(UpdateSettings::gUpdateServer.trimmed() + UpdateSettings::feedPath);
}

// Answers true when the address was refused. The user has then been told and the window closed, so
// the caller must return without starting a request.
bool updateWindow::refuseInsecure(const QUrl& url)
{
    if (isSecure(url))
        return false;
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("The address \"") + url.toDisplayString() +
                      QStringLiteral("\" is not a secure (https) address, so it was not used."),
                  this);
    close();
    return true;
}

// Starts a request for an address the caller has already checked with refuseInsecure(), and
// records it in m_reply so that abandonTransfer() can reach it. Under this policy a redirect waits
// until redirectAllowed is emitted, so each target is checked before it is contacted.
QNetworkReply* updateWindow::secureGet(const QUrl& url)
{
    QNetworkRequest request(url);
    // A redirect may not lead from a secure address to an insecure one.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    QNetworkReply* reply = hp->get(request);
    m_reply = reply;
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl& target) {
        if (isSecure(target)) {
            emit reply->redirectAllowed();
            return;
        }
        // Dropping the transfer first cuts its signals; otherwise the abort would also report a
        // communication error beside the refusal.
        abandonTransfer();
        refuseInsecure(target);
    });
    return reply;
}

// Fetches a page held in memory, either the feed or a shortener page; files go through download()
// instead.
void updateWindow::get(const QString& address)
{
    const QUrl url(address);
    if (refuseInsecure(url))
        return;
    // The buffer holds one byte more than the limit, so that a reply that is too long can be
    // counted as over it rather than stalling exactly at it.
    QNetworkReply* reply = secureGet(url);
    // Full, the buffer stops the transfer, and the count below ends it.
    reply->setReadBufferSize(UpdateSettings::maxFeedBytes + 1);
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) {
                // The feed is small; an endless or huge reply is cut off.
                if (received > UpdateSettings::maxFeedBytes)
                    reply->abort();
                else
                    hp_ReceiveProgress(received, total);
            });
    // A 404 with a page has a status and goes on to hp_PageReceived(), which can name that status.
    // A reply cut off for its size ends as OperationCanceledError and goes to hp_Error(), although
    // its status had arrived.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        // A server's answer is a page whatever its status; only a failed
        // transfer is an error.
        const bool answered =
            reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() &&
            reply->error() != QNetworkReply::OperationCanceledError;
        if (reply->error() != QNetworkReply::NoError && !answered)
            hp_Error(int(reply->error()));
        else
            hp_PageReceived(reply);
    });
}

void updateWindow::hp_PageReceived(QNetworkReply* reply)
{
    // This is the address that was asked for, not the one a redirect led to, so a shortener link
    // is still recognised after an HTTP redirect.
    const QString address = reply->request().url().toString();
    const QString body = QString::fromUtf8(reply->read(UpdateSettings::maxFeedBytes));
    if (isShortenerLink(address)) {
        const QString target = updateFeed::extractURL(body);
        // The count covers the window's whole life, feed and download together. Three shortener
        // pages are followed; the fourth makes it 4 > 3 and closes the window.
        if (target.isEmpty() || ++m_redirects > maxRedirects) {
            close();
            return;
        }
        // The same kind of page can lead to the feed or to the file; the flag set in download()
        // tells which. Both calls check the target again.
        if (isDownloadingFile)
            download(target);
        else
            get(target);
        return;
    }
    const QString version = updateFeed::returnValue(body, QStringLiteral("CurrentVersion"));
    if (version.trimmed().isEmpty()) {
        feedUnreadable(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
        return;
    }
    const QString description = updateFeed::returnValue(body, QStringLiteral("Description"));
    const QString downloadURL = updateFeed::returnValue(body, QStringLiteral("DownloadURLOSX"));
    bool sized = false;
    // A missing or non-numeric size, such as "12 MB", leaves sized false and becomes -1 below,
    // which the later checks take as "not given".
    m_expectedSize =
        updateFeed::returnValue(body, QStringLiteral("DownloadSize")).trimmed().toLongLong(&sized);
    if (!sized || m_expectedSize < 0)
        m_expectedSize = -1;
    // Lower case because the digest is later compared byte by byte with toHex(), which writes
    // lower-case hex.
    m_expectedDigest = updateFeed::returnValue(body, QStringLiteral("DownloadSHA256"))
                           .trimmed()
                           .toLower()
                           .toLatin1();
    ProgressBar1->hide();
    // The test is for equality, not order, so a feed version lower than the running one is offered
    // as well.
    if (!updateFeed::isCurrent(version, runningMajor, runningMinor, runningBug)) {
        askUpgrade(version, description, downloadURL);
        return;
    }
    StaticText1->setText(QStringLiteral("This version is current."));
    StaticText1->repaint();
    // The flag is read when the reply arrives, so a caller may still set it after instance() has
    // started the fetch.
    if (!automaticCheck)
        Seams::MsgBox(QStringLiteral("You are using the current version. No update is available."),
                      this);
    close();
}

// Ends a failed feed fetch or download. The code shown is an HTTP status or a QNetworkReply error
// number, whichever the caller had.
void updateWindow::hp_Error(int code)
{
    discardDownload();
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("There was a communication error with the website. Please "
                                 "try again later. (Code: ") +
                      QString::number(code) + QLatin1Char(')'),
                  this);
    close();
}

// Handles an answer without a usable version. The status is 0 when the reply had none, and is
// mentioned from 400 up: a 404 is named, an ordinary page with status 200 is not.
void updateWindow::feedUnreadable(int status)
{
    Seams::Beep();
    QString problem = QStringLiteral("The update server's answer could not be read as update "
                                     "information");
    if (status >= 400)
        problem += QStringLiteral(" (HTTP status %1)").arg(status);
    Seams::MsgBox(problem + QStringLiteral(". Please try again later."), this);
    close();
}

void updateWindow::PushButton1_Action()
{
    abandonTransfer();
    close();
}

// QDialog's close event calls reject() while the window is visible, so the close() calls in this
// class come through here too. Abandoning must therefore do no harm when repeated or when nothing
// is running.
void updateWindow::reject()
{
    abandonTransfer();
    QDialog::reject();
}

void updateWindow::hp_ReceiveProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const qint64 kilobytes = bytesReceived / 1024;
    StaticText1->setText(updateFeed::progressText(bytesReceived));
    // The bar was hidden once the feed had been read; the download brings it back.
    ProgressBar1->show();
    // The bar counts in kilobytes because it takes int values: 3,000,000,000 bytes would overflow,
    // but 2,929,687 KB fits. An unknown total, 0 or -1, leaves the maximum as it is.
    if (bytesTotal > 0)
        ProgressBar1->setMaximum(int(std::min<qint64>(bytesTotal / 1024, INT_MAX)));
    ProgressBar1->setValue(int(std::min<qint64>(kilobytes, INT_MAX)));
}

QString updateWindow::shortVersion() const
{
    return QStringLiteral("%1.%2.%3").arg(runningMajor).arg(runningMinor).arg(runningBug);
}

void updateWindow::askUpgrade(const QString& version, const QString& description,
                              const QString& downloadURL)
{
    Seams::MessageSpec offer;
    offer.title = QStringLiteral("New version available!");
    offer.text = asPlainText(
        QStringLiteral("Version ") + version + QStringLiteral(" is now available. ") +
        QStringLiteral("(You are using version ") + shortVersion() + QStringLiteral(".) ") +
        QStringLiteral("Would you like to automatically download this update?"));
    offer.explanation = asPlainText(description);
    // Without a product web site there is no page to go to.
    const bool website = !UpdateSettings::gProductWebHost.isEmpty();
    offer.buttons = {QStringLiteral("Cancel"), QStringLiteral("Download")};
    if (website)
        offer.buttons.prepend(QStringLiteral("Go to Website"));
    // Counted from the end, since the website button may be missing: three buttons give default 2
    // and cancel 1, two give 1 and 0.
    offer.defaultButton = int(offer.buttons.size()) - 1;
    offer.cancelButton = offer.defaultButton - 1;
    offer.icon = QMessageBox::Question;
    // The choice is compared by its text because the positions shift with the website button. An
    // index outside the list gives an empty text and closes the window.
    const QString choice = offer.buttons.value(Seams::showMessage(this, offer));
    if (choice == QStringLiteral("Download"))
        download(downloadURL);
    else if (choice == QStringLiteral("Go to Website"))
        Seams::openUrl(QUrl(UpdateSettings::gProductWebHost + UpdateSettings::productPagePath));
    else
        close();
}

QString updateWindow::getFilename(const QString& address)
{
    return address.section(QLatin1Char('/'), -1);
}

QString updateWindow::downloadFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

void updateWindow::download(const QString& address)
{
    if (isShortenerLink(address)) {
        // Makes hp_PageReceived() hand the address found on the shortener page back to this method
        // instead of fetching it as a feed.
        isDownloadingFile = true;
        get(address);
        return;
    }
    const QUrl url(address);
    if (refuseInsecure(url))
        return;
    const QString folder = downloadFolder();
    const bool folderMade = QDir().mkpath(folder);
    // A download cut short by the program's end left its temporary file there.
    ReplacingFile::removeLeftovers(folder);
    m_file = std::make_unique<ReplacingFile>(updateFeed::downloadPath(folder, getFilename(address)));
    // A file that takes the name meanwhile is the user's: it stays.
    m_file->setKeepExisting(true);
    // A write the disk cannot take fails at once, with its reason.
    if (!folderMade || !m_file->open(QIODevice::WriteOnly)) {
        Seams::MsgBox(QStringLiteral("The update could not be saved in \"") +
                          QDir::toNativeSeparators(folder) + QStringLiteral("\": ") +
                          m_file->errorString(),
                      this);
        m_file.reset();
        close();
        return;
    }
    // Count and digest start afresh before the request, so that they cover exactly the bytes of
    // this transfer.
    m_digest.reset();
    m_received = 0;
    QNetworkReply* reply = secureGet(url);
    // Bounds the memory used: when the buffer is full the network side waits until receiveData()
    // has emptied it.
    reply->setReadBufferSize(UpdateSettings::readBufferBytes);
    // Headers arrive before the content, so a file announced as too large is stopped before its
    // data is taken in.
    connect(reply, &QNetworkReply::metaDataChanged, this, &updateWindow::checkAnnouncedSize);
    connect(reply, &QNetworkReply::readyRead, this, &updateWindow::receiveData);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        hp_DownloadComplete(reply);
    });
}

qint64 updateWindow::downloadLimit() const
{
    const qint64 largest = UpdateSettings::maxDownloadBytes;
    return m_expectedSize >= 0 ? std::min(m_expectedSize, largest) : largest;
}

void updateWindow::checkAnnouncedSize()
{
    if (!m_reply || !m_file)
        return;
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    // A server may leave the length out. Such a reply passes here and is held to the limit by the
    // running count in receiveData().
    if (announced.isValid() && announced.toLongLong() > downloadLimit())
        stopOversized();
}

void updateWindow::stopOversized()
{
    // Done before the message, whose event loop could otherwise deliver more data to a download
    // already given up.
    abandonTransfer();
    // Tells which limit was passed: the feed's size if it was the smaller one, otherwise the
    // general maximum.
    if (m_expectedSize >= 0 && m_expectedSize <= UpdateSettings::maxDownloadBytes)
        Seams::MsgBox(QStringLiteral("The download was larger than the update it should be, "
                                     "so it was stopped and nothing was kept."),
                      this);
    else
        Seams::MsgBox(QStringLiteral("The download was stopped: it is larger than %1, and no "
                                     "update is that large. Nothing of it was kept.")
                          .arg(QLocale().formattedDataSize(UpdateSettings::maxDownloadBytes, 0,
                                                           QLocale::DataSizeTraditionalFormat)),
                      this);
    close();
}

// Runs for each arrival and once more from hp_DownloadComplete(). It may end the download and
// clear m_file, so a caller must test m_file again afterwards.
void updateWindow::receiveData()
{
    if (!m_reply || !m_file)
        return;
    const QByteArray data = m_reply->readAll();
    m_received += data.size();
    // More than the feed announced, or more than any update can be, is not
    // written to the disk.
    if (m_received > downloadLimit()) {
        stopOversized();
        return;
    }
    m_digest.addData(data);
    if (!FileWriting::writeAll(*m_file, data)) {
        // The reason is copied first, because abandonTransfer() destroys the file object that
        // holds it.
        const QString problem = m_file->errorString();
        abandonTransfer();
        Seams::MsgBox(QStringLiteral("The update could not be written: ") + problem, this);
        close();
        return;
    }
    // Reported per arrival: the reply's own progress signal is throttled.
    if (!data.isEmpty())
        hp_ReceiveProgress(m_received,
                           m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
}

void updateWindow::abandonTransfer()
{
    // An abandoned request is no communication error.
    if (m_reply) {
        // abort() emits finished at once, so the signals are disconnected beforehand. The handler
        // that would have deleted the reply no longer runs, hence the deleteLater() below.
        m_reply->disconnect(this);
        m_reply->abort();
        m_reply->deleteLater();
    }
    discardDownload();
}

void updateWindow::discardDownload()
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
}

void updateWindow::hp_DownloadComplete(QNetworkReply* reply)
{
    if (!m_file)
        return;
    // Fetches what is still buffered when the reply finishes; without it the last bytes would be
    // missing from the file, the count and the digest.
    receiveData();
    if (!m_file)
        return;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->error() != QNetworkReply::NoError || status.toInt() >= 400) {
        hp_Error(status.isValid() ? status.toInt() : int(reply->error()));
        return;
    }
    const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
    QString problem;
    // With 1000 bytes expected and 900 received the download counts as incomplete. The server's
    // own length is checked too, and an absent header reads as 0 and is skipped. The digest is
    // compared only once the sizes agree.
    if ((m_expectedSize >= 0 && m_received != m_expectedSize) ||
        (announced > 0 && m_received != announced))
        problem = QStringLiteral("The download is incomplete");
    else if (!m_expectedDigest.isEmpty() && m_digest.result().toHex() != m_expectedDigest)
        problem = QStringLiteral("The downloaded file does not match the update");
    if (!problem.isEmpty()) {
        discardDownload();
        Seams::MsgBox(problem + QStringLiteral(", so it was not kept. Please try again later."),
                      this);
        close();
        return;
    }
    // Taken now because m_file is gone by the time the path is needed for offerToOpen().
    const QString path = m_file->targetPath();
    const QString name = FileNames::shown(QFileInfo(path).fileName());
    if (!m_file->commit()) {
        Seams::MsgBox(QStringLiteral("The update could not be saved as \"") + name +
                          QStringLiteral("\": ") + m_file->errorString(),
                      this);
        m_file.reset();
        close();
        return;
    }
    // Let go before the window closes: closing leads to discardDownload(), which would otherwise
    // call cancelWriting() on a file already committed.
    m_file.reset();
    offerToOpen(path);
    close();
}

void updateWindow::offerToOpen(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    // The home folder is described in words, since its own name is usually the user's account
    // name; another folder reads like "your Downloads folder".
    const QString where = folder == QDir::homePath()
                              ? QStringLiteral("your home folder")
                              : QStringLiteral("your ") + FileNames::shown(QDir(folder).dirName()) +
                                    QStringLiteral(" folder");
    const QString kept = QStringLiteral("The file '") + FileNames::shown(info.fileName()) +
                         QStringLiteral("' is in ") + where + QStringLiteral(". ");
    Seams::MessageSpec done;
    done.title = QStringLiteral("Download Complete!");
    done.explanation = asPlainText(FileNames::shown(QDir::toNativeSeparators(folder)));
    // Only a file the feed's checksum vouches for goes to the desktop.
    if (m_expectedDigest.isEmpty()) {
        done.text = asPlainText(kept + QStringLiteral("It is not opened from here: the update "
                                                      "information gives no checksum to "
                                                      "verify it by."));
        Seams::showMessage(this, done);
        return;
    }
    done.text = asPlainText(kept + QStringLiteral("Would you like to open it now?"));
    done.buttons = {QStringLiteral("No"), QStringLiteral("Yes")};
    done.defaultButton = 1;
    done.cancelButton = 0;
    // Index 1 is "Yes"; any other answer leaves the file where it is, unopened.
    if (Seams::showMessage(this, done) != 1)
        return;
    // The file is looked at again as it is now, after the question.
    if (!isTheVerifiedUpdate(path)) {
        Seams::MsgBox(QStringLiteral("The file '") + FileNames::shown(info.fileName()) +
                          QStringLiteral("' has changed since it was downloaded, so it was not "
                                         "opened."),
                      this);
        return;
    }
    Seams::openUrl(QUrl::fromLocalFile(path));
}

// Hashes the file on disk again and compares it with the feed's digest and the byte count of the
// download. It relies on m_received and m_expectedDigest being unchanged since then, so neither
// may be reset before offerToOpen() is done.
bool updateWindow::isTheVerifiedUpdate(const QString& path) const
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    const BoundedFile::Result read =
        BoundedFile::readInPieces(path, m_received, [&digest](QByteArrayView piece) {
            digest.addData(piece);
            return true;
        });
    return read.ok() && FileSystem::status(path).size == m_received &&
           digest.result().toHex() == m_expectedDigest;
}
