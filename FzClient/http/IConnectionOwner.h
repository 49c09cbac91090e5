#pragma once

namespace GEngine {

class Connection;

// What a connection asks of the manager that made it: to be handed to a worker
// when methods wait in its queue. Called without the connection's lock, since
// the manager's and the pool's locks are never taken under it.
class IConnectionOwner {
public:
    // Hands the connection to a worker; false once the workers are stopped.
    virtual bool runConnection(Connection* connection) = 0;

protected:
    ~IConnectionOwner() = default;
};

} // namespace GEngine
