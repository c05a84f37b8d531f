#pragma once

#include "sound/feedbacksounds.h"

#include <QObject>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QTimer>

class QWidget;

namespace qb
{

class Dialogs;
class MoviePlayer;
class WordBookStore;
struct Session;

/// What the movie host asks of the window that holds the player: its panels,
/// its progress bar, its toolbar modes and the windows it opens.
class MovieHostWindow
{
public:
    virtual ~MovieHostWindow() = default;

    /// btntwdd: open point-reading and move the main window off screen.
    virtual void openPointReading() = 0;
    /// btnwbdd: the lesson text study mode, embedded in the content panel.
    virtual void openLessonText() = 0;
    /// study_xiangjie: word detail study, embedded.
    virtual void openWordDetail() = 0;
    /// study_pinxie: word spelling, embedded.
    virtual void openSpelling() = 0;
    /// The clicks of tb_wordStudy and tb_word_practice (back to a menu movie).
    virtual void wordStudyClick() = 0;
    virtual void wordPracticeClick() = 0;
    /// Places the player at top -21 with 21 more rows of height.
    virtual void placeMovie() = 0;
    /// pro_word laid over the status bar and shown.
    virtual void showProgress(int maximum, const QString &hint) = 0;
    virtual void setProgress(int position, const QString &hint) = 0;
    virtual void hideProgress() = 0;
    /// Frees SoundHandle and plays the file on it; a missing file is silent.
    virtual void playSound(const QString &path) = 0;
    /// The parent of the host's message boxes.
    virtual QWidget *dialogParent() = 0;
};

/// The main window's side of the dialogue with its movies: it loads the menu
/// and drill movies, hands each question over in variables, answers the
/// movie's commands and keeps the queue of words a drill still has to do.
class MovieHost : public QObject
{
    Q_OBJECT
public:
    /// `browseTimer` is the window's tim_word1 when it has one (its mode
    /// buttons stop it); otherwise the host uses its own.
    MovieHost(MoviePlayer &player, Session &globals, WordBookStore &books, Dialogs &dialogs,
        MovieHostWindow &window, QTimer *browseTimer = nullptr, QObject *parent = nullptr);

    /// Handles one command of the movie; unknown names are ignored.
    void handleCommand(const QString &command, const QString &argument);

    /// Stops every drill timer (a toolbar mode or unit change ends the drill).
    void stopDrills();
    /// Draws from a fixed sequence from now on (tests).
    void setRandomSeed(quint32 seed) { m_random.seed(seed); }

    // Drill starts (commands 17, 18, 20, 21).
    void study_jiyi();
    void study_buquanword();
    void study_tingyin();
    void study_liulan();

    // Timer steps; each step timer stops itself first, so it acts once.
    void tim_word1Timer();
    void tim_word_remberTimer();
    void tim_buquanwordTimer();
    void tim_pinxiewordTimer();
    void tim_word_lessonchoiceTimer();
    /// The listen-and-choose question, also shown directly by its start.
    void showListenQuestion();

    QTimer &tim_word1;
    QTimer tim_word_rember;
    QTimer tim_buquanword;
    QTimer tim_pinxieword;
    QTimer tim_word_lessonchoice;

    /// The browse counter: index of the next word to show.
    int browseCounter = 0;
    /// The drill queue (English words and meanings, same order); the first
    /// entry is the current question.
    QStringList norember_yingyu;
    QStringList norember_hanzi;

private:
    void fillQueue();
    QString currentWord() const { return norember_yingyu.value(0); }
    void dropCurrent();
    void moveCurrentToEnd();
    /// UpdateWordRecord for the current word; every failure is ignored.
    void updateCurrentRecord(
        const QString &value1, const QString &name1, const QString &value2 = {}, const QString &name2 = {});
    void playFeedback(const QString &fileName);
    QString recordingUrl(const QString &text) const;
    void loadMovie(const QString &fileName);
    void setVariable(const QString &name, const QString &value);
    /// The first part of the memorising, spelling and letter-filling steps;
    /// false when the queue is empty and the drill has ended.
    bool queueStep(bool memorising);
    void sendRecordings(const QString &word, const QString &meaning);
    QString browseHint(int number) const;

    MoviePlayer &m_player;
    Session &m_g;
    MovieHostWindow &m_window;
    QTimer m_ownBrowseTimer;
    WordBookStore &m_books;
    Dialogs &m_dialogs;
    QRandomGenerator m_random;
    FeedbackSounds m_feedback;
};

} // namespace qb
