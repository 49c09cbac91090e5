#pragma once
#include <string>

namespace tillora::test {

// The GBK text of a UTF-8 one, as the client keeps the server's texts; a text
// that does not convert fails the test.
std::string gbk(const std::string& utf8);

} // namespace tillora::test
