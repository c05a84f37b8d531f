/*
 * Lists the new words of one volume, chosen with a radio button on the left, with each word's
 * practice count and correct rate. Choosing a volume loads its word book, turns it into rows kept
 * in m_rows, and fills the table in that order, so later actions read the word and its position
 * from m_rows rather than from cells. Selecting a row plays the word, and clicking it toggles its
 * check box. The two remove buttons empty either the Fav attribute or the two test counts of the
 * checked rows (or of the one selected row) in the book file, then reload the list. The practice
 * button opens the new-word practice window for the chosen volume.
 */
#include "tfrmscb.h"

#include "content/contenterror.h"
#include "content/wordbookdocument.h"
#include "content/wordbookstore.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"
#include "sound/sharedsound.h"
#include "wordtoolsui.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QColor OddRow = storedColor(14333108);
const QColor EvenRow = storedColor(16305848);

// Listed only when the grades start from "1"; see volumeNames.
const QStringList LowerGrades = { u"一年级上册"_s, u"一年级下册"_s, u"二年级上册"_s, u"二年级下册"_s };
const QStringList UpperGrades = { u"三年级上册"_s, u"三年级下册"_s, u"四年级上册"_s, u"四年级下册"_s,
    u"五年级上册"_s, u"五年级下册"_s, u"六年级上册"_s, u"六年级下册"_s };

} // namespace

Tfrmscb::Tfrmscb(Session &session, Services &services, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"Tfrmscb"_s);
    setWindowTitle(u"生词本"_s);
    resize(1024, 700);

    lblml = new QLabel(u"生词目录"_s, this);
    lblml->setObjectName(u"lblml"_s);
    QFont bold = lblml->font();
    bold.setPointSize(13);
    bold.setBold(true);
    lblml->setFont(bold);
    chkall = new QCheckBox(u"选择全部"_s, this);
    chkall->setObjectName(u"chkall"_s);
    btnjudge = new QPushButton(u"进入生词练习"_s, this);
    btnjudge->setObjectName(u"btnjudge"_s);
    btnclear = new QPushButton(u"删除所选生词"_s, this);
    btnclear->setObjectName(u"btnclear"_s);
    CnSpeedButton1 = new QPushButton(u"删除练习记录"_s, this);
    CnSpeedButton1->setObjectName(u"CnSpeedButton1"_s);

    Rb_danyuan = new QGroupBox(this);
    Rb_danyuan->setObjectName(u"Rb_danyuan"_s);
    Rb_danyuan->setFixedWidth(170);
    auto *volumes = new QVBoxLayout(Rb_danyuan);
    const QStringList names = volumeNames();
    for (int i = 0; i < names.size(); ++i) {
        auto *button = new QRadioButton(names[i], Rb_danyuan);
        button->setObjectName(u"Rb_danyuan"_s + QString::number(i));
        volumes->addWidget(button);
        volumeButtons.append(button);
        // Each button keeps its own index, which bookPath turns into book number index + 1.
        connect(button, &QRadioButton::clicked, this, [this, i] { Rb_danyuanClick(i); });
    }
    volumes->addStretch(1);

    lv_shengci = new QTableWidget(this);
    lv_shengci->setObjectName(u"lv_shengci"_s);
    setUpWordList(lv_shengci,
        { u" "_s, u"序号"_s, u"单词"_s, u"词义"_s, u"   音标"_s, u"练习次数"_s, u"正确率"_s, u"ID"_s });
    // The hidden column holds the word's position in the book.
    lv_shengci->setColumnHidden(ColId, true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(lblml);
    bar->addSpacing(40);
    bar->addWidget(chkall);
    bar->addSpacing(20);
    bar->addWidget(btnjudge);
    bar->addWidget(btnclear);
    bar->addWidget(CnSpeedButton1);
    bar->addStretch(1);
    auto *body = new QHBoxLayout;
    body->addWidget(Rb_danyuan);
    body->addWidget(lv_shengci, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addLayout(body, 1);

    // A press on a new row fires this before cellClicked, so the word is said and the click then
    // toggles the check.
    connect(lv_shengci, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (row >= 0 && row != previous)
            lv_shengciSelect(row);
    });
    connect(lv_shengci, &QTableWidget::cellClicked, this, [this](int row, int) { lv_shengciClick(row); });
    connect(chkall, &QCheckBox::clicked, this, &Tfrmscb::chkallClick);
    connect(btnjudge, &QPushButton::clicked, this, &Tfrmscb::btnjudgeClick);
    connect(btnclear, &QPushButton::clicked, this, &Tfrmscb::btnclearClick);
    connect(CnSpeedButton1, &QPushButton::clicked, this, &Tfrmscb::CnSpeedButton1Click);
}

