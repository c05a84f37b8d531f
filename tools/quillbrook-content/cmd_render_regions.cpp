/*
 * For one content folder and volume, draws each page picture's regions and writes one PNG per
 * label. Arguments are checked in order (data folder, content folder, volume, then every label),
 * and each failure names what exists instead. Regions from the previous unit, when one is named,
 * are outlined dashed, and the current unit's are outlined solid. Each is filled in its kind's
 * colour and numbered in drawing order. One stdout line per page gives the region count and notes
 * on units and read failures.
 */
#include "command.h"

#include "common/regularfile.h"
#include "content/contentpaths.h"
#include "content/contents.h"
#include "content/lrcfile.h"
#include "content/regions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTextStream>

using namespace Qt::StringLiterals;

// Draws the regions the program's own readers parse over a spread's picture,
// so an author sees what a click will hit.

namespace
{

QColor colourOf(qb::RegionKind kind)
{
    // Inert, Other and any unnamed kind share the purple fallback.
    switch (kind) {
    case qb::RegionKind::Link:
        return QColor(0, 120, 255);
    case qb::RegionKind::Word:
        return QColor(0, 170, 60);
    case qb::RegionKind::Sentence:
        return QColor(230, 30, 30);
    case qb::RegionKind::Explanation:
        return QColor(200, 120, 0);
    case qb::RegionKind::Inert:
    case qb::RegionKind::Other:
        break;
    }
    return QColor(140, 0, 200);
}

// Pairs a parsed region line with whether it came from the previous unit, which sets the dash
// style.
struct Region {
    qb::RegionLine line;
    bool previous = false;
};

/// The spread's regions in the viewer's order: the previous unit's lines that
/// name the label anywhere (when it has any), then the current unit's.
QList<Region> spreadRegions(const qb::ContentRoot &root, const QString &folder, const QString &volume,
    const QString &label, QStringList &notes)
{
    const qb::LrcLines contents = qb::readLrcFile(root.contentsFile(folder, volume));
    // An unreadable contents file is noted but does not stop the command; the lookup still runs on
    // contents.lines.
    if (!contents.ok())
        notes.append(u"contents file: "_s + contents.errorText());
    const qb::PageUnits units = qb::lookupPageUnits(contents.lines, label);
    QList<Region> out;
    auto take = [&](const QString &unit, bool previous) {
        const qb::LrcLines file = qb::readLrcFile(root.pageRegions(folder, volume, unit));
        if (!file.ok()) {
            notes.append(unit + u": "_s + file.errorText());
            return;
        }
        for (const QString &line : file.lines) {
            // Previous-unit lines match the label anywhere in the line. Current-unit lines match
            // only right after the full-width brace.
            const bool match = previous ? line.contains(label) : line.contains(u"｛"_s + label);
            if (!match)
                continue;
            // Lines that readRegionLine cannot parse are dropped without a note.
            if (auto r = qb::readRegionLine(line))
                out.append({ *r, previous });
        }
    };
    // A previous unit name of one character or none is not read, so "" or "5" is skipped but "U4"
    // is read.
    if (units.previous.size() > 1)
        take(units.previous, true);
    take(units.current, false);
    notes.append(u"unit \"%1\"%2"_s.arg(
        units.current, units.previous.isEmpty() ? QString() : u", previous \"%1\""_s.arg(units.previous)));
    return out;
}

/// The sub-folders of `folder`, for a message that offers the right name.
QString foldersIn(const QString &folder, const QStringList &skipped = {})
{
    // Sorted by name, so the list offered is stable.
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : skipped)
        names.removeAll(name);
    return names.isEmpty() ? u"none"_s : names.join(u", "_s);
}

