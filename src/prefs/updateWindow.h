#pragma once

#include <QDialog>
#include <QPointer>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QProgressBar;
class QPushButton;

// Asks the update server which version is the newest, says whether the
// running one is current, and offers a different one.
class updateWindow : public QDialog
{
public:
    // The open window, or a new one whose fetch has already been asked for.
    static updateWindow* instance();

    bool automaticCheck = false;
    // The running version, the build's own unless a test sets another.
    int runningMajor;
    int runningMinor;
    int runningBug;

    QLabel* StaticText1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* PushButton1 = nullptr;

    void askUpgrade(const QString& version, const QString& description, const QString& downloadURL);
    void hp_ReceiveProgress(qint64 bytesReceived, qint64 bytesTotal);

private:
    updateWindow();
    QString shortVersion() const;
    void Event_Open();
    void get(const QString& address);
    void hp_PageReceived(QNetworkReply* reply);
    void hp_Error(int code);
    void PushButton1_Action();
    void download(const QString& address);

    QNetworkAccessManager* hp = nullptr;
    QPointer<QNetworkReply> m_reply;
    int m_redirects = 0;
};
