/*
 * Lists the missed words of the open volume test in a fixed-size table, plays a word's sound when
 * its row is clicked, and sets "Fav" to 1 on those words in that volume's word book. The
 * constructor builds the table and sizes the window to fit the column widths exactly. showEvent
 * centres the window and calls FormShow, which reads the volume number, name and tally from the
 * training window it gets through the window registry. btnaddwordClick uses the volume stored by
 * the last FormShow, so it writes to the book of the test whose list is shown.
 */
#include "tfrmcuoci.h"

#include "content/contentpaths.h"
#include "content/storedtext.h"
#include "content/wordbookstore.h"
#include "movies/tfrm_zhxl.h"
#include "session/dialogs.h"
#include "session/services.h"
#include "session/session.h"
#include "sound/sharedsound.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

// Pixel widths in Column order. The constructor adds them up for the window width, so changing one
// resizes the window; they now total 692.
constexpr int ColumnWidths[Tfrmcuoci::ColumnCount] = { 1, 100, 360, 150, 81 };

/// Draws the speaker picture in the middle of its cell.
class CentredPicture : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Draws the cell through the style with its decoration removed, then paints the icon itself in
    // a 24×24 square centred on the cell, so the picture's place does not depend on where the
    // style puts decorations.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        const QIcon icon = cell.icon;
        // Clearing both the icon and HasDecoration stops drawControl from drawing the picture a
        // second time at the style's position.
        cell.icon = QIcon();
        cell.features &= ~QStyleOptionViewItem::HasDecoration;
        const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        QRect picture(0, 0, 24, 24);
        picture.moveCenter(cell.rect.center());
        // A selected row uses the icon's Selected mode, so the picture changes along with the row
        // highlight.
        icon.paint(painter, picture, Qt::AlignCenter,
            cell.state & QStyle::State_Selected ? QIcon::Selected : QIcon::Normal);
    }
};

// Gives a centred item that can be selected but has no editable flag; the table owns it once
// setItem takes it.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

// Gives a title bar with only a close button, and the window stays above other windows.
Tfrmcuoci::Tfrmcuoci(Session &session, Services &services, QWidget *parent)
    : QWidget(parent,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint)
    , m_g(session)
    , m_services(services)
{
    setObjectName(u"Tfrmcuoci"_s);
    setWindowTitle(u"错词情况统计"_s);

    LVmodify = new QTableWidget(0, ColumnCount, this);
    LVmodify->setObjectName(u"LVmodify"_s);
    LVmodify->setHorizontalHeaderLabels({ u" "_s, u"序号"_s, u"单词"_s, u"做错次数"_s, u"发音"_s });
    QFont font = LVmodify->font();
    font.setPixelSize(19);
    LVmodify->setFont(font);
    LVmodify->horizontalHeader()->setFont(font);
    LVmodify->horizontalHeader()->setSectionsClickable(false);
    LVmodify->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The first column is a one-pixel spacer.
    LVmodify->horizontalHeader()->setMinimumSectionSize(1);
    LVmodify->horizontalHeader()->setHighlightSections(false);
    for (int c = 0; c < ColumnCount; ++c)
        LVmodify->setColumnWidth(c, ColumnWidths[c]);
    LVmodify->verticalHeader()->hide();
    LVmodify->verticalHeader()->setDefaultSectionSize(34);
    LVmodify->setShowGrid(true);
    LVmodify->setSelectionBehavior(QAbstractItemView::SelectRows);
    LVmodify->setSelectionMode(QAbstractItemView::SingleSelection);
    LVmodify->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LVmodify->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LVmodify->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LVmodify->setItemDelegateForColumn(ColSound, new CentredPicture(LVmodify));
    connect(LVmodify, &QTableWidget::cellClicked, this, [this](int row, int) { LVmodifyClick(row); });

    btnaddword = new QPushButton(u"把这些错词加入生词本"_s, this);
    btnaddword->setObjectName(u"btnaddword"_s);
    btnaddword->setMinimumHeight(36);
    connect(btnaddword, &QPushButton::clicked, this, &Tfrmcuoci::btnaddwordClick);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnaddword);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(LVmodify);
    layout->addLayout(buttons);

    // The width is both frame edges, plus the vertical scroll bar (always on), plus the column
    // widths. The extra 20 in setFixedSize is the layout's 10-pixel margins on each side; the
    // height is fixed at 520.
    int tableWidth = 2 * LVmodify->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    for (int w : ColumnWidths)
        tableWidth += w;
    setFixedSize(tableWidth + 20, 520);
}

void Tfrmcuoci::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous shows come from the window system, for example when a minimised window is
    // restored. Only a show caused by the program moves the window back to the screen centre and
    // rebuilds the list.
    if (event->spontaneous())
        return;
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    FormShow();
}

// A visible window is rebuilt at once; a hidden one is rebuilt by showEvent when it is next shown.
void Tfrmcuoci::reopen(const OpenArgs &)
{
    // A hidden window rebuilds when it is shown.
    if (isVisible())
        FormShow();
}

