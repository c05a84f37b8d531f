/*
 * Shows the words of one unit in a table beside a catalogue tree, with a side panel holding the
 * chosen word in large type, its phonetic line, a search box and a voice recorder. Choosing a leaf
 * in the tree loads that unit's word book and fills the table. Selecting or clicking a row plays
 * the word's sound and shows it in the side panel. The search builds an index over the whole
 * edition on first use, then moves the tree and the table to each hit in turn. The tree is read
 * once and kept between showings, while each resize narrows the side panel, refits the word's font
 * and respreads the columns.
 */
#include "tfrmdcb.h"

#include "content/contenterror.h"
#include "content/storedtext.h"
#include "content/unitselection.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "recorder/voicerecorder.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/sharedsound.h"
#include "wordtoolsui.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QColor OddRow = storedColor(14333048);
const QColor EvenRow = storedColor(16305788);
const QString FindPrompt = u"输入要查找的单词，可以在全册中进行单词查找。"_s;
// The word panel's width, narrowed on small screens so that the list keeps
// room enough for its words to be read whole.
constexpr int SideWidth = 400;
// Subtracted in fitSide, together with the tree and both spacings, before what is left goes to the
// side panel.
constexpr int ListRoom = 440;
constexpr int WordPointSize = 30;
// Used both by the body layout and by fitSide's width sum, so the two stay in agreement.
constexpr int BodySpacing = 6;

} // namespace

Tfrmdcb::Tfrmdcb(Session &session, Services &services, TreeImages treeImages, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_g(session)
    , m_services(services)
    , m_treeImages(std::move(treeImages))
{
    setObjectName(u"Tfrmdcb"_s);
    setWindowTitle(u"单词表"_s);
    resize(1024, 700);

    lblinfo = new QLabel(FindPrompt, this);
    lblinfo->setObjectName(u"lblinfo"_s);
    lblinfo->setContentsMargins(10, 6, 10, 6);
    QFont infoFont = lblinfo->font();
    infoFont.setPointSize(12);
    lblinfo->setFont(infoFont);

    tv_mulu = new QTreeWidget(this);
    tv_mulu->setObjectName(u"tv_mulu"_s);
    tv_mulu->setHeaderHidden(true);
    // fitSide reads this fixed width back through tv_mulu->width().
    tv_mulu->setFixedWidth(210);

    lv_shengci = new QTableWidget(this);
    lv_shengci->setObjectName(u"lv_shengci"_s);
    setUpWordList(lv_shengci, { u"序号"_s, u"单词"_s, u"词义"_s, u"音标"_s });

    auto *side = pnlword = new QWidget(this);
    side->setObjectName(u"pnlword"_s);
    side->setFixedWidth(SideWidth);
    txtword = new ClickLabel(QString(), side);
    txtword->setObjectName(u"txtword"_s);
    txtword->setTextColor(Qt::red);
    QFont big = txtword->font();
    big.setPointSize(WordPointSize);
    big.setBold(true);
    txtword->setFont(big);
    txtword->setAlignment(Qt::AlignCenter);
    txtword->setWordWrap(true);
    txtword->setMinimumHeight(90);
    txtword->setFrameShape(QFrame::StyledPanel);
    lblyinbiao = new ClickLabel(QString(), side);
    lblyinbiao->setObjectName(u"lblyinbiao"_s);
    QFont phonetic = lblyinbiao->font();
    phonetic.setPointSize(16);
    lblyinbiao->setFont(phonetic);
    lblyinbiao->setAlignment(Qt::AlignCenter);
    // Both labels share one handler, which says whatever txtword shows, so clicking the phonetic
    // line says the word as well.
    for (ClickLabel *label : { txtword, lblyinbiao }) {
        label->setToolTip(u"点击可以发音！"_s);
        label->setCursor(Qt::PointingHandCursor);
        connect(label, &ClickLabel::clicked, this, &Tfrmdcb::txtwordClick);
    }
    txtwordfind = new QLineEdit(side);
    txtwordfind->setObjectName(u"txtwordfind"_s);
    txtwordfind->setToolTip(u"输入单词后按键盘上的“回车”键可查找"_s);
    txtwordfind->setPlaceholderText(u"输入单词或词义"_s);
    CnSpeedButton1 = new QPushButton(u"查找"_s, side);
    CnSpeedButton1->setObjectName(u"CnSpeedButton1"_s);
    CnSpeedButton1->setToolTip(u"在本版本的全部年级的单词中查找单词！"_s);
    // The recorder is created in every case and only hidden when recording is unavailable, so
    // closeEvent can always call closeRecorder on it.
    pnl_rec = new VoiceRecorder(
        m_services.engine, m_services.dialogs, RecorderStyle::wordTable(), m_g.RecordAvailable, side);
    if (!m_g.RecordAvailable)
        pnl_rec->hide();

    auto *find = new QHBoxLayout;
    find->addWidget(txtwordfind, 1);
    find->addWidget(CnSpeedButton1);
    auto *sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(8, 0, 0, 0);
    sideLayout->addWidget(txtword);
    sideLayout->addWidget(lblyinbiao);
    sideLayout->addSpacing(12);
    sideLayout->addLayout(find);
    sideLayout->addStretch(1);
    sideLayout->addWidget(pnl_rec);

    auto *body = new QHBoxLayout;
    body->setSpacing(BodySpacing);
    body->addWidget(tv_mulu);
    body->addWidget(lv_shengci, 1);
    body->addWidget(side);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->addWidget(lblinfo);
    layout->addLayout(body, 1);
    // The columns follow the list's own width, which the layout sets after the window's.
    lv_shengci->installEventFilter(this);

    connect(tv_mulu, &QTreeWidget::currentItemChanged, this, &Tfrmdcb::tv_muluChange);
    // A press on a new row fires this before cellClicked, so the word is said here first and
    // lv_shengciClick then skips it; an unchanged row or the cleared position -1 does nothing.
    connect(lv_shengci, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous)
            lv_shengciSelect(row);
    });
    connect(lv_shengci, &QTableWidget::cellClicked, this, [this](int row, int) { lv_shengciClick(row); });
    connect(txtwordfind, &QLineEdit::returnPressed, this, &Tfrmdcb::findWord);
    connect(CnSpeedButton1, &QPushButton::clicked, this, &Tfrmdcb::findWord);
}

