/*
 * Runs the word-order exercise. Each sentence of the session pool is shown as shuffled word
 * buttons, and clicks append the words to the built line. btn_next's caption drives the cycle:
 * Judge compares the built line with the normalised answer, Continue moves to the next sentence,
 * and Redo starts a pass over the pool indices missed in the previous pass. A right answer pauses
 * RightPauseMs on tmr_right before moving on, and a wrong one shows the answer. Layout shrinks the
 * sentence font and the button font step by step until both fit the window.
 */
#include "tfrm_lccj.h"

#include "practicewidgets.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/sharedsound.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QColor Background(22, 58, 92);
const QColor ButtonColour(88, 149, 222);
// The button captions double as the state of btn_next and are compared in btn_nextClick, so
// changing one text here changes both in step.
const QString Judge = u"判 断"_s;
const QString Continue = u"继 续"_s;
const QString Redo = u"错题重做"_s;
constexpr int BottomHeight = 72;
constexpr int ChoiceHeight = 50;
/// The sizes of the sentence and of the word buttons, and the least each may
/// shrink to when a long sentence does not fit a small window otherwise.
constexpr int SentencePoints = 32;
constexpr int SmallestSentencePoints = 16;
constexpr int WordPoints = 18;
constexpr int SmallestWordPoints = 10;

} // namespace

QString wordOrderAnswer(const QString &sentence)
{
    // Runs of spaces (an ideographic space in the source becomes a plain one)
    // would leave a button without a word and an answer no clicks can build.
    static const QRegularExpression spaces(u" {2,}"_s);
    QString answer = sentence.trimmed();
    answer.replace(spaces, u" "_s);
    return answer;
}

// SkipEmptyParts drops any empty pieces, so no button is made without text.
QStringList wordOrderWords(const QString &answer) { return answer.split(u' ', Qt::SkipEmptyParts); }

LineBreaks measureLines(const QString &text, const QFont &font, int width)
{
    LineBreaks breaks;
    // For empty text or no width, lines keeps its default of 1 and the last line's length is the
    // whole text's size.
    if (text.isEmpty() || width <= 0) {
        breaks.lastLineLength = int(text.size());
        return breaks;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the line is broken mid-word, so the line count holds even for one long
    // word.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    int lastLength = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
        lastLength = line.textLength();
    }
    layout.endLayout();
    // Always at least one line, even when the layout produced none.
    breaks.lines = std::max(1, lines);
    breaks.lastLineLength = lastLength;
    return breaks;
}

