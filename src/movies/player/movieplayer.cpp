#include "movieplayer.h"

#include "content/fileread.h"
#include "moviebridge.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QUrl>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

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

QString MovieUrlToPath(const QString &url)
{
    if (!url.startsWith(u"file:"_s, Qt::CaseInsensitive))
        return {};
    QString rest = QUrl::fromPercentEncoding(url.mid(5).toUtf8());
    qsizetype slashes = 0;
    while (slashes < rest.size() && rest.at(slashes) == u'/')
        ++slashes;
    rest = rest.mid(slashes);
    if (rest.isEmpty())
        return {};
    // "C|/Study/..." is how the program's URLs spell a drive letter.
    static const QRegularExpression drive(u"^[A-Za-z][|:]/"_s);
    if (drive.match(rest).hasMatch()) {
        rest[1] = u':';
        return QDir::cleanPath(rest);
    }
    return QDir::cleanPath(u"/"_s + rest);
}

void MoviePlayer::useSoftwareRendering() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

MoviePlayer::MoviePlayer(QWidget *parent)
    : QWidget(parent)
    , m_view(new QQuickWidget(this))
    , m_bridge(new MovieBridge(this))
{
    setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    m_view->setFocusPolicy(Qt::StrongFocus);
    m_view->setClearColor(Qt::white);
    m_view->engine()->rootContext()->setContextProperty(u"player"_s, m_bridge);
    m_contentRoot = QDir(QCoreApplication::applicationDirPath()).filePath(u"Data"_s);
}

MoviePlayer::~MoviePlayer() { unload(); }

void MoviePlayer::unload()
{
    m_variables.clear();
    m_designSize = {};
    if (!m_root)
        return;
    // The old movie may be the caller (a command that loads the next movie),
    // so it is only hidden now and deleted once its code has returned.
    QQuickItem *old = m_root;
    m_root = nullptr;
    old->setVisible(false);
    old->setParentItem(nullptr);
    old->deleteLater();
}

void MoviePlayer::loadMovie(const QString &path)
{
    unload();
    m_path = path;
    const std::optional<QByteArray> bytes = readFileCapped(path, MaxMovieFileBytes);
    if (!bytes)
        return;

    QQmlEngine *engine = m_view->engine();
    QQmlComponent component(engine);
    // The file's own URL as base lets a movie use pictures and parts beside it.
    component.setData(*bytes, QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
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
    QQmlEngine::setObjectOwnership(item, QQmlEngine::CppOwnership);
    if (item->width() > 0 && item->height() > 0)
        m_designSize = item->size();
    item->setParent(this);
    item->setParentItem(m_view->quickWindow()->contentItem());
    m_root = item;
    layoutMovie();
}

void MoviePlayer::setVariable(const QString &name, const QString &value)
{
    m_variables.insert(name, value);
    if (m_root && m_root->metaObject()->indexOfProperty(name.toUtf8().constData()) >= 0)
        m_root->setProperty(name.toUtf8().constData(), value);
}

QString MoviePlayer::variable(const QString &name) const
{
    if (m_root && m_root->metaObject()->indexOfProperty(name.toUtf8().constData()) >= 0)
        return m_root->property(name.toUtf8().constData()).toString();
    return m_variables.value(name);
}

bool MoviePlayer::invokeRoot(const char *function, const QVariant *argument)
{
    if (!m_root)
        return false;
    const QByteArray signature = QByteArray(function) + (argument ? "(QVariant)" : "()");
    if (m_root->metaObject()->indexOfMethod(signature.constData()) < 0)
        return false;
    QPointer<QQuickItem> root = m_root;
    if (argument)
        return QMetaObject::invokeMethod(root, function, Qt::DirectConnection, Q_ARG(QVariant, *argument));
    return QMetaObject::invokeMethod(root, function, Qt::DirectConnection);
}

void MoviePlayer::callFrame(const QString &target, int frame)
{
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

void MoviePlayer::setContentRoot(const QString &folder) { m_contentRoot = folder; }

void MoviePlayer::setSoundHandler(std::function<void(const QString &)> handler)
{
    m_sound = std::move(handler);
}

void MoviePlayer::setBackground(const QColor &colour) { m_view->setClearColor(colour); }

void MoviePlayer::playSoundUrl(const QString &url)
{
    const QString path = MovieUrlToPath(url);
    if (!path.isEmpty() && m_sound)
        m_sound(path);
}

QString MoviePlayer::readTextUrl(const QString &url) const
{
    const QString path = MovieUrlToPath(url);
    if (path.isEmpty())
        return {};
    // Resolve links and ".." first, so that only the real location counts.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QFileInfo(m_contentRoot).canonicalFilePath();
    if (file.isEmpty() || root.isEmpty() || !file.startsWith(root + u'/'))
        return {};
    const std::optional<QByteArray> bytes = readFileCapped(file, MaxMovieTextBytes);
    return bytes ? QString::fromUtf8(*bytes) : QString();
}

void MoviePlayer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    layoutMovie();
}

void MoviePlayer::layoutMovie()
{
    if (!m_root)
        return;
    const QSizeF area = m_view->size();
    if (m_designSize.isEmpty()) {
        m_root->setPosition({ 0, 0 });
        m_root->setSize(area);
        return;
    }
    // Shown whole and centred, keeping the movie's proportions.
    const qreal scale = std::min(area.width() / m_designSize.width(), area.height() / m_designSize.height());
    m_root->setTransformOrigin(QQuickItem::TopLeft);
    m_root->setScale(scale);
    m_root->setPosition({ (area.width() - m_designSize.width() * scale) / 2,
        (area.height() - m_designSize.height() * scale) / 2 });
}

} // namespace qb
