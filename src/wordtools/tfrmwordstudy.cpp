/*
 * Shows the words of one unit one at a time (word, phonetics, meaning, an info line, up to five
 * example sentences with translations, a picture and a voice recorder) with previous/next
 * browsing, timed auto-browsing, three font sizes and adding the current word to the new-word
 * book. FormShow copies the unit's lists from the session and reads the word book once, flattening
 * five sentence slots per word into parallel lists indexed by CurWordIndex * 5 + slot; ShowWord
 * then fills the view from those lists. Resizes of the sentence viewport and the button bars reach
 * placeSentences, fitPicture and placeButtons through the event filter. Closing stops the sound,
 * recorder and timer and empties the sentence lists.
 */
#include "tfrmwordstudy.h"

#include "content/contenterror.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "recorder/voicerecorder.h"
#include "sentencetime.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/sharedsound.h"
#include "wordtoolsui.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Caption of the information dialogs raised while browsing and while adding words to the book.
const QString BrowseCaption = u"单词浏览说明！"_s;
// Appended to the success message of addToBook only, not to the failure message.
const QString AddedTail = u"\r\r可通过生词练习进行专项训练，以达到巩固本词的目的！"_s;

// Sets the object name and hands back the same pointer with its own type, so a widget is created,
// named and assigned in one expression.
template<typename W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}

// The size is clamped to at least 1, so a size derived from the base can never reach zero or go
// negative.
void setPointSize(QWidget *widget, int size, bool bold = false)
{
    QFont f = widget->font();
    f.setPointSize(qMax(1, size));
    f.setBold(bold);
    widget->setFont(f);
}

/// The sentence font: a Song face where there is one.
QFont sentenceFont(int size)
{
    // Qt's font matching uses the first of these families that is installed.
    QFont f;
    f.setFamilies({ u"SimSun"_s, u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s });
    f.setPointSize(qMax(1, size));
    return f;
}

// A square flat button with the standard volume icon; sentence rows use the default 20 px, the
// word line asks for 28.
QToolButton *playButton(QWidget *parent, const QString &name, int size = 20)
{
    auto *b = named(new QToolButton(parent), name);
    b->setAutoRaise(true);
    b->setIcon(b->style()->standardIcon(QStyle::SP_MediaVolume));
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

/// Font sizes of one size choice: word, meaning (also part of speech and
/// phonetics), lblcy, the " 例句:　" label and the translations.
struct FontSizes {
    int word, meaning, cy, liju, translation;
};

// The thresholds follow the three radio Tags: base 20 gives {36, 19, 20, 19, 18}, base 26 gives
// {42, 24, 22, 21, 22}, base 32 gives {50, 30, 25, 24, 25}; the sentences themselves use the base
// size.
FontSizes fontSizes(int base)
{
    if (base >= 32)
        return { 50, 30, base - 7, base - 8, base - 7 };
    if (base >= 26)
        return { 42, 24, base - 4, base - 5, base - 4 };
    return { 36, 19, base, base - 1, base - 2 };
}

} // namespace

Tfrmwordstudy::Tfrmwordstudy(Session &session, Services &services, QWidget *parent)
    : QWidget(parent)
    , segment(services.engine, SegmentPlayer::Source::File)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"Tfrmwordstudy"_s);
    setWindowTitle(u"单词详解"_s);
    fillDarkGrey(this);

    buildDetailView();
    buildListView();

    // Every 4 s timeout acts as a click on "下一个", so auto-browsing shows one word per 4 seconds.
    timauto.setInterval(4000);
    connect(&timauto, &QTimer::timeout, this, &Tfrmwordstudy::timautoTimer);
}

// Both timers stop first so no timeout reaches a window being torn down, then any sentence still
// playing on the segment handle is stopped.
Tfrmwordstudy::~Tfrmwordstudy()
{
    timauto.stop();
    segment.FTimer.stop();
    if (segment.FHandle)
        m_services.engine.stop(segment.FHandle);
    // The recorder goes first so that no recording feeds a freed buffer; the
    // capture device is released with the window, but the sounds other
    // windows play go on.
    delete pnlrec;
    pnlrec = nullptr;
    m_services.engine.recordFree();
}

