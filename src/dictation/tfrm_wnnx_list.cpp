/*
 * Shows the words of a finished dictation in a table, one row per word of the current unit, with
 * the typed answer and a √ or × when answers were typed. FormShow fills the rows from the
 * session's word lists and ticks each wrong word in advance. A row click plays the word and flips
 * its tick, and setTicked changes the tick and the row's selection together. btnaddwordClick sets
 * the Fav flag for every ticked row in the word book remembered at fill time, addressed by the
 * hidden position column. Closing empties the table and the session's typed answers.
 */
#include "tfrm_wnnx_list.h"

#include "content/contenterror.h"
#include "content/wordbookstore.h"
#include "dictationjudge.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/sharedsound.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Alternating row backgrounds: addRow gives row index 0 EvenRow, index 1 OddRow, and so on.
const QColor OddRow(180, 180, 218);
const QColor EvenRow(184, 206, 248);
const QColor WrongText(Qt::red);

/// Ticked rows are selected; the selection only darkens the row's own colour so
/// that the red of a wrong word stays readable.
class RowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Replaces the selection highlight with the row's own background darkened by a factor of 1.18,
    // and clears the selected state so the style keeps the cell's foreground, such as the red of a
    // wrong word.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!(option->state & QStyle::State_Selected))
            return;
        const QColor base = index.data(Qt::BackgroundRole).value<QBrush>().color();
        option->backgroundBrush = base.darker(118);
        option->state &= ~QStyle::State_Selected;
    }
};

// Builds one cell for addRow; every cell of a wrong row gets red text, not only the answer.
QTableWidgetItem *cell(const QString &text, const QColor &background, bool wrong)
{
    auto *item = new QTableWidgetItem(text);
    // Read-only; the check box is toggled by the row click, not by the box itself.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setBackground(background);
    if (wrong)
        item->setForeground(WrongText);
    return item;
}

} // namespace

// A separate top-level window that stays above the others; it holds no rows until FormShow fills
// it.
Tfrm_wnnx_list::Tfrm_wnnx_list(Session &globals, Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_g(globals)
    , m_services(services)
{
    setObjectName(u"Tfrm_wnnx_list"_s);
    setWindowTitle(u"单词听写－－单词列表"_s);

    lbltotal = new QLabel(this);
    lbltotal->setObjectName(u"lbltotal"_s);
    QFont big = lbltotal->font();
    big.setPointSize(14);
    big.setBold(true);
    lbltotal->setFont(big);
    chkall = new QCheckBox(u"选择全部"_s, this);
    chkall->setObjectName(u"chkall"_s);
    btnaddword = new QPushButton(u"将选中单词加入生词本"_s, this);
    btnaddword->setObjectName(u"btnaddword"_s);
    connect(chkall, &QCheckBox::clicked, this, &Tfrm_wnnx_list::chkallClick);
    connect(btnaddword, &QPushButton::clicked, this, &Tfrm_wnnx_list::btnaddwordClick);

    lv_wordlist = new QTableWidget(0, ColumnCount, this);
    lv_wordlist->setObjectName(u"lv_wordlist"_s);
    // The first header is blank over the check boxes and the last is blank over the hidden
    // position column.
    lv_wordlist->setHorizontalHeaderLabels(
        { QString(), u"序号"_s, u"正确单词"_s, u"单词词义"_s, u"我的答案"_s, u"判断"_s, QString() });
    lv_wordlist->verticalHeader()->hide();
    lv_wordlist->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lv_wordlist->horizontalHeader()->setMinimumSectionSize(0);
    // The word's position in the book lives in this hidden column, for btnaddwordClick to read
    // back.
    lv_wordlist->setColumnHidden(ColPosition, true);
    lv_wordlist->setColumnWidth(ColCheck, 24);
    lv_wordlist->setColumnWidth(ColNumber, 45);
    lv_wordlist->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lv_wordlist->setSelectionBehavior(QAbstractItemView::SelectRows);
    // MultiSelection lets one click toggle a single row without clearing the others, which matches
    // the tick toggle in lv_wordlistClick.
    lv_wordlist->setSelectionMode(QAbstractItemView::MultiSelection);
    lv_wordlist->setShowGrid(true);
    lv_wordlist->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lv_wordlist->setItemDelegate(new RowDelegate(lv_wordlist));
    QFont listFont = lv_wordlist->font();
    listFont.setPointSize(13);
    lv_wordlist->setFont(listFont);
    // A click in any column goes to lv_wordlistClick with just the row.
    connect(lv_wordlist, &QTableWidget::cellClicked, this, [this](int row, int) { lv_wordlistClick(row); });

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(u"StatusBar1"_s);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->showMessage(u"单词听写中单词的正确与错误，都不会计入单词学习记录中。"_s);

    auto *top = new QHBoxLayout;
    top->addWidget(lbltotal, 1);
    top->addWidget(chkall);
    top->addSpacing(12);
    top->addWidget(btnaddword);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 6, 0, 0);
    top->setContentsMargins(8, 0, 8, 0);
    layout->addLayout(top);
    layout->addWidget(lv_wordlist, 1);
    layout->addWidget(StatusBar1);
}

