/*
 * Adds up the times it is given, so steps of 16 and 17 reach the listener as 16 and then 33, until
 * reCount() zeroes the sum.
 */
#include "FzCore/base/CTimeCounter.h"

#include "FzCore/base/CTimeListener.h"

namespace GEngine {

CTimeCounter::~CTimeCounter() { delete m_pListener; }

void CTimeCounter::reCount() { m_fElapse = 0.0f; }

void CTimeCounter::elpase(float ms) {
    m_fElapse += ms;
    if (m_pListener) m_pListener->OnTimeElpase(m_fElapse);
}

float CTimeCounter::getElapse() { return m_fElapse; }

void CTimeCounter::setListener(CTimeListener* listener) { m_pListener = listener; }

} // namespace GEngine
