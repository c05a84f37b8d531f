/*
 * Holds the fixed edition table, built once on first call as a function-local static, and finds a
 * code's position in it by a linear scan.
 */
#include "editions.h"

#include <array>

using namespace Qt::StringLiterals;

namespace qb
{

std::span<const Edition> editions()
{
    static const std::array<Edition, 10> table = { {
        { u"PQ"_s, u"人民教育出版社(PEP)"_s },
        { u"RQ"_s, u"人民教育出版社(精通版)"_s },
        { u"W3Q"_s, u"外语教学与研究出版社（3年级起）"_s },
        { u"W1Q"_s, u"外语教学与研究出版社（1年级起）"_s },
        { u"HQ"_s, u"湖南少年儿童出版社"_s },
        { u"SQ"_s, u"上海教育出版社"_s },
        { u"JQ"_s, u"河北教育出版社"_s },
        { u"MQ"_s, u"福建教育出版社"_s },
        { u"YQ"_s, u"译林出版社"_s },
        { u"GQ"_s, u"教育科学出版社"_s },
    } };
    return table;
}

int editionPosition(QStringView code)
{
    const auto all = editions();
    // The comparison is exact and case-sensitive, so "pq" gives -1.
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == code)
            return int(i);
    return -1;
}

} // namespace qb
