/*
 * Follows sound requests from SoundManager down to a backend that notes what it is told to play.
 * Music reaches the backend at once, while an effect is posted and heard only after nextFrame; a
 * delayed effect needs the scheduler's time to advance first and then a frame. Switches come from
 * the settings store, so a test that wants another starting value stores it before make(). The
 * fixture writes small sound files to a temporary folder and swaps paths, settings and backend for
 * the length of a test.
 */
#include "_common/SoundManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "_common/InstallationKey.h"
#include "_common/PemtikUserDefaultManager.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/base/Scheduler.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SoundFiles.h"
#include "tests/support/TempFolder.h"

namespace {

// What reached the audio engine's backend.
struct Heard {
    int musicStarts = 0;
    std::string lastMusic;
    bool lastLoop = false;
    // Starts below any real volume, so a test can tell whether one was set.
    float musicVolume = -1.0f;
    std::vector<std::string> effects;
    // Filled together with effects, so an index means the same play in both lists until a test
    // clears one of them.
    std::vector<float> gains;
};

// Notes each start and hands it on to the silent backend, whose results go back to the engine
// unchanged. The Heard belongs to the fixture and must outlive this object, which is why TearDown
// removes the backend while the fixture still exists.
class ListeningBackend : public engine::SilentAudioBackend {
public:
    explicit ListeningBackend(Heard* heard) : _heard(heard) {}
    bool playMusic(const std::string& path, bool loop) override {
        ++_heard->musicStarts;
        // Keeps the file name only, so tests do not depend on the temporary folder. Without a
        // slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole text.
        _heard->lastMusic = path.substr(path.find_last_of('/') + 1);
        _heard->lastLoop = loop;
        return SilentAudioBackend::playMusic(path, loop);
    }
    void setMusicVolume(float volume) override { _heard->musicVolume = volume; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan,
                        float gain) override {
        _heard->effects.push_back(path.substr(path.find_last_of('/') + 1));
        _heard->gains.push_back(gain);
        return SilentAudioBackend::playEffect(path, loop, pitch, pan, gain);
    }

private:
    Heard* _heard;
};

class SoundManagerTest : public ::testing::Test {
protected:
    // What is replaced here is shared by the whole process, so the two paths are saved first for
    // TearDown. The UserDefault instance is dropped after the writable path has changed, so that
    // settings loaded earlier are not carried into the test.
    void SetUp() override {
        auto* fu = engine::FileUtils::getInstance();
        _savedWritable = fu->getWritablePath();
        _savedSearch = fu->getSearchPaths();
        fu->setWritablePath(dir.file("data"));
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);

