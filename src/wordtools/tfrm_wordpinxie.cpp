/*
 * The word spelling drill. It shows a unit word's meaning and plays the word's sound, then judges
 * what the user types on key release, on Enter or on the judge button. A right answer updates the
 * word's TestTotal and TestRight and moves to the next word. A wrong answer updates TestTotal, and
 * the fourth wrong answer in a row also sets Fav and tells the user. Five timers run the rotating
 * help line, the shrinking word hint, the empty-input notice, the wrong mark and the pause before
 * the next word.
 */
#include "tfrm_wordpinxie.h"

#include "content/wordbookstore.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"
#include "wordtoolsui.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QString NoticeCaption = u"提示！"_s;
// Exactly three lines, which Timer1Timer cycles through with % 3.
const QString HelpLines[] = {
    u"1. 单词如果拼写正确会自动判断。"_s,
    u"2. 三次拼写不正确的单词，会自动加入生词本。"_s,
    u"3. 输入单词后，按回车键可进行判断。"_s,
};

// Returns the widget it was given, so a widget can be created and named in one expression.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// Sets the bold flag every time, so leaving out `bold` clears any bold the font had.
void setPointSize(QWidget *widget, int size, bool bold = false)
{
    QFont f = widget->font();
    f.setPointSize(size);
    f.setBold(bold);
    widget->setFont(f);
}

} // namespace

