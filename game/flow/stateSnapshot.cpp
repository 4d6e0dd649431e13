/*
 * Writes one frame's game state as a JSON object by walking the live singletons and the play
 * field, changing none of them. stateSnapshot opens the root object and hands the same writer to
 * the helpers, which append in call order, so each must leave the nesting as it found it. What is
 * absent, such as a field, an overlay, a popup or an alert, is written as null so that its key
 * still appears. It reads game objects directly, without locking, so it belongs on the thread that
 * updates them, between updates.
 */
#include "game/flow/stateSnapshot.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "_common/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/play/model/gameLayer.h"
#include "game/play/model/spBlock.h"
#include "game/play/model/spBlockLine.h"
#include "game/play/model/spItemBlock.h"
#include "game/play/model/spSnake.h"
#include "game/play/model/spTimer.h"
#include "game/play/model/spTimerPanel.h"
#include "game/progress/itemManager.h"
#include "game/progress/skinManager.h"
#include "game/screens/_basePopupLayer.h"
#include "game/screens/alertBox.h"
#include "game/screens/helpPopup.h"
#include "game/screens/languagePopup.h"
#include "game/screens/overlayGameOver.h"
#include "game/screens/popupAppDownload.h"

namespace {

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

void writeSnake(Writer& w, const spSnake& s) {
    w.StartObject();
    w.Key("x");
    w.Double(s.position.x);
    w.Key("y");
    w.Double(s.position.y);
    w.Key("bodyCnt");
    w.Int(s.bodyCnt);
    w.Key("curLineIdx");
    w.Int(s.curLineIdx);
    w.Key("curCol");
    w.Int(s.curCol);
    w.Key("skinIdx");
    w.Int(s.skinIdx);
    w.Key("colorIdx");
    w.Int(s.colorIdx);
    w.EndObject();
}

// The height is taken in world space, so it follows the scrolling of the field, while lineIdx
// names the line itself.
void writeLine(Writer& w, const spBlockLine& line) {
    w.StartObject();
    w.Key("lineIdx");
    w.Int(line.lineIdx);
    w.Key("y");
    w.Double(line.getWorldPosition().y);
    w.Key("bars");
    w.StartArray();
    // Five columns have four borders between them: edge 0 lies between columns 0 and 1, edge 3
    // between columns 3 and 4.
    for (int edge = 0; edge < 4; ++edge) w.Bool(line.isBarExists(edge));
    w.EndArray();
    w.Key("cells");
    w.StartArray();
    for (int col = 0; col < 5; ++col) {
        w.StartObject();
        const spCellBase* cell = line.getCellInstance(col);
        // An empty place and a cell that is no longer attached both become kind 0, and then no
        // value is written. The array thus always has five entries, and its position gives the
        // column.
        const int kind = cell && cell->isAttached() ? cell->kind : 0;
        w.Key("kind");
        w.Int(kind);
        // The kind is what makes the static_cast below valid, so a new kind of cell needs its own
        // branch here before any of its fields are read.
        if (kind == CELL_BLOCK) {
            w.Key("value");
            w.Int(static_cast<const spBlock*>(cell)->number);
        } else if (kind == CELL_ITEM) {
            const auto* item = static_cast<const spItemBlock*>(cell);
            w.Key("value");
            // "value" depends on the kind: a block's number above, the item type here. A food item
            // with foodValue 5 gets its type in "value" and 5 in "food"; other items have no
            // "food" key.
            w.Int(item->itemType);
            if (item->isFood()) {
                w.Key("food");
                w.Int(item->foodValue);
            }
        }
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
}

void writeField(Writer& w, const gameLayer& field) {
    w.StartObject();
    w.Key("score");
    w.Uint64(field.score);
    w.Key("speed");
    w.Double(field.speed);
    w.Key("elapsed");
    w.Double(field.elapsed);
    w.Key("paused");
    w.Bool(field.paused);
    w.Key("snakes");
    w.StartArray();
    for (const spSnake* s : field.snakes) writeSnake(w, *s);
    w.EndArray();
    w.Key("lines");
    w.StartArray();
    // The lines come from spBlockLine's shared registry and not from `field`, so they describe
    // this field only as long as no other field has lines in it.
    for (const auto& [index, line] : spBlockLine::lines()) writeLine(w, *line);
    w.EndArray();
    w.Key("timers");
    w.StartArray();
    // A field without a timer panel gives an empty array, the same as a panel with no timers
    // running.
    if (const spTimerPanel* panel = field.getTimerPanel()) {
        for (const spTimer* t : panel->timers) {
            w.StartObject();
            w.Key("type");
            w.Int(t->itemKind);
            w.Key("remaining");
            w.Double(t->remaining);
            w.EndObject();
        }
    }
    w.EndArray();
    w.EndObject();
}

// Adds its keys to the object the caller has open, so it must be called between that object's
// StartObject and EndObject.
void writeScreens(Writer& w, const GameManager& gm) {
    w.Key("overlay");
    if (gm.curOverlay()) {
        w.StartObject();
        w.Key("name");
        w.String(gm.curOverlay()->getName().c_str());
        // Only the game over overlay has these extra keys; any other overlay is written with its
        // name alone.
        if (const auto* over = dynamic_cast<const overlayGameOver*>(gm.curOverlay())) {
            w.Key("offer");
            w.Bool(over->isOfferRunning());
            w.Key("secondsLeft");
            // The shown second counts only while the offer runs; otherwise 0 is written in place
            // of a leftover number.
            w.Int(over->isOfferRunning() ? over->getShownSecond() : 0);
            w.Key("ready");
            w.Bool(over->isReady());
            w.Key("newBest");
            w.Bool(over->isNewBest());
        }
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("popup");
    // One name is reported even if several popups are open: help first, then language, then the
    // last one in the queue.
    if (helpPopup::_this) {
        w.String("helpPopup");
    } else if (languagePopup::_this) {
        w.String("languagePopup");
    } else if (!_basePopupLayer::_queuePopupLayer.empty()) {
        const std::string& name = _basePopupLayer::_queuePopupLayer.back()->getName();
        w.String(name.c_str());
    } else {
        w.Null();
    }
    // The help and language popups, which are not in the popup queue.
    w.Key("screenPopup");
    if (helpPopup::_this) {
        w.StartObject();
        w.Key("name");
        w.String("helpPopup");
        w.Key("page");
        w.Int(helpPopup::_this->getCurrentPage());
        w.EndObject();
    } else if (languagePopup::_this || popupAppDownload::_this) {
        w.StartObject();
        w.Key("name");
        // If both are open the language popup is named. The download popup is looked for only
        // under this key, so "popup" shows it only if it is also in the queue.
        w.String(languagePopup::_this ? "languagePopup" : "popupAppDownload");
        w.EndObject();
    } else {
        w.Null();
    }
    w.Key("alert");
    if (const alertBox* alert = alertBox::_this) {
        w.StartObject();
        w.Key("text");
        w.String(alert->getMessageKey().c_str());
        w.Key("buttons");
        w.StartArray();
        // Buttons are listed by id in the alert's own order, and the text above is the message
        // key, so a check does not depend on the chosen language.
        for (const alertBox::SBtnItem& item : alert->getButtons()) w.Int(item.id);
        w.EndArray();
        w.EndObject();
    } else {
        w.Null();
    }
}

}  // namespace

std::string stateSnapshot(uint64_t frame) {
    const GameManager* gm = GameManager::getInstance();
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    w.Key("frame");
    w.Uint64(frame);
    w.Key("scene");
    w.Int(gm->curScene());
    w.Key("game");
    w.StartObject();
    w.Key("highScore");
    w.Uint64(static_cast<uint64_t>(gm->highScore()));
    w.Key("jewelCnt");
    w.Int64(gm->jewelCnt());
    w.Key("boosterOn");
    w.Bool(gm->getRunFlags().boosterOn);
    w.Key("magnetOn");
    w.Bool(gm->getRunFlags().magnetOn);
    w.Key("doubleOn");
    w.Bool(gm->getRunFlags().doubleOn);
    w.Key("continueUsed");
    w.Bool(gm->getRunFlags().continueUsed);
    w.Key("curLangCode");
    w.String(gm->curLangCode().c_str());
    w.Key("curSkinNo");
    w.Int(skinManager::getInstance()->curSkinNo);
    w.Key("lang");
    w.String(gm->lang().c_str());
    w.Key("musicOn");
    w.Bool(SoundManager::getInstance()->isBGM());
    w.Key("soundOn");
    w.Bool(SoundManager::getInstance()->isEFFNormal());
    w.Key("rewardViewCnt");
    w.Int64(gm->rewardViewCnt());
    w.Key("itemLevels");
    w.StartArray();
    // Levels carry no names: a reader finds an item by its position in itemManager's list, so
    // reordering that list changes the meaning of this array.
    for (const ITEM_DATA& item : itemManager::getInstance()->items) w.Int(item.level);
    w.EndArray();
    w.EndObject();
    w.Key("field");
    if (gm->playField())
        writeField(w, *gm->playField());
    else
        w.Null();
    writeScreens(w, *gm);
    w.EndObject();
    // Passing the size builds the string without searching for its end.
    return {buffer.GetString(), buffer.GetSize()};
}
