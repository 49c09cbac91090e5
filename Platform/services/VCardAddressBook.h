#pragma once
#include "Platform/services/IAddressBook.h"

#include <cstdint>

namespace GEngine {

class CSettings;

// The address book as a folder of vCard files ("*.vcf", in name order, any
// number of cards each). Reads vCard 2.1, 3.0 and 4.0: folded lines, property
// groups ("item1.TEL"), quoted-printable values with their soft line breaks,
// N as last;first with FN as the fallback, and TEL with its types (cell is the
// mobile label; "tel:" addresses lose their scheme). Texts are taken as UTF-8.
// Files that cannot be read, or are larger than kMaxFileBytes, are skipped;
// lines it does not know are ignored.
class VCardAddressBook : public IAddressBook {
public:
    static constexpr uint64_t kMaxFileBytes = 8ull << 20;

    explicit VCardAddressBook(std::string contactsDir);

    // The folder "contacts_dir" names (a non-empty value), else savePath + "/contacts".
    static std::string contactsDir(const CSettings* settings, const std::string& savePath);

    std::vector<tag_address_person> allPeople() override;

    // The cards of one file's text.
    static std::vector<tag_address_person> parse(const std::string& text);
    // "=C3=A9" to bytes; a "=" without two hex digits stays as it is.
    static std::string decodeQuotedPrintable(const std::string& value);

private:
    std::string m_dir;
};

} // namespace GEngine
