/*
 * Converts between the 204-byte records and AppointmentFields or AppointmentTexts. Integers go
 * byte by byte, least significant first, so the file reads the same on any host byte order. Texts
 * are read up to their first zero byte, and are written one byte short of their field so that a
 * zero always follows. DecodeRecordInPlace gives views into the record's bytes; DecodeRecord
 * copies them into strings. Both encoders end in EncodeRecordAt.
 */
#include "store/AppointmentRecord.h"

#include <cstring>

namespace store {

namespace {

// The bytes 0x01 0x02 0x00 0x00 give 513. Building the value as uint32_t first means a set top
// byte, as in FF FF FF FF, becomes -1 without shifting a signed value.
int32_t ReadInt(const unsigned char* record, std::size_t at)
{
    const unsigned char* p = record + at;
    uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16
                 | static_cast<uint32_t>(p[3]) << 24;
    return static_cast<int32_t>(v);
}

// This is the inverse of ReadInt: -1 is written as FF FF FF FF.
void WriteInt(unsigned char* record, std::size_t at, int32_t value)
{
    uint32_t v = static_cast<uint32_t>(value);
    unsigned char* p = record + at;
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

// A field with no zero byte is taken whole, so a full 5-byte ordinal gives a 5-character view.
std::string_view TextAt(const unsigned char* record, std::size_t at, std::size_t size)
{
    const char* p = reinterpret_cast<const char*>(record + at);
    const void* zero = std::memchr(p, 0, size);
    return std::string_view(p, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - p) : size);
}

// No terminator is written here; the zero comes from EncodeRecordAt's memset. A 120-character text
// in the 101-byte field keeps its first 100.
void WriteText(unsigned char* record, std::size_t at, std::size_t size, std::string_view text)
{
    std::size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(record + at, text.data(), n);  // the rest stays zero
}

}  // namespace

// The texts in t point into r and are valid only while those bytes are. The strings in f are not
// touched.
void DecodeRecordInPlace(const unsigned char* r, AppointmentFields& f, AppointmentTexts& t)
{
    using namespace recordat;
    f.year = ReadInt(r, kYear);
    f.month = ReadInt(r, kMonth);
    f.day = ReadInt(r, kDay);
    f.hour = ReadInt(r, kHour);
    f.minute = ReadInt(r, kMinute);
    f.originalDay = ReadInt(r, kOriginalDay);
    f.repeatKind = ReadInt(r, kRepeatKind);
    f.timerId = ReadInt(r, kTimerId);
    f.time = ReadInt(r, kTime);
    f.remindMinutes = ReadInt(r, kRemindMinutes);
    t.ordinal = TextAt(r, kOrdinal, kOrdinalSize);
    t.weekday = TextAt(r, kWeekday, kWeekdaySize);
    t.text = TextAt(r, kText, kTextSize);
    f.remindDayBefore = ReadInt(r, kDayBefore);
    f.red = ReadInt(r, kRed);
    f.green = ReadInt(r, kGreen);
    f.blue = ReadInt(r, kBlue);
    f.repeatUntil = ReadInt(r, kRepeatUntil);
    f.remindOn = ReadInt(r, kRemindOn);
    f.externalMark = ReadInt(r, kExternalMark);
    f.noHighlight = ReadInt(r, kNoHighlight);
}

// The views are copied into f's strings, so f stays valid after the record is gone.
void DecodeRecord(const AppointmentRecord& r, AppointmentFields& f)
{
    AppointmentTexts t;
    DecodeRecordInPlace(r.bytes, f, t);
    f.ordinal.assign(t.ordinal.data(), t.ordinal.size());
    f.weekday.assign(t.weekday.data(), t.weekday.size());
    f.text.assign(t.text.data(), t.text.size());
}

void EncodeRecordAt(const AppointmentFields& f, const AppointmentTexts& t, unsigned char* r)
{
    using namespace recordat;
    // The zero-fill must come first, because it gives each text its terminator. It also clears the
    // gaps between fields: bytes 157 to 159 after the text, and 192 to 203 after kNoHighlight.
    std::memset(r, 0, kAppointmentRecordSize);
    WriteInt(r, kYear, f.year);
    WriteInt(r, kMonth, f.month);
    WriteInt(r, kDay, f.day);
    WriteInt(r, kHour, f.hour);
    WriteInt(r, kMinute, f.minute);
    WriteInt(r, kOriginalDay, f.originalDay);
    WriteInt(r, kRepeatKind, f.repeatKind);
    WriteInt(r, kTimerId, f.timerId);
    WriteInt(r, kTime, f.time);
    WriteInt(r, kRemindMinutes, f.remindMinutes);
    WriteText(r, kOrdinal, kOrdinalSize, t.ordinal);
    WriteText(r, kWeekday, kWeekdaySize, t.weekday);
    WriteText(r, kText, kTextSize, t.text);
    WriteInt(r, kDayBefore, f.remindDayBefore);
    WriteInt(r, kRed, f.red);
    WriteInt(r, kGreen, f.green);
    WriteInt(r, kBlue, f.blue);
    WriteInt(r, kRepeatUntil, f.repeatUntil);
    WriteInt(r, kRemindOn, f.remindOn);
    WriteInt(r, kExternalMark, f.externalMark);
    WriteInt(r, kNoHighlight, f.noHighlight);
}

void EncodeRecord(const AppointmentFields& f, AppointmentRecord& r)
{
    // The views point into f's own strings and are only used during this call.
    EncodeRecordAt(f, AppointmentTexts{f.ordinal, f.weekday, f.text}, r.bytes);
}

}  // namespace store
