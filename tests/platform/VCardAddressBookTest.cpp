// The vCard address book: the three versions' fixtures read from a folder, and
// the parser's rules on small texts.
#include "Platform/services/VCardAddressBook.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;

namespace {

// A label and a number that can be written in braces and compared as whole vectors.
struct Phone {
    std::string label;
    std::string number;
    bool operator==(const Phone& o) const { return label == o.label && number == o.number; }
};

std::vector<Phone> phones(const tag_address_person& p) {
    std::vector<Phone> out;
    for (const tag_address_phone& ph : p.phones) out.push_back({ph.label, ph.number});
    return out;
}

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// Phone. A failed comparison then prints home:123 instead of raw bytes.
void PrintTo(const Phone& p, std::ostream* os) { *os << p.label << ":" << p.number; }

} // namespace

TEST(VCardAddressBook, ReadsEveryVersionFromTheFolder) {
    VCardAddressBook book(TILLORA_VCARD_FIXTURES);
    const std::vector<tag_address_person> people = book.allPeople();
    struct Expect {
        std::string last, first, full;
        std::vector<Phone> phones;
    };
    // The order of the rows is part of the check, since person i is compared with row i.
    const std::vector<Expect> expected = {
        // 2.1: quoted-printable UTF-8, a soft line break, bare types.
        {"王", "小明", "", {{"mobile", "(138) 1234-5678"}, {"home", "010-8888-7777"}}},
        {"张", "三丰三丰三丰三丰", "", {{"mobile", "13900000001"}, {"mobile", "13900000002"}}},
        {"Home", "Only", "", {{"home", "010-1234-5678"}}},
        // 3.0: CRLF, TYPE lists, a group, folded lines (space and tab).
        {"Zhou", "Zack", "Zack Zhou", {{"mobile", "+86 137-0000-0003"}}},
        {"", "", "bob", {{"mobile", "137 0000 0004"}}},
        {"Long", "Folded Name", "", {{"work", "123"}, {"mobile", "13600000005"}}},
        // 4.0: quoted type lists, tel: addresses, escapes, empty names.
        {"", "9lives", "9lives", {{"mobile", "+86-135-0000-0006"}}},
        {",Comma;Semi", "Esc", "", {{"mobile", "135 0000 0007"}}},
        {"", "", "", {{"mobile", "135 0000 0008"}}},
    };
    // An ASSERT, because the loop below indexes people by the size of expected and would run past
    // the end of a shorter list.
    ASSERT_EQ(people.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(people[i].lastName, expected[i].last);
        EXPECT_EQ(people[i].firstName, expected[i].first);
        EXPECT_EQ(people[i].fullName, expected[i].full);
        EXPECT_EQ(phones(people[i]), expected[i].phones);
    }
}

TEST(VCardAddressBook, ParserRules) {
    struct Case {
        const char* what;
        std::string text;
        size_t people;
        std::string last;
        std::string number;
    };
    // Bad lines cost only themselves: one without a colon is skipped and its card goes on, and a
    // card without END still counts. Lines outside a card are dropped, so neither N:Out nor the
    // number 9 reaches a person. The BOM literal is split after \xBF because a hex escape would
    // also swallow the B and E of BEGIN. The binary text passes its length, 6, because it starts
    // with a zero byte that would otherwise end it.
    const Case cases[] = {
        {"lower-case keywords", "begin:vcard\nn:Li;Lei\ntel;type=cell:1\nend:vcard\n", 1, "Li", "1"},
        {"LF only, no END", "BEGIN:VCARD\nN:Li;Lei\nTEL;CELL:2\n", 1, "Li", "2"},
        {"a BOM", "\xEF\xBB\xBF" "BEGIN:VCARD\nN:Li\nTEL;CELL:3\nEND:VCARD\n", 1, "Li", "3"},
        {"lines outside a card", "N:Out\nBEGIN:VCARD\nN:In\nEND:VCARD\nTEL;CELL:9\n", 1, "In", ""},
        {"a line without a colon", "BEGIN:VCARD\nN:Li\ngarbage\nTEL;CELL:4\nEND:VCARD\n", 1, "Li", "4"},
        {"quoted-printable as ENCODING",
         "BEGIN:VCARD\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:=E6=9D=8E\nTEL;CELL:5\nEND:VCARD\n", 1, "李", "5"},
        {"a broken escape stays", "BEGIN:VCARD\nN;QUOTED-PRINTABLE:=ZZ=4\nEND:VCARD\n", 1, "=ZZ=4", ""},
        {"nothing", "", 0, "", ""},
        {"binary", std::string("\0\xff\xfe:\n\x01", 6), 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto people = VCardAddressBook::parse(c.text);
        ASSERT_EQ(people.size(), c.people);
        // With nobody parsed there is no people[0] to look at.
        if (!c.people) continue;
        EXPECT_EQ(people[0].lastName, c.last);
        // An empty number in the table stands for a card with no phone at all, not for a phone
        // with an empty number.
        if (c.number.empty()) EXPECT_TRUE(people[0].phones.empty());
        else {
            ASSERT_EQ(people[0].phones.size(), 1u);
            EXPECT_EQ(people[0].phones[0].number, c.number);
            // Both "type=cell" and the bare CELL must come out as this label.
            EXPECT_EQ(people[0].phones[0].label, "mobile");
        }
    }
}

TEST(VCardAddressBook, AMissingOrEmptyFolderHasNobody) {
    // A folder that does not exist gives an empty list, not an exception.
    EXPECT_TRUE(VCardAddressBook("/nonexistent/contacts").allPeople().empty());
    tillora::test::TempDir dir;
    dir.write("readme.txt", "BEGIN:VCARD\nN:Not;Read\nEND:VCARD\n");
    EXPECT_TRUE(VCardAddressBook(dir.path()).allPeople().empty()) << "only .vcf files";
    // Written in reverse name order and with an upper-case ending, so the result shows that the
    // files are sorted by name and that .VCF counts as .vcf does. The readme.txt from above is
    // still there and must stay unread.
    dir.write("b.VCF", "BEGIN:VCARD\nN:B\nEND:VCARD\n");
    dir.write("a.vcf", "BEGIN:VCARD\nN:A\nEND:VCARD\n");
    const auto people = VCardAddressBook(dir.path()).allPeople();
    ASSERT_EQ(people.size(), 2u);
    EXPECT_EQ(people[0].lastName, "A") << "files in name order";
    EXPECT_EQ(people[1].lastName, "B");
}

TEST(VCardAddressBook, QuotedPrintable) {
    // Three escapes give the three UTF-8 bytes of one character, so decoding works on bytes and
    // not on characters.
    EXPECT_EQ(VCardAddressBook::decodeQuotedPrintable("=E7=8E=8B"), "王");
    // Hex digits count in either case: =3d and =3D both become an equals sign.
    EXPECT_EQ(VCardAddressBook::decodeQuotedPrintable("a=3db=3D"), "a=b=");
    // =25 becomes a percent sign, while =G1 is not hex and keeps all three of its characters, as
    // does an equals sign with nothing after it.
    EXPECT_EQ(VCardAddressBook::decodeQuotedPrintable("50=25 =G1="), "50% =G1=");
}
