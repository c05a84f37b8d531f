/*
 * Runs a multiple-choice sentence drill over the current lesson inside the main window's content
 * panel. On first show, the lesson's .lrc timing file is read into a shuffled sentence table, and
 * one question is built per table position. The listening exercise plays a segment of the lesson's
 * mp3 and asks either for that sentence or for a missing word; the translation exercise shows a
 * sentence and asks for its other language. Every choice moves the position on. A right one pauses
 * for RightPauseMs; a wrong one marks the answer and pauses for WrongPauseMs. Timer1 then ends the
 * pause and builds the next question. Past the last sentence, the learner chooses between a new
 * round and closing.
 */
#include "tfrm_sentence_prac.h"

#include "content/lrcfile.h"
#include "practicewidgets.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/feedbacksounds.h"
#include "sound/segmentplayer.h"
#include "sound/sharedsound.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QColor Background(18, 42, 84);
const QColor TopBar(34, 72, 130);
const QColor OptionColour(191, 191, 255);
const QColor Pointed(Qt::green); // lime
const QColor RightOption(Qt::red);
// Put before each option's text in its label.
const QString OptionIndent = u"　　　"_s;

/// Font sizes of cmb_zihao, item by item.
constexpr int FontSizes[] = { 22, 18, 26, 30, 36, 44 };
/// Below these a text that does not fit its place is not shrunk further.
constexpr int SmallestSentencePoints = 12;
constexpr int StatePixels = 16;
constexpr int SmallestStatePixels = 11;

/// How often a listening question may be abandoned and its kind drawn anew.
constexpr int MaxKindDraws = 8;

// btnlesson widths. At WideReplay it shows the replay text; at NarrowReplay it shows only the
// speaker icon (see setReplayWidth).
constexpr int WideReplay = 200;
constexpr int NarrowReplay = 70;

} // namespace

Tfrm_sentence_Prac::Tfrm_sentence_Prac(Session &session, Services &services, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_services(services)
    , m_random(QRandomGenerator::global()->generate())
{
    setObjectName(u"Tfrm_sentence_Prac"_s);
    setWindowTitle(u"句子练习"_s);
    // Borderless: it fills the main window's content panel.
    setWindowFlag(Qt::FramelessWindowHint);
    fillPanel(this, Background);

    // Sentence audio goes through this segment player on the session's shared stream. Feedback
    // sounds go through m_services.sound instead.
    m_segments
        = new SegmentPlayer(services.engine, SegmentPlayer::Source::Compressed, &session.SharedStream, this);
    Timer1.setSingleShot(true);
    Timer1.setInterval(RightPauseMs);
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_sentence_Prac::Timer1Timer);
    buildControls();
    // Applies the first entry, 22 points, so m_pointSize matches the combo's initial selection.
    cmb_zihaoChange(0);
}

Tfrm_sentence_Prac::~Tfrm_sentence_Prac() = default;