QStringList Tfrmscb::volumeNames() const
{
    // GradeStart "1" gives all 12 volume names; any other value gives only the 8 from grade three
    // on.
    return m_g.GradeStart == u"1"_s ? LowerGrades + UpperGrades : UpperGrades;
}

// Button 0 reads book 1, button 1 book 2, and so on.
QString Tfrmscb::bookPath(int index) const { return m_g.root.wordBook(m_g.CurEdition, index + 1); }

int Tfrmscb::chosenVolume() const
{
    for (int i = 0; i < volumeButtons.size(); ++i)
        if (volumeButtons[i]->isChecked())
            return i;
    // -1 when no volume button is checked.
    return -1;
}

void Tfrmscb::setVisible(bool visible)
{
    if (visible && !isVisible())
        takeMainWindowPlacement(this, m_services.mainWindow);
    QWidget::setVisible(visible);
}

void Tfrmscb::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, such as restoring a minimised window,
    // so only showings made by the program reload the list.
    if (!event->spontaneous())
        FormShow();
}

void Tfrmscb::FormShow()
{
    // Also on the return from practice, so its changes show.
    for (QRadioButton *button : std::as_const(volumeButtons)) {
        // With auto-exclusivity on, a checked radio button cannot be unchecked by
        // setChecked(false), so it is switched off around the call.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    chkall->setChecked(false);
    if (!volumeButtons.isEmpty()) {
        volumeButtons.first()->setChecked(true);
        // Called directly because setChecked does not emit clicked.
        Rb_danyuanClick(0);
    }
    fitColumns();
}

void Tfrmscb::Rb_danyuanClick(int index)
{
    if (index < 0 || index >= volumeButtons.size())
        return;
    // The new list starts with every box unchecked, so "select all" must not look on.
    chkall->setChecked(false);
    FillNewWordList(bookPath(index));
}

void Tfrmscb::FillNewWordList(const QString &book)
{
    // Blocked so that filling does not fire currentCellChanged and play words.
    const QSignalBlocker quiet(lv_shengci);
    lv_shengci->clearContents();
    lv_shengci->setRowCount(0);
    // m_book and an empty m_rows are set before loading, so after a failed load the rows match the
    // empty table.
    m_book = book;
    m_rows.clear();
    try {
        m_rows = newWordRows(m_services.books.load(book));
    } catch (const ContentError &) {
        return; // an unreadable book lists nothing
    }
    lv_shengci->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const NewWordRow &w = m_rows[r];
        const QString texts[ColumnCount] = { QString(), QString::number(r + 1), w.english, w.chinese,
            w.yinbiao, w.count, w.rate, QString::number(w.position) };
        for (int c = 0; c < ColumnCount; ++c) {
            auto *cell = new QTableWidgetItem(texts[c]);
            cell->setBackground(r % 2 ? OddRow : EvenRow);
            if (c == ColCheck) {
                // Toggled by the row click, not by the box itself.
                cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                cell->setCheckState(Qt::Unchecked);
            }
            lv_shengci->setItem(r, c, cell);
        }
    }
    // No current row, so targetRows finds nothing until a row is checked or chosen.
    lv_shengci->setCurrentCell(-1, -1);
}

bool Tfrmscb::isChecked(int row) const
{
    const QTableWidgetItem *cell = lv_shengci->item(row, ColCheck);
    // A missing cell counts as unchecked.
    return cell && cell->checkState() == Qt::Checked;
}

