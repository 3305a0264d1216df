/*
 * Shared helpers for the gear forms: a number prompt that reports bad entries through the message
 * box port, padding that right-justifies a field, and the analysis run before a gear plot.
 * AnalyzeGear derives the wheel load and tire contact radius, the wheel centroid returned in xc
 * and yc, and counts of wheels that have a mirror partner about each centroid line. For an
 * aircraft record with no stored grid, those counts decide whether the plot grid covers the full
 * wheel spread or only half of it. The grid spacing follows from the contact radius, and the wheel
 * arrays are read from index 1.
 */
#include "mod_world.h"

#include "numtext.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace modWorld {

bool InputNumber(std::string_view prompt, std::string_view title, double& value, WorldState& world,
                 platform::MessageBoxPort& box, platform::InputBoxPort& input)
{
    // The prompt opens with an empty default, so an empty string means nothing was typed or the
    // box was cancelled; value is left untouched on every false return.
    const std::string answer = input.ask(prompt, title, "");
    if (answer.empty())
        return false;
    // Both checks must pass: an answer that isNumeric accepts but parseNumber cannot convert still
    // falls through to the error box below.
    if (platform::isNumeric(answer)) {
        if (auto v = platform::parseNumber(answer)) {
            value = *v;
            return true;
        }
    }
    // The box's result is kept in world.gMsgAnswer like other messages, though only OK is offered.
    world.gMsgAnswer = box.show(answer + " was entered.\r\nIt is not a valid number.\r\n\r\nPlease retry.",
                                platform::MsgButtons::OK, platform::MsgIcon::None,
                                "Incorrect Data Entry");
    return false;
}

std::string RightJustify(int16_t& width, std::string_view text)
{
    const int len = static_cast<int>(text.size());
    // This keeps at least one blank before the text. For example, width 5 and "123" give two
    // blanks, while width 3 and "123" raise width to 4 and give one blank.
    if (width - len < 1)
        width = static_cast<int16_t>(len + 1);
    return std::string(static_cast<size_t>(width - len), ' ') + std::string(text);
}

void AnalyzeGear(CurrentGear& gear, const AircraftLibrary& lib, const CurrentGear::WheelArray& X,
                 const CurrentGear::WheelArray& Y, int16_t count, double& xc, double& yc)
{
    // Wheels are numbered from 1, so n keeps the loops to valid slots even if count is out of
    // range; the divisions below still use count itself.
    const int n = std::clamp<int>(count, 0, CurrentGear::kMaxWheels);

    // This is the load on one wheel: the main-gear share of gross weight, split evenly over
    // gMainGears gears of count wheels each.
    const double P = gear.gPctOnMain * gear.gGrossWeight / (gear.gMainGears * 100 * count);
    // This is the radius of a circle whose area is wheel load over tire pressure. For example,
    // 50,000 lb at 200 psi gives 250 sq in and a radius of about 8.92 in.
    gear.gContactRadius = std::sqrt(P / gear.gTirePressure / kPi);

    double sx = 0, sy = 0;
    for (int i = 1; i <= n; ++i) {
        sx += X[i];
        sy += Y[i];
    }
    xc = sx / count;
    yc = sy / count;

    std::vector<double> dx(n + 1), dy(n + 1), fx(n + 1), fy(n + 1);
    for (int i = 1; i <= n; ++i) {
        dx[i] = X[i] - xc;
        dy[i] = Y[i] - yc;
        fx[i] = std::trunc(dx[i]); // whole inches toward zero
        fy[i] = std::trunc(dy[i]);
    }

    // pairsX counts wheels matched by another with the same whole-inch x offset and the opposite y
    // offset, plus wheels on the line y = yc, which mirror themselves; pairsY does the same with
    // the axes swapped. Wheels at (0, -10) and (0, 10) give 2 and 2, both equal to count.
    int pairsX = 0, pairsY = 0;
    for (int j = 1; j <= n; ++j) {
        for (int k = 1; k <= n; ++k) {
            if (j == k)
                continue;
            if (fx[k] == fx[j] && fy[k] == -fy[j])
                ++pairsX;
            if (fy[k] == fy[j] && fx[k] == -fx[j])
                ++pairsY;
        }
        if (fy[j] == 0)
            ++pairsX;
        if (fx[j] == 0)
            ++pairsY;
    }
    gear.gMirrorPairsX = static_cast<int16_t>(pairsX);
    gear.gMirrorPairsY = static_cast<int16_t>(pairsY);

    // Contact radius, centroid and pair counts are refreshed above even for a record that keeps
    // its grid.
    const int a = lib.gCurrentAircraft;
    if (lib.gACGridNX[a] != 0 && lib.gACGridNY[a] != 0)
        return; // the record's stored grid stays as loaded

    // The ±1e35 sentinels stay only when n is 0; their negative range then rounds to the minimum
    // of 3 lines.
    gear.gGridXMin = 1e35;
    gear.gGridXMax = -1e35;
    gear.gGridYMin = 1e35;
    gear.gGridYMax = -1e35;
    double minDx = 1e35, maxDx = -1e35, minDy = 1e35, maxDy = -1e35;
    for (int i = 1; i <= n; ++i) {
        if (dx[i] < minDx) minDx = dx[i];
        if (dx[i] > maxDx) maxDx = dx[i];
        if (dy[i] < minDy) minDy = dy[i];
        if (dy[i] > maxDy) maxDy = dy[i];
    }
    // A count above n (two wheels on one whole-inch spot) is no symmetry
    // either: such a gear gets its full range.
    const bool symmetricAcrossX = gear.gMirrorPairsX == count; // about y = yc
    const bool symmetricAcrossY = gear.gMirrorPairsY == count; // about x = xc
    // A symmetric direction keeps only the half from the minimum up to the centroid. In the
    // two-wheel example, X spans 0 to 0 and Y spans -10 to 0.
    if (n > 0) {
        gear.gGridXMin = xc + minDx;
        gear.gGridXMax = symmetricAcrossY ? xc : xc + maxDx;
        gear.gGridYMin = yc + minDy;
        gear.gGridYMax = symmetricAcrossX ? yc : yc + maxDy;
    }

    // Grid spacing is a third of the contact radius. A 40 in range with radius 8.92 gives 40 /
    // 2.97 = 13.45, so 13 lines.
    const double s = gear.gContactRadius / 3;
    auto lines = [](double v) {
        double r = std::nearbyint(v); // half to even
        // The test is written as !(r >= 3) so that a NaN range also gets 3 lines; the count is
        // held between 3 and 35.
        if (!(r >= 3))
            return 3.0;
        return r > 35 ? 35.0 : r;
    };
    gear.gGridNX = lines((gear.gGridXMax - gear.gGridXMin) / s);
    gear.gGridNY = lines((gear.gGridYMax - gear.gGridYMin) / s);
}

} // namespace modWorld