Tfrmdcb::~Tfrmdcb() = default;

void Tfrmdcb::setVisible(bool visible)
{
    // Placed before it appears, so it opens where the main window was.
    if (visible && !isVisible())
        takeMainWindowPlacement(this, m_services.mainWindow);
    QWidget::setVisible(visible);
}

void Tfrmdcb::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example after restoring a minimised
    // window, so only showings made by the program reset the search.
    if (!event->spontaneous())
        FormShow();
}

void Tfrmdcb::FormShow()
{
    // Built once: later showings keep the unit the user had reached in the tree.
    if (!m_treeBuilt) {
        m_treeBuilt = true;
        m_catalogue = Catalogue::read(m_g.root.catalogue(m_g.CurEdition));
        fillCatalogueTree(tv_mulu, m_catalogue, m_treeImages);
        if (QTreeWidgetItem *first = catalogueItem(tv_mulu, 0, 0, 0)) {
            // Making the first unit current fires currentItemChanged, which runs tv_muluChange and
            // fills the list.
            tv_mulu->setCurrentItem(first);
            tv_mulu->scrollToItem(first);
        }
    }
    txtwordfind->clear();
    m_query.clear();
    m_hits.clear();
    lblinfo->setText(FindPrompt);
    // Row 0 becomes current from the cleared position -1, so currentCellChanged says and shows its
    // word; the phonetic line is set here because lv_shengciSelect leaves it alone.
    if (lv_shengci->rowCount() > 0) {
        lv_shengci->setCurrentCell(0, 0);
        lblyinbiao->setText(lv_shengci->item(0, ColPhonetic)->text());
    }
}

void Tfrmdcb::tv_muluChange()
{
    QTreeWidgetItem *item = tv_mulu->currentItem();
    // Nodes with children are not units, so choosing one keeps the list as it is.
    if (!item || item->childCount() > 0)
        return;
    const auto place = findUnit(m_catalogue, item->data(0, TopRole).toInt(),
        item->data(0, VolumeRole).toInt(), item->data(0, UnitRole).toInt());
    if (!place)
        return;
    const UnitSelection unit = deriveUnitSelection(m_g.root, m_g.CurEdition, *place);
    fillList(unit.WordBookPath, unit.unitKey);
}

