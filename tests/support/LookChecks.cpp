/*
 * Draws the UI into the current GL context and judges a view by the pixels read back, so drawUi
 * has to run before blankWhite.
 */
#include "tests/support/LookChecks.h"

#include <GLES/gl.h>

#include "FzClient/data/CDataPool.h"
#include "FzCore/base/CAutoLock.h"
#include "FzCore/ui/CUIManager.h"
#include "FzCore/ui/CView.h"
#include "tests/support/GlTestContext.h"

namespace tillora::test {

void drawUi(GEngine::CUIManager* ui, int frames) {
    for (int i = 0; i < frames; ++i) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        GEngine::CAutoLock lock(&GEngine::CDataPool::s_critSec);
        ui->renderUI(16.0f);
    }
    glFinish();
}

bool blankWhite(GEngine::CView* view) {
    const GEngine::Rect& r = view->getAbsoluteRect();
    // A 90 x 30 box gives dx 30 and dy 10, so the middle 30 x 10 pixels are read and borders stay
    // out.
    const int dx = (r.x2 - r.x1) / 3, dy = (r.y2 - r.y1) / 3;
    int white = 0, all = 0;
    for (int y = r.y1 + dy; y < r.y2 - dy; ++y)
        for (int x = r.x1 + dx; x < r.x2 - dx; ++x, ++all) {
            const Rgba c = readPixel(x, y);
            if (c.r > 250 && c.g > 250 && c.b > 250) ++white;
        }
    // An empty rectangle reads no pixel and must not pass as white.
    return all > 0 && white == all;
}

} // namespace tillora::test
