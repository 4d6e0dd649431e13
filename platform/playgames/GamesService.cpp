/*
 * Joins a local player profile, a score server and files in the data folder into one service.
 * Sign-in answers and server requests are posted to _worker, and _mutex guards the authorized flag
 * and the achievements file. The dialog's choice comes back through answerSignIn, which writes the
 * profile that later silent sign-ins look for. Scores go up as a form and come back as JSON, which
 * ShowLeaderboardUI carries over to the main thread to draw. Jobs and dialog callbacks that
 * capture this need the service to outlive them.
 */
#include "platform/playgames/GamesService.h"

#include <pwd.h>
#include <unistd.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>
#include <regex>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Scheduler.h"
#include "engine/io/BoundedJson.h"
#include "engine/io/FileWriter.h"
#include "engine/scene/Scene.h"
#include "platform/net/ServiceHttp.h"
#include "platform/playgames/LeaderboardLayer.h"
#include "platform/playgames/SignInDialog.h"

namespace gpg {

namespace {

// Tries USER first, then the account entry of the real user id; an unset or empty USER falls
// through. The fixed last resort keeps the player's name from being missing.
std::string systemUserName() {
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_name) return pw->pw_name;
    return "player";
}

std::string achievementsFile(const std::string& folder) {
    return folder + "achievements.json";
}

}  // namespace

GamesService::GamesService(std::string dataFolder, AuthFinished onAuthFinished, bool verboseLog)
    : _folder(std::move(dataFolder)),
      _onAuthFinished(std::move(onAuthFinished)),
      _verbose(verboseLog) {}

// Names become parts of file names and URL paths, so the whole string must match: "level-1.2"
// passes, while "a/b", an empty name or one of 129 characters fails.
bool GamesService::isValidName(const std::string& name) {
    static const std::regex pattern("[A-Za-z0-9._-]{1,128}");
    return std::regex_match(name, pattern);
}

void GamesService::log(const char* what) const {
    if (_verbose) engine::logDebug("play games: %s", what);
}

// Posted rather than called, so the callback runs outside the caller's stack; the callers release
// _mutex before they get here, which leaves the callback free to ask IsAuthorized().
void GamesService::finishAuth(AuthOperation op, AuthStatus status) {
    _worker.post([this, op, status] {
        if (_onAuthFinished) _onAuthFinished(op, status);
    });
}

void GamesService::signInSilently() {
    log("silent sign-in");
    // Only whether the profile can be read counts; its content is not looked at. The read happens
    // before the lock, so _mutex is held just for the flag.
    const bool accepted = engine::FileWriter::readOwnFile(profilePath()).has_value();
    {
        std::lock_guard lock(_mutex);
        _authorized = accepted;
    }
    finishAuth(AuthOperation::SIGN_IN,
               accepted ? AuthStatus::VALID : AuthStatus::ERROR_NOT_AUTHORIZED);
}

void GamesService::StartAuthorizationUI() {
    log("interactive sign-in");
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    SignInDialog* dialog =
        scene ? SignInDialog::create(self().name, [this](bool ok) { answerSignIn(ok); }) : nullptr;
    // A missing scene and a dialog that could not be built end the same way, so the caller gets an
    // answer in both cases.
    if (!dialog) {
        finishAuth(AuthOperation::SIGN_IN, AuthStatus::ERROR_CANCELED);
        return;
    }
    scene->addChild(dialog, 0x7ffffe00);
}

void GamesService::answerSignIn(bool accepted) {
    // A failed write costs only the memory of the choice: the flag below is still set, but the
    // next run's silent sign-in finds no new profile.
    if (accepted && !engine::FileWriter::replace(profilePath(), "{\"accepted\":true}\n")) {
        engine::logWarning("play games: profile not written; signed in for this run only");
    }
    {
        std::lock_guard lock(_mutex);
        _authorized = accepted;
    }
    finishAuth(AuthOperation::SIGN_IN, accepted ? AuthStatus::VALID : AuthStatus::ERROR_CANCELED);
}

