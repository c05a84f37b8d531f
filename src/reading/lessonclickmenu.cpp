// The viewer menu `pmpoplist` and the volume list `popbook`.
#include "reading/sentenceplayback.h"
#include "reading/spreadview.h"
#include "reading/tfrm_lessonclick.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace qb
{

// Appends an action captioned `caption` to `menu` and gives it `name` as its object name; the
// caption is what shows, and the object name is what tells the items apart.
QAction *Tfrm_LessonClick::menuItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void Tfrm_LessonClick::buildMenu()
{
    pmpoplist = new QMenu(this);
    pmpoplist->setObjectName(u"pmpoplist"_s);
    ntrans = menuItem(pmpoplist, u"ntrans"_s, u"中文翻译（已开启）"_s);
    // The caption follows the state that toggleTranslation() returns, so each click switches the
    // translation and relabels the item to match; the item starts captioned as on.
    connect(ntrans, &QAction::triggered, this, [this] {
        ntrans->setText(imgshow->toggleTranslation() ? u"中文翻译（已开启）"_s : u"中文翻译（已关闭）"_s);
    });
    pmpoplist->addSeparator();

    QMenu *fudu = pmpoplist->addMenu(u"句子复读（单词除外）"_s);
    fudu->setObjectName(u"mnu_fudu"_s);
    // The exclusive group keeps exactly one of the five repeat counts checked, like radio items;
    // the item for one reading starts checked.
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    for (int count = 1; count <= 5; ++count) {
        QAction *item = menuItem(fudu, u"mnu_fudu_%1"_s.arg(count), u"朗读%1次"_s.arg(count));
        item->setCheckable(true);
        item->setChecked(count == 1);
        group->addAction(item);
        // `count` is captured by value, so each item passes its own number, 1 to 5, to
        // setRepeatCount().
        connect(item, &QAction::triggered, this, [this, count] { m_playback->setRepeatCount(count); });
        mnu_fudu.append(item);
    }
    pmpoplist->addSeparator();

    QMenu *original = pmpoplist->addMenu(u"原始图片放大"_s);
    original->setObjectName(u"N4"_s);
    const struct {
        const char16_t *name;
        const char16_t *caption;
        int scale;
    } fixed[] = {
        { u"N301", u"原始图片放大20%", 121 },
        { u"N303", u"原始图片放大30%", 133 },
        { u"N302", u"原始图片放大40%", 146 },
        { u"N401", u"原始图片放大50%", 150 },
        { u"N501", u"原始图片放大80%", 180 },
        { u"N801", u"原始图片放大100%", 200 },
    };
    // Each entry's scale is stored as the action's data and passed to zoomTo() when the entry is
    // chosen.
    for (const auto &item : fixed) {
        QAction *action
            = menuItem(original, QStringView(item.name).toString(), QStringView(item.caption).toString());
        action->setData(item.scale);
        // The scale is copied into a local int for the lambda, because `fixed` is a local array
        // that is gone once buildMenu() returns.
        const int scale = item.scale;
        connect(action, &QAction::triggered, this, [this, scale] { zoomTo(scale); });
        zoomItems.append(action);
    }
    QAction *larger = menuItem(pmpoplist, u"N101"_s, u"图片放大10%"_s);
    connect(larger, &QAction::triggered, this, [this] { zoomBy(110); });
    QAction *smaller = menuItem(pmpoplist, u"N102"_s, u"图片缩小10%"_s);
    connect(smaller, &QAction::triggered, this, [this] { zoomBy(90); });
    QAction *fitItem = menuItem(pmpoplist, u"N2"_s, u"默认图片大小"_s);
    connect(fitItem, &QAction::triggered, this, &Tfrm_LessonClick::fitZoom);
    // zoomItems ends up holding the six fixed zooms first, then these three, in that order.
    zoomItems << larger << smaller << fitItem;
    pmpoplist->addSeparator();

    connect(menuItem(pmpoplist, u"N14"_s, u"提示字号变大"_s), &QAction::triggered, imgshow,
        &SpreadView::hintFontLarger);
    connect(menuItem(pmpoplist, u"N1"_s, u"提示字号变小"_s), &QAction::triggered, imgshow,
        &SpreadView::hintFontSmaller);
    connect(menuItem(pmpoplist, u"N15"_s, u"默认提示字号"_s), &QAction::triggered, imgshow,
        &SpreadView::hintFontDefault);
    pmpoplist->addSeparator();

    // The speed lambdas below capture this raw pointer and use `this` as their connection context,
    // so they are disconnected along with the window.
    SentencePlayback *playback = m_playback.get();
    connect(
        menuItem(pmpoplist, u"N16"_s, u"停止播放"_s), &QAction::triggered, playback, &SentencePlayback::stop);
    connect(menuItem(pmpoplist, u"N23"_s, u"继续播放（也可双击图片）"_s), &QAction::triggered, playback,
        &SentencePlayback::resume);
    connect(menuItem(pmpoplist, u"N22"_s, u"暂停播放（也可双击图片）"_s), &QAction::triggered, playback,
        &SentencePlayback::pause);
    pmpoplist->addSeparator();

    connect(menuItem(pmpoplist, u"N19"_s, u"语速变快10%"_s), &QAction::triggered, this,
        [playback] { playback->changeSpeed(1.1f); });
    connect(menuItem(pmpoplist, u"N20"_s, u"语速变慢10%"_s), &QAction::triggered, this,
        [playback] { playback->changeSpeed(0.9f); });
    connect(menuItem(pmpoplist, u"N21"_s, u"正常语速"_s), &QAction::triggered, playback,
        &SentencePlayback::normalSpeed);

    popbook = new QMenu(this);
    popbook->setObjectName(u"popbook"_s);
    // One entry per caption, numbered from 1 and carrying its number as data. Entries past
    // visibleCount exist but stay hidden.
    for (int number = 1; number <= m_volumes.captions.size(); ++number) {
        QAction *entry = popbook->addAction(m_volumes.caption(number));
        entry->setData(number);
        entry->setVisible(number <= m_volumes.visibleCount);
        connect(entry, &QAction::triggered, this, [this, number] { openVolume(number); });
    }
}

} // namespace qb