Tfrm_lccj::Tfrm_lccj(Session &session, Services &services, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_services(services)
    , m_random(QRandomGenerator::global()->generate())
{
    setObjectName(u"Tfrm_lccj"_s);
    setWindowTitle(u"连词成句"_s);
    setWindowFlag(Qt::FramelessWindowHint);
    fillPanel(this, Background);
    tmr_right.setSingleShot(true);
    tmr_right.setInterval(RightPauseMs);
    connect(&tmr_right, &QTimer::timeout, this, &Tfrm_lccj::tmr_rightTimer);
    buildControls();
}

Tfrm_lccj::~Tfrm_lccj() = default;

void Tfrm_lccj::buildControls()
{
    pnl_top = new QWidget(this);
    pnl_top->setObjectName(u"pnl_top"_s);
    lbl_wordstate = new QLabel(pnl_top);
    lbl_wordstate->setObjectName(u"lbl_wordstate"_s);
    QFont stateFont = lbl_wordstate->font();
    stateFont.setPixelSize(18);
    stateFont.setBold(true);
    lbl_wordstate->setFont(stateFont);
    setTextColour(lbl_wordstate, Qt::white);

    QFont sentenceFont(u"Tahoma"_s);
    sentenceFont.setPointSize(SentencePoints);
    lbl_juzi = new QLabel(pnl_top);
    lbl_juzi->setObjectName(u"lbl_juzi"_s);
    lbl_juzi->setFont(sentenceFont);
    lbl_juzi->setWordWrap(true);
    lbl_juzi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(lbl_juzi, Qt::yellow);
    lbl_juzi_underline = new QLabel(pnl_top);
    lbl_juzi_underline->setObjectName(u"lbl_juzi_underline"_s);
    lbl_juzi_underline->setFont(sentenceFont);
    lbl_juzi_underline->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(lbl_juzi_underline, QColor(150, 180, 220));
    // The sentence label is raised above the underline label, so the built words are drawn over
    // the rows of underscores.
    lbl_juzi->raise();

    img_judge = new QLabel(pnl_top);
    img_judge->setObjectName(u"img_judge"_s);
    img_judge->hide();

    pnl_choice = new QWidget(pnl_top);
    pnl_choice->setObjectName(u"pnl_choice"_s);
    Image1 = new ClickLabel(QString(), pnl_choice);
    Image1->setObjectName(u"Image1"_s);
    Image1->setToolTip(u"点击查看句子提示"_s);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(36, 36));
    Image1->adjustSize();
    connect(Image1, &ClickLabel::clicked, this, &Tfrm_lccj::Image1Click);
    lbl_key = new QLabel(pnl_choice);
    lbl_key->setObjectName(u"lbl_key"_s);
    QFont keyFont = lbl_key->font();
    keyFont.setPixelSize(22);
    lbl_key->setFont(keyFont);
    setTextColour(lbl_key, QColor(255, 200, 120));
    lbl_key->hide();

    pnl_main = new QWidget(this);
    pnl_main->setObjectName(u"pnl_main"_s);
    gly_choice = new QWidget(pnl_main);
    gly_choice->setObjectName(u"gly_choice"_s);

    pnl_bottom = new QWidget(this);
    pnl_bottom->setObjectName(u"pnl_bottom"_s);
    auto makeButton = [this](const QString &text, const QString &name) {
        auto *button = new QPushButton(text, pnl_bottom);
        button->setObjectName(name);
        QFont font = button->font();
        font.setPixelSize(20);
        font.setBold(true);
        button->setFont(font);
        button->resize(150, 48);
        button->setCursor(Qt::PointingHandCursor);
        return button;
    };
    btn_chongzuo = makeButton(u"重做本题"_s, u"btn_chongzuo"_s);
    btn_next = makeButton(Judge, u"btn_next"_s);
    connect(btn_chongzuo, &QPushButton::clicked, this, &Tfrm_lccj::btn_chongzuoClick);
    connect(btn_next, &QPushButton::clicked, this, &Tfrm_lccj::btn_nextClick);
}

void Tfrm_lccj::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window is made at each opening, so layout and the first pass happen once, on its first
    // show only.
    if (m_shown)
        return;
    m_shown = true;
    layoutControls();
    FormShow();
}

void Tfrm_lccj::closeEvent(QCloseEvent *event)
{
    // Stopping the timer keeps a pending right-answer pause from advancing the exercise after
    // close.
    tmr_right.stop();
    lbl_juzi->clear();
    img_judge->hide();
    m_services.sound.release();
    m_redoList.clear();
    m_wrongList.clear();
    QWidget::closeEvent(event);
}

bool Tfrm_lccj::isEmptyPool() const { return m_session.LccjEnglish.isEmpty(); }

int Tfrm_lccj::sentenceIndex() const
{
    // During a redo pass, m_redoList holds pool indices as text, and question n reads entry n - 1;
    // in a first pass, question n is pool index n - 1. An index past the pool gives -1.
    if (m_number < 1 || m_number > m_passSize)
        return -1;
    const int index = m_redo ? m_redoList.value(m_number - 1).toInt() : m_number - 1;
    return index < m_session.LccjEnglish.size() ? index : -1;
}

void Tfrm_lccj::FormShow()
{
    m_redoList.clear();
    m_wrongList.clear();
    m_redo = false;
    m_number = 1;
    m_passSize = int(m_session.LccjEnglish.size());
    m_wrongCount = 0;
    btn_next->setText(Judge);
    btn_next->setEnabled(true);
    // The counters are reset first so the accessors read a zero-length pass for an empty pool.
    if (isEmptyPool()) {
        // Nothing to build: say so, and offer no buttons.
        lbl_wordstate->setText(m_session.CourseTitle + u"，没有可以连词成句的句子噢！ "_s);
        lbl_wordstate->adjustSize();
        btn_chongzuo->hide();
        btn_next->hide();
        pnl_choice->hide();
        lbl_juzi_underline->clear();
        return;
    }
    showSentence();
}

