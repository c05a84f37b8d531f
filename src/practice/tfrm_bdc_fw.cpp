/*
 * Lets the user pick a volume, a group count and one group of that volume's word book, and opens
 * the memorising window on that group. Showing the window rebuilds the volume list and centres it,
 * and Timer1 then restores the choice saved for the current edition. Changing the volume reloads
 * the book and resets the group count, changing the count rebuilds the groups, and changing the
 * group only updates the word-count line. The last choice is written to the settings just before
 * the memorising window is opened.
 */
#include "tfrm_bdc_fw.h"

#include "bookwords.h"
#include "content/contenterror.h"
#include "content/wordbookdocument.h"
#include "content/wordbookstore.h"
#include "session/services.h"
#include "session/session.h"
#include "session/windows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace qb
{

// Returns grades 3 to 6 (8 volumes), or grades 1 to 6 (12 volumes) when gradeStart is "1"; any
// other value gives the 8-volume list.
QStringList memorisingVolumes(const QString &gradeStart)
{
    QStringList volumes = { u"三年级上册"_s, u"三年级下册"_s, u"四年级上册"_s, u"四年级下册"_s,
        u"五年级上册"_s, u"五年级下册"_s, u"六年级上册"_s, u"六年级下册"_s };
    if (gradeStart == u"1"_s)
        volumes
            = QStringList { u"一年级上册"_s, u"一年级下册"_s, u"二年级上册"_s, u"二年级下册"_s } + volumes;
    return volumes;
}

// Only builds the controls and connects them; the volume list and book are filled later, on show,
// because the session's edition can change after construction.
Tfrm_BDC_FW::Tfrm_BDC_FW(Session &session, Services &services, QWidget *parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowStaysOnTopHint)
    , m_session(session)
    , m_services(services)
{
    setObjectName(u"Tfrm_BDC_FW"_s);
    setWindowTitle(u"轻松背单词——范围选择"_s);

    lblcaption = new QLabel(u"选择要背诵的单词范围（软件会自动记录上次进行练习选择的内容）"_s, this);
    lblcaption->setObjectName(u"lblcaption"_s);
    lblcaption->setWordWrap(true);
    cmb_book = new QComboBox(this);
    cmb_book->setObjectName(u"cmb_book"_s);
    cmb_zushu = new QComboBox(this);
    cmb_zushu->setObjectName(u"cmb_zushu"_s);
    // The group-count items mirror groupCountChoices() one to one, so a combo index is also an
    // index into that list.
    for (const GroupCountChoice &choice : groupCountChoices())
        cmb_zushu->addItem(choice.text);
    cmb_curzu = new QComboBox(this);
    cmb_curzu->setObjectName(u"cmb_curzu"_s);
    lblinfo = new QLabel(this);
    lblinfo->setObjectName(u"lblinfo"_s);
    btnkey = new QPushButton(u"开始背单词"_s, this);
    btnkey->setObjectName(u"btnkey"_s);
    btnkey->setMinimumHeight(40);
    QFont big = btnkey->font();
    big.setPixelSize(18);
    big.setBold(true);
    btnkey->setFont(big);

    connect(cmb_book, &QComboBox::currentIndexChanged, this, &Tfrm_BDC_FW::cmb_bookChange);
    connect(cmb_zushu, &QComboBox::currentIndexChanged, this, &Tfrm_BDC_FW::cmb_zushuChange);
    connect(cmb_curzu, &QComboBox::currentIndexChanged, this, &Tfrm_BDC_FW::cmb_curzuChange);
    connect(btnkey, &QPushButton::clicked, this, &Tfrm_BDC_FW::btnkeyClick);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(u"选择册数："_s, this), 0, 0);
    grid->addWidget(cmb_book, 0, 1);
    grid->addWidget(new QLabel(u"单词分组："_s, this), 1, 0);
    grid->addWidget(cmb_zushu, 1, 1);
    grid->addWidget(new QLabel(u"选择组别："_s, this), 2, 0);
    grid->addWidget(cmb_curzu, 2, 1);
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(12);
    layout->addWidget(lblcaption);
    layout->addLayout(grid);
    layout->addWidget(lblinfo);
    layout->addWidget(btnkey);
    setFixedSize(440, 300);

    // Single-shot, so the saved choice is restored once per show, shortly after the window is
    // placed.
    Timer1.setSingleShot(true);
    Timer1.setInterval(10);
    connect(&Timer1, &QTimer::timeout, this, &Tfrm_BDC_FW::Timer1Timer);
}

Tfrm_BDC_FW::~Tfrm_BDC_FW() = default;

void Tfrm_BDC_FW::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; skipping them keeps the user's current choice from being overwritten by the saved
    // one.
    if (!event->spontaneous())
        FormShow();
}

void Tfrm_BDC_FW::FormShow()
{
    buildVolumeList();
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    Timer1.start();
}

void Tfrm_BDC_FW::buildVolumeList()
{
    // The edition is chosen after the window is made, so the list follows it.
    const QString key = m_session.CurEdition + u"/"_s + m_session.GradeStart;
    // The list is rebuilt only when the edition or grade start changed, or when it is still empty,
    // so reopening under the same edition keeps it.
    if (key == m_builtFor && cmb_book->count() > 0)
        return;
    m_builtFor = key;
    // Without the blocker, clearing and refilling would fire cmb_bookChange and load a book before
    // Timer1Timer restores the saved choice.
    const QSignalBlocker quiet(cmb_book);
    cmb_book->clear();
    cmb_book->addItems(memorisingVolumes(m_session.GradeStart));
}