void Tfrmdcb::fillList(const QString &book, const QString &unitKey)
{
    // Blocked so that clearing and inserting rows does not fire currentCellChanged and say words
    // while the list is being filled.
    const QSignalBlocker quiet(lv_shengci);
    lv_shengci->clearContents();
    lv_shengci->setRowCount(0);
    // The old row index means nothing in the new list.
    m_saidRow = -1;
    WordBookDocument doc;
    try {
        doc = m_services.books.load(book);
    } catch (const ContentError &) {
        // The rows were already cleared above, so an unreadable book shows an empty list.
        return; // the list stays empty
    }
    const QByteArray key = unitKey.toUtf8();
    doc.forEachElement([&](int, pugi::xml_node element) {
        if (!belongsToUnit(element.name(), key))
            return;
        const int row = lv_shengci->rowCount();
        lv_shengci->insertRow(row);
        // The shown number is one-based: the third matching element goes to row 2 and shows "3".
        const QString texts[ColumnCount] = {
            QString::number(row + 1),
            DecodeStoredText(WordBookDocument::attribute(element, "English")),
            DecodeStoredText(WordBookDocument::attribute(element, "Chinese")),
            WordBookDocument::attribute(element, "yinbiao"),
        };
        for (int c = 0; c < ColumnCount; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            // Row 0 gets EvenRow and row 1 OddRow, alternating down the list.
            cell->setBackground(row % 2 ? OddRow : EvenRow);
            lv_shengci->setItem(row, c, cell);
        }
    });
    // With no current row, the next selection of any row, row 0 included, has previous -1 and
    // therefore says its word.
    lv_shengci->setCurrentCell(-1, -1);
}

void Tfrmdcb::sayWord(const QString &word)
{
    // An empty word, such as txtword before anything is shown, plays nothing.
    if (!word.isEmpty())
        m_services.sound.PlaySoundFile(m_g.root.textSound(m_g.CurEdition, word));
}

void Tfrmdcb::lv_shengciSelect(int row)
{
    const QTableWidgetItem *word = lv_shengci->item(row, ColWord);
    if (!word)
        return;
    // Set before saying the word so that the click finishing this selection sees it and stays
    // quiet.
    m_saidRow = row;
    sayWord(word->text());
    showWord(word->text());
}

void Tfrmdcb::lv_shengciClick(int row)
{
    const QTableWidgetItem *word = lv_shengci->item(row, ColWord);
    if (!word)
        return;
    // Clicking row 4 while row 2 is current: the press selects row 4, says it and sets m_saidRow
    // to 4; the click sees 4, stays quiet and resets to -1. A second click on row 4 causes no
    // selection change, so -1 differs from 4 and the word is said again.
    if (m_saidRow != row)
        sayWord(word->text());
    m_saidRow = -1;
    showWord(word->text());
    // With the query cleared, the next search of the same text starts from the first hit instead
    // of moving on.
    txtwordfind->clear();
    m_query.clear();
    m_hits.clear();
    lblyinbiao->setText(lv_shengci->item(row, ColPhonetic)->text());
}

void Tfrmdcb::txtwordClick() { sayWord(txtword->text().trimmed()); }

void Tfrmdcb::buildSearchIndex()
{
    // Rebuilt when never built or when the edition has changed since the last build.
    if (!m_index.isBuilt() || m_index.edition() != m_g.CurEdition) {
        // The catalogue has not been read yet when no showing has built the tree.
        if (!m_treeBuilt)
            m_catalogue = Catalogue::read(m_g.root.catalogue(m_g.CurEdition));
        m_index.build(m_g.root, m_g.CurEdition, m_catalogue, m_services.books);
    }
}

void Tfrmdcb::findWord()
{
    const QString typed = txtwordfind->text().trimmed();
    if (typed.isEmpty()) {
        m_query.clear();
        m_hits.clear();
        lblinfo->setText(u"请先输入要查找的单词，再按回车键或点击“查找”。"_s);
        return;
    }
    // The same text again moves on and wraps around: with 3 hits and m_hit at 2, (2 + 1) % 3 gives
    // 0, the first hit again.
    if (typed == m_query && !m_hits.isEmpty()) {
        m_hit = (m_hit + 1) % int(m_hits.size());
        showHit();
        return;
    }
    // New text: the hits are replaced and the search starts from the first.
    buildSearchIndex();
    m_query = typed;
    m_hits = m_index.find(typed);
    m_hit = 0;
    if (m_hits.isEmpty()) {
        lblinfo->setText(u"没有找到“%1”，请检查输入的单词是否正确。"_s.arg(typed));
        return;
    }
    showHit();
}