bool GamesService::IsAuthorized() const {
    std::lock_guard lock(_mutex);
    return _authorized;
}

// Removing the profile is what makes the next silent sign-in fail. The result of the removal is
// ignored, so signing out without a profile also answers VALID. The score secret, achievements and
// snapshots stay.
void GamesService::SignOut() {
    {
        std::lock_guard lock(_mutex);
        _authorized = false;
    }
    ::unlink(profilePath().c_str());
    finishAuth(AuthOperation::SIGN_OUT, AuthStatus::VALID);
}

// For the user "ann" this gives the id "local:ann" and the name "ann". The same id is sent with
// scores and later picks out the player's own leaderboard row, so both uses must keep the same
// form.
Player GamesService::self() const {
    const std::string name = systemUserName();
    return {"local:" + name, name};
}

// Authorization is looked up when the job runs, not when it is posted; without it the answer
// carries an empty Player.
void GamesService::FetchSelf(std::function<void(bool, Player)> done) {
    _worker.post([this, done = std::move(done)] {
        if (done) done(IsAuthorized(), IsAuthorized() ? self() : Player{});
    });
}

void GamesService::SubmitScore(const std::string& board, int64_t score,
                               std::function<void(bool)> done) {
    // Refused input is answered right here and no request is made.
    if (!isValidName(board) || score < 0) {
        if (done) done(false);
        return;
    }
    const Player me = self();
    const std::string secretFile = scoreSecretPath();
    // Everything the job needs is captured by value, so it does not reach back into the service's
    // members.
    _worker.post([board, score, me, secretFile, done = std::move(done)] {
        // The server hands out the secret at a player's first score; later scores bring it.
        const auto kept = engine::FileWriter::readOwnFile(secretFile);
        std::string body = "player=" + percentEncode(me.id) + "&name=" + percentEncode(me.name) +
                           "&score=" + std::to_string(score);
        // An empty secret file counts as none, here and after the reply, so the next secret the
        // server hands out can replace it.
        if (kept && !kept->empty()) body += "&secret=" + percentEncode(*kept);
        const ServiceReply reply = servicePost("/leaderboard/" + board + "/scores", body);
        if (reply.ok() && (!kept || kept->empty())) {
            rapidjson::Document doc;
            // The write is the last link of this chain: it runs only when the reply holds a string
            // secret, and the warning appears only when that write fails.
            if (engine::parseBoundedJson(doc, reply.body) && doc.IsObject() &&
                doc.HasMember("secret") && doc["secret"].IsString() &&
                !engine::FileWriter::replace(secretFile, doc["secret"].GetString()))
                engine::logWarning("play games: the leaderboard secret could not be kept");
        }
        // Reports whether the server took the score; a secret that could not be stored does not
        // turn this into a failure.
        if (done) done(reply.ok());
    });
}

void GamesService::FetchScores(const std::string& board, int limit,
                               std::function<void(bool, std::vector<LeaderboardEntry>)> done) {
    if (!isValidName(board)) {
        if (done) done(false, {});
        return;
    }
    _worker.post([board, limit, done = std::move(done)] {
        const ServiceReply reply =
            serviceGet("/leaderboard/" + board + "?limit=" + std::to_string(limit));
        std::vector<LeaderboardEntry> entries;
        rapidjson::Document doc;
        // The order matters: members may be looked up only once the document is known to be an
        // object. An empty "scores" array still counts as success.
        const bool ok = reply.ok() && engine::parseBoundedJson(doc, reply.body) && doc.IsObject() &&
                        doc.HasMember("scores") && doc["scores"].IsArray();
        if (ok) {
            for (const auto& e : doc["scores"].GetArray()) {
                // A row without an integer score is dropped without failing the rest, so three
                // rows with one bad give two entries. Other missing fields keep a default: rank 0,
                // or empty text.
                if (!e.IsObject() || !e.HasMember("score") || !e["score"].IsInt64()) continue;
                LeaderboardEntry entry;
                entry.rank = e.HasMember("rank") && e["rank"].IsInt() ? e["rank"].GetInt() : 0;
                if (e.HasMember("player") && e["player"].IsString())
                    entry.playerId = e["player"].GetString();
                if (e.HasMember("name") && e["name"].IsString()) entry.name = e["name"].GetString();
                entry.score = e["score"].GetInt64();
                entries.push_back(std::move(entry));
            }
        }
        if (done) done(ok, std::move(entries));
    });
}

