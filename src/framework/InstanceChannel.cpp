#include "framework/InstanceChannel.h"

#include "framework/FileNames.h"
#include "framework/FileSystem.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTimer>
#include <QVariant>
#include <QtEndian>

#include <algorithm>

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

// Why a message got no answer: the program went away (it quit), or the time
// ran out while it held the connection.
InstanceChannel::Answer unanswered(const QLocalSocket& socket)
{
    return socket.state() == QLocalSocket::UnconnectedState ? InstanceChannel::Answer::Gone
                                                            : InstanceChannel::Answer::Silent;
}

// The display a program shows its windows on, as one word: for X the server
// (":0" and ":0.0" are one), for Wayland the compositor's socket; empty for a
// program without a display.
QString displayKey(const QString& platform, const QString& display)
{
    if (platform == QLatin1String("xcb")) {
        static const QRegularExpression screen(QStringLiteral("(:\\d+)\\.\\d+$"));
        QString server = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
        server.replace(screen, QStringLiteral("\\1"));
        if (server.startsWith(QLatin1String("unix:")))
            server.remove(0, 4);
        return QStringLiteral("x11-") + server;
    }
    if (platform.startsWith(QLatin1String("wayland"))) {
        const QString socket =
            display.isEmpty() ? qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"))
                              : display;
        return QStringLiteral("wayland-") + socket;
    }
    return QString();
}

} // namespace

QString InstanceChannel::nameOn(const QString& platform, const QString& display)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        return QString();
    const QString user = folder + QStringLiteral("/quillet-light-%1").arg(::getuid());
    const QString key = displayKey(platform, display);
    if (key.isEmpty())
        return user + QStringLiteral(".socket");
    const auto named = [&user](const QByteArray& word) {
        return user + u'-' + QString::fromLatin1(word) + QStringLiteral(".socket");
    };
    const QString name = named(key.toUtf8().toPercentEncoding(":.-_"));
    // A socket's path has room for 107 bytes: a long display name goes by its hash.
    if (QFile::encodeName(name).size() <= 100)
        return name;
    return named(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

QString InstanceChannel::defaultName(const QString& display)
{
    return nameOn(QGuiApplication::platformName(), display);
}

InstanceChannel::InstanceChannel(const QString& name, QObject* parent)
    : QObject(parent), m_name(name), m_server(new QLocalServer(this)), m_delivery(new QTimer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &InstanceChannel::acceptConnections);
    m_delivery->setSingleShot(true);
    m_delivery->setInterval(0);
    connect(m_delivery, &QTimer::timeout, this, &InstanceChannel::deliver);
}

