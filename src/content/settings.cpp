/*
 * Reads an edition's INI file, checks its twelve page counts and its edition folder, and derives
 * the grade start values. The result is a SettingsLoad holding either the settings or an error
 * with an English reason and the line of the key at fault. loadEditionSettings only loads the file
 * and hands it to deriveEditionSettings. On success the IniFile is moved into the settings, so
 * pageLabels can read Book/page<N> keys later.
 */
#include "settings.h"

#include "contentpaths.h"
#include "fileread.h"
#include "textnumber.h"

using namespace Qt::StringLiterals;

namespace qb
{

namespace
{

const QString BasicSet = u"BasicSet"_s;
const QString Book = u"Book"_s;

// Only a to z are shifted; every other character, non-ASCII letters included, stays as it is.
QString asciiUpper(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - (u'a' - u'A'));
    return text;
}

} // namespace

QStringList EditionSettings::pageLabels(int volumeNo) const
{
    const QString value = ini.readString(Book, u"page"_s + QString::number(volumeNo), QString());
    // Checked first because splitting an empty value would give one empty label instead of none; a
    // value such as "a,,b" keeps its empty middle label.
    if (value.isEmpty())
        return {};
    return value.split(u',');
}

ErrorMessage settingsErrorMessage(SettingsError error)
{
    switch (error) {
    case SettingsError::None:
        break;
    case SettingsError::Unreadable:
        return { u"程序错误！"_s, u"无法载入软件所需资源！\r\r请重新安装软件，或联系客服"_s };
    case SettingsError::EmptyEdition:
        return { u"请重新安装软件或联系客服"_s, u"无法载入软件核心文件。"_s };
    }
    // SettingsError::None, and any value outside the cases, gives an empty caption and text.
    return {};
}

GradeStartValues deriveGradeStart(const QString &rcLabel, const QString &gBegin)
{
    // The two values are joined before comparing: "w1" and "q" give "W1Q" and so "1" and 1, while
    // the defaults "P" and "5" give "P5" and so "3" and 5.
    const QString key = asciiUpper(rcLabel + gBegin);
    if (key == u"W1Q" || key == u"BQ" || key == u"XQ")
        return { u"1"_s, 1 };
    return { u"3"_s, 5 };
}

SettingsLoad deriveEditionSettings(IniFile ini)
{
    SettingsLoad load;
    EditionSettings &s = load.settings;
    // These text keys are read before any check, so a failed load still carries them.
    s.CurRCLabel = ini.readString(BasicSet, u"RCLabel", u"P"_s);
    s.CurGBegin = ini.readString(BasicSet, u"GBegin", u"5"_s);
    s.CurEdition = ini.readString(BasicSet, u"BanBen", u"PQ"_s);

    // Page counts have no default: fewer than 12 integers, or one out of
    // range, end the program.
    auto fail = [&](SettingsError error, const QString &problem, QStringView section, QStringView key) {
        // The lambda returns a copy of load and reads ini for the line, so ini may be moved away
        // only after every check has passed, as it is at the end.
        load.error = error;
        load.problem = problem;
        load.problemLine = ini.lineOf(section, key);
        return load;
    };
    if (!ini.contains(Book, u"page"))
        return fail(SettingsError::Unreadable, u"Book/page is missing"_s, Book, u"page");
    const QStringList items = ini.readString(Book, u"page", QString()).split(u',');
    // Items past the twelfth are ignored.
    if (items.size() < 12) {
        return fail(SettingsError::Unreadable,
            u"Book/page has %1 items, 12 page counts are needed"_s.arg(items.size()), Book, u"page");
    }
    for (int i = 0; i < 12; ++i) {
        // parseInteger trims spaces and tabs and accepts only decimal with an optional sign; item
        // numbers in the messages are 1-based.
        const std::optional<int> pages = parseInteger(items[i]);
        if (!pages) {
            return fail(SettingsError::Unreadable,
                u"Book/page item %1 \"%2\" is not an integer"_s.arg(i + 1).arg(items[i]), Book, u"page");
        }
        if (*pages < 0 || *pages > MaxBookPages) {
            return fail(SettingsError::Unreadable,
                u"Book/page item %1 \"%2\" is not a page count from 0 to %3"_s.arg(i + 1).arg(items[i]).arg(
                    MaxBookPages),
                Book, u"page");
        }
        s.BookPages[size_t(i)] = *pages;
    }

    // Checked after the page counts, so a file with both faults reports Unreadable.
    if (s.CurEdition.isEmpty())
        return fail(SettingsError::EmptyEdition, u"BasicSet/BanBen is empty"_s, BasicSet, u"BanBen");

    s.BookWidth = ini.readInteger(BasicSet, u"ibook_Width", 1600);
    s.BookHeight = ini.readInteger(BasicSet, u"ibook_height", 1134);
    const GradeStartValues grade = deriveGradeStart(s.CurRCLabel, s.CurGBegin);
    s.GradeStart = grade.GradeStart;
    s.FirstBookNo = grade.FirstBookNo;
    s.ini = std::move(ini);
    return load;
}

SettingsLoad loadEditionSettings(const ContentRoot &root, const QString &code)
{
    std::optional<IniFile> ini = IniFile::load(root.settingsFile(code));
    if (!ini) {
        SettingsLoad load;
        load.error = SettingsError::Unreadable;
        load.problem = u"the file cannot be read or is larger than %1 bytes"_s.arg(MaxIniFileBytes);
        return load;
    }
    return deriveEditionSettings(std::move(*ini));
}

} // namespace qb
