/*
 * Keeps one pointer to the newest client; a destructor clears it only while it still names that
 * client.
 */
#include "startup/EnteringGameClient.h"

namespace GEngine {

namespace {
EnteringGameClient* g_live = nullptr;
}

EnteringGameClient::EnteringGameClient() : m_game(client()) { g_live = this; }

EnteringGameClient::~EnteringGameClient() {
    if (g_live == this) g_live = nullptr;
}

EnteringGameClient* EnteringGameClient::live() { return g_live; }

} // namespace GEngine
