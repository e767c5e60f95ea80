// "LorvoCal.bin" is a plain run of these 204-byte little-endian records.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

constexpr std::size_t kAppointmentRecordSize = 204;

// Byte offsets of the fields.
namespace recordat {
constexpr std::size_t kYear = 0, kMonth = 4, kDay = 8, kHour = 12, kMinute = 16, kOriginalDay = 20, kRepeatKind = 24,
                      kTimerId = 28, kTime = 32, kRemindMinutes = 36, kOrdinal = 40, kWeekday = 45, kText = 56,
                      kDayBefore = 160, kRed = 164, kGreen = 168, kBlue = 172, kRepeatUntil = 176, kRemindOn = 180,
                      kExternalMark = 184, kNoHighlight = 188;
constexpr std::size_t kOrdinalSize = 5, kWeekdaySize = 11, kTextSize = 101;
}  // namespace recordat

struct AppointmentRecord {
    unsigned char bytes[kAppointmentRecordSize];
};
static_assert(sizeof(AppointmentRecord) == kAppointmentRecordSize, "204-byte records");

// The record's fields as values; texts read up to their first zero byte or
// the end of their field.
struct AppointmentFields {
    int32_t year = 0, month = 0, day = 0, hour = 0, minute = 0, originalDay = 0, repeatKind = 0;
    int32_t timerId = 0, time = 0, remindMinutes = 0;
    std::string ordinal, weekday, text;
    int32_t remindDayBefore = 0, red = 0, green = 0, blue = 0, repeatUntil = 0, remindOn = 0;
    int32_t externalMark = 0, noHighlight = 0;
};

// The texts of a record as they lie in its bytes.
struct AppointmentTexts {
    std::string_view ordinal, weekday, text;
};

void DecodeRecord(const AppointmentRecord& record, AppointmentFields& fields);
// The numbers into fields (its texts are left alone) and the texts as views
// of the record's bytes, without copying them.
void DecodeRecordInPlace(const unsigned char* record, AppointmentFields& fields, AppointmentTexts& texts);
// Zero-fills the record, then writes the fields; texts longer than their
// field are cut (4, 10 and 100 characters) and always terminated.
void EncodeRecord(const AppointmentFields& fields, AppointmentRecord& record);
// The same, the texts taken from texts (those of fields are not used), into
// the kAppointmentRecordSize bytes at record: a save encodes every entry
// straight into the file's bytes, with no copy of its texts.
void EncodeRecordAt(const AppointmentFields& fields, const AppointmentTexts& texts, unsigned char* record);

}  // namespace store
