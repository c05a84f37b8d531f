// The catalogue's highlight follows the loaded unit whatever the mouse does
// while the tree collapses and expands under it.
#include "shellfixture.h"

#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

using qb::test::MainFixture;

// Six volumes; the word book of the last one is missing.
const int UnitCounts[] = { 3, 4, 2, 2, 2, 2 };
// Volume names in tree order; index v here matches node(0, v) and the v + 1 in the file names.
const char16_t *const Volumes[]
    = { u"三年级上册", u"三年级下册", u"四年级上册", u"四年级下册", u"五年级上册", u"五年级下册" };

// Writes a catalogue with six volumes and a word book for each volume but the last, then starts
// and shows the main window.
struct CatalogueFixture : MainFixture {
    void SetUp() override
    {
        QString xml = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
                      u" <book text=\"人教版PEP\" ImageIndex=\"0\" SelectedIndex=\"0\">\n"_s;
        for (int v = 0; v < 6; ++v) {
            xml += u"  <v text=\"%1\" ImageIndex=\"1\" SelectedIndex=\"1\">\n"_s.arg(
                QString::fromUtf16(Volumes[v]));
            QByteArray book = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<hanzi>\n";
            for (int u = 0; u < UnitCounts[v]; ++u) {
                xml += u"   <u text=\"Unit %1\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n"_s.arg(u + 1);
                // Unit numbers are padded to two digits: the third unit of the second volume gets
                // lesson203_1.
                const QString key = u"lesson%1%2_1"_s.arg(v + 1).arg(u + 1, 2, 10, QLatin1Char('0'));
                book += qb::test::wordElement(key, u"w%1%2"_s.arg(v + 1).arg(u + 1), u"词"_s);
            }
            xml += u"  </v>\n"_s;
            // The sixth volume gets no word book, so loading any of its units fails, which the
            // last case relies on.
            if (v < 5)
                content.write(u"Data/PQ/xml/hanzi%1.xml"_s.arg(v + 1), book + "</hanzi>\n");
        }
        content.write(u"Data/PQ/xml/unit.xml"_s, (xml + u" </book>\n</root>\n"_s).toUtf8());
        start();
        showWindow();
        // A fixed height keeps the row positions the same on any screen, so expanding volumes
        // moves rows predictably.
        main->tv_mulu->setFixedHeight(300);
    }

    QWidget *viewport() const { return main->tv_mulu->viewport(); }
    QPoint centre(QTreeWidgetItem *item) const { return main->tv_mulu->visualItemRect(item).center(); }
    // Clicks go to the viewport at the row's centre, the point a user would hit.
    void click(QTreeWidgetItem *item) { QTest::mouseClick(viewport(), Qt::LeftButton, {}, centre(item)); }
    void doubleClick(QTreeWidgetItem *item)
    {
        const QPoint at = centre(item);
        // A click first, then mouseDClick: the second press lands where the row was, after the
        // first click may have moved the rows.
        QTest::mouseClick(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport(), Qt::LeftButton, {}, at);
    }
    void drag(QTreeWidgetItem *item)
    {
        const QPoint at = centre(item);
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at);
        // Two moves, 25 then 60 pixels down, pass over other rows before the release.
        QTest::mouseMove(viewport(), at + QPoint(0, 25));
        QTest::mouseMove(viewport(), at + QPoint(0, 60));
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at + QPoint(0, 60));
    }
    /// The volume's expand arrow, left of its text.
    void clickArrow(int volume)
    {
        QTreeWidgetItem *item = node(0, volume);
        const QRect rect = main->tv_mulu->visualItemRect(item);
        const bool wasOpen = item->isExpanded();
        QTest::mouseClick(viewport(), Qt::LeftButton, {},
            QPoint(rect.left() - main->tv_mulu->indentation() / 2, rect.center().y()));
        // The expanded state must flip; otherwise the click landed somewhere else and the case
        // tests nothing.
        ASSERT_NE(item->isExpanded(), wasOpen) << "the arrow click missed";
    }

    /// The one highlighted row is the loaded unit, in view.
    void expectHighlight(int volume, int unit)
    {
        QTreeWidgetItem *loaded = node(0, volume, unit);
        // The session numbers volumes and units from 1, while node indices start at 0.
        EXPECT_EQ(main->globals().CurBookNo, volume + 1);
        EXPECT_EQ(main->globals().CurUnitNo, unit + 1);
        EXPECT_EQ(main->tv_mulu->selectedItems(), QList<QTreeWidgetItem *> { loaded });
        // The loaded unit's volume must be open and its row on screen, not merely selected.
        EXPECT_TRUE(loaded->parent()->isExpanded());
        EXPECT_FALSE(main->tv_mulu->visualItemRect(loaded).isEmpty());
    }
};