void Tfrmdcb::showHit()
{
    const WordSearchEntry &hit = m_hits[m_hit];
    QTreeWidgetItem *unit = catalogueItem(tv_mulu, hit.top, hit.volume, hit.unit);
    if (!unit)
        return;
    // Making the unit current runs tv_muluChange, which refills the list at once, so the row check
    // below sees the new row count.
    tv_mulu->setCurrentItem(unit);
    tv_mulu->scrollToItem(unit);
    // A hit row past the end of the refilled list stops after showing the unit.
    if (hit.row >= lv_shengci->rowCount())
        return;
    {
        // Selected with signals blocked, so the word is said exactly once by the direct call
        // below, even when this row was already current.
        const QSignalBlocker quiet(lv_shengci);
        lv_shengci->setCurrentCell(hit.row, 0);
    }
    lv_shengci->scrollToItem(lv_shengci->item(hit.row, 0));
    lv_shengciSelect(hit.row);
    lblyinbiao->setText(lv_shengci->item(hit.row, ColPhonetic)->text());

    // The place shows the unit's parent node, then the unit itself.
    const QString place = unit->parent()->text(0) + u" → "_s + unit->text(0);
    // With several hits the numbering is one-based: the second of 3 hits has m_hit 1 and shows
    // "第2个".
    if (m_hits.size() == 1)
        lblinfo->setText(u"找到单词：%1　%2（%3）"_s.arg(hit.english, hit.chinese, place));
    else
        lblinfo->setText(
            u"找到%1个单词，这是第%2个：%3　%4（%5）。再按回车键查看下一个。"_s.arg(m_hits.size())
                .arg(m_hit + 1)
                .arg(hit.english, hit.chinese, place));
}

void Tfrmdcb::closeEvent(QCloseEvent *event)
{
    // A recording stops before the main window comes back.
    pnl_rec->closeRecorder();
    QWidget::closeEvent(event);
}

void Tfrmdcb::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list's own new width is set later by the layout, and the event filter refits the columns
    // when it arrives.
    fitSide();
    fitColumns();
}

bool Tfrmdcb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lv_shengci && event->type() == QEvent::Resize)
        fitColumns();
    return QWidget::eventFilter(watched, event);
}

void Tfrmdcb::fitSide()
{
    // At width 1024: 1024 - 6 - 6 - 210 - 12 - 440 = 350, so the panel gets 350 (unless its
    // minimum is larger); at 1200 the same sum gives 526, which is clamped to 400.
    const QMargins margins = layout()->contentsMargins();
    const int spare
        = width() - margins.left() - margins.right() - tv_mulu->width() - 2 * BodySpacing - ListRoom;
    // Capping the lower bound at SideWidth keeps it no larger than the upper bound, as std::clamp
    // requires.
    const int least = std::min(pnlword->minimumSizeHint().width(), SideWidth);
    pnlword->setFixedWidth(std::clamp(spare, least, SideWidth));
    // The panel's width has changed, so the word's room has changed too.
    fitWordFont();
}

void Tfrmdcb::showWord(const QString &word)
{
    txtword->setText(word);
    fitWordFont();
}

void Tfrmdcb::fitWordFont()
{
    // The box is as wide as the panel less its margin and frame; a word
    // that does not fit there is shown smaller rather than cut off.
    const int room = pnlword->width() - pnlword->layout()->contentsMargins().left()
        - pnlword->layout()->contentsMargins().right() - 2 * txtword->frameWidth() - 2 * txtword->margin();
    QFont font = txtword->font();
    int size = WordPointSize;
    // Each space-separated part is measured on its own, since word wrap can break between parts
    // but not inside one.
    const QStringList parts = txtword->text().split(u' ', Qt::SkipEmptyParts);
    const auto fits = [&] {
        font.setPointSize(size);
        const QFontMetrics metrics(font);
        for (const QString &part : parts)
            if (metrics.horizontalAdvance(part) > room)
                return false;
        return true;
    };
    // Shrinks one point at a time from 30, stopping at 10 even if a part is still too wide; empty
    // text has no parts and keeps 30.
    while (size > 10 && !fits())
        --size;
    font.setPointSize(size);
    txtword->setFont(font);
}

void Tfrmdcb::fitColumns()
{
    // A list 500 wide gives rest = 420, so the word and phonetic columns get 126 each and the
    // meaning column 168.
    const int rest = qMax(0, lv_shengci->width() - 80);
    lv_shengci->setColumnWidth(ColNumber, 65);
    lv_shengci->setColumnWidth(ColWord, rest * 30 / 100);
    lv_shengci->setColumnWidth(ColMeaning, rest * 40 / 100);
    lv_shengci->setColumnWidth(ColPhonetic, rest * 30 / 100);
}

} // namespace qb
