#include "fw/core/ParseInt.h"

#include <climits>

namespace fw {
namespace {

// The imports parse a dozen numbers a line, so the tests are ordered to
// settle a digit, the common character, with one comparison each.
// Narrower than the white space that trimming removes (fw/core/Trim.h): a
// vertical tab or a form feed beside a number is not skipped.
bool IsNumberBlank(char c)
{
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || c == '\t' || c == '\r' || c == '\n');
}
bool IsSign(char c) { return static_cast<unsigned char>(c) < '0' && (c == '+' || c == '-'); }

// Accumulates digits from text[pos...] into a saturated magnitude.
// Returns the number of digits read.
size_t ReadDigits(std::string_view text, size_t pos, uint64_t limit, uint64_t& magnitude, bool& overflow)
{
    size_t start = pos;
    magnitude = 0;
    overflow = false;
    for (; pos < text.size(); ++pos) {
        const unsigned digit = static_cast<unsigned char>(text[pos]) - static_cast<unsigned>('0');
        if (digit > 9)
            break;
        // Once saturated, the magnitude stays at the limit.
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
            magnitude = limit;
        } else {
            magnitude = magnitude * 10 + digit;
        }
    }
    return pos - start;
}

// Leading blanks, an optional sign and the digits after it. The magnitude
// saturates at the limit of its sign: maxPositive, or one more when negative.
struct SignedDigits {
    bool negative = false;
    size_t digits = 0;
    size_t end = 0;  // just past the last digit
    uint64_t magnitude = 0;
    bool overflow = false;
};

SignedDigits ReadSigned(std::string_view text, uint64_t maxPositive)
{
    SignedDigits r;
    size_t pos = 0;
    while (pos < text.size() && IsNumberBlank(text[pos]))
        ++pos;
    if (pos < text.size() && IsSign(text[pos])) {
        r.negative = text[pos] == '-';
        ++pos;
    }
    const uint64_t limit = r.negative ? maxPositive + 1 : maxPositive;
    r.digits = ReadDigits(text, pos, limit, r.magnitude, r.overflow);
    r.end = pos + r.digits;
    return r;
}

}  // namespace

ParseStatus ParseInt(std::string_view text, int& value)
{
    const SignedDigits r = ReadSigned(text, static_cast<uint64_t>(INT_MAX));
    if (r.digits == 0)
        return ParseStatus::NotANumber;
    size_t pos = r.end;
    while (pos < text.size() && IsNumberBlank(text[pos]))
        ++pos;
    if (pos != text.size())
        return ParseStatus::NotANumber;
    if (r.overflow) {
        value = r.negative ? INT_MIN : INT_MAX;
        return ParseStatus::Overflow;
    }
    value = static_cast<int>(r.negative ? -static_cast<int64_t>(r.magnitude) : static_cast<int64_t>(r.magnitude));
    return ParseStatus::Ok;
}

int ParseLeadingIntSaturating(std::string_view text)
{
    const SignedDigits r = ReadSigned(text, static_cast<uint64_t>(INT_MAX));
    if (r.digits == 0 || r.magnitude == 0)
        return 0;
    return static_cast<int>(r.negative ? -static_cast<int64_t>(r.magnitude) : static_cast<int64_t>(r.magnitude));
}

}  // namespace fw