void Tfrm_sentence_Prac::buildControls()
{
    pnl_top = new QWidget(this);
    pnl_top->setObjectName(u"pnl_top"_s);
    pnl_top->setAutoFillBackground(true);
    QPalette bar = pnl_top->palette();
    bar.setColor(QPalette::Window, TopBar);
    pnl_top->setPalette(bar);

    btnlesson = new QPushButton(u" 再听一次"_s, pnl_top);
    btnlesson->setObjectName(u"btnlesson"_s);
    btnlesson->setToolTip(u"点击我，听一下读音"_s);
    btnlesson->setIcon(speakerIcon());
    btnlesson->setIconSize(QSize(28, 28));
    // Starts wide because the listening exercise is the default.
    btnlesson->resize(WideReplay, 44);
    btnlesson->setCursor(Qt::PointingHandCursor);
    QFont buttonFont = btnlesson->font();
    buttonFont.setPixelSize(18);
    btnlesson->setFont(buttonFont);
    connect(btnlesson, &QPushButton::clicked, this, &Tfrm_sentence_Prac::btnlessonClick);

    lblfirsttop = new QLabel(u"（只有1次选择机会噢）"_s, pnl_top);
    lblfirsttop->setObjectName(u"lblfirsttop"_s);
    setTextColour(lblfirsttop, QColor(255, 220, 120));
    QFont headFont = lblfirsttop->font();
    headFont.setPixelSize(18);
    lblfirsttop->setFont(headFont);

    // Builds an exercise radio with a caption in the top bar. Clicking the caption checks the
    // radio.
    auto makeExercise = [this, headFont](const QString &button, const QString &label, const QString &text) {
        auto *rb = new QRadioButton(pnl_top);
        rb->setObjectName(button);
        auto *caption = new ClickLabel(text, pnl_top);
        caption->setObjectName(label);
        caption->setFont(headFont);
        setTextColour(caption, Qt::white);
        connect(caption, &ClickLabel::clicked, rb, [rb] { rb->setChecked(true); });
        return std::pair { rb, caption };
    };
    std::tie(rbLesson, Label5) = makeExercise(u"rbLesson"_s, u"Label5"_s, u"听音练习"_s);
    std::tie(RBtranse, Label6) = makeExercise(u"RBtranse"_s, u"Label6"_s, u"翻译练习"_s);
    // This is checked before the toggled connections exist, so no notice appears during
    // construction. The first round starts in showEvent.
    rbLesson->setChecked(true);
    connect(rbLesson, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbLessonClick();
    });
    connect(RBtranse, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RBtranseClick();
    });

    cmb_zihao = new QComboBox(pnl_top);
    cmb_zihao->setObjectName(u"cmb_zihao"_s);
    cmb_zihao->addItems({ u"默认句子字号(22号)"_s, u"句子字号变小(18号)"_s, u"句子字号变大(26号)"_s,
        u"句子字号变大(30号)"_s, u"句子字号变大(36号)"_s, u"句子字号变大(44号)"_s });
    cmb_zihao->adjustSize();
    // activated fires only on the user's choice, not on a programmatic change of index.
    connect(cmb_zihao, &QComboBox::activated, this, &Tfrm_sentence_Prac::cmb_zihaoChange);

    pnlmain = new QWidget(this);
    pnlmain->setObjectName(u"pnlmain"_s);
    lbltopic = new QLabel(pnlmain);
    lbltopic->setObjectName(u"lbltopic"_s);
    lbltopic->setAlignment(Qt::AlignCenter);
    lbltopic->setWordWrap(true);
    setTextColour(lbltopic, QColor(255, 230, 90));
    static const char16_t *const letters[] = { u"a", u"b", u"c", u"d" };
    // Builds four option slots, each a radio and a wrapping label.
    for (int i = 0; i < 4; ++i) {
        const QString letter = QString::fromUtf16(letters[i]);
        QRadioButton *button = makeOptionButton(pnlmain, u"rb"_s + letter);
        auto *label = new ClickLabel(QString(), pnlmain);
        label->setObjectName(u"lbl"_s + letter);
        label->setWordWrap(true);
        setTextColour(label, OptionColour);
        optionButtons[size_t(i)] = button;
        optionLabels[size_t(i)] = label;
        // isEnabled is false while pnlmain is disabled, so label clicks do nothing during a pause.
        connect(label, &ClickLabel::clicked, button, [button] {
            if (button->isEnabled() && button->isVisible())
                button->setChecked(true);
        });
        connect(label, &ClickLabel::entered, this, [label] { setTextColour(label, Pointed); });
        connect(label, &ClickLabel::left, this, [label] { setTextColour(label, Qt::white); });
        // Only the radio turning on counts as a choice.
        connect(button, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optionChosen(i);
        });
    }

    lblstate = new QLabel(u"通过上面的练习，达到巩固生词，记忆单词的目的。"_s, this);
    lblstate->setObjectName(u"lblstate"_s);
    setTextColour(lblstate, Qt::white);
    QFont stateFont = lblstate->font();
    stateFont.setPixelSize(StatePixels);
    lblstate->setFont(stateFont);

    imgright = new QLabel(this);
    imgright->setObjectName(u"imgright"_s);
    imgright->setPixmap(judgePicture(m_services.mainWindow, true));
    imgright->adjustSize();
    imgright->hide();
    imgwrong = new QLabel(this);
    imgwrong->setObjectName(u"imgwrong"_s);
    imgwrong->setPixmap(judgePicture(m_services.mainWindow, false));
    imgwrong->adjustSize();
    imgwrong->hide();
}