void Tfrmcuoci::FormShow()
{
    // Clears the rows and the volume before the lookup. When there is no training window, the
    // table stays empty and m_volumeNo is 0.
    LVmodify->setRowCount(0);
    m_volumeNo = 0;
    m_volumeName.clear();
    const auto *training = m_services.windows
        ? qobject_cast<Tfrm_zhxl *>(m_services.windows->window(WindowId::Training))
        : nullptr;
    if (!training)
        return;
    m_volumeNo = training->volumeNo();
    m_volumeName = training->volumeName();
    const WrongWordTally &tally = training->tally();
    // All rows are made first and then filled; the number column counts from 1, so the third tally
    // entry shows "3".
    LVmodify->setRowCount(tally.size());
    const QIcon speaker = style()->standardIcon(QStyle::SP_MediaVolume);
    for (int i = 0; i < tally.size(); ++i) {
        LVmodify->setItem(i, ColBlank, cell(QString()));
        LVmodify->setItem(i, ColNumber, cell(QString::number(i + 1)));
        LVmodify->setItem(i, ColWord, cell(tally.word(i)));
        LVmodify->setItem(i, ColCount, cell(tally.count(i)));
        QTableWidgetItem *sound = cell(QString());
        sound->setIcon(speaker);
        LVmodify->setItem(i, ColSound, sound);
    }
}

void Tfrmcuoci::LVmodifyClick(int row)
{
    // cellClicked gives valid rows, but tests and other callers may pass -1 or a row past the end,
    // and those do nothing.
    if (row < 0 || row >= LVmodify->rowCount())
        return;
    const QTableWidgetItem *item = LVmodify->item(row, ColWord);
    if (!item)
        return;
    // Asked for as "Sound"; content paths find the folder in whatever case it has.
    m_services.sound.PlaySoundFile(m_g.root.file({ u"Data"_s, m_g.CurEdition, u"Sound"_s,
        ContentRoot::plainFileName(SoundName(item->text()), u".mp3") }));
}

// Only the ColWord text of each row is used. An empty list is reported and nothing is changed, and
// the book is edited only after the user answers yes.
void Tfrmcuoci::btnaddwordClick()
{
    Dialogs &dialogs = m_services.dialogs;
    QStringList words;
    for (int row = 0; row < LVmodify->rowCount(); ++row)
        if (const QTableWidgetItem *item = LVmodify->item(row, ColWord))
            words.append(item->text());
    if (words.isEmpty()) {
        dialogs.information(this, u"加入生词本说明！"_s, u"错词列表中没有单词。"_s);
        return;
    }
    if (!dialogs.askYesNo(this, u"加入生词确认？"_s,
            u"点击“是”按钮，将列表中的全部错词加入【"_s + m_volumeName
                + u"】的生词本。\r\r你是否确认要将这些错词加入生词本？"_s))
        return;

    const QString book = m_g.root.wordBook(m_g.CurEdition, m_volumeNo);
    // The set is used for quick lookups while walking the book. The list keeps its order for the
    // report of words that were not found.
    const QSet<QString> wanted(words.cbegin(), words.cend());
    QSet<QString> found;
    const bool saved = m_services.books.modify(book, [&](WordBookDocument &doc) {
        // found is reset at the start of the edit, so it holds only the words this edit of the
        // document matched.
        found.clear();
        QList<int> positions;
        // Every record of a word is marked: a word may appear in several units.
        doc.forEachElement([&](int position, pugi::xml_node element) {
            // Matching is exact, case included, against the decoded English attribute.
            const QString english = DecodeStoredText(WordBookDocument::attribute(element, "English"));
            if (wanted.contains(english)) {
                positions.append(position);
                found.insert(english);
            }
        });
        // Positions are gathered during the walk and marked afterwards, so the document is not
        // changed while forEachElement is walking it.
        for (int position : std::as_const(positions))
            doc.setAttribute(position, u"Fav"_s, u"1"_s);
    });
    // When the store reports failure, only the error is shown and nothing is counted as added.
    if (!saved) {
        dialogs.information(this, u"添加生词说明！"_s, u"词库信息错误，添加生词失败！"_s);
        return;
    }

    QStringList missing;
    for (const QString &word : std::as_const(words))
        if (!found.contains(word))
            missing.append(word);
    // For example, 5 listed words with 2 not found gives 3 added, and the 2 are named after the
    // count.
    const int added = int(words.size() - missing.size());
    QString text = u"已经成功将"_s + QString::number(added) + u"个错词加入生词本！"_s;
    if (!missing.isEmpty())
        text += u"\r\r这些单词在【"_s + m_volumeName + u"】的词库中没有找到，没有加入：\r"_s
            + missing.join(u"、"_s);
    // The title says success only when at least one word was added; with 0 added the message still
    // shows the count and the missing words.
    dialogs.information(this, added > 0 ? u"生词添加成功！"_s : u"添加生词说明！"_s, text);
}

} // namespace qb
