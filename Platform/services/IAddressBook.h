#pragma once
#include <string>
#include <vector>

namespace GEngine {

// One phone number of a contact with its label.
struct tag_address_phone {
    std::string label;  // one of the IAddressBook labels
    std::string number; // as written in the book
};

// One contact of the address book. Texts are UTF-8.
struct tag_address_person {
    std::string lastName;
    std::string firstName;
    std::string fullName; // the formatted name, for books that give no parts
    std::vector<tag_address_phone> phones;
};

// The device's address book, as the invitation screen reads it.
class IAddressBook {
public:
    static constexpr const char* kLabelMobile = "mobile";
    static constexpr const char* kLabelHome = "home";
    static constexpr const char* kLabelWork = "work";
    static constexpr const char* kLabelOther = "other";

    virtual ~IAddressBook() = default;
    // Every contact, in the book's order.
    virtual std::vector<tag_address_person> allPeople() = 0;
};

} // namespace GEngine
