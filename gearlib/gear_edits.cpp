/*
 * Numeric edit prompts for the current gear. Each Edit function fills a Prompt with texts, masks
 * and inclusive bounds. runPrompt asks through modWorld::InputNumber, tests the answer against
 * those bounds, and either stores it or shows a refusal box. promptText assembles the question
 * from the same Prompt, so the shown value, unit and range come from one description. The flag
 * argument carries the result and is nonzero only when a value was stored.
 */
#include "gear_edits.h"

#include "numtext.h"

#include <string>

namespace modGearEdit {

namespace {

using platform::formatMask;

// shownMask formats the current value, rangeMask formats the bounds in the question, and boundMask
// formats the bounds in the refusal.
struct Prompt {
    std::string_view title;
    std::string_view firstLine;
    std::string_view secondLineStart;
    double shown;
    std::string_view shownMask;
    std::string_view unitText;
    double minimum;
    double maximum;
    std::string_view rangeMask;
    std::string_view rangeEnd;
    std::string_view refusalStart;
    std::string_view boundMask;
};

// The question reads: firstLine, then secondLineStart with the masked value and unitText, then the
// range line closed by rangeEnd, then the Cancel hint, with the lines joined by CR LF.
std::string promptText(const Prompt& p)
{
    std::string t;
    t += p.firstLine;
    t += "\r\n";
    t += p.secondLineStart;
    t += formatMask(p.shown, p.shownMask);
    t += p.unitText;
    t += "\r\n\r\nEnter a new value in the range:\r\n\r\n";
    t += formatMask(p.minimum, p.rangeMask);
    t += " to ";
    t += formatMask(p.maximum, p.rangeMask);
    t += p.rangeEnd;
    t += "\r\n\r\nClick Cancel at any time to retain the old value.";
    return t;
}

// Asks, range-tests and stores; the two range lines of a refusal are given.
void runPrompt(const Prompt& p, double& target, int16_t& flag, GearPromptPorts ports,
               const std::string& refusalLow, const std::string& refusalHigh)
{
    double value = 0;
    // A Cancel leaves flag zero and returns before target is touched.
    flag = modWorld::InputNumber(promptText(p), p.title, value, ports.world, ports.box, ports.input);
    if (!flag)
        return;
    // Both bounds are inclusive: with the tire pressure limits 50 and 400, an answer of 400 is
    // stored and 400.5 is refused.
    if (p.minimum <= value && value <= p.maximum) {
        target = value;
        return;
    }
    ports.world.gMsgAnswer =
        ports.box.show(refusalLow + "\r\n" + refusalHigh + "\r\n\r\nThe old value has been retained.",
                       platform::MsgButtons::OK, platform::MsgIcon::None, "");
    // A refused value also reports false, so callers treat it like a Cancel.
    flag = false;
}

// Builds the two refusal lines from refusalStart and the bounds formatted with boundMask.
void runPrompt(const Prompt& p, double& target, int16_t& flag, GearPromptPorts ports)
{
    runPrompt(p, target, flag, ports,
              std::string(p.refusalStart) + formatMask(p.minimum, p.boundMask),
              "or greater than " + formatMask(p.maximum, p.boundMask) + ".");
}

} // namespace

void EditGrossLoad(int16_t& flag, CurrentGear& gear, const AircraftLibrary& lib, GearPromptPorts ports)
{
    // G is the library's gross weight for the aircraft the gear was loaded from, so the range does
    // not move however the current gross load was edited: for G = 100000 it runs from 10000 to
    // 1000000.
    const double G = lib.gACGrossWeight[size_t(lib.gCurrentAircraft)];
    const Prompt p{"Changing Aircraft Gross Load", "The default value of gross load for",
                   "this aircraft is ", G, "#,###,##0", " lbs.", G / 10, 10 * G, "#,###,##0",
                   " lbs.", "Gross load cannot be less than ", "0.00"};
    // The refusal names the factors of the stored gross weight, not the bounds.
    const std::string g = formatMask(G, "#,###,###");
    runPrompt(p, gear.gGrossWeight, flag, ports,
              "Gross load cannot be less than " + formatMask(0.1, "0.00") + " x " + g + ".",
              "or greater than " + formatMask(10, "0.00") + " x " + g + ".");
}

void EditPctOnMainGears(int16_t& flag, CurrentGear& gear, GearPromptPorts ports)
{
    runPrompt({"Changing Percent on Main Gears", "The current value of percent gross weight on",
               "all of the main gears for this aircraft is ", gear.gPctOnMain, "#,###,##0.00", ".",
               5, 100, "#,###,##0.00", ".", "Percent gross weight cannot be less than ", "0.00"},
              gear.gPctOnMain, flag, ports);
}

void EditMainGearCount(int16_t& flag, CurrentGear& gear, GearPromptPorts ports)
{
    runPrompt({"Changing Number of Main Gears", "The current number of main",
               "gears for this aircraft is ", gear.gMainGears, "#,###,##0", ".", 1, 16, "#,###,##0",
               ".", "The number of main gears cannot be less than ", "0.00"},
              gear.gMainGears, flag, ports);
}

void EditTirePressure(int16_t& flag, CurrentGear& gear, GearPromptPorts ports)
{
    runPrompt({"Changing Tire Pressure", "The current value of tire pressure for", "this aircraft is ",
               gear.gTirePressure, "#,###,##0.00", " psi.", 50, 400, "#,###,##0", ".",
               "Tire pressure cannot be less than ", "0.00"},
              gear.gTirePressure, flag, ports);
}

void EditSelectedWheelX(int16_t& flag, CurrentGear& gear, int wheel, GearPromptPorts ports)
{
    // wheel is used as given, both to index the shown value and the stored one.
    runPrompt({"Changing Selected Wheel X", "The current longitudinal coordinate (X direction)",
               "of the selected wheel is ", gear.gGearX[size_t(wheel)], "#,##0.00", " inches.", -1000,
               1000, "#,###,##0", ".", "X coordinates cannot be less than ", "0.000"},
              gear.gGearX[size_t(wheel)], flag, ports);
}

void EditSelectedWheelY(int16_t& flag, CurrentGear& gear, int wheel, GearPromptPorts ports)
{
    runPrompt({"Changing Selected Wheel Y", "The current lateral coordinate (Y direction)",
               "of the selected wheel is ", gear.gGearY[size_t(wheel)], "#,##0.00", " inches.", -1000,
               1000, "#,###,##0", ".", "Y coordinates cannot be less than ", "0.000"},
              gear.gGearY[size_t(wheel)], flag, ports);
}

} // namespace modGearEdit
