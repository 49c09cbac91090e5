/*
 * Six threads decode and register the same 20 ids, drawn from two packages, while a seventh
 * rewrites one package. Each picture is a single pixel whose first byte is its id, so a decode
 * that read another picture shows up. Textures go into one list per thread, merged after the
 * joins, so the lists need no lock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "FzCore/base/FileBytes.h"
#include "FzCore/video/COpenglDriver.h"
#include "FzCore/video/CTextureCache.h"
#include "FzCore/video/IImage.h"
#include "FzCore/video/ITexture.h"
#include "tests/support/TempDir.h"
#include "tests/support/VideoFixtures.h"

using namespace GEngine;
using namespace tillora::test;

namespace {

// Id 3 gives the pixel 0x030000FF, whose first byte is 3; the shift leaves room for ids up to 255.
respack::PackageItem item(int id) {
    respack::PackageItem i;
    i.id = id;
    i.data = pngOf(1, 1, 2, {static_cast<uint32_t>(id) << 24 | 0xFF});
    return i;
}

// Reply handlers make textures on worker threads while the GL thread fetches
// pictures again for uploads, and the resource update replaces a package under
// them: every decode must still read its own picture, and each id get one texture.
TEST(TextureCacheThreadTest, ConcurrentDecodesReadTheirOwnPictures) {
    TempDir dir;
    std::vector<respack::PackageItem> a, b;
    for (int id = 1; id <= 20; ++id)
        (id % 2 ? a : b).push_back(item(id));
    dir.write("texture.xml", writePackages(dir.path(), {{"A", "/res/", 0, a}, {"B", "/res/", 0, b}}));
    const std::string packageB = dir.path() + "/res/B.pkg";
    // The rewrite puts back the same bytes, so a decode must come out right whether it meets the
    // old file or the new one.
    const std::string bytesB = respack::buildPackage(0, b);
    COpenglDriver driver;
    driver.getCTextureCache()->setResourceFolder(dir.path());
    ASSERT_TRUE(driver.getTextureCache()->LoadConfigFile(dir.file("texture.xml")));

    std::atomic<int> wrong{0};
    std::atomic<bool> stop{false};
    std::vector<std::vector<ITexture*>> seen(6);
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 150; ++i) {
                // 7 and 20 share no factor, so 20 rounds pass through the 20 ids, and t * 3 shifts
                // the start: thread 1 begins at id 4.
                const int id = 1 + (i * 7 + t * 3) % 20;
                if (IImage* image = driver.getImage(id)) {
                    if (static_cast<const uint8_t*>(image->lock())[0] != id) ++wrong;
                    image->release();
                } else {
                    ++wrong;
                }
                if (ITexture* texture = driver.getTexture(id)) {
                    if (texture->getId() != id) ++wrong;
                    seen[static_cast<size_t>(t)].push_back(texture);
                    driver.disableTexture(texture);
                }
            }
        });
    std::thread updater([&] {
        for (int i = 0; i < 20 && !stop; ++i)
            writeFileAtomic(packageB, bytesB);
    });
    for (std::thread& t : threads)
        t.join();
    stop = true;
    updater.join();
    EXPECT_EQ(wrong.load(), 0);

    std::set<ITexture*> distinct;
    for (const auto& list : seen)
        distinct.insert(list.begin(), list.end());
    EXPECT_EQ(distinct.size(), 20u);
    for (ITexture* t : distinct)
        EXPECT_TRUE(driver.getTextureCache()->holdsTexture(t));
    // One entry for each call, repeats included. A null from getTexture would not raise wrong, but
    // it would leave this count short of 900.
    EXPECT_EQ(driver.getReleaseQueueSize(), 6u * 150u);
}

} // namespace
