/*
 * Keeps a scalar as its type plus text and converts that text each time a number or boolean is
 * asked for, so nothing is lost until a caller picks a reading. The numeric getters cannot report
 * failure: unreadable text gives 0 and values out of range saturate. Dictionaries and arrays keep
 * their children by value in vectors, so lookups return pointers into the tree that last no longer
 * than the tree or its next change.
 */
#include "FzCore/base/CPlistValue.h"

#include <climits>
#include <cmath>
#include <cstdlib>

namespace GEngine {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Leading whitespace, an optional sign and decimal digits; saturates on overflow.
int64_t leadingInteger(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    uint64_t v = 0;
    bool overflow = false;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        const unsigned d = static_cast<unsigned>(s[i] - '0');
        // The magnitude may reach 2^63, one more than INT64_MAX, so that INT64_MIN can be read.
        // With v at 922337203685477580 a next digit 8 is accepted and 9 is an overflow.
        if (v > (static_cast<uint64_t>(INT64_MAX) + 1 - d) / 10) overflow = true;
        if (!overflow) v = v * 10 + d;
    }
    if (overflow) return negative ? INT64_MIN : INT64_MAX;
    // A magnitude of 2^63 is handled apart because it does not fit in int64_t and so cannot be
    // cast and negated.
    if (negative) return v > static_cast<uint64_t>(INT64_MAX) ? INT64_MIN : -static_cast<int64_t>(v);
    return v > static_cast<uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(v);
}

double leadingReal(const std::string& s) {
    const char* begin = s.c_str();
    char* end = nullptr;
    const double d = std::strtod(begin, &end);
    return end == begin ? 0.0 : d;
}

int64_t realToInt64(double d) {
    // strtod accepts "nan" and "inf", and casting those or a value beyond the int64_t range is
    // undefined behaviour. The bound is 2^63 exactly as a double.
    if (std::isnan(d)) return 0;
    if (d >= 9.2233720368547758e18) return INT64_MAX;
    if (d <= -9.2233720368547758e18) return INT64_MIN;
    return static_cast<int64_t>(d);
}

} // namespace

CPlistValue CPlistValue::string(std::string text) {
    CPlistValue v;
    v.setScalar(PLIST_STRING, std::move(text));
    return v;
}

CPlistValue CPlistValue::integer(int64_t value) {
    CPlistValue v;
    v.setScalar(PLIST_INTEGER, std::to_string(value));
    return v;
}

CPlistValue CPlistValue::boolean(bool value) {
    CPlistValue v;
    v.setScalar(PLIST_BOOL, value ? "true" : "false");
    return v;
}

const CPlistValue* CPlistValue::objectForKey(const std::string& key) const {
    if (m_type != PLIST_DICT) return nullptr;
    // Both entries of a repeated key stay in the vector, so count() includes them while this
    // search from the back finds the later one.
    for (auto it = m_dict.rbegin(); it != m_dict.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}

const CPlistValue* CPlistValue::objectAtIndex(size_t i) const {
    if (m_type != PLIST_ARRAY || i >= m_array.size()) return nullptr;
    return &m_array[i];
}

size_t CPlistValue::count() const {
    if (m_type == PLIST_DICT) return m_dict.size();
    if (m_type == PLIST_ARRAY) return m_array.size();
    return 0;
}

// The type decides how the same text is read: "1e3" is 1000 as a real but 1 as a string, where
// digits stop at the "e".
int64_t CPlistValue::longLongValue() const {
    switch (m_type) {
    case PLIST_INTEGER:
    case PLIST_STRING: {
        // An integer element may be written with a fraction by a careless tool; the
        // digits before it count, as for a string.
        return leadingInteger(m_text);
    }
    case PLIST_REAL:
        return realToInt64(leadingReal(m_text));
    case PLIST_BOOL:
        return m_text == "true" ? 1 : 0;
    default:
        return 0;
    }
}

int CPlistValue::intValue() const {
    const int64_t v = longLongValue();
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

double CPlistValue::doubleValue() const {
    switch (m_type) {
    case PLIST_INTEGER:
    case PLIST_REAL:
    case PLIST_STRING:
        return leadingReal(m_text);
    case PLIST_BOOL:
        return m_text == "true" ? 1.0 : 0.0;
    default:
        return 0.0;
    }
}

bool CPlistValue::boolValue() const {
    if (m_type == PLIST_BOOL) return m_text == "true";
    if (m_type == PLIST_STRING) {
        size_t i = 0;
        while (i < m_text.size() && isSpace(m_text[i])) ++i;
        if (i < m_text.size()) {
            const char c = m_text[i];
            if (c == 'Y' || c == 'y' || c == 'T' || c == 't') return true;
        }
        return leadingInteger(m_text) != 0;
    }
    // A real is truncated first, so 0.5 reads as false.
    return longLongValue() != 0;
}

void CPlistValue::setScalar(eType type, std::string text) {
    m_type = type;
    m_text = std::move(text);
    m_dict.clear();
    m_array.clear();
}

// The returned reference lets the caller fill the child in place. It is valid until the next
// addEntry(), which may move the vector's storage.
CPlistValue& CPlistValue::addEntry(std::string key, CPlistValue value) {
    m_dict.emplace_back(std::move(key), std::move(value));
    return m_dict.back().second;
}

CPlistValue& CPlistValue::addElement(CPlistValue value) {
    m_array.push_back(std::move(value));
    return m_array.back();
}

} // namespace GEngine