void Tfrmwordstudy::buildDetailView()
{
    pnlword_xiangjie = named(new QWidget(this), u"pnlword_xiangjie"_s);
    fillDarkGrey(pnlword_xiangjie);

    lblword = named(new ClickLabel(QString(), pnlword_xiangjie), u"lblword"_s);
    lblword->setTextColor(Qt::white);
    lblword->setCursor(Qt::PointingHandCursor);
    btn_wordsnd = playButton(pnlword_xiangjie, u"btn_wordsnd"_s, 28);
    lblyinbiao = named(new QLabel(pnlword_xiangjie), u"lblyinbiao"_s);
    setTextColor(lblyinbiao, QColor(170, 230, 255));
    lblword_state = named(new QLabel(pnlword_xiangjie), u"lblword_state"_s);
    setTextColor(lblword_state, QColor(200, 200, 200));
    lblcy = named(new QLabel(u"词义："_s, pnlword_xiangjie), u"lblcy"_s);
    setTextColor(lblcy, Qt::yellow);
    lblchinese = named(new ClickLabel(QString(), pnlword_xiangjie), u"lblchinese"_s);
    lblchinese->setTextColor(Qt::green);
    lblchinese->setCursor(Qt::PointingHandCursor);
    lblmean = named(new QLabel(pnlword_xiangjie), u"lblmean"_s);
    setTextColor(lblmean, Qt::yellow);

    auto *wordLine = new QHBoxLayout;
    wordLine->setSpacing(5);
    wordLine->addWidget(lblword);
    wordLine->addWidget(btn_wordsnd);
    wordLine->addWidget(lblyinbiao);
    wordLine->addStretch(1);
    wordLine->addWidget(lblword_state, 0, Qt::AlignTop);
    auto *meaningLine = new QHBoxLayout;
    meaningLine->setSpacing(5);
    meaningLine->addWidget(lblcy);
    meaningLine->addWidget(lblchinese);
    meaningLine->addWidget(lblmean);
    meaningLine->addStretch(1);

    // widgetResizable is off, so the inner widget's height comes only from placeSentences; the
    // viewport filter re-lays the sentences whenever the viewport changes size.
    sbox = named(new QScrollArea(pnlword_xiangjie), u"sbox"_s);
    sbox->setFrameShape(QFrame::NoFrame);
    sbox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *sentences = new QWidget;
    fillDarkGrey(sentences);
    sbox->setWidget(sentences);
    sbox->setWidgetResizable(false);
    fillDarkGrey(sbox->viewport());
    sbox->viewport()->installEventFilter(this);

    lbl_liju = named(new QLabel(u" 例句:　"_s, sentences), u"lbl_liju"_s);
    setTextColor(lbl_liju, Qt::yellow);
    // Sits 20 px down; placeSentences starts the first sentence 30 px below its bottom edge.
    lbl_liju->move(0, 20);
    lbl_liju->hide();
    // One label, button and translation label per sentence slot, made once and hidden;
    // placeSentences shows only the rows the current word has.
    for (int i = 0; i < int(rows.size()); ++i) {
        SentenceRow &row = rows[size_t(i)];
        const QString n = QString::number(i);
        row.lbl_juzi = named(new ClickLabel(QString(), sentences), u"lbl_juzi"_s + n);
        row.lbl_juzi->setTextColor(WordToolsColors::sentence());
        row.lbl_juzi->setHoverColor(Qt::red);
        row.lbl_juzi->setWordWrap(true);
        row.btn_juzi = playButton(sentences, u"btn_juzi"_s + n);
        row.lbl_juyi = named(new ClickLabel(QString(), sentences), u"lbl_juyi"_s + n);
        row.lbl_juyi->setTextColor(WordToolsColors::translation());
        row.lbl_juyi->setHoverColor(Qt::green);
        row.lbl_juyi->setWordWrap(true);
        // k is worked out at click time, so row i always plays slot i of the word now shown; the
        // bound check stops a click from indexing the lists after closeEvent has emptied them.
        const auto play = [this, i] {
            const int k = CurWordIndex * 5 + i;
            if (k < SentenceStarts.size())
                PlaySentenceRange(SentenceStarts[k], SentenceEnds[k]);
        };
        connect(row.lbl_juzi, &ClickLabel::clicked, this, play);
        connect(row.lbl_juyi, &ClickLabel::clicked, this, play);
        connect(row.btn_juzi, &QToolButton::clicked, this, play);
        row.lbl_juzi->hide();
        row.btn_juzi->hide();
        row.lbl_juyi->hide();
    }

    imgself = named(new QLabel(pnlword_xiangjie), u"imgself"_s);
    imgself->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    // Zero width keeps the picture column collapsed until fitPicture finds an image.
    imgself->setFixedWidth(0);

    RecorderStyle style = RecorderStyle::wordStudy();
    // Released by this window itself: closing it must not silence the others.
    style.releaseOnDestroy = false;
    // Starting a recording stops any sentence that is playing.
    style.beforeRecording = [this] { stopSentence(); };
    pnlrec = new VoiceRecorder(m_services.engine, m_services.dialogs, style,
        m_services.recorderAvailable(m_g.RecordAvailable), pnlword_xiangjie);

    auto *side = new QVBoxLayout;
    side->addWidget(imgself);
    side->addStretch(1);
    side->addWidget(pnlrec);
    auto *middle = new QHBoxLayout;
    middle->addWidget(sbox, 1);
    middle->addLayout(side);

    buttonBar = named(new QWidget(pnlword_xiangjie), u"pnlbutton"_s);
    // The push buttons are not in the bar's layout; placeButtons moves them by hand after every
    // resize of the bar.
    buttonBar->setFixedHeight(48);
    btnfav = named(new QPushButton(u"加入生词本"_s, buttonBar), u"btnfav"_s);
    btnall = named(new QPushButton(u"全部单词"_s, buttonBar), u"btnall"_s);
    btnpre = named(new QPushButton(u"上一个"_s, buttonBar), u"btnpre"_s);
    btnnext = named(new QPushButton(u"下一个"_s, buttonBar), u"btnnext"_s);
    btnexit = named(new QPushButton(u"返回"_s, buttonBar), u"btnexit"_s);
    for (QPushButton *b : { btnfav, btnall, btnpre, btnnext, btnexit })
        b->setFixedSize(96, 32);
    chkauto = named(new QCheckBox(buttonBar), u"chkauto"_s);
    Label2 = named(new ClickLabel(u"自动浏览"_s, buttonBar), u"Label2"_s);
    rb_small = named(new QRadioButton(buttonBar), u"rb_small"_s);
    rb_normal = named(new QRadioButton(buttonBar), u"rb_normal"_s);
    rb_large = named(new QRadioButton(buttonBar), u"rb_large"_s);
    // The Tag holds the base font size that sizeClick reads.
    rb_small->setProperty("Tag", 20);
    rb_normal->setProperty("Tag", 26);
    rb_large->setProperty("Tag", 32);
    rb_small->setChecked(true);
    Label1 = named(new ClickLabel(u"小"_s, buttonBar), u"Label1"_s);
    Label4 = named(new ClickLabel(u"中"_s, buttonBar), u"Label4"_s);
    Label5 = named(new ClickLabel(u"大"_s, buttonBar), u"Label5"_s);
    auto *choices = new QHBoxLayout;
    choices->setContentsMargins(10, 0, 0, 0);
    choices->addWidget(chkauto);
    choices->addWidget(Label2);
    choices->addSpacing(16);
    // A click on a size label clicks its radio button, so both paths reach sizeClick.
    for (auto [rb, label] : { std::pair { rb_small, Label1 }, { rb_normal, Label4 }, { rb_large, Label5 } }) {
        choices->addWidget(rb);
        choices->addWidget(label);
        label->setTextColor(Qt::white);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::clicked, rb, [rb] { rb->click(); });
        connect(rb, &QRadioButton::clicked, this, [this, rb] { sizeClick(rb); });
    }
    Label2->setTextColor(Qt::white);
    Label2->setCursor(Qt::PointingHandCursor);
    choices->addStretch(1);
    buttonBar->setLayout(choices);
    buttonBar->installEventFilter(this);

    auto *layout = new QVBoxLayout(pnlword_xiangjie);
    layout->setContentsMargins(12, 8, 12, 4);
    layout->addLayout(wordLine);
    layout->addLayout(meaningLine);
    layout->addLayout(middle, 1);
    layout->addWidget(buttonBar);

    connect(btnpre, &QPushButton::clicked, this, &Tfrmwordstudy::btnpreClick);
    connect(btnnext, &QPushButton::clicked, this, &Tfrmwordstudy::btnnextClick);
    connect(btnexit, &QPushButton::clicked, this, &QWidget::close);
    connect(btnfav, &QPushButton::clicked, this, &Tfrmwordstudy::btnfavClick);
    connect(btnall, &QPushButton::clicked, this, &Tfrmwordstudy::BuildWordList);
    connect(chkauto, &QCheckBox::toggled, this, &Tfrmwordstudy::chkautoClick);
    // Toggling the box emits toggled, so a label click also starts or stops the timer through
    // chkautoClick.
    connect(Label2, &ClickLabel::clicked, chkauto, &QCheckBox::toggle);
    // The tool tips hold the bare text, while lblword's text is padded with ideographic spaces, so
    // the sound lookup uses the tool tip.
    connect(btn_wordsnd, &QToolButton::clicked, this, [this] { PlayHintSound(btn_wordsnd->toolTip()); });
    connect(lblword, &ClickLabel::clicked, this, [this] { PlayHintSound(lblword->toolTip()); });
    connect(lblchinese, &ClickLabel::clicked, this, [this] { PlayHintSound(lblchinese->toolTip()); });
}

