// vCard files come from the contacts folder: any bytes give contacts whose
// mobile rows sort without fault, every row's number within its cap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "IPhoneView/AddressBook.h"
#include "Platform/services/FakeAddressBook.h"
#include "Platform/services/VCardAddressBook.h"
#include "fuzz/FuzzSeeds.h"

using namespace GEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The phones are counted here because the list is moved into the book further down.
    std::vector<tag_address_person> people = VCardAddressBook::parse(bytes);
    size_t phones = 0;
    for (const tag_address_person& p : people) phones += p.phones.size();
    // A phone entry takes at least one byte of input, so more entries than bytes means the parser
    // made some up.
    if (phones > size) __builtin_trap();
    FakeAddressBook book(std::move(people));
    const std::vector<MobileNum> rows = AddressBook::readMobile(book);
    if (rows.size() > phones) __builtin_trap();
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].num.empty() || rows[i].num.size() > 4 * AddressBook::kMaxNumber) __builtin_trap();
        // Comparing neighbours is enough for a consistent order; equal rows may stand side by
        // side.
        if (i && AddressBook::inSort(rows[i - 1], rows[i]) > 0) __builtin_trap();
    }
    return 0;
}

// One card of each version.
extern "C" void TilloraFuzzSeeds(std::vector<std::string>* out) {
    // The = at the end of the N line is a quoted-printable soft break, so the name continues on
    // the next line.
    out->push_back("BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E7=8E=8B;=E5=B0=8F=\r\n"
                   "=E6=98=8E\r\nTEL;CELL:(138) 1234-5678\r\nTEL;HOME:010-1\r\nEND:VCARD\r\n");
    // A line starting with a space continues the one before, so 0000 belongs to the TEL value.
    out->push_back("BEGIN:VCARD\nVERSION:3.0\nN:Zhou;Zack\nFN:Zack Zhou\nitem1.TEL;TYPE=CELL,VOICE:+86 137\n 0000\nEND:VCARD\n");
    // The escaped comma and semicolon are part of the family name, not separators.
    out->push_back("BEGIN:VCARD\nVERSION:4.0\nN:\\,A\\;B;C;;;\nTEL;VALUE=uri;TYPE=\"voice,cell\":tel:+86-135\nEND:VCARD\n");
}