void Tfrm_sentence_Prac::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Tfrm_sentence_Prac::layoutControls()
{
    const int w = width();
    const int h = height();
    pnl_top->setGeometry(0, 0, w, 60);
    layoutTopBar();
    const int stateHeight = 36;
    lblstate->setGeometry(16, h - stateHeight, std::max(0, w - 32), stateHeight);
    pnlmain->setGeometry(0, 60, w, std::max(0, h - 60 - stateHeight));
    const int mainHeight = pnlmain->height();
    lbltopic->setGeometry(40, 0, std::max(0, w - 80), mainHeight / 3);
    const int row = (mainHeight - lbltopic->height()) / 5;
    for (int i = 0; i < 4; ++i) {
        ClickLabel *label = optionLabels[size_t(i)];
        QRadioButton *button = optionButtons[size_t(i)];
        label->setGeometry(90, lbltopic->height() + i * row, std::max(0, w - 180), row);
        button->adjustSize();
        button->move(60, label->y() + (row - button->height()) / 2);
    }
    // Both judge pictures sit in the same place at the top right of the question area. Only one is
    // shown at a time.
    for (QLabel *picture : { imgright, imgwrong })
        picture->move(w - picture->width() - 120, pnlmain->y() + 10);
    fitTexts();
}

// Lays the bar out from the right. First the font combo, then the translation pair, then the
// listening pair, each 24 px apart. The hint fills what is left after the replay button.
void Tfrm_sentence_Prac::layoutTopBar()
{
    const int w = pnl_top->width();
    const QString hint = u"（只有1次选择机会噢）"_s;
    btnlesson->move(16, 8);
    // The hint follows the replay button, whose width changes with the question.
    lblfirsttop->setText(hint);
    lblfirsttop->adjustSize();
    lblfirsttop->move(btnlesson->geometry().right() + 20, (60 - lblfirsttop->height()) / 2);
    cmb_zihao->move(w - cmb_zihao->width() - 16, (60 - cmb_zihao->height()) / 2);
    int x = cmb_zihao->x() - 30;
    for (auto [button, label] : { std::pair { RBtranse, Label6 }, std::pair { rbLesson, Label5 } }) {
        label->adjustSize();
        button->adjustSize();
        x -= label->width();
        label->move(x, (60 - label->height()) / 2);
        x -= button->width() + 2;
        button->move(x, (60 - button->height()) / 2);
        x -= 24;
    }
    // A narrow window shortens the hint rather than laying it under the choices.
    const int room = x + 24 - 10 - lblfirsttop->x();
    lblfirsttop->setText(lblfirsttop->fontMetrics().elidedText(hint, Qt::ElideRight, std::max(0, room)));
    // The tooltip carries the full hint only when the shown text is shortened.
    lblfirsttop->setToolTip(lblfirsttop->text() == hint ? QString() : hint);
    lblfirsttop->adjustSize();
}

void Tfrm_sentence_Prac::fitTexts()
{
    // A long sentence at a large size would be cut off in its row: it is
    // shrunk as far as needed, the chosen size staying the most it gets. The
    // four options keep one size, so that none stands out.
    QFont topic = lbltopic->font();
    topic.setPointSize(m_pointSize);
    lbltopic->setFont(fittedFont(lbltopic, topic, SmallestSentencePoints));
    // Starts at the chosen size and drops to the smallest fitted size among the visible labels.
    // For example, 36 chosen with fits of 36, 30 and 28 sets all four to 28. Hidden slots are not
    // measured.
    int options = m_pointSize;
    for (const ClickLabel *label : optionLabels) {
        QFont font = label->font();
        font.setPointSize(m_pointSize);
        if (!label->isHidden())
            options = std::min(options, fittedFont(label, font, SmallestSentencePoints).pointSize());
    }
    for (ClickLabel *label : optionLabels) {
        QFont font = label->font();
        font.setPointSize(options);
        label->setFont(font);
    }
    // The status line ends with the question count, which must stay in view.
    QFont state = lblstate->font();
    state.setPixelSize(StatePixels);
    lblstate->setFont(fittedFont(lblstate, state, SmallestStatePixels));
}

void Tfrm_sentence_Prac::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show lays out and starts a round. Later shows keep the current question.
    if (m_shown)
        return;
    m_shown = true;
    layoutControls();
    restart();
}

