#pragma once

#include "content/contentpaths.h"
#include "content/settings.h"
#include "content/spread.h"
#include "reading/pagestrip.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

namespace qb
{

/// The point-reading viewer's model: which volume and spread is shown, the
/// page strip, the unit that serves the spread, and the spread's picture and
/// regions at the current scale. Nothing is cached: every load reads the
/// picture and the timing files again.
class PageModel
{
public:
    PageModel(ContentRoot root, EditionSettings settings);

    enum class Selection {
        Selected,
        Refused, ///< an empty cell
        LastPage, ///< an empty cell past the last page: the child is told so
    };

    /// Shows volume `number` (1 to 12) named `folder` on its contents page.
    void openVolume(int number, const QString &folder);
    /// Selects a strip cell, looks up its unit and loads the spread.
    Selection selectCell(int column, int row);
    /// Loads the picture and regions of the page label and units held now.
    void loadSpread();
    /// The scale at which the whole spread fits the view.
    void fit();
    void setScale(int scale);
    /// The view's size: the fit and the picture's place follow it.
    void setViewSize(QSize size) { m_viewSize = size; }
    QSize viewSize() const { return m_viewSize; }
    /// Centres the picture in the view as a resize does (0 when it is wider).
    void centrePicture();

    /// The contents page of the shown volume, without a lookup.
    void resetToContents();
    /// A link: selects the first strip cell that shows `target`. False, with
    /// nothing changed, when no cell does.
    bool followLink(const QString &target);

    /// The topmost region at `point` (view pixels), or null.
    const Region *regionAt(QPoint point) const;
    /// Region `number` (1-based build order), or null.
    const Region *region(int number) const;
    const QList<Region> &regions() const { return m_spread.regions; }
    const SpreadRegions &spread() const { return m_spread; }

    /// The unit recording a sentence region plays from: the previous unit's
    /// for a region on the left page of the spread where a unit begins.
    QString recordingFor(const Region &region) const;
    /// The sound file of a word region's word.
    QString wordSoundFor(const Region &region) const;

    const PageStrip &strip() const { return m_strip; }
    const QString &volumeFolder() const { return m_volumeFolder; }
    int volumeNumber() const { return m_volumeNumber; }
    int pageCount() const { return m_pageCount; }
    const QString &pageLabel() const { return m_pageLabel; }
    const QString &currentUnit() const { return m_currentUnit; }
    const QString &previousUnit() const { return m_previousUnit; }
    int stripRow() const { return m_stripRow; }
    int stripColumn() const { return m_stripColumn; }
    int scale() const { return m_scale; }
    QSize baseSize() const;
    QSize pictureSize() const { return m_pictureRect.size(); }
    QRect pictureRect() const { return m_pictureRect; }
    /// The spread's picture, drawn stretched to pictureRect(): decoded at the
    /// shown size when that is smaller than the picture; null before the
    /// first picture loads.
    const QImage &picture() const { return m_picture; }
    const ContentRoot &root() const { return m_root; }
    const EditionSettings &settings() const { return m_settings; }

private:
    void lookUpUnit();

    ContentRoot m_root;
    EditionSettings m_settings;
    PageStrip m_strip;
    QString m_volumeFolder;
    int m_volumeNumber = 0;
    int m_pageCount = 0;
    QString m_pageLabel;
    QString m_currentUnit;
    QString m_previousUnit;
    int m_stripRow = 0;
    int m_stripColumn = 0;
    int m_scale = 100;
    QSize m_viewSize;
    QRect m_pictureRect;
    QImage m_picture;
    SpreadRegions m_spread;
};

} // namespace qb
