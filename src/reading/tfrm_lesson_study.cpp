/*
 * Shows a unit's lesson text as a scrolling list of sentence rows and plays sentences as slices of
 * the lesson recording. Each row has its English label, a translation button, a translation label
 * that stays empty until asked for, and a dotted separator. A show of the window that is not
 * spontaneous sets the part buttons from the session and starts Timer1, which reads the .lrc file
 * and builds the first part. buildPart stops the sound, covers the window with pnlhide and a
 * progress bar, replaces the whole scroll area through newList, adds one Row per line and ends in
 * finishBuild. eventFilter finds a row again from its label through the qbRow property for hover
 * colour, playing and translation; hiding the window stops the channel and arms the next build.
 */
#include "tfrm_lesson_study.h"

#include "content/lrcfile.h"
#include "session/services.h"
#include "session/session.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QColor Background(65, 65, 65);
const QColor Lime(0, 255, 0);
const QColor SentenceColour(245, 245, 245);
const QColor TranslationColour(128, 128, 255);
const QColor HeadingSeparator(0, 123, 62);
const QColor SentenceSeparator(87, 87, 87);
// Point size of the sentence font; headings take 8 more, translations 6 less and the title 12
// more.
constexpr int BaseSize = 20;
constexpr int ButtonWidth = 90;
constexpr int ButtonHeight = 38;
constexpr int ProgressHeight = 25;
// Room above the title's text and below the buttons when they share no line.
constexpr int TitleFootGap = 8;
// Property names set on row labels: qbRow holds the row's index in m_rows, and qbColour the text
// colour saved when the pointer enters.
const char *const RowProperty = "qbRow";
const char *const ColourProperty = "qbColour";
const QString ShowEnglish = u"显示英文"_s;
const QString ShowBoth = u"中英对照"_s;

QFont chineseFont(int pointSize, bool bold)
{
    QFont font;
    // Families in order of preference; Qt falls back along the list when one is not installed.
    font.setFamilies({ u"微软雅黑"_s, u"Microsoft YaHei"_s, u"Noto Sans CJK SC"_s });
    font.setPointSize(pointSize);
    font.setBold(bold);
    return font;
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, colour);
    widget->setPalette(p);
    // Without background filling the Window colour would not be painted.
    widget->setAutoFillBackground(true);
}

/// The glyph of the translation buttons: a small light-blue card with "译".
QIcon translationGlyph(int size)
{
    QPixmap pixmap(size, size);
    // Transparent fill, so the corners outside the rounded card show what lies under the button.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 1.5));
    painter.setBrush(TranslationColour);
    // Inset by one pixel so the 1.5-wide pen is not clipped at the pixmap's edge; for size 24 the
    // corner radius is 4.8.
    painter.drawRoundedRect(QRectF(1, 1, size - 2, size - 2), size / 5.0, size / 5.0);
    QFont font = chineseFont(8, true);
    // Integer arithmetic: size 24 gives 14-pixel text, size 30 gives 18.
    font.setPixelSize(size * 3 / 5);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, u"译"_s);
    return QIcon(pixmap);
}

/// A dotted 1-pixel line between two rows.
class DottedLine : public QWidget
{
public:
    DottedLine(const QColor &colour, QWidget *parent)
        : QWidget(parent)
        , m_colour(colour)
    {
        // The line never takes clicks; they go to whatever lies under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(m_colour, 1, Qt::DotLine));
        // Drawn along y 0, since layoutRows gives the line a height of 1.
        painter.drawLine(0, 0, width(), 0);
    }

private:
    QColor m_colour;
};

} // namespace