void Tfrm_sentence_Prac::closeEvent(QCloseEvent *event)
{
    // Stops the pause and the segment timer, and releases the sentence stream, before dropping the
    // table.
    Timer1.stop();
    m_segments->FTimer.stop();
    m_services.engine.streamFree(m_segments->FHandle);
    m_segments->FHandle = 0;
    m_table.clear();
    m_englishColumn.clear();
    m_chineseColumn.clear();
    QWidget::closeEvent(event);
}

// The listening radio's state alone decides which exercise is built.
bool Tfrm_sentence_Prac::isListening() const { return rbLesson->isChecked(); }

// Reads and shuffles the sentences and rewinds to the first. The two columns follow the table's
// order, so entry n of each belongs to row n; they are the sources of wrong options.
void Tfrm_sentence_Prac::buildTable()
{
    m_table.clear();
    m_position = 0;
    // A missing or unreadable timing file leaves the table empty: the
    // no-sentences status line says so.
    const LrcLines lines = readLrcFile(m_session.LrcBase + u".lrc"_s);
    if (lines.ok())
        m_table = shuffleSentences(readSentenceTable(lines.lines).sentences, m_random);
    m_englishColumn.clear();
    m_chineseColumn.clear();
    for (const PracticeSentence &s : std::as_const(m_table)) {
        m_englishColumn.append(s.english);
        m_chineseColumn.append(s.chinese);
    }
}

// Ends any running pause. It re-enables the panel, hides both pictures and restores each option's
// colour and weight.
void Tfrm_sentence_Prac::endPause()
{
    Timer1.stop();
    pnlmain->setEnabled(true);
    imgright->hide();
    imgwrong->hide();
    for (int i = 0; i < 4; ++i)
        styleOption(i, OptionColour, false);
    // Each radio is unchecked so the same slot can be chosen on the next question, since a checked
    // radio emits no toggled on a second click. The blocker keeps this reset from reaching the
    // handlers.
    for (QRadioButton *button : optionButtons) {
        const QSignalBlocker quiet(button);
        button->setChecked(false);
    }
}

// Called on first show, on each change of exercise and on a new round. Each call re-reads and
// reshuffles the table.
void Tfrm_sentence_Prac::restart()
{
    // A pause still running belongs to the table being replaced.
    endPause();
    buildTable();
    showQuestion();
}

// Clears the question kind and options and hides the question area. Only the status line remains.
void Tfrm_sentence_Prac::showNoSentences()
{
    m_kind = QuestionKind::None;
    m_question = {};
    lblstate->setText(m_session.CourseTitle + u"，没有可以练习的句子噢！ "_s);
    pnlmain->hide();
    fitTexts();
}

// An empty table takes precedence over the end of a round. The status counts from 1, so position 0
// of 12 reads as question 1 of 12.
void Tfrm_sentence_Prac::showQuestion()
{
    if (m_table.isEmpty()) {
        showNoSentences();
        return;
    }
    if (m_position >= m_table.size()) {
        askRestart();
        return;
    }
    pnlmain->show();
    const QString exercise
        = isListening() ? u"的【听音练习】，当前位置：第"_s : u"的【翻译练习】，当前位置：第"_s;
    lblstate->setText(u"正在进行："_s + m_session.CourseTitle + exercise + QString::number(m_position + 1)
        + u"题，共"_s + QString::number(m_table.size()) + u"题。"_s);
    const bool built = isListening() ? buildListening() : buildTranslation();
    // A question that cannot be built is shown as the no-sentences state.
    if (!built)
        showNoSentences();
    else
        fitTexts();
}

void Tfrm_sentence_Prac::askRestart()
{
    // "No" closes the window. "Yes" always begins a new round of the listening exercise.
    const bool again = m_services.dialogs.askYesNo(this, u"是否重新开始句子练习？"_s,
        u"已经完成本单元的第一次句子练习！\r\r你是否要重新开始新一轮的练习呢？\r\r点击是，将重新开始练习，点击“否”，则退出句子练习。"_s);
    if (!again) {
        close();
        return;
    }
    if (!rbLesson->isChecked())
        rbLesson->setChecked(true); // starts the listening exercise, with its notice
    else
        restart();
}

