// Wheels added, moved and removed: the wheel count, the numbering of the
// other wheels, and the limits of one and 56 wheels.
#include "wheel_edits.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using Wheels = std::vector<std::pair<double, double>>; // X, Y from wheel 1

CurrentGear gearWith(const Wheels& wheels)
{
    CurrentGear g;
    g.gWheelCount = int16_t(wheels.size());
    for (size_t i = 0; i < wheels.size(); ++i) {
        g.gGearX[i + 1] = wheels[i].first;
        g.gGearY[i + 1] = wheels[i].second;
    }
    return g;
}

Wheels wheelsOf(const CurrentGear& g)
{
    Wheels w;
    for (int i = 1; i <= g.gWheelCount; ++i)
        w.emplace_back(g.gGearX[size_t(i)], g.gGearY[size_t(i)]);
    return w;
}

const Wheels kFour{{0, 20}, {1, 40}, {2, 60}, {3, 80}};

struct RemoveCase {
    const char* name;
    Wheels before;
    int16_t wheel;
    Wheels after;
};

void PrintTo(const RemoveCase& c, std::ostream* os) { *os << c.name; }

class RemoveWheelTable : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RemoveWheelTable, LaterWheelsMoveDownOneNumber)
{
    CurrentGear g = gearWith(GetParam().before);
    modGearEdit::RemoveWheel(g, GetParam().wheel);
    EXPECT_EQ(wheelsOf(g), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, RemoveWheelTable,
    ::testing::Values(RemoveCase{"wheel 2 of 4", kFour, 2, {{0, 20}, {2, 60}, {3, 80}}},
                      RemoveCase{"the first", kFour, 1, {{1, 40}, {2, 60}, {3, 80}}},
                      RemoveCase{"the last", kFour, 4, {{0, 20}, {1, 40}, {2, 60}}},
                      RemoveCase{"one of two", {{0, -10}, {0, 10}}, 1, {{0, 10}}}),
    CaseName());

TEST(WheelCanBeRemoved, RefusedOnlyOnAOneWheelGear)
{
    EXPECT_FALSE(modGearEdit::WheelCanBeRemoved(gearWith({{0, 0}})));
    EXPECT_TRUE(modGearEdit::WheelCanBeRemoved(gearWith({{0, 0}, {0, 10}})));
    EXPECT_TRUE(modGearEdit::WheelCanBeRemoved(gearWith(kFour)));
}

TEST(AddWheel, GoesAfterTheOthersUpTo56Wheels)
{
    CurrentGear g = gearWith({{0, -10}, {0, 10}});
    EXPECT_EQ(modGearEdit::AddWheel(g, -4, 10), 3);
    EXPECT_EQ(wheelsOf(g), (Wheels{{0, -10}, {0, 10}, {-4, 10}}));

    Wheels full;
    for (int i = 0; i < CurrentGear::kMaxWheels; ++i)
        full.emplace_back(i, 0);
    g = gearWith(full);
    EXPECT_EQ(modGearEdit::AddWheel(g, 5, 5), 0);
    EXPECT_EQ(wheelsOf(g), full);
    g = gearWith(Wheels(full.begin(), full.end() - 1));
    EXPECT_EQ(modGearEdit::AddWheel(g, 5, 5), 56);
    EXPECT_EQ(g.gGearX[56], 5.0);
}

TEST(MoveWheel, OnlyThatWheelMoves)
{
    CurrentGear g = gearWith(kFour);
    modGearEdit::MoveWheel(g, 3, 5, -30);
    EXPECT_EQ(wheelsOf(g), (Wheels{{0, 20}, {1, 40}, {5, -30}, {3, 80}}));
}

} // namespace
