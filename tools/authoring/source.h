#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

namespace qb::authoring
{

/// A fault in the authored sources, with the place it was found.
class SourceError : public std::runtime_error
{
public:
    SourceError(const QString &file, int line, const QString &reason);
    QString file;
    int line;
    QString reason;
    QString message() const;
};

struct Example {
    QString english;
    QString chinese;
};

struct Word {
    QString english;
    QString chinese;
    QString partOfSpeech;
    QString phonetics;
    QString picture; // emoji; empty: a lettered card is drawn
    QList<Example> examples;
    int line = 0;
};

/// One printed item of a spread, in reading order.
struct Item {
    enum Kind {
        Sentence, // a lesson line: spoken, timed, printed
        Words, // picture cards of words with their meanings
        Labels, // plain printed words
        Tip, // a boxed explanation
        Picture, // an illustration strip of emoji
        RightPage // move on to the right-hand page
    };
    Kind kind = Sentence;
    int line = 0;
    // Sentence
    QString english;
    QString chinese;
    QString note; // non-empty: a sentence with a note
    bool heading = false;
    QString rawTime; // non-empty: written instead of the measured time
    bool unencoded = false; // written to the timing file without encoding
    // Words / Labels / Picture
    QStringList names;
    bool generated = false; // labels made by "repeat labels": not spoken
    // Tip
    QString title;
    QString explanation;
};

struct Spread {
    bool shared = false; // begins on the right page of the previous unit's last spread
    int line = 0;
    QList<Item> items;
};

struct Unit {
    QString file;
    QString name; // catalogue text, file names
    QString title; // printed beside the name
    QString picture; // emoji of the title illustration
    bool starter = false;
    QList<Word> words;
    /// Lesson lines start index of each part, in order ("opening", "A", "B", "C" or "1", "2").
    QList<QPair<QString, int>> parts;
    QList<Spread> spreads;

    QList<const Item *> sentences() const;
};

struct Volume {
    QString name; // 三年级上册 ...
    QList<Unit> units;
    bool filled() const { return !units.isEmpty(); }
};

enum class HeaderForm { P, W, None };

/// One content folder (the BanBen value of the editions that use it).
struct Folder {
    QString code;
    QString title; // top node of the catalogue
    HeaderForm header = HeaderForm::P;
    int firstGrade = 3;
    int width = 1600;
    int height = 1134;
    QList<Volume> volumes;
};

struct Edition {
    QString code;
    QString label;
    QString folder;
    QString rcLabel;
    QString gBegin;
    int position = 0;
    int line = 0;
};

struct FeedbackSound {
    QString file;
    QString kind; // "en", "zh", "tone", "click"
    QString text; // speech, or tone parameters
    int line = 0;
};

struct Textbook {
    QString root;
    QList<Edition> editions; // in list order
    QList<Folder> folders;
    QList<FeedbackSound> sounds;
    const Folder *folder(const QString &code) const;
};

/// The ten editions of the choice list, in list order.
const QStringList &editionCodes();

/// Volume captions for a folder starting at grade 1 or 3.
QStringList volumeNames(int firstGrade);

/// Reads all sources below `root`; throws SourceError on the first fault.
Textbook loadTextbook(const QString &root);

/// Reads one unit file (the folder's header form decides the part names).
Unit loadUnit(const QString &path, HeaderForm header);

} // namespace qb::authoring
