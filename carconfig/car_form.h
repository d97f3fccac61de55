// The editor's form: which record float each wheel edit shows, in the one
// order in which the edits are filled, read, enabled and disabled (front left,
// front right, rear left, rear right; X, Y, wide body Y, diameter, width).
#pragma once
#include <cstdint>

#include "carconfig/car_record.h"
#include "carconfig/carbench_ids.h"

struct WheelEdit {
    int id;
    uint32_t recordOffset;
};

constexpr WheelEdit WheelEdits[20] = {
    {IDC_FL_X, 288}, {IDC_FL_Y, 316}, {IDC_FL_WIDE_Y, 320}, {IDC_FL_DIAMETER, 304}, {IDC_FL_WIDTH, 308},
    {IDC_FR_X, 336}, {IDC_FR_Y, 364}, {IDC_FR_WIDE_Y, 368}, {IDC_FR_DIAMETER, 352}, {IDC_FR_WIDTH, 356},
    {IDC_RL_X, 432}, {IDC_RL_Y, 460}, {IDC_RL_WIDE_Y, 464}, {IDC_RL_DIAMETER, 448}, {IDC_RL_WIDTH, 452},
    {IDC_RR_X, 384}, {IDC_RR_Y, 412}, {IDC_RR_WIDE_Y, 416}, {IDC_RR_DIAMETER, 400}, {IDC_RR_WIDTH, 404},
};

static_assert(offsetof(CarRecord, rearLeft) + offsetof(WheelBlock, wideBodyY) == 464);
static_assert(offsetof(CarRecord, rearRight) + offsetof(WheelBlock, width) == 404);

// Characters of the manufacturer edit that reach the 16-byte field.
constexpr uint32_t ManufacturerEditMax = 14;