Tfrm_WordPinXie::Tfrm_WordPinXie(Session &session, Services &services, QWidget *parent)
    : QWidget(parent)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"Tfrm_WordPinXie"_s);
    setWindowTitle(u"单词拼写"_s);
    fillDarkGrey(this);

    lblstate = named(new QLabel(this), u"lblstate"_s);
    setTextColor(lblstate, QColor(200, 200, 200));
    setPointSize(lblstate, 12);
    lblchinese = named(new QLabel(this), u"lblchinese"_s);
    setTextColor(lblchinese, Qt::green);
    setPointSize(lblchinese, 26, true);
    lblchinese->setAlignment(Qt::AlignCenter);
    btn_wordsnd = named(new QToolButton(this), u"btn_wordsnd"_s);
    btn_wordsnd->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
    btn_wordsnd->setIconSize(QSize(28, 28));
    btn_wordsnd->setAutoRaise(true);
    btn_wordsnd->setToolTip(u"再听一遍"_s);

    pnlchoice = named(new QWidget(this), u"pnlchoice"_s);
    rb_chinese = named(new QRadioButton(pnlchoice), u"rb_chinese"_s);
    rb_english = named(new QRadioButton(pnlchoice), u"rb_english"_s);
    rb_chinese->setChecked(true);
    Label1 = named(new ClickLabel(u"朗读中文"_s, pnlchoice), u"Label1"_s);
    Label2 = named(new ClickLabel(u"朗读英文"_s, pnlchoice), u"Label2"_s);
    auto *choice = new QHBoxLayout(pnlchoice);
    choice->setContentsMargins(0, 0, 0, 0);
    // Clicking either label checks its radio button, which decides which language btn_wordsndClick
    // plays.
    for (auto [rb, label] : { std::pair { rb_chinese, Label1 }, { rb_english, Label2 } }) {
        label->setTextColor(Qt::white);
        label->setCursor(Qt::PointingHandCursor);
        choice->addWidget(rb);
        choice->addWidget(label);
        connect(label, &ClickLabel::clicked, rb, [rb] { rb->setChecked(true); });
    }
    pnlchoice->adjustSize();

    btnhint = named(new QPushButton(u"查看提示"_s, this), u"btnhint"_s);
    btninfohint = named(new QToolButton(this), u"btninfohint"_s);
    btninfohint->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    btninfohint->setAutoRaise(true);
    btninfohint->setToolTip(u"查看提示"_s);
    lblinfohint = named(new QLabel(HelpLines[0], this), u"lblinfohint"_s);
    setTextColor(lblinfohint, QColor(255, 214, 64));
    Timer1Tag = 1;
    lblwordhint = named(new QLabel(this), u"lblwordhint"_s);
    setTextColor(lblwordhint, QColor(255, 214, 64));
    setPointSize(lblwordhint, 30, true);
    lblwordhint->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    lblwordhint->hide();
    lblinfo = named(new QLabel(u"没有输入单词，请在此处输入单词！"_s, this), u"lblinfo"_s);
    setTextColor(lblinfo, QColor(255, 120, 120));
    lblinfo->hide();

    txtword = named(new QLineEdit(this), u"txtword"_s);
    txtword->setToolTip(u"如拼写的错误次数超过3次，将自动加入生词本。"_s);
    txtword->setAttribute(Qt::WA_InputMethodEnabled, false);
    setPointSize(txtword, 26);
    txtword->setAlignment(Qt::AlignCenter);
    txtword->setFixedHeight(56);
    // Key presses and releases in the answer box pass through eventFilter before the box handles
    // them.
    txtword->installEventFilter(this);

    imgwrong = named(new QLabel(this), u"imgwrong"_s);
    imgwrong->setPixmap(wrongMark(48));
    imgwrong->setFixedSize(48, 48);
    imgwrong->hide();

    btnfav = named(new QPushButton(u"加入生词本"_s, this), u"btnfav"_s);
    btnclear = named(new QPushButton(u"清除单词"_s, this), u"btnclear"_s);
    btnjudge = named(new QPushButton(u"判断"_s, this), u"btnjudge"_s);
    btnexit = named(new QPushButton(u"返回"_s, this), u"btnexit"_s);
    for (QPushButton *b : { btnfav, btnclear, btnjudge, btnexit })
        b->setFixedSize(96, 32);

    // Timing: the help line changes every 3.6 s, the hint shrinks one pixel every 15 ms, the
    // empty-input notice stays 1 s, and the wrong mark stays 1.5 s.
    Timer1.setInterval(3600);
    timhint.setInterval(15);
    tim_hint.setInterval(1000);
    timpd.setInterval(1500);
    // Single-shot, so each right answer that pauses waits PauseMs once before the next word.
    timnext.setInterval(PauseMs);
    timnext.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_WordPinXie::Timer1Timer);
    connect(&timhint, &QTimer::timeout, this, &Tfrm_WordPinXie::timhintTimer);
    connect(&tim_hint, &QTimer::timeout, this, &Tfrm_WordPinXie::tim_hintTimer);
    connect(&timpd, &QTimer::timeout, this, &Tfrm_WordPinXie::timpdTimer);
    connect(&timnext, &QTimer::timeout, this, &Tfrm_WordPinXie::timnextTimer);

    connect(btnjudge, &QPushButton::clicked, this, [this] { JudgeSpelling(JudgeWay::Button); });
    connect(btnclear, &QPushButton::clicked, this, [this] {
        // While a judged word is held read-only for the pause, the box cannot be cleared.
        if (!pausing())
            txtword->clear();
    });
    connect(btnfav, &QPushButton::clicked, this, &Tfrm_WordPinXie::btnfavClick);
    connect(btn_wordsnd, &QToolButton::clicked, this, &Tfrm_WordPinXie::btn_wordsndClick);
    connect(btnhint, &QPushButton::clicked, this, &Tfrm_WordPinXie::btnhintClick);
    connect(btninfohint, &QToolButton::clicked, this, &Tfrm_WordPinXie::btnhintClick);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
}

// Only the key click handle belongs to this window; the shared sound stream is left as it is.
Tfrm_WordPinXie::~Tfrm_WordPinXie() { m_services.engine.streamFree(KeyClickHandle); }

