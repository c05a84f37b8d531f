/*
 * Hosts one QML movie at a time in a QQuickWidget whose engine is confined by a MovieSandbox, with
 * a MovieBridge exposed to the movie as `player`. loadMovie first unloads the old movie, then
 * checks the path through the sandbox policy and reads it with a size cap. It compiles the movie
 * with the file's URL as base and hangs the root on the view's content item. Host calls either set
 * root properties or invoke untyped root functions. Variables the root does not declare stay in a
 * hash that the movie reads back through the bridge.
 */
#include "movieplayer.h"

#include "common/timeline.h"
#include "content/contentpaths.h"
#include "content/fileread.h"
#include "moviebridge.h"
#include "moviesandbox.h"

#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QUrl>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Limits handed to readFileCapped: 8 MiB for a movie document, 4 MiB for a text a movie reads.
constexpr qint64 MaxMovieFileBytes = 8 * 1024 * 1024;
constexpr qint64 MaxMovieTextBytes = 4 * 1024 * 1024;

void printErrors(const QString &path, const QList<QQmlError> &errors)
{
    // Content authors need to see why a movie shows nothing; the child does not.
    std::fprintf(stderr, "movie %s could not be loaded:\n", qPrintable(QDir::toNativeSeparators(path)));
    for (const QQmlError &error : errors)
        std::fprintf(stderr, "  %s\n", qPrintable(error.toString()));
}

} // namespace

void MoviePlayer::useSoftwareRendering() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

MoviePlayer::MoviePlayer(QWidget *parent)
    : QWidget(parent)
    , m_view(new QQuickWidget(this))
    , m_bridge(new MovieBridge(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // Bars beside a movie of other proportions, as around a film.
    m_view->setClearColor(Qt::black);
    // The sandbox is installed before anything is loaded into the engine and becomes the engine's
    // child, so the engine owns it.
    m_sandbox = new MovieSandbox(m_view->engine(), ContentRoot().file({ u"Data"_s }));
    // Every movie loaded into this engine sees the same bridge as `player`; the bridge is a child
    // of this widget.
    m_view->engine()->rootContext()->setContextProperty(u"player"_s, m_bridge);
}

MoviePlayer::~MoviePlayer() { unload(); }

void MoviePlayer::unload()
{
    // Variables and design size are cleared even when nothing is loaded, so host variables must be
    // set again after every loadMovie.
    m_variables.clear();
    m_designSize = {};
    if (!m_root)
        return;
    // The old movie may be the caller (a command that loads the next movie),
    // so it is only hidden now and deleted once its code has returned.
    QQuickItem *old = m_root;
    // m_root is cleared first, so layoutMovie, variable lookups and invokeRoot no longer reach the
    // old item while its deletion is pending.
    m_root = nullptr;
    old->setVisible(false);
    // Detached from the content item so it neither draws nor takes input until deleteLater runs.
    old->setParentItem(nullptr);
    old->deleteLater();
}

void MoviePlayer::loadMovie(const QString &path)
{
    unload();
    // The requested path is recorded even when loading fails below; an empty path simply leaves
    // the player empty.
    m_path = path;
    m_url = QUrl();
    if (path.isEmpty())
        return;
    // The absolute path is turned into a file URL for the policy, which matches each component in
    // any letter case; a refused path gives an empty string.
    const QString file = m_sandbox->policy().contentPath(
        QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()), MovieUrlPolicy::Target::File);
    if (file.isEmpty()) {
        std::fprintf(
            stderr, "movie %s lies outside the content folder\n", qPrintable(QDir::toNativeSeparators(path)));
        return;
    }
    // A failed read, or a file over the cap, leaves the player empty.
    const std::optional<QByteArray> bytes = readFileCapped(file, MaxMovieFileBytes);
    if (!bytes)
        return;

    timeline::mark("movie load");
    QQmlEngine *engine = m_view->engine();
    QQmlComponent component(engine);
    // The file's own URL as base lets a movie use pictures and parts beside it.
    m_url = QUrl::fromLocalFile(file);
    component.setData(*bytes, m_url);
    if (!component.isReady()) {
        printErrors(path, component.errors());
        return;
    }
    QObject *object = component.create();
    if (!object) {
        printErrors(path, component.errors());
        return;
    }
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        std::fprintf(
            stderr, "movie %s: the root is not a visual item\n", qPrintable(QDir::toNativeSeparators(path)));
        delete object;
        return;
    }
    // C++ ownership keeps the JavaScript collector from deleting the root; unload and the QObject
    // parent below decide its life instead.
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    // Only a root declaring a positive width and height gets a design size and is scaled to fit;
    // otherwise layoutMovie stretches it over the view.
    if (item->width() > 0 && item->height() > 0)
        m_designSize = item->size();
    // The QObject parent ties its lifetime to this widget; the visual parent makes it drawn inside
    // the view.
    item->setParent(this);
    item->setParentItem(m_view->quickWindow()->contentItem());
    m_root = item;
    layoutMovie();
    timeline::mark("movie loaded");
}