// Moves first, then FormShow resizes to seven ninths of the screen, so the clamp below works on
// the final size.
void Tfrm_wnnx_list::showResults(const QPoint &topLeft)
{
    move(topLeft);
    FormShow();
    // At the main window's place a window of this size may reach past the
    // screen's edge, taking its buttons out of reach.
    if (const QScreen *s = screen()) {
        const QRect area = s->availableGeometry();
        // Uses the frame size once it is known; expandedTo keeps at least the client size before
        // the window has a frame.
        const QSize outer = frameGeometry().size().expandedTo(size());
        // The upper bound never drops below the lower one, as std::clamp requires, even for a
        // window wider than the area. Example: area x 0 to 1919, window 1493 wide, asked for x
        // 600: bound 1920 - 1493 = 427, so x becomes 427.
        const int x
            = std::clamp(pos().x(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
        const int y
            = std::clamp(pos().y(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
        move(x, y);
    }
    show();
    raise();
    activateWindow();
}

void Tfrm_wnnx_list::FormShow()
{
    // Sized from the whole screen, not its available area: a 1920×1080 screen gives 1493×840.
    if (const QScreen *s = screen()) {
        const QRect area = s->geometry();
        resize(area.width() * 7 / 9, area.height() * 7 / 9);
    }
    const int count = int(m_g.UnitEnglish.size());
    m_bookPath = m_g.WordBookPath;
    lbltotal->setText(u"单词总数："_s + QString::number(count) + u"个。"_s);
    // Typed or paper dictation is decided only by whether TypedAnswers holds anything.
    m_typed = !m_g.TypedAnswers.isEmpty();
    lv_wordlist->setColumnHidden(ColJudgement, !m_typed);
    // Column widths depend on m_typed, so they are fitted after the judgement column is shown or
    // hidden.
    fitColumns();

    lv_wordlist->clearSelection();
    // Dropping to zero rows first deletes every old item, so no cell of an earlier list is left
    // even when the new count is equal or smaller.
    lv_wordlist->setRowCount(0);
    lv_wordlist->setRowCount(count);
    for (int row = 0; row < count; ++row)
        addRow(row);
    chkall->setChecked(false);

    // The total is rewritten after the rows exist, because wrongCount reads the judgement column.
    if (m_typed)
        lbltotal->setText(u"单词总数："_s + QString::number(count) + u"，"_s + u"错词数："_s
            + QString::number(wrongCount()) + u" "_s);
    else
        lbltotal->setText(u"单词总数："_s + QString::number(count) + u"个，在纸上听写。"_s);
}

void Tfrm_wnnx_list::addRow(int row)
{
    // at() needs a row below UnitEnglish's size, which FormShow's count ensures; the other lists
    // use value(), which gives an empty string past their end.
    const QString english = m_g.UnitEnglish.at(row);
    const QString answer = m_typed ? m_g.TypedAnswers.value(row) : u"纸上听写"_s;
    // Paper rows are never wrong, and their answer column shows the paper label.
    const bool wrong = m_typed && !dictationAnswerRight(answer, english);
    const QColor background = row % 2 ? OddRow : EvenRow;

    auto *check = cell(QString(), background, wrong);
    check->setCheckState(Qt::Unchecked);
    lv_wordlist->setItem(row, ColCheck, check);
    lv_wordlist->setItem(row, ColNumber, cell(QString::number(row + 1), background, wrong));
    lv_wordlist->setItem(row, ColWord, cell(english, background, wrong));
    lv_wordlist->setItem(row, ColMeaning, cell(m_g.UnitChinese.value(row), background, wrong));
    lv_wordlist->setItem(row, ColAnswer, cell(answer, background, wrong));
    lv_wordlist->setItem(
        row, ColJudgement, cell(m_typed ? (wrong ? u"×"_s : u"√"_s) : QString(), background, wrong));
    // btnaddwordClick parses this text with toInt; an empty or non-numeric entry stops its walk.
    lv_wordlist->setItem(row, ColPosition, cell(m_g.UnitNodeIndex.value(row), background, wrong));
    lv_wordlist->item(row, ColJudgement)->setTextAlignment(Qt::AlignCenter);
    lv_wordlist->item(row, ColNumber)->setTextAlignment(Qt::AlignCenter);
    // Wrong words start ticked and selected, so adding them takes one click; right words start
    // unticked.
    setTicked(row, wrong);
}

// False for a row without a check item, for example after closeEvent has emptied the table.
bool Tfrm_wnnx_list::isTicked(int row) const
{
    const QTableWidgetItem *item = lv_wordlist->item(row, ColCheck);
    return item && item->checkState() == Qt::Checked;
}

void Tfrm_wnnx_list::setTicked(int row, bool ticked)
{
    QTableWidgetItem *item = lv_wordlist->item(row, ColCheck);
    if (!item)
        return;
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    // Selecting column 0 with the Rows flag selects the whole row, which RowDelegate draws as a
    // darker background.
    const QModelIndex index = lv_wordlist->model()->index(row, 0);
    lv_wordlist->selectionModel()->select(index,
        (ticked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
}

// Counts the × texts in the judgement column; in paper mode that column is empty, so the count is
// 0.
int Tfrm_wnnx_list::wrongCount() const
{
    int wrong = 0;
    for (int row = 0; row < lv_wordlist->rowCount(); ++row)
        if (const QTableWidgetItem *item = lv_wordlist->item(row, ColJudgement);
            item && item->text() == u"×"_s)
            ++wrong;
    return wrong;
}

void Tfrm_wnnx_list::lv_wordlistClick(int row)
{
    // Ignores clicks reported for rows outside the table.
    if (row < 0 || row >= lv_wordlist->rowCount())
        return;
    // Looks up the word's sound from the current edition and the word column's text and plays it
    // through the shared player before the tick flips.
    m_services.sound.PlaySoundFile(
        m_g.root.textSound(m_g.CurEdition, lv_wordlist->item(row, ColWord)->text()));
    setTicked(row, !isTicked(row));
}

// Sets every row to the same state, overriding the wrong words that were ticked in advance.
void Tfrm_wnnx_list::chkallClick(bool checked)
{
    for (int row = 0; row < lv_wordlist->rowCount(); ++row)
        setTicked(row, checked);
}

void Tfrm_wnnx_list::btnaddwordClick()
{
    Dialogs &dialogs = m_services.dialogs;
    // An empty table gets its own message; a filled table with nothing ticked is caught after the
    // walk.
    if (lv_wordlist->rowCount() == 0) {
        dialogs.information(this, u"加入生词库说明！"_s, u"没有选中单词记录。"_s);
        return;
    }
    if (!dialogs.askYesNo(this, u"加入生词确认？"_s,
            u"请注意：点击“是”按钮，将全部选中的单词加入生词库。\r\r你是否确认要将选中的单词加入生词库？"_s))
        return;
    const QString failed = u"词库信息错误，添加生词失败！"_s;
    int added = 0;
    bool noneTicked = false;
    // The book the list was filled from, even if another unit is chosen since.
    const bool saved = m_services.books.modify(m_bookPath, [&](WordBookDocument &doc) {
        // Walks from the last row upward, so when a break ends the walk, the flags already set on
        // the rows below stay set.
        for (int row = lv_wordlist->rowCount() - 1; row >= 0; --row) {
            if (!isTicked(row))
                continue;
            bool ok = false;
            const int position = lv_wordlist->item(row, ColPosition)->text().toInt(&ok);
            // A position that does not parse ends the walk, the same as a word that is missing.
            if (!ok)
                break;
            try {
                doc.setAttribute(position, u"Fav"_s, u"1"_s);
            } catch (const ContentError &) {
                // A word that is not where the list says ends the walk; those set so far are kept.
                break;
            }
            ++added;
        }
        // Throwing out of the edit callback marks the nothing-ticked case; noneTicked is tested
        // before saved, so this case gets its own message whatever modify returns.
        if (added == 0) {
            noneTicked = true;
            throw ContentError(u"no word to add"_s);
        }
    });
    if (noneTicked) {
        dialogs.information(
            this, u"添加生词说明！"_s, u"没有选中要加入的生词。\r请保证单词最前面的复选框选中"_s);
        return;
    }
    if (!saved) {
        // Claiming success for words that never reached the file would mislead.
        dialogs.information(this, u"添加生词说明！"_s, failed);
        return;
    }
    // added counts only rows whose flag was set, so a walk that ended early reports fewer words
    // than were ticked.
    dialogs.information(
        this, u"生词添加成功！"_s, u"已经成功将选中的"_s + QString::number(added) + u"个单词加入生词！"_s);
}

void Tfrm_wnnx_list::fitColumns()
{
    // The judgement column gets 100 px only in typed mode. The word, meaning and answer columns
    // share what is left after 193 or 93 px, at 33, 34 and 33 per cent. Example: a 1000 px table
    // in typed mode leaves 807, giving 266, 274 and 266.
    const int judgement = m_typed ? 100 : 0;
    lv_wordlist->setColumnWidth(ColJudgement, judgement);
    // std::max keeps the shared width at zero for a table narrower than the allowance.
    const int rest = std::max(0, lv_wordlist->width() - (m_typed ? 193 : 93));
    lv_wordlist->setColumnWidth(ColWord, rest * 33 / 100);
    lv_wordlist->setColumnWidth(ColMeaning, rest * 34 / 100);
    lv_wordlist->setColumnWidth(ColAnswer, rest * 33 / 100);
}

// Fits again on every resize, since the widths come from the table's current width.
void Tfrm_wnnx_list::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

// Clearing TypedAnswers means a later FormShow without a new typed dictation lists the words as
// paper dictation.
void Tfrm_wnnx_list::closeEvent(QCloseEvent *event)
{
    m_g.TypedAnswers.clear();
    // The rows are dropped on close, and reopening relies on FormShow to fill them again.
    lv_wordlist->clearSelection();
    lv_wordlist->setRowCount(0);
    chkall->setChecked(false);
    QWidget::closeEvent(event);
}

} // namespace qb