        std::filesystem::create_directories(dir.file("res/sound"));
        std::filesystem::create_directories(dir.file("res/commonlib/sound"));
        for (const char* name :
             {"sound/fx_click.wav", "sound/fx_jewel.wav", "sound/fx_bomb.wav",
              "commonlib/sound/common_snd_click.wav", "commonlib/sound/common_snd_delete.wav"}) {
            testsupport::writeWav(dir.file(std::string("res/") + name), testsupport::tone(0.05));
        }
        for (const char* name :
             {"sound/game_music1.mp3", "sound/game_music2.mp3", "sound/game_music3.mp3"}) {
            testsupport::writeMp3(dir.file(std::string("res/") + name), testsupport::tone(0.2));
        }
        // The names registered in make() are relative to this folder.
        fu->setSearchPaths({dir.file("res")});
        engine::AudioEngine::useBackend(std::make_unique<ListeningBackend>(&heard));
        // Functions left in the queue by earlier code would otherwise run in this test's first
        // nextFrame.
        scheduler()->removeAllFunctionsToBePerformedInMainThread();
    }
    // The manager goes first, while the engine, the scheduler and the settings are still there for
    // it. The queue is emptied next, so no posted play outlives it, and the writable path returns
    // only after the settings object is gone.
    void TearDown() override {
        // A test that releases the manager itself must set sound to null, or it would be released
        // a second time here.
        if (sound) sound->release();
        scheduler()->removeAllFunctionsToBePerformedInMainThread();
        engine::AudioEngine::useBackend(nullptr);
        engine::UserDefault::destroyInstance();
        InstallationKey::getInstance()->setStore(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(_savedWritable);
        engine::FileUtils::getInstance()->setSearchPaths(_savedSearch);
    }

    static engine::Scheduler* scheduler() {
        return engine::Director::getInstance()->getScheduler();
    }
    // Runs what was posted for the main thread but lets no time pass; timers move only through the
    // scheduler's update.
    static void nextFrame() { scheduler()->runFunctionsInMainThread(); }

    // The game's own registrations.
    SoundManager* make() {
        // The fixture holds the reference that new gives and returns it through release().
        sound = new SoundManager();
        sound->addBgmFile(100, "sound/game_music1.mp3", 1.0f);
        sound->addBgmFile(101, "sound/game_music2.mp3", 1.0f);
        sound->addEffectFile(SoundManager::NORMAL, 500, "sound/fx_click.wav");
        sound->addEffectFile(SoundManager::NORMAL, 506, "sound/fx_jewel.wav");
        sound->addEffectFile(SoundManager::GAME, 503, "sound/fx_bomb.wav");
        return sound;
    }

    testsupport::TempFolder dir;
    Heard heard;
    SoundManager* sound = nullptr;

private:
    std::string _savedWritable;
    std::vector<std::string> _savedSearch;
};

// The stored value is read with a fallback of true although the switch starts as false, so getting
// false proves that the default was really written.
TEST_F(SoundManagerTest, SwitchesComeFromTheSettingsStore) {
    make();
    EXPECT_TRUE(sound->isBGM());
    EXPECT_TRUE(sound->isEFFNormal());
    EXPECT_TRUE(sound->isEFFGame());
    EXPECT_TRUE(sound->isTouchVibration());
    EXPECT_FALSE(sound->isMissVibration());
    // Defaults were written back; switches are stored and flushed at once.
    EXPECT_FALSE(PemtikUserDefaultManager::getBoolForKey("sound.vib_miss", true));
    sound->setBGM(false);
    sound->setMissVibration(true);
    sound->release();
    sound = nullptr;
    // Throws away the settings held in memory, so the second manager has to get its switches from
    // what was stored.
    engine::UserDefault::destroyInstance();
    InstallationKey::getInstance()->setStore(nullptr);

    make();
    EXPECT_FALSE(sound->isBGM());
    EXPECT_TRUE(sound->isMissVibration());
}

TEST_F(SoundManagerTest, MusicStartsOnceAndIsReplacedByAnotherTrack) {
    make();
    sound->playBgm(100, true);
    sound->playBgm(100, true);
    EXPECT_EQ(heard.musicStarts, 1);
    EXPECT_EQ(heard.lastMusic, "game_music1.mp3");
    EXPECT_TRUE(heard.lastLoop);
    sound->playBgm(101, true);
    EXPECT_EQ(heard.musicStarts, 2);
    EXPECT_EQ(heard.lastMusic, "game_music2.mp3");
    EXPECT_TRUE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());

    // An unknown key stops the music and forgets the track.
    sound->playBgm(999, true);
    EXPECT_FALSE(engine::AudioEngine::getInstance()->isBackgroundMusicPlaying());
    // -1 means that no track is current.
    EXPECT_EQ(sound->getCurrentBgmKey(), -1);
}

TEST_F(SoundManagerTest, WithMusicOffATrackIsRememberedUntilMusicIsAllowed) {
    // Stored before make(), so the manager starts with music off.
    PemtikUserDefaultManager::setBoolForKey("sound.bgm", false);
    make();
    sound->playBgm(100, false);
    EXPECT_EQ(heard.musicStarts, 0);
    // The request is not lost: the key is kept although nothing was started, and resumeBgm uses it
    // once music is allowed.
    EXPECT_EQ(sound->getCurrentBgmKey(), 100);
    sound->resumeBgm();  // still off
    EXPECT_EQ(heard.musicStarts, 0);
    sound->setBGM(true);
    sound->resumeBgm();
    EXPECT_EQ(heard.musicStarts, 1);
    EXPECT_EQ(heard.lastMusic, "game_music1.mp3");
    // The track was asked for without looping, but resumeBgm starts it as a loop.
    EXPECT_TRUE(heard.lastLoop);
}