void Tfrm_lccj::showSentence()
{
    const int index = sentenceIndex();
    // An invalid index leaves the previous question on screen.
    if (index < 0)
        return;
    m_answer = wordOrderAnswer(m_session.LccjEnglish[index]);
    btn_next->setText(Judge);
    btn_next->setEnabled(true);
    lbl_key->hide();
    img_judge->hide();
    btn_chongzuo->setEnabled(true);
    pnl_main->setEnabled(true);
    lbl_wordstate->setText(u"练习进度:"_s + QString::number(m_number) + u"/"_s + QString::number(m_passSize));
    lbl_wordstate->adjustSize();

    qDeleteAll(m_buttons);
    m_buttons.clear();
    lbl_juzi->clear();
    // Laid out before the buttons are made because it depends only on m_answer, and the label was
    // just cleared.
    layoutSentence();

    QStringList words = wordOrderWords(m_answer);
    QStringList shuffled;
    // Each step takes a random word out of the remaining ones, so every order is equally likely;
    // duplicate words give duplicate buttons.
    while (!words.isEmpty())
        shuffled.append(words.takeAt(qsizetype(m_random.bounded(quint32(words.size())))));

    for (int i = 0; i < shuffled.size(); ++i) {
        auto *button = new QPushButton(shuffled[i], gly_choice);
        button->setObjectName(u"btn_"_s + QString::number(i + 1));
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(
            u"QPushButton { background-color: rgb(%1, %2, %3); color: white; border: none;"
            u" margin: 0px; padding: 4px; border-radius: 4px; }"
            u"QPushButton:hover { background-color: rgb(110, 170, 240); }"_s.arg(ButtonColour.red())
                .arg(ButtonColour.green())
                .arg(ButtonColour.blue()));
        // The lambda captures the button, so one slot serves every word.
        connect(button, &QPushButton::clicked, this, [this, button] { wordClick(button); });
        button->show();
        m_buttons.append(button);
    }
    fitWordButtons();
}

void Tfrm_lccj::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Tfrm_lccj::layoutControls()
{
    const int w = width();
    const int h = height();
    pnl_bottom->setGeometry(0, h - BottomHeight, w, BottomHeight);
    // For example, a height of 600 puts the bottom panel at 528; the top panel takes 528 / 2 + 50
    // = 314, and the main panel gets the remaining 214. The word area is inset by an eighth of the
    // width on each side.
    pnl_top->setGeometry(0, 0, w, std::max(0, (h - BottomHeight) / 2 + 50));
    pnl_main->setGeometry(0, pnl_top->height(), w, std::max(0, pnl_bottom->y() - pnl_top->height()));
    gly_choice->setGeometry(w / 8, 10, std::max(0, w - 2 * (w / 8)), std::max(0, pnl_main->height() - 20));

    lbl_wordstate->move(16, 12);
    pnl_choice->setGeometry(0, pnl_top->height() - ChoiceHeight, w, ChoiceHeight);
    Image1->move(w / 8, (ChoiceHeight - Image1->height()) / 2);
    lbl_key->setGeometry(
        Image1->geometry().right() + 12, 0, std::max(0, w - Image1->geometry().right() - 24), ChoiceHeight);

    const int middle = w / 2;
    btn_chongzuo->move(middle - 20 - btn_chongzuo->width(), (BottomHeight - btn_chongzuo->height()) / 2);
    btn_next->move(middle + 20, btn_chongzuo->y());
    layoutSentence();
    fitWordButtons();
}

