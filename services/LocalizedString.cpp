#include "services/LocalizedString.h"

#include <cstring>  // std::strcmp on language codes
#include <string>

#include "engine/platform/Language.h"

const char* const resourceLocalized[4] = {"EN", "SC", "TC", "EN"};

LocalizedString* g_pLocalizedString = nullptr;

std::int32_t LanguageSlotFor(const char* languageCode) {
    if (std::strcmp(languageCode, "zh-Hans") == 0) {
        return 1;
    }
    if (std::strcmp(languageCode, "zh-Hant") == 0) {
        return 2;
    }
    return 0;
}

LocalizedString::~LocalizedString() {
    if (table != nullptr) {
        table->Free();
    }
}

bool LocalizedString::Create() {
    delete g_pLocalizedString;
    g_pLocalizedString = new LocalizedString();
    g_pLocalizedString->language = LanguageSlotFor(engine::currentLanguage().c_str());
    const std::string fileName =
        std::string("String") + resourceLocalized[g_pLocalizedString->language] + ".txt";
    g_pLocalizedString->table = xnExtstrMini::Import(fileName.c_str());
    return g_pLocalizedString->table != nullptr;
}

void LocalizedString::Forget() {
    delete g_pLocalizedString;
    g_pLocalizedString = nullptr;
}

LocalizedString* LocalizedString::Share() {
    return g_pLocalizedString;
}

const char* LocalizedString::GetString(const char* key) const {
    return xnExtstrMini::GetString(table, key);
}
