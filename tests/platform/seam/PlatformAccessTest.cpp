// The backend in use: the one installed, else the one the registered chooser installs at the first
// call; with neither, the first call ends the run saying what is missing.

#include "platform/drivers/HeadlessBackend.h"
#include "platform/drivers/PlatformChoice.h"
#include "platform/seam/PlatformBackend.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

int chooserCalls = 0;

void CountingChooser()
{
    ++chooserCalls;
    InstallPlatform(std::make_unique<HeadlessBackend>());
}

class PlatformAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chooserCalls = 0;
        InstallPlatform(nullptr);
    }
    void TearDown() override
    {
        InstallPlatform(nullptr);
        SetPlatformChooser(ChoosePlatformFromEnvironment);
    }
};

TEST_F(PlatformAccessTest, TheChooserIsAskedOnceWhenNothingIsInstalled)
{
    SetPlatformChooser(CountingChooser);
    PlatformBackend& first = Platform();
    EXPECT_EQ(&Platform(), &first);
    EXPECT_EQ(chooserCalls, 1);
}

TEST_F(PlatformAccessTest, AnInstalledBackendIsUsedWithoutAskingTheChooser)
{
    SetPlatformChooser(CountingChooser);
    auto backend = std::make_unique<HeadlessBackend>();
    PlatformBackend* installed = backend.get();
    InstallPlatform(std::move(backend));
    EXPECT_EQ(&Platform(), installed);
    EXPECT_EQ(chooserCalls, 0);
}

using PlatformAccessDeathTest = PlatformAccessTest;

TEST_F(PlatformAccessDeathTest, WithNoBackendAndNoChooserTheFirstCallEndsTheRunSayingSo)
{
    SetPlatformChooser(nullptr);
    EXPECT_DEATH(Platform(), "no backend installed and no chooser registered");
}

}  // namespace
