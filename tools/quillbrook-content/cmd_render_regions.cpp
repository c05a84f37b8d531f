#include "command.h"

#include "common/regularfile.h"
#include "content/contentpaths.h"
#include "content/contents.h"
#include "content/lrcfile.h"
#include "content/regions.h"

#include <QDir>
#include <QFile>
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

struct Region {
    qb::RegionLine line;
    bool previous = false;
};

/// The spread's regions in the viewer's order: the previous unit's lines that
/// name the label anywhere (when it has any), then the current unit's.
QList<Region> spreadRegions(const qb::ContentRoot &root, const QString &edition, const QString &volume,
    const QString &label, QStringList &notes)
{
    const qb::LrcLines contents = qb::readLrcFile(root.contentsFile(edition, volume));
    if (!contents.ok())
        notes.append(u"contents file: "_s + contents.errorText());
    const qb::PageUnits units = qb::lookupPageUnits(contents.lines, label);
    QList<Region> out;
    auto take = [&](const QString &unit, bool previous) {
        const qb::LrcLines file = qb::readLrcFile(root.pageRegions(edition, volume, unit));
        if (!file.ok()) {
            notes.append(unit + u": "_s + file.errorText());
            return;
        }
        for (const QString &line : file.lines) {
            const bool match = previous ? line.contains(label) : line.contains(u"｛"_s + label);
            if (!match)
                continue;
            if (auto r = qb::readRegionLine(line))
                out.append({ *r, previous });
        }
    };
    if (units.previous.size() > 1)
        take(units.previous, true);
    take(units.current, false);
    notes.append(u"unit \"%1\"%2"_s.arg(
        units.current, units.previous.isEmpty() ? QString() : u", previous \"%1\""_s.arg(units.previous)));
    return out;
}

int renderRegions(const QStringList &args)
{
    if (args.size() < 4)
        return qb::tool::fail(u"usage: render-regions DATA_DIR EDITION VOLUME OUT_DIR [LABEL...]"_s);
    const qb::ContentRoot root = qb::ContentRoot::fromDataDir(args[0]);
    const QString edition = args[1];
    const QString volume = args[2];
    const QString outDir = args[3];
    QStringList labels = args.mid(4);
    if (labels.isEmpty()) {
        const QDir pictures(QFileInfo(root.pagePicture(edition, volume, u"目录"_s)).path());
        for (const QString &f : pictures.entryList({ u"*.jpg"_s }, QDir::Files, QDir::Name))
            labels.append(QFileInfo(f).completeBaseName());
    }
    if (labels.isEmpty())
        return qb::tool::fail(u"no page pictures for %1 %2"_s.arg(edition, volume));
    QDir().mkpath(outDir);
    QTextStream out(stdout);
    for (const QString &label : std::as_const(labels)) {
        QFile picture;
        QImage image;
        if (qb::openRegularFile(picture, root.pagePicture(edition, volume, label)))
            image = QImageReader(&picture).read();
        if (image.isNull())
            return qb::tool::fail(u"cannot read the picture of %1"_s.arg(label));
        image = image.convertToFormat(QImage::Format_RGB32);
        QStringList notes;
        const QList<Region> regions = spreadRegions(root, edition, volume, label, notes);
        QPainter p(&image);
        QFont font(u"Noto Sans CJK SC"_s);
        font.setPixelSize(13);
        p.setFont(font);
        int number = 0;
        for (const Region &r : regions) {
            if (++number > 320)
                break;
            const QRect rect(r.line.head.x, r.line.head.y, r.line.head.w, r.line.head.h);
            const QColor c = colourOf(r.line.kind);
            p.setPen(QPen(c, 2, r.previous ? Qt::DashLine : Qt::SolidLine));
            p.setBrush(QColor(c.red(), c.green(), c.blue(), 40));
            p.drawRect(rect);
            p.setPen(c.darker(150));
            p.drawText(rect.topLeft() + QPoint(2, 12), QString::number(number));
        }
        p.end();
        const QString file = QDir(outDir).filePath(label + u".png"_s);
        if (!image.save(file))
            return qb::tool::fail(u"cannot write %1"_s.arg(file));
        out << file << ": " << regions.size() << " regions, " << notes.join(u"; "_s) << '\n';
    }
    return 0;
}

qb::tool::Registration reg(
    { u"render-regions"_s, u"DATA_DIR EDITION VOLUME OUT_DIR [LABEL...]"_s, renderRegions, true });

} // namespace
