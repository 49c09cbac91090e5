#pragma once
#include "Platform/services/IAddressBook.h"

namespace GEngine {

// An address book held in memory, for tests.
class FakeAddressBook : public IAddressBook {
public:
    FakeAddressBook() = default;
    explicit FakeAddressBook(std::vector<tag_address_person> people) : m_people(std::move(people)) {}

    void add(tag_address_person person) { m_people.push_back(std::move(person)); }
    std::vector<tag_address_person> allPeople() override { return m_people; }

private:
    std::vector<tag_address_person> m_people;
};

} // namespace GEngine