Tfrm_lesson_study::Tfrm_lesson_study(Session &session, Services &services, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_services(services)
    , m_channel(services.engine, SegmentPlayer::Source::Compressed, &session.SharedStream)
{
    setObjectName(u"Tfrm_lesson_study"_s);
    setWindowTitle(u"课文学习"_s);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setBackground(this, Background);
    m_headingFont = chineseFont(BaseSize + 8, true);
    m_sentenceFont = QFont(u"Arial"_s, BaseSize);
    m_sentenceFont.setBold(true);
    m_translationFont = chineseFont(BaseSize - 6, false);

    pnlhide = new QWidget(this);
    pnlhide->setObjectName(u"pnlhide"_s);
    setBackground(pnlhide, Background);
    pnlhide->hide();
    lblper = new QLabel(pnlhide);
    lblper->setObjectName(u"lblper"_s);
    lblper->setAlignment(Qt::AlignCenter);
    QFont statusFont = chineseFont(BaseSize, true);
    statusFont.setPixelSize(35);
    lblper->setFont(statusFont);
    setTextColour(lblper, Lime);

    progress = new QProgressBar(this);
    progress->setObjectName(u"progress"_s);
    progress->setTextVisible(false);
    progress->hide();

    auto makeButton = [this](const QString &name, const QString &caption) {
        auto *button = new QPushButton(caption, this);
        button->setObjectName(name);
        button->setFont(chineseFont(10, true));
        button->setCursor(Qt::PointingHandCursor);
        button->setFocusPolicy(Qt::NoFocus);
        button->resize(ButtonWidth, ButtonHeight);
        button->hide();
        return button;
    };
    btnchinese = makeButton(u"btnchinese"_s, ShowBoth);
    btnsndall = makeButton(u"btnsndall"_s, u"本篇连读"_s);
    // An empty label gives the designed captions; applyButtons later sets each unit's own.
    const LessonTextParts designed = lessonTextButtons(QString());
    for (int i = 0; i < 4; ++i) {
        partButtons[i] = makeButton(u"btn%1"_s.arg(i + 1), designed.buttons[i].caption);
        // The index is captured by value, so each button builds its own part.
        connect(partButtons[i], &QPushButton::clicked, this, [this, i] { buildPart(i); });
    }
    connect(btnchinese, &QPushButton::clicked, this, &Tfrm_lesson_study::btnchineseClick);
    connect(btnsndall, &QPushButton::clicked, this, &Tfrm_lesson_study::btnsndallClick);

    // The glyphs the translation buttons of the rows copy.
    btn_canzhao = new QToolButton(this);
    btn_canzhao->setObjectName(u"btn_canzhao"_s);
    btn_canzhao->setIcon(translationGlyph(24));
    btn_canzhao->hide();
    btn_canzhao2 = new QToolButton(this);
    btn_canzhao2->setObjectName(u"btn_canzhao2"_s);
    btn_canzhao2->setIcon(translationGlyph(30));
    btn_canzhao2->hide();

    Timer1.setObjectName(u"Timer1"_s);
    // A 1 ms single shot runs the build from the event loop after showEvent has returned.
    Timer1.setInterval(1);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_lesson_study::Timer1Timer);
}

Tfrm_lesson_study::~Tfrm_lesson_study() { stopChannel(); }

void Tfrm_lesson_study::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a showing of the window itself builds anew, not the main window
    // coming back from being hidden.
    if (event->spontaneous() || !m_buildOnShow)
        return;
    m_buildOnShow = false;
    m_parts = lessonTextButtons(m_session.CurRCLabel);
    applyButtons();
    Timer1.start();
}

void Tfrm_lesson_study::hideEvent(QHideEvent *event)
{
    stopChannel();
    // isHidden() is true only after an explicit hide of this widget, not when it is hidden with an
    // ancestor, so only that arms a rebuild.
    if (isHidden())
        m_buildOnShow = true;
    QWidget::hideEvent(event);
}

void Tfrm_lesson_study::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The cover and its status text fill the window; the progress bar runs along its bottom.
    pnlhide->setGeometry(rect());
    lblper->setGeometry(pnlhide->rect());
    progress->setGeometry(0, height() - ProgressHeight, width(), ProgressHeight);
    if (m_list) {
        m_list->setGeometry(rect());
        // The rows wrap again at the new width.
        layoutList();
    }
    placeButtons();
}

void Tfrm_lesson_study::applyButtons()
{
    // There are always four part buttons and four entries in m_parts.buttons.
    for (int i = 0; i < 4; ++i) {
        const LessonTextButton &b = m_parts.buttons[i];
        partButtons[i]->setText(b.caption);
        partButtons[i]->resize(b.width, ButtonHeight);
        partButtons[i]->setVisible(b.visible);
    }
    placeButtons();
}