void Tfrmscb::setChecked(int row, bool checked)
{
    if (QTableWidgetItem *cell = lv_shengci->item(row, ColCheck))
        cell->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void Tfrmscb::lv_shengciSelect(int row)
{
    // The table rows are filled in m_rows order, so a table row index is also an m_rows index.
    if (row >= 0 && row < m_rows.size())
        m_services.sound.PlaySoundFile(m_g.root.textSound(m_g.CurEdition, m_rows[row].english));
}

void Tfrmscb::lv_shengciClick(int row)
{
    if (row < 0 || row >= lv_shengci->rowCount())
        return;
    // The press that made the row current has already played the word; the click only flips the
    // check.
    setChecked(row, !isChecked(row));
}

void Tfrmscb::chkallClick(bool checked)
{
    for (int r = 0; r < lv_shengci->rowCount(); ++r)
        setChecked(r, checked);
}

void Tfrmscb::btnjudgeClick()
{
    const int volume = chosenVolume();
    // Nothing happens when no volume is chosen or no window service is available.
    if (volume < 0 || !m_services.windows)
        return;
    OpenArgs args;
    // One-based, the same numbering bookPath uses.
    args.volumeNo = volume + 1;
    args.name = volumeNames().value(volume);
    args.opener = this;
    m_services.windows->open(WindowId::NewWordPractice, args);
}

QList<int> Tfrmscb::targetRows() const
{
    QList<int> rows;
    for (int r = 0; r < lv_shengci->rowCount(); ++r)
        if (isChecked(r))
            rows.append(r);
    // Only when nothing is checked does the current row count, and only while it is still
    // selected, since the selection can be cleared while the current row remains.
    if (rows.isEmpty()) {
        const int current = lv_shengci->currentRow();
        if (current >= 0 && lv_shengci->selectionModel()->isRowSelected(current, {}))
            rows.append(current);
    }
    return rows;
}

void Tfrmscb::btnclearClick() { remove(Removal::Words); }

void Tfrmscb::CnSpeedButton1Click() { remove(Removal::Records); }

void Tfrmscb::remove(Removal removal)
{
    const bool words = removal == Removal::Words;
    const QString caption = words ? u"生词删除说明！"_s : u"生词学习记录删除说明！"_s;
    if (lv_shengci->rowCount() == 0) {
        m_services.dialogs.information(this, caption, u"没有要删除的生词信息。"_s);
        return;
    }
    const QList<int> rows = targetRows();
    if (rows.isEmpty()) {
        m_services.dialogs.information(this, caption,
            words ? u"请先勾选要删除的生词，或在列表中选中一个生词！"_s
                  : u"请先勾选要删除练习记录的生词，或在列表中选中一个生词！"_s);
        return;
    }
    QString question = words ? u"确定要将所选的%1个生词从生词本中删除吗？"_s.arg(rows.size())
                             : u"确定要删除所选的%1个生词的练习记录吗？"_s.arg(rows.size());
    // A single word is named in the question, taken from m_rows by its row.
    if (rows.size() == 1)
        question += u"\r\r生词：%1"_s.arg(m_rows[rows.first()].english);
    question += words ? u"\r\r单词的练习记录会保留。"_s : u"\r\r删除后，练习次数显示为“未练习”。"_s;
    if (!m_services.dialogs.askYesNo(
            this, words ? u"确定删除所选生词吗？"_s : u"确定删除练习记录吗？"_s, question))
        return;

    // Copied now because FillNewWordList below replaces m_rows.
    QList<NewWordRow> chosen;
    for (int r : rows)
        chosen.append(m_rows[r]);
    const QString book = m_book;
    // When modify returns false, the message below says the book is unchanged.
    const bool saved = m_services.books.modify(book, [&](WordBookDocument &doc) {
        for (const NewWordRow &w : std::as_const(chosen)) {
            // The book may have changed since it was listed: only the same word is touched.
            if (WordBookDocument::attribute(doc.nodeAt(w.position), "English") != w.storedEnglish)
                throw ContentError(u"%1: the word at position %2 has changed"_s.arg(book).arg(w.position));
            if (words) {
                // An empty Fav takes the word out of the new-word list, while its test counts
                // stay.
                doc.setAttribute(w.position, u"Fav"_s, QString());
            } else {
                // Both counts are emptied together, so the list then shows the word as
                // unpractised.
                doc.setAttribute(w.position, u"TestTotal"_s, QString());
                doc.setAttribute(w.position, u"TestRight"_s, QString());
            }
        }
    });
    if (!saved)
        m_services.dialogs.information(this, caption,
            u"生词本文件无法保存，所选生词没有改变！\r\r列表显示的是生词本文件中现有的内容。"_s);
    // Reloaded whether or not the save worked, so the list shows what the file now holds.
    chkall->setChecked(false);
    FillNewWordList(book);
}

void Tfrmscb::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitColumns();
}

void Tfrmscb::fitColumns()
{
    // A list 788 wide gives rest = 500: 180 each for the word and meaning columns and 140 for the
    // phonetic column.
    const int rest = qMax(0, lv_shengci->width() - 288);
    const int widths[ColumnCount] = { 24, 60, rest * 36 / 100, rest * 36 / 100, rest * 28 / 100, 100, 80, 0 };
    for (int c = 0; c < ColumnCount; ++c)
        lv_shengci->setColumnWidth(c, widths[c]);
}

} // namespace qb