bool Tfrm_sentence_Prac::buildListening()
{
    // A word-gap question needs at least four unit words.
    const bool gapPossible = m_session.UnitEnglish.size() >= 4;
    // An abandoned word gap draws the kind again, a bounded number of times.
    for (int draw = 0; draw < MaxKindDraws; ++draw) {
        // One draw in three tries the gap first. A gap that fails outright falls back to a
        // sentence choice, and an abandoned gap starts a new draw. On the other path, a failed
        // sentence choice tries a gap, and an abandoned gap there also draws again.
        const bool gapFirst = m_random.bounded(3) == 1 && gapPossible;
        if (gapFirst) {
            const GapResult gap = buildWordGap();
            if (gap == GapResult::Built)
                return true;
            if (gap == GapResult::Abandoned)
                continue;
            return buildSentenceChoice();
        }
        if (buildSentenceChoice())
            return true;
        if (!gapPossible)
            return false;
        const GapResult gap = buildWordGap();
        if (gap == GapResult::Built)
            return true;
        if (gap == GapResult::Failed)
            return false;
    }
    // After MaxKindDraws abandoned draws, a sentence choice is the last try.
    return buildSentenceChoice();
}

// The current English sentence is to be found among the table's English column. The topic is
// cleared, since the question is only heard.
bool Tfrm_sentence_Prac::buildSentenceChoice()
{
    if (!placeQuestion(m_table[m_position].english, m_englishColumn))
        return false;
    m_kind = QuestionKind::SentenceChoice;
    setReplayWidth(WideReplay);
    lbltopic->clear();
    m_replay = m_position;
    playSentence(m_position);
    return true;
}

Tfrm_sentence_Prac::GapResult Tfrm_sentence_Prac::buildWordGap()
{
    // The gap comes from the whole table, not from the current position. m_replay is therefore the
    // gap's row, and replaying plays that sentence.
    const WordGap gap = findWordGap(m_table, m_session.UnitEnglish, m_random);
    if (gap.outcome == WordGap::Outcome::Abandoned)
        return GapResult::Abandoned;
    // The options for a gap are drawn from the unit's English words.
    if (gap.outcome != WordGap::Outcome::Found || !placeQuestion(gap.word, m_session.UnitEnglish))
        return GapResult::Failed;
    m_kind = QuestionKind::WordGap;
    setReplayWidth(NarrowReplay);
    lbltopic->setText(gap.shown);
    m_replay = int(gap.row);
    playSentence(m_replay);
    return GapResult::Built;
}

bool Tfrm_sentence_Prac::buildTranslation()
{
    setReplayWidth(NarrowReplay);
    // Picks the direction at random. If that direction cannot be built, the other one is tried.
    const bool toChinese = m_random.bounded(2) == 1;
    return buildTranslationQuestion(toChinese) || buildTranslationQuestion(!toChinese);
}

bool Tfrm_sentence_Prac::buildTranslationQuestion(bool toChinese)
{
    const PracticeSentence &row = m_table[m_position];
    // The answer is the row's other language among that language's column. For example, toChinese
    // shows the English and asks for the Chinese.
    if (!placeQuestion(toChinese ? row.chinese : row.english, toChinese ? m_chineseColumn : m_englishColumn))
        return false;
    m_kind = toChinese ? QuestionKind::EnglishToChinese : QuestionKind::ChineseToEnglish;
    lbltopic->setText(toChinese ? row.english : row.chinese);
    m_replay = m_position;
    return true;
}

// On failure, the current question and option labels are left as they were. Otherwise each slot
// beyond the drawn options is hidden with its text cleared.
bool Tfrm_sentence_Prac::placeQuestion(const QString &answer, const QStringList &source)
{
    const std::optional<ChoiceQuestion> question
        = buildChoiceQuestion(answer, source, m_random, ChoiceOrder::DrawingOrder);
    if (!question)
        return false;
    m_question = *question;
    for (int i = 0; i < ChoiceQuestion::MaxOptions; ++i) {
        const bool shown = m_question.isShown(i);
        optionLabels[size_t(i)]->setText(shown ? OptionIndent + m_question.options[size_t(i)] : QString());
        optionLabels[size_t(i)]->setVisible(shown);
        optionButtons[size_t(i)]->setVisible(shown);
    }
    return true;
}