void Tfrm_lesson_study::placeButtons()
{
    // Before any list exists the title height is estimated with the same formula newList uses for
    // lbl_topic1.
    const int titleHeight
        = lbl_topic1 ? lbl_topic1->height() : QFontMetrics(chineseFont(BaseSize + 12, true)).height() + 55;
    QPushButton *leftwards[]
        = { btnsndall, btnchinese, partButtons[3], partButtons[2], partButtons[1], partButtons[0] };
    // Buttons go right to left from 20 px short of the right edge, 5 px apart. Hidden buttons
    // still take their slot; left tracks only visible ones. Example: width 1000 with both 90-wide
    // buttons visible gives btnsndall at 890 and btnchinese at 795, so left is 795.
    int x = lblper->width() - 20;
    int left = lblper->width();
    for (QPushButton *button : leftwards) {
        x -= button->width();
        button->move(x, button->y());
        // With no visible button, left stays at the full width and the title gets the whole row.
        if (!button->isHidden())
            left = std::min(left, x);
        x -= 5;
    }
    // Beside the title, in the middle of its row; when the title would not
    // fit before them, below its text at the foot of the row.
    const bool beside = fitTitle(left);
    // Example: title height 100 gives 31 beside the title, or 100 - 38 - 8 = 54 below it.
    const int top = beside ? (titleHeight - ButtonHeight) / 2 : titleHeight - ButtonHeight - TitleFootGap;
    for (QPushButton *button : leftwards)
        button->move(button->x(), top);
}

bool Tfrm_lesson_study::fitTitle(int buttonsLeft)
{
    if (!lbl_topic1)
        return true;
    // The four spaces on each side match newList's text, so the check at the end can tell whether
    // the title was cut short.
    const QString full = u"    "_s + m_session.UnitTitle + u"    "_s;
    const QFontMetrics metrics(lbl_topic1->font());
    // The title is beside the buttons only with at least 10 px to spare before the leftmost
    // visible one.
    const bool beside = metrics.horizontalAdvance(full) <= buttonsLeft - 10;
    lbl_topic1->setAlignment(Qt::AlignLeft | (beside ? Qt::AlignVCenter : Qt::AlignTop));
    lbl_topic1->setContentsMargins(0, beside ? 0 : TitleFootGap, 0, 0);
    // A title too long even for the whole row ends in "…".
    const int room = std::max(0, (beside ? buttonsLeft : lbl_topic1->width()) - 10);
    lbl_topic1->setText(metrics.elidedText(full, Qt::ElideRight, room));
    // A tooltip carries the full title only when the shown text is cut short.
    lbl_topic1->setToolTip(lbl_topic1->text() == full ? QString() : m_session.UnitTitle);
    return beside;
}

void Tfrm_lesson_study::stopChannel()
{
    // Both the channel's watch timer and the engine's channel are stopped.
    m_channel.FTimer.stop();
    m_services.engine.stop(m_channel.FHandle);
}

void Tfrm_lesson_study::Timer1Timer()
{
    Timer1.stop();
    // The file name comes from the session's LrcBase.
    const LrcLines file = readLrcFile(m_session.LrcBase + u".lrc"_s);
    if (!file.ok()) {
        // Nothing of the unit can be shown; the last unit's list must not
        // stay up to play slices of this unit's recording.
        stopChannel();
        // Lines, parts and the current part are cleared, so the buttons can't build from or play
        // the last unit.
        m_lines.clear();
        m_parts = lessonTextButtons(QString());
        applyButtons();
        m_part = {};
        btnchinese->hide();
        btnsndall->hide();
        newList();
        m_unreadable->setText(u"本单元的课文内容无法读取。"_s);
        m_unreadable->show();
        layoutList();
        return;
    }
    m_lines = file.lines;
    // The part buttons are read from the lines, and the first part is built at once.
    m_parts = readLessonTextParts(m_lines, m_session.CurRCLabel);
    applyButtons();
    buildPart(m_parts.first);
}

