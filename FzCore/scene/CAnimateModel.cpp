#include "FzCore/scene/CAnimateModel.h"

#include <algorithm>
#include <cmath>

#include "FzCore/scene/CModelActionListener.h"
#include "FzCore/scene/IAnimatedMesh.h"
#include "FzCore/scene/IModelCache.h"
#include "FzCore/scene/ISceneManager.h"
#include "FzCore/video/IVedioDriver.h"

namespace GEngine {

namespace {
// Steps longer than this show whole frames only.
constexpr float kSnapStep = 80.0f;
// More frames than any play could count; keeps the sums in range.
constexpr int64_t kMaxAdvance = int64_t{1} << 40;
} // namespace

CAnimateModel::~CAnimateModel() { delete m_listener; }

bool CAnimateModel::getModelAction(int& frame, ACTION& action) const {
    frame = m_currentFrame;
    action = m_action;
    return true;
}

void CAnimateModel::startAction(const ACTION& action) {
    m_action = action;
    m_currentFrame = action.begin;
}

bool CAnimateModel::setActionId(int id) {
    if (!m_pSceneManager) return false;
    IModelCache* cache = m_pSceneManager->getModelCache();
    ACTION action;
    if (!cache || !cache->getAction(m_modelId, id, action)) return false;
    m_action = action;
    m_currentFrame = action.begin;
    m_timeInFrame = 0.0f;
    m_totalTime = 0.0f;
    m_repeatLimit = 0;
    m_framesAdvanced = 0;
    return true;
}

void CAnimateModel::setActionListener(CModelActionListener* listener) {
    if (listener == m_listener) return;
    delete m_listener;
    m_listener = listener;
}

void CAnimateModel::removeActionListener() {
    delete m_listener;
    m_listener = nullptr;
}

void CAnimateModel::advanceFrames(int64_t n) {
    const int begin = m_action.begin, end = m_action.end;
    if (n <= 0) return;
    if (end < begin) {
        // Every step lands past the end and goes back to the begin frame.
        m_currentFrame = begin;
        return;
    }
    // From outside the range, walk in as frame-by-frame stepping would.
    if (m_currentFrame > end) {
        m_currentFrame = begin;
        --n;
    } else if (m_currentFrame < begin) {
        const int64_t in = std::min<int64_t>(n, int64_t{begin} - m_currentFrame);
        m_currentFrame += static_cast<int>(in);
        n -= in;
    }
    const int64_t length = int64_t{end} - begin + 1;
    m_currentFrame = static_cast<int>(begin + (int64_t{m_currentFrame} - begin + n) % length);
}

void CAnimateModel::AnimateMD2Mesh(float timeStep) {
    if (!m_pMesh || !m_animate) return;
    // A step that is no number would stop the clock for good.
    if (!std::isfinite(timeStep)) return;
    m_totalTime += timeStep;
    const bool ended = (m_showTime > 0.0f && m_totalTime >= m_showTime) ||
                       (m_repeatLimit > 0 && m_repeatCount >= m_repeatLimit);
    if (ended && m_listener) {
        float none = 0.0f;
        if (!m_listener->onActionFrame(m_currentFrame, 0, &none, m_repeatCount, true)) return;
    }

    m_timeInFrame += timeStep;
    const float frameTime = m_action.frameTime;
    // A frame time of 0 or less cannot advance (and would divide by zero).
    if (frameTime > 0.0f && m_timeInFrame > frameTime) {
        // As many whole frames as leave 0 < time in frame <= frame time, at once.
        const double t = m_timeInFrame, ft = frameTime;
        double steps = std::ceil(t / ft) - 1.0;
        double rest = t - steps * ft;
        if (rest > ft) {
            steps += 1.0;
            rest -= ft;
        } else if (rest <= 0.0 && steps > 0.0) {
            steps -= 1.0;
            rest += ft;
        }
        const int64_t n = steps > static_cast<double>(kMaxAdvance) ? kMaxAdvance : static_cast<int64_t>(steps);
        m_timeInFrame = static_cast<float>(rest);
        advanceFrames(n);
        m_framesAdvanced = std::min(m_framesAdvanced + n, kMaxAdvance);
    }
    const int64_t loop = std::max<int64_t>(1, int64_t{m_action.end} - m_action.begin + 1);
    if (m_framesAdvanced >= loop) {
        m_framesAdvanced -= loop;
        ++m_repeatCount;
    }

    float fraction = frameTime > 0.0f ? m_timeInFrame / frameTime : 0.0f;
    if (timeStep > kSnapStep) fraction = fraction > 0.5f ? 1.0f : 0.0f;
    const int next = m_currentFrame < m_action.end ? m_currentFrame + 1 : m_action.begin;
    m_nextFrame = next;
    if (m_listener) {
        if (!m_listener->onActionFrame(m_currentFrame, next, &fraction, m_repeatCount, ended)) {
            m_fraction = fraction;
            return;
        }
    }
    m_fraction = fraction;
    // Negative frames are out of range for the mesh and leave its state as it is.
    if (m_currentFrame >= 0 && next >= 0)
        m_pMesh->getFrameLoop(static_cast<unsigned>(m_currentFrame), static_cast<unsigned>(next), fraction);
}

void CAnimateModel::DrawModel(float timeStep, unsigned flags, void*) {
    IAnimatedMesh* mesh = getMesh();
    if (!mesh) return;
    if (mesh->getMeshType() == EAMT_MD2) AnimateMD2Mesh(timeStep);
    if (!m_pSceneManager || (flags & DRAW_UNSEEN)) return;
    if (IVedioDriver* driver = m_pSceneManager->getVedioDriver()) driver->drawMeshBuffer(mesh->getMeshBuffer(0));
}

IModel* CAnimateModel::Copy() const {
    CAnimateModel* copy = new CAnimateModel(m_pSceneManager);
    Copy(copy);
    return copy;
}

void CAnimateModel::Copy(IModel* target) const {
    if (!target || target == this) return;
    IModel::Copy(target);
    if (CAnimateModel* animated = dynamic_cast<CAnimateModel*>(target)) animated->m_timeInFrame = 0.0f;
    target->setActionId(m_action.id);
}

} // namespace GEngine
