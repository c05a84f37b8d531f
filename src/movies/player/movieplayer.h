#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QWidget>
#include <functional>

class QQuickWidget;

namespace qb
{

class MovieBridge;

/// Plays interactive movies: QML documents read from content files whatever
/// their extension. The host talks to a movie only through the operations
/// below (variables in, frame calls, play head) and hears back through
/// commandReceived.
///
/// What a movie may define on its root item, all optional:
///   function callFrame(n)   frame actions, run at once
///   function gotoFrame(n)   moves the play head
///   function play(), function stop()
/// Functions stay untyped so that they keep QVariant signatures.
/// A movie reaches its host through the context object `player`:
///   player.fscommand(name, arg)   sends a command to the host
///   player.variable(name)         a variable the root does not declare
///   player.playSound(url)         plays a sound file URL
///   player.readText(url)          a text file inside the content folder
class MoviePlayer : public QWidget
{
    Q_OBJECT
public:
    explicit MoviePlayer(QWidget *parent = nullptr);
    ~MoviePlayer() override;

    /// Chooses Qt Quick's software renderer for every player; call before the
    /// first player exists. Our movies are flat 2D scenes, and the renderer
    /// starts faster and takes far less memory than OpenGL on machines that
    /// render OpenGL in software.
    static void useSoftwareRendering();

    /// Replaces the current movie; a missing or broken file leaves the
    /// player empty (a broken one prints its QML errors on stderr).
    void loadMovie(const QString &path);
    /// The root's declared property of that name, or else a variable the
    /// movie reads with player.variable(name).
    void setVariable(const QString &name, const QString &value);
    /// Only "_root" is a target; other targets are ignored.
    void callFrame(const QString &target, int frame);
    void gotoFrame(int frame);
    void play();
    void stop();

    /// File URLs a movie may read text from must lie inside this folder.
    void setContentRoot(const QString &folder);
    QString contentRoot() const { return m_contentRoot; }
    /// Receives local file paths of the sounds a movie plays; unset = silent.
    void setSoundHandler(std::function<void(const QString &path)> handler);
    void setBackground(const QColor &colour);

    /// The movie's root item, or nullptr when nothing is shown.
    QQuickItem *movieRoot() const { return m_root; }
    /// The widget that receives the mouse, for tests and event filters.
    QQuickWidget *view() const { return m_view; }
    QString moviePath() const { return m_path; }

Q_SIGNALS:
    /// Emitted synchronously while the movie's call is running.
    void commandReceived(const QString &command, const QString &argument);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    friend class MovieBridge;
    void unload();
    void layoutMovie();
    bool invokeRoot(const char *function, const QVariant *argument);
    QString variable(const QString &name) const;
    void playSoundUrl(const QString &url);
    QString readTextUrl(const QString &url) const;

    QQuickWidget *m_view = nullptr;
    MovieBridge *m_bridge = nullptr;
    QPointer<QQuickItem> m_root;
    QSizeF m_designSize;
    QString m_path;
    QString m_contentRoot;
    QHash<QString, QString> m_variables;
    std::function<void(const QString &)> m_sound;
};

/// Local path of a file URL ("file:///C|/x/" style roots included), or an
/// empty text when the URL does not name a local file.
QString MovieUrlToPath(const QString &url);

} // namespace qb
