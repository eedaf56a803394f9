#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QTimer;

// The channel through which a second launch of the program hands files to
// open, or a script to run, to the one already running for the same user on
// the same display. The socket lies in the user's private runtime folder and
// is named with the user id and the display, so it cannot be reached from
// another user or the network, and a launch on another display (another X
// server, a remote session) starts a program of its own there.
//
// A connection carries messages, each a 4-byte big-endian length, then that
// many bytes: 'O' and the paths, each a 4-byte big-endian length and the
// name's bytes, or 'S' and the script as UTF-8. Each message is answered, in
// order, by one byte: 'A' when the program took it, 'W' when it takes nothing
// now (it is quitting, or has as much waiting as it takes) and the launch
// should try again, 'R' when it was refused. Input is bounded and checked: a few
// connections are served at a time (later ones wait their turn), each has at
// most one message read and unanswered, and one that does not begin in time,
// or does not finish its messages in time once begun, is closed.
//
// A program busy with long work still holds the channel: a launch that cannot
// get through at once waits for it rather than starting a program of its own.
class InstanceChannel : public QObject
{
    Q_OBJECT

public:
    static constexpr qint64 MaxMessageSize = 4 << 20;
    static constexpr int MaxConnections = 8;
    static constexpr int DefaultTimeoutMs = 3000;
    // How long a later launch waits for a busy program to take its request.
    static constexpr int DefaultSendTimeoutMs = 60000;

    // What a message asks for.
    struct Request
    {
        QStringList paths; // files to open, or
        QString script;    // a script to run, when there are no paths
    };

    // What became of a message sent to the running program.
    enum class Answer {
        Accepted, // it took the request
        Later,    // it takes none now (it is quitting, or busy): try again
        Refused,  // it could not read the request
        Gone,     // no program serves the channel, or it went before answering
        Silent,   // it did not answer in time
    };

    // The channel of this user on a display. platform is the window system
    // (QGuiApplication::platformName()) and display the display it was asked
    // for, or empty for the one the environment names; a program without a
    // display (offscreen) has the user's plain channel. Empty when the user
    // has no private runtime folder: the shared temporary folder is never
    // used, as another user could take the name.
    static QString nameOn(const QString& platform, const QString& display = QString());
    // The channel of the display this program shows its windows on.
    static QString defaultName(const QString& display = QString());
    // Reads a message body (after its length); nothing when it is damaged.
    static std::optional<Request> parse(const QByteArray& payload);

    explicit InstanceChannel(const QString& name = defaultName(), QObject* parent = nullptr);
    ~InstanceChannel() override;

    // False when a program already runs for this user, even one too busy to
    // answer now: hand the request over to it. Otherwise starts serving,
    // replacing a socket left by a program that ended without removing it,
    // and answers true; when the socket cannot be made, the program runs
    // alone without the channel (isListening() is false).
    bool listen();
    bool isListening() const;
    // Stops serving and drops the connections not yet answered, whose
    // launches then find the channel free.
    void close();
    QString serverName() const { return m_name; }
    // How long a connection may stay silent before its first byte, and how
    // long its messages may take from that byte on, before it is closed.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    // Asked as each request is answered: whether the program takes it now.
    // Without it, every request that reads is taken.
    void setAdmission(std::function<bool()> takesRequests);
    int connectionCount() const { return int(m_served.size()); }

    // The sending side, blocking, for a second launch before its event loop
    // runs: the running program's answer within the time.
    static Answer sendOpenFiles(const QStringList& paths, const QString& name = defaultName(),
                                int timeoutMs = DefaultSendTimeoutMs);
    static Answer sendDoScript(const QString& script, const QString& name = defaultName(),
                               int timeoutMs = DefaultSendTimeoutMs);

signals:
    // Emitted after the request is answered, so that it may run as long as
    // it likes.
    void openFiles(const QStringList& paths);
    void doScript(const QString& script);

private:
    // A message read from a connection, waiting for its answer; no request
    // when it was damaged.
    struct Delivery
    {
        QPointer<QLocalSocket> socket;
        std::optional<Request> request;
    };

    void acceptConnections();
    void serve(QLocalSocket* socket);
    void release(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket);
    void timeOut(QLocalSocket* socket);
    bool awaitsAnswer(const QLocalSocket* socket) const;
    void deliver();
    void carryOut(const Request& request);
    static Answer send(const QByteArray& payload, const QString& name, int timeoutMs);

    QString m_name;
    QLocalServer* m_server;
    QTimer* m_delivery;
    QSet<const QLocalSocket*> m_served;
    QList<Delivery> m_undelivered;
    std::function<bool()> m_admission;
    int m_timeoutMs = DefaultTimeoutMs;
};