void Tfrmwordstudy::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The main window hiding and showing again re-shows this window too; the
    // loading belongs to the one opening.
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

void Tfrmwordstudy::FormShow()
{
    m_book = m_g.WordBookPath;
    m_english = m_g.UnitEnglish;
    const auto n = m_english.size();
    // Meanings and phonetics are cut or padded to the number of English words: with 10 words and 8
    // meanings, mid gives 8 and resize adds 2 empty strings, so every index below n is valid.
    m_chinese = m_g.UnitChinese.mid(0, n);
    m_yinbiao = m_g.UnitYinbiao.mid(0, n);
    m_chinese.resize(n);
    m_yinbiao.resize(n);
    m_positions.clear();
    for (qsizetype i = 0; i < n; ++i)
        m_positions.append(i < m_g.UnitNodeIndex.size() ? m_g.UnitNodeIndex[i].toInt() : -1);

    // One reading of the book for all words; what cannot be read stays empty.
    SentenceTexts.clear();
    SentenceTranslations.clear();
    SentenceStarts.clear();
    SentenceEnds.clear();
    WordInfos.clear();
    // If loading throws, doc stays unloaded and every word gets five empty slots.
    WordBookDocument doc;
    try {
        doc = m_services.books.load(m_book);
    } catch (const ContentError &) {
    }
    for (int i = 0; i < n; ++i) {
        WordExamples ex;
        if (doc.isLoaded()) {
            try {
                ex = examplesOf(doc, m_positions[i]);
            } catch (const ContentError &) {
            }
        }
        // Five slots are appended even when fewer sentences exist (value returns an empty string
        // past the end), so word i's slots always begin at i * 5; a word at index 3 with two
        // sentences fills slots 15 and 16 and leaves 17 to 19 empty.
        for (int k = 0; k < 5; ++k) {
            SentenceTexts.append(ex.sentences.value(k));
            SentenceTranslations.append(ex.translations.value(k));
            SentenceStarts.append(ex.starts.value(k));
            SentenceEnds.append(ex.ends.value(k));
        }
    }
    if (doc.isLoaded())
        WordInfos = attributeListOf(doc, m_g.UnitKey, u"info"_s);

    CurWordIndex = 0;
    ShowWord();
    placeButtons();
}

