/*
 * Computes an equivalent stiffness for the dowelled joints from dowel diameter, spacing and joint
 * opening. ComputeKJoint parses the three box texts through positiveField and passes them to
 * JointStiffnessOf, which rounds each intermediate to float before later steps use it. Only a
 * finite, positive k is stored into pm.EqJStf.
 */
#include "joint_stiffness.h"

#include "numtext.h"

#include <cmath>

namespace pavement {

namespace {
constexpr double kPi = 3.1415926537;
constexpr double kEs = 2.9e7; // dowel steel modulus, psi

// Rejects text that is not a number, zero, negatives and NaN, and also values that turn to 0 or
// infinity as floats: 1e-50 becomes 0f and is refused.
std::optional<float> positiveField(const std::string& text)
{
    std::optional<double> v = platform::parseFieldNumber(text);
    if (!v || !(*v > 0))
        return std::nullopt;
    float f = static_cast<float>(*v);
    if (!(f > 0) || !std::isfinite(f))
        return std::nullopt;
    return f;
}
} // namespace

JointStiffness JointStiffnessOf(float d, float s, float z, bool drilledHoles)
{
    JointStiffness j;
    const double dd = d, ds = s, dz = z;
    j.K = drilledHoles ? 5.27e6f : 8.29e6f;
    j.I = static_cast<float>(kPi * std::pow(dd / 2, 4) / 4);
    j.beta = static_cast<float>(std::pow((double(j.K) * dd) / (double(j.I) * 1.16e8), 0.25));
    // 1.3f is widened to double, so G divides by twice the float value of 1.3 rather than by
    // exactly 2.6.
    const double onePointThree = 1.3f;
    j.G = static_cast<float>(kEs / (onePointThree + onePointThree));
    j.As = static_cast<float>(kPi * std::pow(dd, 2) / 4 * 0.9);
    j.phi = static_cast<float>((double(j.I) * 3.48e8) / (std::pow(dz, 2) * (double(j.G) * j.As)));
    j.C = static_cast<float>((std::pow(double(j.beta), 3) * 4 * kEs * j.I) / (double(j.beta) * dz + 2));
    j.D = static_cast<float>((double(j.I) * 3.48e8) / (std::pow(dz, 3) * (double(j.phi) + 1)));
    // D and C/2 combined in series, then divided by the spacing to give a stiffness per unit
    // length of joint.
    j.k = static_cast<float>((1 / (1 / double(j.D) + 2 / double(j.C))) * (1 / ds));
    return j;
}

std::optional<float> ComputeKJoint(PavementModel& pm, const DowelInputs& in)
{
    std::optional<float> d = positiveField(in.cmbDowelDiameter);
    std::optional<float> s = positiveField(in.cmbDowelSpacing);
    std::optional<float> z = positiveField(in.cmbJointOpening);
    if (!d || !s || !z)
        return std::nullopt;
    const float k = JointStiffnessOf(*d, *s, *z, in.optDrilled).k;
    // Positive inputs can still give an infinite or NaN k; it is refused and EqJStf keeps its last
    // value.
    if (!std::isfinite(k) || !(k > 0))
        return std::nullopt;
    pm.EqJStf = k;
    return k;
}

} // namespace pavement
