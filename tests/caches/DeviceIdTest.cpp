/*
 * Checks that a device id is made once per save folder, kept in a file there and returned
 * unchanged afterwards. Text that is not a valid id is replaced, and a folder that does not exist
 * gives an empty id.
 */
#include "Platform/services/CDeviceInfo.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using namespace GEngine;
using tillora::test::readFile;
using tillora::test::TempDir;

TEST(CDeviceInfo, MadeOnceAndKeptInTheSaveFolder) {
    TempDir save, other;
    const std::string id = CDeviceInfo::deviceId(save.path());
    EXPECT_TRUE(CDeviceInfo::isDeviceId(id)) << id;
    // The file ends with a newline that the returned id does not have.
    EXPECT_EQ(readFile(save.file(CDeviceInfo::kFileName)), id + "\n");
    EXPECT_EQ(CDeviceInfo::deviceId(save.path()), id);
    // Another save folder is another device.
    const std::string second = CDeviceInfo::deviceId(other.path());
    EXPECT_TRUE(CDeviceInfo::isDeviceId(second));
    EXPECT_NE(second, id);
    // An id written by hand (or an older run) is taken as it stands.
    TempDir kept;
    kept.write(CDeviceInfo::kFileName, "00112233445566778899aabbccddeeff\n");
    EXPECT_EQ(CDeviceInfo::deviceId(kept.path()), "00112233445566778899aabbccddeeff");
}

TEST(CDeviceInfo, AFileThatHoldsNoIdIsReplacedOnce) {
    // The third text has the right 32 digits but in upper case, and the last has only 19.
    for (const char* damaged : {"", "not an id", "00112233445566778899AABBCCDDEEFF", "0011223344556677889"}) {
        SCOPED_TRACE(damaged);
        TempDir save;
        save.write(CDeviceInfo::kFileName, damaged);
        const std::string id = CDeviceInfo::deviceId(save.path());
        EXPECT_TRUE(CDeviceInfo::isDeviceId(id));
        // The same id a second time shows that the replacement was saved.
        EXPECT_EQ(CDeviceInfo::deviceId(save.path()), id);
    }
}

TEST(CDeviceInfo, NoFolderNoId) {
    TempDir save;
    EXPECT_EQ(CDeviceInfo::deviceId(save.file("missing/folder")), "");
    EXPECT_FALSE(CDeviceInfo::isDeviceId(""));
    // The right length, with one character outside the hex digits.
    EXPECT_FALSE(CDeviceInfo::isDeviceId("g0112233445566778899aabbccddeeff"));
}