void Tfrmwordstudy::ShowWord()
{
    // With no words nothing is shown or played.
    if (CurWordIndex < 0 || CurWordIndex >= wordCount())
        return;
    const QString word = m_english[CurWordIndex];
    lblword->setText(u"　"_s + word + u"　"_s);
    lblword->setToolTip(word);
    lblchinese->setText(m_chinese[CurWordIndex]);
    lblchinese->setToolTip(m_chinese[CurWordIndex]);
    lblyinbiao->setText(m_yinbiao[CurWordIndex]);
    lblmean->setText(u" "_s + WordInfos.value(CurWordIndex));
    btn_wordsnd->setToolTip(word);
    // Index 0 of 12 words reads "第1词，共12词。".
    lblword_state->setText(u"第%1词，共%2词。"_s.arg(CurWordIndex + 1).arg(wordCount()));
    // Fonts are set before placeSentences because the row heights come from heightForWidth under
    // the new fonts.
    applyFonts();
    showPicture(word);
    placeSentences();
    pnlrec->resetDisplay();
    // Any sentence of the previous word is stopped before the new word's sound starts.
    stopSentence();
    m_services.sound.PlaySoundFile(soundOf(word));
}

void Tfrmwordstudy::applyFonts()
{
    const FontSizes s = fontSizes(BaseFontSize);
    setPointSize(lblword, s.word, true);
    for (QWidget *w : std::initializer_list<QWidget *> { lblchinese, lblmean, lblyinbiao })
        setPointSize(w, s.meaning);
    setPointSize(lblcy, s.cy);
    setPointSize(lbl_liju, s.liju);
    // placeSentences places the first sentence below this label's bottom edge, so its size must
    // follow the new font.
    lbl_liju->adjustSize();
    for (const SentenceRow &row : rows) {
        row.lbl_juzi->setFont(sentenceFont(BaseFontSize));
        row.lbl_juyi->setFont(sentenceFont(s.translation));
    }
}

