/*
 * Reads what is typed into the pavement entry boxes as numbers and works out the texts a box is
 * reset to when it is left. The key filters only pass or drop a key code. FieldNumber is the
 * single parse that all the others use: a text it rejects falls back to the held value, and only
 * then are the bounds applied. Corrections are returned as a sequence of texts for the caller to
 * set. Only EnterGearOffset and SetGearAngle write into PavementModel.
 */
#include "pavement_inputs.h"

#include "numtext.h"

#include <cmath>

using platform::generalText;

namespace pavement {

int NumberBoxKey(int key)
{
    const bool digit = key >= '0' && key <= '9';
    // The ?: binds more loosely than ||, so the whole chain is its condition: '7' gives '7',
    // backspace gives 8, and 'a' gives 0.
    return digit || key == kBackspace || key == '.' ? key : 0;
}

int OffsetBoxKey(int key)
{
    return key == '-' || key == kEnter ? key : NumberBoxKey(key);
}

std::optional<float> FieldNumber(std::string_view text)
{
    std::optional<double> v = platform::parseFieldNumber(text);
    // A double that parses but lies beyond float, such as 1e300, narrows to infinity and so counts
    // as no number, as a NaN does.
    if (!v || !std::isfinite(float(*v)))
        return std::nullopt;
    return float(*v);
}

std::vector<std::string> SlabSizeCorrections(std::string_view text, float heldSize)
{
    std::vector<std::string> texts;
    std::optional<float> v = FieldNumber(text);
    if (!v) {
        // The held size is turned into text and read again, so the bounds test the value as it is
        // shown rather than the raw float.
        texts.push_back(generalText(heldSize));
        v = FieldNumber(texts.back());
    }
    // Setting v to 75 keeps the 12.5 test from also firing: "80" gives only "75", while no number
    // with a held size of 10 gives the held text and then "12.5".
    if (v && *v > 75) {
        texts.push_back("75");
        v = 75;
    }
    if (v && *v < 12.5f)
        texts.push_back("12.5");
    return texts;
}

float TypedGearAngle(std::string_view text, float angle)
{
    // A box being cleared sets the angle to 0 instead of keeping the old one.
    if (text.empty() || text == ".")
        return 0;
    return FieldNumber(text).value_or(angle);
}

bool TypedAngleRedraws(float angle)
{
    return angle >= 0 && angle <= 90;
}

std::vector<std::string> GearAngleCorrections(std::string_view text, float heldAngle)
{
    std::vector<std::string> texts;
    std::string shown(text);
    if (shown.empty())
        texts.push_back(shown = "0");
    std::optional<float> v = FieldNumber(shown);
    if (!v) {
        // A held angle outside 0 to 90, such as -5, gives the held text followed by "0".
        texts.push_back(shown = generalText(heldAngle));
        v = FieldNumber(shown);
    }
    if (v && *v < 0)
        texts.push_back("0");
    else if (v && *v > 90)
        texts.push_back("90");
    return texts;
}

void SetGearAngle(PavementModel& pm, float angle)
{
    pm.GearAngle = angle;
    // This is an exact comparison: 0.0001 degrees is not parallel.
    pm.GearParallel = angle == 0;
}

namespace {

// The bounds in the order they are tested; each test reads the text the one
// before left. text reads as a number.
std::string boundedOffset(std::string text, std::optional<float> extraBound)
{
    // Each clamp rewrites the text and reads it again so that later tests see it: with an extra
    // bound of 100, "-120" passes -150, becomes "-100", and then passes both upper tests.
    std::optional<float> v = FieldNumber(text);
    if (*v < -150)
        v = FieldNumber(text = "-150");
    if (extraBound && *v < 0.0f - *extraBound)
        v = FieldNumber(text = generalText(0.0f - *extraBound));
    if (*v > 150)
        v = FieldNumber(text = "150");
    if (extraBound && *v > *extraBound)
        text = generalText(*extraBound);
    return text;
}

} // namespace

std::string EnterGearOffset(PavementModel& pm, OffsetBox box, OffsetEvent event,
                            std::string_view text, float heldOffset)
{
    const bool x = box == OffsetBox::X;
    float& maxOffset = x ? pm.MaxXOffset : pm.MaxYOffset;
    float& offset = x ? pm.XCoord : pm.YCoord;
    // The click resets the bound before it is chosen below, so on a click an x-offset is bounded
    // by 150.
    if (event == OffsetEvent::Click)
        maxOffset = 150;

    // Before its box is first clicked the y-offset's bound of 0 is not in
    // force: an offset typed after reaching the box with the keyboard is kept
    // like the x-offset.
    std::optional<float> extraBound;
    // A MaxYOffset of 0 or below falls back to 150.
    if (!x)
        extraBound = pm.MaxYOffset > 0 ? pm.MaxYOffset : 150.0f;
    else if (event == OffsetEvent::Click)
        extraBound = pm.MaxXOffset;

    std::string shown(text);
    if (!FieldNumber(shown))
        shown = generalText(heldOffset);
    shown = boundedOffset(std::move(shown), extraBound);
    // This dereference relies on boundedOffset returning text that reads as a number, whether
    // typed or built from the held offset.
    offset = *FieldNumber(shown);

    if (event == OffsetEvent::LostFocus)
        (x ? pm.LogicalXOffset : pm.LogicalYOffset) = std::fabs(double(offset)) > 0.001;
    return shown;
}

std::optional<std::string> JointStiffnessCorrection(std::string_view text, float heldStiffness)
{
    const std::optional<float> v = FieldNumber(text);
    // A text that is no number is tested through the held value: held 500 gives "1000", held 5000
    // gives the held text, and "2000" gives nothing.
    if (v.value_or(heldStiffness) < kMinJointStiffness)
        return generalText(kMinJointStiffness);
    if (!v)
        return generalText(heldStiffness);
    return std::nullopt;
}

} // namespace pavement
