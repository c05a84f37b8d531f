#pragma once

#include "reading/lessontext.h"
#include "sound/segmentplayer.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace qb
{

struct Session;
struct Services;

/// "课文学习": the selected unit's lesson text as a list of sentences with
/// their translations, split into the parts its timing file sets out. It is
/// made once at start and lives in the main window's content panel; every
/// showing builds the list again from the unit selected then.
class Tfrm_lesson_study : public QWidget
{
    Q_OBJECT
public:
    /// One sentence of the list: the line's English (click: play it), the
    /// button that shows its translation, and the translation label.
    struct Row {
        qsizetype line = 0; ///< 0-based line of the timing file
        bool heading = false;
        double start = 0;
        double end = 0;
        QString chinese;
        QLabel *english = nullptr; ///< lbl_listjuzi<line>
        QToolButton *button = nullptr; ///< btn_listjuyi<line>
        QLabel *translation = nullptr; ///< lbl_listjuyi<line>
        QWidget *separator = nullptr;
    };

    Tfrm_lesson_study(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrm_lesson_study() override;

    /// The start timer: reads the unit timing file and builds the first part.
    void Timer1Timer();
    /// Builds the part of button `index` (btn1 = 0 … btn4 = 3).
    void buildPart(int index);
    void playSentence(qsizetype row);
    void showTranslation(qsizetype row);
    void toggleTranslation(qsizetype row);
    void btnchineseClick();
    void btnsndallClick();

    const QList<Row> &rows() const { return m_rows; }
    bool translationShown(qsizetype row) const;
    const LessonTextParts &parts() const { return m_parts; }
    int lineCount() const { return int(m_lines.size()); }
    double partStart() const { return m_part.partStart; }
    double partEnd() const { return m_part.partEnd; }
    /// The sentence channel (`FHandle`, `FStart`, `FEnd`, `FTimer`).
    SegmentPlayer &channel() { return m_channel; }
    QScrollArea *list() const { return m_list; }
    /// The line under the last row when the rest of the part could not be read.
    QLabel *unreadableNote() const { return m_unreadable; }

    QWidget *pnlhide;
    QLabel *lblper;
    QProgressBar *progress;
    QPushButton *btnchinese;
    QPushButton *btnsndall;
    std::array<QPushButton *, 4> partButtons; ///< btn1 … btn4
    QToolButton *btn_canzhao;
    QToolButton *btn_canzhao2;
    QLabel *lbl_topic1 = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyButtons();
    void placeButtons();
    /// Fits the title before the buttons starting at `buttonsLeft`; false
    /// when it needs the whole row, the buttons then going below its text.
    bool fitTitle(int buttonsLeft);
    void stopChannel();
    void newList();
    void addRow(const SentenceLine &sentence);
    /// Places the title, the rows and the note for the list's present width.
    void layoutList();
    int layoutRows(int width);
    void showProgress(int position);
    void finishBuild();
    void scrollLines(int lines);
    qsizetype rowOf(const QObject *label) const;

    Session &m_session;
    Services &m_services;
    SegmentPlayer m_channel;
    QStringList m_lines;
    LessonTextParts m_parts;
    LessonTextPart m_part;
    QList<Row> m_rows;
    QScrollArea *m_list = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_titleLine = nullptr;
    QLabel *m_unreadable = nullptr;
    QFont m_headingFont;
    QFont m_sentenceFont;
    QFont m_translationFont;
    /// Text colour of a label under the pointer before it turned lime.
    QColor m_hoverRestore;
    /// Set when the window itself was hidden: its next showing builds anew.
    bool m_buildOnShow = true;
};

} // namespace qb
