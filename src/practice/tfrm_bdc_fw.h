#pragma once

#include "memorisinggroups.h"

#include <QList>
#include <QTimer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QSettings;

namespace qb
{

struct Session;
struct Services;
class WordBookDocument;

/// The volume list of the range window for an edition's first grade ("3":
/// grade 3 to 6, "1": grade 1 to 6); item i is word book i + 1.
QStringList memorisingVolumes(const QString &gradeStart);

/// "轻松背单词——范围选择": chooses a volume, a number of groups and one
/// group of its word book, and starts the memorising window on that group.
/// Made once at start and hidden after use. It remembers the last choice
/// per edition in the user's settings and starts from it next time.
class Tfrm_BDC_FW : public QWidget
{
    Q_OBJECT
public:
    Tfrm_BDC_FW(Session &session, Services &services, QWidget *parent = nullptr);
    ~Tfrm_BDC_FW() override;

    /// Where the last choice is kept; the user's settings unless a test
    /// hands in a file of its own.
    void setSettingsFile(const QString &path) { m_settingsFile = path; }

    /// The volume list for the edition in force, centred on the screen, and
    /// the selection 10 ms later (Timer1).
    void FormShow();
    /// The remembered selection, or the first volume, "分成10组" and the first group.
    void Timer1Timer();

    // Handlers, under the names of their controls.
    void cmb_bookChange(int index);
    void cmb_zushuChange(int index);
    void cmb_curzuChange(int index);
    void btnkeyClick();

    /// The word book of the chosen volume (empty when it cannot be read),
    /// which the memorising window reads.
    std::shared_ptr<const WordBookDocument> book() const { return m_book; }
    QString bookPath() const { return m_bookPath; }
    int wordCount() const { return m_wordCount; }
    /// The chosen group; a default group (count 0) when the book has no words.
    MemorisingGroup range() const;
    int volumeNo() const;

    QLabel *lblcaption = nullptr;
    QComboBox *cmb_book = nullptr;
    QComboBox *cmb_zushu = nullptr;
    QComboBox *cmb_curzu = nullptr;
    QLabel *lblinfo = nullptr;
    QPushButton *btnkey = nullptr;
    QTimer Timer1; ///< the selection after showing, 10 ms

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildVolumeList();
    void loadBook();
    void rebuildGroups(int selectGroup);
    void computeRange();
    void saveChoice() const;
    std::unique_ptr<QSettings> openSettings() const;

    Session &m_session;
    Services &m_services;
    QString m_settingsFile;
    QString m_builtFor; ///< the edition and grade start the volume list was built for
    std::shared_ptr<WordBookDocument> m_book;
    QString m_bookPath;
    int m_wordCount = 0;
    QList<MemorisingGroup> m_groups;
};

} // namespace qb