// The top bar is laid out again because the hint follows the button's right edge.
void Tfrm_sentence_Prac::setReplayWidth(int width)
{
    // Narrow, it is the speaker alone.
    btnlesson->setText(width >= WideReplay ? u" 再听一次"_s : QString());
    btnlesson->resize(width, btnlesson->height());
    layoutTopBar();
}

void Tfrm_sentence_Prac::playSentence(int row)
{
    // An out-of-range row, as with an empty table, plays nothing.
    if (row < 0 || row >= m_table.size())
        return;
    const PracticeSentence &s = m_table[row];
    // The segment's start and end are announced before playback of the lesson's mp3.
    Q_EMIT segmentPlayed(s.start, s.end);
    m_segments->PlaySegment(m_session.LessonBase + u".mp3"_s, s.start, s.end);
}

void Tfrm_sentence_Prac::playFeedback(const QString &fileName)
{
    const QString path = m_session.root.feedbackSound(fileName);
    Q_EMIT soundPlayed(path);
    m_services.sound.PlaySoundFile(path);
}

void Tfrm_sentence_Prac::styleOption(int slot, const QColor &colour, bool bold)
{
    ClickLabel *label = optionLabels[size_t(slot)];
    setTextColour(label, colour);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    // Bold is wider: the options may have to shrink to keep it in view.
    fitTexts();
}

void Tfrm_sentence_Prac::optionChosen(int slot)
{
    // Ignores a hidden slot, a disabled panel or a running pause.
    if (!m_question.isShown(slot) || !pnlmain->isEnabled() || Timer1.isActive())
        return;
    // The position moves on before judging, so right and wrong answers both lead to the next
    // sentence.
    ++m_position;
    if (m_question.isRight(slot)) {
        imgright->show();
        imgright->raise();
        pnlmain->setEnabled(false);
        // The right picture stays up, and the options stay locked, for RightPauseMs.
        Timer1.start(RightPauseMs);
        playFeedback(FeedbackSounds([this](int bound) { return int(m_random.bounded(bound)); }).right());
        return;
    }
    imgwrong->show();
    imgwrong->raise();
    playFeedback(FeedbackSounds::wrongPlain());
    // Marks the right option in red bold. endPause restores it.
    styleOption(m_question.rightSlot, RightOption, true);
    // No second choice while the notice is read.
    pnlmain->setEnabled(false);
    m_services.dialogs.information(this, u"提示！"_s,
        u"本题的答案是第"_s + QString::number(m_question.rightSlot + 1)
            + u"项，请仔细看一下噢！\r\r点击“确定”按钮，还会有4秒的记忆时间！"_s);
    // The pause starts only once the information call returns.
    Timer1.start(WrongPauseMs);
}

void Tfrm_sentence_Prac::Timer1Timer()
{
    endPause();
    showQuestion();
}

// Replays the asked sentence, or for a word gap the row the gap came from.
void Tfrm_sentence_Prac::btnlessonClick() { playSentence(m_replay); }

void Tfrm_sentence_Prac::rbLessonClick()
{
    btnlesson->show();
    m_services.dialogs.information(
        this, u"练习提示！"_s, u"下面开始进入“听音练习”，点击“确定”将从新开始练习！"_s);
    // Starts a fresh shuffled round at the first sentence.
    restart();
}

void Tfrm_sentence_Prac::RBtranseClick()
{
    setReplayWidth(NarrowReplay);
    m_services.dialogs.information(this, u"练习提示！"_s,
        u"下面开始进入“翻译练习”，点击“确定”将开始句子的翻译练习！\r\r说明：“翻译练习”在进行时，默认是不发音的。\r\r点击左上角的喇叭图标可进行句子的发音。"_s);
    // Stops any listening sentence still playing before the translation round begins.
    m_services.engine.stop(m_segments->FHandle);
    restart();
}

void Tfrm_sentence_Prac::cmb_zihaoChange(int index)
{
    // Out-of-range indexes are ignored. Index 3 sets 30 points, and fitTexts may then shrink the
    // texts below that.
    if (index < 0 || index >= int(std::size(FontSizes)))
        return;
    m_pointSize = FontSizes[index];
    fitTexts();
}

} // namespace qb
