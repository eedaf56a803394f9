#pragma once

#include <QCryptographicHash>
#include <QDialog>
#include <QPointer>

#include <memory>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;
class QUrl;
class ReplacingFile;

// Asks the update server which version is the newest, says whether the
// running one is current, and offers a different one.
class updateWindow : public QDialog
{
public:
    // The open window, or a new one whose fetch has already been asked for.
    static updateWindow* instance();

    bool automaticCheck = false;
    // Set once a download has been asked for through a shortener link.
    bool isDownloadingFile = false;
    // The running version, the build's own unless a test sets another.
    int runningMajor;
    int runningMinor;
    int runningBug;

    QLabel* StaticText1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void askUpgrade(const QString& version, const QString& description, const QString& downloadURL);
    void hp_ReceiveProgress(qint64 bytesReceived, qint64 bytesTotal);
    // The name a download is saved under: the address's last field.
    static QString getFilename(const QString& address);
    // Where a download goes: the user's download folder.
    static QString downloadFolder();

    // Escape and the window's close button act as Cancel.
    void reject() override;

private:
    updateWindow();
    QString shortVersion() const;
    void Event_Open();
    QNetworkReply* secureGet(const QUrl& url);
    void get(const QString& address);
    void hp_PageReceived(QNetworkReply* reply);
    void hp_Error(int code);
    void feedUnreadable(int status);
    void PushButton1_Action();
    void download(const QString& address);
    void receiveData();
    void hp_DownloadComplete(QNetworkReply* reply);
    // The most a download may bring: what the feed announced, and never
    // more than any update can be.
    qint64 downloadLimit() const;
    void checkAnnouncedSize();
    void stopOversized();
    void offerToOpen(const QString& path);
    bool isTheVerifiedUpdate(const QString& path) const;
    void abandonTransfer();
    void discardDownload();
    bool refuseInsecure(const QUrl& url);

    QNetworkAccessManager* hp = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_redirects = 0;
    // What the feed says of the file: its size in bytes (-1 when not given)
    // and its SHA-256 digest in hex (empty when not given).
    qint64 m_expectedSize = -1;
    QByteArray m_expectedDigest;
    std::unique_ptr<ReplacingFile> m_file;
    QCryptographicHash m_digest{QCryptographicHash::Sha256};
    qint64 m_received = 0;
};
