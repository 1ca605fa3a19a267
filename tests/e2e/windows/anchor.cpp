// The anchor of the Wine figures: a trivial Qt Widgets program, one window of the
// application's size with one label, run from the shipped folder's Qt under the same Wine.
// What it costs is Wine's and Qt's; what the application costs beyond it is ours.
// ZENDOR_ANCHOR_SHOWN names a file that gets the moment (ms since the epoch) it first showed.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QLabel window(QStringLiteral("Zendor"));
    window.setAlignment(Qt::AlignCenter);
    window.setFixedSize(540, 700);
    window.show();
    QTimer::singleShot(0, &window, [] {
        QFile file(qEnvironmentVariable("ZENDOR_ANCHOR_SHOWN"));
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
    });
    return QApplication::exec();
}