void Tfrm_lccj::layoutSentence()
{
    const int width = std::max(0, pnl_top->width() - 150);
    // A long sentence in a small window would reach over the progress line:
    // it is written smaller, as far as needed.
    QFont font = lbl_juzi->font();
    LineBreaks breaks;
    int height = 0;
    int top = 0;
    // Tries 32 down to 16 points and stops at the first size whose block, centred above the choice
    // strip, starts below the progress line. If no size fits, the 16-point result is kept.
    for (int points = SentencePoints; points >= SmallestSentencePoints; --points) {
        font.setPointSize(points);
        breaks = measureLines(m_answer, font, width);
        // One extra line of height leaves room for the underline label, which is drawn 5 pixels
        // lower.
        height = (breaks.lines + 1) * QFontMetrics(font).height();
        top = (pnl_choice->y() - height) / 2 + 10;
        if (top > lbl_wordstate->geometry().bottom())
            break;
    }
    lbl_juzi->setFont(font);
    lbl_juzi_underline->setFont(font);
    const QFontMetrics metrics(font);
    lbl_juzi->setGeometry(75, top, width, height);
    lbl_juzi_underline->setGeometry(75, top + 5, width, height);

    // Writing lines: one row of "_" per line the sentence will take.
    QStringList rows;
    if (!m_answer.isEmpty()) {
        if (breaks.lines == 1) {
            // A one-line sentence gets exactly one underscore per character. Longer ones get
            // full-width rows and a last row as long as the final line's character count.
            rows.append(QString(m_answer.size(), u'_'));
        } else {
            const int perLine = std::max(1, width / std::max(1, metrics.horizontalAdvance(u'_')));
            for (int i = 0; i < breaks.lines - 1; ++i)
                rows.append(QString(perLine, u'_'));
            rows.append(QString(breaks.lastLineLength, u'_'));
        }
    }
    lbl_juzi_underline->setText(rows.join(u'\n'));
    img_judge->move(pnl_top->width() / 2 + 100, pnl_choice->y() - 2 - img_judge->height());
}

void Tfrm_lccj::fitWordButtons()
{
    // The rows of a long sentence's words must all stay in the area, where
    // they can be clicked: the buttons are made smaller as far as needed.
    for (int points = WordPoints; points >= SmallestWordPoints; --points) {
        QFont font = this->font();
        font.setPointSize(points);
        const QFontMetrics metrics(font);
        for (QPushButton *button : std::as_const(m_buttons)) {
            button->setFont(font);
            // The text gets extra spaces on both sides plus 8 pixels, and the height is the glyph
            // "j" plus 14, so descenders are not clipped.
            button->resize(metrics.horizontalAdvance(u"  "_s + button->text() + u" "_s) + 8,
                metrics.boundingRect(u"j"_s).height() + 14);
        }
        if (flowButtons() <= gly_choice->height())
            return;
    }
}

int Tfrm_lccj::flowButtons()
{
    const int limit = gly_choice->width() - 2;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QPushButton *button : std::as_const(m_buttons)) {
        // A button wider than the whole area still goes on a row of its own, since wrapping only
        // happens once a row already holds one. For example, with a limit of 300 and 120-pixel
        // buttons, the third button (260 + 120 > 300) starts a new row.
        if (x > 0 && x + button->width() > limit) {
            x = 0;
            y += rowHeight + 10;
            rowHeight = 0;
        }
        button->move(x, y);
        x += button->width() + 10;
        rowHeight = std::max(rowHeight, button->height());
    }
    return y + rowHeight;
}

void Tfrm_lccj::wordClick(QPushButton *button)
{
    // pnl_main is disabled after a judgement, so the built sentence cannot change while its result
    // is shown.
    if (!pnl_main->isEnabled())
        return;
    // Hiding the button lets each word be used once. The leading space this adds to the first word
    // is trimmed in judge.
    lbl_juzi->setText(lbl_juzi->text() + u" "_s + button->text());
    button->hide();
}

void Tfrm_lccj::btn_chongzuoClick()
{
    for (QPushButton *button : std::as_const(m_buttons))
        button->show();
    lbl_juzi->clear();
    lbl_key->hide();
}

// Shows the Chinese line once per question; a missing Chinese entry shows an empty hint.
void Tfrm_lccj::Image1Click()
{
    const int index = sentenceIndex();
    if (lbl_key->isVisible() || index < 0)
        return;
    lbl_key->setText(u"中文："_s + m_session.LccjChinese.value(index));
    lbl_key->show();
}

