#include "ui/text/KvrAux.h"

#include "platform/rtl/Exception.h"

#include <gtest/gtest.h>

namespace aux = tw::ui::KvrAux;

TEST(KvrAux, LayoutArithmetic)
{
    EXPECT_EQ(aux::MaxOf({3, 8, 5}, 2, 1), 8);
    EXPECT_EQ(aux::MaxOf({3, 7, 5}, 2, 1), 8);
    EXPECT_EQ(aux::MaxOf({3, 7, 5}, 2, -1), 6);
    EXPECT_EQ(aux::MinOf({4, 9}, 1, 1), 4);
    EXPECT_EQ(aux::MinOf({}, 1, 1), 2147483647);
    EXPECT_EQ(aux::GetCenterPos(100, 40, 1, 1), 30);
    EXPECT_EQ(aux::GetCenterPos(40, 100, 1, 1), 30);
    EXPECT_EQ(aux::GetCenterPos(100, 41, 2, 1), 30);
    EXPECT_EQ(aux::MillimetersToPixels(8, 96), 30);
    EXPECT_EQ(aux::MillimetersToPixels(8, 120), 38);
    EXPECT_EQ(aux::MillimetersToPixels(0, 96), 0);
}

TEST(KvrAux, VCenterRectsAgainst)
{
    QRect base(0, 10, 50, 20), small(5, 0, 10, 10), tall(7, 0, 10, 30);
    aux::VCenterRectsAgainst({&base, &small, &tall}, 0, 1, 1);
    EXPECT_EQ(small, QRect(5, 15, 10, 10));
    EXPECT_EQ(tall, QRect(7, 15, 10, 30)); // moved down by half the difference
    EXPECT_EQ(base, QRect(0, 10, 50, 20));

    const QString msg =
        "VCenterRectsAgainst: AlignAgainstIndex can't be negative, greater than High(Rects) or Length(Rects) < 2!";
    for (auto [rects, index] : {std::pair{std::vector<QRect*>{&base}, 0},
                                std::pair{std::vector<QRect*>{&base, &small}, 2},
                                std::pair{std::vector<QRect*>{&base, &small}, -1}}) {
        try {
            aux::VCenterRectsAgainst(rects, index, 1, 1);
            ADD_FAILURE() << "no exception for index " << index;
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.message(), msg);
        }
    }
}

TEST(KvrAux, DequoteStrings)
{
    EXPECT_EQ(aux::DequoteStrings({"\"a\"\"b\"", "x", "\"", "'q'"}, u'"'),
              QStringList({"a\"b", "x", "\"", "'q'"}));
}