TEST_F(SoundManagerTest, TrackVolumes) {
    make();
    sound->addBgmFile(102, "sound/game_music3.mp3", -1.0f);
    sound->setBgmVolume(0.4f);
    sound->playBgm(102, true);
    EXPECT_FLOAT_EQ(heard.musicVolume, 0.4f);  // negative: the current volume
    // Same file as 102 under another key. Tracks are told apart by key, so going from one to the
    // other starts the music anew and applies its volume.
    sound->addBgmFile(103, "sound/game_music3.mp3", 0.7f);
    sound->playBgm(103, true);
    EXPECT_FLOAT_EQ(heard.musicVolume, 0.7f);
    sound->playBgm(102, true);
    EXPECT_FLOAT_EQ(heard.musicVolume, 0.7f);  // the registered one became current
}

TEST_F(SoundManagerTest, EffectsArePlayedOnTheNextFrameAsTheSwitchesAllow) {
    make();
    sound->playEffect(SoundManager::NORMAL, 500, false, 0.5f);
    EXPECT_TRUE(heard.effects.empty());  // posted, not played yet
    nextFrame();
    ASSERT_EQ(heard.effects, std::vector<std::string>{"fx_click.wav"});
    EXPECT_FLOAT_EQ(heard.gains[0], 0.5f);
    // 0 is the id for no sound; a real one exists only after the frame that played the effect.
    EXPECT_NE(sound->getEffectSoundId(SoundManager::NORMAL, 500), 0u);

    // From another thread the play still happens on the main thread's next frame.
    std::thread([this] { sound->playEffect(SoundManager::GAME, 503); }).join();
    // Still one: the thread has only posted its play, and the join makes sure the post is in the
    // queue before the next frame.
    EXPECT_EQ(heard.effects.size(), 1u);
    nextFrame();
    EXPECT_EQ(heard.effects.back(), "fx_bomb.wav");

    heard.effects.clear();
    // Each group obeys its own switch. The GAME effect is dropped, the NORMAL one passes, and the
    // unknown key is ignored without disturbing the others. The default click sounds although
    // make() never registered it.
    sound->setEFFGame(false);
    sound->playEffect(SoundManager::GAME, 503);
    sound->playEffect(SoundManager::NORMAL, 506);
    sound->playEffect(SoundManager::NORMAL, 12345);  // not registered
    sound->playDefaultClick();
    nextFrame();
    EXPECT_EQ(heard.effects, (std::vector<std::string>{"fx_jewel.wav", "common_snd_click.wav"}));

    sound->setEFFNormal(false);
    sound->playEffect(SoundManager::NORMAL, 506);
    nextFrame();
    // Still the two from the previous frame, so the last request was dropped.
    EXPECT_EQ(heard.effects.size(), 2u);
}

TEST_F(SoundManagerTest, DelayedEffectRunsThroughTheFrameScheduler) {
    make();
    // Two steps are needed. The first update reaches 0.2 s, short of 0.3; the second reaches 0.4
    // s, so the delay is over and the following frame plays the effect.
    sound->playEffectWithDelay(SoundManager::NORMAL, 506, 0.3f);
    scheduler()->update(0.2f);
    nextFrame();
    EXPECT_TRUE(heard.effects.empty());
    scheduler()->update(0.2f);
    nextFrame();
    EXPECT_EQ(heard.effects, std::vector<std::string>{"fx_jewel.wav"});
    scheduler()->update(1.0f);
    nextFrame();
    EXPECT_EQ(heard.effects.size(), 1u);  // once only

    // A manager that goes takes its pending delayed plays with it.
    sound->playEffectWithDelay(SoundManager::NORMAL, 506, 0.1f);
    // Released before the 0.1 s are over. If the timer stayed behind, the next update would call
    // into a manager that is gone.
    sound->release();
    sound = nullptr;
    scheduler()->update(0.5f);
    nextFrame();
    EXPECT_EQ(heard.effects.size(), 1u);
}

// Pause, resume and stop name the sound by group and key. The engine is then asked about the
// matching id, to show that the call reached that very sound.
TEST_F(SoundManagerTest, SingleInterfaceEffectsArePausedResumedAndStoppedByKey) {
    make();
    sound->playEffect(SoundManager::NORMAL, 500, true);
    nextFrame();
    auto* audio = engine::AudioEngine::getInstance();
    // Read after the frame, because the id is not known while the play is only posted.
    const unsigned id = sound->getEffectSoundId(SoundManager::NORMAL, 500);
    sound->pauseEffect(SoundManager::NORMAL, 500);
    EXPECT_TRUE(audio->isEffectPaused(id));
    sound->resumeEffect(SoundManager::NORMAL, 500);
    EXPECT_TRUE(audio->isEffectPlaying(id));
    sound->stopEffect(SoundManager::NORMAL, 500);
    EXPECT_FALSE(audio->isEffectPlaying(id));
}

