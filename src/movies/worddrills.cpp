// The word drills' steps: each timer shows the next question to the movie.
#include "drillquestions.h"
#include "moviehost.h"
#include "movies/player/movieplayer.h"
#include "session/dialogs.h"
#include "session/session.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qb
{

void MovieHost::tim_word1Timer()
{
    // Next interval: 11 s normally; in quick mode 8 s when ReadChinese is "1", else 6.5 s.
    const bool quick = m_g.QuickMode == u"1"_s;
    tim_word1.setInterval(!quick ? 11000 : m_g.ReadChinese == u"1"_s ? 8000 : 6500);
    setVariable(u"str_read"_s, m_g.ReadChinese);
    setVariable(u"str_quick"_s, m_g.QuickMode);

    const qsizetype count = m_g.UnitEnglish.size();
    // browseCounter is the next word's index; a unit of 20 words ends when it reaches 20, and an
    // empty unit ends at once because 0 > -1.
    if (browseCounter > count - 1) {
        tim_word1.stop();
        browseCounter = 0;
        m_player.stop();
        // Confirming restarts the counter, timer and movie; cancelling leaves them stopped.
        const bool again = m_dialogs.askOkCancel(m_window.dialogParent(), u"单词学习完毕！"_s,
            u"本单元中的单词已经全部学习完毕，您是否要重新进行单词学习呢？\r\r点击确定，将重新开始单词的学习，点击取消，将停止单词学习。"_s);
        if (again) {
            browseCounter = 0;
            tim_word1.start();
            m_player.play();
        }
        return;
    }

    const QString word = m_g.UnitEnglish.at(browseCounter);
    // The check above keeps at() in range; value() gives an empty meaning when the Chinese list is
    // shorter.
    const QString meaning = m_g.UnitChinese.value(browseCounter);
    m_window.setProgress(browseCounter + 1, browseHint(browseCounter + 1));
    m_player.gotoFrame(0);
    setVariable(u"str_word"_s, word);

    QString picture;
    // Only pictures a movie can show; other picture files are passed over.
    for (const QString &extension : { u"png"_s, u"jpg"_s }) {
        // png is tried before jpg; the first existing regular file wins.
        const QString path = m_g.root.wordPicture(word, extension);
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            picture = path;
            break;
        }
    }
    if (!picture.isEmpty()) {
        // With a picture, str_word_img is "1" and str_chinese is cleared; without one it is "2",
        // carries the meaning, and str_word_path is not set.
        setVariable(u"str_word_img"_s, u"1"_s);
        setVariable(u"str_word_path"_s, m_g.root.fileUrl(picture));
        setVariable(u"str_chinese"_s, QString());
    } else {
        setVariable(u"str_word_img"_s, u"2"_s);
        setVariable(u"str_chinese"_s, meaning);
    }
    sendRecordings(word, meaning);
    m_player.callFrame(u"_root"_s, 1);
    m_player.play();
    // Advanced last, so the counter names the word the next tick shows.
    ++browseCounter;
}

// The shared first step of the queue drills. It rewinds and reports how many words remain. An
// empty queue shows the finish message and returns to the study or practice page; it then returns
// false so the caller shows nothing.
bool MovieHost::queueStep(bool memorising)
{
    m_player.gotoFrame(0);
    setVariable(u"txttotal"_s, QString::number(norember_yingyu.size()));
    if (norember_yingyu.isEmpty()) {
        m_dialogs.information(m_window.dialogParent(), u"学习说明！"_s,
            u"本单元的单词你已经全部掌握，点击“确定”按钮，退出本练习！\r\r\r请选择其它单元或其它内容进行相关学习与训练！"_s);
        if (memorising)
            m_window.wordStudyClick();
        else
            m_window.wordPracticeClick();
        return false;
    }
    setVariable(u"str_read"_s, m_g.ReadChinese);
    return true;
}

void MovieHost::tim_word_remberTimer()
{
    // Each tick stops its timer, so one tick shows one question.
    tim_word_rember.stop();
    if (!queueStep(true))
        return;
    // The question is always the head of the queue; value(0) gives an empty meaning if the Chinese
    // queue is empty.
    setVariable(u"str_word"_s, norember_yingyu.first());
    sendRecordings(norember_yingyu.first(), norember_hanzi.value(0));
    m_player.callFrame(u"_root"_s, 1);
    m_player.play();
}

void MovieHost::tim_pinxiewordTimer()
{
    tim_pinxieword.stop();
    if (!queueStep(false))
        return;
    setVariable(u"str_chinese"_s, norember_hanzi.value(0));
    setVariable(u"str_word"_s, norember_yingyu.first());
    sendRecordings(norember_yingyu.first(), norember_hanzi.value(0));
    m_player.callFrame(u"_root"_s, 1);
    m_player.play();
}

void MovieHost::tim_buquanwordTimer()
{
    tim_buquanword.stop();
    if (!queueStep(false))
        return;
    const LetterQuestion question = makeLetterQuestion(norember_yingyu.first(), m_random);
    // The distractor letters are kept in the session as well as shown.
    m_g.DistractorLetters = question.distractors;
    setVariable(u"str_word"_s, question.shown);
    // Four slots become txta to txtd ('a' + 0 to 'a' + 3), so the question needs at least four
    // slots.
    for (int slot = 0; slot < 4; ++slot)
        setVariable(u"txt"_s + QChar(u'a' + slot), question.slots.at(slot));
    setVariable(u"str_key"_s, question.key());
    sendRecordings(norember_yingyu.first(), norember_hanzi.value(0));
    m_player.callFrame(u"_root"_s, 1);
    m_player.play();
}

void MovieHost::tim_word_lessonchoiceTimer()
{
    tim_word_lessonchoice.stop();
    showListenQuestion();
}

void MovieHost::showListenQuestion()
{
    if (norember_yingyu.isEmpty()) {
        m_dialogs.information(m_window.dialogParent(), u"听音练习说明！"_s,
            u"本单元单词的听音练习已经练习完毕，点击“确定”按钮，退出练习的主界面！\r\r\r你可选择其它单元或其它内容进行相关学习与练习！"_s);
        m_window.wordPracticeClick();
        return;
    }
    // ReadChinese "0" prompts the English word with its meaning as answer; any other value swaps
    // them, and the distractors come from the answer's language.
    const bool english = m_g.ReadChinese == u"0"_s;
    const QString prompt = english ? norember_yingyu.first() : norember_hanzi.value(0);
    const QString key = english ? norember_hanzi.value(0) : norember_yingyu.first();
    const QStringList &pool = english ? m_g.UnitChinese : m_g.UnitEnglish;

    const QStringList distractors = drawDistractors(pool, key, m_random);
    // bounded(4u) picks a position from 0 to 3 for placeChoices; the loop below reads four
    // choices.
    const QStringList choices = placeChoices(key, distractors, int(m_random.bounded(4u)));

    setVariable(u"str_read"_s, m_g.ReadChinese);
    setVariable(u"txtspeek"_s, prompt);
    // Numbered txt1 to txt4 here, unlike the letter drill's txta to txtd.
    for (int i = 0; i < 4; ++i)
        setVariable(u"txt"_s + QString::number(i + 1), choices.at(i));
    setVariable(u"txttotal"_s, QString::number(norember_yingyu.size()));
    setVariable(u"str_key"_s, key);
    setVariable(u"str_word_path"_s, recordingUrl(prompt));
    // This drill starts at frame 0, the others at frame 1.
    m_player.callFrame(u"_root"_s, 0);
    m_player.play();
}

} // namespace qb
