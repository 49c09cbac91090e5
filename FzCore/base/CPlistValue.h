#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace GEngine {

// One value of an XML property list: a dictionary (keys in file order), an array, or
// a scalar. Missing lookups give null, and the numeric readings follow the usual
// property-list conventions (a missing value or a container reads as 0).
class CPlistValue {
public:
    enum eType { PLIST_NONE, PLIST_DICT, PLIST_ARRAY, PLIST_STRING, PLIST_INTEGER, PLIST_REAL, PLIST_BOOL, PLIST_DATE, PLIST_DATA };

    CPlistValue() = default;
    explicit CPlistValue(eType type) : m_type(type) {}

    eType getType() const { return m_type; }
    bool isDict() const { return m_type == PLIST_DICT; }
    bool isArray() const { return m_type == PLIST_ARRAY; }

    // Dictionary lookup; null when this is no dictionary or the key is missing. With
    // a repeated key the last one wins.
    const CPlistValue* objectForKey(const std::string& key) const;
    // Array element; null when out of range or this is no array.
    const CPlistValue* objectAtIndex(size_t i) const;
    // Entries of a dictionary or elements of an array.
    size_t count() const;
    const std::vector<std::pair<std::string, CPlistValue>>& entries() const { return m_dict; }
    const std::vector<CPlistValue>& elements() const { return m_array; }

    // As a number: integers and reals (truncated, saturated to int), booleans (0/1),
    // and strings read from their leading decimal digits; everything else 0.
    int intValue() const;
    int64_t longLongValue() const;
    double doubleValue() const;
    bool boolValue() const;
    // The text of a string, date or data element (data as written, base64); numbers
    // as text; "" otherwise.
    const std::string& text() const { return m_text; }

    // Scalars for writers.
    static CPlistValue string(std::string text);
    static CPlistValue integer(int64_t value);
    static CPlistValue boolean(bool value);

    // Building (used by the reader).
    void setScalar(eType type, std::string text);
    CPlistValue& addEntry(std::string key, CPlistValue value);
    CPlistValue& addElement(CPlistValue value);

private:
    eType m_type = PLIST_NONE;
    std::string m_text;
    std::vector<std::pair<std::string, CPlistValue>> m_dict;
    std::vector<CPlistValue> m_array;
};

} // namespace GEngine