TEST_F(SoundManagerTest, TouchVibrationIsThrottledOnTheMonotonicClock) {
    make();
    // Time in seconds, moved by hand so that nothing has to wait. The gap counts from the last
    // vibration let through: 11 comes 30 ms after 10 and is refused, 12 comes 50 ms after 10 and
    // passes, and 13 comes 40 ms after 12 and is refused.
    double now = 1000.0;
    std::vector<int> vibrations;
    // Both callbacks refer to variables of this test while the manager lives on until TearDown, so
    // nothing may ask for a vibration once the body has ended.
    sound->setClock([&now] { return now; });
    sound->setVibrator([&vibrations](int ms) { vibrations.push_back(ms); });

    sound->playTouchVibration(10);
    now += 0.030;
    sound->playTouchVibration(11);  // too soon
    EXPECT_EQ(vibrations, std::vector<int>{10});
    now += 0.020;  // 50 ms after the first
    sound->playTouchVibration(12);
    now += 0.040;  // exactly the gap: still too soon
    sound->playTouchVibration(13);
    EXPECT_EQ(vibrations, (std::vector<int>{10, 12}));

    // Miss vibration: off by default, never throttled.
    sound->playMissVibration(20);
    sound->setMissVibration(true);
    sound->playMissVibration(21);
    sound->playMissVibration(22);
    sound->setTouchVibration(false);
    // A whole second passes, so the throttle cannot be what holds back 14; only the switch can.
    now += 1.0;
    sound->playTouchVibration(14);
    EXPECT_EQ(vibrations, (std::vector<int>{10, 12, 21, 22}));
}

TEST_F(SoundManagerTest, BackgroundAndForeground) {
    make();
    auto* audio = engine::AudioEngine::getInstance();
    sound->playBgm(100, true);
    sound->pause();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    sound->resume();
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());

    // Music paused before going to the background (game over) stays paused afterwards.
    sound->pauseBgm();
    // pause has to remember that the music was already stopped by pauseBgm, so that resume
    // restarts only what pause itself interrupted.
    sound->pause();
    sound->resume();
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    EXPECT_TRUE(sound->isBgmPaused());
}

// Regression: with music switched off, returning from the background used to leave every
// effect paused for the rest of the session.
TEST_F(SoundManagerTest, ForegroundResumesEffectsEvenWithMusicOff) {
    // Stored before make(), so there is no music to resume and the effect alone shows whether
    // resume did its work.
    PemtikUserDefaultManager::setBoolForKey("sound.bgm", false);
    make();
    sound->playEffect(SoundManager::NORMAL, 500, true);
    nextFrame();
    const unsigned id = sound->getEffectSoundId(SoundManager::NORMAL, 500);
    auto* audio = engine::AudioEngine::getInstance();
    sound->pause();
    EXPECT_TRUE(audio->isEffectPaused(id));
    sound->resume();
    EXPECT_TRUE(audio->isEffectPlaying(id));
}

TEST_F(SoundManagerTest, RegistrationPreloadAndUnload) {
    make();
    testsupport::LogCapture log;
    // ALL is for addressing the groups together, as in the preload below. A registration must name
    // one group, and the attempt leaves a log line.
    sound->addEffectFile(SoundManager::ALL, 7, "sound/fx_click.wav");
    EXPECT_TRUE(log.contains("addEffectFile"));

    sound->preloadAllEffect(SoundManager::ALL);
    // Only the NORMAL group is unloaded, so of the two plays that follow just the GAME one is
    // heard.
    sound->unloadAllEffect(SoundManager::NORMAL, true);
    sound->playEffect(SoundManager::NORMAL, 500);
    sound->playEffect(SoundManager::GAME, 503);
    nextFrame();
    EXPECT_EQ(heard.effects, std::vector<std::string>{"fx_bomb.wav"});

    // Unloading one key works like unloading its group: a later play request is ignored and does
    // not load the file again.
    sound->unloadEffect(SoundManager::GAME, 503);
    sound->playEffect(SoundManager::GAME, 503);
    nextFrame();
    EXPECT_EQ(heard.effects.size(), 1u);
}

}  // namespace