TEST_F(CatalogueFixture, TheHighlightIsTheLoadedUnitAfterEveryOrderOfExpandingAndClicking)
{
    struct Case {
        const char *what;
        bool wordMode;
        std::function<void(CatalogueFixture &)> act;
        int volume, unit; ///< the unit then loaded
    };
    const Case cases[] = {
        { "both third-grade volumes open, a click in the lower one", false,
            [](CatalogueFixture &f) {
                f.clickArrow(1);
                f.click(f.node(0, 1, 2));
            },
            1, 2 },
        { "word mode, two volumes open above, a click in the third", true,
            [](CatalogueFixture &f) {
                f.clickArrow(1);
                f.clickArrow(2);
                f.click(f.node(0, 2, 0));
            },
            2, 0 },
        { "a double click whose second press meets another row", false,
            [](CatalogueFixture &f) {
                f.clickArrow(1);
                f.doubleClick(f.node(0, 1, 3));
            },
            1, 3 },
        { "a press dragged down over the rows that moved up", true,
            [](CatalogueFixture &f) {
                f.clickArrow(1);
                f.clickArrow(2);
                f.drag(f.node(0, 2, 1));
            },
            2, 1 },
        { "the loaded volume closed by its arrow and opened again, then a unit", false,
            [](CatalogueFixture &f) {
                f.clickArrow(0);
                f.clickArrow(3);
                f.clickArrow(0);
                f.click(f.node(0, 3, 1));
            },
            3, 1 },
        { "an unreadable unit keeps the previous one, its volume open", false,
            [](CatalogueFixture &f) {
                f.clickArrow(1);
                f.click(f.node(0, 1, 1));
                f.clickArrow(5);
                f.click(f.node(0, 5, 0));
            },
            1, 1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        main->tb_wordStudy->setChecked(c.wordMode);
        main->TB_kwxx->setChecked(!c.wordMode);
        // Each case starts from the first unit loaded, so its expected result does not depend on
        // earlier cases.
        main->tv_mulu->setCurrentItem(node(0, 0, 0));
        expectHighlight(0, 0);
        dialogs.boxes.clear();

        c.act(*this);
        expectHighlight(c.volume, c.unit);
        // A zero wait lets queued events run; the highlight must still be right after them.
        QTest::qWait(0);
        expectHighlight(c.volume, c.unit);
        if (c.wordMode) {
            EXPECT_EQ(moviePlayed(), u"sysdcxx.dat"_s);
            // Word mode is left through the lesson button so the next case starts in lesson mode.
            main->TB_kwxx->click();
        }
        // The lesson menu names the loaded unit's volume.
        EXPECT_EQ(choiceBook(), QString::fromUtf16(Volumes[c.volume]));
    }
}

TEST_F(CatalogueFixture, AVolumeOrKeyboardSelectionLeavesTheLoadedUnitHighlighted)
{
    clickArrow(1);
    click(node(0, 1, 2));
    expectHighlight(1, 2);
    const QStringList words = main->globals().UnitEnglish;

    // Clicking a volume row opens it but neither moves the selection nor reloads the word list.
    click(node(0, 3));
    EXPECT_TRUE(node(0, 3)->isExpanded());
    EXPECT_EQ(main->tv_mulu->selectedItems(), QList<QTreeWidgetItem *> { node(0, 1, 2) });
    EXPECT_EQ(main->globals().UnitEnglish, words);

    // Down from the volume to its first unit loads that unit.
    QTest::keyClick(main->tv_mulu, Qt::Key_Down);
    expectHighlight(3, 0);
}

} // namespace