void MoviePlayer::setVariable(const QString &name, const QString &value)
{
    // The hash always keeps the value. The root also receives it when it declares a property of
    // that name.
    m_variables.insert(name, value);
    if (m_root && m_root->metaObject()->indexOfProperty(name.toUtf8().constData()) >= 0)
        m_root->setProperty(name.toUtf8().constData(), value);
}

QString MoviePlayer::variable(const QString &name) const
{
    // A declared root property wins over the hash, so a movie that changed its own property reads
    // back its current value.
    if (m_root && m_root->metaObject()->indexOfProperty(name.toUtf8().constData()) >= 0)
        return m_root->property(name.toUtf8().constData()).toString();
    return m_variables.value(name);
}

bool MoviePlayer::invokeRoot(const char *function, const QVariant *argument)
{
    if (!m_root)
        return false;
    // Untyped QML functions expose QVariant parameters, e.g. gotoFrame(3) looks up
    // "gotoFrame(QVariant)" and play looks up "play()"; a function the movie does not define is
    // skipped and gives false.
    const QByteArray signature = QByteArray(function) + (argument ? "(QVariant)" : "()");
    if (m_root->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    QPointer<QQuickItem> root = m_root;
    // Direct connection: the movie's function runs before this returns, and may call back into the
    // host through `player`.
    if (argument)
        return QMetaObject::invokeMethod(root, function, Qt::DirectConnection, Q_ARG(QVariant, *argument));
    return QMetaObject::invokeMethod(root, function, Qt::DirectConnection);
}

void MoviePlayer::callFrame(const QString &target, int frame)
{
    // Only the root timeline is addressable; any other target is ignored without a message.
    if (target != u"_root"_s)
        return;
    const QVariant argument(frame);
    invokeRoot("callFrame", &argument);
}

void MoviePlayer::gotoFrame(int frame)
{
    const QVariant argument(frame);
    invokeRoot("gotoFrame", &argument);
}

void MoviePlayer::play() { invokeRoot("play", nullptr); }

void MoviePlayer::stop() { invokeRoot("stop", nullptr); }

void MoviePlayer::setContentRoot(const QString &folder) { m_sandbox->policy().setContentFolder(folder); }

QString MoviePlayer::contentRoot() const { return m_sandbox->policy().contentFolder(); }

void MoviePlayer::setSoundHandler(std::function<void(const QString &)> handler)
{
    m_sound = std::move(handler);
}

QString MoviePlayer::contentFile(const QString &url) const
{
    // An empty reference would name the movie file itself.
    if (url.isEmpty())
        return {};
    // Relative URLs resolve against the movie file: with the movie at Data/a/m.qml, "snd/x.mp3"
    // becomes Data/a/snd/x.mp3 before the policy checks it.
    return m_sandbox->policy().contentPath(m_url.resolved(QUrl(url)), MovieUrlPolicy::Target::File);
}

void MoviePlayer::playSoundUrl(const QString &url)
{
    const QString path = contentFile(url);
    // A refused URL or an unset handler makes the call silent.
    if (!path.isEmpty() && m_sound)
        m_sound(path);
}

QString MoviePlayer::readTextUrl(const QString &url) const
{
    const QString path = contentFile(url);
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxMovieTextBytes);
    // A refused, unreadable or oversized file gives an empty string, which the movie cannot tell
    // from an empty file.
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

void MoviePlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The view always fills the player; the movie is then refitted to the new size.
    m_view->setGeometry(rect());
    layoutMovie();
}

void MoviePlayer::layoutMovie()
{
    if (!m_root)
        return;
    const QSizeF area = m_view->size();
    // isEmpty is true when either side is zero or less, i.e. no design size was taken at load.
    if (m_designSize.isEmpty()) {
        m_root->setPosition({ 0, 0 });
        m_root->setSize(area);
        return;
    }
    // Shown whole and centred, keeping the movie's proportions.
    const qreal scale = std::min(area.width() / m_designSize.width(), area.height() / m_designSize.height());
    // Scaling about the top-left corner keeps the position set below as the scaled item's
    // top-left.
    m_root->setTransformOrigin(QQuickItem::TopLeft);
    m_root->setScale(scale);
    m_root->setPosition({ (area.width() - m_designSize.width() * scale) / 2,
        (area.height() - m_designSize.height() * scale) / 2 });
}

} // namespace qb