void Tfrmwordstudy::showPicture(const QString &word)
{
    m_picture = QImage();
    // Extensions are tried in this order and the first existing file wins; if that file fails to
    // read, m_picture stays null and the column collapses.
    for (const char16_t *ext : { u"png", u"gif", u"jpg", u"jpeg", u"bmp" }) {
        const QString path = m_g.root.wordPicture(word, QString::fromUtf16(ext));
        if (!path.isEmpty() && QFile::exists(path)) {
            QImageReader reader(path);
            // Auto-transform applies the orientation stored in the image file.
            reader.setAutoTransform(true);
            m_picture = reader.read();
            break;
        }
    }
    fitPicture();
}

void Tfrmwordstudy::fitPicture()
{
    imgself->clear();
    if (m_picture.isNull()) {
        imgself->setFixedWidth(0);
        return;
    }
    // Tall or wide pictures are shown 320 wide; small ones as they are.
    const bool scale = m_picture.height() > sbox->height() || m_picture.width() > 200;
    QImage shown = scale ? m_picture.scaledToWidth(320, Qt::SmoothTransformation) : m_picture;
    // It must leave the recorder below it uncovered on a low panel.
    const int room = sbox->height() - (pnlrec->isHidden() ? 0 : pnlrec->sizeHint().height() + 8);
    if (room > 40 && shown.height() > room)
        shown = shown.scaledToHeight(room, Qt::SmoothTransformation);
    imgself->setPixmap(QPixmap::fromImage(shown));
    imgself->setFixedSize(shown.size());
}

