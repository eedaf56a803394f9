// Stand-ins for resource texts of the application shell that are not in the
// tree yet, so the document tests link without the whole shell.
#include <QString>

QString defaultcolorlist()
{
    return QStringLiteral("Red,#ED181E\rBlue,#1822CD\rGreen,#187534");
}

QString defaulttoc()
{
    return QString();
}

QString defaultdoc()
{
    return QString();
}
