// The texts of the player's language: the string table "String<code>.txt"
// chosen from the platform language, loaded once at start-up.
#pragma once

#include <cstdint>

#include "services/xnExtstrMini.h"

// Language codes by slot: the string file's suffix and the picture folder.
// Slot 0 English, 1 simplified Chinese, 2 traditional Chinese, 3 English.
extern const char* const resourceLocalized[4];

class LocalizedString {
  public:
    std::int32_t language = 0;      // slot into resourceLocalized
    xnExtstrMini* table = nullptr;  // owned; null when the file cannot be read

    // Picks the slot from the platform language, replaces any existing
    // instance (freeing its table and every text taken from it) and loads
    // the file. Returns whether the table was loaded.
    static bool Create();
    // Deletes the instance (a new run starts without one).
    static void Forget();
    // The instance, or null before Create().
    static LocalizedString* Share();

    // The text for `key` in the current language, or `key` itself.
    const char* GetString(const char* key) const;

    LocalizedString() = default;
    ~LocalizedString();
    LocalizedString(const LocalizedString&) = delete;
    LocalizedString& operator=(const LocalizedString&) = delete;
};

extern LocalizedString* g_pLocalizedString;

// The slot for a language code of the engine's language query.
std::int32_t LanguageSlotFor(const char* languageCode);
