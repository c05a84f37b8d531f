// The list view of the word detail study: every word of the unit with its
// sentences on one scrolling page.
#include "tfrmwordstudy.h"

#include "recorder/voicerecorder.h"
#include "sentencetime.h"
#include "wordtoolsui.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

ClickLabel *listLabel(
    QWidget *box, const QString &name, const QString &text, const QColor &color, bool bold = false)
{
    auto *label = new ClickLabel(text, box);
    label->setObjectName(name);
    label->setTextColor(color);
    QFont f = label->font();
    f.setPointSize(18);
    f.setBold(bold);
    label->setFont(f);
    label->adjustSize();
    return label;
}

// Makes a flat (auto-raised) square tool button with the standard volume icon and a pointing-hand
// cursor; a caller may swap the icon afterwards, as the "生词本" button does.
QToolButton *listButton(QWidget *box, const QString &name, int size)
{
    auto *b = new QToolButton(box);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setIcon(b->style()->standardIcon(QStyle::SP_MediaVolume));
    b->setFixedSize(size, size);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

// Builds the list panel's fixed parts: the hidden dark-grey panel, a 48-pixel bar with the word
// total and two buttons, and the hidden progress overlay `pnlhide`. The scroll area with the rows
// is not made here; `BuildWordList` makes it anew on each call.
void Tfrmwordstudy::buildListView()
{
    pnl_wordlistinfo = new QWidget(this);
    pnl_wordlistinfo->setObjectName(u"pnl_wordlistinfo"_s);
    fillDarkGrey(pnl_wordlistinfo);
    pnl_wordlistinfo->hide();

    listBar = new QWidget(pnl_wordlistinfo);
    listBar->setObjectName(u"pnllistbar"_s);
    listBar->setFixedHeight(48);
    lbl_wordtotal = new QLabel(listBar);
    lbl_wordtotal->setObjectName(u"lbl_wordtotal"_s);
    QPalette yellow = lbl_wordtotal->palette();
    yellow.setColor(QPalette::WindowText, Qt::yellow);
    lbl_wordtotal->setPalette(yellow);
    lbl_wordtotal->setGeometry(0, 0, 320, 48);
    btnword_xiangjie = new QPushButton(u"逐词浏览"_s, listBar);
    btnword_xiangjie->setObjectName(u"btnword_xiangjie"_s);
    btn_wordlistexit = new QPushButton(u"返回"_s, listBar);
    btn_wordlistexit->setObjectName(u"btn_wordlistexit"_s);
    for (QPushButton *b : { btnword_xiangjie, btn_wordlistexit })
        b->setFixedSize(96, 32);
    // The bar's events also pass through this window's `eventFilter`.
    listBar->installEventFilter(this);

    // For now the bar is the layout's only item; once the scroll area is inserted at index 0, the
    // bar sits at the bottom.
    auto *layout = new QVBoxLayout(pnl_wordlistinfo);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // WordListBox takes index 0 each time the list is built.
    layout->addWidget(listBar);

    // `pnlhide` is a child of the panel but is not in its layout, so `BuildWordList` sets its
    // geometry by hand.
    pnlhide = new QWidget(pnl_wordlistinfo);
    pnlhide->setObjectName(u"pnlhide"_s);
    pnlhide->setAutoFillBackground(true);
    lblper = new QLabel(pnlhide);
    lblper->setObjectName(u"lblper"_s);
    lblper->setAlignment(Qt::AlignCenter);
    auto *hideLayout = new QVBoxLayout(pnlhide);
    hideLayout->addWidget(lblper);
    pnlhide->hide();

    connect(btnword_xiangjie, &QPushButton::clicked, this, &Tfrmwordstudy::btnword_xiangjieClick);
    // "返回" closes the whole window, not just the list view.
    connect(btn_wordlistexit, &QPushButton::clicked, this, &QWidget::close);
}

// Switches from the detail view to the list view, throws away the previous scroll area and builds
// every row again, showing progress on the overlay as it goes.
void Tfrmwordstudy::BuildWordList()
{
    // Auto-advance is stopped and unchecked so that no timer tick changes the current word while
    // the list is shown.
    timauto.stop();
    chkauto->setChecked(false);
    pnl_wordlistinfo->setGeometry(rect());
    pnl_wordlistinfo->show();
    pnl_wordlistinfo->raise();
    pnlword_xiangjie->hide();
    pnlrec->resetDisplay();

    // On the first call `WordListBox` is still null, and deleting null does nothing; on later
    // calls this also deletes the old content widget with all its rows and their connections.
    delete WordListBox;
    WordListBox = new QScrollArea(pnl_wordlistinfo);
    WordListBox->setObjectName(u"WordListBox"_s);
    WordListBox->setFrameShape(QFrame::NoFrame);
    WordListBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always there, so that the rows' width does not change under them.
    WordListBox->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    WordListBox->setWidgetResizable(false);
    fillDarkGrey(WordListBox->viewport());
    // Stretch 1 lets the scroll area take all the height the 48-pixel bar leaves.
    static_cast<QVBoxLayout *>(pnl_wordlistinfo->layout())->insertWidget(0, WordListBox, 1);
    // Shown and laid out now: the rows are placed by the viewport's width.
    WordListBox->show();
    pnl_wordlistinfo->layout()->activate();
    auto *box = new QWidget;
    fillDarkGrey(box);
    // The content widget starts at the viewport's width so the rows can be laid out against it;
    // the height of 100 is replaced once the rows' total height is known.
    box->resize(WordListBox->viewport()->width(), 100);

    // With no words the progress range is 0..0 and the loop never runs, so the percentage division
    // by `count` is never reached.
    const int count = wordCount();
    // The 360×90 overlay is centred on the panel: for a 1000×700 panel it goes at (320, 305).
    pnlhide->setGeometry(
        (pnl_wordlistinfo->width() - 360) / 2, (pnl_wordlistinfo->height() - 90) / 2, 360, 90);
    pnlhide->show();
    pnlhide->raise();
    lblper->setText(u"正在准备单词列表……"_s);
    auto *progress = new QProgressBar(pnlhide);
    progress->setFixedHeight(25);
    progress->setRange(0, count);
    pnlhide->layout()->addWidget(progress);
    lbl_wordtotal->setText(u"　　本单元共有单词数：%1个"_s.arg(count));

    int y = 20;
    for (int v = 0; v < count; ++v) {
        addWordListRow(box, v, y);
        progress->setValue(v);
        // The percentage is taken before word `v` is counted, so with 4 words it shows 0, 25, 50
        // and 75; `repaint` draws it at once because the loop does not return to the event loop.
        lblper->setText(u"已完成百分比：%1%"_s.arg(v * 100 / count));
        lblper->repaint();
    }
    // The final height is the bottom of the last row plus a 20-pixel margin.
    box->resize(box->width(), y + 20);
    // Handed over filled, so that the page shows with all its rows.
    WordListBox->setWidget(box);
    // The progress bar lives only for this build; it is added to the overlay's layout each time
    // and deleted here.
    delete progress;
    pnlhide->hide();
    WordListBox->setFocus();
}

// Places word `v`'s row with its top at `y` inside `box` and moves `y` past it. Every widget of
// the row gets the suffix "v_position" in its object name; `value()` gives 0 for a missing
// position and empty text for a missing word.
void Tfrmwordstudy::addWordListRow(QWidget *box, int v, int &y)
{
    const QString suffix = QString::number(v) + u'_' + QString::number(m_positions.value(v));
    const QString word = m_english.value(v);
    const QString meaning = m_chinese.value(v);
    const int boxWidth = box->width();
    const int top = y;

    int x = 0;
    ClickLabel *first = nullptr;
    ClickLabel *meaningLabel = nullptr;
    // The four labels run left to right with no gap; only the word and the meaning play a
    // recording when clicked, and only the bold word turns red on hover.
    const struct {
        QString text;
        QColor color;
        bool bold;
        bool plays;
    } parts[] = {
        { u" "_s, Qt::yellow, false, false },
        { word, Qt::green, true, true },
        { u"　词义: "_s, Qt::yellow, false, false },
        { meaning, Qt::green, false, true },
    };
    for (const auto &part : parts) {
        ClickLabel *label = listLabel(box, u"lbl_listword"_s + suffix, part.text, part.color, part.bold);
        label->move(x, top + 10);
        x = label->geometry().right() + 1;
        if (!first)
            first = label;
        if (part.plays) {
            label->setToolTip(part.text);
            label->setCursor(Qt::PointingHandCursor);
            connect(label, &ClickLabel::clicked, this, [this, text = part.text] { PlayHintSound(text); });
            if (part.bold)
                label->setHoverColor(Qt::red);
            // After the loop this holds the last label that plays, which is the meaning label; the
            // play button is placed against it.
            meaningLabel = label;
        }
    }

    QToolButton *play = listButton(box, u"btn_listword"_s + suffix, 20);
    play->setToolTip(word);
    // Placed 25 pixels right of the meaning label: a label at x 300 with width 120 has `right()`
    // 419, so the button goes to x 445.
    play->move(meaningLabel->geometry().right() + 1 + 25, first->y() + 2);
    connect(play, &QToolButton::clicked, this, [this, word] { PlayHintSound(word); });

    QToolButton *add = listButton(box, u"btn_shengci"_s + suffix, 25);
    add->setIcon(add->style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    add->setToolTip(u"将本词加入“生词本”"_s);
    add->setProperty("Tag", v);
    // Right-aligned with an 80-pixel margin: in a 900-pixel box the 25-pixel button goes to x 795.
    add->move(boxWidth - 80 - add->width(), first->y());
    connect(add, &QToolButton::clicked, this, [this, v] { btn_shengciClick(v); });

    y = add->geometry().bottom() + 20;
    // The sentence lists hold five slots per word, so word 2 uses indexes 10 to 14; `value()`
    // turns indexes past the end into empty text, and those slots are skipped.
    const int base = v * 5;
    // The first slot decides the matter: when it is blank after trimming, none of the word's
    // sentences are shown, and the next row begins 40 pixels below this row's top.
    if (!SentenceTexts.value(base).trimmed().isEmpty()) {
        const int width = qMax(100, boxWidth - 50);
        for (int k = 0; k < 5; ++k) {
            const QString text = SentenceTexts.value(base + k);
            if (text.isEmpty())
                continue;
            const QString start = SentenceStarts.value(base + k);
            const QString end = SentenceEnds.value(base + k);
            // The sentence label, its button and its translation all play the same time range.
            const auto playRange = [this, start, end] { PlaySentenceRange(start, end); };

            auto *sentence = new ClickLabel(QString::number(k + 1) + u"、"_s + text, box);
            sentence->setObjectName(u"lbl_listjuzi"_s + suffix);
            // The fonts come from the detail view's first sentence row, so the list matches the
            // size chosen there; this needs the detail view to be built already.
            sentence->setFont(rows[0].lbl_juzi->font());
            sentence->setTextColor(WordToolsColors::sentence());
            sentence->setHoverColor(Qt::red);
            sentence->setWordWrap(true);
            // Word wrap is on, so the height is taken from `heightForWidth` at the fixed width
            // rather than from `adjustSize`.
            sentence->setGeometry(35, y, width, sentence->heightForWidth(width));
            connect(sentence, &ClickLabel::clicked, this, playRange);
            // The button appears only when `sentencePlayable` accepts the start time; clicks on
            // the labels are connected either way.
            if (sentencePlayable(start)) {
                QToolButton *button = listButton(box, u"btn_listjuzi"_s + suffix, 20);
                const int fontHeight = sentence->fontMetrics().height();
                // Centres the 20-pixel button on the first text line: a font 30 pixels high gives
                // an offset of 5; a font 20 pixels or less high gives 0.
                button->move(5, sentence->y() + (fontHeight > 20 ? (fontHeight - 20) / 2 : 0));
                connect(button, &QToolButton::clicked, this, playRange);
            }
            auto *translation = new ClickLabel(u" 　"_s + SentenceTranslations.value(base + k), box);
            translation->setObjectName(u"lbl_listjuyi"_s + suffix);
            translation->setFont(rows[0].lbl_juyi->font());
            translation->setTextColor(WordToolsColors::translation());
            translation->setHoverColor(Qt::green);
            translation->setWordWrap(true);
            const int translationWidth = qMax(100, boxWidth - 20);
            // The translation starts 10 pixels below the sentence and is slightly wider: in a
            // 900-pixel box the sentence is 850 wide and the translation 880 − 35 = 845.
            translation->setGeometry(35, sentence->geometry().bottom() + 1 + 10, translationWidth - 35,
                translation->heightForWidth(translationWidth - 35));
            connect(translation, &ClickLabel::clicked, this, playRange);
            y = translation->geometry().bottom() + 1 + 10;
        }
    } else {
        y = top + 40;
    }

    auto *line = new QFrame(box);
    line->setObjectName(u"separator"_s + suffix);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette green = line->palette();
    green.setColor(QPalette::Window, WordToolsColors::separator());
    line->setPalette(green);
    // The one-pixel separator lies 10 pixels below the row, and the next row starts 10 pixels
    // below it.
    line->setGeometry(5, y + 10, qMax(10, boxWidth - 50), 1);
    y = line->geometry().bottom() + 1 + 10;
}

// Returns to the detail view without touching the list; the next `BuildWordList` rebuilds it
// anyway.
void Tfrmwordstudy::btnword_xiangjieClick()
{
    pnl_wordlistinfo->hide();
    pnlword_xiangjie->show();
    pnlword_xiangjie->raise();
}

} // namespace qb
