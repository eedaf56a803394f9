#pragma once

#include <QObject>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// The per-user channel through which a second launch of the program hands
// files to open, or a script to run, to the one already running. The socket
// lies in the user's private runtime folder and is named with the user id, so
// it cannot be reached from another user or the network.
//
// Each connection carries one message: a 4-byte big-endian length, then that
// many bytes: 'O' and the paths, each a 4-byte big-endian length and the name's
// bytes, or 'S' and the script as UTF-8. The answer is one byte: 'A' when the
// message was taken, 'R' when it was refused. Input is bounded and checked:
// a few connections are served at a time (later ones wait their turn), each
// buffers at most one message, and one that does not begin its message in
// time, or does not finish it in time once begun, is closed.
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

    // Empty when the user has no private runtime folder: the shared
    // temporary folder is never used, as another user could take the name.
    static QString defaultName();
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
    QString serverName() const { return m_name; }
    // How long a connection may stay silent before its first byte, and how
    // long its message may take from that byte on, before it is closed.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    int connectionCount() const { return m_connections; }

    // The sending side, blocking, for a second launch before its event loop
    // runs. True when the running program took the request within the time.
    static bool sendOpenFiles(const QStringList& paths, const QString& name = defaultName(),
                              int timeoutMs = DefaultSendTimeoutMs);
    static bool sendDoScript(const QString& script, const QString& name = defaultName(),
                             int timeoutMs = DefaultSendTimeoutMs);

signals:
    // Emitted from the event loop after the connection is closed, so that a
    // request may run as long as it likes.
    void openFiles(const QStringList& paths);
    void doScript(const QString& script);

private:
    void acceptConnections();
    void serve(QLocalSocket* socket);
    void readFrom(QLocalSocket* socket);
    void carryOut(const Request& request);
    static bool send(const QByteArray& payload, const QString& name, int timeoutMs);

    QString m_name;
    QLocalServer* m_server;
    int m_connections = 0;
    int m_timeoutMs = DefaultTimeoutMs;
};