void Tfrm_lesson_study::newList()
{
    // Rows are cleared before the scroll area is deleted, since their widgets belong to its
    // content widget and go with it; the title, title line and note are made again below.
    m_rows.clear();
    delete m_list;
    m_list = new QScrollArea(this);
    m_list->setObjectName(u"sbox"_s);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->verticalScrollBar()->setTracking(true);
    // One wheel step is one line of the sentence font; scrollLines uses it.
    m_list->verticalScrollBar()->setSingleStep(QFontMetrics(m_sentenceFont).lineSpacing());
    setBackground(m_list->viewport(), Background);
    m_list->viewport()->installEventFilter(this);
    // Wheel events over the viewport and the scroll bar come to eventFilter and go to wheelEvent.
    m_list->verticalScrollBar()->installEventFilter(this);
    m_content = new QWidget;
    setBackground(m_content, Background);
    m_list->setWidget(m_content);
    m_list->setGeometry(rect());

    lbl_topic1 = new QLabel(u"    "_s + m_session.UnitTitle + u"    "_s, m_content);
    lbl_topic1->setObjectName(u"lbl_topic1"_s);
    lbl_topic1->setFont(chineseFont(BaseSize + 12, true));
    setTextColour(lbl_topic1, Qt::red);
    lbl_topic1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The title's height is its font height plus 55; placeButtons reads it.
    lbl_topic1->resize(width(), QFontMetrics(lbl_topic1->font()).height() + 55);
    m_titleLine = new QWidget(m_content);
    setBackground(m_titleLine, Lime);

    m_unreadable = new QLabel(m_content);
    m_unreadable->setObjectName(u"lblunreadable"_s);
    m_unreadable->setFont(m_translationFont);
    m_unreadable->setWordWrap(true);
    setTextColour(m_unreadable, TranslationColour);
    m_unreadable->hide();

    // The list goes under the window's other children, so the buttons, the cover and the progress
    // bar stay on top.
    m_list->lower();
    m_list->show();
    // Needs lbl_topic1 to exist so that fitTitle can set the title.
    placeButtons();
}

void Tfrm_lesson_study::buildPart(int index)
{
    // Out-of-range indices are ignored.
    if (index < 0 || index > 3)
        return;
    stopChannel();
    btnchinese->hide();
    btnsndall->hide();
    const TimingPart part = m_parts.buttons[index].part;
    lblper->setText(lessonTextStatus(part, m_lines.size()));
    pnlhide->show();
    pnlhide->raise();
    progress->setValue(0);
    progress->show();
    progress->raise();
    for (QPushButton *button : partButtons)
        button->raise();
    btnchinese->raise();
    btnsndall->raise();
    // Painted at once, because the build below runs without going back to the event loop.
    pnlhide->repaint();

    newList();
    m_part = readLessonTextPart(m_lines, part);
    // A maximum of at least 1 keeps showProgress from dividing by zero.
    progress->setRange(0, std::max(m_part.progressMaximum, 1));
    const qsizetype first = part.tag < 3 ? 0 : part.first;
    QElapsedTimer painted;
    painted.start();
    for (const SentenceLine &sentence : std::as_const(m_part.rows)) {
        addRow(sentence);
        showProgress(int(sentence.line - first + 1));
        // The cover is painted now and then, not for every line.
        if (painted.elapsed() > 40) {
            pnlhide->repaint();
            progress->repaint();
            painted.restart();
        }
    }
    finishBuild();
}

void Tfrm_lesson_study::showProgress(int position)
{
    // Position is capped at the maximum, and the percentage is rounded down. Example: maximum 50
    // and position 20 show 40%.
    progress->setValue(std::min(position, progress->maximum()));
    lblper->setText(
        u"已完成百分比："_s + QString::number(progress->value() * 100 / progress->maximum()) + u"%"_s);
}

void Tfrm_lesson_study::finishBuild()
{
    progress->hide();
    pnlhide->hide();
    // A part that stopped early gets a note under its last row.
    if (m_part.stoppedAt >= 0) {
        m_unreadable->setText(u"（后面的课文内容无法读取，本部分只显示到这里。）"_s);
        m_unreadable->show();
    }
    layoutList();
    btnchinese->setText(ShowBoth);
    btnchinese->show();
    btnsndall->show();
    // The title makes room for the two buttons now shown.
    placeButtons();
    // Focus goes to the list, so keyboard input reaches it.
    m_list->setFocus();
}

