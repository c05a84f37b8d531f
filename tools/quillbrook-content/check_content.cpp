/*
 * Checks a content root the way the program would read it, reporting each problem to a CheckReport
 * and counting editions, folders, volumes and units in a CheckSummary. checkContent builds a
 * one-off Walk whose run checks the default catalogue first. For each edition it then checks the
 * settings, the content folder (catalogue, word books, unit timing files and recordings) and the
 * point-reading files (contents, page region files and page pictures). Editions sharing a content
 * folder are matched in m_folders by canonical path, and contents and region files in m_visited,
 * so each is checked once however many editions lead to it.
 */
#include "check_content.h"

#include "check_report.h"
#include "check_timing.h"

#include "content/catalogue.h"
#include "content/contentpaths.h"
#include "content/contents.h"
#include "content/editions.h"
#include "content/lrcfile.h"
#include "content/regions.h"
#include "content/settings.h"
#include "content/textnumber.h"
#include "content/unitselection.h"
#include "content/unittiming.h"
#include "content/wordbook.h"
#include "content/wordbookstore.h"
#include "practice/sentencetable.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace qb::tool
{

namespace
{

// Picture indexes a catalogue node may use: 0 to 2.
constexpr int CatalogueImages = 3;
// Options a practice question wants; fewer usable sentences or distinct words only draw a warning.
constexpr int FourOptions = 4;

/// Point-reading opens a volume in the folder named by its volume list
/// caption, whatever the catalogue calls it; grade-3 editions list eight
/// volumes from grade 3. (The reading library's VolumeList holds the same
/// list; the tool keeps to the content library.)
QStringList pointReadingVolumes(const QString &gradeStart)
{
    // Twelve captions, upper then lower term for grades one to six; a GradeStart of exactly "1"
    // keeps all twelve, and any other value drops the first four and keeps eight.
    QStringList captions;
    for (const QString &grade : { u"一"_s, u"二"_s, u"三"_s, u"四"_s, u"五"_s, u"六"_s })
        captions << grade + u"年级上册"_s << grade + u"年级下册"_s;
    return gradeStart == u"1" ? captions : captions.mid(4);
}

/// The labels in the cells of a volume's page strip: cell k holds label k
/// while 2k - 1 <= page count, on (page count + 10) div 8 rows of four.
QStringList stripLabels(int pageCount, const QStringList &labels)
{
    // The page count is clamped to 0..MaxBookPages, and rows are rounded down after adding 10. For
    // 20 pages: (20 + 10) / 8 = 3 rows, 12 cells, and 2k − 1 <= 20 keeps k = 0..10, so at most 11
    // labels. For 0 pages there are four cells but only label 0. Fewer labels simply end the list
    // sooner.
    const qsizetype cells = (qsizetype(std::clamp(pageCount, 0, MaxBookPages)) + 10) / 8 * 4;
    QStringList shown;
    for (qsizetype k = 0; k < cells && k < labels.size() && 2 * k - 1 <= pageCount; ++k)
        shown.append(labels[k]);
    return shown;
}

// An empty path is rejected before any file system query.
bool isFile(const QString &path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

QString quoted(const QString &text) { return u'"' + text + u'"'; }

/// Message boxes break lines with CR; show them as the two characters "\r".
QString visibleBreaks(QString text) { return text.replace(u'\r', u"\\r"_s); }

/// A word book error without the path the report already shows.
QString withoutPath(const QString &message, const QString &path)
{
    const QString prefix = path + u": "_s;
    // Strips only a leading "path: "; a message worded otherwise is kept whole.
    return message.startsWith(prefix) ? message.mid(prefix.size()) : message;
}

/// Unit timing files of a folder, kept so that an edition with another
/// header form sharing the folder can have them read its way too.
struct Folder {
    QSet<int> headerForms;
    QStringList timingFiles;
};

// Holds the report and the running summary for one pass over the root. The sets of seen folders
// and files are not cleared, so a second run would skip what the first saw and add to the same
// summary.
class Walk
{
public:
    Walk(const ContentRoot &root, const WordBookStore &books, CheckReport &report)
        : m_root(root)
        , m_books(books)
        , m_report(report)
    {
    }

    CheckSummary run()
    {
        // The tree shown before an edition is chosen; the edition's catalogue
        // replaces it, so its faults are only warnings.
        checkCatalogue(m_root.fixedFile(u"Data/PQ/xml/unit.xml"), Severity::Warning);
        // The movies (Data/systxt) are checked here, once for the whole
        // folder, when the movie loader can read them.
        for (const Edition &edition : editions())
            checkEdition(edition);
        // editions counts every edition whose settings file exists, including those whose settings
        // then fail to load, so this error appears only when no settings file was found at all.
        if (m_summary.editions == 0) {
            m_report.error(m_root.fixedFile(u"Data/systxt"), 0,
                u"no edition has a settings file Set<code>.ini: the program cannot start"_s);
        }
        return m_summary;
    }

private:
    // Passes no header lines, so the form comes from the RC label alone; the result keys which
    // forms a shared folder was already read with.
    static int headerForm(const QString &rcLabel) { return int(readTimingHeader({}, rcLabel).form); }

    void checkEdition(const Edition &edition)
    {
        const QString settingsPath = m_root.settingsFile(edition.code);
        // A missing settings file is only a warning and leaves the edition uncounted; the reported
        // path is built from the edition code rather than taken from settingsPath.
        if (!isFile(settingsPath)) {
            m_report.warning(m_root.fixedFile(u"Data/systxt") + u"/Set"_s + edition.code + u".ini"_s, 0,
                u"no settings file: choosing %1 in the edition list ends the program"_s.arg(
                    quoted(edition.label)));
            return;
        }
        ++m_summary.editions;
        const SettingsLoad load = loadEditionSettings(m_root, edition.code);
        // A load error ends this edition's checks; the message quotes the box text and caption the
        // program would show.
        if (load.error != SettingsError::None) {
            const ErrorMessage box = settingsErrorMessage(load.error);
            m_report.error(settingsPath, load.problemLine,
                u"%1: the program ends with the message %2 (caption %3)"_s.arg(
                    load.problem, quoted(visibleBreaks(box.text)), quoted(box.caption)));
            return;
        }
        const EditionSettings &s = load.settings;
        // Width and height are checked only when present; a missing key is not reported.
        for (const QString &key : { u"ibook_Width"_s, u"ibook_height"_s }) {
            if (s.ini.contains(u"BasicSet", key) && !parseInteger(s.ini.readString(u"BasicSet", key, {}))) {
                m_report.warning(settingsPath, s.ini.lineOf(u"BasicSet", key),
                    u"%1 is not an integer: the default page size is used"_s.arg(key));
            }
        }

        const int banBenLine = s.ini.lineOf(u"BasicSet", u"BanBen");
        // BanBen must be a plain name and an existing folder below Data before anything in it is
        // checked; either failure ends this edition's checks, point-reading included.
        if (!ContentRoot::isPlainName(s.CurEdition)) {
            m_report.error(settingsPath, banBenLine,
                u"BanBen %1 is not a plain folder name: none of the edition's files can be found"_s.arg(
                    quoted(s.CurEdition)));
            return;
        }
        const QFileInfo folder(m_root.file({ u"Data"_s, s.CurEdition }));
        if (!folder.isDir()) {
            m_report.error(settingsPath, banBenLine,
                u"BanBen names the content folder %1, which does not exist"_s.arg(
                    m_report.shown(folder.filePath())));
            return;
        }

        // Editions may share a content folder: read it once, but read its
        // timing files once more for each further header form.
        const QString key = folder.canonicalFilePath();
        const int form = headerForm(s.CurRCLabel);
        // The first edition reaching a folder checks it fully and fills timingFiles. A later
        // edition with a new header form only rereads those timing files with its own label, and
        // one with a form already seen adds nothing. known stays valid through checkFolder, which
        // does not change m_folders.
        auto known = m_folders.find(key);
        if (known == m_folders.end()) {
            ++m_summary.folders;
            known = m_folders.insert(key, Folder {});
            known->headerForms.insert(form);
            checkFolder(s.CurEdition, s.CurRCLabel, *known);
        } else if (!known->headerForms.contains(form)) {
            known->headerForms.insert(form);
            for (const QString &timing : std::as_const(known->timingFiles))
                checkUnitTimingFile(m_report, timing, s.CurRCLabel);
        }
        // Point-reading is checked for every edition, shared folder or not, since the volume list
        // and page labels come from this edition's settings.
        checkPointReading(settingsPath, s);
    }

    /// Reads a catalogue and reports where the program's build would stop
    /// and nodes it would misread. Nothing when it cannot be read.
    std::optional<Catalogue> checkCatalogue(const QString &path, Severity severity)
    {
        Catalogue catalogue = Catalogue::read(path);
        // Warning severity marks the default catalogue; besides the severity it only changes the
        // wording of the unreadable case.
        const bool isDefault = severity == Severity::Warning;
        if (!catalogue.readable) {
            m_report.add(path, 0, severity,
                u"catalogue cannot be read (%1): %2"_s.arg(catalogue.problem,
                    isDefault ? u"the tree stays empty until an edition is chosen"_s
                              : u"the tree keeps the default catalogue's units"_s));
            return std::nullopt;
        }
        // An incomplete catalogue is reported at the line where reading stopped, and the nodes
        // read before it are still checked.
        if (!catalogue.complete) {
            m_report.add(path, catalogue.stopLine, severity,
                catalogue.problem + u": the tree stops here, this node and all after it are missing"_s);
        }
        checkNodes(path, catalogue.topNodes, 1, severity);
        return catalogue;
    }

    // Levels count from 1: top nodes, volumes, units. A node without children above level three is
    // read as a unit. Level three is the deepest checked: its children are reported but not
    // walked.
    void checkNodes(
        const QString &path, const std::vector<CatalogueNode> &nodes, int level, Severity severity)
    {
        for (const CatalogueNode &node : nodes) {
            // Both picture indexes are checked, so a node with both out of range gets two
            // warnings.
            for (const int index : { node.imageIndex, node.selectedIndex }) {
                if (index < 0 || index >= CatalogueImages) {
                    m_report.warning(path, node.line,
                        u"image index %1 is not 0 to %2: the node shows no picture"_s.arg(index).arg(
                            CatalogueImages - 1));
                }
            }
            if (level < 3 && node.children.empty()) {
                m_report.add(path, node.line, severity,
                    u"%1 %2 has no children, so it is taken for a unit: units must be on level three"_s.arg(
                        level == 1 ? u"top node"_s : u"volume"_s, quoted(node.text)));
            } else if (level == 3 && !node.children.empty()) {
                m_report.add(path, node.line, severity,
                    u"unit %1 has children: units must be on level three, its children cannot be selected"_s
                        .arg(quoted(node.text)));
            }
            if (level < 3)
                checkNodes(path, node.children, level + 1, severity);
        }
    }

    void checkFolder(const QString &edition, const QString &rcLabel, Folder &folder)
    {
        const QString cataloguePath = m_root.catalogue(edition);
        const std::optional<Catalogue> catalogue = checkCatalogue(cataloguePath, Severity::Error);
        if (!catalogue)
            return;
        const auto &tops = catalogue->topNodes;
        for (size_t t = 0; t < tops.size(); ++t) {
            for (size_t v = 0; v < tops[t].children.size(); ++v) {
                const CatalogueNode &volume = tops[t].children[v];
                if (volume.children.empty())
                    continue; // reported as a misplaced unit
                // Volumes are counted even when their name is unusable. Their units are still
                // walked so that unit names are checked, while checkUnit stops before the files.
                ++m_summary.volumes;
                const bool plainVolume = ContentRoot::isPlainName(volume.text);
                if (!plainVolume) {
                    m_report.error(cataloguePath, volume.line,
                        u"volume text %1 is not a plain file name: none of its units' files can be found"_s
                            .arg(quoted(volume.text)));
                }
                // The word book is loaded lazily: std::exchange returns the old false only for the
                // first unit that has a place. The book is therefore read once per volume, using
                // that unit's book number, and a volume with no such unit reads none.
                WordBookDocument book;
                bool bookRead = false;
                for (size_t u = 0; u < volume.children.size(); ++u) {
                    const std::optional<UnitPlace> place = findUnit(*catalogue, int(t), int(v), int(u));
                    if (!place)
                        continue; // a node with children, reported above
                    if (!std::exchange(bookRead, true))
                        loadWordBook(edition, *place, book);
                    ++m_summary.units;
                    checkUnit(edition, rcLabel, cataloguePath, volume.children[u].line, *place, plainVolume,
                        book, folder);
                }
            }
        }
    }

    void loadWordBook(const QString &edition, const UnitPlace &place, WordBookDocument &book)
    {
        const QString shipped = m_root.wordBook(edition, place.bookNo);
        // readPath may give a file other than the shipped one; each such copy is listed once in
        // the summary. The error names the path actually read, and the later word checks depend on
        // book.isLoaded().
        const QString path = m_books.readPath(shipped);
        if (path != shipped && !m_summary.recordCopies.contains(path))
            m_summary.recordCopies.append(path);
        try {
            book.load(path);
        } catch (const ContentError &e) {
            m_report.error(path, 0,
                u"word book of volume %1 cannot be read (%2): "
                "selecting its units shows an error and keeps the previous unit's words"_s.arg(
                    quoted(place.volumeText), withoutPath(e.message(), path)));
        }
    }

    void checkUnit(const QString &edition, const QString &rcLabel, const QString &cataloguePath, int line,
        const UnitPlace &place, bool plainVolume, const WordBookDocument &book, Folder &folder)
    {
        const QString unit = quoted(place.unitText);
        // A bad unit name is reported even inside a badly named volume; after that, the volume
        // name must be plain too, and its error was already given by checkFolder.
        if (!ContentRoot::isPlainName(place.unitText)) {
            m_report.error(cataloguePath, line,
                u"unit text %1 is not a plain file name: its timing file and recording cannot be found"_s.arg(
                    unit));
            return;
        }
        if (!plainVolume)
            return;
        const UnitSelection selection = deriveUnitSelection(m_root, edition, place);
        const bool hasTiming = isFile(selection.unitTimingPath);
        const bool hasRecording = isFile(selection.unitRecordingPath);
        // Without a loaded word book the unit counts as having no words.
        const qsizetype wordCount = book.isLoaded() ? unitWordCount(book, selection.unitKey) : 0;
        const bool hasWords = wordCount > 0;
        if (wordCount > MaxUnitWords) {
            m_report.warning(book.path(), 0,
                u"unit %1 has %2 words: only the first %3 are read, the rest are dropped"_s.arg(unit)
                    .arg(wordCount)
                    .arg(MaxUnitWords));
        }
        if (!hasTiming && !hasRecording && !hasWords) {
            // A volume not written yet still needs its units in the tree.
            m_report.warning(cataloguePath, line,
                u"unit %1 of volume %2 has no words, timing file or recording yet: its modes have nothing "
                "to show"_s.arg(unit, quoted(place.volumeText)));
            return;
        }
        // With at least one of the three present, a missing timing file or recording is an error,
        // so a unit with only words gets both errors.
        if (!hasTiming) {
            m_report.error(selection.unitTimingPath, 0,
                u"missing: timing file of unit %1 (catalogue line %2): "
                "lesson text study and sentence practice cannot open it"_s.arg(unit)
                    .arg(line));
        }
        if (!hasRecording) {
            m_report.error(selection.unitRecordingPath, 0,
                u"missing: recording of unit %1 (catalogue line %2): its sentences stay silent"_s.arg(unit)
                    .arg(line));
        }
        // The timing file is kept for editions with other header forms sharing this folder, then
        // checked with this edition's RC label.
        if (hasTiming) {
            folder.timingFiles.append(selection.unitTimingPath);
            checkUnitTimingFile(m_report, selection.unitTimingPath, rcLabel);
            checkPracticeSentences(selection.unitTimingPath, unit);
        }
        if (book.isLoaded()) {
            const UnitWords words = unitWordsOf(book, selection.unitKey);
            checkDistinctWords(book.path(), unit, words);
            checkWordRecords(book.path(), unit, words);
        }
    }

    /// Words the modes cannot show, and counters the program cannot count
    /// on; both are passed over. A word is named by its position, as the
    /// record commands address it.
    void checkWordRecords(const QString &path, const QString &unit, const UnitWords &words)
    {
        for (qsizetype i = 0; i < words.size(); ++i) {
            const QString word = u"word %1 (position %2) of unit %3"_s.arg(
                quoted(words.UnitEnglish[i]), words.UnitNodeIndex[i], unit);
            if (words.UnitEnglish[i].isEmpty()) {
                m_report.warning(path, 0,
                    word
                        + u" has no English text (it is missing or decodes to nothing): "
                          u"the modes show an empty word"_s);
            }
            for (const auto &[name, value] : { std::pair(u"TestTotal"_s, words.UnitTestTotal[i]),
                     std::pair(u"TestRight"_s, words.UnitTestRight[i]) }) {
                // An empty counter is accepted; anything else must parse as a base-10 integer
                // after trimming, so " 7" passes and "7a" is reported.
                bool ok = false;
                value.trimmed().toInt(&ok, 10);
                if (!value.isEmpty() && !ok) {
                    m_report.warning(path, 0,
                        u"%1: %2 %3 is not a whole number: it counts as 0 and starts again at 1 with the "
                        "next answer"_s.arg(word, name, quoted(value)));
                }
            }
        }
    }

    /// Sentence practice asks four options from the unit's sentences.
    void checkPracticeSentences(const QString &path, const QString &unit)
    {
        // The timing file is read again here, and a file that fails to read is left to
        // checkUnitTimingFile. Zero usable sentences and one to three are separate warnings.
        const LrcLines file = readLrcFile(path);
        if (!file.ok())
            return; // reported with the timing file
        const qsizetype count = readSentenceTable(file.lines).sentences.size();
        if (count == 0) {
            m_report.warning(path, 0,
                u"unit %1 has no usable practice sentence: sentence practice has no question"_s.arg(unit));
        } else if (count < FourOptions) {
            m_report.warning(path, 0,
                u"unit %1 has fewer than four usable practice sentences (%2): sentence practice offers fewer "
                "options"_s.arg(unit)
                    .arg(count));
        }
    }

    /// Listen-and-choose, word gaps and the word choices draw their other
    /// options from the unit's words and meanings.
    void checkDistinctWords(const QString &path, const QString &unit, const UnitWords &words)
    {
        // Duplicates count once, and the smaller of the two distinct counts decides: five words
        // with three different meanings give 3 and a warning. Empty strings count as one distinct
        // value.
        const QSet<QString> english(words.UnitEnglish.begin(), words.UnitEnglish.end());
        const QSet<QString> chinese(words.UnitChinese.begin(), words.UnitChinese.end());
        const qsizetype distinct = std::min(english.size(), chinese.size());
        if (words.size() == 0) {
            m_report.warning(
                path, 0, u"unit %1 has no words: the word modes and dictation refuse it"_s.arg(unit));
        } else if (distinct < FourOptions) {
            m_report.warning(path, 0,
                u"unit %1 has fewer than four distinct words or meanings (%2): its word questions offer "
                u"fewer "
                "options"_s.arg(unit)
                    .arg(distinct));
        }
    }

    /// Point-reading offers the volumes of its volume list and finds each in
    /// the folder its caption names, whatever the catalogue calls it.
    void checkPointReading(const QString &settingsPath, const EditionSettings &s)
    {
        const QString &edition = s.CurEdition;
        const QStringList volumes = pointReadingVolumes(s.GradeStart);
        // Volumes are numbered from 1 in list order; that number selects the page<n> key and the
        // BookPages slot.
        for (int n = 1; n <= volumes.size(); ++n) {
            const QString &volume = volumes[n - 1];
            const QString contents = m_root.contentsFile(edition, volume);
            // A contents file is checked once however many editions lead to it, while page
            // pictures are checked again for each edition.
            if (!isFile(contents)) {
                m_report.error(contents, 0,
                    u"missing: contents file of volume %1 %2: point-reading cannot open the volume"_s.arg(n)
                        .arg(quoted(volume)));
            } else if (firstVisit(contents)) {
                checkContentsFile(edition, volume, contents);
            }
            checkPagePictures(settingsPath, s, n, volume);
        }
    }

    /// The cells of the page strip that hold a label need a picture; a
    /// missing one leaves the spread before it on screen.
    void checkPagePictures(
        const QString &settingsPath, const EditionSettings &s, int volumeNo, const QString &volume)
    {
        // Warnings point at the page<n> line of the settings file; a label that is not a plain
        // name gets an empty picture path from pagePicture.
        const int line = s.ini.lineOf(u"Book", u"page"_s + QString::number(volumeNo));
        for (const QString &label : stripLabels(s.BookPages[size_t(volumeNo - 1)], s.pageLabels(volumeNo))) {
            const QString picture = m_root.pagePicture(s.CurEdition, volume, label);
            if (picture.isEmpty()) {
                m_report.warning(settingsPath, line,
                    u"page label %1 of volume %2 is not a plain file name: it has no picture"_s
                        .arg(quoted(label))
                        .arg(volumeNo));
            } else if (!isFile(picture)) {
                m_report.warning(settingsPath, line,
                    u"page label %1 of volume %2 has no picture %3"_s.arg(quoted(label))
                        .arg(volumeNo)
                        .arg(m_report.shown(picture)));
            }
        }
    }

    /// Every link of a contents file names the unit whose page region file
    /// serves the spreads from its target on.
    void checkContentsFile(const QString &edition, const QString &volume, const QString &path)
    {
        // checkRegionFile reports the file's own faults and returns its lines, or nothing when the
        // file cannot be used.
        const std::optional<QStringList> lines = checkRegionFile(m_report, path);
        if (!lines)
            return;
        for (const ContentsLink &link : readContentsLinks(*lines)) {
            const std::optional<RegionHead> head = readRegionHead(lines->at(link.line));
            // Only links whose target line has a region head of type "0" are followed.
            if (!head || head->type != u"0")
                continue;
            // link.line counts from 0; reports count from 1.
            const int line = int(link.line + 1);
            if (!ContentRoot::isPlainName(link.unit)) {
                m_report.error(path, line,
                    u"link names no usable unit (%1): the spreads it leads to get no regions"_s.arg(
                        quoted(link.unit)));
                continue;
            }
            const QString regions = m_root.pageRegions(edition, volume, link.unit);
            if (!isFile(regions)) {
                m_report.error(path, line,
                    u"unit %1 has no page region file %2: its spreads cannot load their regions"_s.arg(
                        quoted(link.unit), m_report.shown(regions)));
            } else if (firstVisit(regions)) {
                checkRegionFile(m_report, regions);
            }
        }
    }

    bool firstVisit(const QString &path)
    {
        // Callers ask only after isFile succeeded, so the canonical path is not empty; comparing
        // canonical paths makes two spellings of one file count as one visit.
        const QString key = QFileInfo(path).canonicalFilePath();
        if (m_visited.contains(key))
            return false;
        m_visited.insert(key);
        return true;
    }

    const ContentRoot &m_root;
    const WordBookStore &m_books;
    CheckReport &m_report;
    CheckSummary m_summary;
    QHash<QString, Folder> m_folders;
    QSet<QString> m_visited;
};

} // namespace

CheckSummary checkContent(const ContentRoot &root, const WordBookStore &books, CheckReport &report)
{
    // Each call starts with an empty summary and empty sets of seen folders and files.
    return Walk(root, books, report).run();
}

} // namespace qb::tool