void GamesService::ShowLeaderboardUI(const std::string& board) {
    const std::string me = self().id;
    // The success flag is ignored: a failed fetch brings an empty list, and the screen opens with
    // its "no scores" text.
    FetchScores(board, 10, [me](bool, std::vector<LeaderboardEntry> entries) {
        engine::Director::getInstance()->getScheduler()->performFunctionInMainThread(
            [me, entries = std::move(entries)] {
                // Looked up only now, since the scene may have changed or gone while the request
                // was under way.
                engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
                if (!scene) return;
                if (auto* screen = LeaderboardLayer::create(entries, me))
                    scene->addChild(screen, 0x7ffffe00);
            });
    });
}

// The lock spans reading, changing and writing the file, so two callers cannot overwrite each
// other's progress. A missing or unparsable file starts as an empty object.
void GamesService::SetStepsAtLeast(const std::string& id, int64_t steps) {
    if (!isValidName(id)) return;
    std::lock_guard lock(_mutex);
    rapidjson::Document doc;
    const auto text = engine::FileWriter::readOwnFile(achievementsFile(_folder));
    if (!text || !engine::parseBoundedJson(doc, *text) || !doc.IsObject()) doc.SetObject();
    auto& alloc = doc.GetAllocator();
    if (!doc.HasMember(id.c_str()))
        doc.AddMember(rapidjson::Value(id.c_str(), alloc), rapidjson::Value(int64_t{0}), alloc);
    auto& v = doc[id.c_str()];
    // Steps only rise: with 5 stored, a call with 3 keeps 5 and one with 8 stores 8. A value that
    // is not an integer is replaced.
    if (!v.IsInt64() || v.GetInt64() < steps) v.SetInt64(steps);
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    doc.Accept(w);
    engine::FileWriter::replace(achievementsFile(_folder), {buffer.GetString(), buffer.GetSize()});
}

// An unlock is recorded as at least one step, so it leaves a higher count alone.
void GamesService::Unlock(const std::string& id) {
    SetStepsAtLeast(id, 1);
}

// Gives 0 for an unknown id as well as for a file that cannot be read or parsed; callers cannot
// tell these apart.
int64_t GamesService::achievementSteps(const std::string& id) const {
    std::lock_guard lock(_mutex);
    rapidjson::Document doc;
    const auto text = engine::FileWriter::readOwnFile(achievementsFile(_folder));
    if (!text || !engine::parseBoundedJson(doc, *text) || !doc.IsObject() ||
        !doc.HasMember(id.c_str()) || !doc[id.c_str()].IsInt64())
        return 0;
    return doc[id.c_str()].GetInt64();
}

std::optional<std::string> GamesService::ReadSnapshotBlocking(const std::string& name) const {
    if (!isValidName(name)) return std::nullopt;
    return engine::FileWriter::readOwnFile(_folder + "snapshot-" + name + ".bin");
}

// For the name "slot1" the files are snapshot-slot1.png, .txt and .bin. The data goes last and
// alone decides the result. An empty cover leaves an earlier picture in place.
bool GamesService::CommitSnapshotBlocking(const std::string& name, const std::string& data,
                                          const std::string& description,
                                          const std::string& coverPng) {
    if (!isValidName(name)) return false;
    const std::string base = _folder + "snapshot-" + name;
    if (!coverPng.empty()) engine::FileWriter::replace(base + ".png", coverPng);
    engine::FileWriter::replace(base + ".txt", description);
    return engine::FileWriter::replace(base + ".bin", data);
}

}  // namespace gpg
