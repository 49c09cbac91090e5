#pragma once
#include <string>
#include <vector>

namespace GEngine {

class IAddressBook;
struct tag_address_person;

// One mobile number of a contact, as the invitation list shows it.
struct MobileNum {
    std::string name; // UTF-8
    std::string num;  // without separators
};

// The mobile numbers of the address book, sorted for the invitation list.
class AddressBook {
public:
    // Longest number kept, in characters.
    static constexpr size_t kMaxNumber = 511;

    // Every mobile number of every contact (a contact with two gives two rows,
    // other labels are skipped), sorted with inSort; rows that compare the same
    // keep the book's order.
    static std::vector<MobileNum> readMobile(IAddressBook& book);
    // Last name, a blank and first name when both exist, else whichever exists,
    // else the formatted name, else empty.
    static std::string personName(const tag_address_person& person);
    // The number without "-", "(", ")" and blanks, at most kMaxNumber characters.
    static std::string cleanNumber(const std::string& number);
    // The sort initial of a name: for a Chinese character the first letter of
    // its pinyin (a GBK character outside GB2312 gives "a"), else the character
    // itself; letters in lower case. An empty name, or a first character that
    // has no GBK form, gives 0.
    static int initialOf(const std::string& name);
    // Negative, 0 or positive: by initial, then by the names' UTF-8 bytes.
    static int inSort(const MobileNum& first, const MobileNum& second);
};

} // namespace GEngine