std::unique_ptr<QSettings> Tfrm_BDC_FW::openSettings() const
{
    // The user's config folder: Quillbrook/Quillbrook.ini, one group per edition.
    auto settings = m_settingsFile.isEmpty()
        ? std::make_unique<QSettings>(
            QSettings::IniFormat, QSettings::UserScope, u"Quillbrook"_s, u"Quillbrook"_s)
        : std::make_unique<QSettings>(m_settingsFile, QSettings::IniFormat);
    settings->beginGroup(u"memorising/"_s + m_session.CurEdition);
    return settings;
}

void Tfrm_BDC_FW::Timer1Timer()
{
    Timer1.stop();
    int volume = 0;
    int groups = DefaultGroupCountChoice;
    int group = 0;
    {
        const std::unique_ptr<QSettings> settings = openSettings();
        bool okVolume = false;
        bool okGroups = false;
        bool okGroup = false;
        const int savedVolume = settings->value(u"volume"_s).toInt(&okVolume);
        const int savedGroups = settings->value(u"groups"_s).toInt(&okGroups);
        const int savedGroup = settings->value(u"group"_s).toInt(&okGroup);
        // A stale choice (another edition's list, a changed book) falls back.
        if (okVolume && okGroups && okGroup && savedVolume >= 0 && savedVolume < cmb_book->count()
            && savedGroups >= 0 && savedGroups < cmb_zushu->count()) {
            volume = savedVolume;
            groups = savedGroups;
            group = savedGroup;
        }
    }
    // Set quietly: a restored volume must not reset the group count.
    {
        const QSignalBlocker quietBook(cmb_book);
        const QSignalBlocker quietCount(cmb_zushu);
        cmb_book->setCurrentIndex(volume);
        cmb_zushu->setCurrentIndex(groups);
    }
    // With the signals blocked, the book and groups are built once here, with the restored group
    // passed through.
    loadBook();
    rebuildGroups(group);
}

int Tfrm_BDC_FW::volumeNo() const { return cmb_book->currentIndex() + 1; }

void Tfrm_BDC_FW::loadBook()
{
    // The combo index is 0-based and word books are numbered from 1.
    m_bookPath = m_session.root.wordBook(m_session.CurEdition, volumeNo());
    auto book = std::make_shared<WordBookDocument>();
    // A fresh document is filled and then swapped in, so a holder of the previous shared pointer
    // keeps its own book. Only ContentError is caught; any other exception propagates.
    try {
        *book = m_services.books.load(m_bookPath);
    } catch (const ContentError &) {
        book->clear(); // no words: nothing to start
    }
    m_book = std::move(book);
    m_wordCount = bookWordCount(*m_book);
}

void Tfrm_BDC_FW::rebuildGroups(int selectGroup)
{
    const int choice = cmb_zushu->currentIndex();
    // An index outside the choices, such as -1 on an empty combo, falls back to 10 groups.
    const int n
        = choice >= 0 && choice < groupCountChoices().size() ? groupCountChoices()[choice].groups : 10;
    m_groups = memorisingGroups(m_wordCount, n);
    {
        const QSignalBlocker quiet(cmb_curzu);
        cmb_curzu->clear();
        for (const MemorisingGroup &group : std::as_const(m_groups))
            cmb_curzu->addItem(group.caption);
        if (!m_groups.isEmpty())
            cmb_curzu->setCurrentIndex(selectGroup >= 0 && selectGroup < m_groups.size() ? selectGroup : 0);
    }
    computeRange();
}

void Tfrm_BDC_FW::computeRange()
{
    // An empty group list reports 0 words, which also disables the start button.
    const int count = m_groups.isEmpty() ? 0 : range().count;
    lblinfo->setText(u"当前所选的组数中，单词数量为："_s + QString::number(count) + u"个"_s);
    btnkey->setEnabled(count > 0);
}

MemorisingGroup Tfrm_BDC_FW::range() const
{
    const int index = cmb_curzu->currentIndex();
    if (index < 0 || index >= m_groups.size())
        return { 1, 1, 0, QString() };
    return m_groups[index];
}

void Tfrm_BDC_FW::cmb_bookChange(int)
{
    {
        // Blocked so cmb_zushuChange does not rebuild the groups from the previous book's word
        // count before the new book is loaded.
        const QSignalBlocker quiet(cmb_zushu);
        cmb_zushu->setCurrentIndex(0); // "分成20组"
    }
    loadBook();
    rebuildGroups(0);
}

void Tfrm_BDC_FW::cmb_zushuChange(int) { rebuildGroups(0); }

void Tfrm_BDC_FW::cmb_curzuChange(int) { computeRange(); }

// Combo indices are stored rather than texts, which is why Timer1Timer checks them against the
// current lists.
void Tfrm_BDC_FW::saveChoice() const
{
    const std::unique_ptr<QSettings> settings = openSettings();
    settings->setValue(u"volume"_s, cmb_book->currentIndex());
    settings->setValue(u"groups"_s, cmb_zushu->currentIndex());
    settings->setValue(u"group"_s, cmb_curzu->currentIndex());
}

void Tfrm_BDC_FW::btnkeyClick()
{
    // Nothing happens for an empty range or when no window service is present.
    if (range().count < 1 || !m_services.windows)
        return;
    // Saved before opening, so the choice is kept even if the memorising window fails to open;
    // this window closes only when the open succeeds.
    saveChoice();
    // The memorising window takes this window's book and range when it is made.
    if (m_services.windows->open(WindowId::Memorising))
        close();
}

} // namespace qb