void Tfrm_WordPinXie::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shown again with the main window, the drill goes on where it was.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Tfrm_WordPinXie::FormShow()
{
    // Takes a copy of the session's unit lists, so later changes to the session do not change a
    // drill in progress.
    m_book = m_g.WordBookPath;
    m_english = m_g.UnitEnglish;
    // The meanings are cut or padded to the number of English words, so every index is valid in
    // both lists. A word without a node index gets position -1.
    m_chinese = m_g.UnitChinese.mid(0, m_english.size());
    m_chinese.resize(m_english.size());
    m_positions.clear();
    for (qsizetype i = 0; i < m_english.size(); ++i)
        m_positions.append(i < m_g.UnitNodeIndex.size() ? m_g.UnitNodeIndex[i].toInt() : -1);

    Timer1.start();
    const int panel = parentWidget() ? parentWidget()->width() : width();
    // The answer box is at least 380 pixels wide, or 5/12 of the parent's width when that is
    // larger; layOut() depends on this width.
    txtword->setFixedWidth(qMax(380, panel * 5 / 12));
    layOut();
    SpellIndex = 0;
    // The first word's sound plays through ShowSpellWord.
    ShowSpellWord(0);
}

// value() returns an empty string for an index out of range.
QString Tfrm_WordPinXie::currentWord() const { return m_english.value(SpellIndex); }

void Tfrm_WordPinXie::ShowSpellWord(int index)
{
    if (index < 0 || index >= wordCount())
        return;
    // The hint label holds the answer itself and stays hidden until btnhintClick.
    lblwordhint->setText(m_english[index]);
    lblchinese->setText(u"  "_s + m_chinese[index]);
    lblstate->setText(u"第%1词，共%2词"_s.arg(index + 1).arg(wordCount()));
    placeSayButton();
    txtword->clear();
    txtword->setFocus();
    // The wrong-answer count starts again for each word.
    m_attempts = 0;
    btn_wordsndClick();
}

void Tfrm_WordPinXie::btn_wordsndClick()
{
    if (SpellIndex < 0 || SpellIndex >= wordCount())
        return;
    // The radio buttons choose whether the meaning or the English word is spoken.
    const QString text = rb_chinese->isChecked() ? m_chinese[SpellIndex] : m_english[SpellIndex];
    m_services.sound.PlaySoundFile(m_g.root.textSound(m_g.CurEdition, text));
}

bool Tfrm_WordPinXie::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtword && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the releases that m_typingKeys accepts reach SpellKeyUp.
        if (m_typingKeys.isAnswerRelease(*key))
            SpellKeyUp(key->key());
    }
    return QWidget::eventFilter(watched, event);
}

void Tfrm_WordPinXie::SpellKeyUp(int key)
{
    if (pausing())
        return;
    // For an empty box, the notice shows and tim_hint hides it again after 1 s.
    if (txtword->text().isEmpty()) {
        lblinfo->show();
        tim_hint.start();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        JudgeSpelling(JudgeWay::Enter);
        return;
    }
    // Played on this window's own handle, so the click does not cut off a word that is still
    // sounding.
    PlayKeyClick(m_services.engine, KeyClickHandle, m_g.root.feedbackSound(FeedbackSounds::keyClick()));
    // While typing only the letters count; punctuation is the Enter key's business.
    if (answerMatches(
            *answerRule(AnswerWindow::WordSpelling, JudgeWay::KeyRelease), txtword->text(), currentWord()))
        right(true);
}

void Tfrm_WordPinXie::JudgeSpelling(JudgeWay way)
{
    if (pausing() || SpellIndex < 0 || SpellIndex >= wordCount())
        return;
    const std::optional<AnswerRule> rule = answerRule(AnswerWindow::WordSpelling, way);
    // When no rule exists for this way of judging, the answer is judged wrong.
    if (rule && answerMatches(*rule, txtword->text(), currentWord()))
        right(way != JudgeWay::Enter);
    else
        wrong(way);
}

