#include "framework/InstanceChannel.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

#include <unistd.h>

namespace {

QByteArray lengthPrefix(qint64 length)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(quint32(length), bytes.data());
    return bytes;
}

quint32 lengthAt(const QByteArray& bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

// Strict UTF-8: a message that does not decode is refused, not guessed at.
bool decodeUtf8(QByteArrayView bytes, QString& text)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

enum class Probe {
    Serving,     // a program holds the name, however busy
    Free,        // nobody listens: no socket, or one a program left behind
    Unreachable, // a socket that cannot be reached, left to whoever holds it
};

// A connect is answered at once: taken, queued while the program's backlog
// is full (the socket goes on connecting), or refused. Only a refusal, or no
// socket at all, lets a launch take the name over.
Probe probe(const QString& name, QString& reason)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (socket.state() != QLocalSocket::UnconnectedState) {
        socket.abort();
        return Probe::Serving;
    }
    switch (socket.error()) {
    case QLocalSocket::ConnectionRefusedError:
    case QLocalSocket::ServerNotFoundError:
        return Probe::Free;
    default:
        reason = socket.errorString();
        return Probe::Unreachable;
    }
}

// A connection's time is up: closed unless its message was answered. A busy
// event loop may see the timer before the bytes that came in meanwhile: they
// are read first, and a first byte starts the message's own time.
void timeOut(QLocalSocket* socket)
{
    const bool begun = socket->property("begun").toBool();
    const bool more = socket->waitForReadyRead(0);
    if (socket->property("answered").toBool() || (more && !begun))
        return;
    socket->abort();
}

} // namespace

QString InstanceChannel::defaultName()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    return folder + QStringLiteral("/quillet-light-%1.socket").arg(::getuid());
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
}

InstanceChannel::~InstanceChannel()
{
    m_server->close();
}

bool InstanceChannel::listen()
{
    if (m_server->isListening() || m_name.isEmpty())
        return true;
    QString reason;
    switch (probe(m_name, reason)) {
    case Probe::Serving:
        return false;
    case Probe::Unreachable:
        qWarning("No hand-over from later launches: %s", qPrintable(reason));
        return true;
    case Probe::Free:
        break;
    }
    QLocalServer::removeServer(m_name);
    if (!m_server->listen(m_name))
        qWarning("No hand-over from later launches: %s", qPrintable(m_server->errorString()));
    return true;
}

bool InstanceChannel::isListening() const
{
    return m_server->isListening();
}

void InstanceChannel::acceptConnections()
{
    // Connections past the limit stay queued by the server and the system
    // until a served one ends.
    while (m_connections < MaxConnections) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        serve(socket);
    }
}

void InstanceChannel::serve(QLocalSocket* socket)
{
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] {
        --m_connections;
        acceptConnections();
    });
    socket->setReadBufferSize(MaxMessageSize + 4);
    // One time for the first byte, then one for the whole message: bytes
    // that trickle in do not hold a place for ever.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, [socket] { timeOut(socket); });
    deadline->start(m_timeoutMs);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, deadline] {
        if (!socket->property("begun").toBool()) {
            socket->setProperty("begun", true);
            deadline->start(m_timeoutMs);
        }
        readFrom(socket);
    });
    if (socket->state() != QLocalSocket::ConnectedState)
        socket->deleteLater();
    else
        readFrom(socket);
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    if (socket->bytesAvailable() < 4)
        return;
    QByteArray header = socket->peek(4);
    const quint32 length = lengthAt(header, 0);
    if (length == 0 || length > MaxMessageSize) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(length))
        return;
    socket->read(4);
    const QByteArray payload = socket->read(length);
    socket->setProperty("answered", true);
    const std::optional<Request> request = parse(payload);
    socket->write(request ? "A" : "R");
    socket->disconnectFromServer();
    // Opening files or running a script turns the event loop, which may
    // delete this socket while its own signal is still being delivered.
    if (request)
        QTimer::singleShot(0, this, [this, request = *request] { carryOut(request); });
}

void InstanceChannel::carryOut(const Request& request)
{
    if (request.paths.isEmpty())
        emit doScript(request.script);
    else
        emit openFiles(request.paths);
}

std::optional<InstanceChannel::Request> InstanceChannel::parse(const QByteArray& payload)
{
    Request request;
    if (payload.isEmpty())
        return std::nullopt;
    if (payload.at(0) == 'S') {
        if (!decodeUtf8(QByteArrayView(payload).sliced(1), request.script))
            return std::nullopt;
        return request;
    }
    if (payload.at(0) != 'O')
        return std::nullopt;
    qsizetype at = 1;
    while (at < payload.size()) {
        if (payload.size() - at < 4)
            return std::nullopt;
        const quint32 length = lengthAt(payload, at);
        at += 4;
        if (length > payload.size() - at)
            return std::nullopt;
        // A path is its bytes, UTF-8 or not.
        const QString path = FileNames::decode(QByteArrayView(payload).sliced(at, length));
        at += length;
        if (!path.isEmpty())
            request.paths.append(path);
    }
    if (request.paths.isEmpty())
        return std::nullopt;
    return request;
}

bool InstanceChannel::send(const QByteArray& payload, const QString& name, int timeoutMs)
{
    if (payload.size() > MaxMessageSize)
        return false;
    if (name.isEmpty())
        return false;
    // One time for the whole exchange: a busy program's backlog may be full
    // (the connect goes on trying) and its answer may come late.
    const QDeadlineTimer deadline(timeoutMs);
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(lengthPrefix(payload.size()) + payload);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(left()))
            return false;
    if (!socket.waitForReadyRead(left()))
        return false;
    return socket.read(1) == "A";
}

bool InstanceChannel::sendOpenFiles(const QStringList& paths, const QString& name, int timeoutMs)
{
    QByteArray payload("O");
    for (const QString& path : paths) {
        // The running program has a working folder of its own.
        const QByteArray bytes = FileNames::encode(FileSystem::absolute(path));
        payload += lengthPrefix(bytes.size()) + bytes;
    }
    return send(payload, name, timeoutMs);
}

bool InstanceChannel::sendDoScript(const QString& script, const QString& name, int timeoutMs)
{
    return send(QByteArray("S") + script.toUtf8(), name, timeoutMs);
}
