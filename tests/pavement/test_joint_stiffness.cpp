/*
 * Checks the dowel-joint stiffness. JointStiffnessOf takes diameter, spacing, opening and whether
 * the bars sit in drilled holes, and returns every intermediate term. ComputeKJoint reads the same
 * four from DowelInputs text, stores k into the model's EqJStf and returns it, or returns nothing
 * and leaves EqJStf alone when an input is unusable. Results are compared through generalText so
 * they match the digits the program shows.
 */
#include "joint_stiffness.h"
#include "numtext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::generalText;

namespace {

TEST(JointStiffness, OneInchBarsAt15InchesInFreshConcrete)
{
    const pavement::JointStiffness j = pavement::JointStiffnessOf(1.0f, 15.0f, 0.375f, false);
    EXPECT_EQ(j.K, 8.29e6f);
    // Text comparisons fix each term to its shown digits rather than to an exact float.
    EXPECT_EQ(generalText(j.I), "0.04908739");
    EXPECT_EQ(generalText(j.beta), "1.098453");
    EXPECT_EQ(j.G, 11153847.0f);
    EXPECT_EQ(generalText(j.As), "0.7068583");
    EXPECT_EQ(generalText(j.phi), "15.40741");
    EXPECT_EQ(generalText(j.C), "3129031");
    EXPECT_EQ(generalText(j.D), "19743100");
    EXPECT_EQ(generalText(j.k), "96642.72");
}

TEST(JointStiffness, BarsInDrilledHolesGiveALowerStiffness)
{
    const pavement::JointStiffness j = pavement::JointStiffnessOf(1.0f, 15.0f, 0.375f, true);
    EXPECT_EQ(j.K, 5.27e6f);
    EXPECT_EQ(generalText(j.beta), "0.9808344");
    EXPECT_EQ(generalText(j.C), "2269173");
    EXPECT_EQ(generalText(j.k), "71528.52");
    // Drilled holes lower K from 8.29e6 to 5.27e6, and k falls with it.
    EXPECT_LT(j.k, pavement::JointStiffnessOf(1.0f, 15.0f, 0.375f, false).k);
}

TEST(JointStiffness, ComputeKJointStoresTheStiffness)
{
    PavementModel pm;
    ASSERT_EQ(pm.EqJStf, 100000.0f); // the start value is not the formula's
    const std::optional<float> k = pavement::ComputeKJoint(pm, pavement::DowelInputs{});
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(pm.EqJStf, *k);
    EXPECT_EQ(generalText(*k), "96642.72"); // the start inputs: diameter 1, spacing 15, fresh
}

// The settings are put back before any ASSERT can return early, so later tests see the original
// separators.
TEST(JointStiffness, BoxesReadWithPointDecimalWhateverTheSettings)
{
    platform::NumberSettings saved = platform::numberSettings();
    platform::numberSettings() = platform::NumberSettings{",", "."};
    PavementModel pm;
    const std::optional<float> k = pavement::ComputeKJoint(pm, pavement::DowelInputs{});
    platform::numberSettings() = saved;
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(generalText(*k), "96642.72");
}

TEST(JointStiffness, UnusableInputKeepsTheLastStiffness)
{
    struct Row {
        const char* name;
        pavement::DowelInputs in;
    };
    const std::vector<Row> rows = {
        {"empty diameter", {"", "15", "0.375", false}},
        {"letters in spacing", {"1.0", "abc", "0.375", false}},
        {"point alone as opening", {"1.0", "15", ".", false}},
        {"zero diameter", {"0", "15", "0.375", false}},
        {"zero spacing", {"1.0", "0", "0.375", false}},
        {"zero opening", {"1.0", "15", "0", true}},
        {"negative opening", {"1.0", "15", "-0.375", false}},
        {"overflowing diameter", {"1e300", "15", "0.375", false}},
    };
    // Each row starts from a fresh model whose EqJStf holds a marker value, so an unchanged 1234.5
    // shows the refused input wrote nothing.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PavementModel pm;
        pm.EqJStf = 1234.5f;
        EXPECT_FALSE(pavement::ComputeKJoint(pm, r.in).has_value());
        EXPECT_EQ(pm.EqJStf, 1234.5f);
    }
}

} // namespace
