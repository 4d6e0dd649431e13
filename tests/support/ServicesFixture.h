#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "_common/InstallationKey.h"
#include "_common/network/HttpsClient.h"
#include "engine/app/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "platform/jni/TableJavaBridge.h"
#include "tests/common/MemoryIdStore.h"
#include "tests/support/TempFolder.h"

namespace testsupport {

// A fresh installation for the shared layer's services: its own data folder and installation
// key, and a Java layer that answers from a table (installed apps, network, device language).
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        _savedWritable = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(folder.file("data/"));
        InstallationKey::getInstance()->setStore(&installation);
        bridge = std::make_shared<TableJavaBridge>();
        const char* helper = "com/pemtik/pemtikSDK/AppHelperEx";
        bridge->set(helper, "isAppInstalled", "(Ljava/lang/String;)Z",
                    [this](const std::vector<JavaValue>& a) -> std::optional<JavaValue> {
                        return installed.count(std::get<std::string>(a[0])) > 0;
                    });
        bridge->set(
            helper, "isNetworkAvailable", "()Z",
            [this](const std::vector<JavaValue>&) -> std::optional<JavaValue> { return network; });
        setJavaBridge(bridge);
    }
    void TearDown() override {
        drainMainThread();
        // A client made by a look-up here would keep its delivery registration (or lose it to
        // the next test's queue clearing) for whoever comes next.
        HttpsClient::destroyInstance();
        setJavaBridge(nullptr);
        InstallationKey::getInstance()->setStore(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(_savedWritable);
    }

    static int drainMainThread() {
        auto* scheduler = engine::Director::getInstance()->getScheduler();
        int runs = 0;
        while (scheduler->pendingMainThreadFunctions() > 0 && runs < 100) {
            scheduler->runFunctionsInMainThread();
            ++runs;
        }
        return runs;
    }

    TempFolder folder;
    MemoryIdStore installation;
    std::shared_ptr<TableJavaBridge> bridge;
    std::set<std::string> installed;
    bool network = true;

private:
    std::string _savedWritable;
};

}  // namespace testsupport
