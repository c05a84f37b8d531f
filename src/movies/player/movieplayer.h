#pragma once

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>

class QQuickWidget;

namespace qb
{

class MovieBridge;
class MovieSandbox;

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
///   player.playSound(url)         plays a sound file
///   player.readText(url)          reads a text file
///
/// A movie is content: everything it loads (its parts and imports, pictures,
/// sounds, texts) must lie inside the content folder, apart from Qt's own QML
/// modules (see MovieSandbox). URLs given to playSound and readText may be
/// relative to the movie file.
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

    /// Replaces the current movie; a missing or broken file, or one outside
    /// the content folder, leaves the player empty (a broken one prints its
    /// QML errors on stderr).
    void loadMovie(const QString &path);
    /// The root's declared property of that name, or else a variable the
    /// movie reads with player.variable(name).
    void setVariable(const QString &name, const QString &value);
    /// Only "_root" is a target; other targets are ignored.
    void callFrame(const QString &target, int frame);
    void gotoFrame(int frame);
    void play();
    void stop();

    /// The content folder: "Data" beside the program, in any letter case
    /// (the one on disk is used). By default the running program's.
    void setContentRoot(const QString &folder);
    /// The content folder as it is spelled on disk.
    QString contentRoot() const;
    /// Receives local file paths of the sounds a movie plays; unset = silent.
    void setSoundHandler(std::function<void(const QString &path)> handler);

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
    QString contentFile(const QString &url) const;

    QQuickWidget *m_view = nullptr;
    MovieBridge *m_bridge = nullptr;
    MovieSandbox *m_sandbox = nullptr; // owned by the view's engine
    QPointer<QQuickItem> m_root;
    QSizeF m_designSize;
    QString m_path;
    QUrl m_url; // the movie file's, for URLs relative to it
    QHash<QString, QString> m_variables;
    std::function<void(const QString &)> m_sound;
};

} // namespace qb
