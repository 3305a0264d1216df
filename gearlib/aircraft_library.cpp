/*
 * Fills the library's per-index arrays, counted from 1, with a compiled-in table of aircraft cut
 * into consecutive groups. It then works out each aircraft's wheel positions, main gear count and
 * percent on main gears from its one-letter gear code, its share f and its two spacings, and opens
 * one more group after the built-ins for the external library reader. Building takes two passes:
 * the table pass copies rows and writes the fixed wheel lists, and the second pass derives the
 * rest and skips those fixed codes. Reading, writing and copying a record all go through one list
 * of field pairs, so the three stay in step.
 */
#include "aircraft_library.h"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

// One row of the built-in table. f is the share of the gross weight on one
// main gear; s1 the dual spacing, s4 the tandem spacing (inches). All values
// are held in single precision.
struct BuiltInAircraft {
    std::string_view name;
    float grossWeight;
    float f;
    float tirePressure;
    // Selects the layout. deriveGear works out 'A', 'B', 'D', 'F', 'H' and 'N' from s1 and s4,
    // while 'K', 'M' and 'E' get fixed wheel lists in setExplicitWheels; the library stores the
    // code as a one-character string.
    char code;
    // Half of s1 is each wheel's Y distance from the gear's centre line, so 12 gives wheels at Y =
    // -6 and 6; rows with codes 'A' and 'B' and the fixed-list codes hold 0.
    float s1;
    // The X offset of the rear wheel pair for 'F' and 'H', and of the pairs either side of X = 0
    // for 'N'; it is 0 for codes without a tandem pair.
    float s4;
};

