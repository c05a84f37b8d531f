/*
 * Shows a fixed-size modal dialog that lists the entries of editions() in a combo box and shows
 * the chosen entry's picture under it. The constructor builds the layout and connects index
 * changes to cmbtypeChange(). Each time the window is shown, showEvent() resets the selection to
 * the first entry, which reloads its picture. Any way of closing the window passes through done(),
 * which reads the current entry's code and label and hands them to onApply after the base class
 * has closed the dialog.
 */
#include "tfrmjcsz.h"

#include "common/regularfile.h"
#include "content/editions.h"
#include "session/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace qb
{

Tfrmjcsz::Tfrmjcsz(const ContentRoot &root, Dialogs &dialogs, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_root(root)
    , m_dialogs(dialogs)
{
    setObjectName(u"frmjcsz"_s);
    setWindowTitle(u"教材选择——选好教材后，请点击开始学习"_s);
    setFixedSize(462, 420);
    setModal(true);
    setStyleSheet(u"QDialog { background: #fff8e8; }"_s);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(6);

    auto *strip = new QLabel(u"  教材选择"_s, this);
    strip->setFixedHeight(34);
    strip->setStyleSheet(
        u"background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #ff8a00, stop:1 #ffc300);"
        "color: white; font-size: 18px; font-weight: bold;"_s);
    layout->addWidget(strip);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(25, 0, 25, 0);
    body->setSpacing(6);
    layout->addLayout(body);

    auto *prompt = new QLabel(u"请选择教材版本："_s, this);
    prompt->setStyleSheet(u"font-size: 15px; color: #5a3a00;"_s);
    body->addWidget(prompt);

    cmbtype = new QComboBox(this);
    cmbtype->setObjectName(u"cmbtype"_s);
    cmbtype->setMaxVisibleItems(14);
    // A QListView replaces the default popup view so that the item min-height style sheet rule
    // applies to the rows.
    auto *rows = new QListView(cmbtype);
    rows->setStyleSheet(u"QListView::item { min-height: 36px; }"_s);
    cmbtype->setView(rows);
    cmbtype->setStyleSheet(
        u"QComboBox { color: #d00000; font-weight: bold; font-size: 16px; min-height: 30px; }"
        "QComboBox QAbstractItemView { color: #d00000; font-weight: bold; }"_s);
    // Each item stores the edition code as its user data, which done() reads back; the row index
    // doubles as the position passed to editionPicture().
    for (const Edition &edition : editions())
        cmbtype->addItem(edition.label, edition.code);
    body->addWidget(cmbtype);

    Image1 = new QLabel(this);
    Image1->setObjectName(u"Image1"_s);
    Image1->setFixedSize(411, 269);
    Image1->setScaledContents(true);
    Image1->setStyleSheet(u"background: white; border: 1px solid #e0c080;"_s);
    body->addWidget(Image1, 0, Qt::AlignHCenter);

    btnnext = new QPushButton(u"开始学习"_s, this);
    btnnext->setObjectName(u"btnnext"_s);
    btnnext->setToolTip(u"点击直接进入软件"_s);
    btnnext->setFixedSize(150, 38);
    btnnext->setStyleSheet(
        u"QPushButton { background: #2e9d3a; color: white; font-size: 17px; font-weight: bold;"
        " border-radius: 8px; } QPushButton:hover { background: #36b844; }"_s);
    body->addWidget(btnnext, 0, Qt::AlignHCenter);
    // accept() goes through the overridden done(), so the button uses the same apply path as
    // Escape or the window manager.
    connect(btnnext, &QPushButton::clicked, this, &QDialog::accept);

    // Holds the focus on showing, so that the list is not focused.
    m_focusSink = new QWidget(this);
    m_focusSink->setFocusPolicy(Qt::StrongFocus);
    m_focusSink->setFixedSize(0, 0);

    // The list is filled before this connection is made, so the signal emitted by the first
    // addItem does not load a picture during construction.
    connect(cmbtype, &QComboBox::currentIndexChanged, this, &Tfrmjcsz::cmbtypeChange);
}

void Tfrmjcsz::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_code = u"PQ"_s;
    // Setting the index it already has emits no signal, so at index 0 the loader is called
    // directly; in both cases the first entry's picture is reloaded.
    if (cmbtype->currentIndex() != 0)
        cmbtype->setCurrentIndex(0);
    else
        cmbtypeChange(0);
    m_focusSink->setFocus();
    // The window is centred on the primary screen's geometry; if there is no primary screen, it
    // stays where it is.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void Tfrmjcsz::cmbtypeChange(int position)
{
    const QString path = m_root.editionPicture(position);
    QFile file;
    QImage picture;
    QString why;
    // The two failures report different texts: errno describes a failed open, and the reader's
    // errorString describes a failed decode.
    if (openRegularFile(file, path)) {
        QImageReader reader(&file);
        picture = reader.read();
        why = reader.errorString();
    } else {
        why = openErrorText(errno);
    }
    // A null image covers both a file that could not be opened and one that could not be decoded;
    // the old picture is cleared so it is not left showing under the new entry.
    if (picture.isNull()) {
        Image1->clear();
        m_dialogs.error(
            this, u"Quillbrook"_s, u"无法载入图片“%1”：%2"_s.arg(QDir::toNativeSeparators(path), why));
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void Tfrmjcsz::done(int result)
{
    // Every way of closing (button, Escape, the window manager) comes here.
    const int position = std::max(0, cmbtype->currentIndex());
    m_code = cmbtype->itemData(position).toString();
    const QString label = cmbtype->itemText(position);
    // onApply runs after the dialog has been hidden, and it gets the values read before closing.
    QDialog::done(result);
    if (onApply)
        onApply(m_code, label);
}

} // namespace qb
