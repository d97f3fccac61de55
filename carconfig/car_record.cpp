/*
 * Reads and writes one float at a byte offset of a packed CarRecord through memcpy, so the float
 * is never accessed misaligned.
 */
#include "carconfig/car_record.h"

float GetRecordFloat(const CarRecord& record, uint32_t offset) {
    float value;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + offset, sizeof value);
    return value;
}

void SetRecordFloat(CarRecord& record, uint32_t offset, float value) {
    std::memcpy(reinterpret_cast<uint8_t*>(&record) + offset, &value, sizeof value);
}