void Tfrm_lesson_study::addRow(const SentenceLine &sentence)
{
    Row row;
    row.line = sentence.line;
    row.heading = sentence.heading;
    row.start = sentence.start;
    row.end = sentence.end;
    row.chinese = sentence.chinese;
    // The row's place in m_rows, stored as qbRow on its labels and captured by its button.
    const int index = int(m_rows.size());

    row.english = new QLabel(sentence.english + u"　"_s, m_content);
    row.english->setObjectName(u"lbl_listjuzi%1"_s.arg(sentence.line));
    row.english->setWordWrap(true);
    row.english->setFont(sentence.heading ? m_headingFont : m_sentenceFont);
    setTextColour(row.english, sentence.heading ? QColor(Qt::yellow) : SentenceColour);
    row.english->setCursor(Qt::PointingHandCursor);
    row.english->setProperty(RowProperty, index);
    row.english->installEventFilter(this);

    row.separator = new DottedLine(sentence.heading ? HeadingSeparator : SentenceSeparator, m_content);

    row.button = new QToolButton(m_content);
    row.button->setObjectName(u"btn_listjuyi%1"_s.arg(sentence.line));
    row.button->setToolTip(u"显示中文翻译"_s);
    row.button->setAutoRaise(true);
    row.button->setFocusPolicy(Qt::NoFocus);
    row.button->setCursor(Qt::PointingHandCursor);
    const int glyph = sentence.heading ? 30 : 24;
    // The icons are copied from the hidden glyph buttons; heading rows get the larger one.
    row.button->setIcon((sentence.heading ? btn_canzhao2 : btn_canzhao)->icon());
    row.button->setIconSize(QSize(glyph - 4, glyph - 4));
    row.button->resize(glyph, glyph);
    connect(row.button, &QToolButton::clicked, this, [this, index] { showTranslation(index); });

    // The label starts empty, and the translation goes in only when shown; translationShown tests
    // that emptiness.
    row.translation = new QLabel(m_content);
    row.translation->setObjectName(u"lbl_listjuyi%1"_s.arg(sentence.line));
    row.translation->setFont(m_translationFont);
    row.translation->setWordWrap(true);
    setTextColour(row.translation, TranslationColour);
    row.translation->setCursor(Qt::PointingHandCursor);
    // The tooltip shows the translation even while the label is empty.
    row.translation->setToolTip(sentence.chinese);
    row.translation->setProperty(RowProperty, index);
    row.translation->installEventFilter(this);

    // Children added to a widget that is already visible stay hidden until shown.
    for (QWidget *w : { static_cast<QWidget *>(row.english), row.separator,
             static_cast<QWidget *>(row.button), static_cast<QWidget *>(row.translation) })
        w->show();
    m_rows.append(row);
}

void Tfrm_lesson_study::layoutList()
{
    if (!m_list)
        return;
    const int full = m_list->width();
    // Laid out first at full width; a list taller than the viewport is laid out again, narrower by
    // the scroll bar, which then appears over its right side.
    int height = layoutRows(full);
    // A list taller than the window loses the scroll bar's width.
    if (height > m_list->height())
        height = layoutRows(full - m_list->verticalScrollBar()->sizeHint().width());
    // The content takes the height of the rows just placed.
    m_content->resize(m_content->width(), height);
}

int Tfrm_lesson_study::layoutRows(int width)
{
    m_content->resize(width, m_content->height());
    lbl_topic1->setGeometry(0, 0, width, lbl_topic1->height());
    m_titleLine->setGeometry(0, lbl_topic1->height(), width, 1);
    // Rows start 20 px below the green title line.
    int y = m_titleLine->geometry().bottom() + 1 + 20;
    // The text column starts at 35 and ends 15 px short of the right edge; it is never less than
    // 50 wide.
    const int textWidth = std::max(width - 50, 50);
    const QFontMetrics translationMetrics(m_translationFont);
    for (const Row &row : std::as_const(m_rows)) {
        // With word wrap on, this is the height the text needs at that width.
        const int englishHeight = row.english->heightForWidth(textWidth);
        row.english->setGeometry(35, y, textWidth, englishHeight);
        row.button->move(5, y + 3);
        // The translation's room is kept free, so that showing it moves nothing.
        const int translationHeight = std::max(translationMetrics.height(),
            translationMetrics.boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, row.chinese)
                .height());
        // The translation's room is at least one line high, even for an empty translation.
        const int translationTop = y + englishHeight + 8;
        row.translation->setGeometry(35, translationTop, textWidth, translationHeight);
        const int bottom = translationTop + translationHeight;
        row.separator->setGeometry(5, bottom + 1, textWidth, 1);
        // The separator is 1 px below the translation, and the next row starts 10 px below it.
        y = bottom + 10;
    }
    // Visibility is tested against the content widget, so it holds while the window itself is
    // hidden.
    if (m_unreadable->isVisibleTo(m_content)) {
        const int noteHeight = m_unreadable->heightForWidth(textWidth);
        m_unreadable->setGeometry(35, y, textWidth, noteHeight);
        y += noteHeight + 10;
    }
    // A 10-pixel margin below the last row.
    return y + 10;
}

