#pragma once

#include "sound/segmentplayer.h"

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;
class VoiceRecorder;

/// "单词详解": the selected unit's words one at a time, with phonetics,
/// meaning, part of speech, picture and up to five example sentences that
/// can be heard; a second view lists all words on one page. Embedded in the
/// main window's content panel and made anew for each opening.
class Tfrmwordstudy : public QWidget
{
    Q_OBJECT
public:
    Tfrmwordstudy(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrmwordstudy() override;

    /// Loads the sentences and infos and shows the first word (run by the
    /// first showing of the window).
    void FormShow();
    void ShowWord();
    void BuildWordList();
    /// Plays the recording of a word or meaning, unless a recording runs.
    void PlayHintSound(const QString &text);
    /// Plays a sentence's time range of the example-sentence recording.
    void PlaySentenceRange(const QString &start, const QString &end);

    void btnpreClick();
    void btnnextClick();
    void chkautoClick(bool checked);
    void timautoTimer();
    void sizeClick(QRadioButton *button);
    void btnfavClick();
    /// The list view's "将本词加入“生词本”" of word `v`.
    void btn_shengciClick(int v);
    void btnword_xiangjieClick();

    int wordCount() const { return int(m_english.size()); }
    /// Sentence rows of the detail view now shown.
    int shownSentenceRows() const;

    int CurWordIndex = 0;
    int BaseFontSize = 20;
    QStringList SentenceTexts;
    QStringList SentenceTranslations;
    QStringList SentenceStarts;
    QStringList SentenceEnds;
    QStringList WordInfos;

    // Detail view.
    QWidget *pnlword_xiangjie = nullptr;
    ClickLabel *lblword = nullptr;
    QToolButton *btn_wordsnd = nullptr;
    QLabel *lblyinbiao = nullptr;
    QLabel *lblcy = nullptr;
    ClickLabel *lblchinese = nullptr;
    QLabel *lblmean = nullptr;
    QLabel *lblword_state = nullptr;
    QScrollArea *sbox = nullptr;
    QLabel *imgself = nullptr;
    QLabel *lbl_liju = nullptr;
    struct SentenceRow {
        ClickLabel *lbl_juzi = nullptr;
        QToolButton *btn_juzi = nullptr;
        ClickLabel *lbl_juyi = nullptr;
    };
    std::array<SentenceRow, 5> rows;
    QWidget *buttonBar = nullptr;
    QPushButton *btnfav = nullptr;
    QPushButton *btnall = nullptr;
    QPushButton *btnpre = nullptr;
    QPushButton *btnnext = nullptr;
    QPushButton *btnexit = nullptr;
    QCheckBox *chkauto = nullptr;
    ClickLabel *Label2 = nullptr;
    QRadioButton *rb_small = nullptr;
    QRadioButton *rb_normal = nullptr;
    QRadioButton *rb_large = nullptr;
    ClickLabel *Label1 = nullptr;
    ClickLabel *Label4 = nullptr;
    ClickLabel *Label5 = nullptr;
    VoiceRecorder *pnlrec = nullptr;
    QTimer timauto;

    // List view.
    QWidget *pnl_wordlistinfo = nullptr;
    QWidget *listBar = nullptr;
    QLabel *lbl_wordtotal = nullptr;
    QPushButton *btnword_xiangjie = nullptr;
    QPushButton *btn_wordlistexit = nullptr;
    QScrollArea *WordListBox = nullptr;
    QWidget *pnlhide = nullptr;
    QLabel *lblper = nullptr;

    /// FHandle, FStart, FEnd, FStopFlag and FTimer of the sentence player.
    SegmentPlayer segment;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDetailView();
    void buildListView();
    void placeButtons();
    void placeSentences();
    void fitPicture();
    void showPicture(const QString &word);
    void applyFonts();
    void stopSentence();
    void addWordListRow(QWidget *box, int v, int &y);
    bool recordingNotice();
    void addToBook(int v, const QString &successText);
    QString soundOf(const QString &text) const;

    Session &m_g;
    Services &m_services;
    bool m_shown = false;
    // The unit as it was when the window was shown.
    QStringList m_english;
    QStringList m_chinese;
    QStringList m_yinbiao;
    QList<int> m_positions;
    QString m_book;
    /// The word's picture as read, scaled to the room each time it changes.
    QImage m_picture;
};

} // namespace qb
