/*
 * Runs the word drills between the main window and its movies. The constructor wires five step
 * timers and the player's commandReceived signal. handleCommand dispatches each command by exact
 * name to a handler that changes Session flags, the word queue, the word book or the window. The
 * study_ methods load a drill movie and start its first step. The queue, copied from the session's
 * unit lists, keeps the current word first: it is dropped on success and rotated to the end when
 * forgotten or misspelt twice.
 */
#include "moviehost.h"

#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"

using namespace Qt::StringLiterals;

namespace qb
{

MovieHost::MovieHost(MoviePlayer &player, Session &globals, WordBookStore &books, Dialogs &dialogs,
    MovieHostWindow &window, QTimer *browseTimer, QObject *parent)
    : QObject(parent)
    , tim_word1(browseTimer ? *browseTimer : m_ownBrowseTimer)
    , m_player(player)
    , m_g(globals)
    , m_window(window)
    , m_books(books)
    , m_dialogs(dialogs)
    , m_random(QRandomGenerator::global()->generate())
    , m_feedback([this](int bound) { return int(m_random.bounded(quint32(bound))); })
{
    const struct {
        QTimer *timer;
        int interval;
        void (MovieHost::*step)();
    } timers[] = {
        { &tim_word1, 50, &MovieHost::tim_word1Timer },
        { &tim_word_rember, 1500, &MovieHost::tim_word_remberTimer },
        { &tim_buquanword, 1100, &MovieHost::tim_buquanwordTimer },
        { &tim_pinxieword, 1000, &MovieHost::tim_pinxiewordTimer },
        { &tim_word_lessonchoice, 1500, &MovieHost::tim_word_lessonchoiceTimer },
    };
    // Intervals are in milliseconds; each timeout calls the matching step on this host, and none
    // is started here.
    for (const auto &t : timers) {
        t.timer->setInterval(t.interval);
        connect(t.timer, &QTimer::timeout, this, t.step);
    }
    connect(&player, &MoviePlayer::commandReceived, this, &MovieHost::handleCommand);
}

void MovieHost::handleCommand(const QString &command, const QString &argument)
{
    // Exact names, in the order the host has always compared them.
    using Handler = void (*)(MovieHost &, const QString &);
    // The table is static, so its strings are built on the first command. The lambdas capture
    // nothing and convert to plain function pointers, which is why each takes the host as a
    // parameter.
    static const struct {
        QString name;
        Handler handler;
    } commands[] = {
        { u"btntwdd"_s, [](MovieHost &h, const QString &) { h.m_window.openPointReading(); } },
        { u"btnwbdd"_s, [](MovieHost &h, const QString &) { h.m_window.openLessonText(); } },
        { u"chknotquick"_s, [](MovieHost &h, const QString &) { h.m_g.QuickMode = u"0"_s; } },
        { u"chkquick"_s, [](MovieHost &h, const QString &) { h.m_g.QuickMode = u"1"_s; } },
        { u"chkchinese"_s, [](MovieHost &h, const QString &) { h.m_g.ReadChinese = u"1"_s; } },
        { u"chknotchinese"_s, [](MovieHost &h, const QString &) { h.m_g.ReadChinese = u"0"_s; } },
        { u"btn_study_exit"_s,
            [](MovieHost &h, const QString &) {
                // Resets the interval and counter to the values study_liulan starts with.
                h.tim_word1.stop();
                h.tim_word1.setInterval(50);
                h.browseCounter = 0;
                h.m_window.hideProgress();
                h.m_window.wordStudyClick();
            } },
        { u"btn_practice_exit"_s, [](MovieHost &h, const QString &) { h.m_window.wordPracticeClick(); } },
        { u"chknoautosz"_s, [](MovieHost &h, const QString &) { h.m_g.AutoNewWord = 0; } },
        { u"chkautosz"_s, [](MovieHost &h, const QString &) { h.m_g.AutoNewWord = 1; } },
        { u"study_xiangjie"_s, [](MovieHost &h, const QString &) { h.m_window.openWordDetail(); } },
        { u"btnright"_s,
            [](MovieHost &h, const QString &argument) {
                // A right answer counts one test and one right for the current word before it
                // leaves the queue; the argument names the drill and so which step timer brings
                // the next question, and any other argument only records.
                h.updateCurrentRecord(u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s);
                h.dropCurrent();
                if (argument == u"pinxieword"_s) {
                    h.tim_pinxieword.start();
                } else if (argument == u"buquanword"_s) {
                    h.tim_buquanword.start();
                } else if (argument == u"tingyinlianxi"_s) {
                    h.playFeedback(h.m_feedback.right());
                    h.tim_word_lessonchoice.start();
                }
            } },
        { u"btnwrongTol"_s,
            [](MovieHost &h, const QString &) {
                // The message names the word before moveCurrentToEnd rotates it, since currentWord
                // reads the queue head.
                h.m_dialogs.information(h.m_window.dialogParent(), u"拼写单词说明！"_s,
                    u"这次所拼写的单词是 “"_s + h.currentWord()
                        + u"” ，你两次都没有拼写正确噢！\r遵循更高效记忆单词的规律，本词自动加入到词库最后。\r后面在拼写本词时，一定要用心噢！\r点击“确定”按钮，继续进行练习。"_s);
                h.moveCurrentToEnd();
                h.tim_pinxieword.start();
            } },
        { u"btnrember"_s,
            [](MovieHost &h, const QString &) {
                h.dropCurrent();
                h.tim_word_rember.start();
            } },
        { u"btnnorember"_s,
            [](MovieHost &h, const QString &) {
                // An empty queue skips the record and the rotation but still starts the step.
                if (!h.norember_yingyu.isEmpty()) {
                    if (h.m_g.AutoNewWord == 1)
                        h.updateCurrentRecord(QString(), QString(), u"1"_s, u"Fav"_s);
                    h.moveCurrentToEnd();
                }
                h.tim_word_rember.start();
            } },
        { u"btnbuquan_notright"_s,
            [](MovieHost &h, const QString &) {
                // Unlike btnnorember, the word stays at the head and no step timer is started
                // here.
                if (h.norember_yingyu.isEmpty())
                    return;
                if (h.m_g.AutoNewWord == 1)
                    h.updateCurrentRecord(u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s);
                else
                    h.updateCurrentRecord(u"1"_s, u"TestTotal"_s);
                h.playFeedback(h.m_feedback.think());
            } },
        { u"study_jiyi"_s, [](MovieHost &h, const QString &) { h.study_jiyi(); } },
        { u"study_buquanword"_s, [](MovieHost &h, const QString &) { h.study_buquanword(); } },
        { u"study_pinxie"_s, [](MovieHost &h, const QString &) { h.m_window.openSpelling(); } },
        { u"study_tingyin"_s, [](MovieHost &h, const QString &) { h.study_tingyin(); } },
        { u"study_liulan"_s, [](MovieHost &h, const QString &) { h.study_liulan(); } },
    };
    for (const auto &entry : commands) {
        if (entry.name == command) {
            // The first exact match wins; an unknown command runs through the loop and does
            // nothing.
            entry.handler(*this, argument);
            return;
        }
    }
}

void MovieHost::stopDrills()
{
    for (QTimer *timer :
        { &tim_word1, &tim_word_rember, &tim_buquanword, &tim_pinxieword, &tim_word_lessonchoice })
        timer->stop();
}

void MovieHost::fillQueue()
{
    // Replaces any queue left from an earlier drill; words and meanings are paired by index.
    norember_yingyu = m_g.UnitEnglish;
    norember_hanzi = m_g.UnitChinese;
}

void MovieHost::dropCurrent()
{
    // Each list is checked on its own, so a shorter meanings list never meets removeFirst while
    // empty.
    if (!norember_yingyu.isEmpty())
        norember_yingyu.removeFirst();
    if (!norember_hanzi.isEmpty())
        norember_hanzi.removeFirst();
}

void MovieHost::moveCurrentToEnd()
{
    if (norember_yingyu.isEmpty())
        return;
    // Rotates the head: ["a","b","c"] becomes ["b","c","a"].
    norember_yingyu.append(norember_yingyu.takeFirst());
    if (!norember_hanzi.isEmpty())
        norember_hanzi.append(norember_hanzi.takeFirst());
}

void MovieHost::updateCurrentRecord(
    const QString &value1, const QString &name1, const QString &value2, const QString &name2)
{
    if (norember_yingyu.isEmpty())
        return;
    // The position is looked up in the session's whole unit, not in the queue, whose order drills
    // change.
    UnitWords words;
    words.UnitEnglish = m_g.UnitEnglish;
    words.UnitNodeIndex = m_g.UnitNodeIndex;
    const std::optional<int> position = findWordPosition(words, currentWord());
    // A failed update is logged by the store; the drill goes on.
    if (position)
        m_books.updateRecord(m_g.WordBookPath, *position, value1, name1, value2, name2);
}

void MovieHost::playFeedback(const QString &fileName)
{
    m_window.playSound(m_g.root.feedbackSound(fileName));
}

QString MovieHost::recordingUrl(const QString &text) const
{
    return m_g.root.fileUrl(m_g.root.textSound(m_g.CurEdition, text));
}

void MovieHost::loadMovie(const QString &fileName) { m_player.loadMovie(m_g.root.systemFile(fileName)); }

void MovieHost::setVariable(const QString &name, const QString &value) { m_player.setVariable(name, value); }

void MovieHost::sendRecordings(const QString &word, const QString &meaning)
{
    setVariable(u"str_hanzi"_s, recordingUrl(meaning));
    setVariable(u"str_yingyu"_s, recordingUrl(word));
}

void MovieHost::study_jiyi()
{
    fillQueue();
    m_window.placeMovie();
    loadMovie(u"regjy.txt"_s);
    m_g.ReadChinese = u"0"_s;
    m_g.WordIndex = 0;
    setVariable(u"str_read"_s, m_g.ReadChinese);
    setVariable(u"txttotal"_s, QString::number(norember_yingyu.size()));
    // value(0) gives an empty text when the unit is empty.
    setVariable(u"str_word"_s, norember_yingyu.value(0));
    sendRecordings(norember_yingyu.value(0), norember_hanzi.value(0));
    // The variables are set before the movie starts at frame 1.
    m_player.callFrame(u"_root"_s, 1);
    m_player.play();
    // Set after the start, so forgotten words get Fav even if the user had turned it off before.
    m_g.AutoNewWord = 1;
}

void MovieHost::study_buquanword()
{
    fillQueue();
    loadMovie(u"regbq.txt"_s);
    m_g.ReadChinese = u"0"_s;
    m_g.WordIndex = 0;
    m_g.AutoNewWord = 1;
    // No movie placement or variables here; the first question comes from the tim_buquanword step
    // after its 1100 ms interval.
    tim_buquanword.start();
}

void MovieHost::study_tingyin()
{
    // The listen drill needs four choices, so a unit with fewer than four meanings is refused
    // before anything is loaded.
    if (m_g.UnitChinese.size() < 4) {
        m_dialogs.information(m_window.dialogParent(), u"听音练习说明！"_s,
            u"本单元中单词数量少于4个，无法进行听音训练！\r请选择其它单元进行相关单词的练习！"_s);
        return;
    }
    fillQueue();
    m_window.placeMovie();
    loadMovie(u"regty.txt"_s);
    m_g.ReadChinese = u"0"_s;
    m_g.WordIndex = 0;
    m_g.AutoNewWord = 1;
    // The first question is shown at once instead of after tim_word_lessonchoice's 1500 ms.
    showListenQuestion();
}

void MovieHost::study_liulan()
{
    m_window.placeMovie();
    loadMovie(u"regll.txt"_s);
    m_g.ReadChinese = u"1"_s;
    m_g.QuickMode = u"0"_s;
    // The maximum is the number of meanings and the hint starts at word 1; the first tick follows
    // 50 ms later.
    m_window.showProgress(int(m_g.UnitChinese.size()), browseHint(1));
    tim_word1.setInterval(50);
    browseCounter = 0;
    tim_word1.start();
}

QString MovieHost::browseHint(int number) const
{
    // With CourseTitle "Unit 1" and 12 meanings, browseHint(3) gives 学习内容：【Unit 1】，当前是第3个，字词总量：12.
    return u"学习内容：【"_s + m_g.CourseTitle + u"】，当前是第"_s + QString::number(number)
        + u"个，字词总量："_s + QString::number(m_g.UnitChinese.size());
}

} // namespace qb
