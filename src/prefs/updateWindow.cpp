#include "updateWindow.h"

#include "UpdateSettings.h"
#include "updateFeed.h"

#include "framework/Seams.h"
#include "framework/TextFunctions.h"

#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProgressBar>
#include <QPushButton>

namespace {

// A shortener page naming another shortener page must not lead on for ever.
constexpr int maxRedirects = 3;

bool isShortenerLink(const QString& address)
{
    return InStr(address, UpdateSettings::gShortenerHost + QLatin1Char('/')) > 0;
}

// Outside text for a message box, escaped so that it never shows as markup.
QString asPlainText(const QString& text)
{
    QString escaped = text.toHtmlEscaped();
    escaped.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p>") + escaped + QStringLiteral("</p>");
}

} // namespace

updateWindow* updateWindow::instance()
{
    static QPointer<updateWindow> window;
    if (!window)
        window = new updateWindow;
    return window;
}

updateWindow::updateWindow()
    : runningMajor(QUILLET_VERSION_MAJOR), runningMinor(QUILLET_VERSION_MINOR),
      runningBug(QUILLET_VERSION_PATCH)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Update"));
    setFixedSize(300, 120);

    StaticText1 = new QLabel(QStringLiteral("Checking for updates..."), this);
    StaticText1->setGeometry(20, 19, 260, 20);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setGeometry(20, 46, 260, 12);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    hp = new QNetworkAccessManager(this);
    PushButton1 = new QPushButton(QStringLiteral("Cancel"), this);
    PushButton1->setGeometry(208, 80, 72, 20);
    PushButton1->setDefault(true);
    connect(PushButton1, &QPushButton::clicked, this, &updateWindow::PushButton1_Action);
    Event_Open();
}

void updateWindow::Event_Open()
{
    ProgressBar1->setMaximum(0);
    get(UpdateSettings::gUpdateServer + UpdateSettings::feedPath);
}

void updateWindow::get(const QString& address)
{
    m_reply = hp->get(QNetworkRequest(QUrl(address)));
    QNetworkReply* reply = m_reply;
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) {
                // The feed is small; an endless or huge reply is cut off.
                if (received > UpdateSettings::maxFeedBytes)
                    reply->abort();
                else
                    hp_ReceiveProgress(received, total);
            });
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
    const QString address = reply->request().url().toString();
    const QString body = QString::fromUtf8(reply->read(UpdateSettings::maxFeedBytes));
    if (isShortenerLink(address)) {
        const QString target = updateFeed::extractURL(body);
        if (target.isEmpty() || ++m_redirects > maxRedirects) {
            close();
            return;
        }
        get(target);
        return;
    }
    if (body.isEmpty()) {
        close();
        return;
    }
    const QString version = updateFeed::returnValue(body, QStringLiteral("CurrentVersion"));
    const QString description = updateFeed::returnValue(body, QStringLiteral("Description"));
    const QString downloadURL = updateFeed::returnValue(body, QStringLiteral("DownloadURLOSX"));
    ProgressBar1->hide();
    if (!updateFeed::isCurrent(version, runningMajor, runningMinor, runningBug)) {
        askUpgrade(version, description, downloadURL);
        return;
    }
    StaticText1->setText(QStringLiteral("This version is current."));
    StaticText1->repaint();
    if (!automaticCheck)
        Seams::MsgBox(QStringLiteral("You are using the current version. No update is available."),
                      this);
    close();
}

void updateWindow::hp_Error(int code)
{
    Seams::Beep();
    Seams::MsgBox(QStringLiteral("There was a communication error with the website. Please "
                                 "try again later. (Code: ") +
                      QString::number(code) + QLatin1Char(')'),
                  this);
    close();
}

void updateWindow::PushButton1_Action()
{
    // An abandoned request is no communication error.
    if (m_reply) {
        m_reply->disconnect(this);
        m_reply->abort();
    }
    close();
}

void updateWindow::hp_ReceiveProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    const qint64 kilobytes = bytesReceived / 1024;
    StaticText1->setText(updateFeed::progressText(bytesReceived));
    ProgressBar1->show();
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
    offer.buttons = {QStringLiteral("Go to Website"), QStringLiteral("Cancel"),
                     QStringLiteral("Download")};
    offer.defaultButton = 2;
    offer.cancelButton = 1;
    offer.icon = QMessageBox::Question;
    switch (Seams::showMessage(this, offer)) {
    case 2:
        download(downloadURL);
        break;
    case 0:
        Seams::openUrl(QUrl(UpdateSettings::gProductWebHost + UpdateSettings::productPagePath));
        break;
    default:
        close();
        break;
    }
}

void updateWindow::download(const QString& address)
{
    // Nothing fetched from the feed is run by the program: the browser takes
    // the download, and only a secure address is handed to it.
    const QUrl url(address);
    if (url.isValid() && url.scheme() == QStringLiteral("https"))
        Seams::openUrl(url);
    else
        Seams::openUrl(QUrl(UpdateSettings::gProductWebHost + UpdateSettings::productPagePath));
    close();
}
