/*
 * Serves numbered resources from Qt's built-in resource tree, one folder for each type, and keeps
 * what it has loaded in a single store. A lookup tries the store first, then finds the file
 * through path() and loads it. Nothing locks the store, so calls must not overlap between threads.
 */
#include "framework/Resources.h"

#include <QDir>
#include <QFile>
#include <QHash>

namespace Resources {
namespace {

struct Store
{
    QHash<QString, QStringList> listings; // type → file names
    QHash<QString, QByteArray> data;      // "TYPE/number" → bytes
    QHash<int, QString> texts;
    QHash<QString, QPixmap> pictures;
    QHash<int, QCursor> cursors;
};

Store& store()
{
    static Store s;
    return s;
}

QString key(const QString& type, int number)
{
    return type + u'/' + QString::number(number);
}

// The reference points into the hash, and listing another type may move it, so use it before the
// next call.
const QStringList& listing(const QString& type)
{
    Store& s = store();
    auto it = s.listings.find(type);
    if (it == s.listings.end())
        it = s.listings.insert(type, QDir(QStringLiteral(":/res/") + type).entryList(QDir::Files));
    return *it;
}

QPixmap pictureOf(const QString& type, int number)
{
    Store& s = store();
    const QString k = key(type, number);
    auto it = s.pictures.constFind(k);
    if (it != s.pictures.constEnd())
        return *it;
    QPixmap pixmap;
    const QString file = path(type, number);
    // Only a picture that loaded is kept; a failed one is tried again on the next call.
    if (!file.isEmpty() && pixmap.load(file))
        s.pictures.insert(k, pixmap);
    return pixmap;
}

QPoint hotSpot(int number)
{
    QFile file(QStringLiteral(":/res/CURS/%1.hotspot").arg(number));
    if (!file.open(QIODevice::ReadOnly))
        return QPoint(0, 0);
    // Expects "x,y", as in "7, 3". Other shapes give the top left corner, and a part that is no
    // number counts as 0.
    const QList<QByteArray> parts = file.read(64).trimmed().split(',');
    if (parts.size() != 2)
        return QPoint(0, 0);
    return QPoint(parts[0].trimmed().toInt(), parts[1].trimmed().toInt());
}

} // namespace

QString path(const QString& type, int number)
{
    const QString wanted = QString::number(number);
    for (const QString& name : listing(type)) {
        // Compares the whole name up to the first dot, so 12 does not match "128.png". A hotspot
        // file shares its cursor's number and must not be taken for the image.
        if (name.section(u'.', 0, 0) == wanted && !name.endsWith(u".hotspot"))
            return QStringLiteral(":/res/") + type + u'/' + name;
    }
    return QString();
}

QByteArray data(const QString& type, int number)
{
    Store& s = store();
    const QString k = key(type, number);
    auto it = s.data.constFind(k);
    if (it != s.data.constEnd())
        return *it;
    QByteArray bytes;
    QFile file(path(type, number));
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    // An empty result is kept too, so a missing file is looked for only once until release().
    s.data.insert(k, bytes);
    return bytes;
}

QString text(int number)
{
    Store& s = store();
    auto it = s.texts.constFind(number);
    if (it != s.texts.constEnd())
        return *it;
    QString t = QString::fromUtf8(data(QStringLiteral("TEXT"), number));
    // Line ends become a lone CR. The pairs go first, or each CR LF would turn into two line ends.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    s.texts.insert(number, t);
    return t;
}

QPixmap picture(int number)
{
    return pictureOf(QStringLiteral("PICT"), number);
}

QPixmap colorIcon(int number)
{
    return pictureOf(QStringLiteral("cicn"), number);
}

std::optional<QCursor> cursor(int number)
{
    Store& s = store();
    auto it = s.cursors.constFind(number);
    if (it != s.cursors.constEnd())
        return *it;
    const QPixmap image = pictureOf(QStringLiteral("CURS"), number);
    if (image.isNull())
        return std::nullopt;
    const QPoint spot = hotSpot(number);
    const QCursor made(image, spot.x(), spot.y());
    s.cursors.insert(number, made);
    return made;
}

// The store is static, so without this its pixmaps and cursors would last until after main()
// returns, past an application object that lives there. Later lookups simply load again.
void release()
{
    store() = Store();
}

} // namespace Resources