void Tfrmwordstudy::placeSentences()
{
    QWidget *box = sbox->widget();
    // Rows start at x 35, hence the 50 px taken off the viewport width, with at least 100 px left.
    const int width = qMax(100, sbox->viewport()->width() - 50);
    lbl_liju->hide();
    for (const SentenceRow &row : rows) {
        row.lbl_juzi->hide();
        row.btn_juzi->hide();
        row.lbl_juyi->hide();
    }
    int y = 0;
    const int base = CurWordIndex * 5;
    // An empty first slot means the word has no sentences: the header stays hidden and the inner
    // widget is only 20 px high.
    if (base < SentenceTexts.size() && !SentenceTexts[base].trimmed().isEmpty()) {
        lbl_liju->show();
        y = lbl_liju->geometry().bottom() + 10;
        for (int i = 0; i < 5; ++i) {
            const QString text = SentenceTexts.value(base + i);
            // Listing stops at the first empty slot, so a sentence after a gap is never shown.
            if (text.isEmpty())
                break;
            const SentenceRow &row = rows[size_t(i)];
            row.lbl_juzi->setText(QString::number(i + 1) + u"、"_s + text);
            row.lbl_juzi->setGeometry(35, y + 20, width, row.lbl_juzi->heightForWidth(width));
            row.lbl_juzi->show();
            // The play button appears only when the slot's start time can be played.
            if (sentencePlayable(SentenceStarts.value(base + i))) {
                const int fontHeight = row.lbl_juzi->fontMetrics().height();
                // Centres the 20 px button on the first text line: a 30 px font height moves it
                // down 5 px.
                row.btn_juzi->move(5, row.lbl_juzi->y() + (fontHeight > 20 ? (fontHeight - 20) / 2 : 0));
                row.btn_juzi->show();
            }
            row.lbl_juyi->setText(u" 　"_s + SentenceTranslations.value(base + i));
            row.lbl_juyi->setGeometry(
                35, row.lbl_juzi->geometry().bottom() + 20, width, row.lbl_juyi->heightForWidth(width));
            row.lbl_juyi->show();
            y = row.lbl_juyi->geometry().bottom();
        }
    }
    // Since the scroll area does not resize its widget, this height (last bottom + 20) sets the
    // scroll range.
    box->resize(sbox->viewport()->width(), y + 20);
}

// isHidden reflects the widget's own flag, so the count holds even while the window itself is
// hidden.
int Tfrmwordstudy::shownSentenceRows() const
{
    int n = 0;
    for (const SentenceRow &row : rows)
        n += !row.lbl_juzi->isHidden();
    return n;
}

void Tfrmwordstudy::stopSentence()
{
    if (segment.FHandle)
        m_services.engine.stop(segment.FHandle);
    segment.FTimer.stop();
}

QString Tfrmwordstudy::soundOf(const QString &text) const { return m_g.root.textSound(m_g.CurEdition, text); }

// When recording, tells the user and returns true; callers then play nothing.
bool Tfrmwordstudy::recordingNotice()
{
    if (!pnlrec->isRecording())
        return false;
    m_services.dialogs.information(this, u"录音说明！"_s,
        u"当前正在录音，不支持单词和句子的朗读噢~~\r\r\r请点击“停止”录音的按钮后，再点击相应的单词或句子即可发音。"_s);
    return true;
}

void Tfrmwordstudy::PlayHintSound(const QString &text)
{
    if (recordingNotice())
        return;
    m_services.sound.PlaySoundFile(soundOf(text));
}

void Tfrmwordstudy::PlaySentenceRange(const QString &start, const QString &end)
{
    if (!sentencePlayable(start))
        return;
    if (recordingNotice())
        return;
    // An unreadable start plays nothing; an unreadable end becomes 0.0, and equal start and end
    // also play nothing.
    const std::optional<double> from = sentenceSeconds(start);
    if (!from)
        return;
    const double to = sentenceSeconds(end).value_or(0.0);
    if (*from != to)
        segment.PlaySegment(m_g.root.systemFile(u"Snd_Sentence.dat"_s), *from, to);
}

void Tfrmwordstudy::btnpreClick()
{
    // On the first word the index stays put and only the notice appears.
    if (CurWordIndex <= 0) {
        m_services.dialogs.information(this, BrowseCaption, u"已经是所学课程的第一个单词了！"_s);
        return;
    }
    --CurWordIndex;
    ShowWord();
}

void Tfrmwordstudy::btnnextClick()
{
    // Also true for an empty unit, where wordCount() - 1 is -1; reaching the end stops
    // auto-browsing and clears the box, whose toggled signal stops the timer again.
    if (CurWordIndex >= wordCount() - 1) {
        timauto.stop();
        chkauto->setChecked(false);
        m_services.dialogs.information(this, BrowseCaption, u"已经是所学课程的最后一个单词了！"_s);
        return;
    }
    ++CurWordIndex;
    ShowWord();
}

void Tfrmwordstudy::chkautoClick(bool checked)
{
    if (checked)
        timauto.start();
    else
        timauto.stop();
}

