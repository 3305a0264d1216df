/*
 * Supplies the subgrade reaction modulus at start from a fixed power law.
 */
#include "pavement_model.h"

#include <cmath>

float PavementModel::startKSubgrade()
{
    return static_cast<float>(std::pow(22500.0 / 26.0, 0.778816199));
}
