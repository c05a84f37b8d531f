#pragma once

#include "choicequestion.h"
#include "session/typingkeys.h"
#include "session/windows.h"
#include "sound/audioengine.h"

#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;

/// "生词练习": the words of one volume that are in the new-word book, drilled
/// as a choice practice (English to Chinese or back) and as a spelling
/// practice. Made once and hidden on close; each opening hands it the volume
/// to practise (reopen). Every count goes to the word book at once through
/// the store, and a word spelt right at the first try leaves the new-word
/// book.
///
/// Timers are driven by their handlers, which tests call instead of waiting.
class Tfrm_shengci_Practice : public QWidget, public ReopenedWindow
{
    Q_OBJECT
public:
    /// One word of the new-word list.
    struct NewWord {
        QString english;
        QString chinese;
        int position = 0; ///< of its element in the word book
    };

    Tfrm_shengci_Practice(
        Session &session, Services &services, const OpenArgs &args, QWidget *parent = nullptr);
    ~Tfrm_shengci_Practice() override;

    /// Takes the volume of a new opening: number, caption and heading.
    void reopen(const OpenArgs &args) override;

    /// Start panel, book loaded, placed over the main window (on every show).
    void FormShow();
    /// Loads the volume's word book and shuffles its new words.
    void loadVolume();

    // Handlers, under the names of their controls.
    void btn1Click();
    void btn2Click();
    void btnbackClick();
    void btnexitClick();
    void btnclearClick();
    void btnjudgeClick();
    void btnhintClick();
    void CnSpeedButton2Click();
    void btn_wordsndClick();
    /// Option `slot` (0..3) became selected.
    void optionChosen(int slot);
    /// Key release in txtword.
    void txtwordKeyUp(int key);
    void tim_passTimer();
    void tim_hintTimer();
    void timhintTimer();
    void Timer1Timer();

    int volumeNo() const { return m_volumeNo; }
    const QList<NewWord> &newWords() const { return m_newWords; }
    const QStringList &allEnglish() const { return m_allEnglish; }
    const QStringList &allChinese() const { return m_allChinese; }
    int position() const { return m_position; }
    /// The English word being spelt, empty when none is set.
    QString targetWord() const { return m_target; }
    int wrongAttempts() const { return m_wrongAttempts; }
    int rotationState() const { return m_rotation; }
    const ChoiceQuestion &question() const { return m_question; }
    /// Whether a right answer's pause runs, during which nothing is judged.
    bool isPausing() const { return tim_pass.isActive(); }
    /// Seeds the draws (shuffle, distractors, slots), for tests.
    void seed(quint32 value) { m_random.seed(value); }

    // Start panel.
    QWidget *pnl_init = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btn2 = nullptr;
    QPushButton *btnclose = nullptr;
    QLabel *lblfirsttop = nullptr;
    QLabel *lblunitinfo = nullptr;
    QLabel *lblnotice = nullptr;
    QFrame *shp_unit = nullptr;
    // Choice panel.
    QWidget *pnlchoice = nullptr;
    QWidget *pnl_choicetop = nullptr;
    QLabel *lbl_topic = nullptr;
    QWidget *pnl_choice = nullptr;
    std::array<ClickLabel *, 4> optionLabels {}; ///< lbla .. lbld
    std::array<QRadioButton *, 4> optionButtons {}; ///< rba .. rbd
    QLabel *lblchoicestate = nullptr;
    QToolButton *CnSpeedButton2 = nullptr;
    QRadioButton *rbchinese = nullptr;
    ClickLabel *Label8 = nullptr;
    QRadioButton *rbenglish = nullptr;
    ClickLabel *Label9 = nullptr;
    QPushButton *btnback = nullptr;
    QWidget *pnl_bot = nullptr;
    // Spelling panel.
    QWidget *pnlmain = nullptr;
    QLabel *lblchinese = nullptr;
    QToolButton *btn_wordsnd = nullptr;
    QRadioButton *rb_chinese = nullptr;
    ClickLabel *Label1 = nullptr;
    QRadioButton *rb_english = nullptr;
    ClickLabel *Label2 = nullptr;
    QLabel *lblstate = nullptr;
    QLineEdit *txtword = nullptr;
    QLabel *lblwordhint = nullptr;
    QToolButton *btnhint = nullptr;
    QLabel *lblinfo = nullptr;
    QLabel *lblxiaoshi = nullptr;
    QPushButton *btnclear = nullptr;
    QPushButton *btnjudge = nullptr;
    QPushButton *btnexit = nullptr;

    QTimer Timer1; ///< rule rotation, 3600 ms
    QTimer tim_hint; ///< hides the empty-box notice, 1000 ms
    QTimer timhint; ///< hides the removal notice, 4500 ms
    QTimer tim_pass; ///< the pause after a right answer, 1500 ms

Q_SIGNALS:
    /// A sound file was handed to the player (the key click excepted).
    void soundPlayed(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Trigger { KeyRelease, Enter, Button };
    enum class Pass { None, NextQuestion, NextWord };

    void buildStartPanel();
    void buildChoicePanel();
    void buildSpellingPanel();
    void showPanel(QWidget *panel);
    void layoutPanels();
    void applyCaption(const QString &name);

    void showChoiceQuestion();
    void showSpellingWord();
    void judgeSpelling(Trigger trigger);
    void rightSpelling(Trigger trigger);
    void wrongSpelling();
    void askSpellingRestart();
    void askChoiceRestart();
    void clearOptions();

    void playText(const QString &text);
    void playFeedback(const QString &fileName);
    void countAttempt(int position, bool right);

    Session &m_session;
    Services &m_services;
    QRandomGenerator m_random;
    AudioHandle m_keyClickHandle = 0;
    TypingKeys m_typingKeys;

    int m_volumeNo = 0;
    QString m_volumeName;
    QString m_bookPath;
    QList<NewWord> m_newWords;
    QStringList m_allEnglish;
    QStringList m_allChinese;
    int m_position = 0;
    QString m_target;
    int m_wrongAttempts = 0;
    int m_rotation = 0;
    ChoiceQuestion m_question;
    QString m_questionText;
    Pass m_pass = Pass::None;
};

} // namespace qb