void Tfrm_lccj::btn_nextClick()
{
    // Clicks during the right-answer pause are ignored. btn_next is also disabled then, but
    // tmr_rightTimer can be called directly.
    if (tmr_right.isActive())
        return;
    const QString caption = btn_next->text();
    if (caption == Judge)
        judge();
    else if (caption == Continue)
        nextQuestion();
    else if (caption == Redo)
        startRedo();
}

void Tfrm_lccj::play(const QString &fileName)
{
    const QString path = m_session.root.feedbackSound(fileName);
    // Emitted before playback, so an observer sees the path even if the file does not play.
    Q_EMIT soundPlayed(path);
    m_services.sound.PlaySoundFile(path);
}

void Tfrm_lccj::judge()
{
    const QString built = lbl_juzi->text().trimmed();
    if (built.isEmpty()) {
        m_services.dialogs.information(this, u"请输入内容！"_s, u"请按句子中的单词顺序点击单词。"_s);
        return;
    }
    btn_chongzuo->setEnabled(false);
    pnl_main->setEnabled(false);
    // Both sides use single spaces, since the built text joins button words with one space, so
    // equal text means the words are in the same order.
    const bool right = built == m_answer.trimmed();
    img_judge->setPixmap(judgePicture(m_services.mainWindow, right));
    img_judge->adjustSize();
    img_judge->move(pnl_top->width() / 2 + 100, pnl_choice->y() - 2 - img_judge->height());
    img_judge->show();
    img_judge->raise();
    if (right) {
        play(FeedbackSounds::sentenceRight());
        // The built sentence stays on show while the praise plays.
        btn_next->setEnabled(false);
        tmr_right.start();
        return;
    }
    // The missed pool index is recorded as text, in the same form startRedo later uses as the next
    // pass.
    m_wrongList.append(QString::number(sentenceIndex()));
    ++m_wrongCount;
    play(FeedbackSounds::sentenceWrong());
    // A wrong last question ends the pass at once, without a Continue step.
    if (m_number >= m_passSize) {
        endOfPass();
        return;
    }
    btn_next->setText(Continue);
    lbl_key->setText(u"答案："_s + m_answer);
    lbl_key->show();
}

void Tfrm_lccj::tmr_rightTimer()
{
    tmr_right.stop();
    btn_next->setEnabled(true);
    if (m_number >= m_passSize)
        endOfPass();
    else
        nextQuestion();
}

void Tfrm_lccj::nextQuestion()
{
    ++m_number;
    showSentence();
}

void Tfrm_lccj::endOfPass()
{
    // A pass with no wrong answers ends the exercise: btn_next is disabled and no further pass is
    // offered.
    if (m_wrongCount == 0) {
        m_services.dialogs.information(this, u"测试完成！"_s,
            m_redo
                ? u"本次错题已经全部做对！\r\r点击【返 回】练习其它内容。"_s
                : u"你真棒！本次测试一次做对！\r\r本次测试共："_s + QString::number(m_passSize) + u"题。"_s);
        btn_next->setEnabled(false);
        return;
    }
    lbl_key->setText(u"答案："_s + m_answer);
    lbl_key->show();
    m_services.dialogs.information(this, u"测试完成！"_s,
        u"本次测试共："_s + QString::number(m_passSize) + u"题。"_s + u"\r\r"_s + u"错误："_s
            + QString::number(m_wrongCount) + u"题。"_s);
    btn_next->setText(Redo);
    btn_next->setEnabled(true);
}

void Tfrm_lccj::startRedo()
{
    // Redo is offered only when m_wrongCount is above zero, so the new pass has at least one
    // sentence, each missed index in the order missed.
    m_redoList = m_wrongList;
    m_wrongList.clear();
    m_number = 1;
    m_wrongCount = 0;
    m_redo = true;
    m_passSize = int(m_redoList.size());
    btn_next->setText(Judge);
    showSentence();
}

} // namespace qb
