#pragma once

#include "bookwords.h"
#include "memorisinggroups.h"
#include "session/typingkeys.h"
#include "sound/audioengine.h"

#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace qb
{

struct Session;
struct Services;
class ClickLabel;
class WordBookDocument;

/// "轻松背单词": the words of one group, one after another, full screen. The
/// child sees or hears each word, types it and moves on with "我记住了" or
/// by itself after a right answer. Reads the range window's word book; a
/// word can go into the new-word book, and nothing else is written. Plays
/// through streams of its own, freed when it closes.
class Tfrm_qsbdc : public QWidget
{
    Q_OBJECT
public:
    enum class Mode { ShowEnglish, ShowChinese, ReadEnglish, ReadChinese };

    Tfrm_qsbdc(Session &session, Services &services, std::shared_ptr<const WordBookDocument> book,
        const QString &bookPath, const MemorisingGroup &range, QWidget *parent = nullptr);
    ~Tfrm_qsbdc() override;

    /// Full screen on `screen` (the main window's unless given), laid out,
    /// with the group's first word shown.
    void start(const QRect &screen);

    // Handlers, under the names of their controls.
    void chooseMode(Mode mode);
    /// Key release in txtword.
    void txtwordKeyUp(int key);
    void timanswerTimer();
    void btn_rememberClick();
    void btn_shengciClick();
    void btnreplayClick();
    void lbl_showClick();

    Mode mode() const { return m_mode; }
    /// The word number being shown (past the group's last word once it is done).
    int currentNumber() const { return m_number; }
    /// The word last shown.
    const BookWord &word() const { return m_word; }
    int wordNumber() const { return m_wordNumber; }
    bool isFinished() const { return m_number > m_range.last(); }
    void seed(quint32 value) { m_random.seed(value); }

    static constexpr int AnswerPauseMs = 1800;

    ClickLabel *lbl_show = nullptr;
    QToolButton *btnreplay = nullptr;
    QLineEdit *txtword = nullptr;
    QProgressBar *pro_word = nullptr;
    QWidget *pnl_button = nullptr;
    QPushButton *btn_shengci = nullptr;
    QPushButton *btn_remember = nullptr;
    QPushButton *btnexit = nullptr;
    QWidget *pnl_nandu = nullptr;
    QRadioButton *chk_engtext = nullptr;
    ClickLabel *Label8 = nullptr;
    QRadioButton *chk_chinesetext = nullptr;
    ClickLabel *Label2 = nullptr;
    QRadioButton *chk_readenglish = nullptr;
    ClickLabel *Label3 = nullptr;
    QRadioButton *chk_readchinese = nullptr;
    ClickLabel *Label4 = nullptr;
    QCheckBox *chkauto = nullptr;
    ClickLabel *Label1 = nullptr;
    QTimer timanswer;

Q_SIGNALS:
    /// A word or feedback sound was handed to the window's stream.
    void soundPlayed(const QString &path);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void layoutControls();
    void showWord();
    void play(const QString &path);
    void playText(const QString &text);
    QString shownText() const;

    Session &m_session;
    Services &m_services;
    std::shared_ptr<const WordBookDocument> m_book;
    QString m_bookPath;
    MemorisingGroup m_range;
    QRandomGenerator m_random;
    AudioHandle m_soundHandle = 0;
    AudioHandle m_keyClickHandle = 0;
    TypingKeys m_typingKeys;

    Mode m_mode = Mode::ReadEnglish;
    int m_number = 1;
    int m_wordNumber = 0;
    BookWord m_word;
};

} // namespace qb