int renderRegions(const QStringList &args)
{
    if (args.size() < 4)
        return qb::tool::fail(u"usage: render-regions DATA_DIR FOLDER VOLUME OUT_DIR [LABEL...]"_s);
    if (!QFileInfo(args[0]).isDir())
        return qb::tool::fail(args[0] + u": not a folder"_s);
    const qb::ContentRoot root = qb::ContentRoot::fromDataDir(args[0]);
    const QString folder = args[1];
    const QString volume = args[2];
    const QString outDir = args[3];
    // Say which of the three names was not found, and what there is instead.
    const QString contentFolder = root.file({ u"Data"_s, folder });
    if (contentFolder.isEmpty() || !QFileInfo(contentFolder).isDir())
        return qb::tool::fail(u"no content folder \"%1\" in %2 (there are: %3)"_s.arg(folder,
            root.dataFolder(), foldersIn(root.dataFolder(), { u"systxt"_s, u"sndsoft"_s, u"picture"_s })));
    const QString lessons = root.file({ u"Data"_s, folder, u"Lesson"_s });
    const QString volumePath = root.file({ u"Data"_s, folder, u"Lesson"_s, volume });
    if (volumePath.isEmpty() || !QFileInfo(volumePath).isDir())
        return qb::tool::fail(
            u"no volume \"%1\" in folder %2 (there are: %3)"_s.arg(volume, folder, foldersIn(lessons)));
    // Only the folder part of this picture path is used, so that picture need not exist.
    const QDir pictures(QFileInfo(root.pagePicture(folder, volume, u"目录"_s)).path());
    QStringList pages;
    for (const QString &f : pictures.entryList({ u"*.jpg"_s }, QDir::Files, QDir::Name))
        pages.append(QFileInfo(f).completeBaseName());
    QStringList labels = args.mid(4);
    if (labels.isEmpty())
        labels = pages;
    if (labels.isEmpty())
        return qb::tool::fail(u"no page pictures for %1 %2"_s.arg(folder, volume));
    // All labels are checked before the output folder is made or anything is written.
    for (const QString &label : std::as_const(labels))
        if (!QFileInfo(root.pagePicture(folder, volume, label)).isFile())
            return qb::tool::fail(u"no page \"%1\" in %2 %3 (the pages are: %4)"_s.arg(
                label, folder, volume, pages.isEmpty() ? u"none"_s : pages.join(u", "_s)));
    QDir().mkpath(outDir);
    QTextStream out(stdout);
    for (const QString &label : std::as_const(labels)) {
        QFile picture;
        QImage image;
        if (qb::openRegularFile(picture, root.pagePicture(folder, volume, label)))
            image = QImageReader(&picture).read();
        if (image.isNull())
            return qb::tool::fail(
                u"cannot read the picture of %1 (%2)"_s.arg(label, root.pagePicture(folder, volume, label)));
        // RGB32 lets the painter draw on any picture, including indexed formats, which QPainter
        // cannot paint on.
        image = image.convertToFormat(QImage::Format_RGB32);
        QStringList notes;
        const QList<Region> regions = spreadRegions(root, folder, volume, label, notes);
        QPainter p(&image);
        QFont font(u"Noto Sans CJK SC"_s);
        font.setPixelSize(13);
        p.setFont(font);
        int number = 0;
        for (const Region &r : regions) {
            // Only the first 320 regions are drawn, but the printed count still includes all of
            // them.
            if (++number > 320)
                break;
            const QRect rect(r.line.head.x, r.line.head.y, r.line.head.w, r.line.head.h);
            const QColor c = colourOf(r.line.kind);
            p.setPen(QPen(c, 2, r.previous ? Qt::DashLine : Qt::SolidLine));
            // The outline colour at alpha 40 of 255, so the picture shows through.
            p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
            p.drawRect(rect);
            p.setPen(c.darker(150));
            p.drawText(rect.topLeft() + QPoint(2, 12), QString::number(number));
        }
        p.end();
        const QString file = QDir(outDir).filePath(label + u".png"_s);
        // A failed save stops the command, and pages already written stay.
        if (!image.save(file))
            return qb::tool::fail(u"cannot write %1"_s.arg(file));
        out << file << ": " << regions.size() << " regions, " << notes.join(u"; "_s) << '\n';
    }
    return 0;
}

qb::tool::Registration reg(
    { u"render-regions"_s, u"DATA_DIR FOLDER VOLUME OUT_DIR [LABEL...]"_s, renderRegions, true });

} // namespace