void Tfrm_WordPinXie::right(bool pause)
{
    // A record that cannot be saved does not hold up the drill.
    m_services.books.updateRecord(
        m_book, m_positions[SpellIndex], u"1"_s, u"TestTotal"_s, u"1"_s, u"TestRight"_s);
    m_services.sound.PlaySoundFile(m_g.root.feedbackSound(FeedbackSounds().right()));
    // After the last word the user chooses between starting the unit again and closing the window.
    if (SpellIndex >= wordCount() - 1) {
        const bool again = m_services.dialogs.askYesNo(this, u"是否重新开始拼写训练？"_s,
            u"本单元中的单词已经全部拼写完毕，您是否要重新进行单词拼写呢？\r\r点击是，将重新开始本单元中单词的拼写练习，点击否，直接退出本学习界面。"_s);
        if (again) {
            SpellIndex = 0;
            ShowSpellWord(0);
        } else {
            close();
        }
        return;
    }
    if (pause) {
        // The judged word stays in the box and nothing is judged until the next word.
        txtword->setReadOnly(true);
        // timnextTimer makes the box writable again and moves on.
        timnext.start();
        return;
    }
    ++SpellIndex;
    ShowSpellWord(SpellIndex);
}

void Tfrm_WordPinXie::timnextTimer()
{
    timnext.stop();
    txtword->setReadOnly(false);
    // Advances only after the pause, so the word just judged stays visible until then.
    ++SpellIndex;
    ShowSpellWord(SpellIndex);
}

void Tfrm_WordPinXie::wrong(JudgeWay way)
{
    imgwrong->show();
    timpd.start();
    m_services.sound.PlaySoundFile(m_g.root.feedbackSound(FeedbackSounds::thinkPlain()));
    ++m_attempts;
    const int position = m_positions[SpellIndex];
    // The first three wrong answers only update TestTotal. The fourth also sets Fav and resets the
    // count, so the next add needs four more wrong answers.
    if (m_attempts <= 3) {
        m_services.books.updateRecord(m_book, position, u"1"_s, u"TestTotal"_s);
        return;
    }
    const bool added
        = m_services.books.updateRecord(m_book, position, u"1"_s, u"TestTotal"_s, u"1"_s, u"Fav"_s);
    m_attempts = 0;
    // For Enter, the wrong mark and its timer are cleared before the dialog opens.
    if (way == JudgeWay::Enter) {
        imgwrong->hide();
        timpd.stop();
    }
    if (added)
        m_services.dialogs.information(this, NoticeCaption,
            u"拼写次数超过3次，该单词已被自动加入到生词本中！\r\r以后可通过生词练习，以达到巩固本词的目的！"_s);
    else
        m_services.dialogs.information(
            this, NoticeCaption, u"拼写次数超过3次，但生词本文件无法保存，该单词没有加入生词本！"_s);
}

void Tfrm_WordPinXie::btnfavClick()
{
    if (SpellIndex < 0 || SpellIndex >= wordCount())
        return;
    const QString word = currentWord();
    if (m_services.books.updateRecord(m_book, m_positions[SpellIndex], u"1"_s, u"Fav"_s))
        m_services.dialogs.information(this, NoticeCaption,
            u"单词[ %1 ]已经成功加入生词本！\r\r可通过生词练习进行专项训练，以达到巩固本词的目的！"_s.arg(
                word));
    else
        m_services.dialogs.information(
            this, NoticeCaption, u"单词[ %1 ]没有加入生词本：生词本文件无法保存！"_s.arg(word));
}

void Tfrm_WordPinXie::btnhintClick()
{
    lblinfohint->hide();
    // The hint starts each time at its full height, as set by layOut().
    lblwordhint->resize(lblwordhint->width(), lblwordhintTag);
    lblwordhint->show();
    timhint.start();
}

