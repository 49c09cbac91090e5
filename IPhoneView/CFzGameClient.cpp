/*
 * Forwards the renderer's calls unchanged to an FzClient created together with this object. Only
 * initClient adds something: it copies the client's last error out on failure.
 */
#include "IPhoneView/CFzGameClient.h"

#include "FzClient/FzClient.h"

namespace GEngine {

CFzGameClient::CFzGameClient() : m_client(std::make_unique<FzClient>()) {}
// Defined here because destroying the unique_ptr needs the complete FzClient type.
CFzGameClient::~CFzGameClient() = default;

bool CFzGameClient::initClient(std::string* error) {
    if (m_client->initClient()) return true;
    // The caller may pass null; on success the string is left untouched.
    if (error) *error = m_client->lastError();
    return false;
}

void CFzGameClient::SizeChange(int width, int height) { m_client->SizeChange(width, height); }
int CFzGameClient::RenderScene() { return m_client->RenderScene(); }
void CFzGameClient::ProcessMouseUpDown(int id, int state, int x, int y) { m_client->ProcessMouseUpDown(id, state, x, y); }
void CFzGameClient::ProcessMouseMove(int x, int y) { m_client->ProcessMouseMove(x, y); }
void CFzGameClient::resetRetCode(int code) { m_client->resetRetCode(code); }

} // namespace GEngine
