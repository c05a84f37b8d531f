/*
 * Gives the tool tests paths into the source tree's tests folder and into the build's program
 * folder, and reads or writes whole files, throwing std::runtime_error when that fails.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace qb::test
{

QString fixturePath(const QString &relative)
{
    return QDir(QStringLiteral(QB_SOURCE_DIR "/tests")).filePath(relative);
}

QString binDir() { return QStringLiteral(QB_BIN_DIR); }

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so a fixture can write a deep path such as Data/PQ/xml/...
    // straight into an empty temporary folder; a short write also counts as a failure.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace qb::test
