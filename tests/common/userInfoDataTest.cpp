/*
 * Checks how _userInfoData settles on a language and stores the player's identity. A chosen
 * language passes through LocalizeManager, is saved in the user defaults and loads its pictures
 * through a hook. Identity reports are compared with what is already held, and a later object
 * reads them back from the same store.
 */
#include "_common/_userInfoData.h"

#include <gtest/gtest.h>

#include "_common/LocalizeManager.h"
#include "_common/PemtikUserDefaultManager.h"
#include "_common/appCustomizeInfo.h"
#include "engine/io/UserDefault.h"
#include "tests/support/ServicesFixture.h"

namespace {

class UserInfoDataTest : public testsupport::ServicesFixture {
protected:
    void TearDown() override {
        // The hook refers to a vector local to the test, so it must be cleared before anything can
        // call it again.
        appCustomizeInfo::setHooks({});
        engine::UserDefault::destroyInstance();
        ServicesFixture::TearDown();
    }
};

TEST_F(UserInfoDataTest, LanguageSettingsResolveToEnabledLanguagesOrEnglish) {
    LocalizeManager* lm = LocalizeManager::getInstance();
    // With French switched off, asking for "fr" below falls back to English.
    lm->setEnableLanguage(LANGUAGE_FRENCH, false);
    lm->setEnableLanguage(LANGUAGE_GERMAN, true);
    std::vector<std::string> loaded;
    appCustomizeInfo::Hooks hooks;
    hooks.loadLangImageCache = [&](const std::string& code) { loaded.push_back(code); };
    appCustomizeInfo::setHooks(hooks);
    appCustomizeInfo customize;
    _userInfoData user(customize);
    user.selectUserLanguage("fr", false);
    EXPECT_EQ(user.curLangCode, "en");
    EXPECT_EQ(lm->getLanguageType(), LANGUAGE_ENGLISH);
    user.selectUserLanguage("de", true);
    EXPECT_EQ(user.curLangCode, "de");
    EXPECT_EQ(lm->getLanguageType(), LANGUAGE_GERMAN);
    user.selectUserLanguage("de", false);  // unchanged: nothing reloads
    // Three choices give two loads: the fallback to "en", then "de"; repeating "de" adds none.
    EXPECT_EQ(loaded, (std::vector<std::string>{"en", "de"}));
    EXPECT_EQ(PemtikUserDefaultManager::getStringForKey("lang", ""), "de");
    user.selectUserLanguage("", false);
}

TEST_F(UserInfoDataTest, TheSameIdentityTwiceWritesTheSettingsOnce) {
    appCustomizeInfo customize;
    _userInfoData user(customize);
    user.receiveGameCenterInfo("id1", "Ann", "Ann");
    EXPECT_EQ(PemtikUserDefaultManager::getStringForKey("gc_id", ""), "id1");
    // A marker in the store shows whether the second report writes again.
    PemtikUserDefaultManager::setStringForKey("gc_id", "marker");
    user.receiveGameCenterInfo("id1", "Ann", "Ann");
    EXPECT_EQ(PemtikUserDefaultManager::getStringForKey("gc_id", ""), "marker");
    // One changed field, here the id, is enough to write again and replace the marker.
    user.receiveGameCenterInfo("id2", "Ann", "Ann");
    EXPECT_EQ(PemtikUserDefaultManager::getStringForKey("gc_id", ""), "id2");
    // A new start reads the identity back.
    _userInfoData again(customize);
    EXPECT_EQ(again.gcDisplayName, "Ann");
    // Storing an identity does not end the first run.
    EXPECT_TRUE(again.firstRun);
}

}  // namespace
