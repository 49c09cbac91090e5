#pragma once
#include <cstdint>
#include <string>

namespace GEngine {

// One entry of the host-address cache: a host name and its IPv4 address in
// network byte order, ordered by the name's bytes.
struct inet_address {
    std::string host;
    uint32_t addr = 0;

    bool operator<(const inet_address& other) const { return host < other.host; }
};

} // namespace GEngine
