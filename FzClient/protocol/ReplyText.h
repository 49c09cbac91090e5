#pragma once
#include <cstddef>
#include <string>

class TiXmlElement;

namespace GEngine {

// Texts of game-server replies are UTF-8; the game keeps GBK. The text of the
// child element name converted to GBK, at most kReplyTextBytes bytes with the
// terminator (cut at the last whole character). Empty when the child is missing,
// has no text or is not valid UTF-8; present tells whether the child exists.
constexpr size_t kReplyTextBytes = 3072;
std::string replyTextGbk(const TiXmlElement* parent, const char* name, bool* present = nullptr);
// The same with a smaller buffer of bytes (the terminator included); a limit of
// 0 or above kReplyTextBytes means kReplyTextBytes.
std::string replyTextGbk(const TiXmlElement* parent, const char* name, size_t bytes, bool* present = nullptr);
// The same for a text already in hand.
std::string replyTextGbk(const char* utf8, size_t bytes = kReplyTextBytes);
// Assigns the child's text, converted as above, to out only when the child has
// a text; true then.
bool takeReplyText(const TiXmlElement* parent, const char* name, std::string& out);

} // namespace GEngine