qsizetype Tfrm_lesson_study::rowOf(const QObject *label) const
{
    const QVariant row = label->property(RowProperty);
    // Widgets without qbRow, such as the viewport and the scroll bar, give -1.
    if (!row.isValid())
        return -1;
    const qsizetype index = row.toInt();
    // An index past the end of m_rows gives -1.
    return index < m_rows.size() ? index : -1;
}

bool Tfrm_lesson_study::translationShown(qsizetype row) const
{
    return row >= 0 && row < m_rows.size() && !m_rows[row].translation->text().isEmpty();
}

void Tfrm_lesson_study::playSentence(qsizetype row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const Row &r = m_rows[row];
    // A row whose start equals its end has no slice, so nothing plays.
    if (r.start != r.end)
        m_channel.PlaySegment(m_session.LessonBase + u".mp3"_s, r.start, r.end);
}

void Tfrm_lesson_study::showTranslation(qsizetype row)
{
    if (row >= 0 && row < m_rows.size())
        m_rows[row].translation->setText(m_rows[row].chinese);
}

void Tfrm_lesson_study::toggleTranslation(qsizetype row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    if (translationShown(row))
        m_rows[row].translation->clear();
    else
        showTranslation(row);
}

void Tfrm_lesson_study::btnchineseClick()
{
    // The caption decides the direction: under ShowBoth every row is shown, under ShowEnglish
    // every row is cleared.
    const bool show = btnchinese->text() == ShowBoth;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (show)
            showTranslation(i);
        else
            m_rows[i].translation->clear();
    }
    btnchinese->setText(show ? ShowEnglish : ShowBoth);
}

void Tfrm_lesson_study::btnsndallClick()
{
    const QString recording = m_session.LessonBase + u".mp3"_s;
    // A missing recording leaves any playing sound going.
    if (!QFileInfo::exists(recording))
        return;
    stopChannel();
    if (m_list)
        m_list->verticalScrollBar()->setValue(0);
    if (m_part.partStart > m_part.partEnd)
        m_part.partEnd = 0;
    m_channel.PlaySegment(recording, m_part.partStart, m_part.partEnd);
}

void Tfrm_lesson_study::scrollLines(int lines)
{
    if (!m_list)
        return;
    QScrollBar *bar = m_list->verticalScrollBar();
    // Example: a step of 23 and one line move the bar 23 down; QScrollBar clamps the value to its
    // range.
    bar->setValue(bar->value() + lines * bar->singleStep());
}

void Tfrm_lesson_study::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    // Each wheel event scrolls one line whatever its size; a negative delta scrolls down.
    if (delta != 0)
        scrollLines(delta < 0 ? 1 : -1);
    event->accept();
}

bool Tfrm_lesson_study::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Wheel:
        if (m_list && (watched == m_list->viewport() || watched == m_list->verticalScrollBar())) {
            wheelEvent(static_cast<QWheelEvent *>(event));
            // Consumed, so the scroll area does not scroll again by its own step.
            return true;
        }
        break;
    case QEvent::Enter:
        if (rowOf(watched) >= 0) {
            auto *label = static_cast<QLabel *>(watched);
            // The colour is saved before the lime, so Leave gives back the heading's yellow, the
            // sentence colour or the translation colour.
            label->setProperty(ColourProperty, label->palette().color(QPalette::WindowText));
            setTextColour(label, Lime);
        }
        break;
    case QEvent::Leave:
        if (rowOf(watched) >= 0) {
            auto *label = static_cast<QLabel *>(watched);
            const QVariant colour = label->property(ColourProperty);
            if (colour.isValid())
                setTextColour(label, colour.value<QColor>());
        }
        break;
    case QEvent::MouseButtonRelease: {
        const qsizetype row = rowOf(watched);
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only a left release inside the label counts, so a press dragged off the label does
        // nothing.
        if (row < 0 || mouse->button() != Qt::LeftButton
            || !static_cast<QWidget *>(watched)->rect().contains(mouse->position().toPoint()))
            break;
        if (watched == m_rows[row].english)
            playSentence(row);
        else if (watched == m_rows[row].translation)
            toggleTranslation(row);
        // A release on a row label is consumed here.
        return true;
    }
    default:
        break;
    }
    // Every other event goes to the base class.
    return QWidget::eventFilter(watched, event);
}

} // namespace qb