// Index order; the group table below cuts it into the six built-in groups.
constexpr BuiltInAircraft kBuiltIn[] = {
    {"SWL-50", 50000.0f, 1.0f, 180.0f, 'A', 0.0f, 0.0f}, // 1
    {"Sngl Whl-3", 3000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 2
    {"Sngl Whl-5", 5000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 3
    {"Sngl Whl-10", 10000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 4
    {"Sngl Whl-12.5", 12500.0f, 0.475f, 90.0f, 'B', 0.0f, 0.0f}, // 5
    {"Sngl Whl-15", 15000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 6
    {"Sngl Whl-20", 20000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 7
    {"Sngl Whl-30", 30000.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 8
    {"Sngl Whl-45", 45000.0f, 0.475f, 90.0f, 'B', 0.0f, 0.0f}, // 9
    {"Sngl Whl-60", 60000.0f, 0.475f, 105.0f, 'B', 0.0f, 0.0f}, // 10
    {"Sngl Whl-75", 75000.0f, 0.475f, 120.0f, 'B', 0.0f, 0.0f}, // 11
    {"Dual Whl-10", 10000.0f, 0.475f, 140.0f, 'D', 12.0f, 0.0f}, // 12
    {"Dual Whl-20", 20000.0f, 0.475f, 140.0f, 'D', 12.0f, 0.0f}, // 13
    {"Dual Whl-30", 30000.0f, 0.475f, 150.0f, 'D', 12.0f, 0.0f}, // 14
    {"Dual Whl-45", 45000.0f, 0.475f, 150.0f, 'D', 15.0f, 0.0f}, // 15
    {"Dual Whl-50", 50000.0f, 0.475f, 80.0f, 'D', 20.0f, 0.0f}, // 16
    {"Dual Whl-60", 60000.0f, 0.475f, 178.0f, 'D', 17.0f, 0.0f}, // 17
    {"Dual Whl-75", 75000.0f, 0.475f, 110.0f, 'D', 21.0f, 0.0f}, // 18
    {"Dual Whl-100", 100000.0f, 0.475f, 140.0f, 'D', 23.0f, 0.0f}, // 19
    {"Dual Whl-150", 150000.0f, 0.475f, 160.0f, 'D', 30.0f, 0.0f}, // 20
    {"Dual Whl-200", 200000.0f, 0.475f, 200.0f, 'D', 34.0f, 0.0f}, // 21
    {"Dual Tan-100", 100000.0f, 0.475f, 120.0f, 'F', 20.0f, 45.0f}, // 22
    {"Dual Tan-150", 150000.0f, 0.475f, 140.0f, 'F', 20.0f, 45.0f}, // 23
    {"Dual Tan-200", 200000.0f, 0.475f, 160.0f, 'F', 21.0f, 46.0f}, // 24
    {"Dual Tan-300", 300000.0f, 0.475f, 180.0f, 'F', 26.0f, 51.0f}, // 25
    {"Dual Tan-400", 400000.0f, 0.475f, 200.0f, 'F', 30.0f, 55.0f}, // 26
    {"A300-B2 SB", 315040.6f, 0.475f, 185.65f, 'F', 35.0f, 55.0f}, // 27
    {"A300-B2 std", 315040.6f, 0.475f, 185.65f, 'F', 36.5f, 55.0f}, // 28
    {"A300-B4 std", 365746.9f, 0.475f, 216.11f, 'F', 36.5f, 55.0f}, // 29
    {"A300-B4 LB", 365746.9f, 0.475f, 168.24f, 'F', 38.5f, 60.0f}, // 30
    {"A300-600 std", 380517.9f, 0.475f, 194.35f, 'F', 36.5f, 55.0f}, // 31
    {"A300-600 LB", 380517.9f, 0.475f, 194.35f, 'F', 38.5f, 60.0f}, // 32
    {"A310-200", 315040.6f, 0.475f, 192.9f, 'F', 36.5f, 55.0f}, // 33
    {"A310-300", 315040.6f, 0.475f, 187.1f, 'F', 36.5f, 55.0f}, // 34
    {"A318-100 std", 124340.7f, 0.475f, 147.94f, 'D', 36.5f, 0.0f}, // 35
    {"A318-100 opt", 150796.2f, 0.475f, 179.85f, 'D', 36.5f, 0.0f}, // 36
    {"A319-100 std", 141977.7f, 0.475f, 172.6f, 'D', 36.5f, 0.0f}, // 37
    {"A319-100 opt", 150796.2f, 0.475f, 200.15f, 'D', 36.5f, 0.0f}, // 38
    {"A320-100", 150796.2f, 0.475f, 200.15f, 'D', 36.5f, 0.0f}, // 39
    {"A320-200 Twin std", 162921.6f, 0.475f, 200.15f, 'D', 36.5f, 0.0f}, // 40
    {"A320-200 Twin opt", 172842.4f, 0.475f, 208.85f, 'D', 36.5f, 0.0f}, // 41
    {"A320 Bogie", 162921.6f, 0.475f, 176.95f, 'F', 30.7f, 39.5f}, // 42
    {"A321-100 std", 183865.5f, 0.475f, 197.25f, 'D', 36.5f, 0.0f}, // 43
    {"A321-100 opt", 188274.8f, 0.475f, 201.6f, 'D', 36.5f, 0.0f}, // 44
    {"A321-200 std", 197093.3f, 0.475f, 211.755f, 'D', 36.5f, 0.0f}, // 45
    {"A321-200 opt", 207014.1f, 0.475f, 217.56f, 'D', 36.5f, 0.0f}, // 46
    {"A330-200 std", 509047.4f, 0.475f, 205.95f, 'F', 55.0f, 78.0f}, // 47
    {"A330-200 opt", 515661.2f, 0.475f, 205.95f, 'F', 55.0f, 78.0f}, // 48
    {"A330-300 std", 509047.4f, 0.475f, 205.95f, 'F', 55.0f, 78.0f}, // 49
    {"A330-300 opt", 515661.2f, 0.475f, 210.3f, 'F', 55.0f, 78.0f}, // 50
    {"A340-200 std", 568562.6f, 0.39f, 191.4f, 'H', 55.0f, 78.0f}, // 51
    {"A340-200 opt", 575176.4f, 0.39f, 191.4f, 'H', 55.0f, 78.0f}, // 52
    {"A340-300 std", 608245.1f, 0.39f, 206.0f, 'H', 55.0f, 78.0f}, // 53
    {"A340-300 opt", 611552.0f, 0.39f, 206.0f, 'H', 55.0f, 78.0f}, // 54
    {"A340-500 std", 813946.7f, 0.329f, 233.0f, 'H', 55.0f, 78.0f}, // 55
    {"A340-500 opt", 840402.1f, 0.332f, 233.0f, 'H', 55.0f, 78.0f}, // 56
    {"A340-600 std", 805128.2f, 0.328f, 233.0f, 'H', 55.0f, 78.0f}, // 57
    {"A340-600 opt", 840402.1f, 0.332f, 233.0f, 'H', 55.0f, 78.0f}, // 58
    {"B707-320C", 336000.0f, 0.475f, 180.0f, 'F', 34.6f, 56.0f}, // 59
    {"B720B", 235000.0f, 0.475f, 145.0f, 'F', 32.0f, 49.0f}, // 60
    {"B717-200 HGW", 122000.0f, 0.475f, 164.0f, 'D', 26.0f, 0.0f}, // 61
    {"B727-100C Alternate", 170000.0f, 0.475f, 165.0f, 'D', 34.0f, 0.0f}, // 62
    {"Adv. B727-200C Basic", 185200.0f, 0.475f, 148.0f, 'D', 34.0f, 0.0f}, // 63
    {"Adv. B727-200 Option", 210000.0f, 0.475f, 173.0f, 'D', 34.0f, 0.0f}, // 64
    {"B737-100", 111000.0f, 0.475f, 157.0f, 'D', 30.5f, 0.0f}, // 65
    {"Adv. B737-200", 128600.0f, 0.475f, 182.0f, 'D', 30.5f, 0.0f}, // 66
    {"Adv. B737-200 LP", 117500.0f, 0.475f, 96.0f, 'D', 30.5f, 0.0f}, // 67
    {"B737-300", 140000.0f, 0.475f, 201.0f, 'D', 30.5f, 0.0f}, // 68
    {"B737-400", 150500.0f, 0.475f, 185.0f, 'D', 30.5f, 0.0f}, // 69
    {"B737-500", 134000.0f, 0.475f, 194.0f, 'D', 30.5f, 0.0f}, // 70
    {"B737-600", 145000.0f, 0.475f, 205.0f, 'D', 34.0f, 0.0f}, // 71
    {"B737-700", 155000.0f, 0.475f, 205.0f, 'D', 34.0f, 0.0f}, // 72
    {"B737-800", 174700.0f, 0.475f, 205.0f, 'D', 34.0f, 0.0f}, // 73
    {"B737-900 ER", 188200.0f, 0.475f, 220.0f, 'D', 34.0f, 0.0f}, // 74
    {"B737 BBJ2", 174700.0f, 0.475f, 204.0f, 'D', 34.0f, 0.0f}, // 75
    {"B757-200", 256000.0f, 0.475f, 183.0f, 'F', 34.0f, 45.0f}, // 76
    {"B757-300", 271000.0f, 0.475f, 195.0f, 'F', 34.0f, 45.0f}, // 77
    {"B767-200", 317000.0f, 0.475f, 190.0f, 'F', 45.0f, 56.0f}, // 78
    {"B767-200 ER", 396000.0f, 0.475f, 190.0f, 'F', 45.0f, 56.0f}, // 79
    {"B767-300 ER", 413000.0f, 0.475f, 200.0f, 'F', 45.0f, 56.0f}, // 80
    {"B767-400 ER", 451000.0f, 0.475f, 215.0f, 'F', 45.8f, 54.0f}, // 81
    {"B777-200 Baseline", 537000.0f, 0.475f, 185.0f, 'N', 55.0f, 57.0f}, // 82
    {"B777-200 ER", 657000.0f, 0.475f, 205.0f, 'N', 55.0f, 57.0f}, // 83
    {"B777-200LR", 768800.0f, 0.475f, 218.0f, 'N', 55.0f, 57.2f}, // 84
    {"B777-300 Baseline", 662000.0f, 0.475f, 215.0f, 'N', 55.0f, 57.0f}, // 85
    {"B777-300 ER", 777000.0f, 0.475f, 221.0f, 'N', 55.0f, 57.6f}, // 86
    {"B787-8 (Preliminary)", 478000.0f, 0.475f, 220.0f, 'F', 51.0f, 57.5f}, // 87
    {"BAe 146", 95000.0f, 0.475f, 140.0f, 'D', 26.0f, 0.0f}, // 88
    {"Concorde", 410000.0f, 0.475f, 183.0f, 'F', 26.72f, 65.7f}, // 89
    {"DC3", 25198.836f, 0.475f, 44.9617f, 'B', 0.0f, 0.0f}, // 90
    {"DC4", 73001.664f, 0.475f, 76.87f, 'D', 29.13386f, 0.0f}, // 91
    {"DC8-43", 318000.0f, 0.475f, 177.0f, 'F', 30.0f, 55.0f}, // 92
    {"DC8-63/73", 358000.0f, 0.475f, 196.0f, 'F', 32.0f, 55.0f}, // 93
    {"DC9-32", 109000.0f, 0.475f, 155.0f, 'D', 25.0f, 0.0f}, // 94
    {"DC9-51", 122000.0f, 0.475f, 172.0f, 'D', 26.0f, 0.0f}, // 95
    {"DC10-10", 458000.0f, 0.475f, 195.0f, 'F', 54.0f, 64.0f}, // 96
    {"DC10-30/40", 583000.0f, 0.39f, 177.0f, 'H', 54.0f, 64.0f}, // 97
    {"Fokker F100", 101000.0f, 0.475f, 156.0f, 'D', 23.1f, 0.0f}, // 98
    {"IL62", 358471.62f, 0.475f, 156.64076f, 'F', 31.496063f, 64.96063f}, // 99
    {"IL86", 466277.66f, 0.95f / 3.0f, 127.63322f, 'H', 49.2126f, 58.66142f}, // 100
    {"L-1011", 498000.0f, 0.475f, 180.0f, 'F', 52.0f, 70.0f}, // 101
    {"MD11ER", 633000.0f, 0.39f, 206.0f, 'H', 54.0f, 64.0f}, // 102
    {"MD83", 161000.0f, 0.475f, 195.0f, 'D', 28.125f, 0.0f}, // 103
    {"MD90-30 ER", 168500.0f, 0.475f, 193.0f, 'D', 28.125f, 0.0f}, // 104
    {"TU134A", 108026.5f, 0.475f, 120.381325f, 'F', 22.047245f, 38.97638f}, // 105
    {"Aztec-D", 5200.0f, 0.475f, 46.0f, 'B', 0.0f, 0.0f}, // 106
    {"Baron-E-55", 5424.0f, 0.475f, 56.0f, 'B', 0.0f, 0.0f}, // 107
    {"BeechJet-400", 15500.0f, 0.475f, 90.0f, 'B', 0.0f, 0.0f}, // 108
    {"BeechJet-400A", 16300.0f, 0.475f, 105.0f, 'B', 0.0f, 0.0f}, // 109
    {"Bonanza-F-33A", 3412.0f, 0.475f, 40.0f, 'B', 0.0f, 0.0f}, // 110
    {"Canadair-CL-215", 33000.0f, 0.475f, 177.0f, 'B', 0.0f, 0.0f}, // 111
    {"Centurion-210", 4100.0f, 0.475f, 50.0f, 'B', 0.0f, 0.0f}, // 112
    {"Challenger-CL-604", 48200.0f, 0.475f, 145.0f, 'D', 17.4f, 0.0f}, // 113
    {"Chancellor-414", 6200.0f, 0.475f, 62.0f, 'B', 0.0f, 0.0f}, // 114
    {"Chk.Arrow-PA-28-200", 2500.0f, 0.475f, 50.0f, 'B', 0.0f, 0.0f}, // 115
    {"Chk.Six-PA-32", 3400.0f, 0.475f, 50.0f, 'B', 0.0f, 0.0f}, // 116
    {"Citation-525", 10500.0f, 0.475f, 98.0f, 'B', 0.0f, 0.0f}, // 117
    {"Citation-550B", 15000.0f, 0.475f, 130.0f, 'B', 0.0f, 0.0f}, // 118
    {"Citation-V", 16500.0f, 0.475f, 130.0f, 'B', 0.0f, 0.0f}, // 119
    {"Citation-VI/VII", 23200.0f, 0.475f, 168.0f, 'D', 9.75f, 0.0f}, // 120
    {"Citation-X", 36000.0f, 0.475f, 189.0f, 'D', 12.25f, 0.0f}, // 121
    {"Conquest-441", 9925.0f, 0.475f, 95.0f, 'B', 0.0f, 0.0f}, // 122
    {"DC-3", 26900.0f, 0.475f, 45.0f, 'B', 0.0f, 0.0f}, // 123
    {"Falcon-50", 38800.0f, 0.475f, 208.0f, 'D', 14.0f, 0.0f}, // 124
    {"Falcon-900", 45500.0f, 0.475f, 145.0f, 'D', 14.0f, 0.0f}, // 125
    {"Falcon-2000", 35000.0f, 0.475f, 197.0f, 'D', 14.0f, 0.0f}, // 126
    {"Fokker-F-28-1000", 66500.0f, 0.475f, 96.0f, 'D', 22.8f, 0.0f}, // 127
    {"Fokker-F-28-2000", 65000.0f, 0.475f, 97.0f, 'D', 22.8f, 0.0f}, // 128
    {"Fokker-F-28-4000", 73000.0f, 0.475f, 105.0f, 'D', 22.8f, 0.0f}, // 129
    {"GrnCaravan-CE-208B", 8750.0f, 0.475f, 75.0f, 'B', 0.0f, 0.0f}, // 130
    {"Gulfstream-G-II", 66000.0f, 0.475f, 160.0f, 'D', 15.75f, 0.0f}, // 131
    {"Gulfstream-G-III", 70200.0f, 0.475f, 175.0f, 'D', 15.75f, 0.0f}, // 132
    {"Gulfstream-G-IV", 75000.0f, 0.475f, 185.0f, 'D', 15.75f, 0.0f}, // 133
    {"Gulfstream-G-V", 90900.0f, 0.475f, 188.0f, 'D', 18.5f, 0.0f}, // 134
    {"Hawker-800", 27520.0f, 0.475f, 135.0f, 'D', 13.3f, 0.0f}, // 135
    {"Hawker-800XP", 28120.0f, 0.475f, 135.0f, 'D', 13.3f, 0.0f}, // 136
    {"KingAir-B-100", 11500.0f, 0.475f, 52.0f, 'D', 11.58f, 0.0f}, // 137
    {"KingAir-C-90", 9710.0f, 0.475f, 58.0f, 'B', 0.0f, 0.0f}, // 138
    {"Learjet-35A/65A", 18000.0f, 0.475f, 171.0f, 'D', 12.0f, 0.0f}, // 139
    {"Learjet-55", 21500.0f, 0.475f, 201.0f, 'D', 12.0f, 0.0f}, // 140
    {"Malibu-PA-46-350P", 4118.0f, 0.475f, 55.0f, 'B', 0.0f, 0.0f}, // 141
    {"Navajo-C", 6536.0f, 0.475f, 66.0f, 'B', 0.0f, 0.0f}, // 142
    {"RegionalJet-200", 47450.0f, 0.475f, 177.0f, 'D', 11.56f, 0.0f}, // 143
    {"RegionalJet-700", 72500.0f, 0.475f, 183.0f, 'D', 21.6f, 0.0f}, // 144
    {"Sabreliner-40", 19035.0f, 0.475f, 185.0f, 'B', 0.0f, 0.0f}, // 145
    {"Sabreliner-60", 20372.0f, 0.475f, 214.0f, 'B', 0.0f, 0.0f}, // 146
    {"Sabreliner-65", 24000.0f, 0.475f, 159.0f, 'B', 0.0f, 0.0f}, // 147
    {"Sabreliner-80", 23500.0f, 0.475f, 185.0f, 'D', 11.5f, 0.0f}, // 148
    {"Sarat.PA-32R-301", 3616.0f, 0.475f, 38.0f, 'B', 0.0f, 0.0f}, // 149
    {"Seneca-II", 4570.0f, 0.475f, 55.0f, 'B', 0.0f, 0.0f}, // 150
    {"Shorts-330-200", 22900.0f, 0.475f, 79.0f, 'B', 0.0f, 0.0f}, // 151
    {"Shorts-360", 27200.0f, 0.475f, 78.0f, 'B', 0.0f, 0.0f}, // 152
    {"Skyhawk-172", 2558.0f, 0.475f, 50.0f, 'B', 0.0f, 0.0f}, // 153
    {"Skylane-1-82", 3110.0f, 0.475f, 50.0f, 'B', 0.0f, 0.0f}, // 154
    {"Stationair-206", 3612.0f, 0.475f, 52.0f, 'B', 0.0f, 0.0f}, // 155
    {"SuperKingAir-300", 14100.0f, 0.475f, 92.0f, 'D', 11.58f, 0.0f}, // 156
    {"SuperKingAir-350", 15100.0f, 0.475f, 92.0f, 'D', 11.58f, 0.0f}, // 157
    {"SuperKingAir-B200", 12590.0f, 0.475f, 98.0f, 'D', 11.58f, 0.0f}, // 158
    {"C-5", 769000.0f, 0.475f, 106.0f, 'K', 0.0f, 0.0f}, // 159
    {"C-17A", 585000.0f, 0.475f, 138.0f, 'M', 0.0f, 0.0f}, // 160
    {"C-123", 60000.0f, 0.475f, 100.0f, 'B', 0.0f, 0.0f}, // 161
    {"C-130", 155000.0f, 0.475f, 105.0f, 'E', 0.0f, 0.0f}, // 162
    {"C-141", 345000.0f, 0.475f, 190.0f, 'F', 32.5f, 48.0f}, // 163
    {"F-15C", 68000.0f, 0.475f, 340.0f, 'B', 0.0f, 0.0f}, // 164
    {"F-16C", 42300.0f, 0.475f, 215.0f, 'B', 0.0f, 0.0f}, // 165
    {"F/A-18C", 56000.0f, 0.475f, 150.0f, 'B', 0.0f, 0.0f}, // 166
    {"KC-10", 583000.0f, 0.39f, 177.0f, 'H', 54.0f, 64.0f}, // 167
    {"P-3", 142000.0f, 0.475f, 190.0f, 'D', 26.0f, 0.0f}, // 168
};
// A row added to or dropped from the table without changing kBuiltInCount stops the build here.
static_assert(std::size(kBuiltIn) == AircraftLibrary::kBuiltInCount);

// count is how many consecutive rows of kBuiltIn the group takes, starting right after the
// previous group's rows.
struct BuiltInGroup {
    std::string_view name;
    int count;
};

// The order here is the group numbering 1 to 6, and each group's first index is 1 plus the counts
// before it: group 2 starts at 27 and group 3 at 27 + 32 = 59.
constexpr BuiltInGroup kGroups[] = {
    {"Generic", 26},          {"Airbus", 32},           {"Boeing", 29},
    {"Other Commercial", 18}, {"General Aviation", 53}, {"Military", 10},
};

// constexpr so that the sum can be checked at compile time below.
constexpr int groupTotal()
{
    int n = 0;
    for (const auto& g : kGroups)
        n += g.count;
    return n;
}
// The counts must cover the table exactly: 26 + 32 + 29 + 18 + 53 + 10 = 168, and any other total
// fails the build.
static_assert(groupTotal() == AircraftLibrary::kBuiltInCount);

using Wheel = std::pair<float, float>; // (X, Y)

// Writes the listed wheels in the given order and sets the wheel count to how many there were;
// slots past the new count are not written, so they keep any older values.
void setWheels(AircraftLibrary& lib, int i, std::initializer_list<Wheel> wheels)
{
    int j = 0;
    for (const auto& [x, y] : wheels) {
        // Incremented before use, so the first wheel lands at index 1 and slot 0 is never written,
        // matching the 1-based wheel loops elsewhere.
        ++j;
        lib.gACWheelX[i][j] = x;
        lib.gACWheelY[i][j] = y;
    }
    lib.gACWheelCount[i] = static_cast<int16_t>(j);
}

// Aircraft whose gears follow no spacing rule.
void setExplicitWheels(AircraftLibrary& lib, int i)
{
    // Reads the first character of the code string, which the table pass wrote just before this
    // call; the coordinates below are fixed and do not use s1 or s4, which these rows hold as 0.
    switch (lib.gACGearCode[i][0]) {
    case 'K':
        // Twelve wheels: X = 0 and X = 220 each have four wheels at Y = ±26.5 and ±60.5, and X =
        // 65 and X = 285 each have a pair at Y = ±24.
        setWheels(lib, i, {{0, -60.5f}, {0, -26.5f}, {0, 26.5f}, {0, 60.5f}, {65, -24}, {65, 24},
                           {220, -60.5f}, {220, -26.5f}, {220, 26.5f}, {220, 60.5f}, {285, -24},
                           {285, 24}});
        break;
    case 'M': // not symmetric about Y = 0
        // Six wheels in two sets of three, at X = 0 and 11.5, then at X = 97 and 108.5.
        setWheels(lib, i, {{0, -40.5f}, {0, 0}, {11.5f, 42.5f}, {97, -42}, {97, -1.5f},
                           {108.5f, 41}});
        break;
    case 'E':
        // Two wheels on the centre line, 60 apart along X.
        setWheels(lib, i, {{0, 0}, {60, 0}});
        break;
    default:
        // Any other code writes nothing here; deriveGear fills those rows in the next pass.
        return;
    }
    // As with the derived two-gear codes, both main gears carry the share f, so the percent is f ×
    // 200: 0.475 gives 95.
    lib.gACMainGears[i] = 2;
    lib.gACPctOnMain[i] = lib.gACGearFraction[i] * 200.0f;
}

// Wheel layout, main gears and percent on main gears from the gear code.
void deriveGear(AircraftLibrary& lib, int i)
{
    // h is half the dual spacing so the pair sits symmetric about Y = 0: s1 = 36.5 puts the wheels
    // at Y = -18.25 and 18.25.
    const float h = lib.gACSpacing1[i] / 2.0f;
    // t is the full tandem spacing, used as an X offset from the pair at X = 0.
    const float t = lib.gACSpacing4[i];
    const float f = lib.gACGearFraction[i];
    // Codes 'A' and 'B' both give one wheel at the origin but differ in gear count and percent.
    switch (lib.gACGearCode[i][0]) {
    case 'A': // the one main gear carries the share f
        setWheels(lib, i, {{0, 0}});
        lib.gACMainGears[i] = 1;
        // One gear takes the whole share: f = 1 gives 100 percent.
        lib.gACPctOnMain[i] = f * 100.0f;
        return;
    case 'B':
        setWheels(lib, i, {{0, 0}});
        break;
    case 'D':
        // Two wheels side by side, s1 apart across the gear.
        setWheels(lib, i, {{0, -h}, {0, h}});
        break;
    case 'F':
    case 'H': // H: a belly gear outside the library takes the rest of the weight
        // Four wheels: the dual pair at X = 0 and a second pair t behind it, so s1 = 45 and s4 =
        // 56 give (0, ±22.5) and (56, ±22.5).
        setWheels(lib, i, {{0, -h}, {0, h}, {t, -h}, {t, h}});
        break;
    case 'N':
        // Six wheels: three dual pairs at X = -t, 0 and t, so the middle pair sits at the origin.
        setWheels(lib, i, {{-t, -h}, {-t, h}, {0, -h}, {0, h}, {t, -h}, {t, h}});
        break;
    default: // explicit wheel lists keep what the table pass wrote
        return;
    }
    // Every code that reaches here has two main gears, each carrying share f: 0.475 gives 95
    // percent, and 'H' rows with 0.39 give 78, leaving 22 percent off the main gears.
    lib.gACMainGears[i] = 2;
    lib.gACPctOnMain[i] = f * 200.0f;
}

} // namespace

namespace {

// The one list of a record's fields, paired as f(library field, record field)
// for reading a record and for writing it.
template <class Lib, class Rec, class F>
void pairRecordFields(Lib& lib, int n, Rec& r, F&& f)
{
    // Lib and Rec differ in constness between the two uses. RecordAt passes a const library and a
    // writable record, SetRecord passes a writable library and a const record, and the callback
    // always receives the library field first. A field listed here is both read and written, while
    // a field left out is neither loaded into a record nor stored back.
    f(lib.gACName[n], r.name);
    f(lib.gACGrossWeight[n], r.grossWeight);
    f(lib.gACMainGears[n], r.mainGears);
    f(lib.gACPctOnMain[n], r.pctOnMain);
    f(lib.gACWheelCount[n], r.wheelCount);
    f(lib.gACWheelX[n], r.x);
    f(lib.gACWheelY[n], r.y);
    f(lib.gACTirePressure[n], r.tirePressure);
    f(lib.gACAlpha[n], r.alpha);
    f(lib.gACCoverages[n], r.coverages);
    f(lib.gACGridXMin[n], r.gridXMin);
    f(lib.gACGridXMax[n], r.gridXMax);
    f(lib.gACGridNX[n], r.gridNX);
    f(lib.gACGridYMin[n], r.gridYMin);
    f(lib.gACGridYMax[n], r.gridYMax);
    f(lib.gACGridNY[n], r.gridNY);
    f(lib.gACGearCode[n], r.gearCode);
    f(lib.gACGearFraction[n], r.gearFraction);
    f(lib.gACSpacing1[n], r.spacing1);
    f(lib.gACSpacing4[n], r.spacing4);
}

} // namespace

// Builds a fresh record from index n by assigning each paired library field into it; n is not
// range-checked here.
AircraftRecord RecordAt(const AircraftLibrary& lib, int n)
{
    AircraftRecord r;
    pairRecordFields(lib, n, r, [](const auto& field, auto& value) { value = field; });
    return r;
}

// Overwrites every paired field at index n, name and gear code included, with the record's values.
void SetRecord(AircraftLibrary& lib, int n, const AircraftRecord& record)
{
    pairRecordFields(lib, n, record, [](auto& field, const auto& value) { field = value; });
}

// Goes through a temporary record, so from == to leaves the row as it was, and the target receives
// exactly the fields pairRecordFields lists.
void CopyAircraftRecord(AircraftLibrary& lib, int from, int to)
{
    SetRecord(lib, to, RecordAt(lib, from));
}

namespace modGearEdit {

void BuildAircraftLibrary(AircraftLibrary& lib, CurrentGear& gear, modWorld::WorldState& world,
                          platform::MessageBoxPort& box, const std::string& programFolder,
                          modFileProcedures::LibraryFiles& files)
{
    // next is the 1-based library index shared by all groups, so it keeps counting across group
    // boundaries; the table row for it is next - 1.
    int next = 1;
    int g = 0;
    for (const auto& group : kGroups) {
        // g counts groups from 1, matching gGroupStart and gGroupName, whose slot 0 is not
        // written.
        ++g;
        lib.gGroupStart[g] = static_cast<int16_t>(next);
        lib.gGroupName[g] = std::string(group.name);
        // next advances with k, so after both loops it is 169, one past the last built-in.
        for (int k = 0; k < group.count; ++k, ++next) {
            const BuiltInAircraft& a = kBuiltIn[next - 1];
            lib.gACName[next] = std::string(a.name);
            lib.gACGrossWeight[next] = a.grossWeight;
            lib.gACGearFraction[next] = a.f;
            lib.gACTirePressure[next] = a.tirePressure;
            // deriveGear and setExplicitWheels look only at the first character of this string.
            lib.gACGearCode[next] = std::string(1, a.code);
            lib.gACSpacing1[next] = a.s1;
            lib.gACSpacing4[next] = a.s4;
            // Called after the fraction is set, because the fixed-list codes compute their percent
            // from it.
            setExplicitWheels(lib, next);
        }
    }
    // next - 1 is the number of rows copied, 168.
    lib.gAircraftCount = static_cast<int16_t>(next - 1);
    // This is 6 for now and is raised to 7 when the external group is added below.
    lib.gGroupCount = static_cast<int16_t>(g);

    // This pass runs after the whole table is copied; deriveGear skips the fixed-list codes
    // written above, so their wheels are not replaced.
    for (int i = 1; i <= lib.gAircraftCount; ++i) {
        deriveGear(lib, i);
        // Each built-in starts with alpha 0, the library's coverage count and a zero X grid.
        lib.gACAlpha[i] = 0;
        lib.gACCoverages[i] = kLibraryCoverages;
        lib.gACGridXMin[i] = 0;
        lib.gACGridXMax[i] = 0;
        lib.gACGridNX[i] = 0;
    }

    // The external group is number 7 and starts at 169, right after the built-ins; counting it in
    // gGroupCount makes it the last group, whose end AircraftOfGroup takes from gAircraftCount.
    lib.gExternalGroup = static_cast<int16_t>(lib.gGroupCount + 1);
    lib.gGroupStart[lib.gExternalGroup] = static_cast<int16_t>(lib.gAircraftCount + 1);
    lib.gGroupName[lib.gExternalGroup] = "External Library";
    lib.gGroupCount = lib.gExternalGroup;

    // Called last, after the external group's start and name are in place, with the built-in count
    // as it stands.
    modFileProcedures::ReadExternalLibrary(lib, lib.gAircraftCount, gear, world, box,
                                           programFolder, files);
}

} // namespace modGearEdit
