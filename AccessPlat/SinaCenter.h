#pragma once

namespace GEngine {

// The microblog login's glue: what the game server said about the binding of
// the last microblog login to a game account (its error code; 54004: not yet
// bound). The login screen sets it, the bind check reads it, both on the main thread.
class SinaCenter {
public:
    static constexpr int kNotBound = 54004;

    int sinaBindQvFlag() const { return m_sinaBindQvFlag; }
    void setSinaBindQvFlag(int flag) { m_sinaBindQvFlag = flag; }

private:
    int m_sinaBindQvFlag = 0;
};

} // namespace GEngine
