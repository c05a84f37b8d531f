/*
 * Holds the point-reading viewer's state: which volume, strip cell, page label and units are
 * shown, and the spread's picture and regions at the current scale. openVolume() and selectCell()
 * change the page and end in loadSpread(), which sizes the picture rect from the scale, decodes
 * the picture, centres it and reads the regions of the previous and current units. fit(),
 * setScale() and setViewSize() change only sizes, so a loadSpread() or centrePicture() must follow
 * before the picture and regions catch up. Region lookups and sound paths read the spread that was
 * loaded last.
 */
#include "pagemodel.h"

#include "common/regularfile.h"
#include "content/contents.h"
#include "content/lrcfile.h"

#include <QFile>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace qb
{

PageModel::PageModel(ContentRoot root, EditionSettings settings)
    : m_root(std::move(root))
    , m_settings(std::move(settings))
{
    // The picture rect is sized before any volume opens, so pictureSize() already has a value
    // derived from the scale.
    m_pictureRect.setSize(scaledPictureSize(baseSize(), m_scale));
}

QSize PageModel::baseSize() const { return QSize(m_settings.BookWidth, m_settings.BookHeight); }

void PageModel::openVolume(int number, const QString &folder)
{
    m_volumeFolder = folder;
    m_volumeNumber = number;
    // A volume number outside 1 to BookPages.size() gives a page count of 0.
    m_pageCount
        = number >= 1 && number <= int(m_settings.BookPages.size()) ? m_settings.BookPages[number - 1] : 0;
    m_strip = PageStrip(m_pageCount, m_settings.pageLabels(number));
    // The state is reset before loading so that the contents page is the spread that loads.
    resetToContents();
    loadSpread();
}

void PageModel::resetToContents()
{
    m_stripRow = 0;
    m_stripColumn = 0;
    m_pageLabel = QStringView(ContentsLabel).toString();
    m_currentUnit = QStringView(ContentsLabel).toString();
    m_previousUnit.clear();
}

PageModel::Selection PageModel::selectCell(int column, int row)
{
    const QString label = m_strip.label(column, row);
    // An empty cell changes nothing; LastPage is returned instead of Refused once the selected
    // cell has reached the end of the pages.
    if (label.isEmpty())
        return m_strip.lastPageReached(m_stripColumn, m_stripRow) ? Selection::LastPage : Selection::Refused;
    m_stripRow = row;
    m_stripColumn = column;
    m_pageLabel = label;
    // The previous unit is cleared first so that an earlier spread's value cannot carry over when
    // the lookup does not set one.
    m_previousUnit.clear();
    lookUpUnit();
    loadSpread();
    return Selection::Selected;
}

void PageModel::lookUpUnit()
{
    // The contents page is its own unit, so no contents file is read for it.
    if (m_pageLabel == QStringView(ContentsLabel)) {
        m_currentUnit = m_pageLabel;
        return;
    }
    // An unreadable contents file leaves the spread without a unit: its
    // picture still shows, with no regions.
    const LrcLines contents = readLrcFile(m_root.contentsFile(m_settings.CurEdition, m_volumeFolder));
    const PageUnits units = contents.ok() ? lookupPageUnits(contents.lines, m_pageLabel) : PageUnits {};
    m_currentUnit = units.current;
    m_previousUnit = units.previous;
}

void PageModel::loadSpread()
{
    m_pictureRect.setSize(scaledPictureSize(baseSize(), m_scale));
    const QString picturePath = m_root.pagePicture(m_settings.CurEdition, m_volumeFolder, m_pageLabel);
    const QSize shown = m_pictureRect.size();
    // At scale 0 nothing shows, so nothing needs decoding.
    QFile pictureFile;
    if (!shown.isEmpty() && openRegularFile(pictureFile, picturePath)) {
        QImageReader reader(&pictureFile);
        reader.setAutoTransform(true);
        const QSize natural = reader.size();
        // Shown smaller than the picture: decode straight to the shown size,
        // which lets the JPEG decoder skip work. Shown larger: keep the picture
        // as it is and let painting enlarge the part in view, so that a deep
        // zoom never holds a giant image.
        if (natural.isValid() && shown.width() <= natural.width() && shown.height() <= natural.height())
            reader.setScaledSize(shown);
        QImage image = reader.read();
        // A picture that cannot be read leaves the last one in place.
        if (!image.isNull())
            m_picture = std::move(image);
    }
    // The picture is centred across and placed at the top before the regions are built, because
    // loadSpreadRegions() positions them from pictureRect().topLeft().
    centrePicture();
    m_pictureRect.moveTop(0);

    // A previous unit of one character or none counts as absent.
    const QString previousFile = m_previousUnit.size() > 1
        ? m_root.pageRegions(m_settings.CurEdition, m_volumeFolder, m_previousUnit)
        : QString();
    const QString currentFile = m_root.pageRegions(m_settings.CurEdition, m_volumeFolder, m_currentUnit);
    // When a previous unit exists but its regions file cannot be named, the whole spread fails
    // with CannotOpen and has no regions.
    if (m_previousUnit.size() > 1 && previousFile.isEmpty()) {
        m_spread = SpreadRegions {};
        m_spread.error = LrcError::CannotOpen;
        return;
    }
    m_spread = loadSpreadRegions(m_pageLabel, previousFile, currentFile, m_scale, m_pictureRect.topLeft());
    // Dropping a previous unit that the regions did not use makes recordingFor() fall back to the
    // current unit.
    if (m_spread.error == LrcError::None && !m_spread.previousUsed)
        m_previousUnit.clear();
}

void PageModel::centrePicture()
{
    // For example, a 1000-wide view and an 800-wide picture give a left edge of 100; a 1200-wide
    // picture gives −100, which becomes 0.
    const int left = (m_viewSize.width() - m_pictureRect.width()) / 2;
    m_pictureRect.moveLeft(left >= 1 ? left : 0);
}

void PageModel::fit()
{
    // Only the size changes here; the picture and regions stay as they were until the next
    // loadSpread().
    m_scale = fitScale(m_viewSize, baseSize());
    m_pictureRect.setSize(scaledPictureSize(baseSize(), m_scale));
}

void PageModel::setScale(int scale)
{
    m_scale = scale;
    m_pictureRect.setSize(scaledPictureSize(baseSize(), m_scale));
}

bool PageModel::followLink(const QString &target)
{
    const PageStrip::Cell cell = m_strip.find(target);
    if (!cell.found())
        return false;
    selectCell(cell.column, cell.row);
    return true;
}

const Region *PageModel::regionAt(QPoint point) const
{
    // Regions built later lie on top.
    for (qsizetype i = m_spread.regions.size() - 1; i >= 0; --i)
        if (m_spread.regions[i].bounds.contains(point))
            return &m_spread.regions[i];
    return nullptr;
}

const Region *PageModel::region(int number) const
{
    // Numbers are 1-based: 0, negative numbers and numbers past the count give null.
    return number >= 1 && number <= m_spread.regions.size() ? &m_spread.regions[number - 1] : nullptr;
}

QString PageModel::recordingFor(const Region &region) const
{
    // A region is on the left page when its left edge lies before the picture's middle; a picture
    // at 100 that is 800 wide has its middle at 500.
    const bool leftPage = region.bounds.left() < m_pictureRect.left() + m_pictureRect.width() / 2;
    const QString &unit = !m_previousUnit.isEmpty() && leftPage ? m_previousUnit : m_currentUnit;
    return m_root.unitRecording(m_settings.CurEdition, m_volumeFolder, unit);
}

QString PageModel::wordSoundFor(const Region &region) const
{
    // Surrounding whitespace is trimmed off the region's value before the sound file is looked up.
    return m_root.textSound(m_settings.CurEdition, region.value.trimmed());
}

} // namespace qb
