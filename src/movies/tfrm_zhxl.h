#pragma once

#include "wrongwordtally.h"

#include <QWidget>

namespace qb
{

class MoviePlayer;
struct Session;
struct Services;

/// "综合训练": the volume test. The movie runs the test; this window hands it
/// the volume, plays the words it asks for and keeps the tally of the words
/// missed, which the wrong-word statistics window lists. The tally lives as
/// long as the window.
class Tfrm_zhxl : public QWidget
{
    Q_OBJECT
public:
    Tfrm_zhxl(Session &session, Services &services, QWidget *parent = nullptr);

    /// Hands the movie its five variables, then runs frame 1.
    void FormShow();
    /// The movie's commands; unknown names are ignored.
    void flashbgFSCommand(const QString &command, const QString &argument);

    const WrongWordTally &tally() const { return m_tally; }
    /// The volume of this test (TrainBookNo when it was shown) and its name.
    int volumeNo() const { return m_volumeNo; }
    const QString &volumeName() const { return m_volumeName; }

    MoviePlayer *flashbg = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeLikeMainWindow();

    Session &m_g;
    Services &m_services;
    WrongWordTally m_tally;
    int m_volumeNo = 0;
    QString m_volumeName;
};

} // namespace qb
