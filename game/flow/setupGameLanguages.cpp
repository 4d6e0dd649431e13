#include "game/flow/setupGameLanguages.h"

#include "_common/LocalizeManager.h"

void setupGameLanguages() {
    static bool done = false;  // the table must not be registered twice
    if (done) return;
    done = true;
    LocalizeManager* texts = LocalizeManager::getInstance();
    // English, Korean and Japanese are on by themselves; these make up the other seven.
    for (const PemtikLanguageType language :
         {LANGUAGE_CHINESE, LANGUAGE_SPANISH, LANGUAGE_PORTUGUESE, LANGUAGE_RUSSIAN,
          LANGUAGE_GERMAN, LANGUAGE_FRENCH, LANGUAGE_ITALIAN})
        texts->setEnableLanguage(language, true);
    texts->addCsvFileName("csv/Common.csv");
}
