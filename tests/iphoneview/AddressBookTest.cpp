// The invitation list: mobile numbers of the address book, cleaned, named and
// sorted by the pinyin initial.
#include "IPhoneView/AddressBook.h"

#include "Platform/services/FakeAddressBook.h"
#include "Platform/services/VCardAddressBook.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// The full name comes last and defaults to empty, since just the rows without a last and first
// name pass one. An empty last or first name stands for a missing part.
tag_address_person person(std::string last, std::string first, std::vector<tag_address_phone> phones,
                          std::string full = "") {
    tag_address_person p;
    p.lastName = std::move(last);
    p.firstName = std::move(first);
    p.fullName = std::move(full);
    p.phones = std::move(phones);
    return p;
}

tag_address_phone mobile(std::string n) { return {IAddressBook::kLabelMobile, std::move(n)}; }

// Flattens each entry to "name|number", so one vector comparison checks the names, the cleaned
// numbers and the order together.
std::vector<std::string> rows(const std::vector<MobileNum>& list) {
    std::vector<std::string> out;
    for (const MobileNum& m : list) out.push_back(m.name + "|" + m.num);
    return out;
}

} // namespace

TEST(AddressBook, NumbersAndNames) {
    struct Case {
        const char* raw;
        const char* clean;
    };
    // Parentheses, spaces and hyphens are dropped, while a plus sign and a dot stay.
    const Case cases[] = {
        {"(138) 1234-5678", "13812345678"}, {"+86 137-0000-0003", "+8613700000003"}, {"138.1234", "138.1234"}};
    for (const Case& c : cases) EXPECT_EQ(AddressBook::cleanNumber(c.raw), c.clean);
    // An overlong number is cut to 511 bytes, not rejected.
    EXPECT_EQ(AddressBook::cleanNumber(std::string(600, '1')).size(), 511u);

    // The last name goes first, and the space is there just when both parts are. With neither part
    // the full name is taken, and with no name at all the result is empty.
    EXPECT_EQ(AddressBook::personName(person("王", "小明", {})), "王 小明");
    EXPECT_EQ(AddressBook::personName(person("王", "", {})), "王");
    EXPECT_EQ(AddressBook::personName(person("", "小明", {})), "小明");
    EXPECT_EQ(AddressBook::personName(person("", "", {}, "Full Name")), "Full Name");
    EXPECT_EQ(AddressBook::personName(person("", "", {})), "");
}

TEST(AddressBook, Initials) {
    struct Case {
        const char* name;
        int initial;
    };
    // Letters come back in lower case, digits and punctuation as themselves, and 0 means no
    // initial: an empty name, a first character without a GBK form, or bytes that are not UTF-8.
    // The literal with the byte ff is split because a hex escape would otherwise take the
    // following a, b and c as more digits.
    const Case cases[] = {
        {"王 小明", 'w'}, {"Zack", 'z'}, {"bob", 'b'}, {"Bob", 'b'}, {"9lives", '9'},
        {"們", 'a'},  // in GBK, not in GB2312
        {"略", 'l'},   {"虐", 'n'}, {"", 0},
        {"ก", 0},      // no GBK form
        {"😀", 0},     // outside the BMP
        {"\xff" "abc", 0}, {"*", '*'}, {"_x", '_'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AddressBook::initialOf(c.name), c.initial);
    }
}

// A person gives one row for each mobile number, so two mobiles make two rows. Home and work
// numbers and empty mobiles give none.
TEST(AddressBook, SortsByInitialThenBytesAndKeepsTheBooksOrder) {
    FakeAddressBook book({
        person("Zhou", "Zack", {mobile("(137) 0000-0003")}),
        person("王", "小明", {mobile("(138) 1234-5678"), {IAddressBook::kLabelHome, "010-1"}}),
        person("", "", {mobile("135")}, "bob"),
        person("Home", "Only", {{IAddressBook::kLabelHome, "010-2"}, {IAddressBook::kLabelWork, "010-3"}}),
        person("9lives", "", {mobile("136")}),
        person("們", "", {mobile("134")}),
        person("吴", "", {mobile("133")}),
        person("张", "三", {mobile("139 1"), mobile("139 2")}),
        person("Wa", "", {mobile("132")}),
        person("", "", {mobile("131"), mobile("")}),
        person("张", "三", {mobile("139 0")}),
    });
    // Three names share w and are ordered by their UTF-8 bytes: "Wa" starts with 57, 吴 with E5 and
    // 王 with E7. The number takes no part in the order: 1390 stays behind 1391 and 1392 because it
    // comes later in the book.
    const std::vector<std::string> expected = {
        "|131",                // no name: initial 0 first
        "9lives|136",          // a digit before the letters
        "們|134",              // GBK only: under a
        "bob|135",
        "Wa|132",              // under w: by the names' bytes
        "吴|133",
        "王 小明|13812345678",
        "Zhou Zack|13700000003",
        "张 三|1391",          // same name: the book's order
        "张 三|1392",
        "张 三|1390",
    };
    EXPECT_EQ(rows(AddressBook::readMobile(book)), expected);
}

// Each pair is compared both ways and must give exact opposites, and an entry compared with itself
// gives 0. A comparison that contradicts itself would leave the sorted order undefined.
TEST(AddressBook, TheOrderIsAStrictWeakOne) {
    const std::vector<MobileNum> names = {{"王", "1"}, {"吴", "2"}, {"Wa", "3"}, {"wa", "4"}, {"", "5"}, {"王", "6"}};
    for (const MobileNum& a : names) {
        EXPECT_EQ(AddressBook::inSort(a, a), 0);
        for (const MobileNum& b : names) {
            SCOPED_TRACE(a.name + " / " + b.name);
            EXPECT_EQ(AddressBook::inSort(a, b), -AddressBook::inSort(b, a));
        }
    }
}

TEST(AddressBook, FromTheVCardFixtures) {
    VCardAddressBook book(TILLORA_VCARD_FIXTURES);
    // The unnamed entry has initial 0 and leads. The comma (2C) sorts before the digit 9 (39), and
    // both before the letters.
    const std::vector<std::string> expected = {
        "|13500000008",
        ",Comma;Semi Esc|13500000007",
        "9lives|+8613500000006",
        "bob|13700000004",
        "Long Folded Name|13600000005",
        "王 小明|13812345678",
        "Zhou Zack|+8613700000003",
        "张 三丰三丰三丰三丰|13900000001",
        "张 三丰三丰三丰三丰|13900000002",
    };
    EXPECT_EQ(rows(AddressBook::readMobile(book)), expected);
}