void Tfrmwordstudy::timautoTimer() { btnnextClick(); }

void Tfrmwordstudy::sizeClick(QRadioButton *button)
{
    // ShowWord re-applies the fonts and re-lays the sentences; it also replays the word's sound.
    BaseFontSize = button->property("Tag").toInt();
    ShowWord();
}

// Writes "1" into the Fav field of the word's record at its book position; an index outside the
// word list is ignored, and a failed save is reported by name.
void Tfrmwordstudy::addToBook(int v, const QString &successText)
{
    if (v < 0 || v >= wordCount())
        return;
    const QString word = m_english[v];
    if (m_services.books.updateRecord(m_book, m_positions[v], u"1"_s, u"Fav"_s))
        m_services.dialogs.information(this, BrowseCaption, successText.arg(word) + AddedTail);
    else
        m_services.dialogs.information(
            this, BrowseCaption, u"单词[ %1 ]没有加入生词本：生词本文件无法保存！"_s.arg(word));
}

void Tfrmwordstudy::btnfavClick() { addToBook(CurWordIndex, u"单词[ %1 ]已经成功加入生词本！"_s); }

// Adds the word at any index v, not only the one shown, with the volume-specific wording.
void Tfrmwordstudy::btn_shengciClick(int v) { addToBook(v, u"单词[ %1 ]已经成功加入到本册的生词本！"_s); }

// Emptying the sentence lists makes any later sentence click fail its bound check instead of
// playing stale data.
void Tfrmwordstudy::closeEvent(QCloseEvent *event)
{
    pnlrec->resetDisplay();
    pnlrec->closeRecorder();
    stopSentence();
    SentenceTexts.clear();
    SentenceTranslations.clear();
    SentenceStarts.clear();
    SentenceEnds.clear();
    WordInfos.clear();
    timauto.stop();
    QWidget::closeEvent(event);
}

void Tfrmwordstudy::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Both panels cover the whole client area of the window.
    pnlword_xiangjie->setGeometry(rect());
    pnl_wordlistinfo->setGeometry(rect());
}

bool Tfrmwordstudy::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == sbox->viewport()) {
            placeSentences();
            fitPicture();
        } else if (watched == buttonBar || watched == listBar)
            placeButtons();
    }
    // The filter only reacts to resizes and never consumes the event.
    return QWidget::eventFilter(watched, event);
}

void Tfrmwordstudy::placeButtons()
{
    // Around the centre of the bar: "上一个" in the middle, the others 20 px apart.
    // A narrow panel puts them, closer and narrower, after the choices on the
    // left rather than over them.
    int w = buttonBar->width();
    const int y = (buttonBar->height() - btnpre->height()) / 2;
    QPushButton *const row[] = { btnfav, btnall, btnpre, btnnext, btnexit };
    constexpr int Width = 96, Gap = 20, NarrowGap = 4;
    // The buttons must start at least 12 px past the right edge of the "大" label.
    const int choicesEnd = Label5->geometry().right() + 1 + 12;
    // "上一个" is centred with two buttons on each side: for w = 1000, x = 452 − 232 = 220.
    int x = (w - Width) / 2 - 2 * (Width + Gap);
    int width = Width, gap = Gap;
    if (x < choicesEnd) {
        x = choicesEnd;
        gap = NarrowGap;
        // Narrow case: w = 600 with the choices ending at 200 gives (600 − 200 − 8 − 16) / 5 = 75
        // px per button, kept between 56 and 96.
        width = std::clamp((w - choicesEnd - 8 - 4 * gap) / 5, 56, Width);
    }
    for (QPushButton *button : row) {
        button->setFixedWidth(width);
        button->move(x, y);
        x += width + gap;
    }
    w = listBar->width();
    const int bar = listBar->height();
    // The list bar's two buttons sit 20 px either side of its centre.
    btnword_xiangjie->move(w / 2 - 20 - btnword_xiangjie->width(), (bar - btnword_xiangjie->height()) / 2);
    btn_wordlistexit->move(w / 2 + 20, (bar - btn_wordlistexit->height()) / 2);
}

} // namespace qb
