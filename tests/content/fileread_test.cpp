#include "content/fileread.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace
{

QByteArray pattern(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

// Sizes around the cap and across the reader's chunks: a file of the cap
// itself is read whole, one byte more is refused.
TEST(FileRead, ReadsWholeFilesUpToTheCap)
{
    constexpr qint64 Cap = 200 * 1024;
    const struct {
        qsizetype size;
        bool read;
    } cases[] = { { 0, true }, { 1, true }, { 64 * 1024, true }, { 64 * 1024 + 1, true }, { Cap - 1, true },
        { Cap, true }, { Cap + 1, false }, { 3 * Cap, false } };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.size);
        const QString path = dir.filePath(u"f%1"_s.arg(c.size));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(pattern(c.size));
        file.close();
        const std::optional<QByteArray> bytes = qb::readFileCapped(path, Cap);
        ASSERT_EQ(bytes.has_value(), c.read);
        if (c.read) {
            EXPECT_EQ(*bytes, pattern(c.size));
        }
    }
}

} // namespace