void Tfrm_WordPinXie::timhintTimer()
{
    // Shrinks by one pixel each 15 ms tick. For example, a height of 100 disappears after about
    // 1.5 s, and then the label gets its full height back and the help line returns.
    const int height = lblwordhint->height() - 1;
    if (height > 0) {
        lblwordhint->resize(lblwordhint->width(), height);
        return;
    }
    lblwordhint->hide();
    timhint.stop();
    lblwordhint->resize(lblwordhint->width(), lblwordhintTag);
    lblinfohint->show();
}

void Tfrm_WordPinXie::Timer1Timer()
{
    lblinfohint->setText(HelpLines[Timer1Tag]);
    lblinfohint->adjustSize();
    // The index cycles 1, 2, 0, … and always names the line to show next.
    Timer1Tag = (Timer1Tag + 1) % 3;
    // The question button follows the label's new right edge, since the text width changes.
    btninfohint->move(lblinfohint->geometry().right() + 1, btninfohint->y());
}

void Tfrm_WordPinXie::tim_hintTimer()
{
    tim_hint.stop();
    lblinfo->hide();
}

void Tfrm_WordPinXie::timpdTimer()
{
    timpd.stop();
    imgwrong->hide();
}

void Tfrm_WordPinXie::closeEvent(QCloseEvent *event)
{
    // Every timer is stopped, so none fires into a window that has closed.
    Timer1.stop();
    timhint.stop();
    tim_hint.stop();
    timpd.stop();
    timnext.stop();
    QWidget::closeEvent(event);
}

void Tfrm_WordPinXie::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void Tfrm_WordPinXie::placeSayButton()
{
    // Just after the centred meaning.
    const int text = lblchinese->fontMetrics().horizontalAdvance(lblchinese->text().trimmed());
    // For example, with a width of 800 and a text width of 100, the button's x is 400 + 50 + 12 =
    // 462. The 40-pixel button is centred on the meaning's label vertically.
    btn_wordsnd->move(width() / 2 + text / 2 + 12, lblchinese->y() + (lblchinese->height() - 40) / 2);
}

void Tfrm_WordPinXie::layOut()
{
    const int w = width();
    const int h = height();
    lblstate->setGeometry(16, 12, 300, 28);
    pnlchoice->move(w - pnlchoice->width() - 20, 12);
    btnhint->adjustSize();
    btnhint->move(pnlchoice->x() - 20 - btnhint->width(), 10);
    btn_wordsnd->setFixedSize(40, 40);

    txtword->move((w - txtword->width()) / 2, h / 2);
    lblchinese->setGeometry(0, 50, w, 56);
    placeSayButton();

    const int hintTop = lblchinese->geometry().bottom() + 1 + 10;
    // The hint fills the gap between the meaning and the answer box, with a height of at least 1.
    // btnhintClick and timhintTimer restore it to this height.
    lblwordhintTag = qMax(1, txtword->y() - hintTop);
    lblwordhint->setGeometry(txtword->x(), hintTop, txtword->width(), lblwordhintTag);

    lblinfo->adjustSize();
    lblinfo->move(txtword->x(), txtword->geometry().bottom() + 1 + 8);
    lblinfohint->adjustSize();
    lblinfohint->move(txtword->x(), txtword->y() - 2 - lblinfohint->height());
    btninfohint->move(lblinfohint->geometry().right() + 1, lblinfohint->y() - 2);
    imgwrong->move(
        txtword->geometry().right() + 1 + 10, txtword->y() + (txtword->height() - imgwrong->height()) / 2);

    const int mid = w / 2;
    // The four buttons sit in one row 60 pixels above the bottom, two on each side of the centre.
    const int y = h - 60;
    btnclear->move(mid - 20 - btnclear->width(), y);
    btnfav->move(btnclear->x() - 40 - btnfav->width(), y);
    btnjudge->move(mid + 20, y);
    btnexit->move(btnjudge->geometry().right() + 1 + 40, y);
}

} // namespace qb
