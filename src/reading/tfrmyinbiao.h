#pragma once

#include <QWidget>

namespace qb
{

class MoviePlayer;
struct Session;
struct Services;

/// Letters and phonetics: a modal window that only plays one movie (the
/// alphabet or the phonetic symbols). The movie needs no variables and sends
/// no commands; the sounds it plays go to the shared stream.
class Tfrmyinbiao : public QWidget
{
    Q_OBJECT
public:
    /// Takes the main window's placement: maximised with it, or else its
    /// size and place.
    Tfrmyinbiao(Session &session, Services &services, QWidget *parent = nullptr);

    /// Loads and starts `moviePath` and takes `caption` as the window's caption.
    void openMovie(const QString &moviePath, const QString &caption);

    MoviePlayer *flashbg;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace qb
