/*
 * Drives the audio engine over a real mixer on a dummy device and over a silent backend, and
 * expects the same play, pause and stop state from both. The engine is one shared instance that
 * settles on its backend when it is opened, so the driver variable or the backend has to be set
 * before getInstance(), and end() discards the instance between tests. Sounds are generated into a
 * temporary folder reached through the global search paths. Whatever depends on playing time is
 * polled with a time limit.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/io/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::AudioEngine;

// Sound files in a temporary folder that is the only search path.
class AudioFiles {
public:
    // The search paths belong to a process-wide object, so they are saved before being replaced
    // and put back by the destructor; otherwise later tests would search a deleted folder.
    AudioFiles() : _saved(engine::FileUtils::getInstance()->getSearchPaths()) {
        testsupport::writeWav(dir.file("short.wav"), testsupport::tone(0.05));
        testsupport::writeWav(dir.file("long.wav"), testsupport::tone(2.0));
        mp3Written = testsupport::writeMp3(dir.file("music.mp3"), testsupport::tone(1.0));
        // Looks like a WAV at first but has no usable content: the file is found and then fails to
        // load, unlike a missing one.
        dir.write("broken.wav", "RIFF....WAVEfmt garbage");
        engine::FileUtils::getInstance()->setSearchPaths({dir.path()});
    }
    ~AudioFiles() { engine::FileUtils::getInstance()->setSearchPaths(_saved); }

    testsupport::TempFolder dir;
    bool mp3Written = false;

private:
    std::vector<std::string> _saved;
};

// The mixer runs in real time: waits until `done` holds, for a few seconds at most.
template <class Done>
bool waitFor(Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested before the clock, so one that already holds returns at once without
    // sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The real mixer on SDL's "dummy" device: mixing runs in real time, nothing is heard.
class AudioEngineSdlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Drops an instance left by an earlier test, so that getInstance() opens a new one with
        // the driver set above.
        AudioEngine::end();
        audio = AudioEngine::getInstance();
        ASSERT_FALSE(audio->isSilent());
    }
    void TearDown() override { AudioEngine::end(); }

    // As a member it is built before SetUp() and destroyed after TearDown(), so the engine has
    // ended before its files go away.
    AudioFiles files;
    AudioEngine* audio = nullptr;
};

TEST_F(AudioEngineSdlTest, EffectsPlayPauseResumeAndStopById) {
    const unsigned looping = audio->playEffect("short.wav", true, 1.0f, -0.5f, 0.8f);
    const unsigned once = audio->playEffect("short.wav");
    // Has to outlast both waits below. Even at one and a half times the speed, 2 s of sound takes
    // about 1.3 s, against 0.05 s for each short one.
    const unsigned pitched = audio->playEffect("long.wav", false, 1.5f, 1.0f, 0.3f);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(once, 0u);
    ASSERT_NE(pitched, 0u);
    EXPECT_NE(looping, once);
    EXPECT_TRUE(audio->isEffectPlaying(looping));

    // Two plays of the short sound one after the other: the looping copy passed its end twice.
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(once); }));
    const unsigned again = audio->playEffect("short.wav");
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(again); }));
    EXPECT_TRUE(audio->isEffectPlaying(looping));
    EXPECT_FALSE(audio->isEffectPlaying(once));

    audio->pauseEffect(looping);
    EXPECT_TRUE(audio->isEffectPaused(looping));
    // A paused effect does not count as playing; it still keeps its id and can be resumed.
    EXPECT_FALSE(audio->isEffectPlaying(looping));
    audio->resumeEffect(looping);
    EXPECT_TRUE(audio->isEffectPlaying(looping));

    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(looping));
    EXPECT_TRUE(audio->isEffectPaused(pitched));
    audio->resumeAllEffects();
    EXPECT_TRUE(audio->isEffectPlaying(pitched));

    audio->stopEffect(looping);
    EXPECT_FALSE(audio->isEffectPlaying(looping));
    EXPECT_TRUE(audio->isEffectPlaying(pitched));
    audio->stopAllEffects();
    EXPECT_FALSE(audio->isEffectPlaying(pitched));
}

TEST_F(AudioEngineSdlTest, AFinishedSoundIdNeverControlsItsSuccessor) {
    const unsigned first = audio->playEffect("short.wav");
    ASSERT_TRUE(waitFor([&] { return !audio->isEffectPlaying(first); }));
    // The next sound gets the freed channel; the old id must not reach it.
    const unsigned second = audio->playEffect("long.wav");
    ASSERT_NE(second, first);
    // Stopping and pausing by the old id must both do nothing, so the second sound still counts as
    // playing.
    audio->stopEffect(first);
    audio->pauseEffect(first);
    EXPECT_TRUE(audio->isEffectPlaying(second));
}

TEST_F(AudioEngineSdlTest, UnloadStopsTheEffectsOfThatFile) {
    audio->preloadEffect("long.wav");
    // Both effects loop, so neither can end by itself: if this one stops, the unloading did it.
    const unsigned a = audio->playEffect("long.wav", true);
    const unsigned b = audio->playEffect("short.wav", true);
    audio->unloadEffect("long.wav");
    EXPECT_FALSE(audio->isEffectPlaying(a));
    EXPECT_TRUE(audio->isEffectPlaying(b));
    // Playing it again loads it again.
    EXPECT_NE(audio->playEffect("long.wav"), 0u);
}

TEST_F(AudioEngineSdlTest, BackgroundMusicFromMp3AndWav) {
    ASSERT_TRUE(files.mp3Written);
    audio->setBackgroundMusicVolume(1.5f);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), 1.0f);  // clamped
    audio->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->rewindBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // A new track replaces the old one; a track played once ends by itself.
    audio->playBackgroundMusic("short.wav", false);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(waitFor([&] { return !audio->isBackgroundMusicPlaying(); }));
    audio->stopBackgroundMusic(true);
}

TEST_F(AudioEngineSdlTest, MissingAndBrokenFilesPlayNothingAndAreReportedOnce) {
    testsupport::LogCapture log;
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0u);
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0u);
    audio->preloadEffect("nowhere.wav");
    // Two plays and a preload of the same missing file give one line in total.
    EXPECT_EQ(log.lines().size(), 1u);

    EXPECT_EQ(audio->playEffect("broken.wav"), 0u);
    EXPECT_TRUE(log.contains("broken.wav"));
    audio->playBackgroundMusic("broken.wav", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->playBackgroundMusic("gone.mp3", true);
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());

    // Unknown ids are ignored.
    audio->stopEffect(0);
    audio->pauseEffect(987654);
    EXPECT_FALSE(audio->isEffectPlaying(987654));
}

TEST(AudioEngineSilent, NoDeviceFallsBackToSilenceWithOneLogLine) {
    AudioFiles files;
    testsupport::LogCapture log;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Ends any open instance first, or getInstance() would return it and never try the unknown
    // driver. The variable is set back to "dummy" right after opening, so later tests do not
    // inherit the failure.
    AudioEngine::end();
    AudioEngine* audio = AudioEngine::getInstance();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(audio->isSilent());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("silently"));

    // The same state a mixer would keep.
    const unsigned id = audio->playEffect("short.wav", false);
    // Even without sound a play gets a real id, because 0 means that nothing was played.
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->pauseAllEffects();
    EXPECT_TRUE(audio->isEffectPaused(id));
    audio->resumeEffect(id);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->unloadEffect("short.wav");
    EXPECT_FALSE(audio->isEffectPlaying(id));
    EXPECT_EQ(audio->playEffect("nowhere.wav"), 0u);  // missing files are still missing

    audio->playBackgroundMusic("music.mp3", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    audio->pauseBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    audio->resumeBackgroundMusic();
    audio->stopBackgroundMusic();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    // Keeps the silent instance from being handed to the next test.
    AudioEngine::end();
}

// A device opened on a worker thread plays as one opened on first use, and a machine without
// one still gets exactly one line.
TEST(AudioEngineBackgroundOpen, TheFirstUseWaitsForTheDeviceOpenedMeanwhile) {
    AudioFiles files;
    testsupport::LogCapture log;
    AudioEngine::end();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine::openDeviceInBackground();
    AudioEngine::openDeviceInBackground();  // one opening at a time
    // Waits for the opening already under way and takes over its device.
    AudioEngine* audio = AudioEngine::getInstance();
    ASSERT_FALSE(audio->isSilent());
    const unsigned id = audio->playEffect("long.wav");
    EXPECT_TRUE(audio->isEffectPlaying(id));
    audio->playBackgroundMusic("long.wav", true);
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    AudioEngine::end();

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    AudioEngine::openDeviceInBackground();
    // The variable may be changed back only after this returns, because the worker could still be
    // reading it while it opens the device.
    audio = AudioEngine::getInstance();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(audio->isSilent());
    // The log covers both halves of the test, so the successful opening must not have written a
    // line either.
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("silently"));
    AudioEngine::end();
}

TEST(AudioEngineBackgroundOpen, AChosenBackendWinsOverADeviceStillOpening) {
    AudioEngine::end();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioEngine::openDeviceInBackground();
    // The worker may or may not have finished by now; the backend given here must win in both
    // cases.
    AudioEngine::useBackend(std::make_unique<engine::SilentAudioBackend>());
    EXPECT_TRUE(AudioEngine::getInstance()->isSilent());
    // Withdraws the choice, so that later tests open a device by the driver variable again.
    AudioEngine::useBackend(nullptr);
    AudioEngine::end();
}

TEST(AudioEngineSilent, OldestEffectsGiveWayLikeMixerChannels) {
    AudioFiles files;
    AudioEngine::useBackend(std::make_unique<engine::SilentAudioBackend>());
    AudioEngine* audio = AudioEngine::getInstance();
    const unsigned first = audio->playEffect("short.wav", true);
    unsigned last = 0;
    // With the first sound this makes one more than there are channels. They all loop, so none
    // frees its channel by ending and the oldest has to give way.
    for (size_t i = 0; i < engine::SilentAudioBackend::kChannels; ++i) {
        last = audio->playEffect("short.wav", true);
    }
    EXPECT_FALSE(audio->isEffectPlaying(first));
    EXPECT_TRUE(audio->isEffectPlaying(last));
    AudioEngine::end();
}

}  // namespace
