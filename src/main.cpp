#include <QApplication>
#include <QMainWindow>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quillet Light"));
    app.setApplicationVersion(QStringLiteral(QUILLET_VERSION));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quillet Light"));
    window.show();
    return app.exec();
}
