/*
 * Passes the game view's calls to the client it owns, making the host's context current before the
 * client is made, drawn or deleted. The client is stored only once it has started, so a null
 * m_client means no running game and the forwarding calls do nothing.
 */
#include "IPhoneView/ES1Renderer.h"

#include <GLES/gl.h>

#include <cstdio>

#include "IPhoneView/IGameClient.h"

namespace GEngine {

std::unique_ptr<ES1Renderer> ES1Renderer::create(MakeCurrent makeCurrent, ClientFactory factory) {
    // Empty functions are refused here because later calls use both without a check.
    if (!makeCurrent || !factory || !makeCurrent()) return nullptr;
    return std::unique_ptr<ES1Renderer>(new ES1Renderer(std::move(makeCurrent), std::move(factory)));
}

ES1Renderer::ES1Renderer(MakeCurrent makeCurrent, ClientFactory factory)
    : m_makeCurrent(std::move(makeCurrent)), m_factory(std::move(factory)) {}

ES1Renderer::~ES1Renderer() {
    if (m_client) {
        m_makeCurrent();
        m_client.reset();
    }
    std::fprintf(stderr, "ES1Renderer dealloc\n");
}

bool ES1Renderer::initGame() {
    if (m_client) return true;
    m_makeCurrent();
    // One cleared frame before the client's first.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    std::unique_ptr<IGameClient> client = m_factory();
    if (!client) {
        m_error = "no game client";
        return false;
    }
    if (!client->initClient(&m_error)) {
        // Deleted like a running one: context current, no lock.
        client.reset();
        return false;
    }
    client->SizeChange(kLogicalWidth, kLogicalHeight);
    // Stored last, so a client that failed to start is never drawn or sent touches.
    m_client = std::move(client);
    return true;
}

int ES1Renderer::render() {
    // With no client the answer is 0, which the game view takes as go on.
    if (!m_client) return 0;
    m_makeCurrent();
    return m_client->RenderScene();
}

void ES1Renderer::resetRetCode() {
    if (m_client) m_client->resetRetCode(0);
}

void ES1Renderer::changeSize(int width, int height) {
    if (m_client) m_client->SizeChange(width, height);
}

void ES1Renderer::processMouseUpDown(int id, int state, int x, int y) {
    if (m_client) m_client->ProcessMouseUpDown(id, state, x, y);
}

void ES1Renderer::processMouseMove(int x, int y) {
    if (m_client) m_client->ProcessMouseMove(x, y);
}

} // namespace GEngine