InstanceChannel::~InstanceChannel()
{
    close();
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

void InstanceChannel::close()
{
    m_server->close();
    m_undelivered.clear();
    for (QLocalSocket* socket : m_server->findChildren<QLocalSocket*>()) {
        socket->abort();
        release(socket);
    }
}

void InstanceChannel::setAdmission(std::function<bool()> takesRequests)
{
    m_admission = std::move(takesRequests);
}

void InstanceChannel::acceptConnections()
{
    // Connections past the limit stay queued by the server and the system
    // until a served one ends.
    while (m_served.size() < MaxConnections) {
        QLocalSocket* socket = m_server->nextPendingConnection();
        if (!socket)
            return;
        serve(socket);
    }
}

void InstanceChannel::serve(QLocalSocket* socket)
{
    m_served.insert(socket);
    // The place is given back as soon as the connection ends, not when its
    // object goes: a modal loop run meanwhile holds deferred deletes back.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { release(socket); });
    connect(socket, &QObject::destroyed, this, [this, socket] { release(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    socket->setReadBufferSize(MaxMessageSize + 4);
    // One time for the first byte, then one for all its messages: bytes
    // that trickle in do not hold a place for ever.
    auto* deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, this, [this, socket] { timeOut(socket); });
    deadline->start(m_timeoutMs);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, deadline] {
        if (!socket->property("begun").toBool()) {
            socket->setProperty("begun", true);
            deadline->start(m_timeoutMs);
        }
        readFrom(socket);
    });
    if (socket->state() != QLocalSocket::ConnectedState) {
        release(socket);
        socket->deleteLater();
    } else {
        readFrom(socket);
    }
}

void InstanceChannel::release(QLocalSocket* socket)
{
    // Only the address is used: the socket may be on its way out.
    if (m_served.remove(socket))
        QMetaObject::invokeMethod(this, &InstanceChannel::acceptConnections, Qt::QueuedConnection);
}

void InstanceChannel::readFrom(QLocalSocket* socket)
{
    // One message at a time: the next is read once this one is answered.
    if (socket->property("expired").toBool() || awaitsAnswer(socket) ||
        socket->bytesAvailable() < 4)
        return;
    const quint32 length = lengthAt(socket->peek(4), 0);
    if (length == 0 || length > MaxMessageSize) {
        socket->abort();
        release(socket);
        return;
    }
    if (socket->bytesAvailable() < 4 + qint64(length))
        return;
    socket->skip(4);
    m_undelivered.append({socket, parse(socket->read(length))});
    m_delivery->start();
}

// A connection's time is up: it brings no more messages, and closes once the
// one it brought is answered. A busy event loop may see the timer before the
// bytes that came in meanwhile: they are read first, and a first byte starts
// the connection's own time.
void InstanceChannel::timeOut(QLocalSocket* socket)
{
    const bool begun = socket->property("begun").toBool();
    if (socket->waitForReadyRead(0) && !begun)
        return;
    socket->setProperty("expired", true);
    if (!awaitsAnswer(socket)) {
        socket->abort();
        release(socket);
    }
}

bool InstanceChannel::awaitsAnswer(const QLocalSocket* socket) const
{
    return std::any_of(m_undelivered.cbegin(), m_undelivered.cend(),
                       [socket](const Delivery& waiting) { return waiting.socket == socket; });
}

void InstanceChannel::deliver()
{
    // Carrying a request out may turn the event loop, which delivers the
    // next ones meanwhile.
    while (!m_undelivered.isEmpty()) {
        const Delivery next = m_undelivered.takeFirst();
        QLocalSocket* socket = next.socket;
        if (!socket || socket->state() != QLocalSocket::ConnectedState)
            continue;
        const bool taken = next.request && (!m_admission || m_admission());
        socket->write(!next.request ? "R" : taken ? "A" : "W");
        socket->flush();
        // A launch that gave up waiting has told its user the request failed.
        if (socket->state() != QLocalSocket::ConnectedState)
            continue;
        if (socket->property("expired").toBool())
            socket->disconnectFromServer();
        else
            QMetaObject::invokeMethod(
                this,
                [this, socket = next.socket] {
                    if (socket)
                        readFrom(socket);
                },
                Qt::QueuedConnection);
        if (taken)
            carryOut(*next.request);
    }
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

InstanceChannel::Answer InstanceChannel::send(const QByteArray& payload, const QString& name,
                                              int timeoutMs)
{
    if (payload.size() > MaxMessageSize)
        return Answer::Refused;
    if (name.isEmpty())
        return Answer::Gone;
    // One time for the whole exchange: a busy program's backlog may be full
    // (the connect goes on trying) and its answer may come late.
    const QDeadlineTimer deadline(timeoutMs);
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(left()))
        return unanswered(socket);
    socket.write(lengthPrefix(payload.size()) + payload);
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(left()))
            return unanswered(socket);
    if (!socket.waitForReadyRead(left()))
        return unanswered(socket);
    const QByteArray answer = socket.read(1);
    if (answer == "A")
        return Answer::Accepted;
    return answer == "W" ? Answer::Later : Answer::Refused;
}

InstanceChannel::Answer InstanceChannel::sendOpenFiles(const QStringList& paths,
                                                       const QString& name, int timeoutMs)
{
    QByteArray payload("O");
    for (const QString& path : paths) {
        // The running program has a working folder of its own.
        const QByteArray bytes = FileNames::encode(FileSystem::absolute(path));
        payload += lengthPrefix(bytes.size()) + bytes;
    }
    return send(payload, name, timeoutMs);
}

InstanceChannel::Answer InstanceChannel::sendDoScript(const QString& script, const QString& name,
                                                      int timeoutMs)
{
    return send(QByteArray("S") + script.toUtf8(), name, timeoutMs);
}
