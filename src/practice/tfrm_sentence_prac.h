#pragma once

#include "choicequestion.h"
#include "sentencetable.h"

#include <QList>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;
class SegmentPlayer;

/// "句子练习": the sentences of the unit recording as choice questions, one
/// choice per question. The listening exercise plays a sentence and asks for
/// it, or for the missing word of it; the translation exercise shows a
/// sentence in one language and asks for the other. Embedded in the main
/// window's content panel, made at each opening; it counts no score and
/// writes nothing.
///
/// The answer pause is driven by Timer1Timer, which tests call instead of waiting.
class Tfrm_sentence_Prac : public QWidget
{
    Q_OBJECT
public:
    enum class QuestionKind {
        None, ///< nothing asked (no sentences, or no question could be built)
        SentenceChoice,
        WordGap,
        EnglishToChinese,
        ChineseToEnglish,
    };

    Tfrm_sentence_Prac(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrm_sentence_Prac() override;

    /// Reads the unit timing file again, shuffles, and shows question 1.
    void restart();
    /// Shows the question at the current position (or the restart question
    /// after the last one).
    void showQuestion();

    // Handlers, under the names of their controls.
    /// Option `slot` (0..3) became selected.
    void optionChosen(int slot);
    void Timer1Timer();
    void btnlessonClick();
    void rbLessonClick();
    void RBtranseClick();
    void cmb_zihaoChange(int index);

    const QList<PracticeSentence> &table() const { return m_table; }
    int position() const { return m_position; }
    QuestionKind kind() const { return m_kind; }
    const ChoiceQuestion &question() const { return m_question; }
    int replayIndex() const { return m_replay; }
    bool isListening() const;
    /// Seeds the draws (shuffle, question kinds, distractors, slots), for tests.
    void seed(quint32 value) { m_random.seed(value); }

    static constexpr int RightPauseMs = 2000;
    static constexpr int WrongPauseMs = 4000;

    QWidget *pnl_top = nullptr;
    QLabel *lblfirsttop = nullptr;
    QPushButton *btnlesson = nullptr;
    QRadioButton *rbLesson = nullptr;
    ClickLabel *Label5 = nullptr;
    QRadioButton *RBtranse = nullptr;
    ClickLabel *Label6 = nullptr;
    QComboBox *cmb_zihao = nullptr;
    QWidget *pnlmain = nullptr;
    QLabel *lbltopic = nullptr;
    std::array<ClickLabel *, 4> optionLabels {}; ///< lbla .. lbld
    std::array<QRadioButton *, 4> optionButtons {}; ///< rba .. rbd
    QLabel *lblstate = nullptr;
    QLabel *imgright = nullptr;
    QLabel *imgwrong = nullptr;
    QTimer Timer1; ///< the answer pause

Q_SIGNALS:
    /// A feedback sound was handed to the shared stream.
    void soundPlayed(const QString &path);
    /// A sentence of the unit recording was asked to play.
    void segmentPlayed(double start, double end);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    enum class GapResult { Built, Failed, Abandoned };

    void buildControls();
    void layoutControls();
    void layoutTopBar();
    /// Sizes the question, its options and the status line to fit their places.
    void fitTexts();
    void buildTable();
    void endPause();
    bool buildListening();
    bool buildTranslation();
    bool buildSentenceChoice();
    GapResult buildWordGap();
    bool buildTranslationQuestion(bool toChinese);
    bool placeQuestion(const QString &answer, const QStringList &source);
    void showNoSentences();
    void playSentence(int row);
    void playFeedback(const QString &fileName);
    void styleOption(int slot, const QColor &colour, bool bold);
    void setReplayWidth(int width);
    void askRestart();

    Session &m_session;
    Services &m_services;
    SegmentPlayer *m_segments = nullptr;
    QRandomGenerator m_random;
    bool m_shown = false;
    int m_pointSize = 22; ///< the size chosen in cmb_zihao

    QList<PracticeSentence> m_table;
    QStringList m_englishColumn;
    QStringList m_chineseColumn;
    int m_position = 0;
    QuestionKind m_kind = QuestionKind::None;
    ChoiceQuestion m_question;
    int m_replay = -1;
};

} // namespace qb
