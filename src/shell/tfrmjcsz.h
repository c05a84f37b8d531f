#pragma once

#include "content/contentpaths.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

namespace qb
{

class Dialogs;

/// The edition choice window shown at every start. Closing it by any means
/// applies the selected edition through onApply.
class Tfrmjcsz : public QDialog
{
    Q_OBJECT
public:
    Tfrmjcsz(const ContentRoot &root, Dialogs &dialogs, QWidget *parent = nullptr);

    /// Called once per closing with the chosen code and its list label.
    std::function<void(const QString &code, const QString &label)> onApply;

    /// The code chosen so far ("PQ" whenever the window is shown).
    QString code() const { return m_code; }
    void done(int result) override;

    QComboBox *cmbtype = nullptr;
    QLabel *Image1 = nullptr;
    QPushButton *btnnext = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void cmbtypeChange(int position);

    ContentRoot m_root;
    Dialogs &m_dialogs;
    QString m_code = QStringLiteral("PQ");
    QWidget *m_focusSink = nullptr;
};

} // namespace qb
