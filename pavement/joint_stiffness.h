// Equivalent joint stiffness of the dowelled joints between the slabs.
#pragma once

#include "pavement_model.h"

#include <optional>
#include <string>

namespace pavement {

// The intermediates of the stiffness formula, each held in single precision
// as it is computed; later steps use the rounded values.
struct JointStiffness {
    float K = 0;     // dowel-concrete interaction modulus
    float I = 0;     // dowel moment of inertia, in^4
    float beta = 0;  // relative stiffness, 1/in
    float G = 0;     // dowel shear modulus, psi
    float As = 0;    // effective shear area, in^2
    float phi = 0;
    float C = 0;
    float D = 0;
    float k = 0;     // equivalent joint stiffness, psi
};

// d dowel diameter, s dowel spacing, z joint opening (inches). Inputs must be
// positive; otherwise divisors vanish or roots turn complex.
JointStiffness JointStiffnessOf(float d, float s, float z, bool drilledHoles);

// The texts of the three dowel boxes and the placement choice; the start
// values are those of Restore Defaults too.
struct DowelInputs {
    std::string cmbDowelDiameter = "1.0";
    std::string cmbDowelSpacing = "15";
    std::string cmbJointOpening = "0.375";
    bool optDrilled = false; // "Bar placed in drilled holes"
};

// Computes the stiffness from the dowel boxes and stores it into EqJStf.
// Returns the new value, or nothing when a box holds no positive number or the
// result is not finite; EqJStf then keeps its last value. The caller shows the
// general text of EqJStf in the stiffness box.
std::optional<float> ComputeKJoint(PavementModel& pm, const DowelInputs& in);

} // namespace pavement
