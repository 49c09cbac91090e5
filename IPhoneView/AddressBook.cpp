/*
 * Turns the contacts into flat name and number rows, one for each mobile number, and sorts them by
 * name. readMobile drives the rest: personName and cleanNumber fill a row, and inSort orders two
 * rows through initialOf. The functions keep no state between calls.
 */
#include "IPhoneView/AddressBook.h"

#include "FzClient/data/TextCodec.h"
#include "FzCore/base/Utf8Text.h"
#include "IPhoneView/SqPy.h"
#include "Platform/services/IAddressBook.h"

#include <algorithm>
#include <cstring>

namespace GEngine {

std::string AddressBook::personName(const tag_address_person& person) {
    if (!person.lastName.empty() && !person.firstName.empty()) return person.lastName + " " + person.firstName;
    if (!person.lastName.empty()) return person.lastName;
    if (!person.firstName.empty()) return person.firstName;
    return person.fullName;
}

std::string AddressBook::cleanNumber(const std::string& number) {
    // Separators go before the cut, so they do not count towards the limit: "138-00 (1)" becomes
    // "138001".
    std::string out;
    for (char c : number) {
        if (c != '-' && c != '(' && c != ')' && c != ' ') out += c;
    }
    return utf8CutChars(out, kMaxNumber);
}

int AddressBook::initialOf(const std::string& name) {
    // Cuts one whole UTF-8 character, not one byte, because the converter needs a complete
    // character.
    const std::string first = utf8CutChars(name, 1);
    if (first.empty()) return 0;
    std::string gbk;
    // The converter writes "*" for a character without a GBK form.
    if (!utf8ToGbk(first, gbk) || gbk.empty() || (gbk == "*" && first != "*")) return 0;
    // The cast matters where char is signed: a GBK lead byte would be negative there and fail the
    // 0x80 test below.
    int initial = static_cast<unsigned char>(gbk[0]);
    if (initial >= 0x80) {
        // Zero-filled, so the initial is 0 if the conversion writes nothing.
        char py[SqPy::kMaxSyllable] = {};
        const unsigned char code[2] = {static_cast<unsigned char>(gbk[0]),
                                       static_cast<unsigned char>(gbk.size() > 1 ? gbk[1] : 0)};
        SqPy::convertToWordPy(code, py, sizeof py);
        initial = static_cast<unsigned char>(py[0]);
    }
    // Puts both cases in one group: 'B' is 66, and 66 + 32 gives 98, which is 'b'.
    if (initial >= 'A' && initial <= 'Z') initial += 'a' - 'A';
    return initial;
}

int AddressBook::inSort(const MobileNum& first, const MobileNum& second) {
    const int a = initialOf(first.name);
    const int b = initialOf(second.name);
    if (a != b) return a < b ? -1 : 1;
    // Reached only with equal initials. "Bob" and "bob" both give 98, and the byte order then puts
    // "Bob" first.
    const int bytes = first.name.compare(second.name);
    return bytes < 0 ? -1 : bytes > 0 ? 1 : 0;
}

std::vector<MobileNum> AddressBook::readMobile(IAddressBook& book) {
    std::vector<MobileNum> rows;
    for (const tag_address_person& person : book.allPeople()) {
        const std::string name = personName(person);
        for (const tag_address_phone& phone : person.phones) {
            if (phone.label != IAddressBook::kLabelMobile) continue;
            const std::string num = cleanNumber(phone.number);
            // An entry made only of separators is empty by now and gives no row.
            if (!num.empty()) rows.push_back({name, num});
        }
    }
    // inSort looks at names only, so two numbers of one contact compare as equal; a plain sort
    // could swap them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const MobileNum& a, const MobileNum& b) { return inSort(a, b) < 0; });
    return rows;
}

} // namespace GEngine
