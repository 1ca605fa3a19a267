#include "core/app/app_host.h"

#include "core/app/engine_platform_messenger.h"
#include "core/app/guarded_application.h"
#include "core/app/push_messaging_setup.h"
#include "core/app/root/app_root_mount.h"
#include "core/app/start_app.h"
#include "core/app/termination_signals.h"
#include "core/base/guarded_zone.h"
#include "core/base/service_locator.h"
#include "core/storage/app_preferences.h"
#include "core/utils/freed_memory.h"
#include "core/utils/image_picker.h"
#include "core/utils/share_sheet.h"
#include "core/utils/url_launcher.h"
#include "core/widget/theme/app_fonts.h"
#include "core/widget/theme/app_style.h"
#include "engine/include/zendor_window_placement.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QScreen>
#include <QVariant>
#include <QWidget>

namespace zendor {

namespace {

// Qt keeps references to argc and argv for the application's lifetime. The
// entry-point arguments are not Qt's: only the program name goes to Qt.
int g_qtArgc = 1;
char g_programName[] = "zendor";
char* g_qtArgv[] = {g_programName, nullptr};

// The font files sit in "assets/fonts" of the data folder, whose assets folder the engine names.
void loadBundledFonts(const char* assetsPath)
{
    if (!assetsPath || !*assetsPath) {
        qWarning("Zendor: the engine named no assets folder; the bundled fonts are not loaded");
        return;
    }
    QDir dataFolder(QString::fromUtf8(assetsPath));
    dataFolder.cdUp();
    const FontLoadResult fonts = loadApplicationFonts(QDir(dataFolder.filePath(QLatin1String(kFontsSubfolder))));
    qInfo("Zendor: fonts loaded: %s", qUtf8Printable(fonts.loadedFamilies.join(QStringLiteral(", "))));
}

PlacementRect toPlacementRect(const QRect& rect)
{
    return PlacementRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

} // namespace

AppHost::AppHost(const ZendorAppStartInfo& info)
{
    holdLittleFreedMemory();
    for (int i = 0; i < info.argc; ++i)
        arguments_ << QString::fromUtf8(info.argv[i]);
    application_ = std::make_unique<GuardedApplication>(g_qtArgc, g_qtArgv);
    QApplication::setApplicationName("Zendor");
    installAppStyle();
    // Before any widget exists, so every text resolves to the bundled faces.
    loadBundledFonts(info.assets_path);
    messenger_ = std::make_unique<EnginePlatformMessenger>(*info.messenger);
    terminationSignals_ = std::make_unique<TerminationSignals>();
    rootMount_ = std::make_unique<AppRootMount>(*messenger_);
    startupSteps().runAppRoot = [mount = rootMount_.get()] { mount->showRoot(); };
    installUrlLauncher(std::make_shared<ChannelUrlLauncher>(*messenger_));
    installShareSheet(std::make_shared<ChannelShareSheet>(*messenger_));
    installImagePicker(std::make_shared<ChannelImagePicker>(*messenger_));
    installPushMessaging();
    appMain();
}

AppHost::~AppHost()
{
    startupSteps().runAppRoot = nullptr;
    installUrlLauncher(nullptr);
    installShareSheet(nullptr);
    installImagePicker(nullptr);
    rootMount_.reset();
    terminationSignals_.reset();
    messenger_.reset();
    // The services hold the database worker, the HTTP client and timers, which need the
    // application object to the end.
    ServiceLocator::instance().clear();
    application_.reset();
    qInfo("Zendor: the application has shut down");
}

void AppHost::saveBeforeExit()
{
    qWarning("Zendor: the process is ending while the application runs; its preferences are saved first");
    ServiceLocator& services = ServiceLocator::instance();
    try {
        const auto preferences = services.isRegistered<AppPreferences>() ? services.get<AppPreferences>() : nullptr;
        if (preferences && !preferences->flush())
            qWarning("Zendor: the preferences could not be written before the process ended");
    } catch (...) {
        qWarning("Zendor: the preferences could not be saved before the process ended: %s",
                 qPrintable(errorText(std::current_exception())));
    }
}

QWidget* AppHost::createView(void* parent, int width, int height)
{
    auto* view = new QWidget;
    view->setWindowTitle("Zendor");
    if (parent)
        fillNativeParent(*view, parent, QSize(width, height));
    else
        placeAsTopLevel(*view, QSize(width, height));
    QObject::connect(terminationSignals_.get(), &TerminationSignals::terminationRequested, view, &QWidget::close);
    rootMount_->setView(view);
    view->show();
    qInfo("Zendor: view of %dx%d shown (%dx%d device-independent)", width, height, view->width(), view->height());
    return view;
}

void AppHost::fillNativeParent(QWidget& view, void* parent, QSize physical)
{
    // Qt's way to live inside a foreign window (as in an ActiveX host): the view's native window
    // is made as a child of the host's from the start, so it never has a frame, a caption or a
    // moment as a top-level; Qt still treats it as the top of its widgets.
    view.setProperty("_q_embedded_native_parent_handle", QVariant::fromValue(reinterpret_cast<WId>(parent)));
    view.setWindowFlag(Qt::FramelessWindowHint);
    // The host measures in physical pixels, the pages in device-independent ones. The runner
    // opens on the primary screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    view.move(0, 0);
    view.setFixedSize(qRound(physical.width() / ratio), qRound(physical.height() / ratio));
}

void AppHost::placeAsTopLevel(QWidget& view, QSize size)
{
    view.setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        PlacementInput placement;
        placement.workArea = toPlacementRect(screen->availableGeometry());
        placement.monitorHeight = screen->geometry().height();
        placement.logicalWidth = size.width();
        placement.logicalHeight = size.height();
        placement.windowWidth = size.width();
        placement.windowHeight = size.height();
        const PlacementPoint origin = placeWindow(placement);
        view.move(origin.x, origin.y);
    }
}

void AppHost::destroyView(QWidget* view)
{
    delete view;
}

void AppHost::reloadSystemFonts()
{
    // Widgets re-resolve their fonts on this event.
    QEvent fontChange(QEvent::ApplicationFontChange);
    for (QWidget* widget : QApplication::allWidgets())
        QCoreApplication::sendEvent(widget, &fontChange);
}

int AppHost::runEventLoop()
{
    return QApplication::exec();
}

} // namespace zendor
