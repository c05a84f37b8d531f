/*
 * Times what choosing a unit and finding a word's sound cost in path lookups, on an edition
 * generated once into a temporary folder. The edition has an XML catalogue of grades 3 to 6, two
 * volumes each, 12 units per volume, with lesson, timing and picture files and 3000 word sounds.
 * edition() builds it on first use and all three benchmarks share it. The cold benchmark makes a
 * new ContentRoot every iteration; the warm one keeps one root and catalogue and cycles twelve
 * units of one volume.
 */
#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/storedtext.h"
#include "content/unitselection.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace
{

/// An edition laid out like real content, with folder names in another
/// letter case than the program asks for, so every lookup takes the slow road.
class Edition
{
public:
    Edition()
    {
        QByteArray catalogue = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tree>\n";
        // The catalogue nests tree, then grade nodes, then volume nodes, then unit nodes. Volume
        // names follow the pattern "%1年级%2册"; for example, grade 4 with half = 1 gives "4年级下册".
        for (int grade = 3; grade <= 6; ++grade) {
            catalogue += "<node text=\"" + QByteArray::number(grade)
                + "年级\" ImageIndex=\"0\" SelectedIndex=\"0\">\n";
            for (int half = 0; half < 2; ++half) {
                const QString volume = u"%1年级%2册"_s.arg(grade).arg(half ? u"下"_s : u"上"_s);
                catalogue += "<node text=\"" + volume.toUtf8() + "\" ImageIndex=\"1\" SelectedIndex=\"1\">\n";
                for (int unit = 1; unit <= 12; ++unit) {
                    const QString name = u"Unit %1 Lesson"_s.arg(unit);
                    catalogue
                        += "<node text=\"" + name.toUtf8() + "\" ImageIndex=\"2\" SelectedIndex=\"2\"/>\n";
                    // Each unit's files are named after its catalogue text. For example, grade 3,
                    // first half, unit 11 gives "DATA/PQ/LESSON/3年级上册/LESSON/Unit 11 Lesson.MP3".
                    touch(u"DATA/PQ/LESSON/"_s + volume + u"/LESSON/"_s + name + u".MP3"_s);
                    touch(u"DATA/PQ/LESSON/"_s + volume + u"/ORIGINAL/"_s + name + u".LRC"_s);
                }
                for (int page = 1; page <= 60; ++page)
                    touch(u"DATA/PQ/LESSON/"_s + volume + u"/PICTURE/"_s + QString::number(page) + u".jpg"_s);
                catalogue += "</node>\n";
            }
            catalogue += "</node>\n";
        }
        catalogue += "</tree>\n";
        write(u"DATA/PQ/XML/unit.xml"_s, catalogue);
        for (int book = 1; book <= 8; ++book)
            touch(u"DATA/PQ/XML/HANZI%1.XML"_s.arg(book));
        for (int word = 0; word < 3000; ++word)
            touch(u"DATA/PQ/SOUND/"_s + qb::SoundName(u"word%1"_s.arg(word)) + u".mp3"_s);
    }

    QString folder() const { return m_dir.path(); }

private:
    void touch(const QString &relative) { write(relative, "x"); }
    void write(const QString &relative, const QByteArray &bytes)
    {
        const QString path = m_dir.filePath(relative);
        // Creates every missing parent folder of the file before it is opened.
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes);
    }

    QTemporaryDir m_dir;
};

Edition &edition()
{
    // Built on the first call and kept until exit. The QTemporaryDir member deletes the whole
    // folder when it is destroyed.
    static Edition e;
    return e;
}

/// What selecting a unit costs in paths: catalogue read, numbers, every path.
void BM_UnitSelectionCold(benchmark::State &state)
{
    for (auto _ : state) {
        // A new root each iteration, so every lookup in this iteration starts from an empty
        // listing cache.
        const qb::ContentRoot root(edition().folder()); // empty listing cache
        const qb::Catalogue catalogue = qb::Catalogue::read(root.catalogue(u"PQ"_s));
        // *place is dereferenced without a check, so these indices must name a unit that exists in
        // the generated catalogue.
        const auto place = qb::findUnit(catalogue, 3, 1, 11);
        benchmark::DoNotOptimize(qb::deriveUnitSelection(root, u"PQ"_s, *place));
    }
}
BENCHMARK(BM_UnitSelectionCold)->Unit(benchmark::kMillisecond);

void BM_UnitSelectionWarm(benchmark::State &state)
{
    const qb::ContentRoot root(edition().folder());
    const qb::Catalogue catalogue = qb::Catalogue::read(root.catalogue(u"PQ"_s));
    int unit = 0;
    for (auto _ : state) {
        // unit++ % 12 cycles through all twelve units of one volume. The root is reused, so its
        // cache fills on the first pass.
        const auto place = qb::findUnit(catalogue, 2, 0, unit++ % 12);
        benchmark::DoNotOptimize(qb::deriveUnitSelection(root, u"PQ"_s, *place));
    }
}
BENCHMARK(BM_UnitSelectionWarm)->Unit(benchmark::kMicrosecond);

void BM_WordSoundPath(benchmark::State &state)
{
    const qb::ContentRoot root(edition().folder());
    int word = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(root.textSound(u"PQ"_s, u"word%1"_s.arg(word++ % 3000)));
}
BENCHMARK(BM_WordSoundPath)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
